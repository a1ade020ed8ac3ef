#pragma once
// The period figures of the revision form, without the form: the individual maximum of periods
// 1 to 3 from their dates, the hours used by all employees of a period, and the limit, average,
// pool and hours used of periods 4 and 5 from their dates and files. Every sum reads through a
// record of its own, so the form's copies of the shown employee's records stay as loaded.
#include "core/file_numbers.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace overtime {

// Utili to Utili5: the authorised hours of period 1 to 5 summed over all records of its file
// (the employee file, "Quartum.tvd", "Pentium.tvd"), opened under file number 3; nothing when no
// record was read or the election cannot be opened. The sum is not bounded to 16 bits.
std::optional<long> periodHoursUsed(core::FileNumbers& numbers, std::string_view type, std::string_view date,
                                    int period);

// The same sum with the employee shown counted from the boxes: record `employee` adds
// `employeeHours` in place of its stored hours.
std::optional<long> periodHoursUsedWith(core::FileNumbers& numbers, std::string_view type, std::string_view date,
                                        int period, std::int16_t employee, long employeeHours);

// The maximum label of period 1, 2 or 3 for its date boxes, with the hours a day of the year of
// `electionDate`; nothing when the label keeps its caption (no end date, no dates, dates that do
// not read).
std::optional<std::string> individualMaximumCaption(std::string_view start, std::string_view end,
                                                    std::string_view electionDate);

// ApriQuarto and ApriCinque: the figures of period 4 or 5. MonteOre and the employee count come
// from the period file's last record.
struct ExtraPeriodFigures {
    bool excluded = false;          // "//" in both date boxes
    std::optional<long> hoursUsed;  // as periodHoursUsed
    double maximum = 0;
    double pool = 0;
    double average = 0;
};
ExtraPeriodFigures extraPeriodFigures(core::FileNumbers& numbers, std::string_view type, std::string_view date,
                                      int period, std::string_view start, std::string_view end);

// A date box that marks an excluded period: "//", bare or padded with blanks.
bool isExcludedMark(std::string_view text);

}  // namespace overtime
