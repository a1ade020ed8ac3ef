/*
 * Computes the liquidation rows and picks their report. liquidationRow works out one employee's
 * split gross and the charges of periods 1 and 2 from hours and tariffs, while liquidationTotals
 * adds up the charges already stored in the employees' records. Both take the same `sixths` flag,
 * which sharedInSixths derives from type and date, and must get the same value or rows and totals
 * will be divided differently. In each split the second share is the remainder, so no cent is
 * lost.
 */
#include "printouts/statement_liquidation.h"

#include "core/number_writers.h"

namespace printouts {
namespace {

using Employee = core::EmployeeOvertimeRecord;
using core::AmountFormat;
using core::Currency;

// A quotient in floating point, rounded to cents as the program shows amounts.
Currency part(Currency amount, double divisor, int times = 1) {
    return AmountFormat::round(amount.toDouble() / divisor * times);
}

// The pay of one period (hours paid by kind at the tariffs, each rounded) and the employer pension
// contribution and IRAP on it.
struct PeriodCharges {
    // Both amounts are already rounded to cents.
    Currency employer;
    Currency irap;
};
PeriodCharges chargesOn(const Employee& r, const core::PeriodFields& period) {
    // Each kind of hours is rounded before the sum, so the pay is a sum of whole cents. With
    // tariffs 10, 12.5 and 15 and 3, 2 and 1 hours it is 30 + 25 + 15 = 70.
    const Currency pay = AmountFormat::round(r.get(Employee::CompDf) * r.get(period.paidDay)) +
                         AmountFormat::round(r.get(Employee::CompNof) * r.get(period.paidFn)) +
                         AmountFormat::round(r.get(Employee::CompNef) * r.get(period.paidNf));
    const auto percent = [&](core::CurrencyField rate) {
        // The rate is a percentage: 70 at 23.8 gives 1666, divided by 100 to 16.66.
        return AmountFormat::round(pay.times(r.get(rate), core::Rounding::HalfToEven).toDouble() / 100.0);
    };
    return {percent(Employee::AliCpStato), percent(Employee::AliIrap)};
}

}  // namespace

bool sharedInSixths(std::string_view type, std::string_view date) {
    // Both texts must match exactly; the same date with another type is shared in halves.
    return type == "Referendum_Comunali" && date == "12-06-22";
}

ReportRow liquidationRow(const EmployeeOvertime& employee, bool sixths) {
    const Employee& r = employee.employee;
    const PeriodCharges first = chargesOn(r, Employee::periods[0]);
    const PeriodCharges second = chargesOn(r, Employee::periods[1]);
    const Currency gross = r.get(Employee::Dovuto);
    // For a gross of 0.05 in halves, 0.025 rounds up to 0.03 and MetaP gets the remaining 0.02.
    const Currency metaC = part(gross, sixths ? 6 : 2);
    ReportRow row = employeeRow(employee);
    row.emplace_back("MetaC", AmountFormat::show(metaC));
    row.emplace_back("MetaP", AmountFormat::show(AmountFormat::round(gross - metaC)));
    row.emplace_back("CpStatoPrimo", first.employer);
    row.emplace_back("CpIrapPrimo", first.irap);
    row.emplace_back("CpStatoSecondo", second.employer);
    row.emplace_back("CpIrapSecondo", second.irap);
    return row;
}

ReportRow liquidationTotals(const ElectionEmployees& employees, const HeldControl& control,
                            bool sixths) {
    Currency employerSum, irapSum;
    for (const EmployeeOvertime& e : employees) {
        employerSum += e.employee.get(Employee::CpStato);
        irapSum += e.employee.get(Employee::Irap);
    }
    // The Comune's share: half, or five sixths of the charges where it bore one sixth of the pay.
    const Currency com = sixths ? part(employerSum, 6, 5) : part(employerSum, 2);
    // The charges are divided the opposite way to the pay: in sixths a total of 120 gives MCom 100
    // and MProv 20, whereas an INAIL of 60 gives InailC 10 and InailP 50.
    const Currency mCom = sixths ? part(irapSum, 6, 5) : part(irapSum, 2);
    using C = core::OvertimeControlRecord;
    const Currency inail = control.get(C::inail);
    const Currency inailC = part(inail, sixths ? 6 : 2);
    ReportRow totals = controlTotalsRow(control, true, true);
    totals.push_back({"InailC", AmountFormat::show(inailC)});
    totals.push_back({"InailP", AmountFormat::round(inail - inailC)});
    totals.push_back({"Com", AmountFormat::show(com)});
    totals.push_back({"Prov", AmountFormat::show(AmountFormat::round(employerSum - com))});
    totals.push_back({"MCom", AmountFormat::show(mCom)});
    totals.push_back({"MProv", AmountFormat::round(irapSum - mCom)});
    return totals;
}

std::string_view statementLiquidationReport(std::string_view type, ExtraPeriods periods) {
    // The searched names end in an underscore, so plain "Provinciali" and "Regionali" do not match
    // and reach their own test, and neither does "Politiche_Regionali".
    const auto contains = [&](std::string_view text) { return type.find(text) != std::string_view::npos; };
    if (periods.fourth && contains("Provinciali_")) return "liqstrq_p.rpt";
    if (periods.fourth && contains("Regionali_")) return "liqstrq_r.rpt";
    if (periods.fourth && (type == "Provinciali" || type == "Regionali")) return "liqstr_p_r.rpt";
    if (periods.fourth && type == "Politiche_Comunali") return "liqstrqpc.rpt";
    if (periods.fifth && type == "Politiche_Regionali") return "liqstrapr.rpt";
    // This test and the one for "Referendum_Comunali" ask for a period to be missing; with it
    // present the type falls through to the general report.
    if (!periods.fifth && type == "Europee_Comunali") return "liqstrqec.rpt";
    if (periods.fourth && type == "Europee") return "liqstr_p_r.rpt";
    if (periods.fourth && type == "Referendum") return "liqstrre.rpt";
    if (!periods.fourth && type == "Referendum_Comunali") return "liqstrr_c.rpt";
    return "liqstr.rpt";
}

}  // namespace printouts
