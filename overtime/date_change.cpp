/*
 * Works out what new period dates do to an election's limits and pools, and stores them.
 * periodStaffing reads the hours and employee count, its result goes into newPeriodFigures and
 * overLimit, and neither of those writes to disk. saveNewPeriodDates takes the boxes as text and
 * rewrites two to four files through one RewriteAndSwap. It pairs the files by position: record n
 * of a period file describes the employee in record n of the employee file. The rule on the decree
 * stands apart and touches no file.
 */
#include "overtime/date_change.h"

#include "core/blanks.h"
#include "core/date.h"
#include "core/hour_pool_rules.h"
#include "core/number_readers.h"
#include "core/number_writers.h"
#include "core/numbered_file.h"
#include "core/record_file.h"
#include "core/records/employee_overtime_record.h"
#include "core/records/extra_period_record.h"
#include "core/records/overtime_control_record.h"
#include "core/rewrite_and_swap.h"
#include "overtime/authorisation_files.h"
#include "overtime/period_files.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace overtime {
namespace {

using core::EmployeeOvertimeRecord;
using core::ExtraPeriodRecord;
using core::OvertimeControlRecord;

// A determination up to this many days after the decree is in time.
constexpr int kDeterminationDays = 10;

// A file that does not open yields the record as constructed, so the caller gets that record's
// initial values instead of an error.
template <class Record>
Record firstRecordOf(const core::ElectionFolder& election, const std::string& name) {
    Record record;
    core::RecordFile file = core::RecordFile::open(election.path(), name, Record::kSize);
    if (file.isOpen()) file.read(1, record);
    return record;
}

}  // namespace

PeriodStaffing periodStaffing(const core::ElectionFolder& election, int period, std::string_view count,
                              std::string_view countAfter, bool currentFifthDatesEmpty) {
    PeriodStaffing staffing;
    if (period <= 3) {
        const auto first = firstRecordOf<EmployeeOvertimeRecord>(election, employeeFileName(election.date()));
        staffing.monteOre = first.get(EmployeeOvertimeRecord::MonteOre);
        staffing.employees = first.get(EmployeeOvertimeRecord::Dipendenti);
        return staffing;
    }
    staffing.employees = core::leadingNumber(count);
    // The two extra periods are judged differently: period 4 by whether its file holds records,
    // period 5 by its current date boxes, whatever its file holds.
    const bool present =
        period == 4
            ? core::recordCount(electionFileLength(election, kQuartumFile), ExtraPeriodRecord::kSize) != 0
            : !currentFifthDatesEmpty;
    if (present) {
        staffing.monteOre =
            firstRecordOf<ExtraPeriodRecord>(election, periodFileName(election, period)).get(ExtraPeriodRecord::MonteOre);
    } else {
        // The monthly hours follow the employee count after the change, while `employees` above
        // keeps the count from before it.
        staffing.monteOre =
            core::HourPoolRules::monteOre(core::leadingNumber(countAfter), core::MonteOreScale::DateChange);
        staffing.byCountRule = true;
        // Set only on this path, so a period 5 that already has dates keeps the usual rounding.
        staffing.wholeHoursADay = period == 5;
    }
    return staffing;
}

NewPeriodFigures newPeriodFigures(int period, std::string_view start, std::string_view end, int electionYear,
                                  const PeriodStaffing& staffing) {
    core::PoolOptions options = core::HourPoolRules::options(core::PoolForm::DateChange, period, electionYear);
    // Overrides the rounding the rules chose for the form, and must come before periodFigures uses
    // the options.
    if (staffing.wholeHoursADay) options.rounding = core::HoursPerDayRounding::Whole;
    const core::PeriodFigures figures =
        core::HourPoolRules::periodFigures(start, end, staffing.monteOre, staffing.employees, options);
    if (figures.excluded) return {true, {}, "0", "0"};
    // The wider choice of pattern matters for zero: "####0" shows it as 0, while "#####" shows
    // nothing. The limit below keeps "#####" in both cases.
    const core::NumberPattern pattern =
        staffing.wholeHoursADay ? core::NumberPattern::Whole : core::NumberPattern::WholeOrBlank;
    return {false, core::formatNumber(figures.individualMaximum, core::NumberPattern::WholeOrBlank),
            core::formatNumber(static_cast<double>(figures.averageLimit), pattern),
            core::formatNumber(figures.pool, pattern)};
}

