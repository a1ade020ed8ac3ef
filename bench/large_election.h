#pragma once
// A large election as the program's forms build one, every file at its real size: the parameters
// the forms read (tariffs, rates, the names of "Dipend.dat"); the employees entered by the
// authorisation form with its control and dates records; the periods 4 and 5 made by the date
// change; every employee revised and paid in all five periods by the revision form, his records
// of periods 4 and 5 with him; the adjustment at new tariffs of both adjustment files; the
// polling stations with their members and substitutes; the expense statement; the payment
// documents of the election and of its adjustment. Each step runs the program's own code for
// it where there is such code without a form (the records built, the files rewritten, the
// adjustment run), with the figures a clerk would type (election_people.h).
//
// Also the same employees paid in every period as the printouts build their rows from them.
#include "core/records/employee_overtime_record.h"
#include "printouts/overtime_rows.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

// An election of five periods: a combined one, of a year that still had periods 4 and 5.
inline constexpr const char* kElectionType = "Europee_Comunali";
inline constexpr const char* kElectionDate = "07-06-09";
// Names of "Dipend.dat" that the election does not hold.
inline constexpr int kNamesNotInTheElection = 10;
inline constexpr int kStations = 1000;

std::string employeeName(std::int64_t n);

// Employee `n` of an election that declares `declared` employees, as the authorisation form
// enters him: the hours of periods 1 to 3 authorised, his category's tariffs, the rates in force.
core::EmployeeOvertimeRecord enteredEmployee(std::int64_t n, std::int64_t declared);

struct LargeElectionFiles {
    std::filesystem::path employees;   // the election's employee file
    std::filesystem::path names;       // "Dipend.dat"
};

struct LargeElectionShape {
    // The election declares this many employees more than it holds, whose names "Dipend.dat"
    // holds after the others'.
    std::int64_t namesToEnter = kNamesNotInTheElection;
    // The expense statement entered ("Rendi.tvd", "DivSt.tvd", "Tprov.tvd").
    bool statement = true;
    int stations = kStations;
};

// Each step in a save of its own, as the forms store them. Throws when a step cannot be stored.
LargeElectionFiles writeLargeElection(const std::filesystem::path& root, std::int64_t employees,
                                      const LargeElectionShape& shape = {});

// `count` employees with every period authorised, paid and priced.
std::vector<printouts::EmployeeOvertime> paidEmployees(std::int64_t count);

}  // namespace bench
