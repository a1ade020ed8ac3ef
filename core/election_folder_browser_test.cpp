/*
 * Checks the picker lists against real folders built under a test root. The cases cover missing
 * and empty folders, then order, hidden names and loose spelling, and last the typed text that
 * must list nothing.
 */
#include "core/election_folder_browser.h"

#include "core/test_root.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

class ElectionFolderBrowserTest : public core::testing::RootTest {};

// A missing root, a missing type folder and an empty type folder all give the same empty list,
// without an error to handle.
TEST_F(ElectionFolderBrowserTest, WithoutElectionsListsNothing) {
    EXPECT_EQ(core::ElectionFolderBrowser::types(), Names{});
    EXPECT_EQ(core::ElectionFolderBrowser::dates("Politiche"), Names{});
    fs::create_directories(root_ / "Elezioni" / "Politiche");
    EXPECT_EQ(core::ElectionFolderBrowser::types(), Names{"Politiche"});
    EXPECT_EQ(core::ElectionFolderBrowser::dates("Politiche"), Names{});
}

TEST_F(ElectionFolderBrowserTest, ListsTypesThenDatesSortedAndSkipsHiddenEntries) {
    for (const char* folder : {"Politiche/25-09-22", "Politiche/05-06-22", "Politiche/.trash", "politiche_comunali",
                               "Europee/26-05-19", "comunali", ".cache"})
        fs::create_directories(root_ / "Elezioni" / folder);
    root_.put("Elezioni/Politiche/readme.txt");  // plain files are offered like folders

    // Sorting by bytes would put "Europee" and "Politiche" before "comunali"; this order shows
    // that capitals are ignored.
    EXPECT_EQ(core::ElectionFolderBrowser::types(), (Names{"comunali", "Europee", "Politiche", "politiche_comunali"}));
    // Dates sort as text, so the day leads: "05-06-22" comes first because 05 is below 25.
    EXPECT_EQ(core::ElectionFolderBrowser::dates("Politiche"), (Names{"05-06-22", "25-09-22", "readme.txt"}));
    // Blanks around the picked type and its case do not count.
    EXPECT_EQ(core::ElectionFolderBrowser::dates("  POLITICHE "), core::ElectionFolderBrowser::dates("Politiche"));
    EXPECT_EQ(core::ElectionFolderBrowser::dates("Europee"), Names{"26-05-19"});
}

TEST_F(ElectionFolderBrowserTest, TypedTextNeverListsOutsideTheElectionRoot) {
    // "Politiche/25-09-22" and "../Params" name folders that exist, so their empty lists come from
    // the name check and not from a missing folder.
    fs::create_directories(root_ / "Elezioni" / "Politiche" / "25-09-22");
    fs::create_directories(root_ / "Params");
    for (const char* type : {"..", ".", "", "../Params", "Politiche/25-09-22", "/"})
        EXPECT_EQ(core::ElectionFolderBrowser::dates(type), Names{}) << type;
}

}  // namespace
