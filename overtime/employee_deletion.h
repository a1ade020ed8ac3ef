#pragma once
// Deleting an employee who was not authorised (frmElimina), without the form: the list entries,
// the limits recomputed for five employees, and the deletion itself, which renumbers the others,
// stores every record for one employee fewer (its period and adjustment records included) and swaps
// the rewritten files in together.
#include "core/election_folder.h"
#include "core/message.h"
#include "core/records/employee_overtime_record.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace overtime {

// One entry of the employee list: the name without outer blanks, 33 blanks, the number.
std::string deletionListEntry(const core::EmployeeOvertimeRecord& record);
// The number an entry stands for: its last five characters, blanks trimmed, read as a number.
std::int64_t employeeNumberOfEntry(std::string_view entry);

// Monte1 to Monte5: a period's average limit and pool for `count` employees (the count after the
// deletion) from its dates, at the hours of the individual maximum. The texts are "#####".
struct DeletionLimits {
    bool excluded = false;  // "//" in both dates: the form shows "0" in the period's four boxes
    std::string individual;
    std::string pool;
};
DeletionLimits deletionLimits(int period, std::string_view start, std::string_view end, int electionYear,
                              double count);

// What the deletion stores, from the form as it stands at the confirmation. Index 0 is period 1.
struct DeletionRequest {
    std::int64_t removed = 0;         // Label9: the record of the employee removed
    std::string countAfter;           // txtNumDipD
    std::array<std::string, 5> averageAfter;  // txtIndiD1 to txtIndiD5
    std::array<std::string, 5> poolAfter;     // txtMensD1 to txtMensD5
};

// Rewrites the employee file without the employee, every period and adjustment file that holds
// records along with it, and the pools of "Meirin.tvd" (read again now, only its ten pool fields
// changed), then swaps them in together. No value on success; otherwise the error naming the file, with every file of
// the election as it was.
std::optional<core::Message> deleteEmployee(const core::ElectionFolder& election, const DeletionRequest& request);

}  // namespace overtime
