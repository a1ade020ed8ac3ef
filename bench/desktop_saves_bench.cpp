// The saves of the overtime forms on an election of 20,000 employees in all five periods, each from
// the clerk's click through the desktop's real windows (drawn offscreen) to the windows redrawn,
// the message boxes answered at once: deleting an employee (the first, whose deletion moves every
// later record of the employee file and of the files of periods 4 and 5, and the last), "Attiva"
// with a changed number of employees (every employee entered, and only the first few of them, where
// few bytes change), the save of changed period dates, and the revision's "Salva " of employee 1
// (every later counter moves) and of the last employee, with an expense statement entered. Each
// save has its goals of time and of system calls (desktop_rounds.h), its floor shown beside it.
#include "bench/desktop_election.h"
#include "bench/goals.h"
#include "core/records/employee_overtime_record.h"
#include "overtime/forms/frm_comp_straord.h"
#include "overtime/forms/frm_elimina.h"
#include "overtime/forms/frm_mod_date.h"
#include "overtime/forms/frm_mod_straord.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

using bench::DesktopElection;
using bench::ElectionExtras;
using bench::timeSave;
using overtime::frmCompStraord;
using overtime::frmElimina;
using overtime::frmModDate;
using overtime::frmModStraord;

constexpr std::int64_t kEmployees = 20000;

// The full name of a row of this file, as the goal table names it.
std::string rowName(const char* benchmark) {
    return bench::clickRowName(benchmark + ('/' + std::to_string(kEmployees)));
}

// An election of all five periods, its pools wide enough that no form finds a period over them.
ElectionExtras fivePeriods() {
    ElectionExtras extras;
    extras.roomyPools = true;
    return extras;
}

// --- frmElimina: "Ricerca", the employee picked, then "Elimina" answered Yes.

void deleteEmployee(benchmark::State& state, const std::string& benchmark, bool last) {
    timeSave<frmElimina>(
        state, benchmark, fivePeriods(),
        [last](DesktopElection& e, frmElimina& form) {
            form.show();
            e.pickItem(form.Combo1, bench::kElectionType);
            e.check(e.user().typeText(form.txtDataEle, bench::kElectionDate), "date");
            e.check(e.user().click(form.cmdRicerca), "Ricerca");
            e.check(e.user().pick(form.List1, last ? form.List1.listCount() - 1 : 0), "pick");
            if (!form.cmdElimina.enabled()) e.fail("the deletion is refused: " + form.Label10.caption());
        },
        [](DesktopElection& e, frmElimina& form) {
            e.expectBox("Siete sicuri di voler Cancellare il dipendente");
            e.expectBox("Operazione terminata");
            e.check(e.user().click(form.cmdElimina), "Elimina");
        });
}

void DesktopDeletionFirstEmployee(benchmark::State& state) {
    deleteEmployee(state, rowName("DesktopDeletionFirstEmployee"), false);
}
void DesktopDeletionLastEmployee(benchmark::State& state) {
    deleteEmployee(state, rowName("DesktopDeletionLastEmployee"), true);
}

// --- frmCompStraord: a resumed election given one employee more than it declares; every employee
// entered takes the new count. With `entered`, only the first few are entered yet, so that few
// bytes change.

void attivaWithOneMore(benchmark::State& state, const std::string& benchmark, std::int64_t entered) {
    timeSave<frmCompStraord>(
        state, benchmark, {},
        [](DesktopElection& e, frmCompStraord& form) {
            form.show();
            e.pickItem(form.Combo1, bench::kElectionType);
            e.check(e.user().typeText(form.txtDataEle, bench::kElectionDate), "date");
            e.check(e.user().typeText(form.txtNumDip,
                                      std::to_string(e.employees() + bench::kNamesNotInTheElection + 1)),
                    "count");
        },
        [](DesktopElection& e, frmCompStraord& form) {
            e.expectBox("Questo tipo di Elezione");
            // The hours used stand over the overall pool, which no 16-bit field holds for so many.
            e.expectBox("E' Stato superato il monte ore");
            e.expectBox("Si desidera aggiungere altri dipendenti?");
            e.check(e.user().click(form.cmdAttiva), "Attiva");
        },
        entered);
}

void DesktopAttivaChangedCount(benchmark::State& state) {
    attivaWithOneMore(state, rowName("DesktopAttivaChangedCount"), -1);
}
void DesktopAttivaChangedCountFewEntered(benchmark::State& state) {
    attivaWithOneMore(state, rowName("DesktopAttivaChangedCountFewEntered"), 20);
}

// --- frmModDate: the end of period 1 moved a day earlier, applied, then saved.

