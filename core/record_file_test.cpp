#include "core/record_file.h"

#include "core/kept_journal.h"
#include "core/incomplete_files.h"
#include "core/numbered_file.h"
#include "core/save_journal.h"

#include "core/records/overtime_control_record.h"
#include "core/test_root.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <fstream>
#include <iterator>
#include <numeric>

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

struct Pair : core::FixedRecord<4> {
    static constexpr core::Int16Field first{0};
    static constexpr core::Int16Field second{2};
};

class RecordFileTest : public core::testing::RootTest {
protected:
    void SetUp() override { dir_ = root_.path(); }
    void writeRaw(const fs::path& name, const std::string& bytes) { root_.put(name, bytes); }
    std::string readRaw(const fs::path& name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir_;
};

// One rule: the whole records the file holds; a part of a record, whatever its length, is none.
TEST(RecordCountTest, OnlyWholeRecordsCount) {
    const struct {
        std::uint64_t length;
        std::size_t recordLength;
        std::int64_t count;
        bool data;
    } cases[] = {
        {0, 301, 0, false},  {301, 301, 1, true}, {903, 301, 3, true},
        {10, 32, 0, true},    // no record, but the file holds data
        {30, 60, 0, true},    // exactly half
        {59, 60, 0, true},    // a record less one byte
        {90, 60, 1, true},    {150, 60, 2, true},
        {451, 301, 1, true},  // 150 of 301
        {452, 301, 1, true},  // 151 of 301
        {3 * 301 + 300, 301, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + "/" + std::to_string(c.recordLength));
        EXPECT_EQ(core::recordCount(c.length, c.recordLength), c.count);
        EXPECT_EQ(core::holdsBytes(c.length), c.data);
    }
}

TEST_F(RecordFileTest, MissingFileInExistingFolderIsCreatedEmpty) {
    auto file = core::RecordFile::open(dir_, "Meirin.tvd", 86);
    ASSERT_TRUE(file.isOpen()) << file.error().message();
    EXPECT_TRUE(fs::exists(dir_ / "Meirin.tvd"));
    EXPECT_EQ(file.length(), 0u);
    EXPECT_FALSE(file.holdsData());
    EXPECT_EQ(file.recordCount(), 0);
}

TEST_F(RecordFileTest, NamesAreResolvedWithoutCaseOrTrailingBlanks) {
    writeRaw("POLITICHE/05-06-24/RENDI.TVD", std::string(152, '\x01'));
    auto file = core::RecordFile::open(dir_, fs::path("Politiche") / "05-06-24" / "Rendi.tvd ", 152);
    ASSERT_TRUE(file.isOpen()) << file.error().message();
    EXPECT_EQ(file.path(), dir_ / "POLITICHE" / "05-06-24" / "RENDI.TVD");
    EXPECT_EQ(file.recordCount(), 1);
}

TEST_F(RecordFileTest, OpenInMissingFolderFailsAndCreatesNothing) {
    auto file = core::RecordFile::open(dir_, fs::path("Europee") / "09-06-24" / "Duedate.tvd", 16);
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.error(), std::errc::no_such_file_or_directory);
    EXPECT_EQ(file.path(), dir_ / "Europee" / "09-06-24" / "Duedate.tvd");
    EXPECT_FALSE(fs::exists(dir_ / "Europee"));

    // Everything on a file that did not open fails quietly.
    Pair p;
    EXPECT_EQ(file.read(1, p), core::ReadResult::Failed);
    EXPECT_FALSE(file.write(1, p));
    EXPECT_EQ(file.length(), 0u);
}

