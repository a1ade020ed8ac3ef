#pragma once
// Tariff sets by the date they apply from, kept for the overtime adjustment in "PmDipc.dat": one
// block of 32 records per date, rows in table order. A date saved again rewrites its block in
// place; a new date appends a block. Nothing deletes a block.
#include "core/message.h"
#include "core/record_file.h"
#include "core/records/dated_tariff_record.h"
#include "core/records/employee_tariff_table.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parameters {

inline constexpr std::string_view kDatedTariffFile = "PmDipc.dat";

// The effective date as typed, day/month/four-digit year ("1/4/2008"), in its stored form
// "01/04/2008". Nothing for any other text or an impossible day.
std::optional<std::string> effectiveDate(std::string_view typed);

// The block of `date`: each row's caption and tariffs from `table`.
std::array<core::DatedTariffRecord, core::kTariffRows> datedBlock(const core::EmployeeTariffTable& table,
                                                                  std::string_view date);

// Index of the first record whose date is `date`, blanks around either not counting.
std::optional<std::size_t> findDatedBlock(const std::vector<core::DatedTariffRecord>& records, std::string_view date);

struct DatedSet {
    std::string decorrenza;             // as stored, ten characters
    core::EmployeeTariffTable tariffs;  // rows past the end of a cut block hold zeros
    std::size_t rows = 0;               // the rows the file holds: fewer than 32 when it ends inside the block
};
// The set of `date`, when the records hold one.
std::optional<DatedSet> findDatedSet(const std::vector<core::DatedTariffRecord>& records, std::string_view date);

// Every whole record of an open "PmDipc.dat" (a record it holds only in part is none). False when
// the file could not be read.
bool readDatedRecords(core::RecordFile& file, std::vector<core::DatedTariffRecord>& records);

// "Il file Params/PmDipc.dat è incompleto: mancano C1, …": the rows a set cut short lacks, from
// row `rows` on.
core::Message missingRowsMessage(const core::RecordFile& file, std::size_t rows);

// Stores `table` as the set of `date` (a stored date, see effectiveDate). The file is rewritten
// whole, so a failure leaves it as it was; the message says what could not be saved.
std::optional<core::Message> storeDatedSet(const core::EmployeeTariffTable& table, std::string_view date,
                                           std::string_view title);

}  // namespace parameters
