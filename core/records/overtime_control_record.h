#pragma once
// The election-wide overtime figures: record 1 of "Meirin.tvd". Per period the average limit,
// the hour pool and the phase; the election's IRPEF, INAIL and INPS amounts and payment dates.
// Several forms write it, each patching only its own fields.
#include "core/record_bytes.h"

#include <array>
#include <cstdint>

namespace core {

// Which hours of a period are open for editing in the revision.
enum class PhaseFlag : std::int16_t {
    Authorisation = 0,  // authorised hours open
    Liquidation = 1,    // paid hours open, authorised hours locked
};

struct OvertimeControlRecord : FixedRecord<86> {
    static constexpr CurrencyField Irpef{0};
    static constexpr TextField datainail{8, 8};  // INAIL due date, "dd-mm-yy"; zeros until paid
    static constexpr CurrencyField inail{16};
    static constexpr Int16Field Medio1{24};      // average limits (hours)
    static constexpr Int16Field Medio2{26};
    static constexpr Int16Field Medio3{28};
    static constexpr Int16Field Mensile1{30};    // hour pools
    static constexpr Int16Field Mensile2{32};
    static constexpr Int16Field Mensile3{34};
    static constexpr Int16Field PhaseFlag1{36};
    static constexpr Int16Field PhaseFlag2{38};
    static constexpr Int16Field PhaseFlag3{40};
    static constexpr Int16Field Medio4{42};
    static constexpr Int16Field Mensile4{44};
    static constexpr Int16Field PhaseFlag4{46};
    static constexpr CurrencyField InailPrimo{48};
    static constexpr Int16Field Medio5{56};
    static constexpr Int16Field Mensile5{58};
    static constexpr Int16Field PhaseFlag5{60};
    static constexpr CurrencyField inps{62};
    static constexpr TextField datainps{70, 8};  // INPS (F24) payment date; zeros until paid
    static constexpr CurrencyField InailSecondo{78};

    static constexpr int kPeriods = 5;
    // Index 0 is period 1.
    static constexpr std::array<Int16Field, kPeriods> medio{Medio1, Medio2, Medio3, Medio4, Medio5};
    static constexpr std::array<Int16Field, kPeriods> mensile{Mensile1, Mensile2, Mensile3, Mensile4, Mensile5};
    static constexpr std::array<Int16Field, kPeriods> phaseFlag{PhaseFlag1, PhaseFlag2, PhaseFlag3, PhaseFlag4,
                                                                PhaseFlag5};

    static constexpr std::array fieldNames{
        named("Irpef", Irpef),           named("datainail", datainail),   named("inail", inail),
        named("Medio1", Medio1),         named("Medio2", Medio2),         named("Medio3", Medio3),
        named("Mensile1", Mensile1),     named("Mensile2", Mensile2),     named("Mensile3", Mensile3),
        named("PhaseFlag1", PhaseFlag1), named("PhaseFlag2", PhaseFlag2), named("PhaseFlag3", PhaseFlag3),
        named("Medio4", Medio4),         named("Mensile4", Mensile4),     named("PhaseFlag4", PhaseFlag4),
        named("InailPrimo", InailPrimo), named("Medio5", Medio5),         named("Mensile5", Mensile5),
        named("PhaseFlag5", PhaseFlag5), named("inps", inps),             named("datainps", datainps),
        named("InailSecondo", InailSecondo)};

    // Periods are numbered 1 to 5.
    PhaseFlag phase(int period) const { return static_cast<PhaseFlag>(get(phaseFlag.at(period - 1))); }
    void setPhase(int period, PhaseFlag flag) { set(phaseFlag.at(period - 1), static_cast<std::int16_t>(flag)); }
};
static_assert(endOf(OvertimeControlRecord::InailSecondo) == OvertimeControlRecord::kSize);
static_assert(fieldsCoverRecord(OvertimeControlRecord::fieldNames, OvertimeControlRecord::kSize));

}  // namespace core
