// The damage matrix: every record file the program's own scenarios make before they start (the
// parameter files and the files of their elections), damaged the ways real offices damage them,
// under every form those scenarios walk to a save, a computation or a printout. A case passes when
// the walk shows the same figures as over the undamaged file, or tells the clerk naming the file,
// and when no save wrote over the bytes the file held only in part.
//
// An emptied file is the one damage the program cannot tell from a file nothing was ever entered
// into (opening a missing file makes it empty): under it a walk must only run through, as over a
// new file.
//
// The walks are the scenarios themselves: for each save of the program (fuzz::saveSigns), for
// each form of the registry and for each printout, the first scenario that reaches it. One CTest
// case per walk and kind of damage, so that ctest -j spreads them.
#include "core/records/record_files.h"
#include "core/text_case.h"
#include "platform/ui/ui.h"
#include "program/program_forms.h"
#include "testing/capturing_report_engine.h"
#include "testing/fuzz/save_signs.h"
#include "testing/fuzz/scenario_library.h"
#include "testing/fuzz/statement_player.h"
#include "testing/scenario/report_data_hooks.h"
#include "testing/scenario/statement_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace program {
namespace {

namespace fs = std::filesystem;

enum class Damage { OneByteShort, HalfARecordShort, OneAndAHalfRecords, JunkTail, Emptied };
constexpr Damage kDamages[] = {Damage::OneByteShort, Damage::HalfARecordShort, Damage::OneAndAHalfRecords,
                               Damage::JunkTail, Damage::Emptied};

std::string nameOf(Damage damage) {
    switch (damage) {
        case Damage::OneByteShort: return "OneByteShort";
        case Damage::HalfARecordShort: return "HalfARecordShort";
        case Damage::OneAndAHalfRecords: return "OneAndAHalfRecords";
        case Damage::JunkTail: return "JunkTail";
        case Damage::Emptied: return "Emptied";
    }
    return {};
}

const std::vector<fuzz::LibraryScenario>& library() {
    static const auto scenarios = fuzz::readScenarioLibrary(BORV_SOURCE_DIR);
    return scenarios;
}

// True when the statement names `word` whole (a path, or FORM.CONTROL), case aside.
bool names(const std::string& statement, const std::string& word) {
    return (" " + core::upperCase(statement) + " ").find(" " + core::upperCase(word) + " ") != std::string::npos;
}

// True when a statement of the walk acts on `what`: a form, or one control "FORM.CONTROL".
bool actsOn(const fuzz::LibraryScenario& scenario, const std::string& what) {
    const bool control = what.find('.') != std::string::npos;
    const std::string form = " " + core::upperCase(what) + ".";
    for (const auto& line : scenario.walk)
        if (control ? names(line, what) : names(line, what) || core::upperCase(line).find(form) != std::string::npos)
            return true;
    return false;
}

// The printouts a scenario checks ("expect report N "impstr.rpt" ..."), in capitals.
std::vector<std::string> printoutsOf(const fuzz::LibraryScenario& scenario) {
    std::ifstream in(fs::path(BORV_SOURCE_DIR) / scenario.name);
    std::vector<std::string> printouts;
    static const std::regex report(R"re(^expect report \d+ "([^"]+)")re");
    std::smatch match;
    for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, match, report)) printouts.push_back(core::upperCase(match.str(1)));
    return printouts;
}

// The walks: the first scenario to reach each save, then the first to act on each form no save
// walk reached, then the first to print each printout no walk printed; each scenario once, and
// only those whose set-up makes a record file.
std::vector<std::size_t> walks() {
    static const std::vector<std::size_t> chosen = [] {
        std::vector<std::size_t> picked;
        const auto add = [&](std::size_t s) {
            if (std::find(picked.begin(), picked.end(), s) == picked.end()) picked.push_back(s);
        };
        const auto& scenarios = library();
        const auto makesRecordFile = [](const fuzz::LibraryScenario& scenario) {
            for (const auto& line : scenario.setUp) {
                const auto space = line.find(' ');
                const auto end = line.find(' ', space + 1);
                if (space == std::string::npos || end == std::string::npos) continue;
                if (core::recordLengthOf(fs::path(line.substr(space + 1, end - space - 1)).filename().string())) return true;
            }
            return false;
        };
        for (std::size_t sign = 0; sign < fuzz::saveSigns().size(); ++sign)
            for (std::size_t s = 0; s < scenarios.size(); ++s) {
                const auto shown = fuzz::signsOfWalk(scenarios[s]);
                if (makesRecordFile(scenarios[s]) && std::find(shown.begin(), shown.end(), sign) != shown.end()) {
                    add(s);
                    break;
                }
            }
        ui::FormRegistry forms;
        registerProgramForms(forms);
        for (const std::string& form : forms.names()) {
            bool reached = false;
            for (std::size_t s : picked) reached = reached || actsOn(scenarios[s], form);
            if (reached) continue;
            for (std::size_t s = 0; s < scenarios.size(); ++s)
                if (makesRecordFile(scenarios[s]) && actsOn(scenarios[s], form)) {
                    add(s);
                    break;
                }
        }
        std::vector<std::string> printed;
        for (std::size_t s : picked)
            for (const auto& printout : printoutsOf(scenarios[s])) printed.push_back(printout);
        for (std::size_t s = 0; s < scenarios.size(); ++s) {
            if (!makesRecordFile(scenarios[s])) continue;
            for (const auto& printout : printoutsOf(scenarios[s])) {
                if (std::find(printed.begin(), printed.end(), printout) != printed.end()) continue;
                add(s);
                for (const auto& also : printoutsOf(scenarios[s])) printed.push_back(also);
                break;
            }
        }
        return picked;
    }();
    return chosen;
}

std::vector<std::uint8_t> contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// What the clerk sees after each statement: the visible forms with every value their controls
// show, the rows the printouts read and the lines printed. Messages are apart: a tell is no figure.
std::string view(harness::Session& session) {
    std::string out;
    for (const ui::Form* form : session.app.loadedForms()) {
        if (!form->visible()) continue;
        out += "[" + form->className() + "]";
        for (const ui::Control* c : form->controls()) {
            if (!c->visible()) continue;
            switch (c->kind()) {
                case ui::ControlKind::Label:
                    out += " " + c->name() + "=" + static_cast<const ui::Label*>(c)->caption();
                    break;
                case ui::ControlKind::TextBox:
                    out += " " + c->name() + "=" + static_cast<const ui::TextBox*>(c)->text();
                    break;
                case ui::ControlKind::ComboBox:
                case ui::ControlKind::ListBox: {
                    const auto* list = static_cast<const ui::ListControl*>(c);
                    out += " " + c->name() + "=" + std::to_string(list->listIndex()) + "{";
                    for (int i = 0; i < list->listCount(); ++i) out += list->list(i) + "|";
                    out += "}";
                    break;
                }
                case ui::ControlKind::Grid: {
                    const auto* grid = static_cast<const ui::Grid*>(c);
                    out += " " + c->name() + "{";
                    for (int r = 0; r < grid->rows(); ++r)
                        for (int col = 0; col < grid->cols(); ++col) out += grid->textMatrix(r, col) + "|";
                    out += "}";
                    break;
                }
                default: break;
            }
        }
        out += "\n";
    }
    if (const auto* engine = dynamic_cast<const harness::CapturingReportEngine*>(session.reportEngine()))
        for (const auto& run : engine->runs()) {
            out += "report " + run.reportFileName + "\n";
            for (const auto& table : run.tables.tables)
                for (std::size_t r = 0; r < table.rows.size(); ++r) out += table.table + ": " + table.describeRow(r) + "\n";
        }
    for (const auto& line : session.printer.lines()) out += "printed " + line + "\n";
    // Each run has a data root of its own: where it shows, it is the same place.
    const std::string root = session.dataRoot().string();
    for (std::size_t at = out.find(root); at != std::string::npos; at = out.find(root, at)) out.replace(at, root.size(), "ROOT");
    return out;
}

// Answers the question put when a save meets the record the damaged file holds only in part, the
// same way each time it comes, whatever answers the walk's own statements queued for its own
// boxes; every other box (a question over a file the walk itself damaged among them) goes to the
// walk's script.
class SetAsideAnswer : public ui::MessageBoxService {
public:
    SetAsideAnswer(harness::Session& session, const std::string& path, ui::MsgAnswer answer)
        : session_(session), question_("Il file " + path + " termina con un record incompleto ("), answer_(answer) {
        session_.app.setMessageBoxes(this);
    }
    ~SetAsideAnswer() override { session_.app.setMessageBoxes(&session_.messageBoxes); }

