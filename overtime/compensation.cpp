/*
 * Prices one employee's paid hours and derives the charges and deductions from the amount due.
 * priceHours yields dovuto, which deductionsOf takes as its base, so pricing comes first. The
 * rates are passed in separately, which lets a caller ask about changed rates between the two
 * steps.
 */
#include "overtime/compensation.h"

#include "core/number_writers.h"
#include "core/overtime_cost.h"

namespace overtime {

using core::chargeAt;

Compensation priceHours(const EmployeeHours& hours, const std::array<core::Currency, 3>& tariffs,
                        const EmployeeRates& rates) {
    Compensation c;
    for (int p = 0; p < kPricedPeriods; ++p)
        for (int kind = 0; kind < 3; ++kind) {
            // Authorised hours are only totalled; the amounts come from the paid hours alone.
            c.totAut += hours.authorised[p][kind];
            c.eseg[kind] += hours.paid[p][kind];
        }
    c.totEseg = c.eseg[0] + c.eseg[1] + c.eseg[2];
    // Leaves the amounts as constructed, so callers need to test nothingPaid() before using them.
    if (c.nothingPaid()) return c;
    // The sum of the amounts rounded by kind, not the rounding of the sum.
    for (int kind = 0; kind < 3; ++kind) c.dovuto += core::AmountFormat::round(tariffs[kind] * c.eseg[kind]);
    c.cpStato = chargeAt(c.dovuto, rates.cpStato);
    c.irap = chargeAt(c.dovuto, rates.irap);
    c.totaleSpesa = c.cpStato + c.irap;
    c.complessivo = c.dovuto + c.totaleSpesa;
    return c;
}

Deductions deductionsOf(core::Currency dovuto, core::Currency cpDipRate, core::Currency fonCreRate) {
    Deductions d;
    d.cpDip = chargeAt(dovuto, cpDipRate);
    d.fonCre = chargeAt(dovuto, fonCreRate);
    // Adds the two charges already computed, so the total agrees with the amounts shown beside it.
    d.totaleContr = d.cpDip + d.fonCre;
    return d;
}

bool employeeRatesDiffer(const EmployeeRates& rates, const core::ContributionRates& inForce) {
    // One differing rate is enough, and the comparison is exact, with no tolerance.
    return rates.cpDip != inForce.get(core::ContributionRates::ContrDip) ||
           rates.fonCre != inForce.get(core::ContributionRates::foncred);
}

Message ratesChangedQuestion() {
    return {"Aliquote dei contributi modificate!\rApplicare aliquote in vigore?", "Aliquote contributi",
            Message::Buttons::YesNo};
}

}  // namespace overtime
