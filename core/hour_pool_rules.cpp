/*
 * Works out the hours employees may be authorised for in a period, and adds up those already
 * authorised in a record file. The form and period, with the election year read from a date's
 * text, choose the options. These set the monthly maximum, the day count and the rounding that the
 * period's figures are then calculated with. The sum takes its field offsets from a layout chosen
 * by period number. The code here keeps no state between calls.
 */
#include "core/hour_pool_rules.h"

#include "core/date.h"
#include "core/decimal_digits.h"
#include "core/number_readers.h"
#include "core/records/employee_overtime_record.h"
#include "core/records/extra_period_record.h"


namespace core {
namespace {

constexpr int kMonthDays = 30;         // every period is measured on a 30-day month
constexpr int kSmallElection = 5;      // up to this many employees an election counts as small
constexpr int kYearOfTwoHoursADay = 14;  // from this election year the maximum is 60 hours a month

// Monthly hours a day rounded as a display pattern shows them ("###.#0", "####0"): on the
// number's decimal digits, halves away from zero.
double roundShown(double value, int decimals) {
    const auto digits = DecimalDigits::fromDouble(value);
    return digits ? digits->roundedTo(decimals, Rounding::HalfAwayFromZero).toDouble().value_or(0) : 0;
}

}  // namespace

// Exactly 5 employees still count as small: 5 gives 60 or, on the DateChange scale, 70; 6 gives 40
// or 50.
int HourPoolRules::monteOre(double employees, MonteOreScale scale) {
    const bool small = employees <= kSmallElection;
    if (scale == MonteOreScale::DateChange) return small ? 70 : 50;
    return small ? 60 : 40;
}

int HourPoolRules::electionYear(std::string_view electionDate) {
    // Takes the two digits at offset 6, so "01-01-24" gives 24. The size test keeps substr() from
    // throwing on a shorter text.
    const std::string_view year = electionDate.size() > 6 ? electionDate.substr(6, 2) : std::string_view{};
    return static_cast<int>(leadingNumber(year));
}

// The election year matters only for periods below 4 on forms other than Entry: year 13 gives 70
// hours, 14 gives 60.
PoolOptions HourPoolRules::options(PoolForm form, int period, int electionYear) {
    const bool extraPeriod = period >= 4;
    const int byYear = electionYear < kYearOfTwoHoursADay ? 70 : 60;
    PoolOptions options;
    switch (form) {
    case PoolForm::Entry:
        options.maximumMonthlyHours = 60;
        break;
    case PoolForm::Revision:
        options.maximumMonthlyHours = extraPeriod ? 70 : byYear;
        if (period == 5) options.rounding = HoursPerDayRounding::Hundredths;
        break;
    case PoolForm::Deletion:
        options.maximumMonthlyHours = extraPeriod ? 70 : byYear;
        if (extraPeriod) options.dayCount = DayCountRule::PlainCap;
        break;
    case PoolForm::DateChange:
        options.maximumMonthlyHours = extraPeriod ? 70 : byYear;
        options.dayCount = DayCountRule::PlainCap;
        break;
    }
    return options;
}

std::optional<int> HourPoolRules::periodDays(std::string_view start, std::string_view end, DayCountRule rule) {
    const auto from = readDate(start);
    const auto to = readDate(end);
    if (!from || !to) return std::nullopt;
    // Both end dates count, so a period that starts and ends on the same day is one day long.
    const int days = daysBetween(*from, *to) + 1;
    // Only the start month is tested: 1 to 28 February becomes 30 days, while 27 days from a
    // February start stay 27.
    if (rule == DayCountRule::FebruaryRule && from->month == 2) return days >= 28 ? kMonthDays : days;
    return days > kMonthDays ? kMonthDays : days;
}

PeriodFigures HourPoolRules::periodFigures(std::string_view start, std::string_view end, double monteOre,
                                           double employees, const PoolOptions& options) {
    PeriodFigures figures;
    if (isExcludedPeriod(start, end)) {
        figures.excluded = true;
        return figures;
    }
    const auto days = periodDays(start, end, options.dayCount);
    figures.datesRead = days.has_value();
    // Unreadable dates count as 0 days, which brings the figures below to zero; datesRead tells
    // this from a real result.
    figures.days = days.value_or(0);

    // With 40 hours, 7 employees and 30 days, the pool is 280 unrounded, 279.3 by hundredths
    // (1.33, then 9.31 a day) and 210 by whole hours (1, then 7).
    double hoursPerDay = monteOre / kMonthDays;
    double employeesShare = 0;
    switch (options.rounding) {
    case HoursPerDayRounding::None:
        employeesShare = employees * hoursPerDay;
        break;
    case HoursPerDayRounding::Hundredths:
        hoursPerDay = roundShown(hoursPerDay, 2);
        employeesShare = roundShown(employees * hoursPerDay, 2);
        break;
    case HoursPerDayRounding::Whole:
        hoursPerDay = roundShown(hoursPerDay, 0);
        employeesShare = roundShown(employees * hoursPerDay, 0);
        break;
    }
    figures.individualMaximum = figures.days * options.maximumHoursPerDay();
    figures.pool = figures.days * employeesShare;
    figures.averageLimit = toWholeNumber32(figures.days * hoursPerDay).value_or(0);
    return figures;
}

AuthorisedHoursLayout HourPoolRules::authorisedHoursLayout(int period) {
    // Any number outside the regular periods, 0 included, gets the extra period's layout.
    if (period >= 1 && period <= EmployeeOvertimeRecord::kPeriods) {
        const PeriodFields& fields = EmployeeOvertimeRecord::periods[static_cast<std::size_t>(period - 1)];
        return {EmployeeOvertimeRecord::kSize, fields.authorisedDay, fields.authorisedFn, fields.authorisedNf};
    }
    const PeriodFields& fields = ExtraPeriodRecord::period;
    return {ExtraPeriodRecord::kSize, fields.authorisedDay, fields.authorisedFn, fields.authorisedNf};
}

std::optional<long> HourPoolRules::hoursUsed(RecordFile& file, const AuthorisedHoursLayout& layout,
                                             std::optional<std::int64_t> leaveOut) {
    // Stays empty until a record is counted, so "nothing to add" differs from a total of 0.
    std::optional<long> sum;
    // The layout's offsets hold only for records of its own length.
    if (file.recordLength() != layout.recordLength) return sum;
    file.forEachRecord(1, file.recordCount(), [&](std::int64_t n, ConstBytes record, ReadResult read) {
        if (read == ReadResult::PastEnd) return false;  // a record held only in part adds nothing
        // An empty leaveOut equals no record number, so nothing is left out then. A failed read
        // skips just that record.
        if (leaveOut == n || read == ReadResult::Failed) return true;
        sum = sum.value_or(0) + getInt16(record, layout.day.offset) + getInt16(record, layout.fn.offset) +
              getInt16(record, layout.nf.offset);
        return true;
    });
    return sum;
}

}  // namespace core
