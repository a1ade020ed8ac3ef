// The saves that carry an election's figures on, on an election of 20,000 employees in all five
// periods, each from the clerk's click through the desktop's real windows (drawn offscreen) to the
// windows redrawn, the message boxes answered at once: the expense statement's entry ("Salva" of
// frmInsRend, which sums the overtime of every employee first) and its revision (frmModRend), and
// "Elabora conguaglio" of the parameters form, which reprices every employee into a file of its
// own. Each save has its goals of time and of system calls (desktop_rounds.h).
#include "bench/desktop_election.h"
#include "bench/goals.h"
#include "parameters/forms/frm_parametri.h"
#include "statement/forms/frm_ins_rend.h"
#include "statement/forms/frm_mod_rend.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using bench::DesktopElection;
using bench::ElectionExtras;
using bench::timeSave;
using parameters::frmParametri;
using statement::frmInsRend;
using statement::frmModRend;
using statement::StatementForm;

constexpr std::int64_t kEmployees = 20000;

// The full name of a row of this file, as the goal table names it.
std::string rowName(const char* benchmark) {
    return bench::clickRowName(benchmark + ('/' + std::to_string(kEmployees)));
}

ElectionExtras fivePeriods(bool statementEntered) {
    ElectionExtras extras;
    extras.allEntered = true;
    extras.statement = statementEntered;
    return extras;
}

// A transport expense typed, the advances left: the save is offered. The revision's box shows the
// stored amount, which the transport is typed over.
void typeExpenses(DesktopElection& e, StatementForm& form, bool overStored) {
    if (overStored) {
        e.check(e.user().replaceText(form.txtTrasporti, "120"), "transport");
    } else {
        e.check(e.user().click(form.txtTrasporti), "transport");
        e.check(e.user().typeText(form.txtTrasporti, "120"), "transport");
    }
    e.check(e.user().click(form.txtMissioni), "missions");
    e.check(e.user().pressKey(form, ui::Key::forCode(ui::keys::Tab)), "Tab");
    e.check(e.user().typeText(form.txtAcconti, "100"), "advances");
    e.check(e.user().pressKey(form, ui::Key::forCode(ui::keys::Tab)), "Tab");
    if (!form.cmdSalva.enabled()) e.fail("nothing to save");
}

void saveStatement(DesktopElection& e, StatementForm& form) {
    e.expectBox("Dati salvati");
    e.check(e.user().click(form.cmdSalva), "Salva");
}

void DesktopStatementEntrySave(benchmark::State& state) {
    timeSave<frmInsRend>(
        state, rowName("DesktopStatementEntrySave"), fivePeriods(false),
        [](DesktopElection& e, frmInsRend& form) {
            form.show();
            e.pickItem(form.Combo1, bench::kElectionType);
            e.pickItem(form.Combo2, bench::kElectionDate);
            e.check(e.user().click(form.cmdAnteprima), "Anteprima");
            typeExpenses(e, form, false);
        },
        [](DesktopElection& e, frmInsRend& form) { saveStatement(e, form); });
}

void DesktopStatementRevisionSave(benchmark::State& state) {
    timeSave<frmModRend>(
        state, rowName("DesktopStatementRevisionSave"), fivePeriods(true),
        [](DesktopElection& e, frmModRend& form) {
            form.show();
            e.pickItem(form.Combo1, bench::kElectionType);
            e.pickItem(form.Combo2, bench::kElectionDate);
            e.check(e.user().click(form.cmdRicerca), "Ricerca");
            e.check(e.user().click(form.Check1), "Modifica");
            typeExpenses(e, form, true);
        },
        [](DesktopElection& e, frmModRend& form) { saveStatement(e, form); });
}

// "Conguaglio" ticked and the election picked; "Elabora conguaglio" answered Yes.
void DesktopAdjustment(benchmark::State& state) {
    timeSave<frmParametri>(
        state, rowName("DesktopAdjustment"), fivePeriods(false),
        [](DesktopElection& e, frmParametri& form) {
            form.show();
            e.check(e.user().click(form.Check46), "Conguaglio");
            e.pickItem(form.Combo1, bench::kElectionType);
            e.pickItem(form.Combo2, bench::kElectionDate);
        },
        [](DesktopElection& e, frmParametri& form) {
            e.expectBox("State per effettuare il conguaglio");
            e.expectBox("Calcolo conguaglio effettuato");
            e.check(e.user().click(form.cmdCrea), "Elabora conguaglio");
        });
}

const bool goals = [] {
    const auto name = rowName;
    bench::saveGoals("Statement entry \"Salva\" (frmInsRend), 20,000 employees", name("DesktopStatementEntrySave"));
    bench::saveGoals("Statement revision \"Salva\" (frmModRend), 20,000 employees", name("DesktopStatementRevisionSave"));
    bench::saveGoals("\"Elabora conguaglio\", 20,000 employees", name("DesktopAdjustment"));
    return true;
}();

}  // namespace

BENCHMARK(DesktopStatementEntrySave)->Arg(kEmployees)->Apply(bench::clickRow);
BENCHMARK(DesktopStatementRevisionSave)->Arg(kEmployees)->Apply(bench::clickRow);
BENCHMARK(DesktopAdjustment)->Arg(kEmployees)->Apply(bench::clickRow);
