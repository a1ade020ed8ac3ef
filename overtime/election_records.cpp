#include "overtime/election_records.h"

#include "core/number_readers.h"
#include "core/records/authorisation_dates_record.h"
#include "core/records/overtime_control_record.h"

namespace overtime {
namespace {

// Every whole record of the employee file in turn: read, changed by `change`, written back.
template <typename Change>
bool rewriteEveryRecord(core::RecordFile& employees, core::EmployeeOvertimeRecord& last, Change change) {
    const std::int64_t count = employees.wholeRecordCount();
    bool allWritten = true;
    for (std::int64_t n = 1; n <= count; ++n) {
        core::EmployeeOvertimeRecord record;
        if (employees.read(n, record) == core::ReadResult::Failed) {
            allWritten = false;
            continue;
        }
        change(record);
        if (!employees.write(n, record)) allWritten = false;
        last = record;
    }
    return allWritten;
}

}  // namespace

bool SalvaMeirin(core::RecordFile& control, const ControlFigures& figures) {
    using Record = core::OvertimeControlRecord;
    return core::patchRecord<Record>(control, 1, [&](Record& record) {
        for (int period = 1; period <= Record::kPeriods; ++period) {
            core::setWholeNumber16(record, Record::medio[period - 1], figures.averageLimits[period - 1]);
            core::setWholeNumber16(record, Record::mensile[period - 1], figures.pools[period - 1]);
            record.setPhase(period, core::PhaseFlag::Liquidation);
        }
    });
}

bool writeAuthorisationDates(core::RecordFile& dates, std::string_view decree, std::string_view determination) {
    core::AuthorisationDatesRecord record;
    record.set(core::AuthorisationDatesRecord::DataDecreto, decree);
    record.set(core::AuthorisationDatesRecord::DataDetermina, determination);
    return dates.write(1, record);
}

std::optional<AuthorisationDates> readAuthorisationDates(core::RecordFile& dates) {
    core::AuthorisationDatesRecord record;
    if (dates.wholeRecordCount() < 1 || dates.read(1, record) != core::ReadResult::Complete) return std::nullopt;
    return AuthorisationDates{record.get(core::AuthorisationDatesRecord::DataDecreto),
                              record.get(core::AuthorisationDatesRecord::DataDetermina)};
}

bool adding(core::RecordFile& employees, const ElectionFigures& figures, core::EmployeeOvertimeRecord& last) {
    using Record = core::EmployeeOvertimeRecord;
    return rewriteEveryRecord(employees, last, [&](Record& record) {
        core::setWholeNumber16(record, Record::Dipendenti, figures.declaredCount);
        core::setWholeNumber16(record, Record::MonteOre, figures.monteOre);
        core::setWholeNumber16(record, Record::MoUtil, figures.hoursUsed);
        core::setWholeNumber16(record, Record::MoGlob, figures.moGlob);
        core::setWholeNumber16(record, Record::globo, figures.globo);
    });
}

bool rewritePeriodDates(core::RecordFile& employees, const std::array<std::string, 6>& dates,
                        core::EmployeeOvertimeRecord& last) {
    using Record = core::EmployeeOvertimeRecord;
    return rewriteEveryRecord(employees, last, [&](Record& record) {
        for (std::size_t i = 0; i < Record::periods.size(); ++i) {
            record.set(Record::periods[i].start, dates[2 * i]);
            record.set(Record::periods[i].end, dates[2 * i + 1]);
        }
    });
}

}  // namespace overtime