OverLimit overLimit(const core::ElectionFolder& election, int period, std::string_view limit,
                    std::string_view newStart, const PeriodStaffing& staffing) {
    OverLimit result;
    const core::AuthorisedHoursLayout layout = core::HourPoolRules::authorisedHoursLayout(period);
    const double maximum = core::leadingNumber(limit);
    // Stays empty until a record is read, which keeps "no record read" apart from "records read,
    // zero hours" when usedText is chosen.
    std::optional<long> used;
    core::RecordFile file = core::RecordFile::open(election.path(), periodFileName(election, period), layout.recordLength);
    if (file.isOpen()) {
        std::vector<std::uint8_t> record(layout.recordLength);
        const std::int64_t count = file.recordCount();
        for (std::int64_t n = 1; n <= count; ++n) {
            const core::ReadResult read = file.read(n, record);
            // A record that cannot be read is left out of the sum and the list, and the loop goes
            // on with the next one.
            if (read == core::ReadResult::Failed) continue;
            const long hours = core::getInt16(record, layout.day.offset) + core::getInt16(record, layout.fn.offset) +
                               core::getInt16(record, layout.nf.offset);
            used = used.value_or(0) + hours;
            // Hours equal to the limit are within it. With a limit of 60, an employee with 40, 15
            // and 12 hours has 67, so the line ends in 7 and excess grows by 7.
            if (hours > maximum) {
                // The name is taken at the employee record's offset for the files of periods 4 and
                // 5 too, so both record layouts must keep Nome in the same place.
                const std::string name(core::trimBlanks(core::getText(record, EmployeeOvertimeRecord::Nome.offset,
                                                                      EmployeeOvertimeRecord::Nome.width)));
                result.lines.push_back(name + "  " + core::formatPlainNumber(hours - maximum));
                ++result.count;
                result.excess += hours - maximum;
            }
            // Tested after the hours are added, so the record that meets the end of the file still
            // counts.
            if (read == core::ReadResult::PastEnd) break;
        }
    }
    const bool noneRead = !used.has_value();
    const bool noneUsed = (period <= 3 && core::trimBlanks(newStart) == "//") ||
                          (period >= 4 && staffing.byCountRule && noneRead);
    // Three outcomes: "0" when the period is excluded or newly created, the sum when records were
    // read, and an empty text when nothing could be read in the other cases. For periods 1 to 3 an
    // excluded start gives "0" even if the file holds hours.
    result.usedText = noneUsed ? "0" : used ? core::formatPlainNumber(static_cast<double>(*used)) : "";
    return result;
}

