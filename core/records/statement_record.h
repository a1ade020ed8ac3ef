#pragma once
// The expense statement of an election: record 1 of "Rendi.tvd", nineteen money slots, always
// read and written whole. Which line of the printed statement a slot feeds depends on the
// election type (the statement form keeps that map).
#include "core/record_bytes.h"

#include <array>

namespace core {

struct StatementRecord : FixedRecord<152> {
    static constexpr CurrencyField onorari{0};         // polling-station members' fees
    static constexpr CurrencyField straordinario{8};   // staff overtime with contributions, IRAP, INAIL
    static constexpr CurrencyField speciale{16};       // special stations' members' fees
    static constexpr CurrencyField carico{24};         // by type: State share of overtime, Covid or travel
    static constexpr CurrencyField indennita{32};      // station presidents' expense refunds
    static constexpr CurrencyField TotStato{40};       // State share of printed matter, typed by hand
    static constexpr CurrencyField stampanti{48};      // printed matter not supplied
    static constexpr CurrencyField trasporti{56};      // transport and station set-up
    static constexpr CurrencyField disciplina{64};     // election propaganda
    static constexpr CurrencyField assunzioni{72};     // fixed-term hires (postal, by type)
    static constexpr CurrencyField necessita{80};      // postal expenses (booths, by type)
    static constexpr CurrencyField missioni{88};       // further expenses
    static constexpr CurrencyField totale{96};
    static constexpr CurrencyField acconti{104};       // advances already paid
    static constexpr CurrencyField differenza{112};    // totale - acconti
    static constexpr CurrencyField cabine{120};        // electoral booths (fixed-term hires, by type)
    static constexpr CurrencyField TotComune{128};     // Commune share of printed matter / Region's overtime
    static constexpr CurrencyField CartRegione{136};   // Region or Commune share of postal expenses
    static constexpr CurrencyField CartStato{144};     // State share of postal expenses

    static constexpr std::size_t kSlotCount = 19;
    // Slot k of the statement, 0 to 18, in stored order.
    static constexpr std::array<CurrencyField, kSlotCount> slots{
        onorari, straordinario, speciale, carico, indennita, TotStato, stampanti, trasporti, disciplina,
        assunzioni, necessita, missioni, totale, acconti, differenza, cabine, TotComune, CartRegione, CartStato};

    static constexpr std::array fieldNames{
        named("onorari", onorari), named("straordinario", straordinario), named("speciale", speciale),
        named("carico", carico), named("indennita", indennita), named("TotStato", TotStato),
        named("stampanti", stampanti), named("trasporti", trasporti), named("disciplina", disciplina),
        named("assunzioni", assunzioni), named("necessita", necessita), named("missioni", missioni),
        named("totale", totale), named("acconti", acconti), named("differenza", differenza), named("cabine", cabine),
        named("TotComune", TotComune), named("CartRegione", CartRegione), named("CartStato", CartStato)};
};
static_assert(fieldsCoverRecord(StatementRecord::fieldNames, StatementRecord::kSize));
static_assert(endOf(StatementRecord::CartStato) == StatementRecord::kSize);
static_assert(StatementRecord::slots[18].offset == 8 * 18);

}  // namespace core
