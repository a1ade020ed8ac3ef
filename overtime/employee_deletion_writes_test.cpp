// What deleting an employee of a large election costs the disk: the journal keeps about what
// changes, not the whole file; the files are written by the pages that change (a write call costs
// far more than a page, so a field of every record goes with its pages); each file is read once.
#include "core/records/employee_overtime_record.h"
#include "core/records/overtime_control_record.h"
#include "core/test_root.h"
#include "overtime/authorisation_files.h"
#include "overtime/employee_deletion.h"
#include "overtime/period_files.h"

#include <gtest/gtest.h>

#include <fstream>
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

// The bytes this process has handed to write calls and taken from read calls so far.
struct IoCounts {
    std::uint64_t written = 0;
    std::uint64_t read = 0;
};
IoCounts ioCounts() {
    std::ifstream in("/proc/self/io");
    IoCounts counts;
    for (std::string key; in >> key;) {
        std::uint64_t value = 0;
        in >> value;
        if (key == "wchar:") counts.written = value;
        if (key == "rchar:") counts.read = value;
    }
    return counts;
}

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

// The bytes of the file system's pages of `after` that hold a change.
std::uint64_t changedPageBytes(const std::string& before, const std::string& after) {
    constexpr std::size_t kPage = 4096;
    std::uint64_t bytes = 0;
    for (std::size_t page = 0; page < after.size(); page += kPage) {
        const std::size_t size = std::min(kPage, after.size() - page);
        if (page >= before.size() || before.compare(page, size, after, page, size) != 0) bytes += size;
    }
    return bytes;
}

class EmployeeDeletionWritesTest : public core::testing::RootTest {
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
};

TEST_F(EmployeeDeletionWritesTest, DeletingTheLastOfTwentyThousandJournalsAboutWhatChangesAndReadsEachFileOnce) {
    const core::ElectionFolder election = *core::ElectionFolder::from(kType, kDate);
    // The request as the form builds it: one employee fewer, the limits of the first period.
    DeletionRequest request;
    request.removed = kEmployees;
    request.countAfter = std::to_string(kEmployees - 1);
    const DeletionLimits limits = deletionLimits(1, "01-05-24", "30-05-24", 2024, kEmployees - 1);
    request.averageAfter = {limits.individual, "0", "0", "0", "0"};
    request.poolAfter = {limits.pool, "0", "0", "0", "0"};

    const std::string employeesBefore = contentOf(employeeFileName(kDate));
    const std::string controlBefore = contentOf(kControlFile);
    const IoCounts start = ioCounts();
    ASSERT_FALSE(deleteEmployee(election, request));
    const IoCounts end = ioCounts();
    const std::string employeesAfter = contentOf(employeeFileName(kDate));
    const std::string controlAfter = contentOf(kControlFile);

    ASSERT_EQ(employeesAfter.size(), employeesBefore.size() - EmployeeOvertimeRecord::kSize);
    EmployeeOvertimeRecord first;
    std::copy_n(employeesAfter.begin(), first.bytes.size(), first.bytes.begin());
    EXPECT_EQ(first.get(EmployeeOvertimeRecord::Dipendenti), kEmployees - 1);

    const std::uint64_t changed = changedBytes(employeesBefore, employeesAfter, EmployeeOvertimeRecord::kSize) +
                                  changedBytes(controlBefore, controlAfter, OvertimeControlRecord::kSize);
    ASSERT_GT(changed, 0u);
    const std::uint64_t pages = changedPageBytes(employeesBefore, employeesAfter) + changedPageBytes(controlBefore, controlAfter);
    const std::uint64_t written = end.written - start.written;
    EXPECT_LE(written, pages + 2 * changed) << "changed " << changed << " in pages of " << pages << ", written " << written;
    // The employee file is read once, with room for the small control file and the journal's mark.
    EXPECT_LE(end.read - start.read, employeesBefore.size() + 64 * 1024);
}

}  // namespace
}  // namespace overtime
