// Every whole-number box and every date box the program's own scenarios type into, on the way to
// a save, typed again with texts that are no whole number or no date: the program refuses them
// with a message, and the save that follows stores nothing of them.
//
// The whole-number boxes are named below by pattern, each checked against the registered forms;
// the date boxes are the boxes the scenarios type a date into. The save is the first action of the
// person after the typing that changed the data root when the scenario was played as written,
// with the box then still holding what was typed.
#include "core/date.h"
#include "core/number_readers.h"
#include "platform/ui/ui.h"
#include "program/data_root_snapshot_test_support.h"
#include "program/program_forms.h"
#include "program/scenario_lines_test_support.h"
#include "testing/fuzz/scenario_library.h"
#include "testing/fuzz/statement_player.h"
#include "testing/scenario/report_data_hooks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace program {
namespace {

namespace fs = std::filesystem;

enum class BoxKind { WholeNumber, Date };

// The boxes that take a whole number: counts, hours, stations, order numbers.
const std::vector<std::pair<std::string, std::regex>>& wholeNumberBoxes() {
    static const std::vector<std::pair<std::string, std::regex>> patterns = [] {
        std::vector<std::pair<std::string, std::regex>> p;
        for (const char* pattern : {
                 R"(frmCompStraord\.txt(NumDip|(AutFer|AutFes|Nf)[1-5]Per))",
                 R"(frmModStraord\.txt((AutFer|AutFes|Nf)[1-5]Per|Pag[1-5](Df|Nf|NeF)|Totale[1-5]|SonoDip))",
                 R"((frmSeggi|frmSeggiSpeciali|frmModSeggi|frmModSpeciale)\.txt(Seggio|SonoSeggio|SeggiSu|Composto))",
                 R"(frmVersamenti\.txt(Mnumero|Qnumero))",
             })
            p.emplace_back(pattern, std::regex(pattern, std::regex::icase));
        return p;
    }();
    return patterns;
}

bool isWholeNumberBox(const std::string& box) {
    for (const auto& [text, pattern] : wholeNumberBoxes())
        if (std::regex_match(box, pattern)) return true;
    return false;
}

// A date as a person types it: day, month and year with separators.
bool looksLikeDate(std::string_view text) {
    return text.find_first_of("-/") != std::string_view::npos && core::readDate(text).has_value();
}

// Texts that are no whole number and no date; "123" is a whole number, so only date boxes get it.
constexpr const char* kMalformed[] = {"12,5", "12.5", "1e2", "-", "31-02-24", "123", "ab"};

bool isNoWholeNumber(std::string_view text) { return !core::readWholeNumber(text).has_value(); }

struct TypedLine {
    std::string verb;  // type, paste
    std::string form;
    std::string box;
    std::string text;
};

std::optional<TypedLine> typedLine(const std::string& line) {
    static const std::regex typing(R"re(^(type|paste) ([A-Za-z0-9_]+)\.([A-Za-z0-9_]+) "((?:[^"\\]|\\.)*)"\s*(#.*)?$)re");
    std::smatch m;
    if (!std::regex_match(line, m, typing)) return std::nullopt;
    return TypedLine{m[1], m[2], m[3], m[4]};
}

// Statements that set up the disk or the report tables: what they write is no save of the program.
bool isSetUp(std::string_view line) {
    for (std::string_view verb : {"file ", "poke ", "copy-data", "table ", "start", "read-only"})
        if (line.starts_with(verb)) return true;
    return false;
}

// Whether a box still holds what was typed into it: the text itself or the same value rewritten
// as the box was left ("1-3-24" shown "01-03-24").
bool isValueOf(BoxKind kind, std::string_view text) {
    return kind == BoxKind::Date ? core::readDate(text).has_value() : core::readWholeNumber(text).has_value();
}

bool holdsTyped(BoxKind kind, std::string_view typed, std::string_view now) {
    if (now == typed) return true;
    if (kind == BoxKind::Date) return core::readDate(now) && core::readDate(now) == core::readDate(typed);
    return core::readWholeNumber(now) && core::readWholeNumber(now) == core::readWholeNumber(typed);
}

std::string textOf(fuzz::StatementPlayer& run, const TypedLine& typed) {
    ui::Form* form = run.session().app.findLoaded(typed.form);
    const auto* box = form ? dynamic_cast<const ui::TextBox*>(form->findControl(typed.box)) : nullptr;
    return box ? box->text() : std::string("\x01(no box)");
}

std::string joined(const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t k = from; k < to; ++k) text += lines[k] + "\n";
    return text;
}

std::vector<std::string> messagesSince(fuzz::StatementPlayer& run, std::size_t from) {
    std::vector<std::string> texts;
    const auto& shown = run.session().messageBoxes.shown();
    for (std::size_t k = from; k < shown.size(); ++k) texts.push_back(shown[k].request.text);
    return texts;
}

// One typing of a scenario into a box of one kind, and the save after it.
struct TypedBox {
    std::string scenario;
    std::vector<std::string> lines;
    std::size_t typing = 0;  // line index of the typing
    std::size_t save = 0;    // line index of the first action after it that changed the data root
    TypedLine typed;
    BoxKind kind = BoxKind::WholeNumber;
    std::vector<std::string> messagesAsWritten;  // shown from the typing to the save, as written
};

class MalformedWholeNumbersAndDatesTest : public ::testing::Test {
protected:
    MalformedWholeNumbersAndDatesTest() {
        registerProgramForms(env.forms);
        env.data = harness::reportDataHooks();
    }

    // The boxes the scenarios type whole numbers or dates into, each with the first typing of the
    // scenarios that a save follows.
    std::vector<TypedBox> typedBoxes() {
        std::vector<TypedBox> found;
        std::set<std::string> covered;
        for (const fuzz::LibraryScenario& scenario : fuzz::readScenarioLibrary(BORV_SOURCE_DIR)) {
            const std::vector<std::string> lines = linesOf(fs::path(BORV_SOURCE_DIR) / scenario.name);
            std::vector<std::pair<std::size_t, TypedBox>> candidates;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const auto typed = typedLine(lines[i]);
                if (!typed) continue;
                const std::string box = typed->form + "." + typed->box;
                if (covered.count(box)) continue;
                TypedBox t{scenario.name, lines, i, 0, *typed, BoxKind::WholeNumber, {}};
                if (looksLikeDate(typed->text)) t.kind = BoxKind::Date;
                else if (!isWholeNumberBox(box) || isNoWholeNumber(typed->text)) continue;
                candidates.emplace_back(i, std::move(t));
            }
            if (candidates.empty()) continue;
            // Played as written, line by line: where the data root changed.
            fuzz::StatementPlayer run(env);
            std::vector<Snapshot> after(lines.size());
            std::vector<std::size_t> boxesAfter(lines.size());
            std::map<std::size_t, std::vector<std::string>> boxTexts;  // by typing line, after each line
            for (std::size_t i = 0; i < lines.size(); ++i) {
                run.play(lines[i] + "\n");
                after[i] = snapshotOf(run.session().dataRoot());
                boxesAfter[i] = run.session().messageBoxes.shown().size();
                for (auto& [typing, t] : candidates) boxTexts[typing].push_back(textOf(run, t.typed));
            }
            for (auto& [i, t] : candidates) {
                const std::string box = t.typed.form + "." + t.typed.box;
                if (covered.count(box)) continue;
                for (std::size_t j = i + 1; j < lines.size(); ++j) {
                    const auto again = typedLine(lines[j]);
                    if (again && again->form == t.typed.form && again->box == t.typed.box) break;
                    if (isExpectation(lines[j]) || isSetUp(lines[j]) || after[j] == after[j - 1]) continue;
                    // Another window's change is no save of this box, and the bytes it changed
                    // would be taken for the box's: the scenario shows no save of it alone.
                    if (const std::string acted = formActedOn(lines[j]); !acted.empty() && acted != t.typed.form) break;
                    // A save of what the box holds then: not one after the program or a pick
                    // put another value there.
                    if (holdsTyped(t.kind, t.typed.text, boxTexts[i][j - 1])) t.save = j;
                    break;
                }
                if (t.save == 0) continue;
                const auto& shown = run.session().messageBoxes.shown();
                for (std::size_t k = boxesAfter[i - 1]; k < boxesAfter[t.save]; ++k)
                    t.messagesAsWritten.push_back(shown[k].request.text);
                covered.insert(box);
                found.push_back(std::move(t));
            }
        }
        return found;
    }

    harness::ScenarioEnvironment env;
};

TEST_F(MalformedWholeNumbersAndDatesTest, EveryNamedWholeNumberBoxIsABoxOfARegisteredForm) {
    harness::Session session(&env.forms);
    std::set<std::string> boxes;
    for (const std::string& name : env.forms.names()) {
        ui::Form* form = session.app.form(name);
        ASSERT_NE(form, nullptr) << name;
        for (const ui::Control* c : form->controls())
            if (c->kind() == ui::ControlKind::TextBox) boxes.insert(name + "." + c->name());
    }
    for (const auto& [text, pattern] : wholeNumberBoxes()) {
        bool matched = false;
        for (const std::string& box : boxes) matched = matched || std::regex_match(box, pattern);
        EXPECT_TRUE(matched) << text << " names no text box of a registered form";
    }
}

TEST_F(MalformedWholeNumbersAndDatesTest, ATextThatIsNoWholeNumberOrNoDateIsRefusedAndNothingOfItIsStored) {
    const std::vector<TypedBox> typed = typedBoxes();
    std::set<std::string> dateBoxes, wholeNumberBoxesReached;
    for (const TypedBox& t : typed)
        (t.kind == BoxKind::Date ? dateBoxes : wholeNumberBoxesReached).insert(t.typed.form + "." + t.typed.box);
    // The payment dates, the decree and determination dates of both forms, a birth date, the
    // order number, the hours of the entry and of the revision.
    for (const char* box : {"frmVersamenti.txtDataf24", "frmModDate.txtDataDecreto", "frmModDate.txtDataDetermina",
                            "frmSeggi.txtNasco1"})
        EXPECT_TRUE(dateBoxes.count(box)) << box;
    for (const char* box : {"frmVersamenti.txtMnumero", "frmCompStraord.txtAutFer1Per", "frmModStraord.txtAutFer1Per"})
        EXPECT_TRUE(wholeNumberBoxesReached.count(box)) << box;

    for (const TypedBox& t : typed) {
        const std::string box = t.typed.form + "." + t.typed.box;
        SCOPED_TRACE(t.scenario + ":" + std::to_string(t.typing + 1) + " " + box + ", saved at line " +
                     std::to_string(t.save + 1) + ": " + t.lines[t.save]);
        for (const char* text : kMalformed) {
            if (t.kind == BoxKind::WholeNumber && !isNoWholeNumber(text)) continue;
            SCOPED_TRACE(std::string("typed \"") + text + "\"");
            fuzz::StatementPlayer run(env);
            run.play(joined(t.lines, 0, t.typing));
            const Snapshot before = snapshotOf(run.session().dataRoot());
            const std::size_t boxesBefore = run.session().messageBoxes.shown().size();
            run.play(t.typed.verb + " " + box + " \"" + text + "\"\n");
            // A box whose keys already turned the text away (an hour box takes digits only) holds
            // nothing malformed to refuse.
            ui::Form* form = run.session().app.findLoaded(t.typed.form);
            const auto* typedInto = form ? dynamic_cast<const ui::TextBox*>(form->findControl(t.typed.box)) : nullptr;
            if (!typedInto || typedInto->text() != text) continue;
            for (std::size_t k = t.typing + 1; k < t.save; ++k)
                if (!isExpectation(t.lines[k])) run.play(t.lines[k] + "\n");
            // A pick that put its own value in the box (an election picked from the list) leaves
            // the save nothing of the typed text to store.
            const std::string now = textOf(run, t.typed);
            if (now != text && isValueOf(t.kind, now)) continue;
            run.play(t.lines[t.save] + "\n");
            EXPECT_TRUE(snapshotOf(run.session().dataRoot()) == before) << "the save stored something";
            // Told: a message the scenario as written did not bring.
            std::multiset<std::string> asWritten(t.messagesAsWritten.begin(), t.messagesAsWritten.end());
            bool told = false;
            for (const std::string& message : messagesSince(run, boxesBefore)) {
                const auto same = asWritten.find(message);
                if (same == asWritten.end()) told = true;
                else asWritten.erase(same);
            }
            EXPECT_TRUE(told) << "no message refused it";
        }
    }
}

}  // namespace
}  // namespace program
