// Every text box and every list of every form, reached every way a person reaches it, in every
// state the program's own scenarios bring the forms to (one case per scenario) and each registered
// form as it opens:
// - a box the focus comes to by Tab, Shift+Tab, a click into it empty or filled, or the program's
//   own move, has whatever the program wrote into it as the focus came selected whole, and the
//   digits typed there replace that text rather than join it;
// - a text box or an editable combo the program filled (from a record, a list of names, a
//   computation) shows its text and its items without the blanks that pad a stored field, and End
//   then a key types right after its last character;
// - keys typed into a list that a pick acts on only choose its item (the focus stays, no Click
//   runs) until Enter lets the choice act;
// - an item typed whole into an editable combo that a pick acts on acts as a pick once Tab leaves.
// Each probe runs in a child process from the state reached, so that what it types and moves
// leaves the walk of the scenario as it was.
#include "platform/ui/ui.h"
#include "platform/ui/user_actions.h"
#include "program/program_forms.h"
#include "testing/fuzz/scenario_library.h"
#include "testing/fuzz/set_up.h"
#include "testing/fuzz/statement_player.h"
#include "testing/scenario/report_data_hooks.h"

#include "core/text_case.h"
#include "core/utf8.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace program {
namespace {

using ui::ControlKind;

// How the focus comes to a box.
enum class Way { Tab, ShiftTab, ClickEmpty, ClickFilled, Program };
constexpr Way kWays[] = {Way::Tab, Way::ShiftTab, Way::ClickEmpty, Way::ClickFilled, Way::Program};

const char* nameOf(Way way) {
    switch (way) {
    case Way::Tab: return "Tab";
    case Way::ShiftTab: return "Shift+Tab";
    case Way::ClickEmpty: return "a click into it empty";
    case Way::ClickFilled: return "a click into it filled";
    case Way::Program: return "the program's own move";
    }
    return "";
}

bool isTextBox(const ui::Control& c) {
    return c.kind() == ControlKind::TextBox ||
           (c.kind() == ControlKind::ComboBox && static_cast<const ui::ComboBox&>(c).editable());
}

std::string textOf(const ui::Control& c) {
    if (c.kind() == ControlKind::TextBox) return static_cast<const ui::TextBox&>(c).text();
    return static_cast<const ui::ComboBox&>(c).text();
}

void setTextOf(ui::Control& c, std::string text) {
    if (c.kind() == ControlKind::TextBox) static_cast<ui::TextBox&>(c).setText(std::move(text));
    else static_cast<ui::ComboBox&>(c).setText(std::move(text));
}

std::pair<int, int> selectionOf(const ui::Control& c) {
    if (c.kind() == ControlKind::TextBox) {
        const auto& box = static_cast<const ui::TextBox&>(c);
        return {box.selStart(), box.selLength()};
    }
    const auto& combo = static_cast<const ui::ComboBox&>(c);
    return {combo.selStart(), combo.selLength()};
}

int length(const std::string& text) { return static_cast<int>(core::utf8::length(text)); }

// Runs `probe` in a child process and returns what it said; the state of this process is untouched.
std::string inChild(const std::function<std::string()>& probe) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child < 0) return "no fork";
    if (child == 0) {
        close(pipeEnds[0]);
        std::string said;
        try {
            said = probe();
        } catch (const std::exception& e) {
            said = std::string("threw ") + e.what();
        }
        for (std::size_t done = 0; done < said.size();) {
            const ssize_t n = write(pipeEnds[1], said.data() + done, said.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        close(pipeEnds[1]);
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the probe crashed";
    return said;
}

// Moves the focus off `box` to a neighbour in tab order; false when none can take it.
bool leave(ui::Form& form, ui::Control& box) {
    for (bool backwards : {true, false}) {
        ui::Control* other = form.nextInTabOrder(&box, backwards);
        if (other && other != &box && other->setFocus() && !box.hasFocus()) return true;
    }
    return false;
}

// The focus brought to `box` by `way`, then "15" typed. Says "skip" when the way is closed (no
// neighbour, a handler that sent the focus elsewhere); else "W" or "N" (whether the program wrote
// into the box as the focus came) followed by what went wrong, if anything.
std::string probeBox(ui::Application& app, ui::UserActions& user, ui::Form& form, ui::Control& box, Way way) {
    std::string before;
    switch (way) {
    case Way::Tab:
    case Way::ShiftTab: {
        const bool backwards = way == Way::ShiftTab;
        ui::Control* from = form.nextInTabOrder(&box, !backwards);
        if (!from || from == &box || !from->setFocus()) return "skip";
        before = textOf(box);
        user.pressKey(form, ui::Key::forCode(ui::keys::Tab, backwards ? ui::shift::Shift : ui::shift::None));
        break;
    }
    case Way::ClickEmpty:
    case Way::ClickFilled:
        if (!leave(form, box)) return "skip";
        before = way == Way::ClickEmpty ? "" : "12";
        setTextOf(box, before);
        before = textOf(box);
        user.click(box);
        break;
    case Way::Program:
        if (!leave(form, box)) return "skip";
        before = textOf(box);
        box.setFocus();
        break;
    }
    if (app.activeForm() != &form || !box.hasFocus()) return "skip";
    const std::string arrived = textOf(box);
    const auto [start, selected] = selectionOf(box);
    const bool wrote = arrived != before;
    std::string wrong;
    const bool mustSelect = wrote || way == Way::Tab || way == Way::ShiftTab || way == Way::Program;
    if (mustSelect && !arrived.empty() && (start != 0 || selected != length(arrived)))
        wrong += " shows \"" + arrived + "\" with " + std::to_string(selected) + " characters selected from " +
                 std::to_string(start) + ";";
    for (char32_t c : {U'1', U'5'}) {
        if (app.activeForm() != &form || !box.hasFocus()) break;
        user.pressKey(form, ui::Key::forCharacter(c));
    }
    const std::string typed = textOf(box);
    if (mustSelect && length(arrived) > 1 && typed != arrived && typed.find(arrived) != std::string::npos)
        wrong += " typing 15 there gives \"" + typed + "\";";
    return (wrote ? "W" : "N") + wrong;
}

bool endsInBlank(const std::string& text) { return !text.empty() && text.back() == ' '; }

bool allBlanks(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// A box holding text: End, then "1". Says "skip" when the box is empty or cannot be reached from a
// neighbour; else "W" followed by what went wrong, if anything.
std::string probeEnd(ui::Application& app, ui::UserActions& user, ui::Form& form, ui::Control& box) {
    if (!leave(form, box) || !box.setFocus() || app.activeForm() != &form || !box.hasFocus()) return "skip";
    const std::string shown = textOf(box);
    if (shown.empty()) return "skip";
    std::string wrong;
    user.pressKey(form, ui::Key::forCode(ui::keys::End));
    if (app.activeForm() != &form || !box.hasFocus()) return "skip";
    const auto [start, selected] = selectionOf(box);
    if (start != length(shown) || selected != 0)
        wrong += " End puts the caret at " + std::to_string(start) + " of \"" + shown + "\";";
    user.pressKey(form, ui::Key::forCharacter(U'1'));
    const std::string typed = textOf(box);
    if (typed != shown && typed.rfind(shown, 0) != 0) wrong += " typing 1 at End gives \"" + typed + "\";";
    return "W" + wrong;
}

bool beginsIgnoringCase(const std::string& text, const std::string& start) {
    const std::u32string t = core::utf8::decode(text), s = core::utf8::decode(start);
    if (t.size() < s.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (std::towlower(static_cast<wint_t>(t[i])) != std::towlower(static_cast<wint_t>(s[i]))) return false;
    return true;
}

std::string itemText(const ui::ListControl& list, int i) {
    std::string text = list.list(i);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Counts in `clicks` the Clicks of `list` that the person's keys run; a Click's own nested ones (a
// refusal that clears the choice) are its business. For the probe's child process only.
void countClicks(ui::ListControl& list, int& clicks) {
    auto depth = std::make_shared<int>(0);
    auto acts = list.onClick;
    list.onClick = [&clicks, depth, acts] {
        if ((*depth)++ == 0) ++clicks;
        if (acts) acts();
        --*depth;
    };
}

// Keys typed into a list that a pick acts on: the beginning of an item other than the chosen one.
std::string probeList(ui::Application& app, ui::UserActions& user, ui::Form& form, ui::ListControl& list) {
    int target = -1;
    for (int i = 0; i < list.listCount() && target < 0; ++i)
        if (i != list.listIndex() && length(itemText(list, i)) >= 2 && std::iswalpha(core::utf8::decode(itemText(list, i))[0]))
            target = i;
    if (target < 0 || !leave(form, list) || !list.setFocus() || !list.hasFocus()) return "skip";
    int clicks = 0;
    countClicks(list, clicks);
    const std::u32string beginning = core::utf8::decode(itemText(list, target)).substr(0, 2);
    for (char32_t c : beginning) {
        if (app.activeForm() != &form || !list.hasFocus()) break;
        user.pressKey(form, ui::Key::forCharacter(c));
    }
    std::string wrong;
    if (app.activeForm() != &form || !list.hasFocus()) wrong += " a typed key took the focus away;";
    if (clicks != 0) wrong += " typing ran its Click " + std::to_string(clicks) + " times;";
    const std::string shown = list.listIndex() >= 0 ? list.list(list.listIndex()) : "";
    if (!beginsIgnoringCase(shown, core::utf8::encode(beginning)))
        wrong += " typing \"" + core::utf8::encode(beginning) + "\" chose \"" + shown + "\";";
    if (wrong.empty()) {
        user.pressKey(form, ui::Key::forCode(ui::keys::Return));
        if (clicks != 1) wrong += " Enter ran its Click " + std::to_string(clicks) + " times;";
    }
    return "N" + wrong;
}

// An item typed whole into an editable combo that a pick acts on, then Tab.
std::string probeTypedItem(ui::Application& app, ui::UserActions& user, ui::Form& form, ui::ComboBox& combo) {
    int target = -1;
    for (int i = 0; i < combo.listCount() && target < 0; ++i)
        if (i != combo.listIndex() && !itemText(combo, i).empty() && itemText(combo, i) == combo.list(i)) target = i;
    if (target < 0 || !leave(form, combo) || !combo.setFocus() || !combo.hasFocus()) return "skip";
    int clicks = 0;
    countClicks(combo, clicks);
    user.pressKey(form, ui::Key::forCode('A', ui::shift::Ctrl));
    for (char32_t c : core::utf8::decode(combo.list(target))) {
        if (app.activeForm() != &form || !combo.hasFocus()) break;
        user.pressKey(form, ui::Key::forCharacter(c));
    }
    if (app.activeForm() != &form || !combo.hasFocus() || combo.text() != combo.list(target)) return "skip";
    const int typedClicks = clicks;
    user.pressKey(form, ui::Key::forCode(ui::keys::Tab));
    if (typedClicks + clicks == 0) return "N typed \"" + combo.list(target) + "\" and left with Tab: no pick;";
    return "N";
}

class FocusPathsTest : public ::testing::Test {
protected:
    FocusPathsTest() {
        registerProgramForms(env.forms);
        env.data = harness::reportDataHooks();
    }

    // How often one way into one control is tried: until the program is seen writing into it as
    // the focus comes, a few states where it does not.
    struct Tried {
        int plain = 0;
        bool written = false;
    };
    static constexpr int kPlainStates = 2;

    // Probes every box and list of the active form that a person can reach now.
    void probeActiveForm(fuzz::StatementPlayer& run, const std::string& where) {
        ui::Application& app = run.session().app;
        ui::Form* form = app.activeForm();
        if (!form) return;
        probedForms.insert(form->className());
        for (ui::Control* c : form->tabOrder()) {
            if (!c->canTakeFocus() || !c->stopsTab()) continue;
            const std::string control = form->className() + "." + c->name();
            if (isTextBox(*c)) {
                for (Way way : kWays) probe(run, *form, *c, control + " by " + nameOf(way), where, [&, way, c] {
                    return probeBox(app, run.session().user, *form, *c, way);
                });
                probeTextAtEnd(run, *form, *c, control, where);
                if (c->kind() == ControlKind::ComboBox) checkItemsUnpadded(*static_cast<ui::ComboBox*>(c), control, where);
            }
            const bool list = c->kind() == ControlKind::ListBox ||
                              (c->kind() == ControlKind::ComboBox && !static_cast<ui::ComboBox*>(c)->editable());
            auto* items = dynamic_cast<ui::ListControl*>(c);
            if (!items || !c->onClick || items->listCount() < 2) continue;
            if (list) {
                probe(run, *form, *c, control + " typed into", where,
                      [&, items] { return probeList(app, run.session().user, *form, *items); });
            } else {
                probe(run, *form, *c, control + " with an item typed whole", where, [&, c] {
                    return probeTypedItem(app, run.session().user, *form, *static_cast<ui::ComboBox*>(c));
                });
            }
        }
    }

    // A box the walk has typed or pasted into holds the person's own text, blanks and all (or what a
    // form that takes it key by key kept of it): only boxes the program alone filled are looked at.
    std::set<std::string> typedByPerson;
    void noteTyped(const std::string& statement) {
        const std::string said = core::upperCase(statement);
        for (const char* verb : {"TYPE ", "PASTE "})
            if (said.starts_with(verb)) {
                const std::size_t from = std::string(verb).size();
                typedByPerson.insert(said.substr(from, said.find(' ', from) - from));
            }
    }

    // Every text a box shows is looked at (a blank name the person typed aside); End and a key are
    // tried for a few different texts of each box.
    void probeTextAtEnd(fuzz::StatementPlayer& run, ui::Form& form, ui::Control& box, const std::string& control,
                        const std::string& where) {
        const std::string shown = textOf(box);
        if (shown.empty() || typedByPerson.contains(core::upperCase(control))) return;
        if (endsInBlank(shown) && !allBlanks(shown)) {
            if (paddedReported.insert(control).second)
                ADD_FAILURE() << control << " (" << where << "): shows \"" << shown << "\" with the blanks that pad it";
            return;
        }
        std::set<std::string>& texts = textsTypedAtEnd[control];
        if (texts.size() >= kTextsTypedAtEnd || !texts.insert(shown).second) return;
        const std::string said = inChild([&] { return probeEnd(run.session().app, run.session().user, form, box); });
        if (said == "skip") return;
        if (said.empty() || said[0] != 'W') ADD_FAILURE() << control << " typed at End (" << where << "): " << said;
        else if (said.size() > 1) ADD_FAILURE() << control << " typed at End (" << where << "):" << said.substr(1);
    }

    // An item of an editable combo enters its text when picked: the padding of a stored field would
    // put the person's End after the blanks.
    void checkItemsUnpadded(const ui::ComboBox& combo, const std::string& control, const std::string& where) {
        for (int i = 0; i < combo.listCount(); ++i) {
            const std::string item = combo.list(i);
            if (endsInBlank(item) && !allBlanks(item) && paddedReported.insert(control + " items").second)
                ADD_FAILURE() << control << " (" << where << "): lists \"" << item << "\" with the blanks that pad it";
        }
    }

    void probe(fuzz::StatementPlayer&, ui::Form&, ui::Control&, const std::string& path, const std::string& where,
               const std::function<std::string()>& body) {
        Tried& tried = tries[path];
        if (tried.written || tried.plain >= kPlainStates) return;
        const std::string said = inChild(body);
        if (said == "skip") return;
        if (said.empty() || (said[0] != 'W' && said[0] != 'N')) {
            ADD_FAILURE() << path << " (" << where << "): " << said;
            tried.written = true;
            return;
        }
        if (said[0] == 'W') tried.written = true;
        else ++tried.plain;
        if (said.size() > 1) ADD_FAILURE() << path << " (" << where << "):" << said.substr(1);
    }

    harness::ScenarioEnvironment env;
    std::map<std::string, Tried> tries;
    static constexpr std::size_t kTextsTypedAtEnd = 3;
    std::map<std::string, std::set<std::string>> textsTypedAtEnd;
    std::set<std::string> paddedReported;
    std::set<std::string> probedForms;
};

TEST_F(FocusPathsTest, EveryRegisteredFormAsItOpensTakesWhatIsTypedIntoEveryBoxAndList) {
    // Over a data root with an election in it, each registered form as the program shows it.
    fuzz::StatementPlayer run(env);
    run.play("copy-data\n" + std::string(fuzz::set_up::kInstitution) + std::string(fuzz::set_up::kTariffs) +
             std::string(fuzz::set_up::kRates) + std::string(fuzz::set_up::kElection) + "start\nclock 6000\n");
    ui::Application& app = run.session().app;
    const std::string main = app.registry()->mainForm();
    for (const std::string& name : env.forms.names()) {
        run.play("show " + name);
        // A form that asks before it opens is told yes.
        if (!app.findLoaded(name) || app.activeForm() != app.findLoaded(name)) run.play("answer yes\nshow " + name);
        probeActiveForm(run, "as " + name + " opens");
        for (ui::Form* f : app.loadedForms())
            if (f->className() != main && f->visible()) run.play("close " + f->className());
    }
    for (const std::string& name : env.forms.names()) EXPECT_TRUE(probedForms.count(name)) << name << " was never probed";
}

// The scenarios dealt out to a few cases that run side by side; within a case, a way into a box
// already tried in a few states is not tried again.
constexpr int kShares = 12;

class ScenarioFocusPaths : public FocusPathsTest, public ::testing::WithParamInterface<int> {};

TEST_P(ScenarioFocusPaths, EveryBoxAndListTakesWhatIsTypedInEveryStateTheScenariosReach) {
    static const auto library = fuzz::readScenarioLibrary(BORV_SOURCE_DIR);
    ASSERT_FALSE(library.empty());
    for (std::size_t i = static_cast<std::size_t>(GetParam()); i < library.size(); i += kShares) {
        const fuzz::LibraryScenario& scenario = library[i];
        fuzz::StatementPlayer run(env);
        std::string setUp;
        for (const std::string& line : scenario.setUp) setUp += line + "\n";
        run.play(setUp + "start\n");
        typedByPerson.clear();
        for (const std::string& statement : scenario.walk) {
            noteTyped(statement);
            run.play(statement);
            if (run.session().app.ended()) break;
            probeActiveForm(run, scenario.name + ", after \"" + statement + "\"");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shares, ScenarioFocusPaths, ::testing::Range(0, kShares));

}  // namespace
}  // namespace program
