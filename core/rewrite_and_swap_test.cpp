#include "core/rewrite_and_swap.h"
#include "core/incomplete_files.h"

#include "core/test_root.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <csignal>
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
// it is refused, with the file named and every file of the operation as it was; a file of whole
// records is rewritten.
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
        EXPECT_EQ(rewrite.error(), whole ? std::error_code() : core::incompleteRecordError()) << c.before;
        for (std::size_t r = 1; r <= c.before.size() / 4; ++r) {
            core::Record record = rewrite.record(0, r);
            for (std::uint8_t& b : record) b = static_cast<std::uint8_t>(std::toupper(b));
            rewrite.write(0, record);
        }
        rewrite.write(1, bytes("NNNN"));
        EXPECT_EQ(rewrite.swap(), whole ? std::error_code() : core::incompleteRecordError()) << c.before;
        if (!whole) EXPECT_EQ(rewrite.failedFile(), folder_ / "Seggi.tvd");
        EXPECT_EQ(contentOf(folder_ / "Seggi.tvd"), c.after) << c.before;
        EXPECT_EQ(contentOf(folder_ / "Meirin.tvd"), whole ? "NNNN" : "MMMM") << c.before;
    }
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
