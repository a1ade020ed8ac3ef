/*
 * Checks the row builders of the four statement layouts, then the choice of report and of layout
 * by election type. Small helpers turn plain numbers into statement, printed-matter and province
 * records, a row function is called on them, and expectFields reads the resulting fields back as
 * amounts. Several tests run a table of cases over one shared statement, so changing a slot shifts
 * the figures of several cases at once. Expectations are partial: a field that a case does not
 * name is not checked.
 */
#include "printouts/statement_rows.h"

#include "printouts/statement_adjustment.h"
#include "printouts/statement_test_support.h"

#include <gtest/gtest.h>

#include <map>

namespace printouts {
namespace {

using core::Currency;
using Slot = core::StatementRecord;
using testing::amount;
using testing::hasField;
using testing::storedAmount;

// Expected stored amounts; a field mapped to nothing must be left unset.
using Expected = std::map<std::string, std::optional<double>>;

// Fields are compared as the amounts they store, so one holding formatted text is judged by its
// value. A valued field missing from the row fails as well, because storedAmount then returns
// nothing, which equals no amount.
void expectFields(const ReportRow& row, const Expected& expected, const std::string& what) {
    for (const auto& [field, value] : expected) {
        if (value) EXPECT_EQ(storedAmount(row, field), amount(*value)) << what << ": " << field;
        else EXPECT_FALSE(hasField(row, field)) << what << ": " << field << " is set";
    }
}

// Slots not listed keep the value of a fresh record. Sub-cents such as 80.005 survive `amount`,
// which the rounding cases need.
Slot statement(std::initializer_list<std::pair<core::CurrencyField, double>> slots) {
    Slot s;
    for (const auto& [field, value] : slots) s.set(field, amount(value));
    return s;
}

// The second figure ends up in Stampanti1 on the single-level row but in TotCom on the two-level
// and Politiche_Regionali rows.
core::DivStRecord divSt(double state, double commune) {
    core::DivStRecord r;
    r.set(core::DivStRecord::TotStato, amount(state));
    r.set(core::DivStRecord::TotComune, amount(commune));
    return r;
}

// `increment` is taken off indennita before that line is divided, and comes out again as
// MagIndennità.
core::TprovRecord tprov(double province, double increment) {
    core::TprovRecord r;
    r.set(core::TprovRecord::TotProv, amount(province));
    r.set(core::TprovRecord::MagMis, amount(increment));
    return r;
}

TEST(StatementRowTest, SingleLevelHalves) {
    // The odd cents expose the rounding: 100.01 gives the State 50.01 and leaves 50, while 80.005
    // gives 40 and leaves 40.005. For Europee the State takes all of the 80.005, rounded to 80.01,
    // though assunzioni itself keeps its sub-cents.
    const Slot s = statement({{Slot::onorari, 1000}, {Slot::trasporti, 100.01}, {Slot::stampanti, 500.01},
                              {Slot::carico, 77.77}, {Slot::cabine, 33.33}, {Slot::assunzioni, 80.005},
                              {Slot::TotComune, 5}, {Slot::totale, 2000}, {Slot::acconti, 300}, {Slot::differenza, 1700}});
    struct Case {
        const char* what;
        const char* type;
        // Empty when there is no typed record. With one, its 30 and 40 replace the two halves of
        // the printed matter and TotProv carries 250.01, the rounded half of 500.01; without one
        // the halves are 250.01 and 250, and TotProv stays unset.
        std::optional<core::DivStRecord> typed;
        Expected expected;
    } cases[] = {
        {"Politiche, printed matter typed", "Politiche", divSt(30, 40),
         {{"onorari", 1000}, {"Stato1", 500}, {"Onorari1", 500}, {"Stato7", 50.01}, {"Trasporti1", 50},
          {"trasporti", 100.01}, {"Stato6", 30}, {"Stampanti1", 40}, {"stampanti", 500.01}, {"TotProv", 250.01},
          {"carico", 77.77}, {"cabine", 33.33}, {"Stato9", 40}, {"Assunzioni1", 40.005}, {"totale", 2000},
          {"acconti", 300}, {"differenza", 1700}, {"Conguaglio", {}}, {"carico2", {}}, {"Magonorari", {}},
          {"TotCom", {}}, {"CartStat", {}}}},
        {"Referendum, printed matter halved", "Referendum", std::nullopt,
         {{"Stato6", 250.01}, {"Stampanti1", 250}, {"stampanti", 500.01}, {"TotProv", {}}}},
        {"Europee: the hires are the State's", "Europee", std::nullopt,
         {{"Stato9", 80.01}, {"Assunzioni1", 0}, {"assunzioni", 80.005}}},
    };
    for (const Case& k : cases) expectFields(singleLevelStatementRow(k.type, s, k.typed, std::nullopt), k.expected, k.what);
}

// A line holding sub-cents is split as its halved amount is computed in double precision:
// 3.233,1099 gives the State 1.616,55 and the other body 1.616,5599, on every layout that halves.
TEST(StatementRowTest, ALineHoldingSubCentsIsHalvedAsComputed) {
    // Two of these lines fall on different sides of the half cent: 4321.2099 halves to 2160.60495,
    // kept as 2160.6049 and so rounded to 2160.60, while 100.0099 halves to 50.00495, kept as
    // 50.005 and so rounded to 50.01.
    const Slot s = statement({{Slot::onorari, 3233.1099}, {Slot::straordinario, 3233.1099}, {Slot::trasporti, 4321.2099},
                              {Slot::indennita, 100.0099}});
    const Expected halves = {{"Stato2", 1616.55}, {"Straordinario1", 1616.5599}, {"straordinario", 3233.1099}};
    Expected singleLevel = halves;
    // Stato1 cannot be among the shared halves, because the two-level row takes its fees from the
    // StationFeeSummary and not from the onorari slot.
    singleLevel.insert({{"Stato1", 1616.55}, {"Onorari1", 1616.5599}, {"Stato7", 2160.60}, {"Trasporti1", 2160.6099},
                        {"Stato4", 50.01}, {"Indennità1", 49.9999}});
    expectFields(singleLevelStatementRow("Politiche", s, std::nullopt, std::nullopt), singleLevel, "Politiche");
    expectFields(europeanCommunalStatementRow("Europee_Comunali", "26-05-24", s, std::nullopt), halves, "Europee_Comunali");
    // An all-zero summary, province and division are enough, since only the overtime line is
    // compared.
    const ReportRow twoLevel = twoLevelStatementRow("Provinciali", s, StationFeeSummary{}, tprov(0, 0), divSt(0, 0), std::nullopt);
    expectFields(twoLevel, halves, "Provinciali");
}

// The second amount handed to Conguaglio, 7, must not surface as Conguaglio1 or ConguaglioStato
// for this type; Conguaglio alone carries the 42.5.
TEST(StatementRowTest, AdjustmentFieldsJoinTheRowOnlyWhenGiven) {
    const Slot s = statement({{Slot::onorari, 10}});
    const ReportRow adjustment = Conguaglio("Politiche", {amount(42.5), amount(7)});
    const ReportRow row = singleLevelStatementRow("Politiche", s, std::nullopt, adjustment);
    expectFields(row, {{"Conguaglio", 42.5}, {"Conguaglio1", {}}, {"ConguaglioStato", {}}}, "Politiche");
}

// Type and date together decide the fraction: Referendum_Comunali gets five sixths on 12-06-22 but
// halves on 26-05-24, and Europee_Comunali gets halves even on 12-06-22. At five sixths 600
// divides evenly into 500 and 100, while 40 gives 33.33 and 6.67.
TEST(StatementRowTest, EuropeanAndReferendumWithTheCommune) {
    // This layout divides carico into Stato5 and carico2, and cabine into Magonorari and
    // MagonorariB, names that feeLineFields uses for the State's share of the fees.
    const Slot s = statement({{Slot::onorari, 600}, {Slot::carico, 600}, {Slot::cabine, 600}, {Slot::stampanti, 100},
                              {Slot::necessita, 40}});
    // A copy, so the other cases keep their undivided 40 of necessita. With CartStato typed,
    // necessità and its two shares drop to 0 and the 30 goes to CartStat.
    Slot typedPostal = s;
    typedPostal.set(Slot::CartStato, amount(30));
    struct Case {
        const char* what;
        const char* type;
        const char* date;
        Slot statement;
        Expected expected;
    } cases[] = {
        {"referendum of 12-06-22: five sixths", "Referendum_Comunali", "12-06-22", s,
         {{"Stato1", 500}, {"Onorari1", 100}, {"Stato5", 500}, {"carico2", 100}, {"carico", 600},
          {"Magonorari", 500}, {"MagonorariB", 100}, {"cabine", 600}, {"Stato6", 83.33}, {"Stampanti1", 16.67},
          {"Stato10", 33.33}, {"Necessità1", 6.67}, {"necessità", 40}, {"CartStat", 0}, {"CartReg", 0},
          {"ata", {}}, {"Ata1", {}}, {"TotProv", {}}}},
        {"referendum of another date: halves", "Referendum_Comunali", "26-05-24", s,
         {{"Stato1", 300}, {"Onorari1", 300}, {"Stato5", 300}, {"carico2", 300}, {"Magonorari", 300}}},
        {"european, postal division typed", "Europee_Comunali", "12-06-22", typedPostal,
         {{"Stato1", 300}, {"necessità", 0}, {"Stato10", 0}, {"Necessità1", 0}, {"CartStat", 30}, {"CartReg", 0}}},
    };
    for (const Case& k : cases)
        expectFields(europeanCommunalStatementRow(k.type, k.date, k.statement, std::nullopt), k.expected, k.what);
}

// Typed amounts come off the printed matter before it is halved: 1000 less 200 leaves 400 each,
// and less a further 100 for the province leaves 350 each. Provinciali_Comunali also prints the
// reduced 800 as stampanti, whereas Politiche_Comunali divides the full 1000 into 666.67 and
// 333.33.
TEST(StatementRowTest, TwoLevelLinesByType) {
    const Slot s = statement({{Slot::straordinario, 100}, {Slot::indennita, 100}, {Slot::stampanti, 1000},
                              {Slot::necessita, 30}, {Slot::cabine, 60}, {Slot::carico, 5}});
    // 420 less the 130 already borne by the State leaves 290: all of it in Stato1 for Comunali,
    // 145 on each side for Provinciali_Comunali.
    StationFeeSummary fees;
    fees.NormalFees = amount(420);
    fees.NormalStateShare = amount(130);
    struct Case {
        const char* type;
        // With an increment of 20, the 100 of indennita leaves 80: all to the State for
        // Provinciali, 40 each for Provinciali_Comunali, 53.33 and 26.67 for Politiche_Comunali,
        // which prints the 80 as indennità where the other two print 100.
        core::TprovRecord province;
        core::DivStRecord printed;
        // Politiche_Comunali prints two slots crossed: the field cabine takes the 30 of necessita,
        // and necessità the 60 of cabine. Stato10 and Necessità1 divide what the field cabine
        // shows, so 20 and 10 there, but 30 and 30 for Comunali.
        Expected expected;
    } cases[] = {
        {"Comunali", tprov(0, 0), divSt(0, 200),
         {{"Stato6", 400}, {"Stampanti1", 400}, {"stampanti", 1000}, {"TotCom", 200}, {"TotProv", 0},
          {"Stato2", 50}, {"Straordinario1", 50}, {"cabine", 60}, {"Stato10", 30}, {"Necessità1", 30},
          {"necessità", 30}, {"carico", 5}, {"Stato1", 290}, {"Onorari1", 0}}},
        {"Provinciali_Comunali", tprov(0, 0), divSt(0, 200),
         {{"stampanti", 800}, {"Stato6", 400}, {"Stampanti1", 400}, {"Stato1", 145}, {"Onorari1", 145}}},
        {"Provinciali", tprov(100, 20), divSt(0, 200),
         {{"Stato4", 80}, {"Indennità1", 0}, {"indennità", 100}, {"MagIndennità", 20}, {"TotProv", 100},
          {"Stato6", 350}, {"Stampanti1", 350}, {"stampanti", 1000}}},
        {"Provinciali_Comunali", tprov(0, 20), divSt(0, 0),
         {{"Stato4", 40}, {"Indennità1", 40}, {"indennità", 100}, {"MagIndennità", 20}}},
        {"Politiche_Comunali", tprov(0, 20), divSt(70, 200),
         {{"Stato4", 53.33}, {"Indennità1", 26.67}, {"indennità", 80}, {"Stato2", 66.67}, {"Straordinario1", 33.33},
          {"Stato6", 666.67}, {"Stampanti1", 333.33}, {"stampanti", 1000}, {"TotCom", 200}, {"TotProv", 70},
          {"cabine", 30}, {"Stato10", 20}, {"Necessità1", 10}, {"necessità", 60}}},
    };
    for (const Case& k : cases) {
        const ReportRow row = twoLevelStatementRow(k.type, s, fees, k.province, k.printed, std::nullopt);
        expectFields(row, k.expected, k.type);
        // Checked for each case: carico2 and CartStat belong to other layouts, and Conguaglio must
        // stay out when no adjustment is passed.
        expectFields(row, {{"Conguaglio", {}}, {"carico2", {}}, {"CartStat", {}}}, k.type);
    }
}

// What remains after the State's own part is divided two to one: fees of 1000 less 100 give 600
// and 300, special fees of 400 less 100 give 200 and 100, an allowance of 50 less 20 gives 20 and
// 10. onorari prints the reduced 900, but speciale the full 400.
TEST(StatementRowTest, PoliticheRegionaliTwoThirdsToTheState) {
    Slot s = statement({{Slot::straordinario, 100}, {Slot::stampanti, 300}, {Slot::necessita, 45},
                        {Slot::cabine, 100}, {Slot::carico, 66}, {Slot::TotComune, 34}, {Slot::CartStato, 30.004},
                        {Slot::CartRegione, 15}, {Slot::indennita, 50}});
    StationFeeSummary fees;
    fees.NormalFees = amount(1000);
    fees.NormalStateShare = amount(100);
    fees.SpecialFees = amount(400);
    fees.SpecialStateShare = amount(100);
    // Supplies the 9 of Conguaglio; the 66.67 and 33.33 expected in Conguaglio1 and Conguaglio2 do
    // not come from it.
    const ReportRow adjustment = Conguaglio("Politiche_Regionali", {amount(9), amount(1)});
    struct Case {
        const char* what;
        // A division counts as typed when its two amounts do not add up to zero. Then stampanti
        // and both its shares are 0 and the 120 and 80 go to TotProv and TotCom; 5 and -5 cancel
        // out, so the 300 is divided as usual.
        core::DivStRecord printed;
        Expected expected;
    } cases[] = {
        {"no division typed", divSt(0, 0),
         {{"onorari", 900}, {"Stato1", 600}, {"Onorari1", 300}, {"Magonorari", 100}, {"speciale", 400},
          {"Stato3", 200}, {"Speciale1", 100}, {"MagSpeciale", 100}, {"Stato2", 66.67}, {"Straordinario1", 33.33},
          {"carico", 66}, {"carico2", 34}, {"indennità", 30}, {"Stato4", 20}, {"Indennità1", 10},
          {"MagIndennità", 20}, {"stampanti", 300}, {"Stato6", 200}, {"Stampanti1", 100}, {"TotCom", 0},
          {"TotProv", 0}, {"cabine", 45}, {"Stato10", 30}, {"Necessità1", 15}, {"necessità", 100},
          {"Conguaglio1", 66.67}, {"Conguaglio2", 33.33}, {"Conguaglio", 9}, {"ConguaglioStato", {}},
          {"CartStat", {}}}},
        {"division typed", divSt(120, 80),
         {{"stampanti", 0}, {"Stato6", 0}, {"Stampanti1", 0}, {"TotCom", 80}, {"TotProv", 120}}},
        {"typed amounts that cancel out count as none", divSt(5, -5),
         {{"stampanti", 300}, {"Stato6", 200}, {"TotCom", 0}, {"TotProv", 0}}},
    };
    // The province total of 7 must not show up: in this layout TotProv comes from the printed
    // division.
    for (const Case& k : cases)
        expectFields(politicheRegionaliStatementRow(s, fees, tprov(7, 20), k.printed, adjustment), k.expected, k.what);
}

// The date is read per type: 14-05-23 gives Comunali the c19 report but Regionali the plain one,
// which changes to c19 on 25-06-23. The single-level types share rendstamp.rpt.
TEST(StatementReportTest, ByTypeAndDate) {
    struct Case {
        const char* type;
        const char* date;
        const char* report;
    } cases[] = {
        {"Provinciali_Comunali", "26-05-24", "rendprocom.rpt"}, {"Comunali", "06-05-12", "rendcom.rpt"},
        {"Comunali", "14-05-23", "rendcomc19.rpt"},             {"Comunali", "26-05-24", "rendprovC.rpt"},
        {"Politiche_Comunali", "14-05-23", "rendripp.rpt"},     {"Provinciali", "25-06-23", "rendprov.rpt"},
        {"Regionali", "25-06-23", "rendregc19.rpt"},            {"Regionali", "14-05-23", "rendreg.rpt"},
        {"Politiche_Regionali", "24-02-13", "rendripr.rpt"},    {"Referendum_Comunali", "12-06-22", "rendrippcong.rpt"},
        {"Europee_Comunali", "09-06-24", "rendripe.rpt"},       {"Politiche", "25-09-22", "rendstamp.rpt"},
        {"Europee", "09-06-24", "rendstamp.rpt"},               {"Referendum", "12-06-22", "rendstamp.rpt"},
    };
    for (const Case& k : cases) EXPECT_EQ(statementReport(k.type, k.date), k.report) << k.type << " " << k.date;
}

// A name that matches no other layout falls back to SingleLevel instead of failing.
TEST(StatementLayoutTest, DispatchByType) {
    EXPECT_EQ(statementLayout("Regionali"), StatementLayout::TwoLevel);
    EXPECT_EQ(statementLayout("Politiche_Comunali"), StatementLayout::TwoLevel);
    EXPECT_EQ(statementLayout("Politiche_Regionali"), StatementLayout::PoliticheRegionali);
    EXPECT_EQ(statementLayout("Referendum_Comunali"), StatementLayout::EuropeanCommunal);
    EXPECT_EQ(statementLayout("Europee"), StatementLayout::SingleLevel);
    EXPECT_EQ(statementLayout("regionali"), StatementLayout::SingleLevel);   // names compare exactly
}

}  // namespace
}  // namespace printouts