std::optional<core::Message> saveNewPeriodDates(const core::ElectionFolder& election, const NewDatesSave& save) {
    // Positions matter below: the employee file is target 0 and the control file target 1.
    std::vector<core::SwapTarget> targets{
        {election.path(), employeeFileName(election.date()), "Reverse.tvd", EmployeeOvertimeRecord::kSize},
        {election.path(), kControlFile, "RevMeirin.tvd", OvertimeControlRecord::kSize},
    };
    struct Extra {
        // Index into `targets`. Period 5 gets 3 when period 4 is shown as well, and 2 when it is
        // alone.
        std::size_t target;
        const std::array<std::string, 2>* dates;
        bool isNew;
        std::optional<std::int16_t> moGlob;  // its pool box as stored, when it converts
    };
    const auto storedPool = [&](std::size_t box) {
        return core::toWholeNumber16(core::leadingNumber(save.poolAfter[box]));
    };
    std::vector<Extra> extras;
    if (save.shown.fourth) {
        const bool isNew =
            core::recordCount(electionFileLength(election, kQuartumFile), ExtraPeriodRecord::kSize) == 0;
        // targets.size() is the index the next push_back will fill, so this line has to stay ahead
        // of it.
        extras.push_back({targets.size(), &save.fourthDates, isNew, storedPool(3)});
        targets.push_back({election.path(), kQuartumFile, "RQuartum.tvd", ExtraPeriodRecord::kSize});
    }
    if (save.shown.fifth) {
        extras.push_back({targets.size(), &save.fifthDates, save.fifthIsNew, storedPool(4)});
        targets.push_back({election.path(), kPentiumFile, "RPentium.tvd", ExtraPeriodRecord::kSize});
    }
    core::RewriteAndSwap rewrite(std::move(targets));
    // Returning here comes before any write or swap, so the election's files are untouched.
    if (rewrite.error()) return cannotSaveMessage(rewrite, "Le date non sono state modificate.");

    const std::int16_t monteOre = static_cast<std::int16_t>(
        core::HourPoolRules::monteOre(core::leadingNumber(save.countAfter), core::MonteOreScale::DateChange));
    // A shown fifth period brings in the fourth pool box too, even if the fourth row is not shown.
    const std::size_t poolsCounted = save.shown.fifth ? 5 : save.shown.fourth ? 4 : 3;
    double total = 0;
    for (std::size_t k = 0; k < poolsCounted; ++k) total += core::leadingNumber(save.poolAfter[k]);
    // No value when the sum does not fit 16 bits: three pools of 12000 make 36000, above 32767.
    // The globo fields then keep what they hold while the dates are still saved.
    const std::optional<std::int16_t> globo = core::toWholeNumber16(total);

    const std::int64_t employees = static_cast<std::int64_t>(rewrite.recordCount(0));
    for (std::int64_t n = 1; n <= employees; ++n) {
        auto employee = recordOf<EmployeeOvertimeRecord>(rewrite.recordBytes(0, static_cast<std::size_t>(n)));
        if (globo) employee.set(EmployeeOvertimeRecord::globo, *globo);
        for (std::size_t d = 0; d < 6; ++d) {
            // Dates come in start and end pairs, so d = 3 is the end of the second period.
            const core::PeriodFields& fields = EmployeeOvertimeRecord::periods[d / 2];
            employee.set(d % 2 == 0 ? fields.start : fields.end, save.dates[d]);
        }
        for (const Extra& extra : extras) {
            // Runs once per employee, so a period file with fewer records than the employee file
            // ends up with at least one for each employee.
            auto period = recordOf<ExtraPeriodRecord>(rewrite.recordBytes(extra.target, static_cast<std::size_t>(n)));
            // An existing period keeps its stored monthly hours; only a new one receives the
            // figure computed from the count.
            if (extra.isNew) period.set(ExtraPeriodRecord::MonteOre, monteOre);
            if (extra.moGlob) period.set(ExtraPeriodRecord::MoGlob, *extra.moGlob);
            if (globo) period.set(ExtraPeriodRecord::globo, *globo);
            // Copying the identity fields from the employee record on each save keeps the two
            // files describing the same person at the same position.
            period.set(ExtraPeriodRecord::NDip, employee.get(EmployeeOvertimeRecord::NDip));
            period.set(ExtraPeriodRecord::Dipendenti, employee.get(EmployeeOvertimeRecord::Dipendenti));
            period.set(ExtraPeriodRecord::Nome, employee.get(EmployeeOvertimeRecord::Nome));
            period.set(ExtraPeriodRecord::Categoria, employee.get(EmployeeOvertimeRecord::Categoria));
            period.set(ExtraPeriodRecord::Livello, employee.get(EmployeeOvertimeRecord::Livello));
            period.set(ExtraPeriodRecord::period.start, (*extra.dates)[0]);
            period.set(ExtraPeriodRecord::period.end, (*extra.dates)[1]);
            rewrite.write(extra.target, period.span());
        }
        // write takes no record number, so each target has to receive its records in order, one
        // for each employee.
        rewrite.write(0, employee.span());
    }
    // Records of a period file beyond the employees stay as they are.
    for (const Extra& extra : extras)
        for (std::size_t n = static_cast<std::size_t>(employees) + 1; n <= rewrite.recordCount(extra.target); ++n)
            rewrite.write(extra.target, rewrite.record(extra.target, n));

    // The control record as it stands now: amounts, dates and phases saved meanwhile are kept.
    // Of a control record cut short, the fields it holds whole are kept.
    auto control = recordOf<OvertimeControlRecord>(rewrite.heldRecord(1, OvertimeControlRecord::fieldNames));
    // Covers all five periods, shown or not. A box whose number does not convert leaves its stored
    // field alone.
    for (std::size_t k = 0; k < 5; ++k) {
        if (const auto v = core::toWholeNumber16(core::leadingNumber(save.averageAfter[k])))
            control.set(OvertimeControlRecord::medio[k], *v);
        if (const auto v = core::toWholeNumber16(core::leadingNumber(save.poolAfter[k])))
            control.set(OvertimeControlRecord::mensile[k], *v);
    }
    rewrite.write(1, control.span());

    // The new files take effect only here, after every target has been written in full.
    if (rewrite.swap()) return cannotSaveMessage(rewrite, "Le date non sono state modificate.");
    return std::nullopt;
}

AuthorisationDatesDecision decideAuthorisationDates(std::string_view decree, std::string_view determination) {
    if (decree.empty() || determination.empty())
        return {true, core::Message{"Date incomplete", "Errore"}};
    // A date that cannot be read skips the ten-day test, and the dates are then stored without a
    // message.
    const auto from = core::readDate(decree);
    const auto to = core::readDate(determination);
    // Exactly ten days is still in time: with a decree of 1 March, 11 March passes and 12 March is
    // refused.
    if (from && to && core::daysBetween(*from, *to) > kDeterminationDays)
        return {false, core::Message{"data autorizzazione oltre i termini di gg 10 dalla data di publicazione del "
                                     "decreto.\rAUTORIZZARE dalla data della determinazione o successive",
                                     "Errore"}};
    return {true, std::nullopt};
}

}  // namespace overtime
