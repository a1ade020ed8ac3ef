// The watch of refusals over another window's change: a refusal stands only on a change made by
// another window since the refused form was loaded and since its last refusal.
#include "testing/fuzz/refusal_watch.h"

#include "platform/ui/ui.h"
#include "testing/session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fuzz {
namespace {

class frmA : public ui::Form {
public:
    explicit frmA(ui::Application& app) : Form(app, "frmA") {}
};

class frmB : public ui::Form {
public:
    explicit frmB(ui::Application& app) : Form(app, "frmB") {}
};

// One statement as the watch sees it: what it acted on, whether it changed the disk, whether it
// loaded frmB, and how many refusals frmB said in it.
struct Step {
    std::string statement;
    bool changedDisk = false;
    bool loadsB = false;
    int refusalsOfB = 0;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    int failingStep;   // the step the watch fails at, -1 for none
    bool bLoadedFirst = true;   // frmB loaded with frmA, before the first step
};

const Step kAChanges{"click frmA.cmdSalva", true};
const Step kBChanges{"click frmB.cmdSalva", true};
const Step kBRefused{"click frmB.cmdSalva", false, false, 1};
// A file written from outside the program (a set-up statement in the middle of a walk).
const Step kByHand{"poke Elezioni/Comunali/15-04-24/Seggi.tvd 0 i16 1"};

const std::vector<Case> kCases = {
    {"refused after another window's change", {kAChanges, kBRefused}, -1},
    {"refused for its own change alone", {kBChanges, kBRefused}, 1},
    {"refused again with no change since its refusal", {kAChanges, kBRefused, kBRefused}, 2},
    {"refused again after another change", {kAChanges, kBRefused, kAChanges, kBRefused}, -1},
    {"refused twice within one click", {kAChanges, {"click frmB.cmdSalva", false, false, 2}}, -1},
    {"refused in the click of the window that changed", {{"click frmA.cmdSalva", true, false, 1}}, -1},
    {"loaded after the only change", {kAChanges, {"menu Form1.mnuB", false, true}, kBRefused}, 2, false},
    {"loaded, then another change", {{"menu Form1.mnuB", false, true}, kAChanges, kBRefused}, -1, false},
    {"refused after a change by hand", {kBChanges, kByHand, kBRefused}, -1},
    {"loaded after the only change by hand", {kByHand, {"menu Form1.mnuB", false, true}, kBRefused}, 2, false},
};

TEST(RefusalWatchTest, ARefusalStandsOnlyOnAnotherWindowsChangeSinceTheFormLastReadAfresh) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ui::FormRegistry registry;
        registry.add<frmA>("frmA");
        registry.add<frmB>("frmB");
        harness::Session session(&registry);
        session.app.form("frmA");
        if (c.bLoadedFirst) session.app.form("frmB");
        RefusalWatch watch;
        int failedAt = -1;
        for (int i = 0; i < static_cast<int>(c.steps.size()) && failedAt < 0; ++i) {
            const Step& step = c.steps[static_cast<std::size_t>(i)];
            watch.before(session);
            if (step.loadsB) session.app.form("frmB");
            for (int k = 0; k < step.refusalsOfB; ++k) {
                ui::Form* refused = session.app.form("frmB");
                session.messageBoxes.show({"Il file Elezioni/Comunali/15-04-24/Seggi.tvd \u00e8 stato modificato in "
                                           "un'altra finestra. I dati sono stati caricati di nuovo.",
                                           "Componenti seggi", ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, refused});
            }
            if (step.statement == kByHand.statement) watch.changedByHand();
            else if (!watch.after(session, step.statement, step.changedDisk).empty()) failedAt = i;
        }
        EXPECT_EQ(failedAt, c.failingStep);
    }
}

}  // namespace
}  // namespace fuzz
