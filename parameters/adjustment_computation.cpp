/*
 * Recomputes what an employee is due with the tariffs of one grid row, subtracts what was paid and
 * derives the charges on the difference. The file kind selects both the hours and the way the paid
 * amount is found, and these must stay paired. Amounts are carried unrounded through the
 * computation and rounded as they are stored in the new record. The employee's record and the grid
 * are only read.
 */
#include "parameters/adjustment_computation.h"

#include "core/number_writers.h"

namespace parameters {

namespace {

using Employee = core::EmployeeOvertimeRecord;
using Adjustment = core::AdjustmentRecord;

struct Hours {
    std::int16_t day, fn, nf;
};

// 10, 2 and 1 hours at 12.50, 15.00 and 20.00 give 125 + 30 + 20 = 175.00.
core::Currency grossOf(Hours hours, core::Currency day, core::Currency fn, core::Currency nf) {
    return day * hours.day + fn * hours.fn + nf * hours.nf;
}

// A charge on the difference: the product kept in currency, the percentage taken in floating
// point. The two totals add the quotients before they are stored, so a total may differ by a
// cent from the sum of its rounded charges.
double chargeOn(core::Currency difference, core::Currency rate) {
    // A rate is a percentage: 8.50 on a difference of 10.00 gives 85.00, then 0.85.
    return difference.times(rate, core::Rounding::HalfToEven).toDouble() / 100.0;
}

core::Currency stored(double amount) { return core::Currency::fromBinaryDouble(amount); }

}  // namespace

core::AdjustmentRecord adjustEmployee(const core::EmployeeOvertimeRecord& employee, const core::EmployeeTariffTable& grid,
                                      std::size_t row, AdjustmentFile file) {
    // `at` throws std::out_of_range for a row past the table.
    const core::TariffRow& tariffs = core::EmployeeTariffTable::rows.at(row);
    const core::Currency day = grid.get(tariffs.day);
    const core::Currency fn = grid.get(tariffs.fn);
    const core::Currency nf = grid.get(tariffs.nf);

    const bool all = file == AdjustmentFile::AllPeriods;
    const Hours hours = all ? Hours{employee.get(Employee::EsegDf), employee.get(Employee::EsegNof), employee.get(Employee::EsegNef)}
                            : Hours{employee.get(Employee::P1df), employee.get(Employee::P1nf), employee.get(Employee::P1nef)};
    const core::Currency gross = grossOf(hours, day, fn, nf);
    // For all periods the paid amount is the stored `Dovuto`. Otherwise it is worked out from the
    // same hours at the tariffs in the employee's record, since `Dovuto` is not limited to those
    // hours.
    const core::Currency paid = all ? employee.get(Employee::Dovuto)
                                    : grossOf(hours, employee.get(Employee::CompDf), employee.get(Employee::CompNof),
                                              employee.get(Employee::CompNef));
    // Negative when the grid's tariffs are the lower ones; the charges then turn negative too.
    const core::Currency difference = gross - paid;

    // The rates come from the employee's record, not from the grid, and are copied into the result
    // beside their charges.
    const core::Currency aliCpStato = employee.get(Employee::AliCpStato);
    const core::Currency aliIrap = employee.get(Employee::AliIrap);
    const core::Currency aliCpDip = employee.get(Employee::AliCpDip);
    const core::Currency aliFonCre = employee.get(Employee::AliFonCre);
    const double cpStato = chargeOn(difference, aliCpStato);
    const double irap = chargeOn(difference, aliIrap);
    const double cpDip = chargeOn(difference, aliCpDip);
    const double fonCre = chargeOn(difference, aliFonCre);

    using core::AmountFormat;
    Adjustment record;  // Categoria and Livello stay zero bytes
    record.set(Adjustment::NDip, employee.get(Employee::NDip));
    record.set(Adjustment::OreDf, hours.day);
    record.set(Adjustment::OreNof, hours.fn);
    record.set(Adjustment::OreNef, hours.nf);
    record.set(Adjustment::CompDf, AmountFormat::round(day));
    record.set(Adjustment::CompNof, AmountFormat::round(fn));
    record.set(Adjustment::CompNef, AmountFormat::round(nf));
    record.set(Adjustment::Dovuto, AmountFormat::round(gross));
    record.set(Adjustment::DiffDovuto, difference);
    record.set(Adjustment::AliCpStato, aliCpStato);
    record.set(Adjustment::CpStato, AmountFormat::round(stored(cpStato)));
    record.set(Adjustment::AliIrap, aliIrap);
    record.set(Adjustment::Irap, AmountFormat::round(stored(irap)));
    // Summed before rounding: two charges of 0.104 are stored as 0.10 each, but their total as
    // 0.21.
    record.set(Adjustment::TotaleSpesa, AmountFormat::round(stored(cpStato + irap)));
    record.set(Adjustment::AliCpDip, aliCpDip);
    record.set(Adjustment::CpDip, AmountFormat::round(stored(cpDip)));
    record.set(Adjustment::AliFonCre, aliFonCre);
    record.set(Adjustment::FonCre, AmountFormat::round(stored(fonCre)));
    record.set(Adjustment::TotaleContr, AmountFormat::round(stored(cpDip + fonCre)));
    return record;
}

}  // namespace parameters
