#pragma once
// "Conferma" of the revision form, without the form: the employee's paid hours priced by the
// category's tariffs, the institution's charges and the employee's deductions, each amount
// rounded to cents as it is shown.
#include "core/currency.h"
#include "core/records/contribution_rates.h"
#include "overtime/message.h"

#include <array>
#include <optional>
#include <string>

namespace overtime {

inline constexpr int kPricedPeriods = 5;

// The hours of the five periods, each box read as whole hours.
struct EmployeeHours {
    std::array<std::array<long, 3>, kPricedPeriods> authorised{};  // by period, Day, Fn, Nf
    std::array<std::array<long, 3>, kPricedPeriods> paid{};
};

// The rate captions as the form shows them, in percent: Label37, Label38, Label43, Label47.
struct EmployeeRates {
    core::Currency cpStato, irap, cpDip, fonCre;
};

struct Compensation {
    long totAut = 0;                // all authorised hours
    std::array<long, 3> eseg{};     // paid hours by kind
    long totEseg = 0;
    // Nothing paid: every amount box shows "0" and nothing below is computed.
    bool nothingPaid() const { return totEseg == 0; }
    core::Currency dovuto, cpStato, irap, totaleSpesa, complessivo;
};

// Steps up to the charges of the institution: totals, the gross due by kind and the charges.
// Throws core::CurrencyOverflow for amounts beyond the currency range.
Compensation priceHours(const EmployeeHours& hours, const std::array<core::Currency, 3>& tariffs,
                        const EmployeeRates& rates);

// The employee's deductions at the rates given (after the question on the rates in force).
struct Deductions {
    core::Currency cpDip, fonCre, totaleContr;
};
Deductions deductionsOf(core::Currency dovuto, core::Currency cpDipRate, core::Currency fonCreRate);

// Whether the employee's two rates differ from the rates in force; only those two are compared.
bool employeeRatesDiffer(const EmployeeRates& rates, const core::ContributionRates& inForce);

// The question when they differ (title "Aliquote contributi").
Message ratesChangedQuestion();

}  // namespace overtime
