/*
 * Works out the revision form's period figures from a period file and from typed dates. The
 * functions that need stored hours go through openPeriodFile, which puts the right file under
 * kEmployeeFileNumber, and hand it to HourPoolRules for the sum. The limits come from
 * HourPoolRules too, with options chosen by the year of the election date. A file that cannot be
 * opened gives an empty result or leaves the date-based figures standing; no function here reports
 * an error text.
 */
#include "overtime/revision_pools.h"

#include "core/blanks.h"
#include "core/hour_pool_rules.h"
#include "core/number_writers.h"
#include "core/numbered_file.h"
#include "core/records/employee_overtime_record.h"
#include "core/records/extra_period_record.h"
#include "overtime/authorisation_files.h"
#include "overtime/period_files.h"

namespace overtime {
namespace {

// Returns null when the election or its file cannot be opened. For a missing election the number
// is closed first, so a file of an earlier election does not stay open under it.
core::RecordFile* openPeriodFile(core::FileNumbers& numbers, std::string_view type, std::string_view date,
                                 int period) {
    const auto election = electionOf(type, date);
    if (!election || !election->exists()) {
        numbers.close(kEmployeeFileNumber);
        return nullptr;
    }
    std::string failure;
    return core::openUnderNumber(numbers, kEmployeeFileNumber, election->path(), periodFileName(*election, period),
                                 periodRecordLength(period), failure);
}

}  // namespace

bool isExcludedMark(std::string_view text) { return core::trimBlanks(text) == "//"; }

std::optional<long> periodHoursUsed(core::FileNumbers& numbers, std::string_view type, std::string_view date,
                                    int period) {
    core::RecordFile* file = openPeriodFile(numbers, type, date, period);
    if (!file) return std::nullopt;
    return core::HourPoolRules::hoursUsed(*file, core::HourPoolRules::authorisedHoursLayout(period));
}

std::optional<long> periodHoursUsedWith(core::FileNumbers& numbers, std::string_view type, std::string_view date,
                                        int period, std::int16_t employee, long employeeHours) {
    core::RecordFile* file = openPeriodFile(numbers, type, date, period);
    if (!file) return std::nullopt;
    // The shown employee is left out of the sum, so that the hours in the boxes can take the place
    // of the stored ones.
    const std::optional<long> others =
        core::HourPoolRules::hoursUsed(*file, core::HourPoolRules::authorisedHoursLayout(period), employee);
    // A number past the end of the file adds nothing. When the employee is the only record,
    // `others` may be empty, yet 12 hours in the boxes still give 0 + 12 = 12.
    const bool employeeStored = employee >= 1 && employee <= file->recordCount();
    if (!others && !employeeStored) return std::nullopt;
    return others.value_or(0) + (employeeStored ? employeeHours : 0);
}

std::optional<std::string> individualMaximumCaption(std::string_view start, std::string_view end,
                                                    std::string_view electionDate) {
    if (end.empty()) return std::nullopt;
    const int year = core::HourPoolRules::electionYear(electionDate);
    // Only the individual maximum is read from these figures, so zeros stand in for the pool hours
    // and the employee count.
    const core::PoolOptions options = core::HourPoolRules::options(core::PoolForm::Revision, 1, year);
    const core::PeriodFigures figures = core::HourPoolRules::periodFigures(start, end, 0, 0, options);
    if (figures.excluded || !figures.datesRead) return std::nullopt;
    // A maximum of zero becomes an empty caption, which differs from nullopt: the first blanks the
    // label, the second leaves it alone.
    return core::formatNumber(figures.individualMaximum, core::NumberPattern::WholeOrBlank);
}

ExtraPeriodFigures extraPeriodFigures(core::FileNumbers& numbers, std::string_view type, std::string_view date,
                                      int period, std::string_view start, std::string_view end) {
    ExtraPeriodFigures result;
    if (isExcludedMark(start) && isExcludedMark(end)) {
        result.excluded = true;
        return result;
    }
    core::ExtraPeriodRecord last;
    if (core::RecordFile* file = openPeriodFile(numbers, type, date, period)) {
        result.hoursUsed = core::HourPoolRules::hoursUsed(*file, core::HourPoolRules::authorisedHoursLayout(period));
        const std::int64_t count = file->recordCount();
        // After a failed read the record is reset, so the figures never rest on half-read fields.
        // Without a file or a record the limits are still worked out, with the fields of a default
        // record.
        if (count > 0 && file->read(count, last) == core::ReadResult::Failed) last = {};
    }
    const int year = core::HourPoolRules::electionYear(date);
    const core::PoolOptions options = core::HourPoolRules::options(core::PoolForm::Revision, period, year);
    const core::PeriodFigures figures = core::HourPoolRules::periodFigures(
        start, end, last.get(core::ExtraPeriodRecord::MonteOre), last.get(core::ExtraPeriodRecord::Dipendenti), options);
    result.maximum = figures.individualMaximum;
    result.pool = figures.pool;
    result.average = figures.averageLimit;
    return result;
}

}  // namespace overtime
