// The lists and grids of the overtime forms on a large election, with the desktop's real windows
// (drawn offscreen): the revision form's list of employees ("Ricerca per elenco") and its search by
// name, the authorisation form's "Dipendenti inseriti", the deletion form's search and a pick in
// its list. Each action is timed up to the moment the windows have redrawn what it changed; what
// leads up to it is done before the clock starts, and the form is closed after.
#include "bench/desktop_session.h"
#include "bench/goals.h"
#include "bench/large_election.h"
#include "core/record_file.h"
#include "core/save_journal.h"
#include "core/records/overtime_control_record.h"
#include "overtime/forms/frm_comp_straord.h"
#include "overtime/forms/frm_elimina.h"
#include "overtime/forms/frm_mod_straord.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

using bench::DesktopSession;
using overtime::frmCompStraord;
using overtime::frmElimina;
using overtime::frmModStraord;

// The program over a large election of `employees`; what the authorisation form's "Attiva" stores
// goes after each round.
class DesktopElection : public DesktopSession {
public:
    explicit DesktopElection(std::int64_t employees) : employees_(employees) {
        core::SaveTransaction save;
        files_ = bench::writeLargeElection(root(), employees);
        core::OvertimeControlRecord control;
        core::RecordFile::open(files_.employees.parent_path(), "Meirin.tvd", control.kSize).write(1, control);
        if (save.commit()) fail("the election's files could not be written");
        afterClose = [this, employeeBytes = std::filesystem::file_size(files_.employees),
                      nameBytes = std::filesystem::file_size(files_.names)] {
            std::filesystem::resize_file(files_.employees, employeeBytes);
            std::filesystem::resize_file(files_.names, nameBytes);
        };
        start();
    }

    std::int64_t employees() const { return employees_; }

private:
    std::int64_t employees_;
    bench::LargeElectionFiles files_;
};

template <class F>
void timeAction(benchmark::State& state, const std::function<void(DesktopElection&, F&)>& prepare,
                const std::function<void(DesktopElection&, F&)>& action) {
    DesktopElection election(state.range(0));
    bench::timeAction<F>(
        state, election, [&](DesktopSession&, F& form) { prepare(election, form); },
        [&](DesktopSession&, F& form) { action(election, form); });
}

// The revision form with the election picked: employee 1 is on show.
void revisionElectionPicked(DesktopElection& e, frmModStraord& form) {
    form.show();
    e.pickItem(form.Combo1, bench::kElectionType);
    e.pickItem(form.cmbElezioni, bench::kElectionDate);
}

void DesktopRevisionList(benchmark::State& state) {
    timeAction<frmModStraord>(state, revisionElectionPicked, [](DesktopElection& e, frmModStraord& form) {
        e.check(e.user().click(form.cmdRicerca2), "Ricerca per elenco");
        if (form.MSFlexGrid1.rows() != e.employees() + 2) e.fail("list incomplete");
    });
}

void DesktopRevisionNameSearch(benchmark::State& state) {
    timeAction<frmModStraord>(state, revisionElectionPicked, [](DesktopElection& e, frmModStraord& form) {
        e.check(e.user().click(form.Check11), "search by name");
        if (form.cmbNome.listCount() != e.employees()) e.fail("names incomplete");
    });
}

void DesktopAuthorisationEmployees(benchmark::State& state) {
    timeAction<frmCompStraord>(
        state,
        [](DesktopElection& e, frmCompStraord& form) {
            form.show();
            e.pickItem(form.Combo1, bench::kElectionType);
            e.check(e.user().typeText(form.txtDataEle, bench::kElectionDate), "date");
            e.check(e.user().typeText(form.txtNumDip, std::to_string(e.employees() + bench::kNamesNotInTheElection)),
                    "count");
            e.expectBox();   // the election is resumed
            e.check(e.user().click(form.cmdAttiva), "Attiva");
        },
        [](DesktopElection& e, frmCompStraord& form) {
            e.check(e.user().chooseMenu(form.mnuDipendenti), "Dipendenti inseriti");
            if (form.List1.listCount() != e.employees()) e.fail("list incomplete");
        });
}

void deletionElectionTyped(DesktopElection& e, frmElimina& form) {
    form.show();
    e.pickItem(form.Combo1, bench::kElectionType);
    e.check(e.user().typeText(form.txtDataEle, bench::kElectionDate), "date");
}

void DesktopDeletionSearch(benchmark::State& state) {
    timeAction<frmElimina>(state, deletionElectionTyped, [](DesktopElection& e, frmElimina& form) {
        e.check(e.user().click(form.cmdRicerca), "Ricerca");
        if (form.List1.listCount() != e.employees()) e.fail("list incomplete");
    });
}

void DesktopDeletionPick(benchmark::State& state) {
    timeAction<frmElimina>(
        state,
        [](DesktopElection& e, frmElimina& form) {
            deletionElectionTyped(e, form);
            e.check(e.user().click(form.cmdRicerca), "Ricerca");
        },
        [](DesktopElection& e, frmElimina& form) {
            e.check(e.user().pick(form.List1, static_cast<int>(e.employees() / 2)), "pick");
            if (form.txtDipendente.text().empty()) e.fail("nobody picked");
        });
}

// Each action as a person meets it, several times over: the goal is judged on the median.
void electionSizes(benchmark::internal::Benchmark* b) {
    b->Arg(2000)->Arg(20000)->UseManualTime()->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(
        benchmark::kMillisecond);
}

const bool goals = [] {
    for (const char* name : {"DesktopRevisionList", "DesktopRevisionNameSearch", "DesktopAuthorisationEmployees",
                             "DesktopDeletionSearch", "DesktopDeletionPick"}) {
        bench::goalMilliseconds(std::string(name) + "/2000/iterations:3/repeats:5/manual_time", 10);
        bench::goalMilliseconds(std::string(name) + "/20000/iterations:3/repeats:5/manual_time", 50);
    }
    return true;
}();

}  // namespace

BENCHMARK(DesktopRevisionList)->Apply(electionSizes);
BENCHMARK(DesktopRevisionNameSearch)->Apply(electionSizes);
BENCHMARK(DesktopAuthorisationEmployees)->Apply(electionSizes);
BENCHMARK(DesktopDeletionSearch)->Apply(electionSizes);
BENCHMARK(DesktopDeletionPick)->Apply(electionSizes);
