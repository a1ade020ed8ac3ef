#include "overtime/election_records.h"

#include "core/part_record_fields.h"
#include "core/number_readers.h"
#include "core/records/authorisation_dates_record.h"
#include "core/records/overtime_control_record.h"
#include "core/rewrite_and_swap.h"
#include "overtime/period_files.h"

#include <filesystem>

namespace overtime {
namespace {

// Every record of the employee file changed by `change` and the file replaced whole, so that a
// failure or a crash part-way leaves every record as it was; a torn last record is completed with
// zeros, as it counts as a record. The handle is opened again on the new file.
template <typename Change>
std::error_code rewriteEveryRecord(core::RecordFile& employees, core::EmployeeOvertimeRecord& last, Change change) {
    using Record = core::EmployeeOvertimeRecord;
    const std::filesystem::path folder = employees.path().parent_path();
    const std::string name = employees.path().filename().string();
    core::RewriteAndSwap rewrite({{folder, name, "Rev" + name, Record::kSize}});
    for (std::size_t n = 1; !rewrite.error() && n <= rewrite.recordCount(0); ++n) {
        auto record = recordOf<Record>(rewrite.recordBytes(0, n));
        change(record);
        rewrite.write(0, record.span());
        last = record;
    }
    if (const std::error_code error = rewrite.swap()) return error;
    // Stored: a handle that cannot be opened again is told by the read that needs it, not as a
    // save that failed.
    employees = core::RecordFile::open(folder, name, Record::kSize);
    return {};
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
    using Dates = core::AuthorisationDatesRecord;
    Dates record;
    // Of a record cut short, the dates it holds whole; the others as none.
    const core::HeldRecord read = core::readHeldRecordToEdit(dates, record);
    if (!read.stored()) return std::nullopt;
    return AuthorisationDates{read.holds(Dates::DataDecreto) ? record.get(Dates::DataDecreto) : "",
                              read.holds(Dates::DataDetermina) ? record.get(Dates::DataDetermina) : ""};
}

std::error_code adding(core::RecordFile& employees, const ElectionFigures& figures, core::EmployeeOvertimeRecord& last) {
    using Record = core::EmployeeOvertimeRecord;
    return rewriteEveryRecord(employees, last, [&](Record& record) {
        core::setWholeNumber16(record, Record::Dipendenti, figures.declaredCount);
        core::setWholeNumber16(record, Record::MonteOre, figures.monteOre);
        core::setWholeNumber16(record, Record::MoUtil, figures.hoursUsed);
        core::setWholeNumber16(record, Record::MoGlob, figures.moGlob);
        core::setWholeNumber16(record, Record::globo, figures.globo);
    });
}

std::error_code rewritePeriodDates(core::RecordFile& employees, const std::array<std::string, 6>& dates,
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
