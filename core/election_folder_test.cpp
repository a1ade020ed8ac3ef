/*
 * Tests how typed names become an election folder and how that folder is created, on a fresh test
 * root. The first two cases feed tables of names to from() and check that the disk stays
 * untouched. The others prepare files or folders first, then check which existing entries are
 * matched, the order of creation and the error for a blocked path.
 */
#include "core/election_folder.h"

#include "core/test_root.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class ElectionFolderTest : public core::testing::RootTest {};

// "29-02-00" passes only if year 00 is read as a leap year, as 2000 is and 1900 is not.
TEST_F(ElectionFolderTest, AcceptsTheElevenTypesAndRealDates) {
    const struct { const char* type; const char* date; } cases[] = {
        {"Europee", "25-05-14"}, {"Europee_Comunali", "26-05-19"}, {"Provinciali", "01-01-24"},
        {"Comunali", "31-12-99"}, {"Referendum", "29-02-24"}, {"Politiche", "29-02-00"},
        {"Regionali", "30-04-30"}, {"Provinciali_Comunali", "01-01-00"}, {"Politiche_Comunali", "28-02-23"},
        {"Politiche_Regionali", "31-01-29"}, {"Referendum_Comunali", "30-11-88"},
        {"  politiche ", " 25-09-22  "},  // blanks around and the case of a name do not count
    };
    for (const auto& c : cases) EXPECT_TRUE(core::ElectionFolder::from(c.type, c.date)) << c.type << " " << c.date;
    // Accepting a type from the built-in list makes no folder; that is left to the create calls.
    EXPECT_EQ(root_.listing(), "");
}

// The tables vary one part at a time and keep the other valid, so each refusal points to the part
// under test. "29-02-23" and "29-02-30" fail because neither year is a leap year, while "1-1-24"
// and "01-01-2024" fail on the number of digits.
TEST_F(ElectionFolderTest, RefusesBadNamesWithoutTouchingTheDisk) {
    const struct { const char* type; const char* date; } cases[] = {
        // Anything that could lead outside the election's folder.
        {"..", "01-01-24"}, {".", "01-01-24"}, {"../Politiche", "01-01-24"}, {"Politiche/..", "01-01-24"},
        {"Politiche\\x", "01-01-24"}, {"/etc", "01-01-24"}, {"Politiche", ".."}, {"Politiche", "01-01-24/.."},
        {"Politiche", "../01-01-24"}, {"Politiche", "01/01/24"},
        // Empty parts.
        {"", "01-01-24"}, {"   ", "01-01-24"}, {"Politiche", ""}, {"Politiche", "  "},
        // Dates that are not "dd-mm-yy" days.
        {"Politiche", "32-01-24"}, {"Politiche", "29-02-23"}, {"Politiche", "29-02-30"}, {"Politiche", "00-01-24"},
        {"Politiche", "01-13-24"}, {"Politiche", "31-04-24"}, {"Politiche", "1-1-24"}, {"Politiche", "01-01-2024"},
        {"Politiche", "aa-bb-cc"}, {"Politiche", "01.01.24"}, {"Politiche", "+1-01-24"},
        // Not an election type, and no such type folder.
        {"Amministrative", "01-01-24"}, {"Politiche_", "01-01-24"},
    };
    for (const auto& c : cases) EXPECT_FALSE(core::ElectionFolder::from(c.type, c.date)) << c.type << " " << c.date;
    EXPECT_EQ(root_.listing(), "");
}

// "Amministrative" is not among the built-in types, so only the folder made here lets it through.
TEST_F(ElectionFolderTest, AnExistingTypeFolderIsAType) {
    fs::create_directories(root_ / "Elezioni" / "Amministrative");
    const auto election = core::ElectionFolder::from("AMMINISTRATIVE", "01-01-24");
    ASSERT_TRUE(election);
    // The object was made from capitals, yet the path carries the spelling on disk.
    EXPECT_EQ(election->path(), root_ / "Elezioni" / "Amministrative" / "01-01-24");
    // A plain file is no type folder.
    root_.put("Elezioni/Note");
    EXPECT_FALSE(core::ElectionFolder::from("Note", "01-01-24"));
}

// Memory and disk may differ in case: type() keeps the typed "Politiche" while path() gives the
// existing "POLITICHE".
TEST_F(ElectionFolderTest, FindsExistingFoldersAndFilesWhateverTheirCase) {
    root_.put("Elezioni/POLITICHE/25-09-22/Seggi.tvd", "x");
    const auto election = core::ElectionFolder::from(" Politiche", "25-09-22 ");
    ASSERT_TRUE(election);
    EXPECT_EQ(election->type(), "Politiche");
    EXPECT_EQ(election->date(), "25-09-22");
    EXPECT_TRUE(election->exists());
    EXPECT_EQ(election->path(), root_ / "Elezioni" / "POLITICHE" / "25-09-22");
    EXPECT_EQ(election->file("SEGGI.TVD"), root_ / "Elezioni" / "POLITICHE" / "25-09-22" / "Seggi.tvd");
    // No "Rendi.tvd" exists, so the name comes back as asked for, below the folder as the disk
    // spells it.
    EXPECT_EQ(election->file("Rendi.tvd"), root_ / "Elezioni" / "POLITICHE" / "25-09-22" / "Rendi.tvd");
}

TEST_F(ElectionFolderTest, CreatesRootThenTypeThenDateFolder) {
    const auto election = core::ElectionFolder::from("Comunali", "12-06-22");
    ASSERT_TRUE(election);
    EXPECT_FALSE(election->exists());

    // These calls return an error code, so EXPECT_FALSE here means success.
    EXPECT_FALSE(core::ElectionFolder::createElectionRoot());
    // The listing after each step shows that a call makes its own level and nothing deeper.
    EXPECT_EQ(root_.listing(), "Elezioni\n");
    EXPECT_FALSE(election->createTypeFolder());
    EXPECT_EQ(root_.listing(), "Elezioni\nElezioni/Comunali\n");
    EXPECT_FALSE(election->create());
    EXPECT_TRUE(election->exists());
    // Again: existing folders are no error.
    EXPECT_FALSE(election->create());
    EXPECT_FALSE(core::ElectionFolder::createElectionRoot());
    EXPECT_EQ(root_.listing(), "Elezioni\nElezioni/Comunali\nElezioni/Comunali/12-06-22\n");
}

// from() accepts "Comunali" from the built-in list without looking at the disk, so the plain file
// in its place is met only by create().
TEST_F(ElectionFolderTest, CreateReportsAFileInTheWay) {
    root_.put("Elezioni/Comunali");
    const auto election = core::ElectionFolder::from("Comunali", "12-06-22");
    ASSERT_TRUE(election);
    EXPECT_EQ(election->create(), std::errc::not_a_directory);
}

}  // namespace
