#pragma once
// The expense statement as the one row of Tabella9 its report reads, in the layout of the election
// type: each line's amount with the State's and the other body's share, the fees of the polling
// stations recomputed where the statement has two levels, the totals and the adjustment.
#include "core/currency.h"
#include "core/records/div_st_record.h"
#include "core/records/statement_record.h"
#include "core/records/tprov_record.h"
#include "forms_common/printout_run.h"
#include "printouts/station_fee_summary.h"

#include <optional>
#include <string_view>

namespace printouts {

using printout::ReportRow;

// Which statement a type prints.
enum class StatementLayout {
    TwoLevel,             // "Provinciali", "Provinciali_Comunali", "Comunali", "Politiche_Comunali", "Regionali"
    PoliticheRegionali,   // State two thirds, Region one third
    EuropeanCommunal,     // "Europee_Comunali", "Referendum_Comunali"
    SingleLevel,          // every other type: halves
};
StatementLayout statementLayout(std::string_view type);

// `adjustment` holds the fields of Conguaglio when the election has an overtime adjustment.

// Halves, the printed matter as typed when "DivSt.tvd" holds a record (`typedPrintedMatter`).
ReportRow singleLevelStatementRow(std::string_view type, const core::StatementRecord& statement,
                                  const std::optional<core::DivStRecord>& typedPrintedMatter,
                                  const std::optional<ReportRow>& adjustment);

// Halves, or five sixths to the State for the referendum of "12-06-22"; the postal expenses as
// typed when a division was entered.
ReportRow europeanCommunalStatementRow(std::string_view type, std::string_view date,
                                       const core::StatementRecord& statement,
                                       const std::optional<ReportRow>& adjustment);

ReportRow twoLevelStatementRow(std::string_view type, const core::StatementRecord& statement,
                               const StationFeeSummary& fees, const core::TprovRecord& province,
                               const core::DivStRecord& printedMatter, const std::optional<ReportRow>& adjustment);

ReportRow politicheRegionaliStatementRow(const core::StatementRecord& statement, const StationFeeSummary& fees,
                                         const core::TprovRecord& province, const core::DivStRecord& printedMatter,
                                         const std::optional<ReportRow>& adjustment);

// The report file of the statement of an election type and date.
std::string_view statementReport(std::string_view type, std::string_view date);

}  // namespace printouts
