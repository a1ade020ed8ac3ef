/*
 * Maps the boxes of the statement forms to the record's slots and back. On a save, statementBranch
 * turns the election type into a branch, assignStatementSlots fills the slots for it and
 * sideWrites lists the records to write afterwards. On a search, storedItems reads the slots back
 * into boxes, using storedBranch for which boxes appear and statementBranch for where hires, needs
 * and booths were put. A change to the save's table therefore needs the same change in
 * storedItems.
 */
#include "statement/statement_slots.h"

#include "core/number_readers.h"
#include "statement/type_names.h"

#include <array>

namespace statement {
namespace {

using R = core::StatementRecord;

// Text that is no amount, the empty text included, leaves the slot as it was; clearing a slot
// takes an explicit zero.
void assign(R& record, core::CurrencyField slot, std::string_view text) {
    if (const auto amount = core::readCurrency(text)) record.set(slot, *amount);
}

}  // namespace

StatementBranch statementBranch(std::string_view type) {
    if (isOneOf(type, {"Europee_Comunali", "Referendum_Comunali"})) return StatementBranch::Split;
    if (type == "Europee") return StatementBranch::Europee;
    if (type == "Politiche_Regionali") return StatementBranch::StateRegion;
    if (type == "Politiche_Comunali") return StatementBranch::PoliticheComunali;
    if (isOneOf(type, {"Referendum", "Politiche", "Regionali", "Comunali"})) return StatementBranch::Plain;
    // The fallback takes in empty text and a known name in other letter case: "europee" is saved
    // as Province, not as Europee.
    return StatementBranch::Province;
}

void assignStatementSlots(R& record, StatementBranch branch, const StatementBoxes& b) {
    const core::Currency zero;
    assign(record, R::onorari, b.txtOnorari);
    assign(record, R::straordinario, b.txtStraordinario);
    assign(record, R::speciale, b.txtSpeciali);
    // Set to zero rather than skipped, so that an amount already in the record does not survive
    // the save.
    if (branch == StatementBranch::Europee) record.set(R::carico, zero);
    else assign(record, R::carico, b.txtCarico);
    assign(record, R::indennita, b.txtIndennità);
    if (branch == StatementBranch::Split && b.totStatoVisible) assign(record, R::TotStato, b.txtTotStato);
    else record.set(R::TotStato, zero);
    assign(record, R::stampanti, b.txtStampanti);
    assign(record, R::trasporti, b.txtTrasporti);
    assign(record, R::disciplina, b.txtDisciplina);
    // The provincial statements keep the hires and the booths where their printout reads them.
    const bool province = branch == StatementBranch::Province;
    // Three boxes rotate over three slots. With Text1 = 10, txtAssunzioni = 11 and txtNecessità =
    // 16, assunzioni, necessita and cabine receive 11, 16, 10 for Province and 10, 11, 16 for the
    // other branches.
    assign(record, R::assunzioni, province ? b.txtAssunzioni : b.Text1);
    assign(record, R::necessita, province ? b.txtNecessità : b.txtAssunzioni);
    assign(record, R::cabine, province ? b.Text1 : b.txtNecessità);
    assign(record, R::missioni, b.txtMissioni);
    assign(record, R::totale, b.txtTotale);
    assign(record, R::acconti, b.txtAcconti);
    assign(record, R::differenza, b.txtDifferenza);
    switch (branch) {
    case StatementBranch::Split:
        if (b.totStatoVisible) assign(record, R::TotComune, b.txtTotComune);
        else record.set(R::TotComune, zero);
        if (b.cartRegioneVisible) {
            assign(record, R::CartRegione, b.txtCartRegione);
            assign(record, R::CartStato, b.txtCartStato);
        } else {
            record.set(R::CartRegione, zero);
            record.set(R::CartStato, zero);
        }
        break;
    case StatementBranch::Europee:
        for (core::CurrencyField slot : {R::TotComune, R::CartRegione, R::CartStato}) record.set(slot, zero);
        break;
    case StatementBranch::StateRegion:
        // The slot that holds the Comune's share in the Split branch takes the box txtCarico2
        // here.
        assign(record, R::TotComune, b.txtCarico2);
        assign(record, R::CartRegione, b.txtCartRegione);
        assign(record, R::CartStato, b.txtCartStato);
        break;
    // These branches leave TotComune, CartRegione and CartStato as the record had them, neither
    // filled nor zeroed.
    case StatementBranch::PoliticheComunali:
    case StatementBranch::Plain:
    case StatementBranch::Province:
        break;
    }
}

// The order matters, as majormis and TotProv both go into "Tprov". DivStamp can appear twice: with
// both flags set, "Politiche" gives DivStamp, majormis, TotProv, DivStamp.
std::vector<SideWrite> sideWrites(StatementBranch branch, std::string_view type, bool totStatoVisible,
                                  bool totProvVisible) {
    std::vector<SideWrite> writes;
    if (branch == StatementBranch::Split || branch == StatementBranch::Europee) return writes;
    if (totStatoVisible) writes.push_back(SideWrite::DivStamp);
    // The branch alone cannot decide this: "Provinciali" and "Provinciali_Comunali" are both
    // Province, yet only the first is listed.
    if (isOneOf(type, {"Provinciali", "Regionali", "Comunali", "Politiche_Comunali", "Politiche"}))
        writes.push_back(SideWrite::majormis);
    if (totProvVisible) {
        writes.push_back(SideWrite::TotProv);
        writes.push_back(SideWrite::DivStamp);
    }
    return writes;
}

// Not the save's branches renamed: Plain divides into Politiche and Other, and an unknown type,
// saved as Province, is Other here.
StoredBranch storedBranch(std::string_view type) {
    if (type == "Politiche_Regionali") return StoredBranch::StateRegion;
    if (isOneOf(type, {"Referendum", "Politiche"})) return StoredBranch::Politiche;
    if (isOneOf(type, {"Europee_Comunali", "Referendum_Comunali"})) return StoredBranch::Split;
    if (isOneOf(type, {"Provinciali", "Provinciali_Comunali"})) return StoredBranch::Province;
    return StoredBranch::Other;
}

StoredItems storedItems(const R& record, std::string_view type, std::size_t held) {
    const StoredBranch branch = storedBranch(type);
    StoredItems items;
    // Each field is judged by its own last byte: one ending at byte 16 is shown when `held` is 16
    // and named missing when it is 15. The names are kept as views, so `box` must be a literal or
    // something else that outlives the result.
    const auto take = [&](std::optional<core::Currency>& item, std::string_view box, core::CurrencyField field) {
        if (core::endOf(field) <= held) item = record.get(field);
        else items.missing.push_back(box);
    };
    if (branch == StoredBranch::StateRegion) {
        take(items.txtOnorari, "txtOnorari", R::onorari);
        take(items.txtStraordinario, "txtStraordinario", R::straordinario);
        take(items.txtSpeciali, "txtSpeciali", R::speciale);
        take(items.txtCarico2, "txtCarico2", R::TotComune);
        take(items.txtCartRegione, "txtCartRegione", R::CartRegione);
        take(items.txtCartStato, "txtCartStato", R::CartStato);
    }
    // A box skipped for its branch gets no value and is not named in `missing` either.
    if (branch != StoredBranch::Province) take(items.txtCarico, "txtCarico", R::carico);
    take(items.txtIndennità, "txtIndennità", R::indennita);
    take(items.txtStampanti, "txtStampanti", R::stampanti);
    take(items.txtTrasporti, "txtTrasporti", R::trasporti);
    take(items.txtDisciplina, "txtDisciplina", R::disciplina);
    // Asks for the save's branch on purpose. "Suppletive" is Other for the layout but was saved as
    // Province, so its Text1 has to come from cabine.
    const bool province = statementBranch(type) == StatementBranch::Province;
    take(items.Text1, "Text1", province ? R::cabine : R::assunzioni);
    take(items.txtAssunzioni, "txtAssunzioni", province ? R::assunzioni : R::necessita);
    take(items.txtNecessità, "txtNecessità", province ? R::necessita : R::cabine);
    take(items.txtMissioni, "txtMissioni", R::missioni);
    take(items.txtTotale, "txtTotale", R::totale);
    take(items.txtAcconti, "txtAcconti", R::acconti);
    take(items.txtDifferenza, "txtDifferenza", R::differenza);
    return items;
}

}  // namespace statement
