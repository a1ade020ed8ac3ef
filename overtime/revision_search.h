#pragma once
// The revision form's election choice and employee load, without the form: which extra-period
// and INAIL frames an election shows, which record the number box names, and the records the
// search shows. The revision form opens its files under its fixed numbers: 3 the employee file,
// 4 "Meirin.tvd", 5 "Quartum.tvd", 6 "Pentium.tvd".
#include "core/file_numbers.h"
#include "core/part_record_fields.h"
#include "core/records/employee_overtime_record.h"
#include "core/records/extra_period_record.h"
#include "core/records/overtime_control_record.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace overtime {

inline constexpr int kPentiumFileNumber = 6;

// The frames an election shows: periods 4 and 5, and the INAIL split by period.
struct ExtraFrames {
    bool period4 = false;
    bool period5 = false;
    bool inailFirst = false;
    bool inailSecond = false;
    bool operator==(const ExtraFrames&) const = default;
};
// By the type as picked and the two-digit year of the "dd-mm-yy" date. From year 14 no election
// shows them, as the authorisation and the printouts forms have none from then.
ExtraFrames framesFor(std::string_view type, std::string_view date);

// The record the number box names: its leading number, rounded, from 1 to the record count.
// Nothing for an empty box, 0, a negative number, text, a number beyond 16 bits or past the last.
std::optional<std::int16_t> employeeNumber(std::string_view text, std::int64_t recordCount);

// A period-4 or period-5 record as the search shows it: an employee the period file does not
// reach shows empty dates and no hours.
struct ExtraPeriodShown {
    core::ExtraPeriodRecord record;
    bool stored = false;
    std::string start() const;
    std::string end() const;
};

struct EmployeeLoad {
    enum class Outcome {
        Loaded,
        NoSuchEmployee,   // the election opened; the number names no record
        ElectionMissing,  // no such election
        Unreadable,       // the election is there, but one of its files cannot be opened or read
    };
    Outcome outcome = Outcome::ElectionMissing;
    std::string failure;  // Unreadable: the file and why
    core::OvertimeControlRecord control;  // record 1 of "Meirin.tvd" (zeros while it holds none)
    // What the file holds of it: of a record cut short, a field it lacks is not known, never 0.
    core::HeldRecord controlHeld;
    std::int16_t number = 0;
    core::EmployeeOvertimeRecord employee;
    // The file's last record, whose counters are the election's; nothing for an empty file.
    std::optional<core::EmployeeOvertimeRecord> last;
    std::optional<ExtraPeriodShown> period4, period5;  // only for the periods the election shows
};
// The search: the control record, then employee `numberText`, the last record and the employee's
// period-4 and period-5 records. Files 3 to 6 are closed afterwards.
EmployeeLoad loadEmployee(core::FileNumbers& numbers, std::string_view type, std::string_view date,
                          std::string_view numberText, bool withPeriod4, bool withPeriod5);

// "Successivo" compares the next number with the employee file's count of records (0 when the file
// cannot be opened); "Ultimo" takes the `NDip` of the record the count names (nothing for an empty file or an election that cannot be opened). File 3 is closed
// afterwards.
std::int64_t employeeRecordCount(core::FileNumbers& numbers, std::string_view type, std::string_view date);
std::optional<std::int16_t> lastEmployeeNumber(core::FileNumbers& numbers, std::string_view type,
                                               std::string_view date);

// The hours one period of employee `employee` stores (record number), as the closing of a period
// compares them with the boxes: periods 1 to 3 from the employee file, 4 and 5 from their files (a
// record past the end holds none). Nothing when the file cannot be opened or read. File 3 is
// closed afterwards.
struct StoredPeriodHours {
    std::array<std::int16_t, 3> authorised{};  // Day, Fn, Nf
    std::array<std::int16_t, 3> paid{};
};
std::optional<StoredPeriodHours> storedPeriodHours(core::FileNumbers& numbers, std::string_view type,
                                                   std::string_view date, int period, std::int16_t employee);

// The messages of the search, title "Errore".
inline constexpr std::string_view kIncompleteSearch = "Dati incompleti per la ricerca";
inline constexpr std::string_view kNoSuchElection = "Tipo di elezione inesistente";
inline constexpr std::string_view kNoSuchEmployee = "Numero del dipendente inesistente";

}  // namespace overtime
