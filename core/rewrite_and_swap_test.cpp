#include "core/rewrite_and_swap.h"
#include "core/incomplete_files.h"
#include "core/save_journal.h"
#include "core/save_steps.h"

#include "core/test_root.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <functional>
#include <optional>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

core::Record bytes(std::string_view text) { return core::Record(text.begin(), text.end()); }

class RewriteAndSwapTest : public core::testing::RootTest {
protected:
    void SetUp() override { fs::create_directories(folder_); }

    core::SwapTarget target(std::string name = "Seggi.tvd", std::string temporary = "Reverse.tvd") const {
        return {folder_, std::move(name), std::move(temporary), 4};
    }
    // What the folder holds, sorted: no temporary file may be left after an operation.
    std::string folderListing() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        std::string all;
        for (const auto& name : names) all += name + " ";
        return all;
    }

    fs::path folder_ = root_ / "Elezioni" / "Politiche" / "25-09-22";
};

TEST_F(RewriteAndSwapTest, RemovesOneRecord) {
    using namespace std::string_literals;
    const struct { std::string before; std::size_t number; std::string after; } cases[] = {
        {"AAAABBBBCCCC", 1, "BBBBCCCC"}, {"AAAABBBBCCCC", 2, "AAAACCCC"}, {"AAAABBBBCCCC", 3, "AAAABBBB"},
        {"AAAA", 1, ""},                    // the file stays, empty
    };
    for (const auto& c : cases) {
        root_.put(folder_ / "Seggi.tvd", c.before);
        EXPECT_FALSE(core::removeRecord(target(), c.number)) << c.before << " - " << c.number;
        EXPECT_EQ(contentOf(folder_ / "Seggi.tvd"), c.after) << c.before << " - " << c.number;
        EXPECT_EQ(folderListing(), "Seggi.tvd ");
    }
}

TEST_F(RewriteAndSwapTest, InsertsOneRecord) {
    const struct { std::size_t position; const char* after; } cases[] = {
        {1, "NNNNAAAABBBB"}, {2, "AAAANNNNBBBB"}, {3, "AAAABBBBNNNN"},
    };
    for (const auto& c : cases) {
        root_.put(folder_ / "Seggi.tvd", "AAAABBBB");
        EXPECT_FALSE(core::insertRecord(target(), c.position, bytes("NNNN"))) << c.position;
        EXPECT_EQ(contentOf(folder_ / "Seggi.tvd"), c.after) << c.position;
        EXPECT_EQ(folderListing(), "Seggi.tvd ");
    }
    // Into a file not yet made.
    EXPECT_FALSE(core::insertRecord(target("Speciale.tvd", "RevSpec.tvd"), 1, bytes("SSSS")));
    EXPECT_EQ(contentOf(folder_ / "Speciale.tvd"), "SSSS");
}

TEST_F(RewriteAndSwapTest, RefusesWhatItCannotDoAndChangesNothing) {
    root_.put(folder_ / "Seggi.tvd", "AAAABBBB");
    EXPECT_EQ(core::removeRecord(target(), 0), std::errc::invalid_argument);
    EXPECT_EQ(core::removeRecord(target(), 3), std::errc::invalid_argument);
    EXPECT_EQ(core::insertRecord(target(), 4, bytes("NNNN")), std::errc::invalid_argument);
    EXPECT_EQ(core::insertRecord(target(), 1, bytes("NNN")), std::errc::invalid_argument);
    // A temporary name that is the target's own would delete what it rewrites.
    EXPECT_EQ(core::removeRecord(target("Seggi.tvd", "SEGGI.TVD"), 1), std::errc::invalid_argument);
    EXPECT_EQ(core::removeRecord(target("Seggi.tvd", "../Reverse.tvd"), 1), std::errc::invalid_argument);
    EXPECT_EQ(contentOf(folder_ / "Seggi.tvd"), "AAAABBBB");
    EXPECT_EQ(folderListing(), "Seggi.tvd ");
}

TEST_F(RewriteAndSwapTest, AFailedCopyLeavesTheOriginalIntact) {
    root_.put(folder_ / "Seggi.tvd", "AAAABBBBCCCC");

    // The copy cannot be written: files may grow to 4 bytes only.
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const std::error_code error = core::removeRecord(target(), 1);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(error, std::errc::file_too_large);
    EXPECT_EQ(contentOf(folder_ / "Seggi.tvd"), "AAAABBBBCCCC");
    EXPECT_EQ(folderListing(), "Seggi.tvd ");
}

