/*
 * Turns a stored expense statement into the single row its report prints. statementLayout sorts
 * the election types into four layouts, each with its own builder, and statementReport names the
 * report; layout, row and report must all come from the same type. A builder takes each line's
 * amount from the record, divides it between the State and the other body, and closes with the
 * stored totals. The fields are matched by name, and the same slot or field can carry a different
 * line in another layout, so a change in one builder says nothing about the others.
 */
#include "printouts/statement_rows.h"

#include "core/number_writers.h"
#include "printouts/statement_shares.h"
#include "statement/statement_total.h"

#include <cstdint>

namespace printouts {

using core::AmountFormat;
using core::Currency;
using Slot = core::StatementRecord;

namespace {

// The whole number 0, as some lines set a share that has nothing.
const db::Value kZero = std::int64_t{0};

// Only the two shares are added; the caller adds the line's whole amount itself, before or after
// them.
void addShares(ReportRow& row, const char* stateField, const char* otherField, const LineShares& shares) {
    row.emplace_back(stateField, shares.state);
    row.emplace_back(otherField, shares.other);
}

// With no adjustment the row gets no adjustment fields at all, rather than fields set to zero.
void append(ReportRow& row, const std::optional<ReportRow>& fields) {
    if (fields) row.insert(row.end(), fields->begin(), fields->end());
}

// The totals are copied as stored, not added up again from the lines of the row, so they do not
// follow a change made to a line here.
void addTotals(ReportRow& row, const Slot& s) {
    row.emplace_back("totale", s.get(Slot::totale));
    row.emplace_back("acconti", s.get(Slot::acconti));
    row.emplace_back("differenza", s.get(Slot::differenza));
}

// m/d of the line shown as money (the text the field stores), and the rest of the line.
struct TextShares {
    // Kept as text so that the row holds exactly the figure the remainder was computed from.
    std::string state;
    Currency other;
};
// The other share is the amount less the State's as shown, so the two add up to the line. For 100
// at five sixths the State's text is "83,33" and the rest 16.67; for 0.05 in halves they are
// "0,03" and 0.02.
TextShares textSplit(Currency amount, int m, int d) {
    const std::string state = AmountFormat::show(amount.toDouble() / d * m);
    return {state, amount - AmountFormat::readBack(state).value_or(Currency{})};
}

}  // namespace

// The match is on the whole type. A type not named here, such as "Europee" or "Referendum", takes
// the single-level layout.
StatementLayout statementLayout(std::string_view type) {
    if (type == "Provinciali" || type == "Provinciali_Comunali" || type == "Comunali" ||
        type == "Politiche_Comunali" || type == "Regionali")
        return StatementLayout::TwoLevel;
    if (type == "Politiche_Regionali") return StatementLayout::PoliticheRegionali;
    if (type == "Europee_Comunali" || type == "Referendum_Comunali") return StatementLayout::EuropeanCommunal;
    return StatementLayout::SingleLevel;
}

// Divides the lines in halves, except where shares were typed or belong to the State alone;
// `carico` and `cabine` are printed whole. `typed` decides the printed-matter line only.
ReportRow singleLevelStatementRow(std::string_view type, const Slot& s, const std::optional<core::DivStRecord>& typed,
                                  const std::optional<ReportRow>& adjustment) {
    const auto half = [](Currency amount) { return LineShareSplit(amount, 1, 2); };
    ReportRow row;
    row.emplace_back("onorari", s.get(Slot::onorari));
    addShares(row, "Stato1", "Onorari1", half(s.get(Slot::onorari)));
    append(row, adjustment);
    row.emplace_back("straordinario", s.get(Slot::straordinario));
    addShares(row, "Stato2", "Straordinario1", half(s.get(Slot::straordinario)));
    addShares(row, "Stato3", "Speciale1", half(s.get(Slot::speciale)));
    row.emplace_back("speciale", s.get(Slot::speciale));
    row.emplace_back("carico", s.get(Slot::carico));
    addShares(row, "Stato4", "Indennità1", half(s.get(Slot::indennita)));
    row.emplace_back("indennità", s.get(Slot::indennita));
    // The `ata` line is kept in the slot named TotStato, which is a line amount here and not a
    // total; the other builders that print `ata` read it from there too.
    addShares(row, "Stato5", "Ata1", half(s.get(Slot::TotStato)));
    row.emplace_back("ata", s.get(Slot::TotStato));

    const Currency printed = s.get(Slot::stampanti);
    // Typed shares are printed as they are, even where they do not add up to the line, and TotProv
    // then carries the computed half beside them. Without them the line is halved as shown text,
    // 100.03 giving "50,02" and 50.01, and TotProv is left out of the row.
    if (typed) {
        row.emplace_back("Stato6", typed->get(core::DivStRecord::TotStato));
        row.emplace_back("Stampanti1", typed->get(core::DivStRecord::TotComune));
        row.emplace_back("stampanti", printed);
        row.emplace_back("TotProv", half(printed).state);
    } else {
        const TextShares shares = textSplit(printed, 1, 2);
        row.emplace_back("Stato6", shares.state);
        row.emplace_back("Stampanti1", shares.other);
        row.emplace_back("stampanti", printed);
    }

    addShares(row, "Stato7", "Trasporti1", half(s.get(Slot::trasporti)));
    row.emplace_back("trasporti", s.get(Slot::trasporti));
    addShares(row, "Stato8", "Disciplina1", half(s.get(Slot::disciplina)));
    row.emplace_back("disciplina", s.get(Slot::disciplina));
    if (type == "Europee") {
        // The European elections' hires are the State's alone.
        row.emplace_back("Stato9", AmountFormat::round(s.get(Slot::assunzioni)));
        row.emplace_back("Assunzioni1", kZero);
    } else {
        addShares(row, "Stato9", "Assunzioni1", half(s.get(Slot::assunzioni)));
    }
    row.emplace_back("assunzioni", s.get(Slot::assunzioni));
    addShares(row, "Stato10", "Necessità1", half(s.get(Slot::necessita)));
    row.emplace_back("necessità", s.get(Slot::necessita));
    addShares(row, "Stato11", "Missioni1", half(s.get(Slot::missioni)));
    row.emplace_back("missioni", s.get(Slot::missioni));
    row.emplace_back("cabine", s.get(Slot::cabine));
    addTotals(row, s);
    return row;
}

// All divided lines share one fraction, m/d for the State: five sixths for the election that
// isFiveSixthsElection recognises by type and date, one half otherwise. The adjustment fields go
// in just ahead of the overtime line.
ReportRow europeanCommunalStatementRow(std::string_view type, std::string_view date, const Slot& s,
                                       const std::optional<ReportRow>& adjustment) {
    const bool fiveSixths = statement::isFiveSixthsElection(type, date);
    const int m = fiveSixths ? 5 : 1;
    const int d = fiveSixths ? 6 : 2;
    const auto split = [&](Currency amount) { return LineShareSplit(amount, m, d); };
    const auto line = [&](ReportRow& row, const char* stateField, const char* otherField, const char* amountField,
                          Currency amount) {
        addShares(row, stateField, otherField, split(amount));
        row.emplace_back(amountField, amount);
    };

    ReportRow row;
    row.emplace_back("onorari", s.get(Slot::onorari));
    addShares(row, "Stato1", "Onorari1", split(s.get(Slot::onorari)));
    append(row, adjustment);
    row.emplace_back("straordinario", s.get(Slot::straordinario));
    addShares(row, "Stato2", "Straordinario1", split(s.get(Slot::straordinario)));
    line(row, "Stato3", "Speciale1", "speciale", s.get(Slot::speciale));
    // Stato5 belongs to the `carico` line in this layout, with `carico2` as the other share.
    // Elsewhere it holds the State's share of `ata`, a line this row does not have.
    line(row, "Stato5", "carico2", "carico", s.get(Slot::carico));
    line(row, "Stato4", "Indennità1", "indennità", s.get(Slot::indennita));
    const TextShares printed = textSplit(s.get(Slot::stampanti), m, d);
    row.emplace_back("Stato6", printed.state);
    row.emplace_back("Stampanti1", printed.other);
    row.emplace_back("stampanti", s.get(Slot::stampanti));
    line(row, "Stato7", "Trasporti1", "trasporti", s.get(Slot::trasporti));
    line(row, "Stato8", "Disciplina1", "disciplina", s.get(Slot::disciplina));
    line(row, "Stato9", "Assunzioni1", "assunzioni", s.get(Slot::assunzioni));

    const Currency postalState = s.get(Slot::CartStato);
    const Currency postalOther = s.get(Slot::CartRegione);
    // One positive share is enough to count as a typed division. With 0 and 25 stored, the
    // computed line is zeroed and the row prints "0,00" and "25,00"; only when neither is positive
    // is the `necessita` slot divided by m/d.
    if (postalState <= Currency{} && postalOther <= Currency{}) {
        line(row, "Stato10", "Necessità1", "necessità", s.get(Slot::necessita));
        row.emplace_back("CartStat", kZero);
        row.emplace_back("CartReg", kZero);
    } else {
        // A division typed in the statement replaces the computed one.
        row.emplace_back("Stato10", kZero);
        row.emplace_back("Necessità1", kZero);
        row.emplace_back("necessità", kZero);
        row.emplace_back("CartStat", AmountFormat::show(postalState));
        row.emplace_back("CartReg", AmountFormat::show(postalOther));
    }
    line(row, "Stato11", "Missioni1", "missioni", s.get(Slot::missioni));

    // The booths' shares are printed in the two Magonorari fields: in halves, 100.03 puts "50,02"
    // in Magonorari and 50.01 in MagonorariB.
    const TextShares booths = textSplit(s.get(Slot::cabine), m, d);
    row.emplace_back("cabine", s.get(Slot::cabine));
    row.emplace_back("Magonorari", booths.state);
    row.emplace_back("MagonorariB", booths.other);
    addTotals(row, s);
    return row;
}

// The State's share comes from typeShare, which depends on the type, and the other body gets the
// remainder, so each divided line adds up. `province` supplies the presidents' increment for every
// type, but its TotProv amount is printed only when the type is not "Politiche_Comunali"; that
// type prints the typed State share in the same field.
ReportRow twoLevelStatementRow(std::string_view type, const Slot& s, const StationFeeSummary& fees,
                               const core::TprovRecord& province, const core::DivStRecord& printedMatter,
                               const std::optional<ReportRow>& adjustment) {
    const bool politicheComunali = type == "Politiche_Comunali";
    const auto line = [&](ReportRow& row, const char* amountField, const char* stateField, const char* otherField,
                          Currency amount) {
        const Currency state = typeShare(type, amount);
        row.emplace_back(amountField, amount);
        row.emplace_back(stateField, state);
        row.emplace_back(otherField, amount - state);
    };
    const Currency provinceAmount = AmountFormat::round(province.get(core::TprovRecord::TotProv));
    const Currency increment = AmountFormat::round(province.get(core::TprovRecord::MagMis));
    const Currency communeShare = AmountFormat::round(printedMatter.get(core::DivStRecord::TotComune));
    const Currency typedStateShare = AmountFormat::round(printedMatter.get(core::DivStRecord::TotStato));

    // The fee lines open the row and come from the station summary, not from the fee slots of the
    // statement.
    ReportRow row = feeLineFields(type, fees);
    line(row, "straordinario", "Stato2", "Straordinario1", s.get(Slot::straordinario));
    row.emplace_back("carico", s.get(Slot::carico));

    // The increment of the presidents' reimbursement is the State's alone.
    const Currency reimbursement = s.get(Slot::indennita) - increment;
    // With 120 stored and an increment of 20, the two combined types divide 100.
    // "Politiche_Comunali" also prints 100 as the line, while "Provinciali_Comunali" prints the
    // full 120. The remaining types give the whole 100 to the State and nothing to the other body,
    // and print 120.
    if (politicheComunali || type == "Provinciali_Comunali") {
        const Currency state = typeShare(type, reimbursement);
        row.emplace_back("Stato4", state);
        row.emplace_back("Indennità1", reimbursement - state);
        row.emplace_back("indennità", politicheComunali ? reimbursement : s.get(Slot::indennita));
    } else {
        row.emplace_back("Stato4", AmountFormat::round(reimbursement));
        row.emplace_back("Indennità1", kZero);
        row.emplace_back("indennità", s.get(Slot::indennita));
    }
    row.emplace_back("MagIndennità", increment);
    line(row, "ata", "Stato5", "Ata1", s.get(Slot::TotStato));

    const Currency printed = s.get(Slot::stampanti);
    // For this type the whole line is divided and the typed shares are only shown beside it,
    // without being taken off first.
    if (politicheComunali) {
        const Currency state = typeShare(type, printed);
        row.emplace_back("Stato6", state);
        row.emplace_back("Stampanti1", printed - state);
        row.emplace_back("TotCom", communeShare);
        row.emplace_back("stampanti", printed);
        row.emplace_back("TotProv", typedStateShare);
    } else {
        // What the Commune typed and what the Province bears alone are not divided.
        const Currency divided = printed - (communeShare + provinceAmount);
        // With 100 of printed matter, 30 typed for the Commune and 10 borne by the Province, only
        // 60 is divided.
        const Currency state = typeShare(type, divided);
        row.emplace_back("Stato6", state);
        row.emplace_back("Stampanti1", divided - state);
        row.emplace_back("TotCom", communeShare);
        // "Provinciali_Comunali" prints the divided part as the line, 60 in that example; the
        // others print the full 100 although their shares add up to 60.
        row.emplace_back("stampanti", type == "Provinciali_Comunali" ? divided : printed);
        row.emplace_back("TotProv", provinceAmount);
    }
    line(row, "trasporti", "Stato7", "Trasporti1", s.get(Slot::trasporti));
    line(row, "disciplina", "Stato8", "Disciplina1", s.get(Slot::disciplina));
    line(row, "assunzioni", "Stato9", "Assunzioni1", s.get(Slot::assunzioni));

    // The booths line: slot 10 for "Politiche_Comunali", slot 15 for the others, and the other
    // slot printed as the postal line.
    const Currency booths = politicheComunali ? s.get(Slot::necessita) : s.get(Slot::cabine);
    const Currency postal = politicheComunali ? s.get(Slot::cabine) : s.get(Slot::necessita);
    // Only the booths are divided, and their shares go to Stato10 and Necessità1 while the amount
    // goes to `cabine`. The postal amount is printed whole in `necessità`, so that field is not
    // the sum of the shares whose names resemble it.
    const Currency boothsState = typeShare(type, booths);
    row.emplace_back("Stato10", boothsState);
    row.emplace_back("Necessità1", booths - boothsState);
    row.emplace_back("cabine", booths);
    line(row, "missioni", "Stato11", "Missioni1", s.get(Slot::missioni));
    row.emplace_back("necessità", postal);
    append(row, adjustment);
    addTotals(row, s);
    return row;
}

// Divides through stateTwoThirds, with the other body taking the remainder. Fees come from the
// station summary, first and ballot rounds on lines of their own, and the postal and booth amounts
// are printed in each other's fields.
ReportRow politicheRegionaliStatementRow(const Slot& s, const StationFeeSummary& fees, const core::TprovRecord& province,
                                         const core::DivStRecord& printedMatter,
                                         const std::optional<ReportRow>& adjustment) {
    const auto line = [](ReportRow& row, const char* amountField, const char* stateField, const char* otherField,
                         Currency amount) {
        const Currency state = stateTwoThirds(amount);
        row.emplace_back(amountField, amount);
        row.emplace_back(stateField, state);
        row.emplace_back(otherField, amount - state);
    };
    // A fee line: the rest after the State's share from the tables, divided two thirds / one third.
    const auto feeLine = [](ReportRow& row, const char* amountField, Currency amount, const char* stateField,
                            const char* regionField, const char* tableField, Currency tableShare, bool printRest) {
        // The table share is taken off before the division and printed in its own field, so the
        // three parts together make up the whole fee. Of a fee of 100 with 10 from the tables,
        // only 90 is divided.
        const Currency rest = AmountFormat::round(amount - tableShare);
        const Currency state = stateTwoThirds(rest);
        // The two fee groups differ in the amount they print: `onorari` and `onorariB` show the
        // rest, 90 in that example, while `speciale` and `specialeB` show the full 100.
        row.emplace_back(amountField, printRest ? rest : amount);
        row.emplace_back(stateField, state);
        row.emplace_back(regionField, AmountFormat::round(rest - state));
        row.emplace_back(tableField, tableShare);
    };
    const Currency increment = AmountFormat::round(province.get(core::TprovRecord::MagMis));
    const Currency typedState = AmountFormat::round(printedMatter.get(core::DivStRecord::TotStato));
    // Kept as shown text because that is what TotCom stores; the test for typed shares below reads
    // this same text back.
    const std::string typedOther = AmountFormat::show(printedMatter.get(core::DivStRecord::TotComune));

    ReportRow row;
    feeLine(row, "onorari", fees.NormalFees, "Stato1", "Onorari1", "Magonorari", fees.NormalStateShare, true);
    feeLine(row, "onorariB", fees.NormalBallotFees, "Stato1B", "Onorari1B", "MagonorariB", fees.NormalBallotStateShare,
            true);
    line(row, "straordinario", "Stato2", "Straordinario1", s.get(Slot::straordinario));
    feeLine(row, "speciale", fees.SpecialFees, "Stato3", "Speciale1", "MagSpeciale", fees.SpecialStateShare, false);
    feeLine(row, "specialeB", fees.SpecialBallotFees, "Stato3B", "Speciale1B", "MagSpecialeB",
            fees.SpecialBallotStateShare, false);
    // The overtime shares as the statement entry stored them.
    row.emplace_back("carico", s.get(Slot::carico));
    row.emplace_back("carico2", s.get(Slot::TotComune));
    line(row, "indennità", "Stato4", "Indennità1", s.get(Slot::indennita) - increment);
    row.emplace_back("MagIndennità", increment);
    line(row, "ata", "Stato5", "Ata1", s.get(Slot::TotStato));
    // When the typed shares come to zero the line is divided by computation and both typed fields
    // are zero. Otherwise the three computed fields are zeroed and the typed shares stand alone,
    // so the expense does not appear twice.
    if (typedState + AmountFormat::readBack(typedOther).value_or(Currency{}) == Currency{}) {
        line(row, "stampanti", "Stato6", "Stampanti1", s.get(Slot::stampanti));
        row.emplace_back("TotCom", kZero);
        row.emplace_back("TotProv", kZero);
    } else {
        for (const char* field : {"stampanti", "Stato6", "Stampanti1"}) row.emplace_back(field, kZero);
        row.emplace_back("TotCom", typedOther);
        row.emplace_back("TotProv", typedState);
    }
    line(row, "trasporti", "Stato7", "Trasporti1", s.get(Slot::trasporti));
    line(row, "disciplina", "Stato8", "Disciplina1", s.get(Slot::disciplina));
    line(row, "assunzioni", "Stato9", "Assunzioni1", s.get(Slot::assunzioni));
    // The postal line as divided in the statement, printed in the booths' field.
    row.emplace_back("cabine", s.get(Slot::necessita));
    // These shares are the stored ones and are not derived from the amount in `cabine`, so nothing
    // here makes them add up to it.
    row.emplace_back("Stato10", AmountFormat::round(s.get(Slot::CartStato)));
    row.emplace_back("Necessità1", s.get(Slot::CartRegione));
    line(row, "missioni", "Stato11", "Missioni1", s.get(Slot::missioni));
    // The booths, printed in the postal field with their shares in the adjustment's fields.
    const std::string boothsState = AmountFormat::show(s.get(Slot::cabine).toDouble() * 2 / 3);
    row.emplace_back("necessità", s.get(Slot::cabine));
    // Conguaglio gives this type the single field "Conguaglio", so its result does not collide
    // with the two names borrowed here. Booths of 100 give "66,67" and a remainder of 33.33.
    row.emplace_back("Conguaglio1", boothsState);
    row.emplace_back("Conguaglio2", s.get(Slot::cabine) - AmountFormat::readBack(boothsState).value_or(Currency{}));
    append(row, adjustment);
    addTotals(row, s);
    return row;
}

// The date counts only for "Comunali" and "Regionali", where particular elections have a report of
// their own, and it is compared as text in day-month-year form. Types not named take the last
// report, which are the same ones statementLayout sends to the single-level row.
std::string_view statementReport(std::string_view type, std::string_view date) {
    if (type == "Provinciali_Comunali") return "rendprocom.rpt";
    if (type == "Comunali") return date == "06-05-12" ? "rendcom.rpt" : date == "14-05-23" ? "rendcomc19.rpt" : "rendprovC.rpt";
    if (type == "Politiche_Comunali") return "rendripp.rpt";
    if (type == "Provinciali") return "rendprov.rpt";
    if (type == "Regionali") return date == "25-06-23" ? "rendregc19.rpt" : "rendreg.rpt";
    if (type == "Politiche_Regionali") return "rendripr.rpt";
    if (type == "Referendum_Comunali") return "rendrippcong.rpt";
    if (type == "Europee_Comunali") return "rendripe.rpt";
    return "rendstamp.rpt";
}

}  // namespace printouts
