#pragma once
// HourPoolRules: how the overtime forms turn the employee count and the dates of a period into
// hour limits. Each rule exists once; the forms that apply it differ in a few settled points
// (day count, hours a day, rounding of the monthly hours), which are named by `PoolForm` and
// gathered in `PoolOptions`. The figures come back as numbers: each form shows them with its own
// pattern ("#####", "####0" or plain text) and stores them with its own conversion.
#include "core/record_bytes.h"
#include "core/record_file.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace core {

// The forms that apply the rules.
enum class PoolForm {
    Entry,       // authorisation entry, frmCompStraord (periods 1 to 3)
    Revision,    // revision, frmModStraord (periods 1 to 5)
    Deletion,    // employee deletion, frmElimina
    DateChange,  // period-date change, frmModDate
};

// How a period's calendar days become days on a 30-day month.
enum class DayCountRule {
    FebruaryRule,  // start month February: 28 days or more count 30; other months: more than 30 count 30
    PlainCap,      // more than 30 count 30, whatever the month
};

// How the monthly hours per day (MonteOre / 30) are rounded before the pool and average use them.
enum class HoursPerDayRounding {
    None,
    Hundredths,  // to two decimals, and the employees' share again (revision, period 5)
    Whole,       // to a whole number, and the employees' share again (date change, period 5 without current dates)
};

// The monthly hours one employee may be authorised, by employee count.
enum class MonteOreScale {
    Entry,       // 60 for 5 employees or fewer, 40 above
    DateChange,  // 70 for 5 employees or fewer, 50 above (new period-4/5 files of the date change)
};

struct PoolOptions {
    DayCountRule dayCount = DayCountRule::FebruaryRule;
    int maximumMonthlyHours = 60;  // the individual maximum is days x this / 30 (60 or 70)
    HoursPerDayRounding rounding = HoursPerDayRounding::None;

    double maximumHoursPerDay() const { return maximumMonthlyHours / 30.0; }
};

// The figures of one period.
struct PeriodFigures {
    bool excluded = false;      // "//" in both date boxes: every figure is 0
    bool datesRead = false;     // both dates read as dates; otherwise the day count is 0
    int days = 0;               // on a 30-day month
    double individualMaximum = 0;  // IndividualMaximum: days x hours a day of the maximum
    double pool = 0;               // Mensile: days x MonteOre / 30 x employees
    int averageLimit = 0;          // Medio: days x MonteOre / 30, rounded with halves to even
};

// Where a period's three authorised-hour fields (Day, Fn, Nf of HourKind) sit in its file.
struct AuthorisedHoursLayout {
    std::size_t recordLength = 0;
    Int16Field day{0}, fn{0}, nf{0};
};

class HourPoolRules {
public:
    // MonteOre from the employee count (the value of the count box; 0 when it is not a number).
    static int monteOre(double employees, MonteOreScale scale = MonteOreScale::Entry);

    // MoGlob, the election's monthly pool.
    static double monthlyPool(double employees, double monteOre) { return monteOre * employees; }

    // The election's two-digit year: the two characters from the seventh of its "dd-mm-yy"
    // text, blanks trimmed, read as a number (0 when they hold none).
    static int electionYear(std::string_view electionDate);

    // The settled points of `form` for `period` (1 to 5) of an election of year `electionYear`.
    // The date change's period 5 takes `HoursPerDayRounding::Whole` when both its current dates
    // are empty; the form sets that itself.
    static PoolOptions options(PoolForm form, int period, int electionYear);

    // Days from start to end, both included, on a 30-day month; no lower bound (an end before
    // the start gives 0 or fewer). No value when either text does not read as a date.
    static std::optional<int> periodDays(std::string_view start, std::string_view end, DayCountRule rule);

    // Every figure of a period from its date texts, the monthly hours and the employee count.
    // The deletion form passes options.maximumMonthlyHours as `monteOre`: its pools use the
    // hours of the maximum.
    static PeriodFigures periodFigures(std::string_view start, std::string_view end, double monteOre,
                                       double employees, const PoolOptions& options);

    // Layout of the authorised hours of period 1 to 5: periods 1 to 3 in the employee file,
    // periods 4 and 5 in "Quartum.tvd" and "Pentium.tvd".
    static AuthorisedHoursLayout authorisedHoursLayout(int period);

    // HoursUsed: the sum of the period's three authorised-hour fields over the file's records,
    // leaving out record `leaveOut` when given. The records read are every record of the
    // file (recordCount), a torn last one with zeros past the end, in large blocks; a read that
    // fails adds nothing and the sum goes on. No value when no record was
    // added. The sum is not bounded to 16 bits.
    static std::optional<long> hoursUsed(RecordFile& file, const AuthorisedHoursLayout& layout,
                                         std::optional<std::int64_t> leaveOut = std::nullopt);

    // Residue of a period's pool, and the election's remaining hours (globo - MoUtil).
    static double residue(double pool, double hoursUsed) { return pool - hoursUsed; }
};

}  // namespace core
