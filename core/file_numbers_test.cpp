/*
 * Exercises the number table with real files under a test root: opening, replacing, failing and
 * closing, singly or by range. The checks go through both the returned reference and a lookup by
 * number, since the two must agree.
 */
#include "core/file_numbers.h"

#include "core/test_root.h"

#include <gtest/gtest.h>

namespace {

using FileNumbersTest = core::testing::RootTest;

TEST_F(FileNumbersTest, OpenGetAndCloseByNumber) {
    core::FileNumbers numbers;
    core::RecordFile& opened = numbers.open(3, root_.path(), "Ente.dat", 60);
    ASSERT_TRUE(opened.isOpen()) << opened.error();
    EXPECT_TRUE(std::filesystem::exists(root_ / "Ente.dat"));  // created empty
    // The same address shows that get() hands out the stored file and not a copy.
    ASSERT_EQ(numbers.get(3), &opened);
    EXPECT_EQ(numbers.get(4), nullptr);

    numbers.close(3);
    numbers.close(9);  // never opened: no error
    EXPECT_FALSE(numbers.isOpen(3));
    EXPECT_EQ(numbers.get(3), nullptr);
}

TEST_F(FileNumbersTest, OpeningAnOpenNumberClosesWhatItHeld) {
    core::FileNumbers numbers;
    numbers.open(1, root_.path(), "A.dat", 10);
    core::RecordFile& second = numbers.open(1, root_.path(), "B.dat", 20);
    ASSERT_TRUE(numbers.isOpen(1));
    // Length and name both belong to the second file, so nothing of "A.dat" is left under the
    // number.
    EXPECT_EQ(second.recordLength(), 20u);
    EXPECT_EQ(numbers.get(1)->path().filename(), "B.dat");
}

TEST_F(FileNumbersTest, FailedOpenLeavesTheNumberFreeAndSaysWhy) {
    core::FileNumbers numbers;
    numbers.open(2, root_.path(), "A.dat", 10);
    // The folder "Missing" does not exist, and opening creates files but not folders, so this
    // fails.
    core::RecordFile& failed = numbers.open(2, root_.path(), "Missing/B.dat", 10);
    EXPECT_FALSE(failed.isOpen());
    EXPECT_TRUE(failed.error());
    // The failed file stays in the slot with its path and error, though get() would give nullptr
    // for it.
    EXPECT_EQ(failed.path().filename(), "B.dat");
    EXPECT_FALSE(numbers.isOpen(2));  // the earlier file was closed all the same
}

TEST_F(FileNumbersTest, CloseRangeLeavesTheOthersOpen) {
    core::FileNumbers numbers;
    for (int n = 1; n <= 8; ++n) numbers.open(n, root_.path(), std::to_string(n).append(".dat"), 10);
    // Both ends are included: 1 and 6 close, 7 stays open.
    numbers.closeRange(1, 6);
    for (int n = 1; n <= 6; ++n) EXPECT_FALSE(numbers.isOpen(n)) << n;
    EXPECT_TRUE(numbers.isOpen(7));
    EXPECT_TRUE(numbers.isOpen(8));
    numbers.closeAll();
    EXPECT_FALSE(numbers.isOpen(8));
}

}  // namespace
