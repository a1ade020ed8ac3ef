/*
 * Carries out one save as a line of steps, each returning early with a message when it fails, so
 * `stored` turns true only after the commit. The entry check, the creation of the election and the
 * reading of the last employee come before the transaction is opened, and the record writes come
 * after it. Files are reached through AuthorisationFiles, whose null result means that its
 * lastFailure() has the text to show.
 */
#include "overtime/employee_save.h"
#include "core/numbered_file.h"

#include "core/save_journal.h"

namespace overtime {
namespace {

Message notStored(const std::string& employeeNumber, const std::string& what) {
    return {core::notDoneBecause("Il dipendente n. " + employeeNumber + " non è stato memorizzato", what), "Errore"};
}

}  // namespace

SaveOutcome saveEmployee(AuthorisationFiles& files, const SaveRequest& request) {
    SaveOutcome outcome;
    // The assignment is also the test: a message means refusal. It stands before create() so that
    // a refused entry leaves nothing on disk.
    if ((outcome.message = checkEmployeeEntry(request.entry))) return outcome;
    const std::string& number = request.entry.employeeNumber;

    const auto election = electionOf(request.type, request.date);
    if (!election) {
        outcome.message = notStored(number, "elezione non valida");
        return outcome;
    }
    if (const std::error_code error = election->create()) {
        outcome.message = notStored(number, describeFailure(election->path(), error));
        return outcome;
    }
    core::RecordFile* employees = files.On3(request.type, request.date);
    if (!employees) {
        outcome.message = notStored(number, files.lastFailure());
        return outcome;
    }
    // The count the resume showed: the whole records. A record held only in part is no employee;
    // the write after the last whole one asks to set it aside first (record_file.h).
    const std::int64_t count = employees->recordCount();
    // The last employee is read before the write because the new record takes its hours used from
    // there. The first employee of an election has no such record, and a null pointer is passed
    // instead.
    std::optional<core::EmployeeOvertimeRecord> last;
    if (count > 0) {
        last.emplace();
        if (employees->read(count, *last) == core::ReadResult::Failed) {
            outcome.message = notStored(number, describeFailure(*employees));
            return outcome;
        }
    }
    // The employee, the name list, the election's pools and its dates are one save: stored
    // together or not at all.
    core::SaveTransaction save;
    const auto record = buildEmployeeRecord(request.entry, hoursUsedForNewRecord(last ? &*last : nullptr));
    if (!employees->write(count + 1, record)) {
        outcome.message = notStored(number, describeFailure(*employees));
        return outcome;
    }
    core::RecordFile* names = files.On6();
    // Failed covers both a name file that did not open and a name that was not stored; the message
    // below tells them apart by the pointer.
    const NameStored name = names ? storeEmployeeName(*names, request.entry.name, request.pickedNameRecord) : NameStored::Failed;
    if (name == NameStored::Failed) {
        outcome.message = notStored(number, names ? describeFailure(*names) : files.lastFailure());
        return outcome;
    }
    core::RecordFile* control = files.On4(request.type, request.date);
    if (!control || !SalvaMeirin(*control, request.controlFigures)) {
        outcome.message = notStored(number, control ? describeFailure(*control) : files.lastFailure());
        return outcome;
    }
    // Counted after the write, so 1 means the employee just written is the first. Later saves skip
    // the dates and leave the stored ones alone.
    if (employees->recordCount() == 1) {
        core::RecordFile* dates = files.On8(request.type, request.date);
        if (!dates || !writeAuthorisationDates(*dates, request.decree, request.determination)) {
            outcome.message = notStored(number, dates ? describeFailure(*dates) : files.lastFailure());
            return outcome;
        }
    }
    // The commit can fail on any file of the save, so the transaction itself is asked which one to
    // name.
    if (const std::error_code error = save.commit()) {
        outcome.message = notStored(number, describeFailure(save.failedFile(), error));
        return outcome;
    }
    outcome.stored = true;
    outcome.recordNumber = count + 1;
    outcome.name = name;
    return outcome;
}

}  // namespace overtime