void DesktopDateChangeSave(benchmark::State& state) {
    timeSave<frmModDate>(
        state, rowName("DesktopDateChangeSave"), fivePeriods(),
        [](DesktopElection& e, frmModDate& form) {
            form.show();
            e.pickItem(form.Combo1, bench::kElectionType);
            e.check(e.user().typeText(form.txtDataEle, bench::kElectionDate), "date");
            e.check(e.user().click(form.cmdRicerca), "Ricerca");
            e.check(e.user().click(form.Check[0]), "period 1");
            e.check(e.user().replaceText(form.txtAlM[0], "29-05-09"), "end of period 1");
            e.check(e.user().click(form.cmdModifica), "Modifica");
            if (!form.cmdSalva.enabled()) {
                std::string why;
                for (int i = 0; i < form.List2.listCount(); ++i) why += ' ' + form.List2.list(i);
                for (std::size_t k = 0; k < 5; ++k)
                    why += " | " + form.txtMensD[k].text() + "/" + form.txtUtiD[k].text() + "/" + form.txtResD[k].text();
                why += " over:" + form.Label29.caption() + " " + form.txtDalM[0].text() + "-" + form.txtAlM[0].text();
                e.fail("the new dates are refused:" + why);
            }
        },
        [](DesktopElection& e, frmModDate& form) {
            e.expectBox("MODIFICA EFFETTUATA");
            e.check(e.user().click(form.cmdSalva), "Salva");
        });
}

// --- frmModStraord: an hour of period 1 paid, the later periods left as they are, recalculated,
// then "Salva ".

void reviseEmployee(benchmark::State& state, const std::string& benchmark, bool last) {
    ElectionExtras extras = fivePeriods();
    extras.phase = core::PhaseFlag::Liquidation;
    timeSave<frmModStraord>(
        state, benchmark, extras,
        [last](DesktopElection& e, frmModStraord& form) {
            form.show();
            e.pickItem(form.Combo1, bench::kElectionType);
            e.pickItem(form.cmbElezioni, bench::kElectionDate);
            if (last) e.check(e.user().click(form.cmdUltimo), "Ultimo");
            e.check(e.user().click(form.cmdInserimento), "Inserimento");
            e.check(e.user().typeText(form.txtPag1Df, "1"), "paid hours");
            e.check(e.user().click(form.txtTotale1), "total");
            // The paid hours of the later periods left as they are, a box at a time.
            for (int box = 0; box < 40 && !form.cmdRicalcola.enabled(); ++box)
                e.check(e.user().pressKey(form, ui::Key::forCode(ui::keys::Tab)), "Tab");
            e.check(e.user().click(form.cmdRicalcola), "Ricalcola");
            if (!form.cmdSalva.enabled()) e.fail("nothing to save");
        },
        [](DesktopElection& e, frmModStraord& form) { e.check(e.user().click(form.cmdSalva), "Salva"); });
}

void DesktopRevisionSalvaFirstEmployee(benchmark::State& state) {
    reviseEmployee(state, rowName("DesktopRevisionSalvaFirstEmployee"), false);
}
void DesktopRevisionSalvaLastEmployee(benchmark::State& state) {
    reviseEmployee(state, rowName("DesktopRevisionSalvaLastEmployee"), true);
}

const bool goals = [] {
    const auto name = rowName;
    bench::saveGoals("Deleting the first of 20,000 employees (frmElimina)", name("DesktopDeletionFirstEmployee"));
    bench::cpuGoals("Deleting the first of 20,000 employees (frmElimina)", name("DesktopDeletionFirstEmployee"));
    bench::saveGoals("Deleting the last of 20,000 employees (frmElimina)", name("DesktopDeletionLastEmployee"));
    bench::saveGoals("\"Attiva\" with a changed employee count", name("DesktopAttivaChangedCount"));
    bench::saveGoals("\"Attiva\" with a changed employee count, few bytes changed",
                     name("DesktopAttivaChangedCountFewEntered"));
    bench::saveGoals("Date change save (frmModDate)", name("DesktopDateChangeSave"));
    bench::saveGoals("Revision \"Salva \" of employee 1, with a statement", name("DesktopRevisionSalvaFirstEmployee"));
    bench::saveGoals("Revision \"Salva \" of the last employee, with a statement",
                     name("DesktopRevisionSalvaLastEmployee"));
    return true;
}();

}  // namespace

BENCHMARK(DesktopDeletionFirstEmployee)->Arg(kEmployees)->Apply(bench::clickRow);
BENCHMARK(DesktopDeletionLastEmployee)->Arg(kEmployees)->Apply(bench::clickRow);
BENCHMARK(DesktopAttivaChangedCount)->Arg(kEmployees)->Apply(bench::clickRow);
BENCHMARK(DesktopAttivaChangedCountFewEntered)->Arg(kEmployees)->Apply(bench::clickRow);
BENCHMARK(DesktopDateChangeSave)->Arg(kEmployees)->Apply(bench::clickRow);
BENCHMARK(DesktopRevisionSalvaFirstEmployee)->Arg(kEmployees)->Apply(bench::clickRow);
BENCHMARK(DesktopRevisionSalvaLastEmployee)->Arg(kEmployees)->Apply(bench::clickRow);
