#pragma once
// The rows the payment printouts put into the report tables: the documents and the totals due
// ("ElenVers.rpt"), the contributions and withholdings of the election with its documents
// ("Vers.rpt"), and the adjustment's documents ("versc.rpt").
#include "core/records/contribution_rates.h"
#include "core/records/employee_overtime_record.h"
#include "core/records/overtime_control_record.h"
#include "core/records/versum_record.h"
#include "forms_common/printout_run.h"
#include "payments/payment_files.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace payments {

inline constexpr std::string_view kContributionsReport = "Vers.rpt";
inline constexpr std::string_view kDocumentListReport = "ElenVers.rpt";
inline constexpr std::string_view kAdjustmentReport = "versc.rpt";

// How the header of a printout names the institution and the election.
struct ReportCaptions {
    std::string comune;    // the form's caption, or in the adjustment list the stored 60 characters
    std::string elezione;  // "Politiche e Comunali"
    std::string data;      // "del 5 Giugno 2024"
};

// One "Tabella11" row per document. The election's lists widen the document text to 50 characters
// and give INAIL its due-date sentence; the adjustment's list keeps the 27 stored characters.
printout::ReportRow documentRow(const core::VersumRecord& document, const ReportCaptions& captions, PaymentMode mode);

// The six rows of the totals due after the documents of "ElenVers.rpt": Coprdi, Cofocrdi,
// Copren, Coirap with their rate captions, Irpef and Inail with "-"; only the first carries the
// header captions. `totals` are the texts of the six total boxes.
std::vector<printout::ReportRow> totalDueRows(const std::array<std::string, 4>& rateCaptions,
                                              const std::array<std::string, 6>& totals, const ReportCaptions& captions);

// "Tabella3": one employee's overtime figures. "Tabella4": the election's totals and pools.
printout::ReportRow employeeRow(const core::EmployeeOvertimeRecord& employee);
printout::ReportRow electionTotalsRow(const core::OvertimeControlRecord& control);
// "Tabella5": the header, the institution as stored.
printout::ReportRow headerRow(std::string_view storedInstitution, std::string_view elezione, std::string_view data);
// "Tabella10": the four contribution rates.
printout::ReportRow ratesRow(const core::ContributionRates& rates);
// "Tabella6": the first day of the first period and the last day of the last one not excluded;
// nothing when every period is excluded.
std::optional<printout::ReportRow> periodRow(const core::EmployeeOvertimeRecord& first);

}  // namespace payments
