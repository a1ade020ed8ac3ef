#pragma once
// The election-wide writes of the authorisation form: its control record ("Meirin.tvd"), its
// dates record ("Duedate.tvd"), and the rewrites of figures and dates into every employee record.
#include "core/record_file.h"
#include "core/records/employee_overtime_record.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace overtime {

// SalvaMeirin: record 1 as stored (a new record when there is none), the average limits and pools
// of periods 1 to 5 from the captions that show them, the five phases 1; every other field, the
// IRPEF, INAIL and INPS amounts and dates among them, goes back as it was. A caption that does not
// convert (empty, out of range) leaves its field as it was. Index 0 is period 1.
struct ControlFigures {
    std::array<std::string, 5> averageLimits;  // Label52, Label53, Label54, Label108, Label123
    std::array<std::string, 5> pools;          // Label56, Label65, Label66, Label106, Label125
};
bool SalvaMeirin(core::RecordFile& control, const ControlFigures& figures);

// InsDate's record: the decree and determination dates as shown.
bool writeAuthorisationDates(core::RecordFile& dates, std::string_view decree, std::string_view determination);

// The stored decree and determination dates, when record 1 is there.
struct AuthorisationDates {
    std::string decree, determination;
};
std::optional<AuthorisationDates> readAuthorisationDates(core::RecordFile& dates);

// adding: the election's figures into every employee record, each from the text of its box;
// a text that does not convert leaves its field as read. The file is replaced whole (every record
// new, or on a failure every record as it was), and `employees` opened again on it. Returns what
// failed; `last` ends holding the last record written.
struct ElectionFigures {
    std::string declaredCount;  // txtNumDip
    std::string monteOre;       // txtMonteOre
    std::string hoursUsed;      // txtMoUtil
    std::string moGlob;         // txtMoGlob
    std::string globo;          // txtGlobo
};
std::error_code adding(core::RecordFile& employees, const ElectionFigures& figures,
                       core::EmployeeOvertimeRecord& last);

// Addata: the six period dates (period 1 start and end first) into every employee record, the
// file replaced whole as by adding.
std::error_code rewritePeriodDates(core::RecordFile& employees, const std::array<std::string, 6>& dates,
                                   core::EmployeeOvertimeRecord& last);

}  // namespace overtime
