#pragma once
// What the employee record (periods 1 to 3) and the period-4/5 record have in common: the
// election's figures and the employee's name at the start, one block per period, and after the
// period blocks the hour totals, the category, the tariffs, the rates and the computed amounts.
#include "core/record_bytes.h"

#include <cstddef>

namespace core {

// The dates and hours of one period.
struct PeriodFields {
    TextField start;            // first day, "dd-mm-yy", or "//" when the period is excluded
    TextField end;              // last day, or "//"
    Int16Field authorisedDay;   // weekday daytime
    Int16Field authorisedFn;    // night or holiday
    Int16Field authorisedNf;    // night and holiday
    Int16Field paidDay;
    Int16Field paidFn;
    Int16Field paidNf;
    Int16Field paidTotal;       // paid hours of the period, all kinds
};

constexpr PeriodFields periodFieldsAt(std::size_t offset) {
    return {{offset, 8}, {offset + 8, 8}, {offset + 16}, {offset + 18}, {offset + 20},
            {offset + 22}, {offset + 24}, {offset + 26}, {offset + 28}};
}
inline constexpr std::size_t kPeriodFieldsSize = 30;

// Base of both overtime records; TotalsAt is where the totals follow the period blocks.
template <std::size_t N, std::size_t TotalsAt>
struct OvertimeRecordFields : FixedRecord<N> {
    static constexpr Int16Field MonteOre{0};    // monthly hours of one employee
    static constexpr Int16Field MoUtil{2};      // hours used
    static constexpr Int16Field MoGlob{4};      // monthly hours of all employees
    static constexpr Int16Field globo{6};       // sum of the periods' hour pools
    static constexpr Int16Field NDip{8};        // employee number = record number
    static constexpr Int16Field Dipendenti{10}; // employees declared for the election
    static constexpr TextField Nome{12, 60};    // surname and name

    static constexpr Int16Field TotAut{TotalsAt};       // authorised hours, periods 1 to 5, all kinds
    static constexpr Int16Field EsegDf{TotalsAt + 2};   // paid hours of all periods by kind
    static constexpr Int16Field EsegNof{TotalsAt + 4};
    static constexpr Int16Field EsegNef{TotalsAt + 6};
    static constexpr Int16Field TotEseg{TotalsAt + 8};
    static constexpr TextField Categoria{TotalsAt + 10, 7};  // tariff row caption, leading blanks removed
    static constexpr TextField Livello{TotalsAt + 17, 10};   // "-" or blank
    static constexpr CurrencyField CompDf{TotalsAt + 27};    // hourly tariffs by kind
    static constexpr CurrencyField CompNof{TotalsAt + 35};
    static constexpr CurrencyField CompNef{TotalsAt + 43};
    static constexpr CurrencyField Dovuto{TotalsAt + 51};    // gross pay
    static constexpr CurrencyField AliCpStato{TotalsAt + 59};  // rates in percent, with their amounts
    static constexpr CurrencyField CpStato{TotalsAt + 67};
    static constexpr CurrencyField AliIrap{TotalsAt + 75};
    static constexpr CurrencyField Irap{TotalsAt + 83};
    static constexpr CurrencyField TotaleSpesa{TotalsAt + 91};  // CpStato + Irap
    static constexpr CurrencyField AliCpDip{TotalsAt + 99};
    static constexpr CurrencyField CpDip{TotalsAt + 107};
    static constexpr CurrencyField AliFonCre{TotalsAt + 115};
    static constexpr CurrencyField FonCre{TotalsAt + 123};
    static constexpr CurrencyField TotaleContr{TotalsAt + 131};  // CpDip + FonCre

    static_assert(endOf(TotaleContr) == N);
};

}  // namespace core