TEST_F(RecordFileTest, ReadingPastTheEndGivesZerosAndSaysSo) {
    writeRaw("x.dat", "\x01\x02\x03\x04\x05\x06");  // one record and half of another
    auto file = core::RecordFile::open(dir_, "x.dat", 4);
    ASSERT_TRUE(file.isOpen());

    Pair p;
    p.bytes.fill(0xEE);
    EXPECT_EQ(file.read(1, p), core::ReadResult::Complete);
    EXPECT_EQ(p.get(Pair::second), 0x0403);

    p.bytes.fill(0xEE);
    EXPECT_EQ(file.read(2, p), core::ReadResult::PastEnd);  // held only in part: no value
    EXPECT_EQ(p.bytes, (std::array<std::uint8_t, 4>{}));

    p.bytes.fill(0xEE);
    EXPECT_EQ(file.read(7, p), core::ReadResult::PastEnd);
    EXPECT_EQ(p.bytes, (std::array<std::uint8_t, 4>{}));

    p.bytes.fill(0xEE);
    EXPECT_EQ(file.read(0, p), core::ReadResult::Failed);
    EXPECT_EQ(p.bytes, (std::array<std::uint8_t, 4>{}));
    EXPECT_EQ(readRaw("x.dat").size(), 6u);  // reading never lengthens the file
}

// A record the file holds only in part, whatever its length, is no record: no count reaches it,
// every read of it finds zeros, on disk and inside a save that staged the file, one record at a time and in a walk, and
// the file is noted as incomplete for the action that read or counted it.
TEST_F(RecordFileTest, ARecordHeldOnlyInPartReadsAsNothing) {
    const struct {
        const char* what;
        std::string bytes;
        std::size_t recordLength;
        std::int64_t record;
    } cases[] = {
        {"a stray byte after a record", "\x01\x02\x03\x04\x05"s, 4, 2},
        {"a file of one short part", "\x09"s, 4, 1},
        {"37 bytes of a file of 86-byte records", std::string(37, '\xA7'), 86, 1},
        {"40 bytes of a file of 86-byte records", std::string(40, '\xA7'), 86, 1},
        {"43 bytes of a file of 86-byte records", std::string(43, '\xA7'), 86, 1},
        {"59 bytes of a file of 60-byte names", "TORN NAME" + std::string(50, ' '), 60, 1},
        {"a record and 200 bytes of a 301-byte one", std::string(501, '\x11'), 301, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeRaw("x.dat", c.bytes);
        auto file = core::RecordFile::open(dir_, "x.dat", c.recordLength);
        const std::vector<std::uint8_t> zeros(c.recordLength);
        std::vector<std::uint8_t> record(c.recordLength, 0xEE);
        core::clearIncompleteFiles();
        EXPECT_EQ(file.read(c.record, record), core::ReadResult::PastEnd);
        EXPECT_EQ(record, zeros);
        EXPECT_EQ(core::takeUntoldIncompleteFiles(), std::vector<fs::path>{file.path()});
        std::int64_t walked = 0;
        file.forEachRecord(c.record, c.record + 1, [&](std::int64_t, core::ConstBytes bytes, core::ReadResult result) {
            ++walked;
            EXPECT_EQ(result, core::ReadResult::PastEnd);
            EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), zeros.begin(), zeros.end()));
            return true;
        });
        EXPECT_EQ(walked, 2);
        // Counting the records notes it too: a walk up to the count may never read the part.
        core::clearIncompleteFiles();
        EXPECT_EQ(file.recordCount(), c.record - 1);
        EXPECT_EQ(core::takeUntoldIncompleteFiles(), std::vector<fs::path>{file.path()});
        std::string failure;
        if (c.record == 1) {
            EXPECT_EQ(core::readFirstRecord(file, record, failure), core::FirstRecord::Part);
            EXPECT_EQ(record, zeros);
        }
        {
            // A save that staged the file, left unstored, reads it alike.
            core::SaveTransaction save;
            ASSERT_FALSE(core::StagedSave::current()->resize(file.path(), c.bytes.size()));
            ASSERT_TRUE(core::StagedSave::current()->touches(file.path()));
            std::fill(record.begin(), record.end(), 0xEE);
            EXPECT_EQ(file.read(c.record, record), core::ReadResult::PastEnd);
            EXPECT_EQ(record, zeros);
        }
        EXPECT_EQ(readRaw("x.dat"), c.bytes);  // nothing was stored
    }
    core::clearIncompleteFiles();
}

