// Saves that span several files or records, killed at each step that changes the disk: a scenario
// is played once to learn where its saves start and end, then played again in a child process
// that dies at one step of a save. The program's next start plays the journal back, and every
// file of the data root must then be wholly as before that save or wholly as after it, with no
// journal left. A full disk at each step is tried in-process: the save is refused, every file as
// before it; a disk that fills once the save is stored leaves the save stored and told so.
#include "core/file_create_fault.h"
#include "core/save_journal.h"
#include "program/data_root_snapshot_test_support.h"
#include "program/program_forms.h"
#include "testing/fuzz/statement_player.h"
#include "testing/scenario/report_data_hooks.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    std::vector<std::string> told;  // the messages of the action that stored it, in order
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
        recording->saves.push_back({recording->line, n, n, {}, 0, snapshotOf(recording->root), {}, {}});
    StoredSave& save = recording->saves.back();
    save.lastStep = n;
    if (step == core::SaveStep::FileWrite) {
        save.files.insert(file.lexically_relative(recording->root).generic_string());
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
// The disk is full from the step `stopStep` (a save's last, once it is stored) on: no later save
// gets any room, and every open that may create a file is refused.
bool diskFull = false;
std::error_code diskFullOnceStored(core::SaveStep step, const fs::path&) {
    if (stepsTaken++ == stopStep) diskFull = true;
    else if (diskFull && step != core::SaveStep::Stored) return std::make_error_code(std::errc::no_space_on_device);
    return {};
}
std::error_code noOpenOnAFullDisk(const fs::path&) {
    return diskFull ? std::make_error_code(std::errc::no_space_on_device) : std::error_code();
}

std::vector<std::string> textsShownSince(fuzz::StatementPlayer& run, std::size_t first) {
    std::vector<std::string> texts;
    const auto& boxes = run.session().messageBoxes.shown();
    for (std::size_t i = first; i < boxes.size(); ++i) texts.push_back(boxes[i].request.text);
    return texts;
}

// True when `all` holds every text of `part` in the same order, others between them allowed.
bool holdsInOrder(const std::vector<std::string>& all, const std::vector<std::string>& part) {
    auto at = all.begin();
    for (const std::string& text : part) {
        at = std::find(at, all.end(), text);
        if (at == all.end()) return false;
        ++at;
    }
    return true;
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
    ~InterruptedSavesTest() override {
        core::setSaveFaultHook(nullptr);
        core::setFileCreateFaultHook(nullptr);
    }

    // What the actions of the scenario stored, where an action wrote more than once: those a kill
    // can leave half done.
    std::vector<StoredSave> savesOfSeveralWrites(const std::string& scenario) { return storedSaves(scenario, 2); }

    // What the actions of the scenario stored, each with at least `writes` writes.
    std::vector<StoredSave> storedSaves(const std::string& scenario, int writes) {
        fuzz::StatementPlayer run(env);
        Recording seen;
        seen.root = run.session().dataRoot();
        recording = &seen;
        core::setSaveFaultHook(recordStep);
        std::istringstream lines(scenario);
        for (std::string line; std::getline(lines, line); ++seen.line) {
            const std::size_t boxesBefore = run.session().messageBoxes.shown().size();
            EXPECT_EQ(run.play(line), "");
            if (!seen.saves.empty() && seen.saves.back().line == seen.line)
                seen.saves.back().told = textsShownSince(run, boxesBefore);
        }
        core::setSaveFaultHook(nullptr);
        recording = nullptr;
        std::vector<StoredSave> kept;
        for (StoredSave& save : seen.saves)
            if (save.writes >= writes && !save.after.empty()) kept.push_back(std::move(save));
        return kept;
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

// The disk fills once a save is stored: nothing the action does afterwards gets any room, a file
// the form opens anew included. The save stands and the person is told so: every message the
// action gives on a roomy disk is given, a failure to read afterwards told as such.
TEST_P(InterruptedSavesTest, AFullDiskMetOnceASaveIsStoredLeavesItStoredAndToldSo) {
    const std::string scenario = scenarioText(GetParam());
    for (const StoredSave& save : storedSaves(scenario, 1)) {
        SCOPED_TRACE("disk full once the save of line " + std::to_string(save.line + 1) + " is stored");
        fuzz::StatementPlayer run(env);
        stepsTaken = 0;
        stopStep = save.lastStep;
        diskFull = false;
        core::setSaveFaultHook(diskFullOnceStored);
        core::setFileCreateFaultHook(noOpenOnAFullDisk);
        std::istringstream lines(scenario);
        int at = 0;
        for (std::string line; at <= save.line && std::getline(lines, line); ++at) {
            const std::size_t boxesBefore = run.session().messageBoxes.shown().size();
            run.play(line);
            if (at != save.line) continue;
            const std::vector<std::string> told = textsShownSince(run, boxesBefore);
            std::string all;
            for (const std::string& text : told) all += text + "\n";
            EXPECT_TRUE(diskFull) << line;
            EXPECT_TRUE(holdsInOrder(told, save.told)) << line << ": " << all;
            for (const std::string& text : told) {
                // A save refused over another window's change before the reload stored its own is
                // no failure of the save stored.
                if (text.find("in un'altra finestra") == std::string::npos) {
                    EXPECT_EQ(text.find("salvare"), std::string::npos) << line << ": " << text;
                }
                // A file the save stored that cannot be read again is told with the save stored,
                // where the action has no word of its own on a roomy disk.
                const bool namesStoredFile = std::any_of(save.files.begin(), save.files.end(), [&](const std::string& file) {
                    return text.find(file) != std::string::npos;
                });
                if (save.told.empty() && namesStoredFile) {
                    EXPECT_EQ(text.rfind("Dati salvati. ", 0), 0u) << line << ": " << text;
                }
            }
            EXPECT_TRUE(snapshotOf(run.session().dataRoot()) == save.after) << line;
        }
        core::setSaveFaultHook(nullptr);
        core::setFileCreateFaultHook(nullptr);
        diskFull = false;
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
