#pragma once
// What a save left on disk, for the tests that compare the data root before and after an action:
// every file and folder the saves keep (the report databases and the journal apart), with content.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace program {

using Snapshot = std::map<std::string, std::string>;

inline Snapshot snapshotOf(const std::filesystem::path& root) {
    Snapshot files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string relative = entry.path().lexically_relative(root).generic_string();
        if (relative.starts_with("Stampe") || relative.starts_with(".journal")) continue;
        if (entry.is_directory()) {
            files[relative + "/"] = "";
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        files[relative] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

}  // namespace program
