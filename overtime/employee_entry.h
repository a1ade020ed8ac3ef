#pragma once
// One employee as the authorisation form holds it when "Salva" is pressed, the checks made before
// anything is written, and the record built from it.
#include "core/currency.h"
#include "core/records/employee_overtime_record.h"
#include "overtime/message.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace overtime {

struct PeriodEntry {
    std::string start, end;      // txtPrimoDal / txtPrimoAl and the like
    std::string day, fn, nf;     // txtAutFer1Per, txtAutFes1Per, txtNf1Per and the like
};

struct EmployeeEntry {
    std::string declaredCount;   // txtNumDip
    std::string employeeNumber;  // txtSonoDip
    std::string name;            // txtNameDip, as typed
    std::string monteOre;        // txtMonteOre
    std::string moGlob;          // txtMoGlob
    std::string globo;           // txtGlobo
    std::array<PeriodEntry, 3> periods;
    std::string totalAuthorised;  // txtTotAut, the total of "Calcola"
    std::string category;         // lblCat, as picked
    std::string level;            // lblCat2
    std::array<std::string, 3> tariffs;  // txtCompDf, txtCompNof, txtCompNef
    std::array<std::string, 4> rates;    // Label37, Label38, Label43, Label47
};

// The tariff boxes and rate captions as the save shows them again before reading them back.
std::string tariffShown(std::string_view text);
std::string rateShown(std::string_view caption);           // "###.#0"
std::string creditFundRateShown(std::string_view caption);  // "##0.#0"

// The four rates as the save stores them (two decimals); no value when a caption does not read.
std::optional<std::array<core::Currency, 4>> ratesStored(const std::array<std::string, 4>& captions);

// Whether the entry names no one (an empty name or one of blanks): the first refusal of the save.
bool namesNoOne(const EmployeeEntry& entry);

// Checks made before anything is written: a name, the dates of every period, every hour box, the
// category and its tariffs, the rates. The first failure, as the message to show.
std::optional<Message> checkEmployeeEntry(const EmployeeEntry& entry);

// The record of a checked entry. `hoursUsed` is MoUtil, taken from the last record stored.
core::EmployeeOvertimeRecord buildEmployeeRecord(const EmployeeEntry& entry, std::int16_t hoursUsed);

// MoUtil of a new record: the last record's when above 0, else 0; 0 for the first record.
std::int16_t hoursUsedForNewRecord(const core::EmployeeOvertimeRecord* last);

}  // namespace overtime
