// The whole program over a data root with one damaged file: each file the program keeps in Params,
// Elezioni and Stampe in turn emptied, cut in the middle of a record, and lengthened by garbage;
// then the program starts, every entry of the main window's menus is chosen, and the election is
// taken up again to add an employee. Nothing may crash, hang or escape as an exception (the
// sanitizers watch the rest), and the employee stored before stays as it was.
#include "platform/ui/ui.h"
#include "program/program_forms.h"
#include "testing/fuzz/set_up.h"
#include "testing/fuzz/statement_player.h"
#include "testing/scenario/report_data_hooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace program {
namespace {

namespace fs = std::filesystem;

class DamagedFilesTest : public ::testing::Test {
protected:
    DamagedFilesTest() {
        registerProgramForms(env.forms);
        env.data = harness::reportDataHooks();
    }

    std::unique_ptr<fuzz::StatementPlayer> freshRun() {
        auto run = std::make_unique<fuzz::StatementPlayer>(env);
        EXPECT_EQ(run->play(setUp()), "");
        return run;
    }

    // Everything the program keeps: an institution, tariffs, rates and an election with an employee.
    static std::string setUp() {
        return "copy-data\n" + std::string(fuzz::set_up::kInstitution) + std::string(fuzz::set_up::kTariffs) +
               std::string(fuzz::set_up::kRates) + std::string(fuzz::set_up::kElection);
    }

    // The files of the data root the program reads (the report definitions apart: only a printout
    // reads them) as paths relative to it, with their sizes.
    static std::vector<std::pair<std::string, std::uintmax_t>> programFiles(const fs::path& root) {
        std::vector<std::pair<std::string, std::uintmax_t>> files;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const auto name = entry.path().filename().string();
            if (!entry.is_regular_file() || entry.path().extension() == ".rpt" || name.ends_with("-wal") ||
                name.ends_with("-shm"))
                continue;
            files.emplace_back(entry.path().lexically_relative(root).generic_string(), entry.file_size());
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    // Starts the program and chooses every menu entry of the main window that opens something,
    // closing what it opened before the next one.
    static std::string startAndVisitEveryMenu(fuzz::StatementPlayer& run) {
        std::string failures = run.play("start");
        ui::Application& app = run.session().app;
        const ui::Form* main = app.findLoaded(app.registry()->mainForm());
        if (!main) return failures;
        std::vector<std::string> entries;
        for (const ui::Control* c : main->controls())
            if (c->kind() == ui::ControlKind::Menu && static_cast<const ui::Menu*>(c)->children().empty())
                entries.push_back(c->name());
        for (const auto& entry : entries) {
            if (entry.find("Esci") != std::string::npos) continue;   // ends the program
            failures += run.play("menu " + main->className() + "." + entry);
            for (const ui::Form* f : app.loadedForms())
                if (f != main && f->visible()) failures += run.play("close " + f->className());
        }
        return failures;
    }

    // The election of the set-up taken up again to add a second employee, who is saved: the
    // election files are read and written.
    static constexpr const char* kResumeTheElection = R"scn(
show frmCompStraord
pick frmCompStraord.Combo1 "Comunali"
type frmCompStraord.txtDataEle "05-06-24"
type frmCompStraord.txtNumDip "6"
answer yes
answer yes
click frmCompStraord.cmdAttiva
type frmCompStraord.txtNameDip "Bianchi Anna"
type frmCompStraord.txtAutFer1Per "5"
type frmCompStraord.txtAutFes1Per "0"
type frmCompStraord.txtNf1Per "0"
key frmCompStraord Tab
click frmCompStraord.CmdRiepilogo
click frmCompStraord.cmdTariffe
cell frmCompStraord.MSFlexGrid1 10 0
click frmCompStraord.cmdSalva
close frmCompStraord
)scn";

    static constexpr const char* kEmployeeFile = "Elezioni/Comunali/05-06-24/05-06-24.tvd";

    // The employee name of record n of the election's employee file, without its padding.
    static std::string storedName(fuzz::StatementPlayer& run, int n) {
        std::ifstream in(run.session().dataRoot() / kEmployeeFile, std::ios::binary);
        std::string record(301, '\0');
        in.seekg((n - 1) * 301);
        in.read(record.data(), 301);
        std::string name = record.substr(12, 60);
        return name.substr(0, name.find_last_not_of(' ') + 1);
    }

    harness::ScenarioEnvironment env;
};

TEST_F(DamagedFilesTest, EveryFileEmptiedCutOrLengthenedLeavesTheProgramStanding) {
    const auto reference = freshRun();
    const auto files = programFiles(reference->session().dataRoot());
    ASSERT_GE(files.size(), 6u) << "the set-up made the program's files";

    for (const auto& [path, size] : files) {
        const std::string garbage = "poke " + path + " " + std::to_string(size) +
                                    " bytes:7 \"FF 00 7F 80 41 0A 0D\"";
        for (const std::string& damage : {"file " + path + " size 0", "file " + path + " cut " + std::to_string(size / 2 + 1),
                                          garbage}) {
            SCOPED_TRACE(damage);
            const auto run = freshRun();
            std::string failures = run->play(damage);
            failures += startAndVisitEveryMenu(*run);
            failures += run->play(kResumeTheElection);
            EXPECT_EQ(failures, "");
            // The employee stored before is never written over with what a damaged file gave; only
            // an emptied employee file no longer holds him (a record cut short still counts).
            const bool employeesEmptied = path == kEmployeeFile && damage.ends_with(" size 0");
            if (!employeesEmptied) {
                EXPECT_EQ(storedName(*run, 1), "Rossi Mario");
            }
        }
    }
}

}  // namespace
}  // namespace program
