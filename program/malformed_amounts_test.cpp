// Every save that refuses an amount box holding no amount, as the program's own scenarios reach it
// (an action answered by "Importo non valido: …"), tried again with each text a slip of the keys or
// a point typed by habit leaves in the box: the save refuses it again, naming the same amount, and
// nothing of the data root changes.
#include "core/utf8.h"
#include "platform/ui/ui.h"
#include "program/data_root_snapshot_test_support.h"
#include "program/program_forms.h"
#include "program/scenario_lines_test_support.h"
#include "testing/fuzz/scenario_library.h"
#include "testing/fuzz/statement_player.h"
#include "testing/scenario/report_data_hooks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace program {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kRefusal = "expect msg \"Importo non valido: ";

// Texts that are no amount: a point that groups no three digits, a doubled key, a second comma.
constexpr const char* kNoAmounts[] = {"7.5", "7.5.0", "1.2345", "12.34", "0.50", "1234.567",
                                      "250,750,00", "12..5", "1,5.0", "1.,5"};

// One refused save of a scenario: its statements up to the action that was refused, and the
// message that refused it.
struct RefusedSave {
    std::string scenario;
    std::vector<std::string> lines;  // up to and including the action
    std::string message;
};

std::vector<RefusedSave> refusedSaves() {
    std::vector<RefusedSave> found;
    for (const fuzz::LibraryScenario& scenario : fuzz::readScenarioLibrary(BORV_SOURCE_DIR)) {
        const std::vector<std::string> lines = linesOf(fs::path(BORV_SOURCE_DIR) / scenario.name);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (!lines[i].starts_with(kRefusal)) continue;
            std::size_t action = i;
            while (action > 0 && isExpectation(lines[action - 1])) --action;
            if (action == 0) continue;
            const std::size_t open = lines[i].find('"');
            const std::string message = lines[i].substr(open + 1, lines[i].find('"', open + 1) - open - 1);
            found.push_back({scenario.name, {lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(action)}, message});
        }
    }
    return found;
}

// Whether the form holds an amount box left empty and locked.
bool lockedEmptyBox(ui::Form& form) {
    for (ui::Control* control : form.controls())
        if (const auto* box = dynamic_cast<const ui::TextBox*>(control); box && !box->enabled() && box->text().empty() &&
                                                                          box->visible())
            return true;
    return false;
}

class MalformedAmountsTest : public ::testing::Test {
protected:
    MalformedAmountsTest() {
        registerProgramForms(env.forms);
        env.data = harness::reportDataHooks();
    }
    harness::ScenarioEnvironment env;
};

TEST_F(MalformedAmountsTest, EverySaveThatRefusesAnAmountStoresNothingForAnyTextThatIsNoAmount) {
    const std::vector<RefusedSave> saves = refusedSaves();
    // The payments totals, the overtime revision's IRPEF and INAIL, the member revision's fee.
    ASSERT_GE(saves.size(), 3u);
    for (const RefusedSave& save : saves) {
        SCOPED_TRACE(save.scenario + ": " + save.lines.back());
        fuzz::StatementPlayer run(env);
        std::string statements;
        for (const std::string& line : save.lines) statements += line + "\n";
        ASSERT_EQ(run.play(statements), "");
        const std::string form = formActedOn(save.lines.back());
        // The refusal puts the focus back in the box it names: the person types there again.
        ui::Form* shown = run.session().app.findLoaded(form);
        ASSERT_NE(shown, nullptr);
        const auto* refused = dynamic_cast<const ui::TextBox*>(shown->focusedControl());
        // An amount a statement cut short lacks is refused while the items are locked: the person
        // opens them again with the form's own step, and no text of theirs was refused.
        if (!refused && shown->focusedControl() && save.lines.back().ends_with("." + shown->focusedControl()->name()) &&
            lockedEmptyBox(*shown))
            continue;
        ASSERT_NE(refused, nullptr) << "the focus is back in the amount box";
        const std::string box = form + "." + refused->name();
        const Snapshot before = snapshotOf(run.session().dataRoot());
        for (const char* text : kNoAmounts) {
            SCOPED_TRACE(std::string("typed \"") + text + "\"");
            const std::size_t boxesBefore = run.session().messageBoxes.shown().size();
            const std::string length = std::to_string(core::utf8::length(refused->text()));
            run.play("caret " + box + " 0 " + length + "\npaste " + box + " \"" + text + "\"\n" + save.lines.back());
            const auto& boxes = run.session().messageBoxes.shown();
            bool told = false;
            for (std::size_t k = boxesBefore; k < boxes.size(); ++k) told = told || boxes[k].request.text == save.message;
            EXPECT_TRUE(told) << save.message;
            EXPECT_TRUE(snapshotOf(run.session().dataRoot()) == before);
            EXPECT_EQ(shown->focusedControl(), refused);
        }
    }
}

}  // namespace
}  // namespace program
