#include "core/part_record_set_aside.h"

#include "core/disk_call_log_test.h"
#include "core/file_io.h"
#include "core/form_reads.h"
#include "core/incomplete_files.h"
#include "core/read_only_data.h"
#include "core/record_file.h"
#include "core/rewrite_and_swap.h"
#include "core/save_journal.h"
#include "core/test_root.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

constexpr std::size_t kLength = 4;
// One whole record, then three bytes of a second: no record.
const std::string kStored = "\x01\x00\x02\x00\x09\x08\x07"s;
const std::string kNew = "\x05\x06\x07\x08"s;

std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<fs::path> copiesBeside(const fs::path& file) {
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().starts_with(file.filename().string() + ".incompleto-")) copies.push_back(entry.path());
    return copies;
}

// Every entry of the file's folder but the file itself.
std::set<std::string> othersBeside(const fs::path& file) {
    std::set<std::string> others;
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        if (entry.path() != file) others.insert(entry.path().filename().string());
    return others;
}

class PartRecordSetAsideTest : public core::testing::RootTest {
protected:
    PartRecordSetAsideTest() {
        core::clearIncompleteFiles();
        core::setPartRecordQuestion([this](const core::Message& question) {
            asked.push_back(question);
            return answer;
        });
    }
    ~PartRecordSetAsideTest() override {
        core::setPartRecordQuestion(nullptr);
        core::setDataReadOnly(false);
        core::clearIncompleteFiles();
    }

    fs::path freshFile() {
        const fs::path file = root_ / "Params" / "x.dat";
        fs::remove_all(file.parent_path());
        root_.put("Params/x.dat", kStored);
        asked.clear();
        return file;
    }

    bool answer = false;
    std::vector<core::Message> asked;
};

// Every way a save reaches the part, answered both ways: Yes copies the file whole beside itself
// and stores the save over whole records, the next record taking the part's place (no record of
// zeros left where it was); No stores nothing and sets nothing aside.
TEST_F(PartRecordSetAsideTest, EachSaveOverThePartAsksOnceThenSetsItAsideOrStoresNothing) {
    const std::array<std::uint8_t, 4> record{5, 6, 7, 8};
    const auto opened = [](const fs::path& file) { return core::RecordFile::open(file.parent_path(), file.filename(), kLength); };
    const core::SwapTarget target{root_ / "Params", "x.dat", "Revx.dat", kLength};
    const struct {
        const char* what;
        std::function<bool(const fs::path&)> save;
        std::string afterYes;
    } cases[] = {
        {"write over it", [&](const fs::path& f) { auto file = opened(f); return file.write(2, record); },
         "\x01\x00\x02\x00"s + kNew},
        {"append", [&](const fs::path& f) { auto file = opened(f); return file.append(record); },
         "\x01\x00\x02\x00"s + kNew},
        {"edit of every record",
         [&](const fs::path& f) {
             auto file = opened(f);
             return file.editRecords(1, 2, [](std::int64_t, core::StagedSave::RecordEdit& r) {
                 r.put(0, std::array<std::uint8_t, 1>{7});
                 return true;
             });
         },
         "\x07\x00\x02\x00\x07\x00\x00\x00"s},
        {"two writes in one save",
         [&](const fs::path& f) {
             auto file = opened(f);
             core::SaveTransaction save;
             return file.write(2, record) && file.write(3, record) && !save.commit();
         },
         "\x01\x00\x02\x00"s + kNew + kNew},
        {"insertion rewriting it whole", [&](const fs::path&) { return !core::insertRecord(target, 1, record); },
         kNew + "\x01\x00\x02\x00"s},
        {"removal rewriting it whole", [&](const fs::path&) { return !core::removeRecord(target, 1); }, ""},
    };
    for (const auto& c : cases) {
        for (const bool yes : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (yes ? ", Yes" : ", No"));
            const fs::path file = freshFile();
            answer = yes;
            EXPECT_EQ(c.save(file), yes);
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0].text, "Il file Params/x.dat termina con un record incompleto (3 byte). Metterlo da parte e continuare?");
            EXPECT_EQ(asked[0].buttons, core::Message::Buttons::YesNo);
            EXPECT_EQ(contentOf(file), yes ? c.afterYes : kStored);
            const std::vector<fs::path> copies = copiesBeside(file);
            ASSERT_EQ(copies.size(), yes ? 1u : 0u);
            if (yes) {
                EXPECT_EQ(contentOf(copies[0]), kStored);
            }
            // The question named the file: it is not told again at the end of the action.
            EXPECT_EQ(core::takeUntoldIncompleteFiles(), std::vector<fs::path>{});
        }
    }
}

