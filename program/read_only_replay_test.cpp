// Every scenario of the program played again with its data opened read-only, as a start that could
// not have the data root to itself plays it (`read-only` before `start`). The scenario's own
// expectations are not judged there: it was written for data that can be changed. What is judged:
// from the set-up on, no statement changes anything in the data root (tree, bytes, links); no form
// says it saved; a refused save gives the read-only reason, never the state of a file it could not
// have stored anyway; and a box telling of a file the program could not open or change is one the
// writable program shows as well, never a system error that read-only mode alone brought.
#include "program/program_forms.h"
#include "testing/fuzz/save_signs.h"
#include "testing/fuzz/scenario_library.h"
#include "testing/scenario/report_data_hooks.h"
#include "testing/scenario/scenario_runner.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every entry below the root, by its path: what it is, and a file's bytes or a link's target.
using Tree = std::map<std::string, std::string>;

Tree treeOf(const fs::path& root) {
    Tree tree;
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        const std::string relative = it->path().lexically_relative(root).generic_string();
        const fs::file_status status = it->symlink_status();
        if (fs::is_symlink(status)) {
            tree[relative] = "link to " + fs::read_symlink(it->path()).string();
        } else if (fs::is_directory(status)) {
            tree[relative] = "folder";
        } else {
            std::ifstream in(it->path(), std::ios::binary);
            tree[relative] = "file " + std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    return tree;
}

// Every entry below the root with what the system keeps of it: any change to an entry (made,
// written, cut, renamed, deleted) shows in its status-change time, so this is what is compared
// after each statement, and the bytes once at the end.
using Stamps = std::map<std::string, std::string>;

Stamps stampsOf(const fs::path& root) {
    Stamps stamps;
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0) continue;
        stamps[it->path().lexically_relative(root).generic_string()] =
            std::to_string(st.st_mode) + " " + std::to_string(st.st_ino) + " " + std::to_string(st.st_size) + " " +
            std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + " " +
            std::to_string(st.st_ctim.tv_sec) + "." + std::to_string(st.st_ctim.tv_nsec);
    }
    return stamps;
}

// The first entry that differs, in words.
std::string firstDifference(const std::map<std::string, std::string>& before,
                            const std::map<std::string, std::string>& after) {
    for (const auto& [path, what] : after) {
        const auto was = before.find(path);
        if (was == before.end()) return path + " was made";
        if (was->second != what) return path + " was changed";
    }
    for (const auto& [path, what] : before)
        if (!after.contains(path)) return path + " was deleted";
    return {};
}


std::string keywordOf(const std::string& statement) {
    std::istringstream words(statement);
    std::string keyword;
    words >> keyword;
    return keyword;
}

struct Scenario {
    std::string name;  // below the source tree: "shell/scenarios/x.scn"
    std::vector<std::string> lines;
};

void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

std::vector<Scenario> programScenarios() {
    std::vector<Scenario> scenarios;
    const fs::path source = BORV_SOURCE_DIR;
    for (const auto& folder : fs::directory_iterator(source)) {
        // The runtime's own scenarios play demo forms, not the program.
        if (!folder.is_directory() || folder.path().filename() == "testing")
            continue;
        const fs::path files = folder.path() / "scenarios";
        if (!fs::is_directory(files)) continue;
        for (const auto& entry : fs::directory_iterator(files)) {
            if (entry.path().extension() != ".scn") continue;
            Scenario scenario{entry.path().lexically_relative(source).generic_string(), {}};
            std::ifstream in(entry.path());
            for (std::string line; std::getline(in, line);) scenario.lines.push_back(line);
            scenarios.push_back(std::move(scenario));
        }
    }
    std::sort(scenarios.begin(), scenarios.end(), [](const Scenario& a, const Scenario& b) { return a.name < b.name; });
    return scenarios;
}

// The scenario with `read-only` before its start (or before its first action, for one that never
// starts the main window); scenarios that open read-only themselves are played as they are.
std::string readOnlyPlay(const Scenario& scenario) {
    std::ostringstream play;
    bool placed = std::any_of(scenario.lines.begin(), scenario.lines.end(),
                              [](const std::string& line) { return keywordOf(line) == "read-only"; });
    for (const std::string& line : scenario.lines) {
        const std::string keyword = keywordOf(line);
        if (!placed && !keyword.empty() && keyword[0] != '#' && !fuzz::writesFromOutside(keyword) && keyword != "answer") {
            play << "read-only\n";
            placed = true;
        }
        play << line << "\n";
    }
    return play.str();
}

// What the system says of a failed open or change, as a box quotes it after the file's name.
const std::vector<std::string>& systemErrorTexts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> all;
        for (const int error : {ENOENT, EACCES, EPERM, EROFS, EEXIST, ENOTDIR, EISDIR, EBADF, ENOSPC, EINVAL})
            all.push_back("(" + std::generic_category().message(error) + ")");
        return all;
    }();
    return texts;
}