    ui::MsgAnswer show(const ui::MessageBoxRequest& request) override {
        if (!request.text.starts_with(question_)) return session_.messageBoxes.show(request);
        asked.push_back(request.text);
        return answer_;
    }

    std::vector<std::string> asked;

private:
    harness::Session& session_;
    std::string question_;
    ui::MsgAnswer answer_;
};

// The copies set aside beside `file` ("Ente.dat.incompleto-20261215-101500").
std::vector<fs::path> copiesBeside(const fs::path& file) {
    std::vector<fs::path> copies;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(file.parent_path(), ignored))
        if (entry.path().filename().string().starts_with(file.filename().string() + ".incompleto-")) copies.push_back(entry.path());
    return copies;
}

struct Walked {
    std::string failures;
    std::vector<std::string> views;
    std::vector<std::string> messages;
};

class DamageMatrixTest : public ::testing::TestWithParam<std::tuple<std::size_t, Damage>> {
protected:
    DamageMatrixTest() {
        registerProgramForms(env.forms);
        env.data = harness::reportDataHooks();
    }

    const fuzz::LibraryScenario& scenario() const { return library()[std::get<0>(GetParam())]; }

    // A record file the set-up names; the municipality list that comes with the program only where
    // the walk opens the institution frame, its one reader.
    bool madeBySetUp(const std::string& path) const {
        if (path == "Params/Comuni.dat") return actsOn(scenario(), "Form1.Frame1") || actsOn(scenario(), "Form1.Ente");
        return std::any_of(scenario().setUp.begin(), scenario().setUp.end(),
                           [&](const std::string& line) { return names(line, path); });
    }

