/*
 * Maps each record file of the form to a fixed number, folder, name and record length, and opens
 * it through core::openUnderNumber. Files in the parameters folder need nothing else, while
 * election files first need a type and date that form an ElectionFolder. The FileNumbers object is
 * held by reference, so it must outlive this class, and a file opened here is visible to whoever
 * else uses the same numbers. A null return goes with a reason in lastFailure_.
 */
#include "overtime/authorisation_files.h"

#include "core/blanks.h"
#include "core/numbered_file.h"
#include "core/paths.h"
#include "core/records/authorisation_dates_record.h"
#include "core/records/contribution_rates.h"
#include "core/records/employee_overtime_record.h"
#include "core/records/employee_tariff_table.h"
#include "core/records/name_record.h"
#include "core/records/overtime_control_record.h"

namespace overtime {

std::optional<core::ElectionFolder> electionOf(std::string_view type, std::string_view date) {
    return core::ElectionFolder::from(type, date);
}

// Blanks around the date are trimmed first, so a padded box text still gives the same file name as
// the bare date.
std::string employeeFileName(std::string_view date) { return std::string(core::trimBlanks(date)) + ".tvd"; }

core::RecordFile* AuthorisationFiles::On1() {
    return openParams(kTariffFileNumber, "PmDip.dat", core::EmployeeTariffTable::kSize);
}

core::RecordFile* AuthorisationFiles::On2() {
    return openParams(kRatesFileNumber, "Conprev.dat", core::ContributionRates::kSize);
}

core::RecordFile* AuthorisationFiles::On6() {
    return openParams(kNamesFileNumber, "Dipend.dat", core::NameRecord::kSize);
}

core::RecordFile* AuthorisationFiles::On3(std::string_view type, std::string_view date) {
    return openElection(kEmployeeFileNumber, type, date, employeeFileName(date), core::EmployeeOvertimeRecord::kSize);
}

core::RecordFile* AuthorisationFiles::On4(std::string_view type, std::string_view date) {
    return openElection(kControlFileNumber, type, date, "Meirin.tvd", core::OvertimeControlRecord::kSize);
}

core::RecordFile* AuthorisationFiles::On8(std::string_view type, std::string_view date) {
    return openElection(kDatesFileNumber, type, date, "Duedate.tvd", core::AuthorisationDatesRecord::kSize);
}

void AuthorisationFiles::closeAll() {
    // The range covers 1 to 6, including number 5, which no opener of this class uses; 8 lies
    // outside it and is closed separately.
    numbers_.closeRange(kTariffFileNumber, kNamesFileNumber);
    numbers_.close(kDatesFileNumber);
}

core::RecordFile* AuthorisationFiles::openParams(int number, std::string_view name, std::size_t recordLength) {
    return core::openUnderNumber(numbers_, number, core::paramsDir(), name, recordLength, lastFailure_);
}

core::RecordFile* AuthorisationFiles::openElection(int number, std::string_view type, std::string_view date,
                                                   std::string_view name, std::size_t recordLength) {
    const auto election = electionOf(type, date);
    if (!election) {
        // Closing here matches what a normal open does to its number: without it, the previous
        // election's file would stay reachable through get().
        numbers_.close(number);
        lastFailure_ = "elezione non valida";
        return nullptr;
    }
    return core::openUnderNumber(numbers_, number, election->path(), name, recordLength, lastFailure_);
}

}  // namespace overtime
