// A way out is never blocked: on every form the program's own scenarios leave by a way out
// ("Annulla", "Esci", "Chiudi", the close box), a text no box takes is typed into each box the
// person can type into, then each way out the form offers there is taken. It acts as it does with
// the focus only brought to the box (its Click runs, the form closes), and what was typed is
// dropped: the data root ends as it does without the typing.
#include "platform/ui/ui.h"
#include "platform/ui/way_out.h"
#include "program/data_root_snapshot_test_support.h"
#include "program/program_forms.h"
#include "testing/fuzz/scenario_library.h"
#include "testing/fuzz/statement_player.h"
#include "testing/scenario/report_data_hooks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace program {
namespace {

namespace fs = std::filesystem;

// No amount, no whole number, no date (the date filter leaves "123" of it), nor anything a box
// refuses with its keys alone.
constexpr const char* kRefusedEverywhere = "1,2,3";

std::vector<std::string> linesOf(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string joined(const std::vector<std::string>& lines, std::size_t to) {
    std::string text;
    for (std::size_t k = 0; k < to; ++k) text += lines[k] + "\n";
    return text;
}

// "click FORM.CONTROL" and "close FORM": the form and the control ("" for the close box).
struct Leaving {
    std::string form;
    std::string control;
};

std::optional<Leaving> leavingLine(const std::string& line) {
    static const std::regex click(R"(^click ([A-Za-z0-9_]+)\.([A-Za-z0-9_]+)\s*(#.*)?$)");
    static const std::regex close(R"(^close ([A-Za-z0-9_]+)\s*(#.*)?$)");
    std::smatch m;
    if (std::regex_match(line, m, click)) return Leaving{m[1], m[2]};
    if (std::regex_match(line, m, close)) return Leaving{m[1], ""};
    return std::nullopt;
}

// A state of a scenario in which the form is about to be left by a way out.
struct WayOutState {
    std::string scenario;
    std::vector<std::string> lines;  // up to, not including, the way out
    std::string form;
};

bool typeable(const ui::Control& c) {
    const auto* box = dynamic_cast<const ui::TextBox*>(&c);
    return box && !box->locked() && c.shownOnForm() && c.usableOnForm() && c.canTakeFocus();
}

struct Outcome {
    bool clicked = false;     // the way out's Click ran
    bool formLoaded = false;  // the form is still there afterwards
    Snapshot root;
    std::string boxText;      // what the box holds afterwards, when the form is still there
};

class WaysOutTest : public ::testing::Test {
protected:
    WaysOutTest() {
        registerProgramForms(env.forms);
        env.data = harness::reportDataHooks();
    }

    // The first state of the scenarios, for each form, in which a way out of it is taken.
    std::vector<WayOutState> wayOutStates() {
        std::vector<WayOutState> states;
        std::set<std::string> formsSeen;
        for (const fuzz::LibraryScenario& scenario : fuzz::readScenarioLibrary(BORV_SOURCE_DIR)) {
            const std::vector<std::string> lines = linesOf(fs::path(BORV_SOURCE_DIR) / scenario.name);
            std::set<std::size_t> candidates;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const auto leaving = leavingLine(lines[i]);
                if (!leaving || formsSeen.count(leaving->form)) continue;
                candidates.insert(i);
            }
            if (candidates.empty()) continue;
            fuzz::StatementPlayer run(env);
            for (std::size_t i = 0; i < lines.size(); ++i) {
                if (candidates.count(i)) {
                    const Leaving leaving = *leavingLine(lines[i]);
                    ui::Form* form = run.session().app.findLoaded(leaving.form);
                    ui::Control* control = form && !leaving.control.empty() ? form->findControl(leaving.control) : nullptr;
                    const bool wayOut = leaving.control.empty() || (control && ui::isWayOut(*control));
                    if (form && form->visible() && wayOut && !formsSeen.count(leaving.form)) {
                        formsSeen.insert(leaving.form);
                        states.push_back({scenario.name, {lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(i)},
                                          leaving.form});
                    }
                }
                run.play(lines[i] + "\n");
            }
        }
        return states;
    }

    // From the state, `typing` (may be empty), then the way out; "" names the close box.
    Outcome leave(const WayOutState& state, const std::string& typing, const std::string& wayOut,
                  const std::string& box) {
        fuzz::StatementPlayer run(env);
        run.play(joined(state.lines, state.lines.size()));
        Outcome outcome;
        if (!typing.empty()) run.play(typing);
        ui::Form* form = run.session().app.findLoaded(state.form);
        if (!form) return outcome;
        if (wayOut.empty()) {
            run.play("close " + state.form + "\n");
        } else {
            ui::Control* button = form->findControl(wayOut);
            auto original = button->onClick;
            button->onClick = [&outcome, original] {
                outcome.clicked = true;
                if (original) original();
            };
            run.play("click " + state.form + "." + wayOut + "\n");
            if (ui::Form* still = run.session().app.findLoaded(state.form)) still->findControl(wayOut)->onClick = original;
        }
        ui::Form* after = run.session().app.findLoaded(state.form);
        outcome.formLoaded = after != nullptr;
        if (after && !box.empty())
            if (const auto* b = dynamic_cast<const ui::TextBox*>(after->findControl(box))) outcome.boxText = b->text();
        outcome.root = snapshotOf(run.session().dataRoot());
        return outcome;
    }

    harness::ScenarioEnvironment env;
};

TEST(WayOutCaptions, NameTheButtonsThatCancelCloseOrLeave) {
    for (const char* caption : {"Annulla", "&Annulla", "Annulla ricerca", "Annulla Ricerca", "Annulla inserimento",
                                "Esci", "E&sci", "&Chiudi", "Chiudi", " Chiudi "})
        EXPECT_TRUE(ui::isWayOutCaption(caption)) << caption;
    for (const char* caption : {"&Salva", "Ricerca", "Annullare?", "Nuovo Documento ", "Escluso", "", "Chiudere"})
        EXPECT_FALSE(ui::isWayOutCaption(caption)) << caption;
}

TEST_F(WaysOutTest, AWayOutActsWhateverTheFocusedBoxHoldsAndDropsIt) {
    const std::vector<WayOutState> states = wayOutStates();
    std::set<std::string> forms;
    for (const WayOutState& state : states) forms.insert(state.form);
    // The statement forms' "Annulla", the payments' "Chiudi", the station forms' "Annulla Ricerca".
    EXPECT_TRUE(forms.count("frmInsRend"));
    EXPECT_TRUE(forms.count("frmVersamenti"));

    for (const WayOutState& state : states) {
        SCOPED_TRACE(state.scenario + ":" + std::to_string(state.lines.size() + 1) + " " + state.form);
        // The boxes and the ways out the form offers in that state.
        std::vector<std::string> boxes, waysOut{""};
        {
            fuzz::StatementPlayer run(env);
            run.play(joined(state.lines, state.lines.size()));
            ui::Form* form = run.session().app.findLoaded(state.form);
            ASSERT_NE(form, nullptr);
            for (ui::Control* c : form->tabOrder()) {
                if (typeable(*c)) boxes.push_back(c->name());
                if (ui::isWayOut(*c) && c->shownOnForm() && c->usableOnForm()) waysOut.push_back(c->name());
            }
        }
        for (const std::string& wayOut : waysOut) {
            SCOPED_TRACE(wayOut.empty() ? std::string("the close box") : wayOut);
            for (const std::string& box : boxes) {
                SCOPED_TRACE("typed into " + box);
                // The same way out with the focus brought to the box and nothing typed: what the
                // box's arrival does (a fee filled in, a button enabled) is part of both.
                const Outcome untyped = leave(state, "click " + state.form + "." + box + "\n", wayOut, box);
                const std::string typing = "type " + state.form + "." + box + " \"" + kRefusedEverywhere + "\"\n";
                const Outcome typed = leave(state, typing, wayOut, box);
                EXPECT_EQ(typed.clicked, untyped.clicked) << "the way out did not act";
                EXPECT_EQ(typed.formLoaded, untyped.formLoaded);
                EXPECT_TRUE(typed.root == untyped.root) << "the data root differs from the way out taken untyped";
                if (typed.formLoaded) {
                    EXPECT_NE(typed.boxText, kRefusedEverywhere) << "what the box held was kept";
                }
            }
        }
    }
}

}  // namespace
}  // namespace program
