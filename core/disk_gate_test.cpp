#include "core/disk_gate.h"

#include "core/file_io.h"
#include "core/folders.h"
#include "core/paths.h"
#include "core/read_only_data.h"
#include "core/record_file.h"
#include "core/test_root.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using core::testing::contentOf;

class DiskGateTest : public core::testing::RootTest {
protected:
    ~DiskGateTest() override { core::setDataReadOnly(false); }

    // Every entry below the root with the bytes of each file.
    std::string treeAndBytes() const {
        std::string all = root_.listing();
        for (const auto& entry : fs::recursive_directory_iterator(root_.path()))
            if (entry.is_regular_file()) all += entry.path().filename().string() + "=" + contentOf(entry.path()) + "\n";
        return all;
    }
};

// An error of a call that answers -1 and errno.
std::error_code fromErrno(int result) { return result < 0 ? core::lastSystemError() : std::error_code(); }

// Writes through a descriptor opened while the data could still be changed, as a form that kept a
// file open would.
std::error_code throughOpenFile(const fs::path& file, const std::function<std::error_code(int fd)>& change) {
    const bool readOnly = core::dataReadOnly();
    core::setDataReadOnly(false);
    const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    core::setDataReadOnly(readOnly);
    const std::error_code error = change(fd);
    ::close(fd);
    return error;
}

struct Change {
    const char* what;
    std::function<std::error_code(const fs::path& folder)> apply;
};

const std::uint8_t kBytes[] = {'n', 'e', 'w'};

const Change kChanges[] = {
    {"a file made", [](const fs::path& f) {
         const int fd = core::openFile(f / "New.tvd", O_RDWR | O_CREAT | O_CLOEXEC);
         const std::error_code error = fromErrno(fd);
         if (fd >= 0) ::close(fd);
         return error;
     }},
    {"a file cut on opening", [](const fs::path& f) {
         const int fd = core::openFile(f / "Rendi.tvd", O_WRONLY | O_TRUNC | O_CLOEXEC);
         const std::error_code error = fromErrno(fd);
         if (fd >= 0) ::close(fd);
         return error;
     }},
    {"bytes written", [](const fs::path& f) {
         return throughOpenFile(f / "Rendi.tvd", [](int fd) { return core::writeAt(fd, kBytes, sizeof kBytes, 0); });
     }},
    {"bytes gathered and written", [](const fs::path& f) {
         return throughOpenFile(f / "Rendi.tvd", [](int fd) {
             core::GatheredWrite run;
             run.add(kBytes, sizeof kBytes);
             return run.writeAt(fd, 1);
         });
     }},
    {"a file cut", [](const fs::path& f) {
         return throughOpenFile(f / "Rendi.tvd", [](int fd) { return core::resizeFile(fd, 1); });
     }},
    {"a file renamed", [](const fs::path& f) { return core::renameEntry(f / "Rendi.tvd", f / "Altro.tvd"); }},
    {"a file given a new name beside its own",
     [](const fs::path& f) { return core::placeUnderNewName(f / "Rendi.tvd", f / "Rendi.tvd.copia"); }},
    {"a file deleted", [](const fs::path& f) { return core::deleteFile(f, "rendi.tvd"); }},
    {"files deleted by a pattern", [](const fs::path& f) {
         const core::PatternDeletion deleted = core::deleteMatching(f, "*.tvd");
         return deleted.failed.empty() ? std::error_code() : core::readOnlyRefusal();
     }},
    {"a folder made", [](const fs::path& f) {
         std::error_code error;
         core::createFolders(f, "Nuova/Sotto", error);
         return error;
     }},
    {"an empty folder removed", [](const fs::path& f) { return core::removeEmptyFolder(f, "vuota"); }},
    {"an entry of an open folder deleted", [](const fs::path& f) {
         const int folder = ::open(f.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
         const std::error_code error = core::removeEntryAt(folder, "Rendi.tvd");
         ::close(folder);
         return error;
     }},
};

// Read-only data: every kind of change to the disk is refused at the gate, saying why, and the
// tree and its bytes stay as they were; the same change goes through once the data may be changed.
TEST_F(DiskGateTest, EveryChangeIsRefusedReadOnlyAndGoesThroughOtherwise) {
    const fs::path folder = root_ / "Elezioni" / "Politiche" / "01-01-24";
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.what);
        fs::remove_all(root_ / "Elezioni");
        root_.put("Elezioni/Politiche/01-01-24/Rendi.tvd", "oldR");
        fs::create_directory(folder / "Vuota");
        const std::string before = treeAndBytes();

        core::setDataReadOnly(true);
        EXPECT_EQ(change.apply(folder).message(), core::readOnlyRefusal().message());
        EXPECT_EQ(treeAndBytes(), before);

        core::setDataReadOnly(false);
        EXPECT_FALSE(change.apply(folder));
        EXPECT_NE(treeAndBytes(), before);
    }
}

// A new name is given only where nothing stands under it: what stands there stays as it is.
TEST_F(DiskGateTest, ANewNameNeverTakesTheNameOfAnEntryThere) {
    const fs::path folder = root_ / "Params";
    root_.put("Params/a.tmp", "new");
    root_.put("Params/b", "kept");
    fs::create_directory(folder / "c");
    for (const char* taken : {"b", "c"}) {
        SCOPED_TRACE(taken);
        EXPECT_EQ(core::placeUnderNewName(folder / "a.tmp", folder / taken), std::errc::file_exists);
    }
    EXPECT_EQ(contentOf(folder / "b"), "kept");
    EXPECT_TRUE(fs::is_empty(folder / "c"));
    ASSERT_FALSE(core::placeUnderNewName(folder / "a.tmp", folder / "d"));
    EXPECT_EQ(contentOf(folder / "d"), "new");
}

// Read-only data: a record file missing from its folder reads as the empty file the program
// would have made, and is not made; one missing with its folder still fails. Reading is never refused.
TEST_F(DiskGateTest, AMissingRecordFileReadsAsEmptyWithoutBeingMadeReadOnly) {
    root_.put("Elezioni/Politiche/01-01-24/Rendi.tvd", "oldR");
    const fs::path folder = root_ / "Elezioni" / "Politiche" / "01-01-24";
    const std::string before = treeAndBytes();
    core::setDataReadOnly(true);

    core::RecordFile missing = core::RecordFile::open(folder, "Meirin.tvd", 4);
    ASSERT_TRUE(missing.isOpen()) << missing.error().message();
    EXPECT_EQ(missing.recordCount(), 0);
    std::uint8_t record[4] = {1, 2, 3, 4};
    EXPECT_EQ(missing.read(1, record), core::ReadResult::PastEnd);
    EXPECT_FALSE(missing.write(1, core::testing::bytesOf("newM")));
    EXPECT_EQ(missing.error(), core::readOnlyRefusal());

    EXPECT_FALSE(core::RecordFile::open(root_ / "Elezioni" / "Europee", "Meirin.tvd", 4).isOpen());
    // Params, which every start makes where it may, counts as there.
    EXPECT_EQ(core::RecordFile::open(core::paramsDir(), "Ente.dat", 60).recordCount(), 0);
    EXPECT_TRUE(core::RecordFile::open(core::paramsDir(), "Ente.dat", 60).isOpen());

    core::RecordFile present = core::RecordFile::open(folder, "rendi.tvd", 4);
    EXPECT_EQ(present.read(1, record), core::ReadResult::Complete);
    EXPECT_EQ(std::string(record, record + 4), "oldR");
    EXPECT_EQ(treeAndBytes(), before);
}

}  // namespace
