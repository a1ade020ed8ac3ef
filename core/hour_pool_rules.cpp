#include "core/hour_pool_rules.h"

#include "core/date.h"
#include "core/records/employee_overtime_record.h"
#include "core/records/extra_period_record.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace core {
namespace {

constexpr int kMonthDays = 30;         // every period is measured on a 30-day month
constexpr int kSmallElection = 5;      // up to this many employees an election counts as small
constexpr int kYearOfTwoHoursADay = 14;  // from this election year the maximum is 60 hours a month

// Rounds as the display patterns do ("###.#0", "####0"): halves away from zero, on the number as
// it would be shown, so binary noise (1.005 held as 1.00499...) does not move a half down.
double roundShown(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double magnitude = std::fabs(value) * scale;
    const double whole = std::floor(magnitude);
    const double tolerance = 1e-9 * std::max(1.0, magnitude);
    const double rounded = magnitude - whole >= 0.5 - tolerance ? whole + 1 : whole;
    return std::copysign(rounded, value) / scale;
}

// The whole number nearest to `value`, halves to the even one.
int roundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

int HourPoolRules::monteOre(double employees, MonteOreScale scale) {
    const bool small = employees <= kSmallElection;
    if (scale == MonteOreScale::DateChange) return small ? 70 : 50;
    return small ? 60 : 40;
}

int HourPoolRules::electionYear(std::string_view electionDate) {
    std::string_view year = electionDate.size() > 6 ? electionDate.substr(6, 2) : std::string_view{};
    while (!year.empty() && year.front() == ' ') year.remove_prefix(1);
    int sign = 1;
    if (!year.empty() && (year.front() == '-' || year.front() == '+')) {
        sign = year.front() == '-' ? -1 : 1;
        year.remove_prefix(1);
    }
    int value = 0;
    for (char c : year) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
    }
    return sign * value;
}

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
    const int days = daysBetween(*from, *to) + 1;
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
    figures.days = days.value_or(0);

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
    figures.averageLimit = roundHalfEven(figures.days * hoursPerDay);
    return figures;
}

AuthorisedHoursLayout HourPoolRules::authorisedHoursLayout(int period) {
    if (period >= 1 && period <= EmployeeOvertimeRecord::kPeriods) {
        const PeriodFields& fields = EmployeeOvertimeRecord::periods[static_cast<std::size_t>(period - 1)];
        return {EmployeeOvertimeRecord::kSize, fields.authorisedDay, fields.authorisedFn, fields.authorisedNf};
    }
    const PeriodFields& fields = ExtraPeriodRecord::period;
    return {ExtraPeriodRecord::kSize, fields.authorisedDay, fields.authorisedFn, fields.authorisedNf};
}

std::optional<long> HourPoolRules::hoursUsed(RecordFile& file, const AuthorisedHoursLayout& layout,
                                             std::optional<std::int64_t> leaveOut) {
    std::optional<long> sum;
    if (file.recordLength() != layout.recordLength) return sum;
    std::vector<std::uint8_t> record(layout.recordLength);
    const std::int64_t count = file.roundedRecordCount();
    for (std::int64_t n = 1; n <= count; ++n) {
        if (leaveOut == n) continue;
        const ReadResult read = file.read(n, record);
        if (read == ReadResult::Failed) continue;
        sum = sum.value_or(0) + getInt16(record, layout.day.offset) + getInt16(record, layout.fn.offset) +
              getInt16(record, layout.nf.offset);
        if (read == ReadResult::PastEnd) break;
    }
    return sum;
}

}  // namespace core
