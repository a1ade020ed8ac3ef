/*
 * Checks name lookup against a real folder tree, and the pattern, single-name and ordering rules
 * on plain strings through tables of cases. The root test changes the process environment and
 * expects dataRoot to follow it, which holds only while nothing in the process has called
 * settleDataRoot.
 */
#include "core/paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Builds a small mixed-case tree under the temporary folder before each test and removes it
// afterwards; the process id in its name keeps parallel runs apart.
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
    // "Missing " has no entry to match, so it shows the fallback: the typed name with its trailing
    // blank removed.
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
    // The path is only composed, so no /xdg folder has to exist.
    EXPECT_EQ(core::dataRoot(), fs::path("/xdg/Tolvarine"));
}

TEST(NameMatchesPattern, FollowsWildcardsWithoutRegardToCase) {
    // "Congs.tvd" fails because '?' must use up one character: it takes the '.', leaving 't'
    // against '.'.
    const struct { const char* name; const char* pattern; bool matches; } cases[] = {
        {"Seggi.tvd", "*.tvd", true},     {"SEGGI.TVD", "*.tvd", true},   {".tvd", "*.tvd", true},
        {"Seggi.tvd ", "*.tvd", true},    {"Seggi.tvdx", "*.tvd", false}, {"Seggi.dat", "*.tvd", false},
        {"Congs1.tvd", "Congs?.tvd", true}, {"Congs.tvd", "Congs?.tvd", false},
        {"a.b.tvd", "*.*", true},         {"abc", "a*b*c", true},         {"acbxc", "a*b*c", true},
        {"ab", "a*b*c", false},           {"", "*", true},                {"x", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::nameMatchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

TEST(SingleName, RefusesWhatCouldLeaveItsFolder) {
    // Only trailing blanks are trimmed, so " x" keeps its leading one, and "..." is an ordinary
    // name, unlike "..".
    for (const char* name : {"Politiche", "01-01-24", "Seggi.tvd", " x", "..."})
        EXPECT_TRUE(core::isSingleName(name)) << name;
    for (const char* name : {"", "   ", ".", "..", ".. ", "a/b", "/", "a\\b", "Politiche/.."})
        EXPECT_FALSE(core::isSingleName(name)) << name;
    // The length is given because a view made from the bare literal would stop at the NUL and hold
    // just "a".
    EXPECT_FALSE(core::isSingleName(std::string_view("a\0b", 3)));
}

TEST(NameLessIgnoringCase, SortsAsThePickersShowNames) {
    // The two spellings of "politiche" tie without case, so byte order decides: 'P' sorts before
    // 'p'.
    std::vector<std::string> names = {"politiche", "Europee_Comunali", "Comunali", "europee", "Politiche"};
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return core::nameLessIgnoringCase(a, b); });
    EXPECT_EQ(names, (std::vector<std::string>{"Comunali", "europee", "Europee_Comunali", "Politiche", "politiche"}));
}

}  // namespace
