// The damage matrix: every record file the program's own scenarios make before they start (the
// parameter files and the files of their elections), damaged the ways real offices damage them,
// under every form those scenarios walk to a save, a computation or a printout.
//
// A file cut inside its last record is cut five ways: the part left holds 1 byte, half a record
// less one, half, half plus one, a record less one. Whatever its length, the part is no record:
// the walk over it must show, price, print and offer exactly what the same walk shows over the file
// cut to its whole records, and must end with the same files, except that the clerk answers Yes
// when a save asks to set the part aside (the way out from inside the program): the copy beside
// the file holds the damaged bytes, and the blocked save then stores what it stores without the
// part. Answered No, nothing is written over the part and nothing is set aside. A file of one
// record cut short shows the fields its part holds whole (as over the undamaged file) and leaves
// the others empty, names the file, and the save after Yes keeps those fields as the undamaged walk
// stored them; a printout one of whose rows needs a field the part lacks is not made, and its
// refusal names the file.
//
// Garbage after the last record, and an emptied file, are told or read as nothing: the walk shows
// the figures of the undamaged file or the file is named. An emptied file is the one damage the
// program cannot tell from a file nothing was ever entered into: under it a walk must only run
// through, as over a new file.
//
// The walks are the scenarios themselves, their set-up's own cuts left out so that each file
// starts whole: for each save of the program (fuzz::saveSigns), for each form of the registry, for
// each printout, and for each record file with each form that reads or writes it, the first
// scenario that reaches it. One CTest case per walk and kind of damage, so that ctest -j spreads
// them.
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
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <regex>
#include <string>
#include <vector>

