#pragma once
// What comes with the program: the folder data/ of the source tree, read when the data root is
// set up.
#include <filesystem>
#include <string>

namespace db {

std::filesystem::path shippedDataDir();

// The whole content of a file. Throws DbError BadSource when it cannot be read.
std::string readWholeFile(const std::filesystem::path& file);

// A new empty file with a name nobody used, in the folder of `target` (so that it can be renamed
// over `target` in one step); nothing that is there already is touched. Throws DbError BadSource.
std::filesystem::path freshFileBeside(const std::filesystem::path& target);

// Writes `content` to a fresh file beside `file` and renames it into place, so that `file`
// is either absent or complete. Throws DbError BadSource on failure (the fresh file is removed).
void writeFileAtomically(const std::filesystem::path& file, const std::string& content);

}  // namespace db
