#include "core/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("borv-paths-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "Elezioni" / "Politiche");
        std::ofstream(root_ / "Elezioni" / "Politiche" / "Meirin.tvd").put('x');
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_F(PathsTest, MatchesNamesWithoutCaseAndTrailingBlanks) {
    const struct { const char* typed; const char* found; } cases[] = {
        {"Elezioni", "Elezioni"}, {"ELEZIONI", "Elezioni"}, {"elezioni  ", "Elezioni"},
        {"Missing ", "Missing"},
    };
    for (const auto& c : cases) EXPECT_EQ(core::resolveName(root_, c.typed), root_ / c.found) << c.typed;
    EXPECT_EQ(core::resolvePath(root_, "ELEZIONI/politiche/MEIRIN.TVD"),
              root_ / "Elezioni" / "Politiche" / "Meirin.tvd");
}

TEST_F(PathsTest, DataRootComesFromTheEnvironment) {
    ::setenv("TOLVARINE_ROOT", root_.c_str(), 1);
    EXPECT_EQ(core::dataRoot(), root_);
    EXPECT_EQ(core::elezioniDir(), root_ / "Elezioni");
    ::unsetenv("TOLVARINE_ROOT");
    ::setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(core::dataRoot(), fs::path("/xdg/Tolvarine"));
}

}  // namespace
