/*
 * Checks the liquidation amounts in halves and in sixths, then the choice of report. The employees
 * are built in memory by employee(), and fields are looked up by name with text(), so the
 * expectations compare what the report would receive as text. That makes the kind of value
 * visible: an amount stored as shown text reads "300,00", while one stored as a Currency reads
 * "60".
 */
#include "printouts/statement_liquidation.h"

#include <gtest/gtest.h>

namespace printouts {
namespace {

using Employee = core::EmployeeOvertimeRecord;
using C = core::OvertimeControlRecord;

// The text must be a valid decimal with a point, as both conversions are dereferenced unchecked;
// the literals here are.
core::Currency cy(const char* text) {
    return *core::Currency::fromDecimal(*core::DecimalDigits::parse(text), core::Rounding::HalfToEven);
}
// A missing field gives a text that matches no expected amount, so the failure message names the
// field instead of showing an empty value.
std::string text(const ReportRow& row, const std::string& name) {
    for (const auto& [n, v] : row)
        if (n == name) return db::valueText(v);
    return "(no field " + name + ")";
}

// Hours are set for period 1 only, which leaves the period-2 charges at zero. The stored
// contribution and IRAP are free arguments unrelated to those hours: the row is computed from
// hours and rates, the totals from the stored charges, and the test can tell the two apart.
EmployeeOvertime employee(const char* dovuto, const char* cpStato, const char* irap) {
    EmployeeOvertime e;
    Employee& r = e.employee;
    r.set(Employee::CompDf, cy("10"));
    r.set(Employee::CompNof, cy("12.5"));
    r.set(Employee::CompNef, cy("15"));
    r.set(Employee::P1df, 3);
    r.set(Employee::P1nf, 2);
    r.set(Employee::P1nef, 1);
    r.set(Employee::AliCpStato, cy("23.8"));
    r.set(Employee::AliIrap, cy("8.5"));
    r.set(Employee::Dovuto, cy(dovuto));
    r.set(Employee::CpStato, cy(cpStato));
    r.set(Employee::Irap, cy(irap));
    return e;
}

// The stored charges add up to 600 of contribution and 120 of IRAP. In halves that is 300 and 60 a
// side; in sixths Com takes 500 and MCom 100, while the first employee's gross of 600 goes the
// other way, 100 to MetaC and 500 to MetaP.
TEST(StatementLiquidation, ChargesOnThePayOfPeriodsOneAndTwoAndTheGrossInHalvesOrSixths) {
    C control;
    control.set(C::inail, cy("60"));
    control.set(C::InailPrimo, cy("4"));
    const ElectionEmployees employees = {employee("600", "400", "100"), employee("0.05", "200", "20")};

    const struct {
        bool sixths;
        const char *metaC, *metaP, *com, *prov, *mCom, *mProv, *inailC, *inailP;
    } cases[] = {
        {false, "300,00", "300,00", "300,00", "300,00", "60,00", "60", "30,00", "30"},
        {true, "100,00", "500,00", "500,00", "100,00", "100,00", "20", "10,00", "50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sixths);
        const ReportRow first = liquidationRow(employees[0], c.sixths);
        const ReportRow totals = liquidationTotals(employees, control, c.sixths);
        EXPECT_EQ(first.size(), 79u);
        // Period 1 pays 3 × 10 + 2 × 12.5 + 1 × 15 = 70, and 23.8 percent of it is 16.66. The
        // charges of a period are the same in both cases, since the sixths do not touch them.
        EXPECT_EQ(text(first, "CpStatoPrimo"), "16,66");
        EXPECT_EQ(text(first, "CpIrapPrimo"), "5,95");
        EXPECT_EQ(text(first, "CpStatoSecondo"), "0");
        EXPECT_EQ(text(first, "MetaC"), c.metaC);
        EXPECT_EQ(text(first, "MetaP"), c.metaP);
        EXPECT_EQ(text(totals, "Com"), c.com);
        EXPECT_EQ(text(totals, "Prov"), c.prov);
        EXPECT_EQ(text(totals, "MCom"), c.mCom);
        EXPECT_EQ(text(totals, "MProv"), c.mProv);
        EXPECT_EQ(text(totals, "InailC"), c.inailC);
        EXPECT_EQ(text(totals, "InailP"), c.inailP);
        EXPECT_EQ(text(totals, "InailPrimo"), "4") << "both periods' INAIL, whatever is ticked";
        EXPECT_EQ(text(totals, "InailSecondo"), "0");
    }
    // An odd cent: the second part is the rest, so the two add up to the gross.
    const ReportRow halves = liquidationRow(employees[1], false);
    EXPECT_EQ(text(halves, "MetaC"), "0,03");
    EXPECT_EQ(text(halves, "MetaP"), "0,02");
    // No employees give a sum of zero, still shown with its decimals.
    EXPECT_EQ(text(liquidationTotals({}, C{}, false), "Com"), "0,00");

    // Changing either the date or the type alone is enough to return to halves.
    EXPECT_TRUE(sharedInSixths("Referendum_Comunali", "12-06-22"));
    EXPECT_FALSE(sharedInSixths("Referendum_Comunali", "12-06-23"));
    EXPECT_FALSE(sharedInSixths("Comunali", "12-06-22"));
}

// The pairs that differ only in their periods matter most: "Europee_Comunali" loses its own report
// when it has the fifth period and "Referendum_Comunali" when it has the fourth, while
// "Provinciali_Comunali" gains one with the fourth. "Altre_Regionali_X" shows that the name is
// searched for inside the type.
TEST(StatementLiquidation, TheReportFollowsTheTypeAndThePeriodsTheElectionHas) {
    const ExtraPeriods none{}, fourth{true, false}, both{true, true};
    const struct {
        const char* type;
        ExtraPeriods periods;
        const char* report;
    } cases[] = {
        {"Provinciali_Comunali", fourth, "liqstrq_p.rpt"}, {"Provinciali", fourth, "liqstr_p_r.rpt"},
        {"Regionali", fourth, "liqstr_p_r.rpt"},           {"Europee", fourth, "liqstr_p_r.rpt"},
        {"Politiche_Comunali", fourth, "liqstrqpc.rpt"},   {"Politiche_Regionali", both, "liqstrapr.rpt"},
        {"Referendum", fourth, "liqstrre.rpt"},            {"Europee_Comunali", both, "liqstr.rpt"},
        {"Referendum_Comunali", fourth, "liqstr.rpt"},     {"Comunali", none, "liqstr.rpt"},
        {"Europee_Comunali", none, "liqstrqec.rpt"},       {"Referendum_Comunali", none, "liqstrr_c.rpt"},
        {"Provinciali_Comunali", none, "liqstr.rpt"},      {"Altre_Regionali_X", fourth, "liqstrq_r.rpt"},
    };
    for (const auto& c : cases) EXPECT_EQ(statementLiquidationReport(c.type, c.periods), c.report) << c.type;
}

}  // namespace
}  // namespace printouts
