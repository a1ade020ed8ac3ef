#pragma once
// What the election pickers offer: the type folders under "Elezioni", then the date folders of a type.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace core {

class ElectionFolderBrowser {
public:
    // Entries of the election root, for the type picker.
    static std::vector<std::string> types();
    // Entries of one type's folder, for the date pickers. Blanks around the type do not count; a
    // type that is not a single name lists nothing, so typed text never leads outside "Elezioni".
    static std::vector<std::string> dates(std::string_view type);

    // Names of the entries of `folder`, as the file system writes them, sorted without regard to
    // case; names starting with "." are hidden and skipped. A missing folder lists nothing.
    static std::vector<std::string> entries(const std::filesystem::path& folder);
};

}  // namespace core
