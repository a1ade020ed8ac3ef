#pragma once
// What "Attiva" decides before it touches the form: whether the declared number of employees can
// be taken, whether the election is new or already holds employees, and what the declared number
// means against what is stored.
#include "core/record_file.h"
#include "core/records/employee_overtime_record.h"
#include "overtime/message.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace overtime {

// The number typed in txtNumDip: a whole number from 1 to 32767, else the refusal to show.
struct DeclaredCount {
    std::optional<std::int16_t> value;
    std::optional<Message> refusal;
};
DeclaredCount readDeclaredCount(std::string_view text);

// "Dati insufficienti per attivare il processo!": an empty type, date or count, or a type or date
// that cannot name an election.
Message insufficientDataMessage();

// The election's employee file as activation finds it. New only when the folder or the file is
// missing or empty; a file that exists but cannot be opened or read is Unreadable, never New, and
// so is one whose last record (every question of the activation is built on it) is held only in
// part, however short: the person is told the file is incomplete before anything is asked.
struct StoredElection {
    enum class State { New, Stored, Unreadable };
    State state = State::New;
    std::int64_t count = 0;             // whole records (recordCount)
    core::EmployeeOvertimeRecord last;  // record `count`
    std::optional<Message> failure;     // for Unreadable
};
// `file` is the employee file opened under its number, or nullptr when the open failed;
// `folderExists` tells a missing election folder from a file that could not be opened.
StoredElection readStoredElection(core::RecordFile* file, bool folderExists, const std::string& openFailure);

// The question that names the last employee stored.
Message resumeQuestion(std::int64_t count, const core::EmployeeOvertimeRecord& last);

// The declared number N against the records stored (count) and the number the records declare (D).
struct CountDecision {
    enum class Kind {
        RefuseFewerThanStored,  // count > N
        RefuseEqual,            // count = N = D
        Closing,                // count = N < D: entry is finished at N
        Raising,                // N > D
        Lowering,               // N < D
        Resuming,               // N = D
    };
    Kind kind = Kind::Resuming;
    std::optional<Message> message;  // refusals: OK; the others but Resuming: Yes/No
};
CountDecision decideDeclaredCount(std::int64_t count, std::int64_t declared, std::int64_t storedDeclared);

// After Closing: "Fine inserimento", with the number now stored in the last record and the count.
Message closingReport(std::int64_t declared, std::int64_t count);

}  // namespace overtime
