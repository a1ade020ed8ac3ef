#pragma once
// A large election of the overtime forms, built with the program's own record layouts: its files
// under a data root (`employees` already entered, a few more names still to enter, and the
// parameter files the forms read), and the same employees paid in every period, periods 4 and 5
// included, as the printouts build their rows from them.
#include "core/records/employee_overtime_record.h"
#include "printouts/overtime_rows.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

inline constexpr const char* kElectionType = "Comunali";
inline constexpr const char* kElectionDate = "05-06-24";
// Names of "Dipend.dat" that the election does not hold.
inline constexpr int kNamesNotInTheElection = 10;

std::string employeeName(std::int64_t n);

// Employee `n` of an election that declares `declared` employees, as the authorisation form
// enters him: period 1 authorised, periods 2 and 3 left out.
core::EmployeeOvertimeRecord enteredEmployee(std::int64_t n, std::int64_t declared);

struct LargeElectionFiles {
    std::filesystem::path employees;   // the election's employee file
    std::filesystem::path names;       // "Dipend.dat"
};

// In one save (or in the one open around it). The election declares `namesToEnter` employees more
// than it holds, whose names "Dipend.dat" holds after the others'.
LargeElectionFiles writeLargeElection(const std::filesystem::path& root, std::int64_t employees,
                                      std::int64_t namesToEnter = kNamesNotInTheElection);

// `count` employees with every period authorised, paid and priced.
std::vector<printouts::EmployeeOvertime> paidEmployees(std::int64_t count);

}  // namespace bench