TEST_F(RewriteAndSwapTest, AnUnwritableFolderLeavesTheOriginalIntact) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    root_.put(folder_ / "Seggi.tvd", "AAAABBBB");
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    const std::error_code error = core::removeRecord(target(), 1);
    fs::permissions(folder_, fs::perms::owner_all);
    EXPECT_EQ(error, std::errc::permission_denied);
    EXPECT_EQ(contentOf(folder_ / "Seggi.tvd"), "AAAABBBB");
    EXPECT_EQ(folderListing(), "Seggi.tvd ");
}

TEST_F(RewriteAndSwapTest, RewritesSeveralFilesWithTheCallersChanges) {
    root_.put(folder_ / "25-09-22.tvd", "1aaa2bbb3ccc");
    root_.put(folder_ / "Meirin.tvd", "pool");
    core::RewriteAndSwap rewrite({target("25-09-22.tvd", "Reverse.tvd"), target("Meirin.tvd", "RevMeirin.tvd")});
    ASSERT_FALSE(rewrite.error());
    ASSERT_EQ(rewrite.recordCount(0), 3u);
    // Drop employee 1 and renumber the others.
    for (std::size_t r = 2; r <= 3; ++r) {
        core::Record employee = rewrite.record(0, r);
        employee[0] = static_cast<std::uint8_t>('0' + r - 1);
        rewrite.write(0, employee);
    }
    rewrite.write(1, bytes("POOL"));
    EXPECT_FALSE(rewrite.swap());
    EXPECT_EQ(contentOf(folder_ / "25-09-22.tvd"), "1bbb2ccc");
    EXPECT_EQ(contentOf(folder_ / "Meirin.tvd"), "POOL");
    EXPECT_EQ(folderListing(), "25-09-22.tvd Meirin.tvd ");
}

// Files an interrupted rewrite left under the temporary names go once a rewrite is stored, whatever
// the case of their names; a folder under such a name stays, and a rewrite that stores nothing, or
// one joined to a larger save that fails, removes nothing.
TEST_F(RewriteAndSwapTest, ARewriteStoredLeavesNothingUnderItsTemporaryNames) {
    const auto rewriteBoth = [&] {
        core::RewriteAndSwap rewrite({target("25-09-22.tvd", "Reverse.tvd"), target("Meirin.tvd", "RevMeirin.tvd")});
        rewrite.write(0, rewrite.record(0, 2));
        rewrite.write(1, bytes("POOL"));
        return rewrite.swap();
    };
    const auto leftBehind = [&] {
        root_.put(folder_ / "25-09-22.tvd", "1aaa2bbb");
        root_.put(folder_ / "Meirin.tvd", "pool");
        root_.put(folder_ / "REVERSE.TVD", "1aaa");
        fs::create_directory(folder_ / "RevMeirin.tvd");
    };
    leftBehind();
    {
        core::SaveTransaction outer;
        EXPECT_FALSE(rewriteBoth());
        core::StagedSave::current()->fail(std::make_error_code(std::errc::io_error), folder_ / "Meirin.tvd");
        EXPECT_TRUE(outer.commit());
    }
    EXPECT_EQ(folderListing(), "25-09-22.tvd Meirin.tvd REVERSE.TVD RevMeirin.tvd ");

    EXPECT_FALSE(rewriteBoth());
    EXPECT_EQ(contentOf(folder_ / "25-09-22.tvd"), "2bbb");
    EXPECT_EQ(folderListing(), "25-09-22.tvd Meirin.tvd RevMeirin.tvd ");
}

TEST_F(RewriteAndSwapTest, AFailureInAnyFileLeavesEveryOriginalIntact) {
    root_.put(folder_ / "25-09-22.tvd", "1aaa2bbb");
    const fs::path missingFolder = root_ / "nowhere";
    core::RewriteAndSwap rewrite({target("25-09-22.tvd", "Reverse.tvd"), {missingFolder, "Meirin.tvd", "RevMeirin.tvd", 4}});
    rewrite.write(0, rewrite.record(0, 2));
    rewrite.write(1, bytes("POOL"));
    EXPECT_EQ(rewrite.swap(), std::errc::no_such_file_or_directory);
    EXPECT_EQ(rewrite.failedFile(), missingFolder / "Meirin.tvd");
    EXPECT_EQ(contentOf(folder_ / "25-09-22.tvd"), "1aaa2bbb");
    EXPECT_EQ(folderListing(), "25-09-22.tvd ");
}