// No save writes over bytes it did not read: a write, an append, an edit or a patch reaching a
// record the file holds only in part (or past it) is refused, fails the save it joins and
// stores nothing; the whole records before it are written as ever.
TEST_F(RecordFileTest, NoWriteReachesARecordHeldOnlyInPart) {
    const std::string stored = "\x01\x00\x02\x00\x09\x08"s;  // one record and half of one
    writeRaw("x.dat", stored);
    auto file = core::RecordFile::open(dir_, "x.dat", 4);
    Pair p;
    p.set(Pair::first, 7);
    const auto editAll = [&](std::int64_t last) {
        return file.editRecords(1, last, [](std::int64_t, core::StagedSave::RecordEdit& r) {
            r.put(0, std::array<std::uint8_t, 1>{7});
            return true;
        });
    };
    const struct {
        const char* what;
        std::function<bool()> save;
    } refused[] = {
        {"append", [&] { return file.append(p); }},
        {"write over it", [&] { return file.write(2, p); }},
        {"write past it", [&] { return file.write(5, p); }},
        {"edit reaching it", [&] { return editAll(2); }},
        {"patch of it", [&] { return core::patchRecord<Pair>(file, 2, [](Pair& r) { r.set(Pair::second, 1); }); }},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        core::clearIncompleteFiles();
        EXPECT_FALSE(c.save());
        EXPECT_EQ(file.error(), core::incompleteRecordError());
        EXPECT_EQ(core::takeUntoldIncompleteFiles(), std::vector<fs::path>{file.path()});
        EXPECT_EQ(readRaw("x.dat"), stored);
    }
    {
        // Joined to a save, the refusal fails it whole: the record written before is not stored.
        core::SaveTransaction save;
        EXPECT_TRUE(file.write(1, p));
        EXPECT_FALSE(file.write(2, p));
        EXPECT_EQ(save.commit(), core::incompleteRecordError());
    }
    EXPECT_EQ(readRaw("x.dat"), stored);
    // A change of the whole record before it is no write over it.
    ASSERT_TRUE(file.write(1, p));
    ASSERT_TRUE(editAll(1));
    EXPECT_EQ(readRaw("x.dat"), "\x07\x00\x00\x00\x09\x08"s);
    core::clearIncompleteFiles();
}

// A path leaving the data root is never created by an open, even though no save would store it.
TEST_F(RecordFileTest, AnOpenLeavingTheDataRootCreatesNothing) {
    const fs::path outside = root_.path().parent_path() / (root_.path().filename().string() + "-outside.tvd");
    fs::remove(outside);
    auto file = core::RecordFile::open(root_.path(), fs::path("..") / outside.filename(), 16);
    EXPECT_FALSE(file.isOpen());
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_FALSE(file.write(1, core::FixedRecord<16>{}));
    EXPECT_FALSE(fs::exists(outside));
}

TEST_F(RecordFileTest, WritesRejectBadRecordNumbersAndSizes) {
    auto file = core::RecordFile::open(dir_, "x.dat", 4);
    Pair p;
    EXPECT_FALSE(file.write(0, p));
    EXPECT_FALSE(file.write(-3, p));
    EXPECT_EQ(file.error(), std::errc::invalid_argument);
    core::FixedRecord<6> wrongSize;
    EXPECT_FALSE(file.write(1, wrongSize));
    EXPECT_EQ(file.read(1, wrongSize), core::ReadResult::Failed);
    EXPECT_EQ(file.length(), 0u);
}

TEST_F(RecordFileTest, AWriteTheDiskRefusesIsReportedAsAFailure) {
    auto file = core::RecordFile::open(dir_, "x.dat", 4);
    // The save's own write is refused; its undo goes through, so nothing is kept for a next start.
    static bool refused;
    refused = false;
    core::setSaveFaultHook([](core::SaveStep step, const fs::path&) {
        if (step != core::SaveStep::FileWrite || std::exchange(refused, true)) return std::error_code();
        return std::make_error_code(std::errc::no_space_on_device);
    });
    const bool written = file.write(1, Pair{});
    core::setSaveFaultHook(nullptr);
    EXPECT_FALSE(written);
    EXPECT_EQ(file.error(), std::errc::no_space_on_device);
    EXPECT_EQ(file.length(), 0u);
    EXPECT_FALSE(core::journalKeptForNextStart());
}

