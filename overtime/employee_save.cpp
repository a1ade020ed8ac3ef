#include "overtime/employee_save.h"

#include <vector>

namespace overtime {
namespace {

Message notStored(const std::string& employeeNumber, const std::string& what) {
    return {"Il dipendente n. " + employeeNumber + " non è stato memorizzato: " + what, "Errore"};
}

}  // namespace

SaveOutcome saveEmployee(AuthorisationFiles& files, const SaveRequest& request) {
    SaveOutcome outcome;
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
    // The count the resume showed: a torn last record is an employee, completed with zeros by the
    // write after it, never written over.
    const std::int64_t count = employees->recordCount();
    std::optional<core::EmployeeOvertimeRecord> last;
    if (count > 0) {
        last.emplace();
        if (employees->read(count, *last) == core::ReadResult::Failed) {
            outcome.message = notStored(number, describeFailure(*employees));
            return outcome;
        }
    }
    const auto record = buildEmployeeRecord(request.entry, hoursUsedForNewRecord(last ? &*last : nullptr));
    if (!employees->write(count + 1, record)) {
        outcome.message = notStored(number, describeFailure(*employees));
        return outcome;
    }
    outcome.stored = true;
    outcome.recordNumber = count + 1;

    std::vector<std::string> failed;
    core::RecordFile* names = files.On6();
    outcome.name = names ? storeEmployeeName(*names, request.entry.name, request.pickedNameRecord) : NameStored::Failed;
    if (outcome.name == NameStored::Failed) failed.push_back("Dipend.dat");

    core::RecordFile* control = files.On4(request.type, request.date);
    if (!control || !SalvaMeirin(*control, request.controlFigures)) failed.push_back("Meirin.tvd");

    if (employees->recordCount() == 1) {
        core::RecordFile* dates = files.On8(request.type, request.date);
        if (!dates || !writeAuthorisationDates(*dates, request.decree, request.determination))
            failed.push_back("Duedate.tvd");
    }
    if (!failed.empty()) {
        std::string list;
        for (const std::string& file : failed) list += (list.empty() ? "" : ", ") + file;
        outcome.message = Message{"Il dipendente n. " + number +
                                      " è stato memorizzato, ma non è stato possibile salvare: " + list,
                                  "Errore"};
    }
    return outcome;
}

}  // namespace overtime