namespace program {
namespace {

namespace fs = std::filesystem;

enum class Damage {
    PartOfOneByte, PartOfHalfLessOne, PartOfHalf, PartOfHalfPlusOne, PartOfARecordLessOne, JunkTail, Emptied,
    // A file of one record holding only a part of it, whose bytes are no cut of its own record but
    // junk: random bytes, or the beginning of a record of another file.
    JunkPartOfHalf, JunkPartOfARecordLessOne,
};
constexpr Damage kDamages[] = {Damage::PartOfOneByte,        Damage::PartOfHalfLessOne, Damage::PartOfHalf,
                               Damage::PartOfHalfPlusOne,    Damage::PartOfARecordLessOne, Damage::JunkTail,
                               Damage::Emptied,              Damage::JunkPartOfHalf,    Damage::JunkPartOfARecordLessOne};

std::string nameOf(Damage damage) {
    switch (damage) {
        case Damage::PartOfOneByte: return "PartOfOneByte";
        case Damage::PartOfHalfLessOne: return "PartOfHalfLessOne";
        case Damage::PartOfHalf: return "PartOfHalf";
        case Damage::PartOfHalfPlusOne: return "PartOfHalfPlusOne";
        case Damage::PartOfARecordLessOne: return "PartOfARecordLessOne";
        case Damage::JunkTail: return "JunkTail";
        case Damage::Emptied: return "Emptied";
        case Damage::JunkPartOfHalf: return "JunkPartOfHalf";
        case Damage::JunkPartOfARecordLessOne: return "JunkPartOfARecordLessOne";
    }
    return {};
}

// The bytes a cut leaves of the last record, for the cuts; none for the other damages.
std::optional<std::size_t> partLeft(Damage damage, std::size_t length) {
    switch (damage) {
        case Damage::PartOfOneByte: return 1;
        case Damage::PartOfHalfLessOne: return length / 2 - 1;
        case Damage::PartOfHalf: return length / 2;
        case Damage::PartOfHalfPlusOne: return length / 2 + 1;
        case Damage::PartOfARecordLessOne: return length - 1;
        default: return std::nullopt;
    }
}

std::string hexByte(std::uint8_t byte) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return {kDigits[byte >> 4], kDigits[byte & 15]};
}

// The bytes a junk part holds, for the junk parts; none for the other damages.
std::optional<std::size_t> junkPartLength(Damage damage, std::size_t length) {
    switch (damage) {
        case Damage::JunkPartOfHalf: return length / 2;
        case Damage::JunkPartOfARecordLessOne: return length - 1;
        default: return std::nullopt;
    }
}

// The set-up without its own cuts, so that every file starts whole.
std::vector<std::string> wholeSetUp(const fuzz::LibraryScenario& scenario) {
    static const std::regex cut(R"re(^file \S+ cut \d+$)re");
    std::vector<std::string> lines;
    for (const auto& line : scenario.setUp)
        if (!std::regex_match(line, cut)) lines.push_back(line);
    return lines;
}

const std::vector<fuzz::LibraryScenario>& library() {
    static const auto scenarios = fuzz::readScenarioLibrary(BORV_SOURCE_DIR);
    return scenarios;
}

// True when the statement names `word` whole (a path, or FORM.CONTROL), case aside.
bool names(const std::string& statement, const std::string& word) {
    return (' ' + core::upperCase(statement) + ' ').find(' ' + core::upperCase(word) + ' ') != std::string::npos;
}

// True when a statement of the walk acts on `what`: a form, or one control "FORM.CONTROL".
bool actsOn(const fuzz::LibraryScenario& scenario, const std::string& what) {
    const bool control = what.find('.') != std::string::npos;
    const std::string form = ' ' + core::upperCase(what) + '.';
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

// The record files a scenario's set-up makes, by the name of their kind ("dd-mm-yy.tvd" for an
// employee file).
std::vector<std::string_view> recordFilesOf(const fuzz::LibraryScenario& scenario) {
    std::vector<std::string_view> kinds;
    for (const auto& line : wholeSetUp(scenario)) {
        const auto space = line.find(' ');
        const auto end = line.find(' ', space + 1);
        if (space == std::string::npos || end == std::string::npos) continue;
        const core::RecordFileKind* kind =
            core::recordFileKindOf(fs::path(line.substr(space + 1, end - space - 1)).filename().string());
        if (kind && std::find(kinds.begin(), kinds.end(), kind->name) == kinds.end()) kinds.push_back(kind->name);
    }
    return kinds;
}

// The walks: the first scenario to reach each save, then the first to act on each form no save
// walk reached, then the first to print each printout no walk printed, then for each record file
// and each form the first scenario whose set-up makes the file and whose walk acts on the form
// (none of those walks having); each scenario once, and only those whose set-up makes a record
// file.
std::vector<std::size_t> walks() {
    static const std::vector<std::size_t> chosen = [] {
        std::vector<std::size_t> picked;
        const auto add = [&](std::size_t s) {
            if (std::find(picked.begin(), picked.end(), s) == picked.end()) picked.push_back(s);
        };
        const auto& scenarios = library();
        std::vector<std::vector<std::string_view>> kindsOf;
        for (const auto& scenario : scenarios) kindsOf.push_back(recordFilesOf(scenario));
        const auto makesRecordFile = [&](const fuzz::LibraryScenario& scenario) {
            return !kindsOf[static_cast<std::size_t>(&scenario - scenarios.data())].empty();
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
        std::map<std::pair<std::size_t, std::string>, bool> acts;
        const auto covers = [&](std::size_t s, std::string_view kind, const std::string& form) {
            const auto& files = kindsOf[s];
            if (std::find(files.begin(), files.end(), kind) == files.end()) return false;
            const auto key = std::make_pair(s, form);
            const auto found = acts.find(key);
            return found != acts.end() ? found->second : (acts[key] = actsOn(scenarios[s], form));
        };
        for (const core::RecordFileKind& kind : core::kRecordFiles)
            for (const std::string& form : forms.names()) {
                bool reached = false;
                for (std::size_t s : picked) reached = reached || covers(s, kind.name, form);
                if (reached) continue;
                for (std::size_t s = 0; s < scenarios.size(); ++s)
                    if (covers(s, kind.name, form)) {
                        add(s);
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
// show, the rows the printouts read and the lines printed, one token each ("frmX.txtY" and its
// value, a grid's cells one by one). Messages are apart: a tell is no figure.
struct View {
    std::vector<std::pair<std::string, std::string>> tokens;

    bool operator==(const View&) const = default;
    std::string text() const {
        std::string out;
        for (const auto& [key, value] : tokens) out += key + "=" + value + "\n";
        return out;
    }
    const std::string* find(const std::string& key) const {
        for (const auto& token : tokens)
            if (token.first == key) return &token.second;
        return nullptr;
    }
};

View view(harness::Session& session) {
    View out;
    // Each run has a data root of its own: where it shows, it is the same place.
    const std::string root = session.dataRoot().string();
    const auto add = [&](std::string key, std::string value) {
        for (std::size_t at = value.find(root); at != std::string::npos; at = value.find(root, at)) value.replace(at, root.size(), "ROOT");
        out.tokens.emplace_back(std::move(key), std::move(value));
    };
    for (const ui::Form* form : session.app.loadedForms()) {
        if (!form->visible()) continue;
        const std::string name = form->className();
        add("[" + name + "]", "");
        for (const ui::Control* c : form->controls()) {
            if (!c->visible()) continue;
            const std::string key = name + "." + c->name();
            switch (c->kind()) {
                case ui::ControlKind::Label: add(key, static_cast<const ui::Label*>(c)->caption()); break;
                case ui::ControlKind::TextBox: add(key, static_cast<const ui::TextBox*>(c)->text()); break;
                case ui::ControlKind::ComboBox:
                case ui::ControlKind::ListBox: {
                    const auto* list = static_cast<const ui::ListControl*>(c);
                    std::string items = std::to_string(list->listIndex()) + "{";
                    for (int i = 0; i < list->listCount(); ++i) items += list->list(i) + "|";
                    add(key, items + "}");
                    break;
                }
                case ui::ControlKind::Grid: {
                    const auto* grid = static_cast<const ui::Grid*>(c);
                    add(key, std::to_string(grid->rows()) + "x" + std::to_string(grid->cols()));
                    for (int r = 0; r < grid->rows(); ++r)
                        for (int col = 0; col < grid->cols(); ++col)
                            add(key + "(" + std::to_string(r) + "," + std::to_string(col) + ")", grid->textMatrix(r, col));
                    break;
                }
                default: break;
            }
        }
    }
    if (const auto* engine = dynamic_cast<const harness::CapturingReportEngine*>(session.reportEngine())) {
        int n = 0;
        for (const auto& run : engine->runs()) {
            const std::string report = "report " + std::to_string(++n);
            add(report, run.reportFileName);
            for (const auto& table : run.tables.tables) {
                add(report + " " + table.table + " rows", std::to_string(table.rows.size()));
                for (std::size_t r = 0; r < table.rows.size(); ++r)
                    add(report + " " + table.table + " " + std::to_string(r + 1), table.describeRow(r));
            }
        }
    }
    int line = 0;
    for (const auto& printed : session.printer.lines()) add("printed " + std::to_string(++line), printed);
    return out;
}

// Answers the question put when a save meets the record the damaged file holds only in part, the
// same way each time it comes, whatever answers the walk's own statements queued for its own
// boxes; every other box (a question over a file the walk itself damaged among them) goes to the
// walk's script.
class SetAsideAnswer : public ui::MessageBoxService {
public:
    SetAsideAnswer(harness::Session& session, const std::string& path, ui::MsgAnswer answer)
        : session_(session), path_(path), question_("Il file " + path + " termina con un record incompleto ("),
          answer_(answer) {
        session_.app.setMessageBoxes(this);
    }
    ~SetAsideAnswer() override { session_.app.setMessageBoxes(&session_.messageBoxes); }

    ui::MsgAnswer show(const ui::MessageBoxRequest& request) override {
        if (!request.text.starts_with(question_)) return session_.messageBoxes.show(request);
        // What is set aside is the file as it stands when asked: an earlier save of the walk (another
        // window's) may have changed its whole records since it was damaged.
        if (asked.empty()) fileWhenAsked = contentOf(session_.dataRoot() / path_);
        asked.push_back(request.text);
        return answer_;
    }

    std::vector<std::string> asked;
    std::vector<std::uint8_t> fileWhenAsked;

private:
    harness::Session& session_;
    std::string path_;
    std::string question_;
    ui::MsgAnswer answer_;
};

// The copy set aside holds the file as it stood when the person was asked, ending with the part
// the damage left (`damaged`, records of `length`).
void expectCopyOfThePart(const fs::path& copy, const std::vector<std::uint8_t>& whenAsked,
                         const std::vector<std::uint8_t>& damaged, std::size_t length) {
    const std::vector<std::uint8_t> held = contentOf(copy);
    EXPECT_TRUE(held == whenAsked) << "the copy does not hold the file as it stood when set aside";
    const std::size_t part = damaged.size() % length;
    EXPECT_TRUE(held.size() >= part && std::equal(damaged.end() - static_cast<std::ptrdiff_t>(part), damaged.end(),
                                                  held.end() - static_cast<std::ptrdiff_t>(part)))
        << "the copy does not end with the damaged part";
}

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
    std::vector<View> views;
    std::vector<std::string> messages;
    std::size_t firstAsked = std::string::npos;  // the view after the statement that first asked to set aside
    bool wroteDamaged = false;                    // a statement of the walk itself wrote the damaged file
    // The step from which the walk's own messages (its tells of incomplete files apart) are no longer
    // those of another walk: a save refused, a question not asked.
    std::vector<std::vector<std::string>> messagesAt;
    // Of each view, whether the statement before it could not be done (a box the form locked).
    std::vector<bool> refusedAt;
};

// The first view after a statement `a` could not do and `b` did: from there on the form, having
// named the file, does not let the person go on as over the undamaged file (items it locks).
std::size_t firstRefused(const Walked& a, const Walked& b) {
    const std::size_t last = std::min(a.refusedAt.size(), b.refusedAt.size());
    for (std::size_t step = 0; step < last; ++step)
        if (a.refusedAt[step] && !b.refusedAt[step]) return step;
    return last;
}

// The messages of each step, the tells of incomplete files left out.
std::size_t firstOtherMessages(const Walked& a, const Walked& b) {
    const auto own = [](const std::vector<std::string>& texts) {
        std::vector<std::string> kept;
        for (const auto& text : texts)
            if (text.find(" è incompleto") == std::string::npos) kept.push_back(text);
        return kept;
    };
    const std::size_t last = std::min(a.messagesAt.size(), b.messagesAt.size());
    for (std::size_t step = 0; step < last; ++step)
        if (own(a.messagesAt[step]) != own(b.messagesAt[step])) return step;
    return last;
}

// The record files of the data root, below it, with their bytes: what a walk leaves.
std::map<std::string, std::vector<std::uint8_t>> recordFilesIn(const fs::path& root) {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || !core::recordLengthOf(entry.path().filename().string())) continue;
        files[entry.path().lexically_relative(root).generic_string()] = contentOf(entry.path());
    }
    return files;
}

std::string bytesText(const std::vector<std::uint8_t>& bytes) {
    std::string text = std::to_string(bytes.size()) + " bytes";
    return text;
}

class DamageMatrixTest : public ::testing::TestWithParam<std::tuple<std::size_t, Damage>> {
protected:
    DamageMatrixTest() {
        registerProgramForms(env.forms);
        env.data = harness::reportDataHooks();
    }

    const fuzz::LibraryScenario& scenario() const { return library()[std::get<0>(GetParam())]; }
    Damage damageKind() const { return std::get<1>(GetParam()); }

    // A record file the set-up names; the municipality list that comes with the program only where
    // the walk opens the institution frame, its one reader.
    bool madeBySetUp(const std::string& path) const {
        if (path == "Params/Comuni.dat") return actsOn(scenario(), "Form1.Frame1") || actsOn(scenario(), "Form1.Ente");
        const auto setUp = wholeSetUp(scenario());
        return std::any_of(setUp.begin(), setUp.end(), [&](const std::string& line) { return names(line, path); });
    }

    std::string setUp() const {
        std::string out;
        for (const auto& line : wholeSetUp(scenario())) out += line + "\n";
        return out;
    }

    // The scenario's walk, one statement at a time, with what the clerk saw after each. Where the
    // walk's own statements write into the damaged file (a clerk restoring a copy, as a scenario
    // may), the bytes no save may write over are taken again from what they left.
    Walked walk(fuzz::StatementPlayer& run, const std::string& damagedPath = {}, std::vector<std::uint8_t>* damaged = nullptr,
                const std::vector<std::string>* asked = nullptr) const {
        Walked walked;
        std::size_t shown = 0;
        const auto messagesNow = [&] {
            std::vector<std::string> texts;
            const auto& boxes = run.session().messageBoxes.shown();
            for (; shown < boxes.size(); ++shown) texts.push_back(boxes[shown].request.text);
            walked.messagesAt.push_back(texts);
        };
        walked.failures += run.play("start");
        walked.views.push_back(view(run.session()));
        walked.refusedAt.push_back(false);
        messagesNow();
        for (const auto& line : scenario().walk) {
            const std::size_t notDoneBefore = run.notDone().size();
            walked.failures += run.play(line);
            walked.refusedAt.push_back(run.notDone().size() != notDoneBefore);
            if (damaged && (line.starts_with("file ") || line.starts_with("poke ")) && names(line, damagedPath)) {
                *damaged = contentOf(run.session().dataRoot() / damagedPath);
                walked.wroteDamaged = true;
            }
            walked.views.push_back(view(run.session()));
            messagesNow();
            if (asked && !asked->empty() && walked.firstAsked == std::string::npos) walked.firstAsked = walked.views.size() - 1;
        }
        for (const auto& box : run.session().messageBoxes.shown()) walked.messages.push_back(box.request.text);
        return walked;
    }

    // The statements that damage `path` (`size` bytes of records of `length`), or "" when this
    // damage does not apply to it.
    std::string damage(const std::string& path, std::size_t size, std::size_t length) const {
        const auto cut = [&](std::size_t n) { return "file " + path + " cut " + std::to_string(n) + "\n"; };
        if (const std::optional<std::size_t> part = partLeft(damageKind(), length)) {
            // The last record cut, leaving `part` bytes of it: a copy cut short.
            if (size == 0 || size % length != 0) return "";
            return cut(size - length + *part);
        }
        if (damageKind() == Damage::JunkTail) {
            static constexpr const char* kPattern[] = {"FF", "00", "7F", "80", "41", "0A", "0D"};
            std::string bytes;
            for (std::size_t i = 0; i < 7; ++i) bytes += std::string(i ? " " : "") + kPattern[i];
            return "poke " + path + " " + std::to_string(size) + " bytes:7 " + harness::quote(bytes) + "\n";
        }
        return size == 0 ? "" : "file " + path + " size 0\n";
    }

    // The first step at which two walks show different things, with both views there.
    static std::string firstDifference(const std::vector<View>& expected, const std::vector<View>& walked,
                                       const std::vector<std::string>& walk, std::size_t upTo = std::string::npos) {
        const std::size_t last = std::min({expected.size(), walked.size(), upTo});
        for (std::size_t step = 0; step < last; ++step) {
            if (expected[step] == walked[step]) continue;
            std::string where = step == 0 ? std::string("start") : walk[step - 1];
            std::string detail;
            for (const auto& [key, value] : walked[step].tokens) {
                const std::string* other = expected[step].find(key);
                if (!other || *other != value) detail += "  " + key + ": \"" + (other ? *other : "(none)") + "\" became \"" + value + "\"\n";
            }
            for (const auto& [key, value] : expected[step].tokens)
                if (!walked[step].find(key)) detail += "  " + key + ": \"" + value + "\" is gone\n";
            return "after " + where + "\n" + detail;
        }
        if (upTo == std::string::npos && expected.size() != walked.size()) return "the walks differ in length";
        return "";
    }

    // A file of many records cut inside its last one: the part is no record, so the walk is the walk
    // over the file cut to its whole records, and the files it leaves are those, once the clerk has
    // set the part aside where a save asked to.
    void expectPartIsNoRecord(const std::string& path, const std::string& damaging, std::size_t size, std::size_t length) const {
        const std::size_t wholeBytes = size - length;
        fuzz::StatementPlayer reference(env);
        ASSERT_EQ(reference.play(setUp() + "file " + path + " cut " + std::to_string(wholeBytes) + "\n"), "");
        const Walked whole = walk(reference);
        const auto wholeFiles = recordFilesIn(reference.session().dataRoot());

        bool asked = false;
        {
            SCOPED_TRACE("answered Yes");
            fuzz::StatementPlayer run(env);
            ASSERT_EQ(run.play(setUp() + damaging), "");
            const fs::path file = run.session().dataRoot() / path;
            std::vector<std::uint8_t> damaged = contentOf(file);
            const std::vector<std::uint8_t> part(damaged.begin() + static_cast<std::ptrdiff_t>(wholeBytes), damaged.end());
            SetAsideAnswer yes(run.session(), path, ui::MsgAnswer::Yes);
            const Walked walked = walk(run, path, &damaged, &yes.asked);
            asked = !yes.asked.empty();
            EXPECT_EQ(walked.failures, whole.failures);
            const std::string differs = firstDifference(whole.views, walked.views, scenario().walk);
            EXPECT_EQ(differs, "") << "the part was shown, priced, printed or offered, or the clerk was left stuck";
            EXPECT_LE(yes.asked.size(), 1u) << "asked again after setting the file aside";
            const std::vector<fs::path> copies = copiesBeside(file);
            ASSERT_EQ(copies.size(), yes.asked.empty() ? 0u : 1u);
            if (!copies.empty()) expectCopyOfThePart(copies.front(), yes.fileWhenAsked, damaged, length);
            auto files = recordFilesIn(run.session().dataRoot());
            for (const fs::path& copy : copies) files.erase(copy.lexically_relative(run.session().dataRoot()).generic_string());
            // A file the walk's own statements wrote is theirs.
            if (walked.wroteDamaged) {
                files.erase(path);
            } else if (yes.asked.empty() && deletedByTheWalk(wholeBytes, wholeFiles, path)) {
                // The walk deletes the file ("Cancella") without a question: its part goes with it.
                EXPECT_TRUE(!files.count(path) || files.at(path).empty()) << "the deleted file kept " << bytesText(files.at(path));
                files.erase(path);
            } else if (yes.asked.empty() && files.count(path) && wholeFiles.count(path)) {
                // Never asked, the file still ends with its part, the whole records before it as the
                // walk over the whole ones left them.
                std::vector<std::uint8_t> expected = wholeFiles.at(path);
                expected.insert(expected.end(), part.begin(), part.end());
                EXPECT_TRUE(files.at(path) == expected) << "the part or the records before it changed: " << bytesText(files.at(path));
                files.erase(path);
            }
            auto expectedFiles = wholeFiles;
            if (yes.asked.empty() || walked.wroteDamaged) expectedFiles.erase(path);
            for (const auto& [name, bytes] : expectedFiles)
                EXPECT_TRUE(files.count(name) && files.at(name) == bytes)
                    << name << " differs from the walk over the whole records: "
                    << (files.count(name) ? bytesText(files.at(name)) : "missing") << " for " << bytesText(bytes);
            for (const auto& [name, bytes] : files)
                EXPECT_TRUE(expectedFiles.count(name)) << name << " was made only over the part";
        }
        // Never asked, the walk answered No is the same walk.
        if (asked) {
            SCOPED_TRACE("answered No");
            fuzz::StatementPlayer run(env);
            ASSERT_EQ(run.play(setUp() + damaging), "");
            const fs::path file = run.session().dataRoot() / path;
            std::vector<std::uint8_t> damaged = contentOf(file);
            SetAsideAnswer no(run.session(), path, ui::MsgAnswer::No);
            const Walked walked = walk(run, path, &damaged, &no.asked);
            EXPECT_EQ(copiesBeside(file), std::vector<fs::path>{}) << "answered No, the file was set aside";
            // Until a save is refused the walk is the walk over the whole records.
            EXPECT_EQ(firstDifference(whole.views, walked.views, scenario().walk, walked.firstAsked), "");
            expectPartKept(file, damaged, length);
        }
    }

    // The walk over the undamaged (or whole) records leaves the file gone or empty though it held
    // records: unless a save asked to set the part aside, the walk deletes the file, part and all.
    static bool deletedByTheWalk(std::size_t heldBefore, const std::map<std::string, std::vector<std::uint8_t>>& walkedFiles,
                                 const std::string& path) {
        return heldBefore > 0 && (!walkedFiles.count(path) || walkedFiles.at(path).empty());
    }

    // A file of one record holding a part of junk: two walks, one over random bytes, one over the
    // beginning of a record of another file, the clerk answering No when a save asks to set the part
    // aside. Nothing of the part may be priced, summed, printed or carried into another file, so the
    // two walks must say the same, print the same rows and leave every other file byte for byte the
    // same; and the part itself stays as it was.
    void expectJunkPartUnused(const std::string& path, std::size_t part, std::size_t length,
                              const std::vector<std::pair<std::string, std::size_t>>& files) const {
        // Random bytes, never a valid record by chance: the same for the same file and length.
        std::string random;
        std::uint64_t state = std::hash<std::string>{}(path) ^ (part * 0x9E3779B97F4A7C15ULL);
        for (std::size_t i = 0; i < part; ++i) {
            state ^= state << 13, state ^= state >> 7, state ^= state << 17;
            random += hexByte(static_cast<std::uint8_t>(state >> 24));
        }
        // The first bytes of a record of another file of the set-up; more random bytes where none
        // is long enough.
        std::string other;
        {
            fuzz::StatementPlayer reference(env);
            if (reference.play(setUp()) != "") return ADD_FAILURE() << "the set-up did not play";
            for (const auto& [otherPath, otherSize] : files) {
                if (otherPath == path || otherSize < part) continue;
                const std::vector<std::uint8_t> bytes = contentOf(reference.session().dataRoot() / otherPath);
                std::string hex;
                for (std::size_t i = 0; i < part; ++i) hex += hexByte(bytes[i]);
                if (hex != random) {
                    other = hex;
                    break;
                }
            }
        }
        if (other.empty())
            for (std::size_t i = 0; i < part; ++i) other += hexByte(static_cast<std::uint8_t>(0xA5 ^ (i * 37)));
        struct Run {
            Walked walked;
            std::map<std::string, std::vector<std::uint8_t>> files;
        };
        const auto play = [&](const std::string& hex) {
            Run out;
            fuzz::StatementPlayer run(env);
            const std::string damaging = "file " + path + " size 0\npoke " + path + " 0 bytes:" + std::to_string(part) + " " +
                                         harness::quote(hex) + "\n";
            if (run.play(setUp() + damaging) != "") {
                ADD_FAILURE() << "the damage did not play";
                return out;
            }
            const fs::path file = run.session().dataRoot() / path;
            std::vector<std::uint8_t> damaged = contentOf(file);
            SetAsideAnswer no(run.session(), path, ui::MsgAnswer::No);
            out.walked = walk(run, path, &damaged);
            EXPECT_EQ(out.walked.failures, "");
            if (!out.walked.wroteDamaged) expectPartKept(file, damaged, length);
            out.files = recordFilesIn(run.session().dataRoot());
            out.files.erase(path);
            return out;
        };
        const Run a = play(random), b = play(other);
        if (a.walked.wroteDamaged || b.walked.wroteDamaged) return;  // the walk's own statements restored the file
        // The form that edits the file shows what the part holds whole, and its own checks of what it
        // shows may answer differently (an amount too large, a date not valid): from there on the
        // clerk did different things, and the walks are compared no further.
        std::size_t same = 0;
        while (same < std::min(a.walked.messagesAt.size(), b.walked.messagesAt.size()) &&
               a.walked.messagesAt[same] == b.walked.messagesAt[same])
            ++same;
        const auto printed = [](const View& view) {
            std::vector<std::pair<std::string, std::string>> rows;
            for (const auto& token : view.tokens)
                if (token.first.starts_with("report ") || token.first.starts_with("printed ")) rows.push_back(token);
            return rows;
        };
        for (std::size_t step = 0; step < std::min({same, a.walked.views.size(), b.walked.views.size()}); ++step)
            if (printed(a.walked.views[step]) != printed(b.walked.views[step])) {
                ADD_FAILURE() << "what the part holds was printed, after "
                              << (step ? scenario().walk[step - 1] : std::string("start"));
                break;
            }
        if (same < std::max(a.walked.messagesAt.size(), b.walked.messagesAt.size())) return;
        for (const auto& [name, bytes] : a.files) {
            const auto found = b.files.find(name);
            EXPECT_TRUE(found != b.files.end() && found->second == bytes)
                << name << ": what the part holds was carried into this file";
        }
        EXPECT_EQ(a.files.size(), b.files.size()) << "what the part holds made or removed a file";
    }

    // A file of one record cut short: the fields its part holds whole are shown as the undamaged walk
    // shows them, the others left empty (or shown as over an empty file, where the form takes the
    // cut file for none); the file is named; answered Yes, the record the save stores keeps those
    // fields as the undamaged walk stored them; answered No, nothing is written.
    void expectFieldsHeldWhole(const std::string& path, const std::string& damaging, std::size_t length,
                               std::span<const core::FieldName> fields, const Walked& undamaged,
                               const std::map<std::string, std::vector<std::uint8_t>>& undamagedFiles) const {
        fuzz::StatementPlayer emptied(env);
        ASSERT_EQ(emptied.play(setUp() + "file " + path + " size 0\n"), "");
        const Walked none = walk(emptied);
        const auto emptiedFiles = recordFilesIn(emptied.session().dataRoot());
        bool asked = false;
        for (const ui::MsgAnswer answer : {ui::MsgAnswer::Yes, ui::MsgAnswer::No}) {
            // Never asked, the walk answered No is the same walk.
            if (answer == ui::MsgAnswer::No && !asked) break;
            SCOPED_TRACE(answer == ui::MsgAnswer::Yes ? "answered Yes" : "answered No");
            fuzz::StatementPlayer run(env);
            ASSERT_EQ(run.play(setUp() + damaging), "");
            const fs::path file = run.session().dataRoot() / path;
            std::vector<std::uint8_t> damaged = contentOf(file);
            const std::size_t held = heldBytes(fields, damaged.size() % length);
            SetAsideAnswer setAside(run.session(), path, answer);
            const Walked walked = walk(run, path, &damaged, &setAside.asked);
            asked = asked || !setAside.asked.empty();
            // Up to a save it refuses (the clerk left a missing field empty), a step the form does not
            // let the person take (a computation needing a field the part lacks locks what rests on
            // it) or, answered No, up to the question, the walk is the undamaged one.
            const std::size_t last = std::min({answer == ui::MsgAnswer::No ? walked.firstAsked : std::string::npos,
                                               firstOtherMessages(walked, undamaged), firstRefused(walked, undamaged)});
            // The report runs a view holds; a printout not made over the part (one of its rows needs a
            // field the part lacks, and the file is named) numbers the later runs one lower.
            const auto runs = [](const View& view) {
                return std::count_if(view.tokens.begin(), view.tokens.end(), [](const auto& token) {
                    return token.first.rfind("report ", 0) == 0 && token.first.find(' ', 7) == std::string::npos;
                });
            };
            for (std::size_t step = 0; step < std::min({walked.views.size(), undamaged.views.size(), none.views.size(), last}); ++step)
                for (const auto& [key, value] : walked.views[step].tokens) {
                    if (key.rfind("report ", 0) == 0 && runs(walked.views[step]) != runs(undamaged.views[step])) continue;
                    const std::string* whole = undamaged.views[step].find(key);
                    const std::string* empty = none.views[step].find(key);
                    if (!whole || shownAsHeld(value, *whole, empty)) continue;
                    ADD_FAILURE() << key << " shows \"" << value << "\" after "
                                  << (step ? scenario().walk[step - 1] : std::string("start")) << ": over the whole file \""
                                  << *whole << "\", over an empty one \"" << (empty ? *empty : "(none)") << "\"";
                    break;
                }
            const std::string name = core::upperCase(fs::path(path).filename().string());
            const auto namesTheFile = [&](const std::string& text) { return core::upperCase(text).find(name) != std::string::npos; };
            // A printout the undamaged walk made at a step and this walk did not is refused at that very
            // step, naming the file; unless the form, having named it before, locked the step.
            for (std::size_t step = 1; step < std::min(walked.views.size(), undamaged.views.size()) && step <= last; ++step) {
                const auto made = [&](const Walked& w) { return runs(w.views[step]) - runs(w.views[step - 1]); };
                if (made(walked) >= made(undamaged) || walked.refusedAt[step]) continue;
                const std::vector<std::string>& said = walked.messagesAt[step];
                EXPECT_TRUE(std::any_of(said.begin(), said.end(), namesTheFile))
                    << "no printout after " << scenario().walk[step - 1] << ", and the file is not named";
            }
            const bool told = std::any_of(walked.messages.begin(), walked.messages.end(), namesTheFile) ||
                              !setAside.asked.empty();
            if (walked.views != undamaged.views) {
                EXPECT_TRUE(told) << "different figures without a word";
            }
            if (answer == ui::MsgAnswer::No) {
                EXPECT_EQ(copiesBeside(file), std::vector<fs::path>{});
                expectPartKept(file, damaged, length);
                continue;
            }
            EXPECT_LE(setAside.asked.size(), 1u) << "asked again after setting the file aside";
            const std::vector<fs::path> copies = copiesBeside(file);
            ASSERT_EQ(copies.size(), setAside.asked.empty() ? 0u : 1u);
            if (copies.empty()) continue;
            expectCopyOfThePart(copies.front(), setAside.fileWhenAsked, damaged, length);
            const std::vector<std::uint8_t> after = contentOf(file);
            EXPECT_EQ(after.size() % length, 0u) << "the file still holds a record in part";
            const auto stored = undamagedFiles.find(path);
            if (stored == undamagedFiles.end() || stored->second.size() != length || after.size() != length) continue;
            // Where the form takes the cut file for none, the save stores what it stores over an
            // emptied one.
            const auto storedOverNone = emptiedFiles.find(path);
            const auto heldAsIn = [&](const std::vector<std::uint8_t>& bytes) {
                return bytes.size() == length &&
                       std::equal(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(held), bytes.begin());
            };
            EXPECT_TRUE(heldAsIn(stored->second) || (storedOverNone != emptiedFiles.end() && heldAsIn(storedOverNone->second)))
                << "a field the part held whole was not stored as the walk over the whole file stored it";
        }
    }

    // A value the walk over a file of one record cut short shows where the undamaged walk shows
    // `whole`: the same, nothing (a field the part lacks), or what it shows over an emptied file;
    // a printout's row field by field ("Diurno=12,50; FestNo=" where the part lacks FestNo).
    static bool shownAsHeld(const std::string& value, const std::string& whole, const std::string* empty) {
        if (value == whole || value.empty() || (empty && *empty == value)) return true;
        // A list item by item ("-1{...|importo versato  |...}"): an item the same, or with the
        // amount after its label left empty.
        if (value.ends_with('}') && whole.ends_with('}')) {
            const auto items = [](const std::string& list) {
                std::vector<std::string> out;
                const std::size_t open = list.find('{');
                if (open == std::string::npos) return out;
                out.push_back(list.substr(0, open));
                for (std::size_t at = open + 1;;) {
                    const std::size_t end = list.find('|', at);
                    if (end == std::string::npos) return out;
                    out.push_back(list.substr(at, end - at));
                    at = end + 1;
                }
            };
            const std::vector<std::string> shown = items(value), wholeItems = items(whole);
            if (shown.size() < 2 || shown.size() != wholeItems.size()) return false;
            for (std::size_t i = 0; i < shown.size(); ++i)
                if (shown[i] != wholeItems[i] &&
                    !(shown[i].ends_with(' ') && wholeItems[i].size() > shown[i].size() && wholeItems[i].starts_with(shown[i])))
                    return false;
            return true;
        }
        const auto fields = [](const std::string& row) {
            std::vector<std::string> out;
            for (std::size_t at = 0;;) {
                const std::size_t end = row.find("; ", at);
                out.push_back(row.substr(at, end == std::string::npos ? std::string::npos : end - at));
                if (end == std::string::npos) return out;
                at = end + 2;
            }
        };
        const std::vector<std::string> shown = fields(value), wholeFields = fields(whole);
        if (shown.size() < 2 || shown.size() != wholeFields.size()) return false;
        const std::vector<std::string> emptyFields = empty ? fields(*empty) : std::vector<std::string>{};
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const std::size_t equals = shown[i].find('=');
            if (equals == std::string::npos || wholeFields[i].compare(0, equals + 1, shown[i], 0, equals + 1) != 0) return false;
            const bool same = shown[i] == wholeFields[i] || equals + 1 == shown[i].size() ||
                              (emptyFields.size() == shown.size() && emptyFields[i] == shown[i]);
            if (!same) return false;
        }
        return true;
    }

    // The bytes of the fields lying whole in the first `part` bytes of a record.
    static std::size_t heldBytes(std::span<const core::FieldName> fields, std::size_t part) {
        std::size_t held = 0;
        for (const core::FieldName& field : fields)
            if (field.offset + field.width <= part) held = std::max(held, field.offset + field.width);
        return held;
    }

    // No save wrote over, or past, what the file held only in part, nor changed its length.
    static void expectPartKept(const fs::path& file, const std::vector<std::uint8_t>& damaged, std::size_t length) {
        const std::size_t whole = damaged.size() - damaged.size() % length;
        if (whole == damaged.size() || !fs::exists(file)) return;
        const std::vector<std::uint8_t> after = contentOf(file);
        EXPECT_EQ(after.size(), damaged.size()) << "the file's length changed";
        EXPECT_TRUE(after.size() >= whole && std::equal(damaged.begin() + static_cast<std::ptrdiff_t>(whole), damaged.end(),
                                                        after.begin() + static_cast<std::ptrdiff_t>(whole)))
            << "the record held only in part was written over";
    }

    harness::ScenarioEnvironment env;
};

TEST_P(DamageMatrixTest, APartIsNoRecordAndEveryDamagedFileIsToldOrMended) {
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
    const auto undamagedFiles = recordFilesIn(reference->session().dataRoot());

    for (const auto& [path, size] : files) {
        const core::RecordFileKind& kind = *core::recordFileKindOf(fs::path(path).filename().string());
        const std::size_t length = kind.recordLength;
        if (const std::optional<std::size_t> part = junkPartLength(damageKind(), length)) {
            if (kind.oneRecordFields.empty() || size != length) continue;
            SCOPED_TRACE(path + ": a part of junk of " + std::to_string(*part) + " bytes");
            expectJunkPartUnused(path, *part, length, files);
            continue;
        }
        const std::string damaging = damage(path, size, length);
        if (damaging.empty()) continue;
        SCOPED_TRACE(path + " (" + std::to_string(size) + " bytes): " + damaging);
        if (partLeft(damageKind(), length)) {
            if (!kind.oneRecordFields.empty() && size == length)
                expectFieldsHeldWhole(path, damaging, length, kind.oneRecordFields, undamaged, undamagedFiles);
            else
                expectPartIsNoRecord(path, damaging, size, length);
            continue;
        }

        // Garbage after the records, or the file emptied: the same figures, or the clerk is told.
        // Junk after a part record the set-up left makes the part whole with junk: that file is the
        // scenario's own damage, and its own scenario shows it.
        if (size % length != 0 && damageKind() == Damage::JunkTail) continue;
        fuzz::StatementPlayer run(env);
        ASSERT_EQ(run.play(setUp() + damaging), "");
        const fs::path file = run.session().dataRoot() / path;
        std::vector<std::uint8_t> damaged = contentOf(file);
        SetAsideAnswer no(run.session(), path, ui::MsgAnswer::No);
        Walked walked = walk(run, path, &damaged);
        walked.messages.insert(walked.messages.end(), no.asked.begin(), no.asked.end());
        EXPECT_EQ(walked.failures, "");
        EXPECT_EQ(copiesBeside(file), std::vector<fs::path>{}) << "answered No, the file was set aside";
        if (!no.asked.empty() || !deletedByTheWalk(size, undamagedFiles, path)) expectPartKept(file, damaged, length);
        if (damageKind() == Damage::Emptied) continue;
        const std::string name = core::upperCase(fs::path(path).filename().string());
        const bool told = std::any_of(walked.messages.begin(), walked.messages.end(),
                                      [&](const std::string& text) { return core::upperCase(text).find(name) != std::string::npos; });
        if (!told) {
            EXPECT_EQ(firstDifference(undamaged.views, walked.views, scenario().walk), "") << "different figures without a word";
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
