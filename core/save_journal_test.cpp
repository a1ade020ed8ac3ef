#include "core/save_journal.h"

#include "core/disk_call_log_test.h"
#include "core/record_file.h"
#include "core/rewrite_and_swap.h"
#include "core/save_journal_file.h"
#include "core/four_file_save_test.h"
#include "core/test_root.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using core::testing::contentOf;

constexpr auto bytes = core::testing::bytesOf;

// Counts the steps of a save that change the disk; at the chosen one it fails or ends the process.
int stepsSeen = 0;
int stopAtStep = -1;
bool killAtStop = false;
std::error_code countingHook(core::SaveStep, const fs::path&) {
    if (stepsSeen++ != stopAtStep) return {};
    if (killAtStop) ::_exit(9);
    return std::make_error_code(std::errc::no_space_on_device);
}

class SaveJournalTest : public core::testing::FourFileSaveTest {};

TEST_F(SaveJournalTest, ASaveIsStagedUntilItsCommitAndReadsSeeWhatItStaged) {
    {
        core::SaveTransaction save;
        auto members = core::RecordFile::open(folder_, "Seggi.tvd", 4);
        ASSERT_TRUE(members.write(4, bytes("DDDD")));
        std::array<std::uint8_t, 4> record{};
        EXPECT_EQ(members.read(4, record), core::ReadResult::Complete);
        EXPECT_EQ(std::string(record.begin(), record.end()), "DDDD");
        EXPECT_EQ(members.recordCount(), 4);
        // Another handle on the same file sees the same staged content.
        auto again = core::RecordFile::open(folder_, "SEGGI.TVD", 4);
        EXPECT_EQ(again.length(), 16u);
        EXPECT_EQ(contentOf(folder_ / "Seggi.tvd"), "AAAABBBBCCCC");
        // Left without a commit: nothing reaches the file.
    }
    EXPECT_EQ(state(), kBefore);
    EXPECT_FALSE(saveEverything());
    EXPECT_EQ(state(), kAfter);
    EXPECT_FALSE(core::saveJournalPending());
}

TEST_F(SaveJournalTest, AJoinedSaveLeftWithoutCommitMakesTheWholeSaveFail) {
    core::SaveTransaction outer;
    auto members = core::RecordFile::open(folder_, "Seggi.tvd", 4);
    members.write(1, bytes("aaaa"));
    {
        core::SaveTransaction inner;
        auto substitutes = core::RecordFile::open(folder_, "SosSeggi.tvd", 4);
        substitutes.write(1, bytes("9999"));
    }
    EXPECT_EQ(outer.commit(), std::errc::operation_canceled);
    EXPECT_EQ(state(), kBefore);
}

// A failure injected at each step that changes the disk (a full disk): every file as before, the
// file named, no journal left; the same save then goes through whole.
TEST_F(SaveJournalTest, AFailureAtAnyStepLeavesEveryFileAsItWas) {
    core::setSaveFaultHook(countingHook);
    for (stopAtStep = 0;; ++stopAtStep) {
        stepsSeen = 0;
        fs::path failed;
        const std::error_code error = saveEverything(&failed);
        if (!error) {
            ASSERT_GT(stopAtStep, 5) << "a save of four files takes more steps than that";
            break;
        }
        SCOPED_TRACE("failed at step " + std::to_string(stopAtStep));
        // A save that fails before the step chosen would fail at every later one as well.
        ASSERT_GT(stepsSeen, stopAtStep) << "the save failed by itself: " << error.message();
        EXPECT_EQ(error, std::errc::no_space_on_device);
        EXPECT_FALSE(failed.empty());
        EXPECT_EQ(state(), kBefore);
        EXPECT_FALSE(core::saveJournalPending());
    }
    EXPECT_EQ(state(), kAfter);
}