// Where the save could not go on whatever the answer, nobody is asked and the file stays as it is.
TEST_F(PartRecordSetAsideTest, NobodyIsAskedWhereTheSaveCannotGoOn) {
    const std::array<std::uint8_t, 4> record{5, 6, 7, 8};
    answer = true;
    const struct {
        const char* what;
        std::function<void()> arrange;
        std::error_code refusal;
    } cases[] = {
        {"no one to ask", [] { core::setPartRecordQuestion(nullptr); }, core::incompleteRecordError()},
        // Read-only, the save is refused for that reason whatever the file holds.
        {"read-only data", [] { core::setDataReadOnly(true); }, core::readOnlyRefusal()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = freshFile();
        auto opened = core::RecordFile::open(file.parent_path(), file.filename(), kLength);
        c.arrange();
        EXPECT_FALSE(opened.write(2, record));
        EXPECT_EQ(opened.error(), c.refusal);
        EXPECT_TRUE(asked.empty());
        EXPECT_EQ(contentOf(file), kStored);
        EXPECT_TRUE(copiesBeside(file).empty());
    }
    {
        // A rewrite its caller gives up on before the swap (a member not found, a substitute in
        // the way) stores nothing: it asks nothing either.
        core::setDataReadOnly(false);
        core::setPartRecordQuestion([this](const core::Message& question) {
            asked.push_back(question);
            return answer;
        });
        const fs::path file = freshFile();
        {
            core::RewriteAndSwap rewrite({{root_ / "Params", "x.dat", "Revx.dat", kLength}});
            EXPECT_EQ(rewrite.recordCount(0), 1u);
            EXPECT_EQ(rewrite.record(0, 2), core::Record(kLength, 0));
        }
        EXPECT_TRUE(asked.empty());
        EXPECT_EQ(contentOf(file), kStored);
        EXPECT_TRUE(copiesBeside(file).empty());
    }
    {
        // A form's save over a file another window changed since the form read it is refused for
        // that reason, as its commit would refuse it: nothing is asked or set aside.
        const fs::path file = freshFile();
        auto opened = core::RecordFile::open(file.parent_path(), file.filename(), kLength);
        core::FormReads reads;
        {
            core::ReadingAs reading(reads);
            std::array<std::uint8_t, 4> first{};
            ASSERT_EQ(opened.read(1, first), core::ReadResult::Complete);
        }
        core::countFileChange(file);
        core::ReadingAs reading(reads);
        EXPECT_FALSE(opened.write(2, record));
        EXPECT_TRUE(core::isChangedInAnotherWindow(opened.error())) << opened.error().message();
        EXPECT_TRUE(reads.refused());
        EXPECT_TRUE(asked.empty());
        EXPECT_EQ(contentOf(file), kStored);
        EXPECT_TRUE(copiesBeside(file).empty());
    }
    {
        // A save already failed stores nothing: its later writes over the part ask nothing.
        const fs::path file = freshFile();
        auto opened = core::RecordFile::open(file.parent_path(), file.filename(), kLength);
        core::SaveTransaction save;
        core::StagedSave::current()->fail(std::make_error_code(std::errc::io_error), file);
        EXPECT_FALSE(opened.write(2, record));
        EXPECT_TRUE(asked.empty());
    }
}

std::string stampAt(std::time_t when) {
    char stamp[32] = {};
    std::tm local {};
    ::localtime_r(&when, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

// A copy never takes the name of a file already there, whatever it holds.
TEST_F(PartRecordSetAsideTest, ACopyNeverWritesOverAFileAlreadyThere) {
    const fs::path file = freshFile();
    std::vector<fs::path> taken;
    const std::time_t now = std::time(nullptr);
    for (const std::time_t when : {now, now + 1})
        for (const std::string suffix : {"", "-2"}) {
            taken.push_back(root_ / "Params" / ("x.dat.incompleto-" + stampAt(when) + suffix));
            std::ofstream(taken.back(), std::ios::binary) << "kept";
        }
    fs::path copy;
    ASSERT_EQ(core::copyAside(file, copy), std::error_code());
    for (const fs::path& kept : taken) {
        EXPECT_NE(copy, kept);
        EXPECT_EQ(contentOf(kept), "kept");
    }
    EXPECT_EQ(copy.parent_path(), file.parent_path());
    EXPECT_EQ(contentOf(copy), kStored);
    EXPECT_EQ(copiesBeside(file).size(), taken.size() + 1);
}

// The save relies on the copy only once the copy is on the disk: its bytes are flushed under its
// temporary name before it is linked under its own, and that name is flushed before the journal of
// the save is written.
TEST_F(PartRecordSetAsideTest, TheCopyIsFlushedWithItsFolderBeforeTheSaveWritesAnything) {
    const fs::path file = freshFile();
    answer = true;
    auto opened = core::RecordFile::open(file.parent_path(), file.filename(), kLength);
    bool stored = false;
    std::vector<core::testing::DiskCallSeen> calls;
    {
        core::testing::DiskCallLog log(root_.path());
        stored = opened.write(2, std::array<std::uint8_t, 4>{5, 6, 7, 8});
        calls = log.calls();
    }
    ASSERT_TRUE(stored);
    const std::vector<fs::path> copies = copiesBeside(file);
    ASSERT_EQ(copies.size(), 1u);
    const std::string copy = fs::relative(copies[0], root_.path()).string();
    const std::string temporary = "Params/.x.dat.incompleto.tmp";
    const std::string folder = fs::relative(file.parent_path(), root_.path()).string();
    using core::testing::DiskCall;
    const std::size_t none = calls.size();
    std::size_t copyWritten = none, copyFlushed = none, linked = none, folderFlushed = none, firstOtherWrite = none;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const auto& seen = calls[i];
        if (seen.error != 0) continue;
        const auto first = [&](std::size_t& at, bool is) { if (is && at == none) at = i; };
        first(copyWritten, seen.call == DiskCall::Write && seen.path == temporary);
        first(copyFlushed, seen.call == DiskCall::FileFlush && seen.path == temporary);
        first(linked, seen.call == DiskCall::Link && seen.path == temporary && seen.to == copy);
        first(folderFlushed, seen.call == DiskCall::FolderFlush && seen.path == folder);
        first(firstOtherWrite, seen.call == DiskCall::Write && seen.path != temporary);
        EXPECT_FALSE(seen.path == copy && seen.call != DiskCall::Link) << "the copy is never written under its name";
    }
    EXPECT_LT(copyWritten, copyFlushed);
    EXPECT_LT(copyFlushed, linked);
    EXPECT_LT(linked, folderFlushed);
    EXPECT_LT(folderFlushed, firstOtherWrite);
    EXPECT_LT(firstOtherWrite, calls.size()) << "the save wrote nothing";
    EXPECT_EQ(othersBeside(file), std::set<std::string>{copies[0].filename().string()});
}

// The copy is written and flushed under a hidden name of its own before it takes its name: a
// write, a flush or a link the disk refuses refuses the save, and leaves beside the file neither
// a copy nor the temporary one, the file as it was.
TEST_F(PartRecordSetAsideTest, ACopyTheDiskRefusesLeavesNothingBesideTheFileAndStoresNothing) {
    using core::testing::DiskCall;
    const std::string temporary = "Params/.x.dat.incompleto.tmp";
    const struct {
        const char* what;
        core::testing::DiskFault fault;
    } cases[] = {
        {"the copy's write", {DiskCall::Write, temporary}},
        {"the copy's flush", {DiskCall::FileFlush, temporary}},
        {"the copy's link under its name", {DiskCall::Link, temporary}},
    };
    answer = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = freshFile();
        auto opened = core::RecordFile::open(file.parent_path(), file.filename(), kLength);
        bool stored = true;
        {
            core::testing::DiskCallLog log(root_.path());
            log.fail(c.fault);
            stored = opened.write(2, std::array<std::uint8_t, 4>{5, 6, 7, 8});
            const auto refused = std::find_if(log.calls().begin(), log.calls().end(),
                                              [](const core::testing::DiskCallSeen& s) { return s.error == EIO; });
            EXPECT_NE(refused, log.calls().end()) << "the call was made, and refused";
        }
        EXPECT_FALSE(stored);
        EXPECT_EQ(opened.error(), std::make_error_code(std::errc::io_error));
        EXPECT_EQ(asked.size(), 1u);
        EXPECT_EQ(contentOf(file), kStored);
        EXPECT_EQ(othersBeside(file), std::set<std::string>{});
    }
}

// A kill while the copy is written or flushed leaves no copy under the name of one set aside; the
// next set-aside of that file takes the temporary name over, and leaves nothing but its copy.
TEST_F(PartRecordSetAsideTest, AKillWhileTheCopyIsWrittenLeavesNoCopyThatLooksSetAside) {
    using core::testing::DiskCall;
    for (const DiskCall killedAfter : {DiskCall::Write, DiskCall::FileFlush}) {
        SCOPED_TRACE(killedAfter == DiskCall::Write ? "killed after the copy's write" : "killed after the copy's flush");
        const fs::path file = freshFile();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            answer = true;
            auto opened = core::RecordFile::open(file.parent_path(), file.filename(), kLength);
            core::testing::DiskCallLog log(root_.path(), [&](const core::testing::DiskCallSeen& seen) {
                if (seen.call == killedAfter && seen.path == "Params/.x.dat.incompleto.tmp") ::_exit(9);
            });
            opened.write(2, std::array<std::uint8_t, 4>{5, 6, 7, 8});
            ::_exit(1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_EQ(WEXITSTATUS(status), 9);
        EXPECT_EQ(contentOf(file), kStored);
        EXPECT_TRUE(copiesBeside(file).empty());

        answer = true;
        auto opened = core::RecordFile::open(file.parent_path(), file.filename(), kLength);
        ASSERT_TRUE(opened.write(2, std::array<std::uint8_t, 4>{5, 6, 7, 8}));
        const std::vector<fs::path> copies = copiesBeside(file);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(contentOf(copies[0]), kStored);
        EXPECT_EQ(othersBeside(file), std::set<std::string>{copies[0].filename().string()});
    }
}

}  // namespace
