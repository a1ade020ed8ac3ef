#pragma once
// A fresh empty folder for one test of the database layers, removed at the end of the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace db {

class ScratchFolder {
public:
    ScratchFolder() {
        // Outside a test (a suite's set-up) the folder is named after the suite being set up.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const auto* suite = ::testing::UnitTest::GetInstance()->current_test_suite();
        const std::string name = info ? std::string(info->test_suite_name()) + "-" + info->name()
                                      : std::string(suite ? suite->name() : "suite") + "-shared";
        path_ = std::filesystem::temp_directory_path() / ("borv-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace db
