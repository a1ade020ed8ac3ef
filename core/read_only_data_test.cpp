/*
 * Stages writes to two files while the data is read-only, checks that the commit fails with
 * nothing changed on disk, then lifts the flag and saves again. The second save shows that the
 * refusal follows the flag and leaves no lasting effect on the process.
 */
#include "core/read_only_data.h"

#include "core/numbered_file.h"
#include "core/record_file.h"
#include "core/save_journal.h"
#include "core/test_root.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class ReadOnlyDataTest : public core::testing::RootTest {
protected:
    // The flag belongs to the process, not the fixture; resetting it here covers a test that a
    // failed ASSERT ends early.
    ~ReadOnlyDataTest() override { core::setDataReadOnly(false); }
};

// Data opened read-only stores nothing: the save fails naming a file it would have changed, says
// why in Italian, and leaves every file (and the journal) as it was.
TEST_F(ReadOnlyDataTest, EverySaveIsRefusedAndNothingIsWritten) {
    const fs::path folder = root_ / "Elezioni" / "Politiche" / "01-01-24";
    root_.put("Elezioni/Politiche/01-01-24/DivSt.tvd", "oldD");
    root_.put("Elezioni/Politiche/01-01-24/Rendi.tvd", "oldR");
    const std::string before = root_.listing();
    core::setDataReadOnly(true);
    core::SaveTransaction save;
    core::RecordFile::open(folder, "DivSt.tvd", 4).write(1, core::testing::bytesOf("newD"));
    core::RecordFile::open(folder, "Rendi.tvd", 4).write(1, core::testing::bytesOf("newR"));
    const std::error_code error = save.commit();
    ASSERT_EQ(error, core::readOnlyRefusal());
    // Both files were staged, but the message names one: the first written, by its path below the
    // root.
    EXPECT_EQ(core::describeFailure(save.failedFile(), error),
              "Elezioni/Politiche/01-01-24/DivSt.tvd (i dati sono aperti in sola lettura)");
    using core::testing::contentOf;
    EXPECT_EQ(contentOf(folder / "DivSt.tvd") + contentOf(folder / "Rendi.tvd"), "oldDoldR");
    EXPECT_EQ(root_.listing(), before);

    core::setDataReadOnly(false);
    core::SaveTransaction next;
    core::RecordFile::open(folder, "DivSt.tvd", 4).write(1, core::testing::bytesOf("newD"));
    // commit() returns an error_code, so false means the save succeeded.
    EXPECT_FALSE(next.commit());
    EXPECT_EQ(contentOf(folder / "DivSt.tvd"), "newD");
}

}  // namespace
