#pragma once
// The payment documents of an election ("Versum.tvd") as the contributions attachment prints them:
// the stored amount of each kind brought up to the election's current totals first, then one
// Tabella11 row per document; and the period the attachment covers.
#include "core/currency.h"
#include "core/election_folder.h"
#include "core/record_file.h"
#include "core/records/employee_overtime_record.h"
#include "core/records/overtime_control_record.h"
#include "printouts/overtime_rows.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace printouts {

// What the election's documents are due to hold now, kind by kind.
struct CurrentTotals {
    core::Currency employeeContribution;   // "Coprdi": the employees' CpDip
    core::Currency creditFund;             // "Cofocrdi": FonCre
    core::Currency employerContribution;   // "Copren": CpStato
    core::Currency irap;                   // "Coirap": Irap
    core::Currency irpef;                  // "Irpef": the control record's
    core::Currency inail;                  // "Inail": the control record's
};
CurrentTotals currentTotals(const ElectionEmployees& employees, const HeldControl& control);

// The current amount of a kind ("Mother" as stored); none for "Inps" and any other kind, whose
// documents keep what they hold.
std::optional<core::Currency> currentAmount(std::string_view mother, const CurrentTotals& totals);

// Writes the current amount into the amount of every document of a kind that has one and differs
// from it; nothing else of the record changes. One save: every amount stored, or none. Throws
// PrintoutFailure naming the file when a record cannot be read or the save cannot be stored.
void refreshDocumentAmounts(core::RecordFile& documents, const CurrentTotals& totals);

// What every document row carries of the printout: the institution and the election as headed.
struct DocumentHeading {
    std::string comune;     // the 60 characters of "Ente.dat"
    std::string elezioni;
    std::string dataE;
};
// One Tabella11 row per document, in file order. `inailText` stands in the `Son` of an INAIL
// document; the election's attachment pads every `Son` to 50 characters, the adjustment's leaves
// them as they are.
enum class SonWidth { AsStored, Padded };
std::vector<ReportRow> documentRows(core::RecordFile& documents, const DocumentHeading& heading,
                                    std::string_view inailText, SonWidth width);

// Tabella6 of the attachment: the first day of the first period and the last day of the last one
// that are not cancelled ("//"); nothing when every period is cancelled.
std::optional<ReportRow> coveredPeriod(const core::EmployeeOvertimeRecord& first);

}  // namespace printouts
