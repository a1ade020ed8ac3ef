#pragma once
// "Salva " of the revision form, without the form: the employee's record with the boxes' hours,
// totals, category, tariffs, rates and amounts; its period-4 and period-5 records; the hours-used
// counter of this and every later record corrected by the change of the paid hours; and, when
// their entry was opened, the election's IRPEF and INAIL amounts in "Meirin.tvd". Every record is
// read again at the save and written in place, as one save: all of it is stored, or none of it. A
// tail shorter than half a record is no record and stays as it is.
#include "core/file_numbers.h"
#include "core/records/employee_overtime_record.h"
#include "core/records/extra_period_record.h"
#include "overtime/message.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace overtime {

// The texts of one period's boxes.
struct RevisedPeriod {
    std::array<std::string, 3> authorised;  // Day, Fn, Nf
    std::array<std::string, 3> paid;
    std::string paidTotal;
};

struct RevisedEmployee {
    std::string name;  // txtNameDip
    std::array<RevisedPeriod, 5> periods;
    std::string totAut, esegDf, esegNof, esegNef, totEseg;
    std::string category, level;                 // lblCat, lblCat2
    std::array<std::string, 3> tariffs;          // txtCompDf, txtCompNof, txtCompNef
    std::string dovuto;                          // txtDovuto
    // txtCpStato, txtIrap, txtTotaleSpesa, txtCpDip, txtFonCre, txtTotaleContr as shown "##,##0.00"
    std::array<std::string, 6> charges;
    std::array<std::string, 4> rates;            // Label37, Label38, Label43, Label47
    bool period4 = false, period5 = false;       // the election shows the period
    // txtIrpef, txtInail, txtInailUno, txtInailDue, only when their entry was opened
    std::optional<std::array<std::string, 4>> electionAmounts;
};

// What "Salva " stores from the boxes into the employee's record (every period's hours, the totals,
// the category, the tariffs, the rates and the amounts), and into his record of period 4 or 5
// (`period` 4 or 5: that period's hours, the same totals and amounts). The counters, the dates and
// every other field stay as they are.
void storeRevisedFigures(core::EmployeeOvertimeRecord& record, const RevisedEmployee& revised);
void storeRevisedFigures(core::ExtraPeriodRecord& record, const RevisedEmployee& revised, int period);

// "Il dipendente n. N non è stato memorizzato: " and what could not be stored.
Message employeeNotStored(std::int16_t employee, const std::string& what);

// Saves employee record `employee`. Nothing, or the message of what could not be stored; then no
// file has changed. Inside a save already open the files are stored with it. Files 3 to 6 are
// closed first.
std::optional<Message> saveRevisedEmployee(core::FileNumbers& numbers, std::string_view type, std::string_view date,
                                           std::int16_t employee, const RevisedEmployee& revised);

}  // namespace overtime
