// The lists and grids of the overtime forms on a large election, with the desktop's real windows
// (drawn offscreen): the revision form's list of employees ("Ricerca per elenco") and its search by
// name, the authorisation form's "Dipendenti inseriti", the deletion form's search and a pick in
// its list. Each action is timed up to the moment the windows have redrawn what it changed; what
// leads up to it is done before the clock starts, and the form is closed after.
#include "bench/goals.h"
#include "bench/large_election.h"
#include "bench/qt_application.h"
#include "core/record_file.h"
#include "core/records/overtime_control_record.h"
#include "desktop/desktop_program.h"
#include "overtime/forms/frm_comp_straord.h"
#include "overtime/forms/frm_elimina.h"
#include "overtime/forms/frm_mod_straord.h"
#include "program/program_forms.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

using overtime::frmCompStraord;
using overtime::frmElimina;
using overtime::frmModStraord;

// A large election in a data root of its own, and the program on the desktop over it. Message
// boxes are answered Yes (or OK) where one was expected; any other is a problem of the run.
class DesktopElection {
public:
    explicit DesktopElection(std::int64_t employees) : employees_(employees) {
        bench::ensureQtApplication();
        std::string pattern = (std::filesystem::temp_directory_path() / "borv-desktop-bench-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
        setenv("TOLVARINE_ROOT", root_.c_str(), 1);
        if (const QString problem = desktop::prepareDataRoot(root_); !problem.isEmpty()) problem_ = problem.toStdString();
        files_ = bench::writeLargeElection(root_, employees);
        std::ofstream(root_ / "Params" / "Ente.dat") << "ROMA" << std::string(56, ' ');   // the main window asks for none
        core::OvertimeControlRecord control;
        core::RecordFile::open(files_.employees.parent_path(), "Meirin.tvd", control.kSize).write(1, control);
        employeeBytes_ = std::filesystem::file_size(files_.employees);
        nameBytes_ = std::filesystem::file_size(files_.names);
        QObject::connect(&boxWatch_, &QTimer::timeout, &boxWatch_, [this] { answerBox(); });
        boxWatch_.start(5);
        program::registerProgramForms(registry_);
        program_ = std::make_unique<desktop::DesktopProgram>(registry_);
        if (!program_->start()) problem_ = "the program did not start";
        settle();
    }
    ~DesktopElection() {
        program_.reset();
        // The windows go now, not with the application object at exit, when Qt's own state is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qDeleteAll(QApplication::topLevelWidgets());
        unsetenv("TOLVARINE_ROOT");
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    std::int64_t employees() const { return employees_; }
    ui::UserActions& user() { return program_->actions(); }
    template <class F>
    F& form() { return program_->app().form<F>(); }
    const std::string& problem() const { return problem_; }
    void check(const ui::ActionResult& done, const char* what) {
        if (!done && problem_.empty()) problem_ = std::string(what) + ": " + done.why;
    }
    void fail(const std::string& what) {
        if (problem_.empty()) problem_ = what;
    }
    void expectBox() { ++boxesExpected_; }

    // The windows redraw what the action changed, as the event loop does once the action is over.
    static void settle() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    void pickItem(ui::ComboBox& combo, const std::string& text) {
        for (int i = 0; i < combo.listCount(); ++i)
            if (combo.list(i) == text) return check(user().pick(combo, i), "pick");
        fail("no item " + text);
    }

    void close(ui::Form& form) {
        check(user().closeForm(form), "close");
        settle();
        // What the authorisation form's "Attiva" stored goes, so that each round starts alike.
        std::filesystem::resize_file(files_.employees, employeeBytes_);
        std::filesystem::resize_file(files_.names, nameBytes_);
    }

private:
    void answerBox() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        if (boxesExpected_ == 0) fail("unexpected box: " + box->text().toStdString());
        else --boxesExpected_;
        QAbstractButton* answer = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            const QMessageBox::ButtonRole role = box->buttonRole(button);
            if (role == QMessageBox::YesRole || (!answer && role == QMessageBox::AcceptRole)) answer = button;
        }
        if (answer) answer->click();
        else box->close();
    }

    std::int64_t employees_;
    std::filesystem::path root_;
    bench::LargeElectionFiles files_;
    std::uintmax_t employeeBytes_ = 0, nameBytes_ = 0;
    ui::FormRegistry registry_;
    std::unique_ptr<desktop::DesktopProgram> program_;
    QTimer boxWatch_;
    int boxesExpected_ = 0;
    std::string problem_;
};

// Times `action` and the redraw after it, in each iteration after `prepare`; the form then closes.
template <class F>
void timeAction(benchmark::State& state, const std::function<void(DesktopElection&, F&)>& prepare,
                const std::function<void(DesktopElection&, F&)>& action) {
    DesktopElection election(state.range(0));
    for (auto _ : state) {
        F& form = election.form<F>();
        prepare(election, form);
        DesktopElection::settle();
        const auto start = std::chrono::steady_clock::now();
        action(election, form);
        DesktopElection::settle();
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        election.close(form);
        if (!election.problem().empty()) {
            state.SkipWithError(election.problem().c_str());
            break;
        }
    }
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
