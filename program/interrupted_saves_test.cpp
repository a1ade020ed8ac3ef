// Saves that span several files or records, killed at each step that changes the disk: a scenario
// is played once to learn where its saves start and end, then played again in a child process
// that dies at one step of a save. The program's next start plays the journal back, and every
// file of the data root must then be wholly as before that save or wholly as after it, with no
// journal left. A full disk at each step is tried in-process: the save is refused, every file as
// before it.
#include "core/save_journal.h"
#include "program/program_forms.h"
#include "testing/fuzz/statement_player.h"
#include "testing/scenario/report_data_hooks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace program {
namespace {

namespace fs = std::filesystem;

// Every file and folder of the data root the saves keep (the report databases apart), with content.
using Snapshot = std::map<std::string, std::string>;

Snapshot snapshotOf(const fs::path& root) {
    Snapshot files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string relative = entry.path().lexically_relative(root).generic_string();
        if (relative.starts_with("Stampe") || relative.starts_with(".journal")) continue;
        if (entry.is_directory()) {
            files[relative + "/"] = "";
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        files[relative] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// What one statement of the scenario (one action of the person) stored: its steps, the files it
// wrote and the data root around it. Everything one action stores must be one save.
struct StoredSave {
    int line = 0;
    int firstStep = 0;
    int lastStep = 0;
    std::set<std::string> files;
    int writes = 0;
    Snapshot before;
    Snapshot after;
};

struct Recording {
    int steps = 0;
    int line = 0;
    fs::path root;
    std::vector<StoredSave> saves;
};
Recording* recording = nullptr;

std::error_code recordStep(core::SaveStep step, const fs::path& file) {
    const int n = recording->steps++;
    if (step == core::SaveStep::JournalWrite &&
        (recording->saves.empty() || recording->saves.back().line != recording->line))
        recording->saves.push_back({recording->line, n, n, {}, 0, snapshotOf(recording->root), {}});
    StoredSave& save = recording->saves.back();
    save.lastStep = n;
    if (step == core::SaveStep::FileWrite) {
        save.files.insert(file.string());
        ++save.writes;
    }
    if (step == core::SaveStep::Stored) save.after = snapshotOf(recording->root);
    return {};
}

int stepsTaken = 0;
int stopStep = -1;
std::error_code killAtStop(core::SaveStep, const fs::path&) {
    if (stepsTaken++ == stopStep) ::_exit(9);
    return {};
}
std::error_code diskFullAtStop(core::SaveStep step, const fs::path&) {
    if (stepsTaken++ == stopStep && step != core::SaveStep::Stored) return std::make_error_code(std::errc::no_space_on_device);
    return {};
}

std::string scenarioText(const std::string& relative) {
    std::ifstream in(fs::path(BORV_SOURCE_DIR) / relative);
    return {std::istreambuf_iterator<char>(in), {}};
}

class InterruptedSavesTest : public ::testing::TestWithParam<const char*> {
protected:
    InterruptedSavesTest() {
        registerProgramForms(env.forms);
        env.data = harness::reportDataHooks();
    }
    ~InterruptedSavesTest() override { core::setSaveFaultHook(nullptr); }

    // What the actions of the scenario stored, where an action wrote more than once: those a kill
    // can leave half done.
    std::vector<StoredSave> savesOfSeveralWrites(const std::string& scenario) {
        fuzz::StatementPlayer run(env);
        Recording seen;
        seen.root = run.session().dataRoot();
        recording = &seen;
        core::setSaveFaultHook(recordStep);
        std::istringstream lines(scenario);
        for (std::string line; std::getline(lines, line); ++seen.line) EXPECT_EQ(run.play(line), "");
        core::setSaveFaultHook(nullptr);
        recording = nullptr;
        std::vector<StoredSave> several;
        for (StoredSave& save : seen.saves)
            if (save.writes >= 2 && !save.after.empty()) several.push_back(std::move(save));
        return several;
    }

    harness::ScenarioEnvironment env;
};

TEST_P(InterruptedSavesTest, AKillAtAnyStepLeavesEachSaveWhollyThereOrNotAtAll) {
    const std::string scenario = scenarioText(GetParam());
    ASSERT_FALSE(scenario.empty()) << GetParam();
    const std::vector<StoredSave> saves = savesOfSeveralWrites(scenario);
    ASSERT_FALSE(saves.empty()) << "the scenario stores a save of several writes";

    for (const StoredSave& save : saves) {
        for (int k = save.firstStep; k <= save.lastStep; ++k) {
            SCOPED_TRACE("killed at step " + std::to_string(k) + " of a save of " + *save.files.begin());
            fuzz::StatementPlayer run(env);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                stepsTaken = 0;
                stopStep = k;
                core::setSaveFaultHook(killAtStop);
                run.play(scenario);
                ::_exit(0);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status));
            ASSERT_EQ(WEXITSTATUS(status), 9);
            EXPECT_FALSE(core::recoverInterruptedSave());
            EXPECT_FALSE(core::saveJournalPending());
            const Snapshot now = snapshotOf(run.session().dataRoot());
            EXPECT_TRUE(now == save.before || now == save.after);
        }
    }
}

// The disk fills at one step of a save: the statement that saved shows why, naming the system's
// reason, and the data root is as before that save.
TEST_P(InterruptedSavesTest, AFullDiskAtAnyStepLeavesEveryFileAsBeforeTheSave) {
    const std::string scenario = scenarioText(GetParam());
    const std::vector<StoredSave> saves = savesOfSeveralWrites(scenario);
    for (const StoredSave& save : saves) {
        for (int k = save.firstStep; k < save.lastStep; ++k) {
            SCOPED_TRACE("disk full at step " + std::to_string(k) + " of a save of " + *save.files.begin());
            fuzz::StatementPlayer run(env);
            stepsTaken = 0;
            stopStep = k;
            core::setSaveFaultHook(diskFullAtStop);
            std::istringstream lines(scenario);
            bool failed = false;
            for (std::string line; !failed && std::getline(lines, line);) {
                const std::size_t boxesBefore = run.session().messageBoxes.shown().size();
                run.play(line);
                failed = stepsTaken > stopStep;
                if (!failed) continue;
                const auto& boxes = run.session().messageBoxes.shown();
                std::string told;
                for (std::size_t i = boxesBefore; i < boxes.size(); ++i) told += boxes[i].request.text + "\n";
                EXPECT_NE(told.find("No space left on device"), std::string::npos) << line << ": " << told;
                EXPECT_TRUE(snapshotOf(run.session().dataRoot()) == save.before) << line;
                EXPECT_FALSE(core::saveJournalPending());
            }
            core::setSaveFaultHook(nullptr);
            EXPECT_TRUE(failed);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, InterruptedSavesTest,
                         ::testing::Values("stations/scenarios/revision_add_delete.scn",
                                           "parameters/scenarios/adjustment.scn",
                                           "overtime/scenarios/deletion_five_to_four.scn",
                                           "overtime/scenarios/date_change_saved.scn",
                                           "overtime/scenarios/revision_statement_overtime.scn",
                                           "statement/scenarios/revision_side_records.scn",
                                           "payments/scenarios/deletion_after_totals.scn",
                                           "stations/scenarios/tariffs_saved_together.scn",
                                           "overtime/scenarios/second_employee.scn"),
                         [](const auto& info) {
                             std::string name = fs::path(info.param).stem().string();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace program
