#pragma once
// The report tables as the main window binds them, and their emptying: every printout adds rows,
// runs its report (which reads the tables whole) and removes its rows; what an interrupted
// printout left behind is removed here, so it never reaches the next report.
#include "platform/db/binding.h"

#include <array>
#include <filesystem>
#include <string_view>

namespace shell {

// The tables of the main window's bindings Data1 to Data12, in that order.
inline constexpr std::array<std::string_view, 12> kReportTables = {
    "Tabella5", "Tabella8", "Tabella1", "Tabella2", "Tabella3", "Tabella4",
    "Tabella6", "Tabella7", "Tabella9", "Tabella10", "Tabella11", "tabella12",
};

// The order of the emptying, by binding number (1 for Data1).
inline constexpr std::array<int, 12> kEmptyingOrder = {1, 6, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12};

using ReportBindings = std::array<db::Binding*, 12>;

// Gives each binding the database and its table, which the binding opens at its first use. False
// when the database cannot be opened or lacks one of the tables (a missing or damaged database).
bool bindReportTables(const ReportBindings& bindings, const std::filesystem::path& database);

// Deletes every row of the binding's table, looking at the table as it is now. Nothing is
// reported: a failure ends the emptying of this table.
void emptyTable(db::Binding& binding);

// Empties the twelve tables in the emptying order.
void emptyReportTables(const ReportBindings& bindings);

}  // namespace shell