// The second rename fails (a folder now stands at its name): the first file, already replaced, gets
// its old content back, and a file the operation created is removed again.
TEST_F(RewriteAndSwapTest, ARenameFailingPartWayPutsBackTheFilesAlreadyReplaced) {
    root_.put(folder_ / "25-09-22.tvd", "1aaa2bbb");
    root_.put(folder_ / "Meirin.tvd", "pool");
    core::RewriteAndSwap rewrite({target("25-09-22.tvd", "Reverse.tvd"), target("Quartum.tvd", "RQuartum.tvd"),
                                  target("Meirin.tvd", "RevMeirin.tvd")});
    ASSERT_FALSE(rewrite.error());
    rewrite.write(0, rewrite.record(0, 2));
    rewrite.write(1, bytes("4444"));
    rewrite.write(2, bytes("POOL"));
    fs::remove(folder_ / "Meirin.tvd");
    fs::create_directories(folder_ / "Meirin.tvd" / "in the way");
    EXPECT_TRUE(rewrite.swap());
    EXPECT_EQ(rewrite.failedFile(), folder_ / "Meirin.tvd");
    EXPECT_EQ(contentOf(folder_ / "25-09-22.tvd"), "1aaa2bbb");
    EXPECT_EQ(folderListing(), "25-09-22.tvd Meirin.tvd ");
}

// A rewrite of the whole file would drop a record held only in part, or complete it with zeros:
// its swap is refused (with nobody to ask whether to set the file aside), with the file named and
// every file of the operation as it was; a file of whole records is rewritten. The refusal waits
// for the swap: a rewrite its caller gives up on refuses nothing.
TEST_F(RewriteAndSwapTest, ARewriteOfAFileHoldingARecordOnlyInPartIsRefused) {
    const struct { std::string before; std::string after; } cases[] = {
        {"1aaa2bbb3", "1aaa2bbb3"},
        {"1aaa2bbb3c", "1aaa2bbb3c"},
        {"1aaa2bbb", "1AAA2BBB"},
    };
    for (const auto& c : cases) {
        root_.put(folder_ / "Seggi.tvd", c.before);
        root_.put(folder_ / "Meirin.tvd", "MMMM");
        const bool whole = c.before.size() % 4 == 0;
        core::RewriteAndSwap rewrite({target(), {folder_, "Meirin.tvd", "RevMeirin.tvd", 4}});
        EXPECT_EQ(rewrite.error(), std::error_code()) << c.before;
        for (std::size_t r = 1; r <= c.before.size() / 4; ++r) {
            core::Record record = rewrite.record(0, r);
            for (std::uint8_t& b : record) b = static_cast<std::uint8_t>(std::toupper(b));
            rewrite.write(0, record);
        }
        rewrite.write(1, bytes("NNNN"));
        EXPECT_EQ(rewrite.swap(), whole ? std::error_code() : core::incompleteRecordError()) << c.before;
        if (!whole) {
            EXPECT_EQ(rewrite.failedFile(), folder_ / "Seggi.tvd");
        }
        EXPECT_EQ(contentOf(folder_ / "Seggi.tvd"), c.after) << c.before;
        EXPECT_EQ(contentOf(folder_ / "Meirin.tvd"), whole ? "NNNN" : "MMMM") << c.before;
    }
}

// A save failing at its step `failAt` (counted from 0), or at none when negative.
int failAt = -1;
int stepsSeen = 0;
std::error_code failingHook(core::SaveStep, const fs::path&) {
    return stepsSeen++ == failAt ? std::make_error_code(std::errc::no_space_on_device) : std::error_code();
}

