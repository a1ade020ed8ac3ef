#include "core/loaded_files.h"

#include "core/numbered_file.h"
#include "core/paths.h"
#include "core/record_file.h"
#include "core/save_journal.h"
#include "core/test_root.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

class LoadedFilesTest : public core::testing::RootTest {
protected:
    void SetUp() override {
        root_.put("Elezioni/E/Straord.tvd", "AAAABBBBCCCC");
        root_.put("Elezioni/E/Meirin.tvd", "MMMM");
        root_.put("Elezioni/E/Rendi.tvd", "RRRR");
    }
    std::string bytesOf(const std::string& name) {
        std::ifstream in(root_ / "Elezioni/E" / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // A save of record n of `name` (records of 4 bytes), as any window makes it.
    std::error_code save(const std::string& name, std::int64_t n, const std::string& record) {
        core::SaveTransaction transaction;
        core::RecordFile file = core::RecordFile::open(root_ / "Elezioni/E", name, 4);
        if (!file.write(n, core::ConstBytes(reinterpret_cast<const std::uint8_t*>(record.data()), record.size())))
            return file.error();
        return transaction.commit();
    }
    // The form loads: it notes the employee file and the control file.
    core::LoadedFiles loaded() {
        core::LoadedFiles files;
        files.note(root_ / "Elezioni/E", "STRAORD.TVD");  // found without regard to case
        files.note(root_ / "Elezioni/E", "Meirin.tvd");
        return files;
    }
};

// A change by another window to any file the form loaded refuses the form's save whole, across
// all its files, naming the file that changed; a change to a file it did not load refuses nothing.
TEST_F(LoadedFilesTest, AnotherWindowsChangeRefusesTheWriteBackAndStoresNothing) {
    struct Case {
        const char* changedByOther;
        bool refused;
    };
    for (const Case c : {Case{"Straord.tvd", true}, Case{"Meirin.tvd", true}, Case{"Rendi.tvd", false}}) {
        SCOPED_TRACE(c.changedByOther);
        SetUp();
        core::LoadedFiles files = loaded();
        ASSERT_FALSE(save(c.changedByOther, 1, "XXXX"));
        const std::string employeesBefore = bytesOf("Straord.tvd"), controlBefore = bytesOf("Meirin.tvd");

        core::WritingBack writingBack(files);
        core::SaveTransaction transaction;
        core::RecordFile employees = core::RecordFile::open(root_ / "Elezioni/E", "Straord.tvd", 4);
        core::RecordFile control = core::RecordFile::open(root_ / "Elezioni/E", "Meirin.tvd", 4);
        ASSERT_TRUE(employees.write(2, core::ConstBytes(reinterpret_cast<const std::uint8_t*>("VVVV"), 4)));
        ASSERT_TRUE(control.write(1, core::ConstBytes(reinterpret_cast<const std::uint8_t*>("NNNN"), 4)));
        const std::error_code error = transaction.commit();
        EXPECT_EQ(core::isChangedInAnotherWindow(error), c.refused);
        if (c.refused) {
            EXPECT_EQ(bytesOf("Straord.tvd"), employeesBefore);
            EXPECT_EQ(bytesOf("Meirin.tvd"), controlBefore);
            EXPECT_EQ(core::describeFailure(transaction.failedFile(), error),
                      "Elezioni/E/" + std::string(c.changedByOther) +
                          " \u00e8 stato modificato in un'altra finestra: ripetere la ricerca");
        } else {
            EXPECT_FALSE(error);
            EXPECT_EQ(bytesOf("Straord.tvd").substr(4, 4), "VVVV");
        }
    }
}

// The form's own saves never refuse its next one, nor does a save that changed no byte; a fresh
// load forgets what changed before it.
TEST_F(LoadedFilesTest, OwnSavesUnchangedBytesAndReloadsKeepTheFormSaving) {
    core::LoadedFiles files = loaded();
    for (const char* record : {"VVVV", "WWWW"}) {
        core::WritingBack writingBack(files);
        EXPECT_FALSE(save("Straord.tvd", 2, record)) << record;
    }
    EXPECT_EQ(bytesOf("Straord.tvd"), "AAAAWWWWCCCC");

    EXPECT_FALSE(save("Straord.tvd", 1, "AAAA"));  // another window writes what stands
    EXPECT_FALSE(files.changed());

    EXPECT_FALSE(save("Straord.tvd", 1, "ZZZZ"));
    EXPECT_EQ(files.changed(), fs::path(core::resolveName(root_ / "Elezioni/E", "Straord.tvd")).lexically_normal());
    files.clear();
    files.note(root_ / "Elezioni/E", "Straord.tvd");
    core::WritingBack writingBack(files);
    EXPECT_FALSE(save("Straord.tvd", 2, "YYYY"));
    EXPECT_EQ(bytesOf("Straord.tvd"), "ZZZZYYYYCCCC");
}

// A save outside any write-back (a new employee appended, another form's own) is never refused.
TEST_F(LoadedFilesTest, SavesOutsideAWriteBackAreNotChecked) {
    core::LoadedFiles files = loaded();
    EXPECT_FALSE(save("Straord.tvd", 1, "XXXX"));
    EXPECT_FALSE(save("Straord.tvd", 4, "DDDD"));
    EXPECT_EQ(bytesOf("Straord.tvd"), "XXXXBBBBCCCCDDDD");
    EXPECT_TRUE(files.changed());
}

// A form showing figures summed over an election notes its folder: a save of any file in it, one
// it makes included, counts; a save in another election does not.
TEST_F(LoadedFilesTest, AFolderNotedSeesEveryFileSavedInIt) {
    root_.put("Elezioni/F/Straord.tvd", "AAAA");
    core::LoadedFiles files;
    files.note(root_ / "Elezioni/E");
    {
        core::SaveTransaction transaction;
        core::RecordFile other = core::RecordFile::open(root_ / "Elezioni/F", "Straord.tvd", 4);
        ASSERT_TRUE(other.write(1, core::ConstBytes(reinterpret_cast<const std::uint8_t*>("XXXX"), 4)));
        ASSERT_FALSE(transaction.commit());
    }
    EXPECT_FALSE(files.changed());
    EXPECT_FALSE(save("Nuovo.tvd", 1, "NNNN"));
    EXPECT_EQ(files.changed(), (root_ / "Elezioni/E").lexically_normal());
}

}  // namespace
