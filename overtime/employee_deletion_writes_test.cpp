// What deleting an employee of a large election costs the disk: the journal keeps about what
// changes, not the whole file, and the files are written only where they change, so that journal
// and files together write at most twice the bytes that change; each file is read once.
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

TEST_F(EmployeeDeletionWritesTest, DeletingTheLastOfTwentyThousandWritesAtMostTwiceWhatChangesAndReadsEachFileOnce) {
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
    const core::testing::ProcessIo start = core::testing::processIo();
    ASSERT_FALSE(deleteEmployee(election, request));
    const core::testing::ProcessIo end = core::testing::processIo();
    const std::string employeesAfter = contentOf(employeeFileName(kDate));
    const std::string controlAfter = contentOf(kControlFile);

    ASSERT_EQ(employeesAfter.size(), employeesBefore.size() - EmployeeOvertimeRecord::kSize);
    EmployeeOvertimeRecord first;
    std::copy_n(employeesAfter.begin(), first.bytes.size(), first.bytes.begin());
    EXPECT_EQ(first.get(EmployeeOvertimeRecord::Dipendenti), kEmployees - 1);

    const std::uint64_t changed = changedBytes(employeesBefore, employeesAfter, EmployeeOvertimeRecord::kSize) +
                                  changedBytes(controlBefore, controlAfter, OvertimeControlRecord::kSize);
    ASSERT_GT(changed, 0u);
    const std::uint64_t written = end.written - start.written;
    EXPECT_LE(written, 2 * changed) << "changed " << changed << ", written " << written;
    // The employee file is read once, with room for the small control file and the journal's mark.
    EXPECT_LE(end.read - start.read, employeesBefore.size() + 64 * 1024);
}

}  // namespace
}  // namespace overtime