    std::string setUp() const {
        std::string out;
        for (const auto& line : scenario().setUp) out += line + "\n";
        return out;
    }

    // The scenario's walk, one statement at a time, with what the clerk saw after each. Where the
    // walk's own statements write into the damaged file (a clerk restoring a copy, as a scenario
    // may), the bytes no save may write over are taken again from what they left.
    Walked walk(fuzz::StatementPlayer& run, const std::string& damagedPath = {},
                std::vector<std::uint8_t>* damaged = nullptr) const {
        Walked walked;
        walked.failures += run.play("start");
        walked.views.push_back(view(run.session()));
        for (const auto& line : scenario().walk) {
            walked.failures += run.play(line);
            if (damaged && (line.starts_with("file ") || line.starts_with("poke ")) && names(line, damagedPath))
                *damaged = contentOf(run.session().dataRoot() / damagedPath);
            walked.views.push_back(view(run.session()));
        }
        for (const auto& box : run.session().messageBoxes.shown()) walked.messages.push_back(box.request.text);
        return walked;
    }

    // The statements that damage `path` (`size` bytes of records of `length`), or "" when this
    // damage does not apply to it.
    static std::string damage(const std::string& path, std::size_t size, std::size_t length) {
        const auto cut = [&](std::size_t n) { return "file " + path + " cut " + std::to_string(n) + "\n"; };
        const auto junk = [&](std::size_t at, std::size_t n) {
            static constexpr const char* kPattern[] = {"FF", "00", "7F", "80", "41", "0A", "0D"};
            std::string bytes;
            for (std::size_t i = 0; i < n; ++i) bytes += std::string(i ? " " : "") + kPattern[i % 7];
            return "poke " + path + " " + std::to_string(at) + " bytes:" + std::to_string(n) + " " + harness::quote(bytes) + "\n";
        };
        switch (std::get<1>(GetParam())) {
            case Damage::OneByteShort: return size == 0 ? "" : cut(size - 1);
            case Damage::HalfARecordShort: return size < length ? "" : cut(size - length / 2);
            case Damage::OneAndAHalfRecords:
                if (size < length) return "";
                return size >= length + length / 2 ? cut(length + length / 2) : cut(length) + junk(length, length / 2);
            case Damage::JunkTail: return junk(size, 7);
            case Damage::Emptied: return size == 0 ? "" : "file " + path + " size 0\n";
        }
        return "";
    }

    // The same walk over the same damage, the clerk answering Yes: the file is copied whole beside
    // itself, the save goes on over whole records, and a one-record parameter file, which its form
    // fills whole, ends as over the undamaged file (`undamaged`, after the undamaged walk).
    void expectSetAsideOnYes(const std::string& path, const std::string& damaging, std::size_t length,
                             const fs::path& undamaged, const std::vector<std::string>& undamagedViews) const {
        SCOPED_TRACE("answered Yes");
        fuzz::StatementPlayer run(env);
        ASSERT_EQ(run.play(setUp() + damaging), "");
        const fs::path file = run.session().dataRoot() / path;
        std::vector<std::uint8_t> damaged = contentOf(file);
        SetAsideAnswer yes(run.session(), path, ui::MsgAnswer::Yes);
        const Walked walked = walk(run, path, &damaged);
        EXPECT_EQ(walked.failures, "");
        ASSERT_FALSE(yes.asked.empty());
        EXPECT_EQ(yes.asked.size(), 1u) << "asked again after setting the file aside";
        const std::vector<fs::path> copies = copiesBeside(file);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_TRUE(contentOf(copies.front()) == damaged) << "the copy does not hold the damaged file";
        const std::vector<std::uint8_t> after = contentOf(file);
        EXPECT_EQ(after.size() % length, 0u) << "the file still holds a record in part: " << after.size() << " bytes";
        const std::size_t whole = damaged.size() - damaged.size() % length;
        const std::vector<std::uint8_t> before = contentOf(undamaged);
        const bool parameterFile = path.starts_with("Params/");
        // Where the form showed what it showed over the undamaged file, the clerk's entry is the same
        // entry; where it showed the part record as nothing, the fields nobody typed are stored as shown.
        if (parameterFile && before.size() == length && after.size() == length && whole == 0 && walked.views == undamagedViews)
            EXPECT_TRUE(after == before) << "the clerk's entry did not replace the file whole";
    }

