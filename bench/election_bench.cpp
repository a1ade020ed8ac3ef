// The authorisation form on a large election, driven as a person would through the forms runtime:
// opening it with "Attiva" on a resumed election, a pick of a name, leaving the last hour box of a
// period after a new name, "Salva" with a new name, and the list of the employees entered. Each action is timed
// alone; what leads up to it is done before the clock starts, and what it wrote is undone after.
#include "bench/large_election.h"
#include "overtime/forms/frm_comp_straord.h"
#include "program/program_forms.h"
#include "testing/session.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using overtime::frmCompStraord;

using bench::kElectionDate;
using bench::kElectionType;
using bench::kNamesNotInTheElection;

// An election of `employees` already entered, declaring a few more still to enter, and the
// parameter files the form reads.
class LargeElection {
public:
    explicit LargeElection(std::int64_t employees) : employees_(employees) {
        program::registerProgramForms(forms_);
        session_.messageBoxes.onProblem = [this](const std::string& problem) { problem_ = problem; };
        const bench::LargeElectionFiles files = bench::writeLargeElection(session_.dataRoot(), employees);
        employeeFile_ = files.employees;
        namesFile_ = files.names;
        employeeBytes_ = std::filesystem::file_size(employeeFile_);
        nameBytes_ = std::filesystem::file_size(namesFile_);
    }

    std::int64_t employees() const { return employees_; }
    ui::UserActions& user() { return session_.user; }
    // The box that nobody expected, or an action the runtime refused.
    const std::string& problem() const { return problem_; }
    void check(const ui::ActionResult& done, const char* what) {
        if (!done && problem_.empty()) problem_ = std::string(what) + ": " + done.why;
    }

    // The form shown, the election typed and "Attiva" clicked, the resume answered Yes.
    frmCompStraord& openAndActivate() {
        frmCompStraord& form = session_.app.form<frmCompStraord>();
        form.show();
        for (int i = 0; i < form.Combo1.listCount(); ++i)
            if (form.Combo1.list(i) == kElectionType) check(user().pick(form.Combo1, i), "type");
        check(user().typeText(form.txtDataEle, kElectionDate), "date");
        check(user().typeText(form.txtNumDip, std::to_string(employees_ + kNamesNotInTheElection)), "count");
        session_.messageBoxes.answer(ui::MsgAnswer::Yes);
        check(user().click(form.cmdAttiva), "Attiva");
        return form;
    }

    // A name of "Dipend.dat" that the election does not hold: the pick reads every employee.
    void pickNewName(frmCompStraord& form) { check(user().pick(form.cboDipendenti, static_cast<int>(employees_)), "pick"); }

    // A name nobody entered, typed.
    void typeNewName(frmCompStraord& form) { check(user().typeText(form.txtNameDip, "NUOVO DIPENDENTE"), "name"); }

    // The hours of period 1 typed, its last box still to leave.
    void typeHours(frmCompStraord& form) {
        check(user().typeText(form.txtAutFer1Per, "10"), "hours");
        check(user().typeText(form.txtAutFes1Per, "0"), "hours");
        check(user().typeText(form.txtNf1Per, "0"), "hours");
    }
    void leaveHourBox(frmCompStraord& form) { check(user().pressKey(form, ui::Key::forCode(ui::keys::Tab)), "Tab"); }

    // The later periods' hours left as they are, a box at a time; then "Calcola", "Tariffe" and
    // the category: "Salva" is ready.
    void readyToSave(frmCompStraord& form) {
        for (int box = 0; box < 40 && !form.CmdRiepilogo.enabled(); ++box) leaveHourBox(form);
        check(user().click(form.CmdRiepilogo), "Calcola");
        check(user().click(form.cmdTariffe), "Tariffe");
        check(user().clickCell(form.MSFlexGrid1, 1, 0), "category");
    }

    void close(frmCompStraord& form) {
        check(user().chooseMenu(form.mnuEsci), "Esci");
        std::filesystem::resize_file(employeeFile_, employeeBytes_);
        std::filesystem::resize_file(namesFile_, nameBytes_);
    }

private:
    std::int64_t employees_;
    ui::FormRegistry forms_;
    harness::Session session_{&forms_};
    std::string problem_;
    std::filesystem::path employeeFile_, namesFile_;
    std::uintmax_t employeeBytes_ = 0, nameBytes_ = 0;
};

// Times `action` alone in each iteration, after `prepare` and before the form closes.
void timeAction(benchmark::State& state, const std::function<frmCompStraord*(LargeElection&)>& prepare,
                const std::function<void(LargeElection&, frmCompStraord&)>& action) {
    LargeElection election(state.range(0));
    for (auto _ : state) {
        frmCompStraord* form = prepare(election);
        const auto start = std::chrono::steady_clock::now();
        action(election, *form);
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        election.close(*form);
        if (!election.problem().empty()) {
            state.SkipWithError(election.problem().c_str());
            break;
        }
    }
}

void ElectionOpenAndAttiva(benchmark::State& state) {
    LargeElection election(state.range(0));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frmCompStraord& form = election.openAndActivate();
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        if (form.txtSonoDip.text() != std::to_string(election.employees() + 1))
            state.SkipWithError("the election was not resumed");
        election.close(form);
        if (!election.problem().empty()) {
            state.SkipWithError(election.problem().c_str());
            break;
        }
    }
}

void ElectionPick(benchmark::State& state) {
    timeAction(
        state, [](LargeElection& e) { return &e.openAndActivate(); },
        [](LargeElection& e, frmCompStraord& form) { e.pickNewName(form); });
}

void ElectionLeaveHourBox(benchmark::State& state) {
    timeAction(
        state,
        [](LargeElection& e) {
            frmCompStraord& form = e.openAndActivate();
            e.typeNewName(form);
            e.typeHours(form);
            return &form;
        },
        [](LargeElection& e, frmCompStraord& form) { e.leaveHourBox(form); });
}

void ElectionSalvaNewName(benchmark::State& state) {
    timeAction(
        state,
        [](LargeElection& e) {
            frmCompStraord& form = e.openAndActivate();
            e.typeNewName(form);
            e.typeHours(form);
            e.leaveHourBox(form);
            e.readyToSave(form);
            return &form;
        },
        [](LargeElection& e, frmCompStraord& form) {
            e.check(e.user().click(form.cmdSalva), "Salva");
            if (form.cmdSalva.enabled()) e.check(ui::ActionResult::refused("not saved"), "Salva");
        });
}

void ElectionListOfEmployees(benchmark::State& state) {
    timeAction(
        state, [](LargeElection& e) { return &e.openAndActivate(); },
        [](LargeElection& e, frmCompStraord& form) {
            e.check(e.user().chooseMenu(form.mnuDipendenti), "Dipendenti inseriti");
            if (form.List1.listCount() != e.employees()) e.check(ui::ActionResult::refused("list incomplete"), "list");
        });
}

void electionSizes(benchmark::internal::Benchmark* b) {
    b->Arg(2000)->Arg(20000)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
}

// No goals here: these are library calls without the desktop's widgets, shown for what they are;
// the clerk's actions are judged in the desktop_*_bench.cpp rows.


}  // namespace

BENCHMARK(ElectionOpenAndAttiva)->Apply(electionSizes);
BENCHMARK(ElectionPick)->Apply(electionSizes);
BENCHMARK(ElectionLeaveHourBox)->Apply(electionSizes);
BENCHMARK(ElectionSalvaNewName)->Apply(electionSizes);
BENCHMARK(ElectionListOfEmployees)->Apply(electionSizes);
