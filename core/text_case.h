#pragma once
// Upper case as the program's texts know it: the letters of the Windows-1252 code page, accented
// ones included ("è" → "È"), in UTF-8 text. Anything else is left as it is.
#include <string>
#include <string_view>

namespace core {

std::string upperCase(std::string_view utf8);

}  // namespace core