// Kills a child process at each step of `save` in turn, `setUp` run before each; the next start
// finds the journal, so that `state()` is wholly `before` or wholly `after`. Until the journal is
// written and flushed nothing may have changed.
template <typename SetUp, typename Save, typename State>
void killAtEveryStep(SetUp setUp, Save save, State state, const std::string& before, const std::string& after) {
    for (int k = 0;; ++k) {
        setUp();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            stepsSeen = 0;
            stopAtStep = k;
            killAtStop = true;
            core::setSaveFaultHook(countingHook);
            ::_exit(save() ? 1 : 0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        SCOPED_TRACE("killed at step " + std::to_string(k));
        EXPECT_FALSE(core::recoverInterruptedSave());
        EXPECT_FALSE(core::saveJournalPending());
        const std::string now = state();
        if (WEXITSTATUS(status) == 0) {
            EXPECT_TRUE(now == after);
            return;
        }
        ASSERT_EQ(WEXITSTATUS(status), 9);
        EXPECT_TRUE(now == before || now == after);
        if (k < 2) {
            EXPECT_TRUE(now == before);
        }
    }
}

// The process is killed at each step; the next start finds the journal and plays it back, so every
// file is wholly as before the save or wholly as after it.
TEST_F(SaveJournalTest, AKillAtAnyStepLeavesTheSaveWhollyThereOrNotAtAll) {
    const auto setUp = [&] {
        root_.put("Elezioni/Politiche/01-01-24/Seggi.tvd", "AAAABBBBCCCC");
        root_.put("Elezioni/Politiche/01-01-24/SosSeggi.tvd", "1111");
        root_.put("Params/Conprev.dat", "rates");
        fs::remove(folder_ / "Quartum.tvd");
    };
    killAtEveryStep(setUp, [&] { return saveEverything(); }, [&] { return state(); }, std::string(kBefore), std::string(kAfter));
}

// The same for a field changed in every record of a file of many pages, records crossing them,
// beside a whole record written.
TEST_F(SaveJournalTest, AKillAtAnyStepOfAnEditOfEveryRecordLeavesItWhollyThereOrNotAtAll) {
    const std::size_t length = 301;
    const std::int64_t records = 100;
    std::string original(records * length, '\0');
    for (std::size_t i = 0; i < original.size(); ++i) original[i] = static_cast<char>(i * 31 % 253);
    const auto edit = [&] {
        core::SaveTransaction save;
        auto file = core::RecordFile::open(folder_, "Dipend.tvd", length);
        file.write(1, std::vector<std::uint8_t>(length, 'w'));
        file.editRecords(2, records, [&](std::int64_t n, core::StagedSave::RecordEdit& record) {
            const std::uint8_t counter[2] = {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8)};
            record.put(2, counter);
            return true;
        });
        return save.commit();
    };
    root_.put("Elezioni/Politiche/01-01-24/Dipend.tvd", original);
    ASSERT_FALSE(edit());
    const std::string after = contentOf(folder_ / "Dipend.tvd");
    ASSERT_NE(after, original);
    killAtEveryStep([&] { root_.put("Elezioni/Politiche/01-01-24/Dipend.tvd", original); }, edit,
                    [&] { return contentOf(folder_ / "Dipend.tvd"); }, original, after);
}

