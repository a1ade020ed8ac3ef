#pragma once
// The two lists of the revision form's search: the names of the election's employees (search by
// name) and the grid of one period's authorised hours (search by list).
#include "core/file_numbers.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace overtime {

// vedonome: one item a record of the employee file, `Nome` as stored, 10 blanks and `NDip`; the
// number starts at the 71st character.
inline constexpr std::size_t kNameItemNumberStart = 70;
std::vector<std::string> employeeNameItems(core::FileNumbers& numbers, std::string_view type, std::string_view date);
// cmbNome_Click: the number the picked item holds, from its 71st character to the end.
std::string numberOfNameItem(std::string_view item);

// elencami: one row an employee record, then the totals.
struct EmployeeListRow {
    std::string nameCell;  // a blank, the trimmed name, 80 blanks and the number
    std::array<long, 3> hours{};
    long total = 0;
};
struct EmployeeList {
    std::vector<EmployeeListRow> rows;
    EmployeeListRow totals;  // 50 blanks and "Totali"; sums not bounded to 16 bits
};
// Periods 4 and 5 take the hours of the same record number from their file; a record past its
// end shows no hours. Files 3 to 5 are closed afterwards.
EmployeeList employeeList(core::FileNumbers& numbers, std::string_view type, std::string_view date, int period);
// The same rows handed one at a time, in order, none kept (a list of thousands of rows is shown
// as it is read): `begin` is told how many rows come, then `row` takes each; returns the totals.
EmployeeListRow forEachEmployeeListRow(core::FileNumbers& numbers, std::string_view type, std::string_view date,
                                       int period, const std::function<void(std::size_t)>& begin,
                                       const std::function<void(EmployeeListRow&)>& row);

// The number a list cell names: what follows its last blank, every digit of it.
std::string numberOfListCell(std::string_view cell);

}  // namespace overtime
