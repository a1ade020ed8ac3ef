#include "core/hour_pool_rules.h"

#include "core/date.h"

#include <algorithm>
#include <array>
#include <cmath>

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
    // A1fer, A2fer, A3fer of the EmployeeOvertimeRecord; A4Fer / A5Fer of the ExtraPeriodRecord.
    static constexpr std::array<AuthorisedHoursLayout, 5> kLayouts{{
        {301, 88}, {301, 118}, {301, 148}, {241, 88}, {241, 88},
    }};
    return kLayouts.at(static_cast<std::size_t>(period - 1));
}

std::size_t HourPoolRules::recordsToRead(std::size_t fileLength, std::size_t recordLength) {
    if (recordLength == 0) return 0;
    return static_cast<std::size_t>(std::nearbyint(static_cast<double>(fileLength) / static_cast<double>(recordLength)));
}

std::optional<long> HourPoolRules::hoursUsed(ConstBytes file, const AuthorisedHoursLayout& layout,
                                             std::optional<std::size_t> leaveOut) {
    const std::size_t count = recordsToRead(file.size(), layout.recordLength);
    std::optional<long> sum;
    std::array<std::uint8_t, 6> fields{};
    for (std::size_t record = 1; record <= count; ++record) {
        if (leaveOut == record) continue;
        const std::size_t begin = (record - 1) * layout.recordLength + layout.firstField;
        fields.fill(0);
        for (std::size_t i = 0; i < fields.size() && begin + i < file.size(); ++i) fields[i] = file[begin + i];
        sum = sum.value_or(0) + getInt16(fields, 0) + getInt16(fields, 2) + getInt16(fields, 4);
    }
    return sum;
}

}  // namespace core
