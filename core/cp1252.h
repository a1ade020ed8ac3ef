#pragma once
// The record files keep text in the Windows-1252 code page; in memory text is UTF-8.
#include <string>
#include <string_view>

namespace core {

// UTF-8 → Windows-1252. A character the code page lacks, or a malformed sequence, becomes '?'.
std::string toCp1252(std::string_view utf8);

// Windows-1252 → UTF-8. The five bytes the code page leaves undefined become '?'.
std::string fromCp1252(std::string_view bytes);

}  // namespace core
