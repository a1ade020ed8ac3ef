#pragma once
// For core's own tests: a fresh, empty data root of this test alone, removed afterwards.
#include "core/save_journal.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>
#include <unistd.h>

namespace core::testing {

class TestRoot {
public:
    TestRoot() {
        char pattern[] = "/tmp/borv-core-XXXXXX";
        // A full disk or a missing /tmp ends the test here, saying so.
        if (!::mkdtemp(pattern))
            throw std::runtime_error(std::string("no scratch data root could be made in /tmp: ") + std::strerror(errno));
        root_ = pattern;
        ::setenv("TOLVARINE_ROOT", root_.c_str(), 1);
    }
    ~TestRoot() {
        ::unsetenv("TOLVARINE_ROOT");
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TestRoot(const TestRoot&) = delete;
    TestRoot& operator=(const TestRoot&) = delete;

    const std::filesystem::path& path() const { return root_; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return root_ / relative; }

    // Makes `relative` a file holding `content`, with its folders.
    void put(const std::filesystem::path& relative, std::string_view content = "") const {
        std::filesystem::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative, std::ios::binary) << content;
    }

    // Every entry below the root, sorted, one "Elezioni/Politiche" per line.
    std::string listing() const {
        std::vector<std::string> entries;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root_))
            entries.push_back(std::filesystem::relative(entry.path(), root_).string());
        std::sort(entries.begin(), entries.end());
        std::string all;
        for (const auto& entry : entries) all += entry + "\n";
        return all;
    }

private:
    std::filesystem::path root_;
};

// The whole content of `file` ("" when it cannot be read).
inline std::string contentOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The bytes of `text`, as the saves take them.
inline core::ConstBytes bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Makes every save fail until the folder is removed again: a folder stands where the saves keep
// what undoes them, so each is refused with "Is a directory", naming the first file it changes.
inline void blockSaves() {
    std::filesystem::remove(core::saveJournalPath());
    std::filesystem::create_directories(core::saveJournalPath());
}
inline void unblockSaves() { std::filesystem::remove_all(core::saveJournalPath()); }

// Base of the fixtures of tests that work in a data root of their own.
// The bytes this process has handed to write calls and taken from read calls so far.
struct ProcessIo {
    std::uint64_t written = 0;
    std::uint64_t read = 0;
};
inline ProcessIo processIo() {
    std::ifstream in("/proc/self/io");
    ProcessIo io;
    for (std::string key; in >> key;) {
        std::uint64_t value = 0;
        in >> value;
        if (key == "wchar:") io.written = value;
        if (key == "rchar:") io.read = value;
    }
    return io;
}

class RootTest : public ::testing::Test {
protected:
    TestRoot root_;
};

}  // namespace core::testing
