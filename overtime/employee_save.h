#pragma once
// "Salva" of the authorisation form, without the form: the checks, then the employee record
// appended to the election's employee file, and only when that is written the name file, the
// control record and, with the first employee, the dates record.
#include "overtime/authorisation_files.h"
#include "overtime/election_records.h"
#include "overtime/employee_entry.h"
#include "overtime/employee_names.h"
#include "overtime/message.h"

#include <cstdint>
#include <optional>
#include <string>

namespace overtime {

struct SaveRequest {
    std::string type;  // Combo1
    std::string date;  // txtDataEle
    EmployeeEntry entry;
    std::optional<std::int64_t> pickedNameRecord;  // Label88: the "Dipend.dat" record picked
    ControlFigures controlFigures;
    std::string decree, determination;  // Label93, Label94
};

struct SaveOutcome {
    bool stored = false;  // the employee record is in the file: the form moves on
    std::int64_t recordNumber = 0;
    NameStored name = NameStored::Failed;
    std::optional<Message> message;  // a refusal, a failed employee write, or what failed after it
};

SaveOutcome saveEmployee(AuthorisationFiles& files, const SaveRequest& request);

}  // namespace overtime