    harness::ScenarioEnvironment env;
};

TEST_P(DamageMatrixTest, EachDamagedFileGivesTheSameFiguresOrIsToldAndKeepsItsTail) {
    // The walk over the undamaged files, and the record files its set-up made.
    auto reference = std::make_unique<fuzz::StatementPlayer>(env);
    ASSERT_EQ(reference->play(setUp()), "");
    std::vector<std::pair<std::string, std::size_t>> files;
    for (const auto& entry : fs::recursive_directory_iterator(reference->session().dataRoot())) {
        if (!entry.is_regular_file()) continue;
        const std::string path = entry.path().lexically_relative(reference->session().dataRoot()).generic_string();
        if (!core::recordLengthOf(entry.path().filename().string()) || !madeBySetUp(path)) continue;
        files.emplace_back(path, static_cast<std::size_t>(entry.file_size()));
    }
    std::sort(files.begin(), files.end());
    const Walked undamaged = walk(*reference);
    ASSERT_EQ(undamaged.failures, "");

    for (const auto& [path, size] : files) {
        const std::size_t length = *core::recordLengthOf(fs::path(path).filename().string());
        const std::string damaging = damage(path, size, length);
        if (damaging.empty()) continue;
        SCOPED_TRACE(path + " (" + std::to_string(size) + " bytes): " + damaging);
        fuzz::StatementPlayer run(env);
        ASSERT_EQ(run.play(setUp() + damaging), "");
        const fs::path file = run.session().dataRoot() / path;
        std::vector<std::uint8_t> damaged = contentOf(file);
        // A cut that makes whole a file the set-up left holding a part record mends it: no damage.
        if (size % length != 0 && damaged.size() % length == 0 && !damaged.empty()) continue;
        // Junk after a part record the set-up left makes the part whole with junk: that file is
        // the scenario's own damage, and its own scenario shows it.
        if (size % length != 0 && damaged.size() > size) continue;
        // Asked to set the file aside, the clerk first says No: the save is refused as it was.
        SetAsideAnswer no(run.session(), path, ui::MsgAnswer::No);
        Walked walked = walk(run, path, &damaged);
        walked.messages.insert(walked.messages.end(), no.asked.begin(), no.asked.end());
        EXPECT_EQ(walked.failures, "");
        EXPECT_EQ(copiesBeside(file), std::vector<fs::path>{}) << "answered No, the file was set aside";
        if (!no.asked.empty())
            expectSetAsideOnYes(path, damaging, length, reference->session().dataRoot() / path, undamaged.views);

        // The same figures, or the clerk was told of the file.
        if (std::get<1>(GetParam()) == Damage::Emptied) continue;
        const std::string name = core::upperCase(fs::path(path).filename().string());
        const bool told = std::any_of(walked.messages.begin(), walked.messages.end(),
                                      [&](const std::string& text) { return core::upperCase(text).find(name) != std::string::npos; });
        if (!told && walked.views != undamaged.views) {
            std::size_t step = 0;
            while (step < walked.views.size() && step < undamaged.views.size() && walked.views[step] == undamaged.views[step]) ++step;
            ADD_FAILURE() << "different figures without a word after "
                          << (step == 0 ? std::string("start") : scenario().walk[step - 1]) << "\nundamaged:\n"
                          << (step < undamaged.views.size() ? undamaged.views[step] : "") << "damaged:\n"
                          << (step < walked.views.size() ? walked.views[step] : "");
        }

        // No save wrote over, or past, what the file held only in part.
        const std::size_t whole = damaged.size() - damaged.size() % length;
        if (whole != damaged.size() && fs::exists(file)) {
            const std::vector<std::uint8_t> after = contentOf(file);
            EXPECT_EQ(after.size(), damaged.size()) << "the file's length changed";
            EXPECT_TRUE(after.size() >= whole && std::equal(damaged.begin() + static_cast<std::ptrdiff_t>(whole), damaged.end(),
                                                            after.begin() + static_cast<std::ptrdiff_t>(whole)))
                << "the record held only in part was written over";
        }
    }
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<std::size_t, Damage>>& info) {
    std::string name = library()[std::get<0>(info.param)].name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name + "_" + nameOf(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Walks, DamageMatrixTest, ::testing::Combine(::testing::ValuesIn(walks()), ::testing::ValuesIn(kDamages)),
                         caseName);

}  // namespace
}  // namespace program