TEST_F(RecordFileTest, WritingBeyondTheEndLeavesZeroRecordsBetween) {
    auto file = core::RecordFile::open(dir_, "x.dat", 4);
    Pair p;
    p.set(Pair::first, -1);
    ASSERT_TRUE(file.write(3, p));
    EXPECT_EQ(readRaw("x.dat"), std::string(8, '\0') + "\xFF\xFF\0\0"s);
    EXPECT_EQ(file.read(2, p), core::ReadResult::Complete);
    EXPECT_EQ(p.get(Pair::first), 0);
}

// The walk in large blocks gives each record as read(n) does: across block boundaries, a torn
// last record as zeros, records wholly past the end as zeros, an early stop.
TEST_F(RecordFileTest, AWalkGivesEveryRecordAsItsOwnReadWould) {
    const std::size_t length = 301;
    const std::int64_t records = 4000;  // more than one block
    std::string bytes(static_cast<std::size_t>(records) * length - 100, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 251);
    writeRaw("big.dat", bytes);
    auto file = core::RecordFile::open(dir_, "big.dat", length);
    std::vector<std::uint8_t> own(length);
    std::int64_t visited = 0;
    const auto walkAll = [&] {
        visited = 0;
        file.forEachRecord(1, records + 2, [&](std::int64_t n, core::ConstBytes record, core::ReadResult result) {
            EXPECT_EQ(n, ++visited);
            EXPECT_EQ(result, file.read(n, own)) << n;
            EXPECT_TRUE(std::equal(record.begin(), record.end(), own.begin(), own.end())) << n;
            return true;
        });
        EXPECT_EQ(visited, records + 2);
    };
    walkAll();
    {
        // Inside a save that staged the file, the walk sees what it staged.
        core::SaveTransaction save;
        ASSERT_TRUE(file.write(1000, std::vector<std::uint8_t>(length, 'x')));
        walkAll();
    }

    visited = 0;
    file.forEachRecord(3500, records, [&](std::int64_t n, core::ConstBytes, core::ReadResult) {
        ++visited;
        return n < 3502;
    });
    EXPECT_EQ(visited, 3);
}

// An edit in place writes the bytes put and nothing else, whether records cross pages of the
// save or lie past the end, inside a save or as one of its own.
TEST_F(RecordFileTest, AnEditInPlaceWritesOnlyTheBytesPut) {
    const std::size_t length = 301;
    const std::int64_t records = 60;
    std::string bytes(static_cast<std::size_t>(records) * length, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 13 % 241);
    // The counter is a record's last two bytes: for some records it crosses a page boundary.
    const std::size_t counter = length - 2;
    const auto lowered = [&](std::string content, std::int64_t first, std::int64_t last) {
        content.resize(std::max(content.size(), static_cast<std::size_t>(last) * length), '\0');
        for (std::int64_t n = first; n <= last; ++n) {
            const std::size_t at = static_cast<std::size_t>(n - 1) * length + counter;
            const auto value = static_cast<std::int16_t>(core::getInt16(core::ConstBytes(reinterpret_cast<const std::uint8_t*>(content.data()) + at, 2), 0) - 3);
            content[at] = static_cast<char>(value & 0xFF);
            content[at + 1] = static_cast<char>((value >> 8) & 0xFF);
        }
        return content;
    };
    const auto lower = [&](core::RecordFile& file, std::int64_t first, std::int64_t last) {
        return file.editRecords(first, last, [&](std::int64_t, core::StagedSave::RecordEdit& record) {
            std::array<std::uint8_t, 2> value{};
            core::putInt16(value, 0, static_cast<std::int16_t>(core::getInt16(record.bytes(), counter) - 3));
            record.put(counter, value);
            EXPECT_EQ(core::getInt16(record.bytes(), counter), core::getInt16(value, 0));
            return true;
        });
    };

    for (const bool inSave : {false, true}) {
        SCOPED_TRACE(inSave ? "inside a save" : "a save of its own");
        writeRaw("edit.dat", bytes);
        auto file = core::RecordFile::open(dir_, "edit.dat", length);
        if (inSave) {
            core::SaveTransaction save;
            ASSERT_TRUE(file.write(1, std::vector<std::uint8_t>(length, 'a')));
            ASSERT_TRUE(lower(file, 2, records + 1));
            // Reads inside the save see the edits; the file does not yet.
            std::vector<std::uint8_t> record(length);
            file.read(records + 1, record);
            EXPECT_EQ(core::getInt16(record, counter), -3);
            EXPECT_EQ(readRaw("edit.dat"), bytes);
            ASSERT_FALSE(save.commit());
            EXPECT_EQ(readRaw("edit.dat"), std::string(length, 'a') + lowered(bytes, 2, records + 1).substr(length));
        } else {
            ASSERT_TRUE(lower(file, 3, records));
            EXPECT_EQ(readRaw("edit.dat"), lowered(bytes, 3, records));
        }
        EXPECT_FALSE(core::saveJournalPending());
    }

    // A walk ended early, and one inside a save left without its commit.
    writeRaw("edit.dat", bytes);
    auto file = core::RecordFile::open(dir_, "edit.dat", length);
    std::int64_t seen = 0;
    ASSERT_TRUE(file.editRecords(1, records, [&](std::int64_t n, core::StagedSave::RecordEdit&) { return ++seen, n < 5; }));
    EXPECT_EQ(seen, 5);
    {
        core::SaveTransaction save;
        ASSERT_TRUE(lower(file, 1, records));
    }
    EXPECT_EQ(readRaw("edit.dat"), bytes);
}

