#pragma once
// Creating and removing folders and deleting files, every name going through the resolver.
#include <cstddef>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace core {

// Creates each missing folder of `relative` below `base`; a folder that already exists under any
// case of its name is used as it is, so an existing folder is no error. Returns the folder reached,
// or sets `error` (a plain file in the way, no permission...) and returns an empty path.
std::filesystem::path createFolders(const std::filesystem::path& base, const std::filesystem::path& relative,
                                    std::error_code& error);

// Deletes the file `name` of `folder`. A missing file gives no_such_file_or_directory; a folder
// under that name is not touched (is_a_directory).
std::error_code deleteFile(const std::filesystem::path& folder, std::string_view name);

struct PatternDeletion {
    std::size_t deleted = 0;
    std::vector<std::filesystem::path> failed;  // matched but could not be deleted
};

// Deletes every file of `folder` whose name matches `pattern` ("*.tvd"), without regard to case.
// A file that cannot be deleted is recorded and the others are still deleted; folders are left.
PatternDeletion deleteMatching(const std::filesystem::path& folder, std::string_view pattern);

// Removes the folder `name` of `parent` only when it is empty; one that still holds anything stays
// (directory_not_empty), and a plain file under that name is not touched (not_a_directory).
std::error_code removeEmptyFolder(const std::filesystem::path& parent, std::string_view name);

}  // namespace core