bool namesSystemError(const std::string& text) {
    return std::any_of(systemErrorTexts().begin(), systemErrorTexts().end(),
                       [&](const std::string& error) { return text.find(error) != std::string::npos; });
}

// What a save refused over a record held only in part says after the file's name.
constexpr std::string_view kIncompleteRefusal = "(file incompleto)";

bool saysSaved(const std::string& text) {
    for (const fuzz::SaveSign& sign : fuzz::saveSigns())
        for (std::string_view message : sign.messages)
            if (text.starts_with(message)) return true;
    return false;
}

// A box's text with the session's own data root written as "<root>", so that two plays compare.
std::string withoutRoot(std::string text, const fs::path& root) {
    const std::string path = root.string();
    for (std::size_t at; (at = text.find(path)) != std::string::npos;) text.replace(at, path.size(), "<root>");
    return text;
}

struct Play {
    std::vector<std::string> boxes;     // every box's text, the root written as "<root>"
    std::vector<std::string> problems;  // what the read-only play found wrong, by line
};

Play play(const std::string& scenario, const std::string& name, bool readOnly) {
    ui::FormRegistry forms;
    program::registerProgramForms(forms);
    const harness::DataHooks data = harness::reportDataHooks();
    Play result;
    {
        harness::Session session(&forms);
        data.prepareSession(session);
        harness::ScenarioRunner runner(session, data);
        harness::addBuiltInStatements(runner);
        harness::addDataStatements(runner);
        bool watching = false;
        Tree before;
        Stamps stamped;
        std::size_t boxesSeen = 0;
        runner.afterEachStatement([&](int line, const std::string& source) {
            const auto& shown = session.messageBoxes.shown();
            for (; boxesSeen < shown.size(); ++boxesSeen) {
                const std::string text = withoutRoot(shown[boxesSeen].request.text, session.dataRoot());
                result.boxes.push_back(text);
                if (watching && saysSaved(text))
                    result.problems.push_back(name + ":" + std::to_string(line) + ": " + source + ": a save was told: " + text);
                if (readOnly && watching && text.find(kIncompleteRefusal) != std::string::npos)
                    result.problems.push_back(name + ":" + std::to_string(line) + ": " + source +
                                              ": refused for the file's state, not as read-only: " + text);
            }
            if (!readOnly) return;
            const std::string keyword = keywordOf(source);
            if (!watching && keyword != "read-only") return;
            // A set-up statement changes the disk as the scenario means to: the watch starts again after it.
            if (!watching || fuzz::writesFromOutside(keyword)) {
                before = treeOf(session.dataRoot());
                stamped = stampsOf(session.dataRoot());
                watching = true;
                return;
            }
            Stamps now = stampsOf(session.dataRoot());
            if (const std::string difference = firstDifference(stamped, now); !difference.empty()) {
                result.problems.push_back(name + ":" + std::to_string(line) + ": " + source + ": " + difference);
                stamped = std::move(now);
                before = treeOf(session.dataRoot());
            }
        });
        std::istringstream in(scenario);
        std::ostringstream ignoredReport;  // the scenario's own expectations are not judged here
        runner.run(in, name, ignoredReport);
        if (watching)
            if (const std::string difference = firstDifference(before, treeOf(session.dataRoot())); !difference.empty())
                result.problems.push_back(name + ": at the end: " + difference);
    }
    return result;
}

class ReadOnlyReplay : public ::testing::TestWithParam<Scenario> {};

TEST_P(ReadOnlyReplay, ChangesNothingAndTellsNoSave) {
    const Scenario& scenario = GetParam();
    const Play readOnly = play(readOnlyPlay(scenario), scenario.name, true);
    for (const std::string& problem : readOnly.problems) ADD_FAILURE() << problem;

    // Played as written only when needed: a system error told read-only must be told there too.
    if (std::none_of(readOnly.boxes.begin(), readOnly.boxes.end(), namesSystemError)) return;
    std::ostringstream asWritten;
    for (const std::string& line : scenario.lines) asWritten << line << "\n";
    const Play writable = play(asWritten.str(), scenario.name, false);
    const std::set<std::string> toldWritable(writable.boxes.begin(), writable.boxes.end());
    for (const std::string& text : readOnly.boxes)
        if (namesSystemError(text) && !toldWritable.contains(text))
            ADD_FAILURE() << scenario.name << ": read-only alone told a system error: " << text;
}

std::string testNameOf(const ::testing::TestParamInfo<Scenario>& info) {
    std::string name = info.param.name;
    if (name.ends_with(".scn")) name.resize(name.size() - 4);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryScenario, ReadOnlyReplay, ::testing::ValuesIn(programScenarios()), testNameOf);

}  // namespace
