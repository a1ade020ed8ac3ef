// What the saves of a large election cost the disk: deleting the last of 20,000 employees (a
// counter changed in every record), the revision save of employee 1 (the hours-used counter of
// every later record moved) and deleting the first of 20,000 employees whose figures differ from
// one to the next (every record moves). The journal keeps about the bytes that change; each file
// gets a few write calls, no more bytes than the pages the save dirties, and one flush, the
// journal one more.
#include "core/disk_call_log_test.h"
#include "core/records/employee_overtime_record.h"
#include "core/records/overtime_control_record.h"
#include "core/test_root.h"
#include "overtime/authorisation_files.h"
#include "overtime/employee_deletion.h"
#include "overtime/period_files.h"
#include "overtime/revision_save.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <iterator>
#include <sstream>

namespace overtime {
namespace {

namespace fs = std::filesystem;
using core::EmployeeOvertimeRecord;
using core::OvertimeControlRecord;

constexpr std::int16_t kEmployees = 20000;
constexpr const char* kType = "Comunali";
constexpr const char* kDate = "05-06-24";

// The bytes that change from `before` to `after`: the 16-bit words of each record (the program's
// counters and text are stored in them) that differ, and the bytes cut off or added.
std::uint64_t changedBytes(const std::string& before, const std::string& after, std::size_t recordLength) {
    std::uint64_t changed = before.size() > after.size() ? before.size() - after.size() : after.size() - before.size();
    const std::size_t common = std::min(before.size(), after.size());
    for (std::size_t record = 0; record < common; record += recordLength)
        for (std::size_t at = record; at < std::min(record + recordLength, common); at += 2)
            if (before.compare(at, 2, after, at, 2) != 0) changed += std::min<std::size_t>(2, common - at);
    return changed;
}

// The bytes that differ from `before` to `after`, a run of fewer than 16 equal bytes between two
// that differ counted with them (as any writer of records writes them), and the bytes cut off or
// added.
std::uint64_t differingBytes(const std::string& before, const std::string& after) {
    constexpr std::size_t kJoined = 16;
    std::uint64_t differing = before.size() > after.size() ? before.size() - after.size() : after.size() - before.size();
    const std::size_t common = std::min(before.size(), after.size());
    std::size_t lastEnd = 0;
    bool any = false;
    for (std::size_t at = 0; at < common; ++at) {
        if (before[at] == after[at]) continue;
        differing += any && at - lastEnd < kJoined ? at - lastEnd + 1 : 1;
        lastEnd = at + 1;
        any = true;
    }
    return differing;
}

class LargeElectionSavesTest : public core::testing::RootTest {
protected:
    void SetUp() override {
        std::string employees;
        employees.reserve(static_cast<std::size_t>(kEmployees) * EmployeeOvertimeRecord::kSize);
        for (std::int16_t n = 1; n <= kEmployees; ++n) {
            EmployeeOvertimeRecord e;
            e.set(EmployeeOvertimeRecord::MonteOre, 40);
            e.set(EmployeeOvertimeRecord::NDip, n);
            e.set(EmployeeOvertimeRecord::Dipendenti, kEmployees);
            e.set(EmployeeOvertimeRecord::Nome, "DIPENDENTE " + std::to_string(n));
            e.set(EmployeeOvertimeRecord::PrimoDal, "01-05-24");
            e.set(EmployeeOvertimeRecord::PrimoAl, "30-05-24");
            for (std::size_t p = 1; p < 3; ++p) {
                e.set(EmployeeOvertimeRecord::periods[p].start, "//");
                e.set(EmployeeOvertimeRecord::periods[p].end, "//");
            }
            e.set(EmployeeOvertimeRecord::A1fer, 1);
            e.set(EmployeeOvertimeRecord::TotEseg, 10);
            e.set(EmployeeOvertimeRecord::MoUtil, n);
            employees.append(e.bytes.begin(), e.bytes.end());
        }
        root_.put(folder() / employeeFileName(kDate), employees);
        root_.put(folder() / kControlFile, std::string(OvertimeControlRecord::kSize, '\0'));
    }
    // Every employee's hours and amounts differ from the next one's, in fields far enough apart
    // that each record holds several separate changes once the records move.
    void varyFigures() {
        std::string employees = contentOf(employeeFileName(kDate));
        for (std::int16_t n = 1; n <= kEmployees; ++n) {
            EmployeeOvertimeRecord e;
            const std::size_t at = static_cast<std::size_t>(n - 1) * EmployeeOvertimeRecord::kSize;
            std::copy_n(employees.begin() + static_cast<std::ptrdiff_t>(at), e.bytes.size(), e.bytes.begin());
            e.set(EmployeeOvertimeRecord::periods[0].paidDay, static_cast<std::int16_t>(n % 7));
            e.set(EmployeeOvertimeRecord::periods[1].paidDay, static_cast<std::int16_t>(n % 5));
            e.set(EmployeeOvertimeRecord::periods[2].paidNf, static_cast<std::int16_t>(n % 3));
            e.set(EmployeeOvertimeRecord::EsegDf, static_cast<std::int16_t>(n % 11));
            e.set(EmployeeOvertimeRecord::Dovuto, core::Currency::fromRaw(std::int64_t{n} * 1700));
            e.set(EmployeeOvertimeRecord::CpDip, core::Currency::fromRaw(std::int64_t{n} * 300));
            std::copy(e.bytes.begin(), e.bytes.end(), employees.begin() + static_cast<std::ptrdiff_t>(at));
        }
        root_.put(folder() / employeeFileName(kDate), employees);
    }
    // The journal a save left in a data root that held none: the file is as long as the journal.
    std::uint64_t journalBytes() const { return fs::file_size(root_ / ".journal"); }
    static DeletionRequest deletionOf(std::int64_t removed) {
        // The request as the form builds it: one employee fewer, the limits of the first period.
        DeletionRequest request;
        request.removed = removed;
        request.countAfter = std::to_string(kEmployees - 1);
        const DeletionLimits limits = deletionLimits(1, "01-05-24", "30-05-24", 2024, kEmployees - 1);
        request.averageAfter = {limits.individual, "0", "0", "0", "0"};
        request.poolAfter = {limits.pool, "0", "0", "0", "0"};
        return request;
    }
    static fs::path folder() { return fs::path("Elezioni") / kType / kDate; }
    std::string contentOf(const std::string& name) const {
        std::ifstream in(root_ / folder() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Runs `save` and checks what it handed the disk against what it changed: per file touched at
    // most kMostCalls write calls, no more bytes than the pages it dirtied, one flush; the journal
    // flushed once, holding about the bytes that change. Returns the bytes the save read.
    std::uint64_t expectWritesWithinDirtiedPages(const std::function<void()>& save) {
        std::map<std::string, std::string> before;
        for (const auto& entry : fs::directory_iterator(root_ / folder()))
            before[entry.path().filename().string()] = contentOf(entry.path().filename().string());
        core::testing::DiskCallLog log(root_.path());
        const core::testing::ProcessIo start = core::testing::processIo();
        save();
        const std::uint64_t read = core::testing::processIo().read - start.read;
        std::uint64_t changed = 0;
        for (const auto& [file, calls] : log.byFile()) {
            if (file == ".journal") continue;
            const std::string name = fs::path(file).filename().string();
            EXPECT_EQ(fs::path(file).parent_path(), folder()) << file;
            const std::string after = contentOf(name);
            changed += changedBytes(before[name], after, EmployeeOvertimeRecord::kSize);
            EXPECT_LE(calls.writes, kMostCalls) << file;
            EXPECT_LE(calls.bytes, core::testing::pagesDirtied(before[name], after)) << file;
            EXPECT_EQ(calls.flushes, 1u) << file;
        }
        EXPECT_GT(changed, 0u);
        const core::testing::FileCalls journal = log.byFile()[".journal"];
        EXPECT_EQ(journal.flushes, 1u);
        EXPECT_LE(journal.bytes, changed + kJournalOwnBytes);
        return read;
    }

    static constexpr std::size_t kMostCalls = 8;
    // The journal's head, entries, completion mark and wipe.
    static constexpr std::uint64_t kJournalOwnBytes = 4096;
};

TEST_F(LargeElectionSavesTest, DeletingTheLastOfTwentyThousandWritesThePagesItDirtiesInAFewCallsAndReadsEachFileTwice) {
    const core::ElectionFolder election = *core::ElectionFolder::from(kType, kDate);
    const DeletionRequest request = deletionOf(kEmployees);

    const std::string employeesBefore = contentOf(employeeFileName(kDate));
    const std::uint64_t read = expectWritesWithinDirtiedPages([&] { ASSERT_FALSE(deleteEmployee(election, request)); });

    const std::string employeesAfter = contentOf(employeeFileName(kDate));
    ASSERT_EQ(employeesAfter.size(), employeesBefore.size() - EmployeeOvertimeRecord::kSize);
    EmployeeOvertimeRecord first;
    std::copy_n(employeesAfter.begin(), first.bytes.size(), first.bytes.begin());
    EXPECT_EQ(first.get(EmployeeOvertimeRecord::Dipendenti), kEmployees - 1);
    // The employee file is read once for its records and once as the pages that change are written
    // back (no page is held meanwhile), with room for the small control file and the journal's mark.
    EXPECT_LE(read, 2 * employeesBefore.size() + 64 * 1024);
}

TEST_F(LargeElectionSavesTest, TheRevisionSaveOfEmployeeOneWritesThePagesItDirtiesInAFewCalls) {
    core::FileNumbers numbers;
    RevisedEmployee revised;
    revised.name = "DIPENDENTE 1";
    revised.totEseg = "20";
    expectWritesWithinDirtiedPages([&] { ASSERT_FALSE(saveRevisedEmployee(numbers, kType, kDate, 1, revised)); });
    // The hours-used counter of the last record moved with the paid hours of the first.
    const std::string after = contentOf(employeeFileName(kDate));
    EmployeeOvertimeRecord last;
    std::copy_n(after.end() - EmployeeOvertimeRecord::kSize, last.bytes.size(), last.bytes.begin());
    EXPECT_NE(last.get(EmployeeOvertimeRecord::MoUtil), kEmployees);
}

TEST_F(LargeElectionSavesTest, DeletingTheFirstOfTwentyThousandJournalsTheOldBytesOfWhatChangesNotWholePages) {
    // Every record moves one place down, so each page of the employee file holds many separate
    // changes: the journal keeps their old bytes, where each lies, and each file's own entry, at
    // most twice the bytes that differ and 4 KiB a file.
    varyFigures();
    const core::ElectionFolder election = *core::ElectionFolder::from(kType, kDate);
    std::map<std::string, std::string> before;
    for (const auto& entry : fs::directory_iterator(root_ / folder()))
        before[entry.path().filename().string()] = contentOf(entry.path().filename().string());

    ASSERT_FALSE(deleteEmployee(election, deletionOf(1)));

    std::uint64_t changed = 0;
    std::size_t files = 0;
    for (const auto& [name, content] : before) {
        const std::uint64_t differing = differingBytes(content, contentOf(name));
        changed += differing;
        files += differing > 0 ? 1 : 0;
    }
    EXPECT_GT(files, 0u);
    EXPECT_GT(changed, std::uint64_t{kEmployees});
    EXPECT_LE(journalBytes(), 2 * changed + kJournalOwnBytes * files) << changed << " bytes changed";
    EmployeeOvertimeRecord first;
    const std::string after = contentOf(employeeFileName(kDate));
    std::copy_n(after.begin(), first.bytes.size(), first.bytes.begin());
    EXPECT_EQ(first.get(EmployeeOvertimeRecord::Dovuto), core::Currency::fromRaw(2 * 1700));
}

}  // namespace
}  // namespace overtime
