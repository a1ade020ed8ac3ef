/*
 * Brings the amounts stored in an election's payment documents up to its current totals and turns
 * the documents into report rows. `currentTotals` gathers the totals, `currentAmount` picks the
 * one for a document's kind, and `refreshDocumentAmounts` writes those that differ. `documentRows`
 * prints whatever the file holds, so the refresh has to come first for the rows to show current
 * amounts. The covered period is separate and needs only one employee's record.
 */
#include "printouts/payment_documents.h"

#include "core/blanks.h"
#include "core/numbered_file.h"
#include "core/records/versum_record.h"
#include "core/save_journal.h"
#include "core/utf8.h"

namespace printouts {
namespace {

using Versum = core::VersumRecord;
using Employee = core::EmployeeOvertimeRecord;

// Filled up with blanks to `width` characters.
std::string padded(std::string text, std::size_t width) {
    // Counts characters, not bytes, so an accented letter takes one place. A text already longer
    // than the width is returned whole, never cut.
    const std::size_t length = core::utf8::length(text);
    if (length < width) text.append(width - length, ' ');
    return text;
}

// The stored field may carry blanks after the two slashes. An empty date is not a cancelled one.
bool cancelled(std::string_view date) { return core::trimTrailingBlanks(date) == "//"; }

}  // namespace

CurrentTotals currentTotals(const ElectionEmployees& employees, const HeldControl& control) {
    CurrentTotals totals;
    // Sums the amounts stored with each employee; the records of periods 4 and 5 are not
    // consulted. No employees gives zeros.
    for (const EmployeeOvertime& e : employees) {
        totals.employeeContribution += e.employee.get(Employee::CpDip);
        totals.creditFund += e.employee.get(Employee::FonCre);
        totals.employerContribution += e.employee.get(Employee::CpStato);
        totals.irap += e.employee.get(Employee::Irap);
    }
    // Both reads throw PrintoutIncomplete when the control file holds its record only in part, so
    // no totals are returned at all.
    totals.irpef = control.get(core::OvertimeControlRecord::Irpef);
    totals.inail = control.get(core::OvertimeControlRecord::inail);
    return totals;
}

std::optional<core::Currency> currentAmount(std::string_view mother, const CurrentTotals& totals) {
    // The stored kind is filled up with blanks ("Inps" comes back as ten characters), so it has to
    // be trimmed before the exact, case-sensitive comparisons.
    const std::string_view kind = core::trimBlanks(mother);
    if (kind == "Coprdi") return totals.employeeContribution;
    if (kind == "Cofocrdi") return totals.creditFund;
    if (kind == "Copren") return totals.employerContribution;
    if (kind == "Coirap") return totals.irap;
    if (kind == "Irpef") return totals.irpef;
    if (kind == "Inail") return totals.inail;
    return std::nullopt;
}

void refreshDocumentAmounts(core::RecordFile& documents, const CurrentTotals& totals) {
    // Every amount brought up to date is one save: all of them stored, or none.
    core::SaveTransaction save;
    // Records are numbered from 1. A throw inside the loop leaves before the commit.
    for (std::int64_t r = 1; r <= documents.recordCount(); ++r) {
        Versum record;
        if (documents.read(r, record) == core::ReadResult::Failed)
            throw PrintoutFailure(core::cannotReadMessage(core::describeFailure(documents), "").text);
        // Each document takes the full total of its kind, not a share: two "Coprdi" documents both
        // get the same sum.
        const auto amount = currentAmount(record.get(Versum::Mother), totals);
        // No amount means a kind to leave alone; a total of zero is still an amount and is
        // written. Equal amounts are skipped, so an up-to-date file gets no writes.
        if (!amount || *amount == record.get(Versum::Importo)) continue;
        const bool written = core::patchRecord<Versum>(documents, r, [&](Versum& stored) { stored.set(Versum::Importo, *amount); });
        if (!written) throw PrintoutFailure(core::cannotSaveMessage(core::describeFailure(documents), "").text);
    }
    // A change counts as stored only once the commit succeeds, and the message names the file the
    // save reports as failed.
    if (const std::error_code error = save.commit())
        throw PrintoutFailure(core::cannotSaveMessage(core::describeFailure(save.failedFile(), error), "").text);
}

std::vector<ReportRow> documentRows(core::RecordFile& documents, const DocumentHeading& heading,
                                    std::string_view inailText, SonWidth width) {
    std::vector<ReportRow> rows;
    for (std::int64_t r = 1; r <= documents.recordCount(); ++r) {
        Versum d;
        if (documents.read(r, d) == core::ReadResult::Failed)
            throw PrintoutFailure(core::cannotReadMessage(core::describeFailure(documents), "").text);
        // An INAIL document prints the caller's text in place of its stored `Son`; the file itself
        // is not changed.
        const bool inail = core::trimBlanks(d.get(Versum::Mother)) == "Inail";
        std::string son = inail ? std::string(inailText) : d.get(Versum::Son);
        if (width == SonWidth::Padded) son = padded(std::move(son), 50);
        rows.push_back({
            {"Comune", heading.comune},
            {"Elezioni", heading.elezioni},
            {"dataE", heading.dataE},
            {"Mother", d.get(Versum::Mother)},
            {"Percent", d.get(Versum::Percent)},
            {"Son", son},
            {"Importo", d.get(Versum::Importo)},
            {"Numero", std::int64_t{d.get(Versum::Numero)}},
            {"Data", d.get(Versum::Data)},
            {"Sonocosi", d.get(Versum::Sonocosi)},
        });
    }
    return rows;
}

std::optional<ReportRow> coveredPeriod(const Employee& first) {
    // Returns the first date in the given order that is not cancelled, so the order of the list
    // decides which period wins.
    const auto firstOf = [&](std::initializer_list<core::TextField> dates) -> std::optional<std::string> {
        for (core::TextField field : dates) {
            std::string date = first.get(field);
            // A field of zero bytes becomes an empty date, which is not cancelled and so ends the
            // search: the next period is not tried.
            if (date.find_first_not_of('\0') == std::string::npos) date.clear();   // never written
            if (!cancelled(date)) return date;
        }
        return std::nullopt;
    };
    // The start is sought from the first period onwards and the end from the last backwards. With
    // "//" in period 1 only, the start is `SecDal` and the end still `TerAl`.
    const auto from = firstOf({Employee::PrimoDal, Employee::SecDal, Employee::TerDal});
    const auto to = firstOf({Employee::TerAl, Employee::SecAl, Employee::PrimoAl});
    if (!from || !to) return std::nullopt;
    return ReportRow{{"DataA", *from}, {"DataB", *to}};
}

}  // namespace printouts
