// What the saves of a large election cost the disk: deleting the last of 20,000 employees (a
// counter changed in every record) and the revision save of employee 1 (the hours-used counter of
// every later record moved). The journal keeps about the bytes that change; each file gets a few
// write calls, no more bytes than the pages the save dirties, and one flush, the journal one more.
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

TEST_F(LargeElectionSavesTest, DeletingTheLastOfTwentyThousandWritesThePagesItDirtiesInAFewCallsAndReadsEachFileOnce) {
    const core::ElectionFolder election = *core::ElectionFolder::from(kType, kDate);
    // The request as the form builds it: one employee fewer, the limits of the first period.
    DeletionRequest request;
    request.removed = kEmployees;
    request.countAfter = std::to_string(kEmployees - 1);
    const DeletionLimits limits = deletionLimits(1, "01-05-24", "30-05-24", 2024, kEmployees - 1);
    request.averageAfter = {limits.individual, "0", "0", "0", "0"};
    request.poolAfter = {limits.pool, "0", "0", "0", "0"};

    const std::string employeesBefore = contentOf(employeeFileName(kDate));
    const std::uint64_t read = expectWritesWithinDirtiedPages([&] { ASSERT_FALSE(deleteEmployee(election, request)); });

    const std::string employeesAfter = contentOf(employeeFileName(kDate));
    ASSERT_EQ(employeesAfter.size(), employeesBefore.size() - EmployeeOvertimeRecord::kSize);
    EmployeeOvertimeRecord first;
    std::copy_n(employeesAfter.begin(), first.bytes.size(), first.bytes.begin());
    EXPECT_EQ(first.get(EmployeeOvertimeRecord::Dipendenti), kEmployees - 1);
    // The employee file is read once, with room for the small control file and the journal's mark.
    EXPECT_LE(read, employeesBefore.size() + 64 * 1024);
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

}  // namespace
}  // namespace overtime
