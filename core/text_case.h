#pragma once
// Upper case as the program's texts know it: the letters of the Windows-1252 code page, accented
// ones included ("è" → "È"), in UTF-8 text. Anything else is left as it is.
#include <string>
#include <string_view>

namespace core {

std::string upperCase(std::string_view utf8);

// Names (of files, tables, fields, municipalities) compared without regard to case: only the ASCII
// letters fold; bytes of other characters compare as they are, whatever the host locale.
char lowerAscii(char c);
std::string lowerAscii(std::string_view text);
bool equalIgnoringCase(std::string_view a, std::string_view b);
// Byte order after folding; names equal but for case are neither less nor greater.
bool lessIgnoringCase(std::string_view a, std::string_view b);

}  // namespace core