// Changes on either side of a page's edge, across it, and lengths ending at it, one byte either
// way: stored byte for byte, and a kill at any step leaves the file wholly as before or after.
TEST_F(SaveJournalTest, ChangesAtThePageEdgesAreStoredAndUndoneByteForByte) {
    constexpr std::uint64_t kPage = 4096;
    std::string original(3 * kPage, '\0');
    for (std::size_t i = 0; i < original.size(); ++i) original[i] = static_cast<char>('a' + i % 23);
    struct Case {
        const char* what;
        std::vector<std::pair<std::uint64_t, std::string>> writes;
        std::uint64_t length;  // the new length, 0 to leave it
    };
    const Case cases[] = {
        {"the last byte of a page", {{kPage - 1, "#"}}, 0},
        {"the first byte of a page", {{kPage, "#"}}, 0},
        {"the two bytes across an edge", {{kPage - 1, "#$"}}, 0},
        {"the last byte of one page and the first of the page after the next", {{kPage - 1, "#"}, {3 * kPage - kPage, "$"}}, 0},
        {"the last byte of the file", {{3 * kPage - 1, "#"}}, 0},
        {"appended right at an edge", {{3 * kPage, "tail"}}, 0},
        {"appended across an edge", {{3 * kPage - 2, "tail"}}, 0},
        {"cut at an edge", {}, 2 * kPage},
        {"cut one byte past an edge", {}, 2 * kPage + 1},
        {"cut one byte short of an edge", {{kPage - 1, "#"}}, 2 * kPage - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string after = original;
        for (const auto& [offset, text] : c.writes) {
            if (after.size() < offset + text.size()) after.resize(offset + text.size());
            after.replace(offset, text.size(), text);
        }
        if (c.length) after.resize(c.length);
        const fs::path file = folder_ / "Dipend.tvd";
        const auto save = [&] {
            core::SaveTransaction transaction;
            for (const auto& [offset, text] : c.writes) core::StagedSave::current()->write(file, offset, bytes(text));
            if (c.length) core::StagedSave::current()->resize(file, c.length);
            return transaction.commit();
        };
        killAtEveryStep([&] { root_.put("Elezioni/Politiche/01-01-24/Dipend.tvd", original); }, save,
                        [&] { return contentOf(file); }, original, after);
        // The calls write no more than the pages the changes dirty.
        root_.put("Elezioni/Politiche/01-01-24/Dipend.tvd", original);
        core::testing::DiskCallLog log(root_.path());
        ASSERT_FALSE(save());
        EXPECT_EQ(contentOf(file), after);
        EXPECT_LE(log.byFile()["Elezioni/Politiche/01-01-24/Dipend.tvd"].bytes, core::testing::pagesDirtied(original, after));
    }
}

// A commit of changes spread over many pages joins them into calls of about 1 MiB each: neither
// one call a page nor one call for the whole file.
TEST_F(SaveJournalTest, AJoinedWriteStopsAtAboutOneMebibyte) {
    constexpr std::size_t kPage = 4096;
    constexpr std::size_t kMebibyte = 1 << 20;
    const std::string original(3 * kMebibyte + 100, 'o');
    root_.put("Elezioni/Politiche/01-01-24/Dipend.tvd", original);
    std::string expected = original;
    core::testing::DiskCallLog log(root_.path());
    {
        core::SaveTransaction save;
        for (std::size_t at = 10; at < original.size(); at += kPage) {
            core::StagedSave::current()->write(folder_ / "Dipend.tvd", at, bytes("n"));
            expected[at] = 'n';
        }
        ASSERT_FALSE(save.commit());
    }
    EXPECT_EQ(contentOf(folder_ / "Dipend.tvd"), expected);
    std::vector<std::uint64_t> sizes;
    for (const auto& seen : log.calls())
        if (seen.call == core::testing::DiskCall::Write && seen.path == "Elezioni/Politiche/01-01-24/Dipend.tvd") sizes.push_back(seen.size);
    ASSERT_GE(sizes.size(), 3u);
    ASSERT_LE(sizes.size(), 4u);
    for (const std::uint64_t size : sizes) EXPECT_LE(size, kMebibyte + kPage);
}

// A commit journals only the old bytes of what changes, and writes the new ones into the file in as
// few calls as the pages they dirty allow: changes in one page, or in pages next to each other, go
// in one call with the bytes between them (the disk receives those pages whole anyway); a change
// alone in its pages is written alone. One flush for the file, one for the journal.
TEST_F(SaveJournalTest, ACommitJournalsWhatChangesAndWritesItInFewCallsWithinThePagesItDirties) {
    // The journal's head, completion mark, entry for one file and wipe.
    constexpr std::uint64_t kJournalOwnBytes = 512;
    const std::size_t length = 301;
    const std::int64_t records = 40;  // three pages and a bit
    const std::string original(records * length, 'x');
    struct Case {
        const char* what;
        std::function<void(core::RecordFile&, std::string&)> change;  // on the file and on its expected content
        std::uint64_t changed;
        std::size_t calls;
    };
    const Case cases[] = {
        {"a record appended",
         [&](core::RecordFile& file, std::string& expected) {
             file.append(std::vector<std::uint8_t>(length, 'n'));
             expected.append(length, 'n');
         },
         length, 1},
        {"a counter in every record, records crossing pages",
         [&](core::RecordFile& file, std::string& expected) {
             file.editRecords(1, records, [&](std::int64_t n, core::StagedSave::RecordEdit& record) {
                 const std::uint8_t counter[2] = {static_cast<std::uint8_t>('A' + n % 26), static_cast<std::uint8_t>('0' + n % 10)};
                 record.put(7, counter);
                 expected[(n - 1) * length + 7] = static_cast<char>(counter[0]);
                 expected[(n - 1) * length + 8] = static_cast<char>(counter[1]);
                 return true;
             });
         },
         2 * records, 1},
        {"every record rewritten whole, a counter and two bytes a few apart changed in each",
         [&](core::RecordFile&, std::string& expected) {
             core::RewriteAndSwap rewrite({{folder_, "Dipend.tvd", "RevDipend.tvd", length}});
             for (std::size_t n = 1; n <= rewrite.recordCount(0); ++n) {
                 core::Record record = rewrite.record(0, n);
                 for (const std::size_t at : {7, 8, 20, 33}) {
                     record[at] = 'c';
                     expected[(n - 1) * length + at] = 'c';
                 }
                 rewrite.write(0, record);
             }
             EXPECT_FALSE(rewrite.swap());
         },
         4 * records, 1},
        {"two bytes a few apart on either side of a page's edge",
         [&](core::RecordFile&, std::string& expected) {
             core::StagedSave::current()->write(folder_ / "Dipend.tvd", 4094, bytes("a"));
             core::StagedSave::current()->write(folder_ / "Dipend.tvd", 4098, bytes("b"));
             expected[4094] = 'a';
             expected[4098] = 'b';
         },
         2, 1},
        {"two bytes with an untouched page between them",
         [&](core::RecordFile&, std::string& expected) {
             core::StagedSave::current()->write(folder_ / "Dipend.tvd", 10, bytes("a"));
             core::StagedSave::current()->write(folder_ / "Dipend.tvd", 2 * 4096 + 10, bytes("b"));
             expected[10] = 'a';
             expected[2 * 4096 + 10] = 'b';
         },
         2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        root_.put("Elezioni/Politiche/01-01-24/Dipend.tvd", original);
        std::string expected = original;
        core::testing::DiskCallLog log(root_.path());
        {
            core::SaveTransaction save;
            auto file = core::RecordFile::open(folder_, "Dipend.tvd", length);
            c.change(file, expected);
            ASSERT_FALSE(save.commit());
        }
        EXPECT_EQ(contentOf(folder_ / "Dipend.tvd"), expected);
        auto files = log.byFile();
        const core::testing::FileCalls file = files["Elezioni/Politiche/01-01-24/Dipend.tvd"];
        const core::testing::FileCalls journal = files[".journal"];
        EXPECT_EQ(file.writes, c.calls);
        EXPECT_LE(file.bytes, core::testing::pagesDirtied(original, expected));
        EXPECT_LE(journal.bytes, c.changed + kJournalOwnBytes);
        // Changes alone in their pages are written alone, not with the pages around them.
        if (c.calls > 1) {
            EXPECT_EQ(file.bytes, c.changed);
        }
        EXPECT_EQ(file.flushes, 1u);
        EXPECT_EQ(journal.flushes, 1u);
    }
}

// A file a save only reads, however it reads it, is neither journalled nor flushed.
TEST_F(SaveJournalTest, AFileOnlyReadByASaveIsNotFlushed) {
    // Three records: the last page of the file is a partial one.
    const std::size_t length = 301;
    root_.put("Elezioni/Politiche/01-01-24/Dipend.tvd", std::string(3 * length, 'x'));
    core::testing::DiskCallLog log(root_.path());
    {
        core::SaveTransaction save;
        auto employees = core::RecordFile::open(folder_, "Dipend.tvd", length);
        auto members = core::RecordFile::open(folder_, "Seggi.tvd", 4);
        employees.editRecords(1, 3, [](std::int64_t, core::StagedSave::RecordEdit&) { return true; });
        std::vector<std::uint8_t> record(length);
        EXPECT_EQ(employees.read(3, record), core::ReadResult::Complete);
        employees.write(2, std::vector<std::uint8_t>(length, 'x'));
        members.write(2, bytes("bbbb"));
        ASSERT_FALSE(save.commit());
    }
    std::vector<std::string> flushed;
    for (const auto& [file, calls] : log.byFile())
        if (calls.flushes > 0 && file != ".journal") flushed.push_back(file);
    EXPECT_EQ(flushed, std::vector<std::string>{"Elezioni/Politiche/01-01-24/Seggi.tvd"});
    EXPECT_EQ(contentOf(folder_ / "Seggi.tvd"), "AAAAbbbbCCCC");
}

// A journal cut anywhere before the end of its body was not wholly written, so no file was touched
// yet: it is removed and the files stay as they are.
TEST_F(SaveJournalTest, ATornJournalChangesNothing) {
    // A real journal, taken from a save killed just before its first change.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        stepsSeen = 0;
        stopAtStep = 3;  // journal written, flushed, folder flushed: the first file write
        killAtStop = true;
        core::setSaveFaultHook(countingHook);
        ::_exit(saveEverything() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(WEXITSTATUS(status), 9);
    const std::string journal = contentOf(core::saveJournalPath());
    ASSERT_FALSE(journal.empty());

    root_.put("Elezioni/Politiche/01-01-24/Seggi.tvd", "changed later");
    // The journal file was new: its completion mark follows the body.
    for (std::size_t cut = 0; cut < journal.size() - core::journal::kCompletionMarkSize; cut += 7) {
        root_.put(".journal", journal.substr(0, cut));
        EXPECT_FALSE(core::recoverInterruptedSave());
        EXPECT_FALSE(core::saveJournalPending());
        EXPECT_EQ(contentOf(folder_ / "Seggi.tvd"), "changed later") << "cut at " << cut;
    }
    // The whole journal plays back over files the save had begun to change.
    root_.put("Elezioni/Politiche/01-01-24/Seggi.tvd", "AAAAbbbbCCCC");
    root_.put(".journal", journal);
    EXPECT_FALSE(core::recoverInterruptedSave());
    EXPECT_EQ(state(), kBefore);
}

// Runs `save` in a child process that ends as the journal is about to be wiped, every file flushed.
template <typename Save>
void killedBeforeTheWipe(Save&& save) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        core::setSaveFaultHook([](core::SaveStep step, const fs::path&) {
            if (step == core::SaveStep::JournalRemove) ::_exit(9);
            return std::error_code();
        });
        ::_exit(save() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(WEXITSTATUS(status), 9);
}

// A save killed once every file is flushed, before its journal is wiped, is stored: the journal
// found later names files that already hold what it fingerprints, and is not played back. The
// journal is written over a longer one left by an earlier save.
TEST_F(SaveJournalTest, AStoredSaveWhoseJournalWasNotWipedStaysStored) {
    {
        core::SaveTransaction longer;
        core::StagedSave::current()->replace(root_ / "Params" / "Long.dat", bytes(std::string(5000, 'L')));
        ASSERT_FALSE(longer.commit());
    }
    killedBeforeTheWipe([&] { return saveEverything(); });
    EXPECT_TRUE(core::saveJournalPending());
    EXPECT_EQ(state(), kAfter);
    EXPECT_FALSE(core::recoverInterruptedSave());
    EXPECT_FALSE(core::saveJournalPending());
    EXPECT_EQ(state(), kAfter);

    // Had one file not received its new content, the whole save goes back.
    killedBeforeTheWipe([&] {
        core::SaveTransaction save;
        core::RecordFile::open(folder_, "Seggi.tvd", 4).write(1, bytes("xxxx"));
        core::RecordFile::open(folder_, "SosSeggi.tvd", 4).write(1, bytes("yyyy"));
        return save.commit();
    });
    root_.put("Elezioni/Politiche/01-01-24/SosSeggi.tvd", "11112222");
    EXPECT_FALSE(core::recoverInterruptedSave());
    EXPECT_EQ(state(), kAfter);
}

// A journal of the first layout (the checksum at the end of the file, no fingerprints), left by a
// save that did not finish, is played back.
TEST_F(SaveJournalTest, AJournalOfTheFirstLayoutIsPlayedBack) {
    std::string journal = "BORVJRN1";
    const auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) journal += static_cast<char>(v >> (8 * i)); };
    const auto u64 = [&](std::uint64_t v) { for (int i = 0; i < 8; ++i) journal += static_cast<char>(v >> (8 * i)); };
    const std::string path = "Elezioni/Politiche/01-01-24/Seggi.tvd";
    u32(1);
    u32(static_cast<std::uint32_t>(path.size()));
    journal += path;
    journal += '\1';
    u64(12);
    u32(1);
    u64(4);
    u64(4);
    journal += "BBBB";
    u64(core::journal::checksum(reinterpret_cast<const std::uint8_t*>(journal.data()), journal.size()));
    root_.put(".journal", journal);
    root_.put(path, "AAAAbbbbCCCCDDDD");
    EXPECT_FALSE(core::recoverInterruptedSave());
    EXPECT_FALSE(core::saveJournalPending());
    EXPECT_EQ(contentOf(folder_ / "Seggi.tvd"), "AAAABBBBCCCC");
}

// A counter changed in every record is journalled as runs of extents at one stride, read back as
// the extents they stand for.
TEST(SaveJournalFileTest, RunsOfExtentsAtOneStrideAreReadBackAsWritten) {
    core::journal::Writer writer;
    writer.beginFile("Elezioni/Politiche/01-01-24/Dipend.tvd", true, {1, 2, 3, 4}, 1 << 20, 1 << 20, 1 << 20);
    std::vector<std::pair<std::uint64_t, std::vector<std::uint8_t>>> written;
    std::uint64_t oldBytes = 0;
    const auto add = [&](std::uint64_t offset, std::size_t size) {
        std::vector<std::uint8_t> old(size);
        for (std::size_t i = 0; i < size; ++i) old[i] = static_cast<std::uint8_t>(offset * 7 + i);
        writer.extent(offset, old);
        written.push_back({offset, old});
        oldBytes += size;
    };
    std::uint64_t at = 10;
    for (int k = 0; k < 1000; ++k, at += 301) add(at, 2);  // a counter of every record
    add(at, 3);                                             // the same stride, another size
    add(at + 7, 1);                                         // runs too short to gather
    add(at + 14, 1);
    add(at + 100, 4);
    add(at + 1000, 4);
    for (int k = 0; k < 500; ++k) add(at + 2000 + 5 * k, 5);  // one after another
    add(at + 5000, 2);
    add(at + 5301, 2);
    add(at + 5602, 2);
    writer.endFile(42);
    std::vector<std::uint8_t> journal = writer.finish();

    std::vector<std::uint8_t> done = writer.completionMark();
    journal.insert(journal.end(), done.begin(), done.end());
    const core::journal::Inspection inspection = core::journal::inspect(journal);
    ASSERT_EQ(inspection.state, core::journal::Inspection::State::Whole);
    ASSERT_EQ(inspection.entries.size(), 1u);
    std::vector<std::pair<std::uint64_t, std::vector<std::uint8_t>>> read;
    core::journal::forEachExtent(inspection.entries.front(), [&](std::uint64_t offset, core::ConstBytes old) {
        read.emplace_back(offset, std::vector<std::uint8_t>(old.begin(), old.end()));
    });
    EXPECT_EQ(read, written);
    EXPECT_LT(journal.size(), oldBytes + 300);
}

// The extents a journal reads back from its file's entry.
std::vector<std::pair<std::uint64_t, std::vector<std::uint8_t>>> extentsOf(std::vector<std::uint8_t> journal,
                                                                         const std::vector<std::uint8_t>& done) {
    journal.insert(journal.end(), done.begin(), done.end());
    const core::journal::Inspection inspection = core::journal::inspect(journal);
    std::vector<std::pair<std::uint64_t, std::vector<std::uint8_t>>> read;
    if (inspection.state != core::journal::Inspection::State::Whole || inspection.entries.size() != 1) return read;
    core::journal::forEachExtent(inspection.entries.front(), [&](std::uint64_t offset, core::ConstBytes old) {
        read.emplace_back(offset, std::vector<std::uint8_t>(old.begin(), old.end()));
    });
    return read;
}

// Two fields changed in every record are journalled as runs of groups of extents, whether the
// file's extents go through the writer or were encoded apart (a file rewritten as a stream) and
// others follow them; every extent reads back as it came, and the runs cost little more than their
// old bytes. A group broken half-way, another shape, and extents too few to gather are kept too.
TEST(SaveJournalFileTest, GroupsOfExtentsRepeatedAtOneStrideAreReadBackAsWritten) {
    for (const bool apart : {false, true}) {
        SCOPED_TRACE(apart ? "encoded apart" : "through the writer");
        core::journal::Writer writer;
        writer.beginFile("Elezioni/Politiche/01-01-24/Quartum.tvd", true, {1, 2, 3, 4}, 1 << 24, 1 << 24, 1 << 24);
        core::LargeBuffer encoded;
        core::journal::LargeExtentEncoder encoder(encoded);
        std::vector<std::pair<std::uint64_t, std::vector<std::uint8_t>>> written;
        std::uint64_t oldBytes = 0;
        bool toEncoder = apart;  // until the encoded extents are handed to the writer
        const auto add = [&](std::uint64_t offset, std::size_t size) {
            std::vector<std::uint8_t> old(size);
            for (std::size_t i = 0; i < size; ++i) old[i] = static_cast<std::uint8_t>(offset * 13 + i);
            if (toEncoder)
                encoder.extent(offset, old);
            else
                writer.extent(offset, old);
            written.push_back({offset, old});
            oldBytes += size;
        };
        std::uint64_t at = 0;
        for (int record = 0; record < 2000; ++record, at += 241) {  // MonteOre and Dipendenti
            add(at, 1);
            add(at + 10, 1);
        }
        add(at, 1);                                  // half a group, then another shape
        for (int record = 0; record < 500; ++record, at += 145) {
            add(at + 3, 2);
            add(at + 20, 1);
            add(at + 60, 8);
        }
        add(at + 7, 3);                              // too few to gather
        add(at + 400, 3);
        for (int record = 0; record < 300; ++record, at += 301) add(at + 1000, 2);   // one field
        if (apart) {
            encoder.flush();
            writer.encodedExtents(encoded, encoder.count(), encoder.lastOffset());
            toEncoder = false;
        }
        add(at + 5000, 50);                          // after the extents encoded apart
        writer.endFile(42);
        writer.finish();
        std::vector<std::uint8_t> journal;
        for (const core::ConstBytes piece : writer.pieces()) journal.insert(journal.end(), piece.begin(), piece.end());
        EXPECT_EQ(extentsOf(journal, writer.completionMark()), written);
        EXPECT_LT(journal.size(), oldBytes + 400);
    }
}

// Reading nothing, from a file the save touches or not, reads nothing (and touches no memory).
TEST_F(SaveJournalTest, AnEmptyReadOfAStagedFileReadsNothing) {
    core::SaveTransaction save;
    core::StagedSave& staged = *core::StagedSave::current();
    ASSERT_FALSE(staged.write(folder_ / "Seggi.tvd", 0, bytes("Z")));
    EXPECT_EQ(staged.read(folder_ / "Seggi.tvd", 0, core::Bytes()), 0u);
    EXPECT_EQ(staged.read(folder_ / "Seggi.tvd", 100, core::Bytes()), 0u);
    EXPECT_EQ(staged.read(folder_ / "SosSeggi.tvd", 0, core::Bytes()), 0u);
}

TEST_F(SaveJournalTest, AFileOutsideTheDataRootOrAFolderIsNeverStaged) {
    core::SaveTransaction save;
    EXPECT_EQ(core::StagedSave::current()->write("/tmp/elsewhere.tvd", 0, bytes("x")),
              std::errc::operation_not_permitted);
    EXPECT_EQ(save.commit(), std::errc::operation_not_permitted);
    EXPECT_EQ(save.failedFile(), "/tmp/elsewhere.tvd");

    core::SaveTransaction second;
    EXPECT_EQ(core::StagedSave::current()->write(folder_, 0, bytes("x")), std::errc::is_a_directory);
}

}  // namespace
