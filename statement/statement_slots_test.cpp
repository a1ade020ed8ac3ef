/*
 * Checks the table between boxes and slots in both directions. Each box holds a different amount
 * and the record is filled beforehand with another, so the number found in a slot tells whether it
 * was filled, from which box, or left alone. Further tests cover the choice of branch, the side
 * records and their order, and a round trip that saves boxes and reads them back through
 * storedItems.
 */
#include "statement/statement_slots.h"

#include "core/number_writers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace statement {
namespace {

using R = core::StatementRecord;

// Every box a distinct amount, so that a slot tells which box it came from.
StatementBoxes distinctBoxes() {
    // Designated initializers must follow the order in which StatementBoxes declares its members,
    // so a new box goes in at its declared place. For the layout shared by the non-provincial
    // branches a box's amount is its slot's index plus one; txtCarico2 gets 20, beyond the
    // nineteen slots. Both visibility flags stay false.
    return {.txtOnorari = "1",
            .txtStraordinario = "2",
            .txtSpeciali = "3",
            .txtCarico = "4",
            .txtCarico2 = "20",
            .txtIndennità = "5",
            .txtStampanti = "7",
            .txtTotStato = "6",
            .txtTotComune = "17",
            .txtTrasporti = "8",
            .txtDisciplina = "9",
            .Text1 = "10",
            .txtAssunzioni = "11",
            .txtCartRegione = "18",
            .txtCartStato = "19",
            .txtNecessità = "16",
            .txtMissioni = "12",
            .txtTotale = "13",
            .txtAcconti = "14",
            .txtDifferenza = "15"};
}

// The stored slots in units, slot 0 first.
std::vector<std::int64_t> slots(const R& record) {
    std::vector<std::int64_t> units;
    // The integer division drops decimals, so this suits only the whole amounts used in the slot
    // table.
    for (core::CurrencyField slot : R::slots) units.push_back(record.get(slot).raw() / core::Currency::kScale);
    return units;
}

// A record whose every slot holds 99 beforehand, to see which ones a branch leaves alone.
R preset() {
    // 99 is neither zero nor any amount in distinctBoxes, so an untouched slot cannot be taken for
    // a cleared or a filled one.
    R record;
    for (core::CurrencyField slot : R::slots) record.set(slot, core::Currency::fromWhole(99));
    return record;
}

TEST(StatementSlotsTest, TheBranchOfEachType) {
    EXPECT_EQ(statementBranch("Europee_Comunali"), StatementBranch::Split);
    EXPECT_EQ(statementBranch("Referendum_Comunali"), StatementBranch::Split);
    EXPECT_EQ(statementBranch("Europee"), StatementBranch::Europee);
    EXPECT_EQ(statementBranch("Politiche_Regionali"), StatementBranch::StateRegion);
    EXPECT_EQ(statementBranch("Politiche_Comunali"), StatementBranch::PoliticheComunali);
    for (const char* type : {"Referendum", "Politiche", "Regionali", "Comunali"})
        EXPECT_EQ(statementBranch(type), StatementBranch::Plain) << type;
    // Lower-case "europee" and the unknown "Altro" show that whatever matches no listed name falls
    // to Province.
    for (const char* type : {"Provinciali", "Provinciali_Comunali", "europee", "Altro"})
        EXPECT_EQ(statementBranch(type), StatementBranch::Province) << type;
}

TEST(StatementSlotsTest, SlotsByBranch) {
    struct Case {
        StatementBranch branch;
        bool totStatoVisible, cartRegioneVisible;
        // In each row 0 marks a slot the branch clears and 99 one it leaves alone; any other
        // number names the box it came from. Index 5 is TotStato, filled only in the first row,
        // where the branch is Split and the share is visible.
        std::vector<std::int64_t> expected;
    };
    //                             0  1  2  3  4  5  6  7  8  9  10  11  12  13  14  15  16  17  18
    const Case cases[] = {
        {StatementBranch::Split, true, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        {StatementBranch::Split, false, false, {1, 2, 3, 4, 5, 0, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0, 0, 0}},
        {StatementBranch::Europee, true, true, {1, 2, 3, 0, 5, 0, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0, 0, 0}},
        {StatementBranch::StateRegion, true, true, {1, 2, 3, 4, 5, 0, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 20, 18, 19}},
        {StatementBranch::PoliticheComunali, true, true,
         {1, 2, 3, 4, 5, 0, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 99, 99, 99}},
        {StatementBranch::Plain, true, true, {1, 2, 3, 4, 5, 0, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 99, 99, 99}},
        // Hires and booths where the provincial printout reads them.
        {StatementBranch::Province, true, true, {1, 2, 3, 4, 5, 0, 7, 8, 9, 11, 16, 12, 13, 14, 15, 10, 99, 99, 99}},
    };
    for (const Case& c : cases) {
        StatementBoxes boxes = distinctBoxes();
        boxes.totStatoVisible = c.totStatoVisible;
        boxes.cartRegioneVisible = c.cartRegioneVisible;
        // A new record for each case, or the slots a branch leaves alone would show the amounts of
        // the case before.
        R record = preset();
        assignStatementSlots(record, c.branch, boxes);
        EXPECT_EQ(slots(record), c.expected) << static_cast<int>(c.branch) << " " << c.totStatoVisible;
    }
}

TEST(StatementSlotsTest, ABoxWithNoAmountKeepsItsSlotAndFourDecimalsAreKept) {
    StatementBoxes boxes = distinctBoxes();
    boxes.txtOnorari = "";
    boxes.txtSpeciali = "abc";
    boxes.txtStampanti = "1.234,5678";
    R record = preset();
    assignStatementSlots(record, StatementBranch::Plain, boxes);
    EXPECT_EQ(record.get(R::onorari), core::Currency::fromWhole(99));
    EXPECT_EQ(record.get(R::speciale), core::Currency::fromWhole(99));
    // Currency keeps four decimals, so 1.234,5678 is 12345678 in raw units. Rounding to the cent
    // would have given 12345700.
    EXPECT_EQ(record.get(R::stampanti), core::Currency::fromRaw(12345678));
}

TEST(StatementSlotsTest, SideRecordsByBranchTypeAndVisibleShares) {
    using W = SideWrite;
    struct Case {
        const char* type;
        bool totStato, totProv;
        std::vector<SideWrite> expected;
    };
    // The last row passes through each step: the State total gives DivStamp, the type gives
    // majormis, and the Province total gives TotProv and a second DivStamp. The two Europee rows
    // stay empty although both flags are set, since their branches return before the flags are
    // read.
    const Case cases[] = {
        {"Europee", true, true, {}},
        {"Europee_Comunali", true, true, {}},
        {"Politiche_Regionali", true, false, {W::DivStamp}},
        {"Politiche_Regionali", false, false, {}},
        {"Provinciali", false, false, {W::majormis}},
        {"Comunali", false, false, {W::majormis}},
        {"Referendum", false, false, {}},
        {"Provinciali_Comunali", false, true, {W::TotProv, W::DivStamp}},
        {"Politiche", true, true, {W::DivStamp, W::majormis, W::TotProv, W::DivStamp}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sideWrites(statementBranch(c.type), c.type, c.totStato, c.totProv), c.expected) << c.type;
}

}  // namespace
}  // namespace statement

namespace statement {
namespace {

// Saves the same boxes under each type and expects a search to bring each amount back to its box,
// even where the slot in between differs by type. The flags are false here, so the Split row
// stores zero shares, which storedItems does not return.
TEST(StatementSlotsTest, ASavedStatementSearchedAgainShowsEverySlotInTheBoxItCameFrom) {
    struct Case {
        const char* type;
        StatementBranch saved;
        StoredBranch shown;
    };
    const Case cases[] = {
        {"Politiche_Regionali", StatementBranch::StateRegion, StoredBranch::StateRegion},
        {"Politiche", StatementBranch::Plain, StoredBranch::Politiche},
        {"Provinciali", StatementBranch::Province, StoredBranch::Province},
        {"Comunali", StatementBranch::Plain, StoredBranch::Other},
        {"Europee_Comunali", StatementBranch::Split, StoredBranch::Split},
        // A type folder none of the eleven names: saved as the provincial ones, laid out as the rest.
        {"Suppletive", StatementBranch::Province, StoredBranch::Other},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(statementBranch(c.type), c.saved) << c.type;
        // Stops the test at a wrong branch, because the expectations below are chosen by `c.shown`
        // and would only add misleading failures.
        ASSERT_EQ(storedBranch(c.type), c.shown) << c.type;
        const StatementBoxes typed = distinctBoxes();
        R record;
        assignStatementSlots(record, c.saved, typed);
        const StoredItems shown = storedItems(record, c.type);
        // -1 stands for a box with no value; the typed amounts are all positive, so the two cannot
        // be confused.
        const auto units = [](const std::optional<core::Currency>& v) {
            return v ? v->raw() / core::Currency::kScale : -1;
        };
        EXPECT_EQ(units(shown.txtIndennità), 5) << c.type;
        // The 10 passes through cabine for "Provinciali" and "Suppletive" and through assunzioni
        // for the other types. The next two boxes rotate in the same way, so these three checks
        // fail together if save and search disagree on the branch.
        EXPECT_EQ(units(shown.Text1), 10) << c.type;
        EXPECT_EQ(units(shown.txtAssunzioni), 11) << c.type;
        EXPECT_EQ(units(shown.txtNecessità), 16) << c.type;
        EXPECT_EQ(units(shown.txtTotale), 13) << c.type;
        EXPECT_EQ(units(shown.txtDifferenza), 15) << c.type;
        // Fees and overtime are shown as stored only for the combined election; the others
        // show them as summed again.
        EXPECT_EQ(units(shown.txtOnorari), c.shown == StoredBranch::StateRegion ? 1 : -1) << c.type;
        // The amount travels through TotComune, which only the StateRegion save fills from this
        // box. For the other types the box must have no value, not a zero.
        EXPECT_EQ(units(shown.txtCarico2), c.shown == StoredBranch::StateRegion ? 20 : -1) << c.type;
        // The provincial save stores the 4 as well, but its search leaves the box out.
        // "Suppletive", saved by the same branch, does show it, because its layout is Other.
        EXPECT_EQ(units(shown.txtCarico), c.shown == StoredBranch::Province ? -1 : 4) << c.type;
    }
}

}  // namespace
}  // namespace statement
