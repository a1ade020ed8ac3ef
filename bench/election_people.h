#pragma once
// The people of the bench's election, as varied as a clerk's: names, categories, the hours each
// employee was authorised and paid in each period, the members of the polling stations. Every
// figure follows from the person's number alone, so that each benchmark and each program started
// for a first round builds the same election.
#include <array>
#include <cstdint>
#include <string>

namespace bench {

// "COGNOME NOME", drawn from common Italian names.
std::string personName(std::int64_t n);
// A fiscal code of sixteen characters, as the name and a birth date would give one.
std::string fiscalCodeOf(std::int64_t n);
// One of the tariff table's categories that are not legacy rows, without leading blanks.
std::string categoryOf(std::int64_t n);

// The hours of one employee, period by period (index 0 is period 1), kind by kind: weekday
// daytime, night or holiday, night and holiday. A few hours a period, so that 20,000 employees
// stay inside the hour pools a 16-bit field can hold; every employee has weekday hours in period 1.
struct EmployeeHours {
    std::array<std::array<int, 3>, 5> authorised{};
    std::array<std::array<int, 3>, 5> paid{};
};
EmployeeHours hoursOf(std::int64_t n);

// A number drawn from `n` and `salt`, the same every time.
std::uint64_t drawn(std::int64_t n, std::uint64_t salt);

}  // namespace bench
