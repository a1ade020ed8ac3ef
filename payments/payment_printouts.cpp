/*
 * Turns stored records and form texts into rows of named fields for the report tables. Each
 * function builds its rows from its arguments alone and writes nothing, so the caller decides the
 * table and the order in which rows are added. The field names are the link to the report tables
 * and have to match their columns. Only the document rows depend on the payment mode.
 */
#include "payments/payment_printouts.h"

#include "core/blanks.h"
#include "core/utf8.h"
#include "payments/payment_kinds.h"

namespace payments {
namespace {

using core::EmployeeOvertimeRecord;
using core::VersumRecord;
using printout::ReportRow;

// Widened with blanks to `width` characters (not bytes: "sarà").
std::string widened(std::string text, std::size_t width) {
    // "sarà" is four characters but five bytes in UTF-8, so counting bytes would add one blank too
    // few. A text already longer than the width is left uncut.
    const std::size_t length = core::utf8::length(text);
    if (length < width) text.append(width - length, ' ');
    return text;
}

// A period that is left out stores "//" as its date. An empty date is not the same and does not
// count as excluded.
bool excluded(const std::string& date) { return core::trimBlanks(date) == "//"; }

}  // namespace

ReportRow documentRow(const VersumRecord& document, const ReportCaptions& captions, PaymentMode mode) {
    // The stored code is padded with blanks, so it goes through kindOfCode instead of being
    // compared directly.
    const bool inail = kindOfCode(document.get(VersumRecord::Mother)) == PaymentKind::Inail;
    std::string son = document.get(VersumRecord::Son);
    if (mode == PaymentMode::Adjustment) {
        // Only INAIL gets a sentence here; the other kinds keep their text exactly as stored,
        // trailing blanks included.
        if (inail) son = "data entro la quale sarà effetuato il versamento ";
    } else {
        // The INAIL sentence has 38 characters and gets 12 blanks to reach 50.
        son = widened(inail ? std::string("Il versamento sarà effettuato entro il") : son, 50);
    }
    return {{"Comune", captions.comune},
            {"Elezioni", captions.elezione},
            {"dataE", captions.data},
            {"Mother", document.get(VersumRecord::Mother)},
            {"Percent", document.get(VersumRecord::Percent)},
            {"Son", son},
            {"Importo", document.get(VersumRecord::Importo)},
            {"Numero", std::int64_t{document.get(VersumRecord::Numero)}},
            {"Data", document.get(VersumRecord::Data)},
            {"Sonocosi", document.get(VersumRecord::Sonocosi)}};
}

std::vector<ReportRow> totalDueRows(const std::array<std::string, 4>& rateCaptions,
                                    const std::array<std::string, 6>& totals, const ReportCaptions& captions) {
    std::vector<ReportRow> rows;
    // Runs over the six totals and not over the seven kinds, so INPS, the last kind, gets no row.
    // The totals must therefore arrive in the order of kPaymentKinds.
    for (std::size_t i = 0; i < totals.size(); ++i) {
        const PaymentKind kind = kPaymentKinds[i];
        ReportRow row;
        if (i == 0) {
            row.emplace_back("Comune", captions.comune);
            row.emplace_back("Elezioni", captions.elezione);
            row.emplace_back("dataE", captions.data);
        }
        row.emplace_back("Mother", std::string(kindCode(kind)));
        // There are only four rate captions. The check keeps the index within them, since the
        // contributions are kinds 0 to 3; Irpef at 4 and Inail at 5 get "-".
        row.emplace_back("Percent", isContribution(kind) ? rateCaptions[i] : std::string("-"));
        row.emplace_back("Son", std::string(" "));
        // The box's text as shown ("1.234,50"); the table reads it as an amount.
        row.emplace_back("Importo", totals[i]);
        rows.push_back(std::move(row));
    }
    return rows;
}

ReportRow employeeRow(const EmployeeOvertimeRecord& e) {
    using R = EmployeeOvertimeRecord;
    ReportRow row;
    // Small helpers that pair a column name with a field; whole numbers are widened to 64 bits,
    // the integer type the rows use.
    const auto whole = [&row, &e](const char* name, core::Int16Field f) {
        row.emplace_back(name, std::int64_t{e.get(f)});
    };
    const auto text = [&row, &e](const char* name, core::TextField f) { row.emplace_back(name, e.get(f)); };
    const auto amount = [&row, &e](const char* name, core::CurrencyField f) { row.emplace_back(name, e.get(f)); };
    whole("NDip", R::NDip);
    whole("Dipendenti", R::Dipendenti);
    text("Nome", R::Nome);
    whole("MonteOre", R::MonteOre);
    whole("MoUtil", R::MoUtil);
    whole("globo", R::globo);
    whole("MoGlob", R::MoGlob);
    // One line of column names per period, in the order the loop below reads the fields: start,
    // end, three authorised figures, three paid figures and the paid total. Moving a name without
    // moving its read would put a figure in the wrong column.
    const std::array<std::array<const char*, 9>, 3> periods{{
        {"PrimoDal", "PrimoAl", "A1fer", "A1fes", "A1Nf", "P1df", "P1nf", "P1nef", "tot1"},
        {"SecDal", "SecAl", "A2fer", "A2fes", "A2Nf", "P2df", "P2nf", "P2nef", "tot2"},
        {"TerDal", "TerAl", "A3fer", "A3fes", "A3Nf", "P3df", "P3nf", "P3nef", "tot3"},
    }};
    for (std::size_t p = 0; p < periods.size(); ++p) {
        const core::PeriodFields& f = R::periods[p];
        text(periods[p][0], f.start);
        text(periods[p][1], f.end);
        whole(periods[p][2], f.authorisedDay);
        whole(periods[p][3], f.authorisedFn);
        whole(periods[p][4], f.authorisedNf);
        whole(periods[p][5], f.paidDay);
        whole(periods[p][6], f.paidFn);
        whole(periods[p][7], f.paidNf);
        whole(periods[p][8], f.paidTotal);
    }
    whole("TotAut", R::TotAut);
    whole("EsegDf", R::EsegDf);
    whole("EsegNof", R::EsegNof);
    whole("EsegNef", R::EsegNef);
    whole("TotEseg", R::TotEseg);
    text("Categoria", R::Categoria);
    text("Livello", R::Livello);
    amount("CompDf", R::CompDf);
    amount("CompNof", R::CompNof);
    amount("CompNef", R::CompNef);
    amount("Dovuto", R::Dovuto);
    amount("AliCpStato", R::AliCpStato);
    amount("CpStato", R::CpStato);
    amount("AliIrap", R::AliIrap);
    amount("Irap", R::Irap);
    amount("TotaleSpesa", R::TotaleSpesa);
    amount("AliCpDip", R::AliCpDip);
    amount("CpDip", R::CpDip);
    amount("AliFonCre", R::AliFonCre);
    amount("FonCre", R::FonCre);
    amount("TotaleContr", R::TotaleContr);
    return row;
}

ReportRow electionTotalsRow(const core::OvertimeControlRecord& c) {
    using R = core::OvertimeControlRecord;
    std::string inailDate = c.get(R::datainail);
    // Zero bytes are dropped from the stored date, so a field holding nothing else becomes an
    // empty text.
    std::erase(inailDate, '\0');
    return {{"Irpef", c.get(R::Irpef)},
            {"datainail", inailDate},
            {"inail", c.get(R::inail)},
            {"Medio1", std::int64_t{c.get(R::Medio1)}},
            {"Medio2", std::int64_t{c.get(R::Medio2)}},
            {"Medio3", std::int64_t{c.get(R::Medio3)}},
            {"Mensile1", std::int64_t{c.get(R::Mensile1)}},
            {"Mensile2", std::int64_t{c.get(R::Mensile2)}},
            {"Mensile3", std::int64_t{c.get(R::Mensile3)}}};
}

// The institution is passed on as it is, with any blanks that pad it.
ReportRow headerRow(std::string_view storedInstitution, std::string_view elezione, std::string_view data) {
    return {{"Comune", std::string(storedInstitution)}, {"Elezione", std::string(elezione)}, {"Data", std::string(data)}};
}

ReportRow ratesRow(const core::ContributionRates& rates) {
    using R = core::ContributionRates;
    return {{"ContrPrev", rates.get(R::ContrPrev)},
            {"IrapEnte", rates.get(R::IrapEnte)},
            {"ContrDip", rates.get(R::ContrDip)},
            {"foncred", rates.get(R::foncred)}};
}

// The start is searched forwards and the end backwards. With the first period from 01-05-24 to
// 31-05-24 and the others "//", the first search stops at once at PrimoDal and the second passes
// TerAl and SecAl before taking PrimoAl.
std::optional<ReportRow> periodRow(const EmployeeOvertimeRecord& first) {
    using R = EmployeeOvertimeRecord;
    std::optional<std::string> from, to;
    for (core::TextField start : {R::PrimoDal, R::SecDal, R::TerDal})
        if (!excluded(first.get(start))) {
            from = first.get(start);
            break;
        }
    for (core::TextField end : {R::TerAl, R::SecAl, R::PrimoAl})
        if (!excluded(first.get(end))) {
            to = first.get(end);
            break;
        }
    // The two searches are independent, so one may find a date and the other none; a row needs
    // both.
    if (!from || !to) return std::nullopt;
    return ReportRow{{"DataA", *from}, {"DataB", *to}};
}

}  // namespace payments
