/*
 * Checks the folder and file operations against a real directory tree: each test lays out files
 * and folders under root_, makes the calls, then compares both the returned error and what is left
 * on disk. An error_code converts to false on success, so EXPECT_FALSE around a call means it
 * succeeded. Refusals are paired with a look at the tree, since a right error code alone would not
 * show that nothing was touched.
 */
#include "core/folders.h"

#include "core/paths.h"
#include "core/test_root.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class FoldersTest : public core::testing::RootTest {};

TEST_F(FoldersTest, CreatesNestedFoldersReusingExistingOnesWhateverTheirCase) {
    fs::create_directories(root_ / "Elezioni" / "Politiche");
    std::error_code error;
    const fs::path made = core::createFolders(root_.path(), "ELEZIONI/politiche/01-01-24", error);
    EXPECT_FALSE(error);
    EXPECT_EQ(made, root_ / "Elezioni" / "Politiche" / "01-01-24");
    EXPECT_TRUE(fs::is_directory(made));

    // Again: an existing folder is no error.
    EXPECT_EQ(core::createFolders(root_.path(), "Elezioni/Politiche/01-01-24", error), made);
    EXPECT_FALSE(error);
    // A twin such as "ELEZIONI" beside "Elezioni" would add a line here.
    EXPECT_EQ(root_.listing(), "Elezioni\nElezioni/Politiche\nElezioni/Politiche/01-01-24\n");
}

TEST_F(FoldersTest, RefusesWhatCannotBecomeAFolder) {
    root_.put("Elezioni");  // a plain file where the folder should be
    std::error_code error;
    EXPECT_EQ(core::createFolders(root_.path(), "Elezioni/Politiche", error), fs::path());
    EXPECT_EQ(error, std::errc::not_a_directory);

    // The second path goes one level down and two up, so it ends beside the root although it
    // starts inside it.
    for (const char* relative : {"../escape", "Stampe/../../escape"}) {
        EXPECT_EQ(core::createFolders(root_.path(), relative, error), fs::path()) << relative;
        EXPECT_EQ(error, std::errc::invalid_argument) << relative;
    }
    // No "Stampe" either: the path is refused before its first folder is made.
    EXPECT_EQ(root_.listing(), "Elezioni\n");
    EXPECT_FALSE(fs::exists(root_.path().parent_path() / "escape"));
}

TEST_F(FoldersTest, DeletesOneFileByItsName) {
    root_.put("e/Seggi.tvd", "x");
    fs::create_directories(root_ / "e" / "Sub");
    const fs::path folder = root_ / "e";

    // Differs from the stored name in case and by a trailing space, yet still reaches it.
    EXPECT_FALSE(core::deleteFile(folder, "SEGGI.TVD "));
    EXPECT_FALSE(fs::exists(folder / "Seggi.tvd"));
    EXPECT_EQ(core::deleteFile(folder, "Seggi.tvd"), std::errc::no_such_file_or_directory);
    EXPECT_EQ(core::deleteFile(folder, "sub"), std::errc::is_a_directory);
    EXPECT_EQ(core::deleteFile(folder, "../e"), std::errc::invalid_argument);
    EXPECT_TRUE(fs::is_directory(folder / "Sub"));
}

TEST_F(FoldersTest, DeletesByPatternWithoutRegardToCase) {
    // The first three match; "tvd" has no dot, and "a.tvd.bak" goes on after the extension.
    for (const char* name : {"Seggi.tvd", "CONGS1.TVD", "meirin.Tvd", "note.txt", "tvd", "a.tvd.bak"})
        root_.put(fs::path("e") / name, "x");
    fs::create_directories(root_ / "e" / "old.tvd");  // a folder, never deleted by a pattern

    const core::PatternDeletion result = core::deleteMatching(root_ / "e", "*.tvd");
    EXPECT_EQ(result.deleted, 3u);
    // The folder "old.tvd" fits the pattern but is passed over, not recorded as a failure.
    EXPECT_TRUE(result.failed.empty());
    EXPECT_EQ(root_.listing(), "e\ne/a.tvd.bak\ne/note.txt\ne/old.tvd\ne/tvd\n");

    EXPECT_EQ(core::deleteMatching(root_ / "missing", "*.tvd").deleted, 0u);
}

TEST_F(FoldersTest, RemovesAFolderOnlyWhenEmpty) {
    root_.put("Elezioni/Politiche/01-01-24/note.txt", "x");
    fs::create_directories(root_ / "Elezioni" / "Politiche" / "02-02-24");
    const fs::path type = root_ / "Elezioni" / "Politiche";

    EXPECT_EQ(core::removeEmptyFolder(type, "01-01-24"), std::errc::directory_not_empty);
    EXPECT_TRUE(fs::exists(type / "01-01-24" / "note.txt"));
    EXPECT_EQ(core::removeEmptyFolder(type / "01-01-24", "note.txt"), std::errc::not_a_directory);
    EXPECT_FALSE(core::removeEmptyFolder(type, "02-02-24"));
    EXPECT_FALSE(fs::exists(type / "02-02-24"));
    EXPECT_EQ(core::removeEmptyFolder(type, "02-02-24"), std::errc::no_such_file_or_directory);
    // Elezioni, one level up, is not empty, so this code shows the name itself was refused.
    EXPECT_EQ(core::removeEmptyFolder(type, ".."), std::errc::invalid_argument);
}

}  // namespace