// Files of many pages rewritten as the forms rewrite them: the stored bytes are the new content,
// and a save failing at any of its steps leaves the file as it was (the journal held the right old
// bytes), whether the file was read only for the rewrite or already changed by the save it joins.
// A file of 40 records, and one of megabytes whose pieces are compared on a thread of their own
// and whose new content is made on another while the commit writes it (one of them longer than the
// stretches made ahead, so that a failure meets that thread waiting for room): stored whole as
// rewritten, or (failing at any step of the save) left as it was.
TEST_F(RewriteAndSwapTest, AFileOfManyPagesIsRewrittenWhollyOrNotAtAll) {
    constexpr std::size_t kLength = 301;
    using Records = std::vector<std::string>;
    const auto recordsOf = [](int count) {
        Records records;
        for (int n = 1; n <= count; ++n) {
            std::string record(kLength, ' ');
            for (std::size_t i = 0; i < kLength; ++i) record[i] = static_cast<char>('A' + (n * 7 + i * 13) % 26);
            record[0] = static_cast<char>(n);
            record[1] = static_cast<char>(n >> 8);
            records.push_back(record);
        }
        return records;
    };
    const struct {
        const char* what;
        std::function<Records(Records)> rewrite;
        bool changedBefore;  // the save the rewrite joins has changed the file already
        int records = 40;
    } cases[] = {
        {"the first record removed", [](Records r) { r.erase(r.begin()); return r; }, false},
        {"the last record removed", [](Records r) { r.pop_back(); return r; }, false},
        {"a record inserted", [](Records r) { r.insert(r.begin() + 1, std::string(kLength, 'z')); return r; }, false},
        {"a counter changed in every record", [](Records r) { for (auto& x : r) x[5] = '#'; return r; }, false},
        {"a byte in every twenty changed", [](Records r) { for (auto& x : r) for (std::size_t i = 3; i < x.size(); i += 20) x[i] = '*'; return r; }, false},
        {"nothing changed", [](Records r) { return r; }, false},
        {"the first record removed, the file changed before", [](Records r) { r.erase(r.begin()); return r; }, true},
        {"the first of megabytes removed", [](Records r) { r.erase(r.begin()); return r; }, false, 4000},
        {"a byte in every twenty of megabytes changed", [](Records r) { for (auto& x : r) for (std::size_t i = 3; i < x.size(); i += 20) x[i] = '*'; return r; }, false, 4000},
        {"a record inserted in megabytes", [](Records r) { r.insert(r.begin() + 1, std::string(kLength, 'z')); return r; }, false, 4000},
        {"a byte in every twenty changed, in more stretches than are made ahead", [](Records r) { for (auto& x : r) for (std::size_t i = 3; i < x.size(); i += 20) x[i] = '*'; return r; }, false, 16000},
    };
    const auto joined = [](const Records& r) {
        std::string all;
        for (const auto& x : r) all += x;
        return all;
    };
    const fs::path file = folder_ / "Seggi.tvd";
    const core::SwapTarget seggi{folder_, "Seggi.tvd", "RevSeggi.tvd", kLength};
    core::setSaveFaultHook(failingHook);
    for (const auto& c : cases) {
        const Records records = recordsOf(c.records);
        Records before = records;
        if (c.changedBefore) before[2] = std::string(kLength, 'q');
        const std::string expected = joined(c.rewrite(before));
        for (failAt = 0;; ++failAt) {
            SCOPED_TRACE(std::string(c.what) + ", failing at step " + std::to_string(failAt));
            root_.put(file, joined(records));
            stepsSeen = 0;
            std::optional<core::SaveTransaction> outer;
            if (c.changedBefore) outer.emplace();
            if (c.changedBefore)
                core::StagedSave::current()->write(file, 2 * kLength,
                                                   core::ConstBytes(reinterpret_cast<const std::uint8_t*>(before[2].data()), kLength));
            std::error_code error;
            {
                core::RewriteAndSwap rewrite({seggi});
                ASSERT_FALSE(rewrite.error());
                Records read;
                for (std::size_t r = 1; r <= rewrite.recordCount(0); ++r) {
                    const core::Record record = rewrite.record(0, r);
                    read.emplace_back(record.begin(), record.end());
                }
                ASSERT_EQ(read, before);
                for (const std::string& record : c.rewrite(read))
                    rewrite.write(0, core::ConstBytes(reinterpret_cast<const std::uint8_t*>(record.data()), record.size()));
                error = rewrite.swap();
            }
            if (!error && outer) error = outer->commit();
            if (!error) {
                EXPECT_EQ(contentOf(file), expected);
                break;
            }
            EXPECT_EQ(contentOf(file), joined(records));
            EXPECT_FALSE(core::saveJournalPending());
            ASSERT_LT(failAt, 20);
        }
    }
    failAt = -1;
    core::setSaveFaultHook(nullptr);
}

TEST_F(RewriteAndSwapTest, ARecordOfTheWrongLengthStopsTheOperation) {
    root_.put(folder_ / "Seggi.tvd", "AAAABBBB");
    core::RewriteAndSwap rewrite({target()});
    rewrite.write(0, bytes("AAAA"));
    rewrite.write(0, bytes("BBBBB"));
    EXPECT_EQ(rewrite.error(), std::errc::invalid_argument);
    EXPECT_EQ(rewrite.swap(), std::errc::invalid_argument);
    EXPECT_EQ(contentOf(folder_ / "Seggi.tvd"), "AAAABBBB");
    EXPECT_EQ(folderListing(), "Seggi.tvd ");
}

}  // namespace
