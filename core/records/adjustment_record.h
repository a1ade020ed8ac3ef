#pragma once
// One employee's adjustment at new tariffs ("Congs", and "Congs1" for period 1 of combined
// elections); record n belongs to employee n.
#include "core/record_bytes.h"

namespace core {

// The two files of adjustment records: all periods, and period 1 of the combined elections.
inline constexpr const char* kAllPeriodsAdjustmentFile = "Congs.tvd";
inline constexpr const char* kFirstPeriodAdjustmentFile = "Congs1.tvd";

struct AdjustmentRecord : FixedRecord<145> {
    static constexpr Int16Field NDip{0};
    static constexpr Int16Field OreDf{2};   // paid hours by kind
    static constexpr Int16Field OreNof{4};
    static constexpr Int16Field OreNef{6};
    static constexpr TextField Categoria{8, 7};  // never filled: stays zero bytes
    static constexpr TextField Livello{15, 10};  // never filled: stays zero bytes
    static constexpr CurrencyField CompDf{25};   // new hourly tariffs
    static constexpr CurrencyField CompNof{33};
    static constexpr CurrencyField CompNef{41};
    static constexpr CurrencyField Dovuto{49};      // new gross
    static constexpr CurrencyField DiffDovuto{57};  // new gross minus the gross paid
    static constexpr CurrencyField AliCpStato{65};  // rates in percent, with the charge on the difference
    static constexpr CurrencyField CpStato{73};
    static constexpr CurrencyField AliIrap{81};
    static constexpr CurrencyField Irap{89};
    static constexpr CurrencyField TotaleSpesa{97};
    static constexpr CurrencyField AliCpDip{105};
    static constexpr CurrencyField CpDip{113};
    static constexpr CurrencyField AliFonCre{121};
    static constexpr CurrencyField FonCre{129};
    static constexpr CurrencyField TotaleContr{137};
    static_assert(endOf(TotaleContr) == kSize);
};

}  // namespace core
