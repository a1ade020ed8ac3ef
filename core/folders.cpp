#include "core/folders.h"

#include "core/disk_gate.h"
#include "core/paths.h"

#include <string>

namespace fs = std::filesystem;

namespace core {
namespace {

// The existing entry of `folder` named `name` (as the resolver finds it), or why there is none.
std::error_code findEntry(const fs::path& folder, std::string_view name, fs::path& entry, fs::file_status& status) {
    if (!isSingleName(name)) return std::make_error_code(std::errc::invalid_argument);
    entry = resolveName(folder, name);
    std::error_code error;
    status = fs::symlink_status(entry, error);
    if (status.type() == fs::file_type::none) return error;  // could not even look
    if (!fs::exists(status)) return std::make_error_code(std::errc::no_such_file_or_directory);
    return {};
}

}  // namespace

fs::path createFolders(const fs::path& base, const fs::path& relative, std::error_code& error) {
    error.clear();
    std::vector<std::string> names;
    for (const fs::path& part : relative) {
        std::string name = part.string();
        if (name.empty()) continue;  // a trailing separator
        // Checked before anything is made: a bad part later on must not leave earlier folders behind.
        if (!isSingleName(name)) {
            error = std::make_error_code(std::errc::invalid_argument);
            return {};
        }
        names.push_back(std::move(name));
    }
    fs::path folder = base;
    for (const std::string& name : names) {
        folder = resolveName(folder, name);
        const fs::file_status status = fs::status(folder, error);
        if (fs::is_directory(status)) continue;
        if (status.type() == fs::file_type::none) return {};  // could not even look (no permission)
        if (fs::exists(status)) {
            error = std::make_error_code(std::errc::not_a_directory);
            return {};
        }
        // Someone else may create it at the same moment; what counts is that it is a folder now.
        if (!makeFolder(folder, error) && !fs::is_directory(folder)) {
            if (!error) error = std::make_error_code(std::errc::not_a_directory);
            return {};
        }
        error.clear();
    }
    return folder;
}

std::error_code deleteFile(const fs::path& folder, std::string_view name) {
    fs::path file;
    fs::file_status status;
    if (std::error_code error = findEntry(folder, name, file, status)) return error;
    if (fs::is_directory(status)) return std::make_error_code(std::errc::is_a_directory);
    std::error_code error;
    removeEntry(file, error);
    return error;
}

PatternDeletion deleteMatching(const fs::path& folder, std::string_view pattern) {
    // Collect first: removing entries while the listing is open may skip or repeat names.
    std::vector<fs::path> matches;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code statusError;
        if (fs::is_directory(it->symlink_status(statusError))) continue;
        if (nameMatchesPattern(it->path().filename().string(), pattern)) matches.push_back(it->path());
    }
    PatternDeletion result;
    for (const fs::path& file : matches) {
        if (removeEntry(file, error))
            ++result.deleted;
        else if (error)  // not merely gone meanwhile
            result.failed.push_back(file);
    }
    return result;
}

std::error_code removeEmptyFolder(const fs::path& parent, std::string_view name) {
    fs::path folder;
    fs::file_status status;
    if (std::error_code error = findEntry(parent, name, folder, status)) return error;
    if (!fs::is_directory(status)) return std::make_error_code(std::errc::not_a_directory);
    std::error_code error;
    removeEntry(folder, error);  // refuses a folder that still holds anything
    return error;
}

}  // namespace core
