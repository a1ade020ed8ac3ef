#pragma once
// Which box of the statement forms fills which slot of the statement, by election type, and which
// side records a save writes after it. The entry save and the revision save share both.
#include "core/records/statement_record.h"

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

}  // namespace statement
