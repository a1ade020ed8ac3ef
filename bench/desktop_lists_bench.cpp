// The lists and grids of the overtime forms on a large election, with the desktop's real windows
// (drawn offscreen): the revision form's list of employees ("Ricerca per elenco") and its search by
// name, the authorisation form's "Dipendenti inseriti", the deletion form's search and a pick in
// its list. Each action is timed up to the moment the windows have redrawn what it changed; what
// leads up to it is done before the clock starts, and the form is closed after. Each is judged
// against the rows it shows in a plain Qt view, timed in the same run (plain_view.h).
#include "bench/desktop_election.h"
#include "bench/goals.h"
#include "bench/large_election.h"
#include "core/record_file.h"
#include "core/records/overtime_control_record.h"
#include "core/save_journal.h"
#include "overtime/forms/frm_comp_straord.h"
#include "overtime/forms/frm_elimina.h"
#include "overtime/forms/frm_mod_straord.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

namespace {

using bench::DesktopSession;
using overtime::frmCompStraord;
using overtime::frmElimina;
using overtime::frmModStraord;

// The program over a large election of `employees`; what the authorisation form's "Attiva" stores
// goes after each round.
class DesktopElection : public bench::DesktopElection {
public:
    explicit DesktopElection(std::int64_t employees) : bench::DesktopElection(employees) {
        afterClose = [this, employeeBytes = std::filesystem::file_size(files().employees),
                      nameBytes = std::filesystem::file_size(files().names)] {
            std::filesystem::resize_file(files().employees, employeeBytes);
            std::filesystem::resize_file(files().names, nameBytes);
        };
    }
};

template <class F>
void timeAction(benchmark::State& state, const std::function<void(DesktopElection&, F&)>& prepare,
                const std::function<void(DesktopElection&, F&)>& action,
                const std::function<bench::RowsShown(F&)>& shown) {
    DesktopElection election(state.range(0));
    bench::timeAction<F>(
        state, election, [&](DesktopSession&, F& form) { prepare(election, form); },
        [&](DesktopSession&, F& form) { action(election, form); }, [&](DesktopSession&, F& form) { return shown(form); });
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
    }, [](frmModStraord& form) { return bench::RowsShown{bench::cellsOf(form.MSFlexGrid1)}; });
}

// The list's first showing in a program started for it, the one a clerk meets first: each
// repetition starts borv_bench_first_open, which opens the list once on the election and prints
// its time; nothing else is built in that process.
void DesktopRevisionListFirstOpen(benchmark::State& state) {
    const bench::DataRoot root;
    {
        core::SaveTransaction save;
        const bench::LargeElectionFiles files = bench::writeLargeElection(root.path(), state.range(0));
        core::RecordFile::open(files.employees.parent_path(), "Meirin.tvd", core::OvertimeControlRecord::kSize)
            .write(1, core::OvertimeControlRecord{});
        if (save.commit()) return state.SkipWithError("the election's files could not be written");
    }
    const std::filesystem::path program =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "borv_bench_first_open";
    const std::string command =
        '\'' + program.string() + "' '" + root.path().string() + "' " + std::to_string(state.range(0));
    for (auto _ : state) {
        std::FILE* output = ::popen(command.c_str(), "r");
        double milliseconds = 0;
        const bool read = output && std::fscanf(output, "%lf", &milliseconds) == 1;
        const int status = output ? ::pclose(output) : -1;
        if (!read || status != 0) return state.SkipWithError(("no time from " + program.string()).c_str());
        state.SetIterationTime(milliseconds / 1000);
    }
}

void DesktopRevisionNameSearch(benchmark::State& state) {
    timeAction<frmModStraord>(state, revisionElectionPicked, [](DesktopElection& e, frmModStraord& form) {
        e.check(e.user().click(form.Check11), "search by name");
        if (form.cmbNome.listCount() != e.employees()) e.fail("names incomplete");
    }, [](frmModStraord& form) { return bench::RowsShown{bench::rowsOf(form.cmbNome)}; });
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
            // Its hours used stand over its overall pool, which no 16-bit field holds for so many.
            e.expectBox("E' Stato superato il monte ore");
            e.check(e.user().click(form.cmdAttiva), "Attiva");
        },
        [](DesktopElection& e, frmCompStraord& form) {
            e.check(e.user().chooseMenu(form.mnuDipendenti), "Dipendenti inseriti");
            if (form.List1.listCount() != e.employees()) e.fail("list incomplete");
        },
        [](frmCompStraord& form) { return bench::RowsShown{bench::rowsOf(form.List1)}; });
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
    }, [](frmElimina& form) { return bench::RowsShown{bench::rowsOf(form.List1)}; });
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
        },
        // The list the pick is made in, the same item picked.
        [](frmElimina& form) { return bench::RowsShown{bench::rowsOf(form.List1), form.List1.listIndex()}; });
}

// Each action as a person meets it, several times over: the goal is judged on the median.
void electionSizes(benchmark::internal::Benchmark* b) {
    b->Arg(2000)->Arg(20000)->UseManualTime()->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(
        benchmark::kMillisecond);
}

const bool goals = [] {
    const std::string list = "DesktopRevisionList/20000/iterations:3/repeats:5/manual_time";
    bench::listGoal("The revision form's employee list, 20,000 employees", list);
    // Every repetition is a first open: the slowest of them is the one judged, against the plain
    // view of the same list in this run.
    bench::goal("The revision form's employee list, its first open in a program started for it",
                {std::string("DesktopRevisionListFirstOpen/20000/iterations:1/repeats:5/manual_time_") +
                     bench::kSlowestAggregate,
                 {}},
                {list, bench::kPlainViewCounter}, bench::kListFactor);
    bench::listGoal("The revision form's employee list, 2,000 employees",
                    "DesktopRevisionList/2000/iterations:3/repeats:5/manual_time");
    for (const auto& [name, what] : {std::pair{"DesktopRevisionNameSearch", "The revision form's search by name"},
                                     std::pair{"DesktopAuthorisationEmployees", "\"Dipendenti inseriti\""},
                                     std::pair{"DesktopDeletionSearch", "The deletion form's \"Ricerca\""},
                                     std::pair{"DesktopDeletionPick", "A pick in the deletion form's list"}}) {
        bench::listGoal(std::string(what) + ", 2,000 employees",
                        std::string(name) + "/2000/iterations:3/repeats:5/manual_time");
        bench::listGoal(std::string(what) + ", 20,000 employees",
                        std::string(name) + "/20000/iterations:3/repeats:5/manual_time");
    }
    return true;
}();

}  // namespace

BENCHMARK(DesktopRevisionList)->Apply(electionSizes);
BENCHMARK(DesktopRevisionListFirstOpen)
    ->Arg(20000)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ComputeStatistics(bench::kSlowestAggregate, bench::slowestOf)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DesktopRevisionNameSearch)->Apply(electionSizes);
BENCHMARK(DesktopAuthorisationEmployees)->Apply(electionSizes);
BENCHMARK(DesktopDeletionSearch)->Apply(electionSizes);
BENCHMARK(DesktopDeletionPick)->Apply(electionSizes);
