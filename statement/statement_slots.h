#pragma once
// Which box of the statement forms fills which slot of the statement, by election type, and which
// side records a save writes after it. The entry save and the revision save share both.
#include "core/records/statement_record.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace statement {

// The save's branches, picked from the trimmed type text, letter case counting.
enum class StatementBranch {
    Split,          // "Europee_Comunali", "Referendum_Comunali": the typed shares, when shown
    Europee,        // "Europee": no State share of overtime, no shares
    StateRegion,    // "Politiche_Regionali": the Region's overtime and the postal shares
    PoliticheComunali,
    Plain,          // "Referendum", "Politiche", "Regionali", "Comunali"
    Province,       // any other type ("Provinciali", "Provinciali_Comunali"): hires and booths swapped
};
StatementBranch statementBranch(std::string_view trimmedType);

// The boxes' texts and the visibility flags the save reads.
struct StatementBoxes {
    std::string txtOnorari, txtStraordinario, txtSpeciali, txtCarico, txtCarico2, txtIndennità, txtStampanti,
        txtTotStato, txtTotComune, txtTrasporti, txtDisciplina, Text1, txtAssunzioni, txtCartRegione, txtCartStato,
        txtNecessità, txtMissioni, txtTotale, txtAcconti, txtDifferenza;
    bool totStatoVisible = false;
    bool cartRegioneVisible = false;
};

// Assigns the slots the branch fills; a slot whose box holds no amount, and a slot the branch
// does not fill, keeps what `record` holds.
void assignStatementSlots(core::StatementRecord& record, StatementBranch branch, const StatementBoxes& boxes);

// The side records written after the statement, in order.
enum class SideWrite {
    DivStamp,  // the printed-matter shares into "DivSt"
    majormis,  // the presidents' increase into "Tprov"
    TotProv,   // the Province's amount and the increase into "Tprov"
};
std::vector<SideWrite> sideWrites(StatementBranch branch, std::string_view trimmedType, bool totStatoVisible,
                                  bool totProvVisible);

// The revision's search shows a stored statement by these branches, picked the same way.
enum class StoredBranch {
    StateRegion,  // "Politiche_Regionali": every slot, the stored fees and overtime included
    Politiche,    // "Referendum", "Politiche"
    Split,        // "Europee_Comunali", "Referendum_Comunali": the typed shares as stored
    Province,     // "Provinciali", "Provinciali_Comunali": hires and booths swapped back
    Other,        // "Europee", "Comunali", "Regionali", "Politiche_Comunali", any other text
};
StoredBranch storedBranch(std::string_view trimmedType);

// The stored slots a search shows, by the box that shows them: the inverse of the save's table.
// A box the branch leaves alone has no value. The typed shares of the split branch are read from
// the record by the form, which shows them only where they were typed. Hires, other needs and
// booths are read from the slots the save of the same type writes them to, so that a type none
// of the eleven names shows them where it stored them.
// A statement cut short (`held` bytes of its fields whole) shows no amount it lacks: the boxes
// of those are named in `missing`, to be left empty.
struct StoredItems {
    std::optional<core::Currency> txtOnorari, txtStraordinario, txtSpeciali, txtCarico, txtCarico2, txtIndennità,
        txtStampanti, txtTrasporti, txtDisciplina, Text1, txtAssunzioni, txtNecessità, txtMissioni, txtTotale,
        txtAcconti, txtDifferenza, txtCartRegione, txtCartStato;
    std::vector<std::string_view> missing;
};
StoredItems storedItems(const core::StatementRecord& record, std::string_view trimmedType,
                        std::size_t held = core::StatementRecord::kSize);

}  // namespace statement