TEST_F(RecordFileTest, SecondHandleSeesWritesAtOnce) {
    auto writer = core::RecordFile::open(dir_, "Dipend.dat", 4);
    auto reader = core::RecordFile::open(dir_, "DIPEND.DAT", 4);
    Pair p;
    p.set(Pair::second, 42);
    ASSERT_TRUE(writer.append(p));
    EXPECT_EQ(reader.recordCount(), 1);
    Pair back;
    EXPECT_EQ(reader.read(1, back), core::ReadResult::Complete);
    EXPECT_EQ(back.get(Pair::second), 42);
}

// A writer that owns a few fields of a shared record must carry every other byte over, even
// bytes no layout names.
TEST_F(RecordFileTest, PatchKeepsEveryByteItDoesNotOwn) {
    using core::OvertimeControlRecord;
    std::string stored(2 * OvertimeControlRecord::kSize, '\0');
    std::iota(stored.begin(), stored.end(), '\x01');
    writeRaw("Meirin.tvd", stored);

    auto file = core::RecordFile::open(dir_, "Meirin.tvd", OvertimeControlRecord::kSize);
    ASSERT_TRUE(core::patchRecord<OvertimeControlRecord>(file, 1, [](OvertimeControlRecord& r) {
        r.set(r.Medio1, 40);
        r.setPhase(5, core::PhaseFlag::Liquidation);
    }));

    std::string expected = stored;
    expected.replace(24, 2, "\x28\x00"s);
    expected.replace(60, 2, "\x01\x00"s);
    EXPECT_EQ(readRaw("Meirin.tvd"), expected);
}

// A record the file does not hold at all is patched from zeros.
TEST_F(RecordFileTest, PatchOfAMissingRecordStartsFromZeros) {
    using core::OvertimeControlRecord;
    writeRaw("Meirin.tvd", "");
    auto file = core::RecordFile::open(dir_, "Meirin.tvd", OvertimeControlRecord::kSize);
    ASSERT_TRUE(core::patchRecord<OvertimeControlRecord>(file, 1, [](OvertimeControlRecord& r) { r.set(r.Mensile2, 240); }));
    std::string expected(86, '\0');
    expected.replace(32, 2, "\xF0\x00"s);
    EXPECT_EQ(readRaw("Meirin.tvd"), expected);

    auto closed = core::RecordFile::open(dir_, "Nope/Meirin.tvd", OvertimeControlRecord::kSize);
    bool patched = false;
    EXPECT_FALSE(core::patchRecord<OvertimeControlRecord>(closed, 1, [&](auto&) { patched = true; }));
    EXPECT_FALSE(patched);
}

}  // namespace
