#pragma once
// The adjustment of one election: every employee record repriced at the tariffs of the grid,
// stored as "Congs.tvd" and, for the combined elections, "Congs1.tvd". Each file is written whole,
// one record per employee record, so nothing of an earlier run survives; the files of one run are
// all new or all as they were.
#include "core/election_folder.h"
#include "core/message.h"
#include "core/records/employee_tariff_table.h"
#include "parameters/legacy_tariff_rule.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace parameters {

// An employee whose category has no row in the grid: its records hold zeros.
struct UnpricedEmployee {
    std::int64_t number;    // record number in the employee file
    std::string name;       // as stored, without trailing blanks
    std::string categoria;  // as stored, without trailing blanks
};

class AdjustmentRun {
public:
    AdjustmentRun(core::ElectionFolder election, core::EmployeeTariffTable grid);

    // The files to compute, in the order they are added.
    void add(AdjustmentFile file) { files_.push_back(file); }

    // Reads the employee file and writes the files added. A message when nothing was written:
    // the employee file could not be read, an amount left the currency range, or a file could not
    // be saved.
    std::optional<core::Message> write();

    // Filled by write(): each employee without a row once, in record order.
    const std::vector<UnpricedEmployee>& unpriced() const { return unpriced_; }

private:
    core::ElectionFolder election_;
    core::EmployeeTariffTable grid_;
    std::vector<AdjustmentFile> files_;
    std::vector<UnpricedEmployee> unpriced_;
};

// "Congs.tvd" or "Congs1.tvd".
std::string_view adjustmentFileName(AdjustmentFile file);

// The message that names the employees left at zero, shown before the completion message.
core::Message unpricedEmployeesMessage(const std::vector<UnpricedEmployee>& employees);

}  // namespace parameters
