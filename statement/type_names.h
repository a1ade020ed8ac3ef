#pragma once
// The rules of the statement pick their steps by election type, compared exactly with the names.
#include <initializer_list>
#include <string_view>

namespace statement {

inline bool isOneOf(std::string_view type, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names)
        if (type == name) return true;
    return false;
}

}  // namespace statement
