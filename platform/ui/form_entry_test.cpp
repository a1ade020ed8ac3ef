// A form calling another form's entry point runs that code as the called form's own: what the
// entry reads is the called form's read, so the called form's later save is judged on it and a
// refusal reloads the called form, never the caller.
#include "core/form_reads.h"
#include "platform/ui/ui.h"
#include "platform/ui/user_actions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace ui {
namespace {

const std::filesystem::path kTotals = "/borv-entry-test/Congs.tvd";

// What the reading form offers the others.
class TotalsEntry {
public:
    virtual void loadTotals() = 0;

protected:
    ~TotalsEntry() = default;
};

// Loads the totals file through its entry, and saves on its button: the save is refused when a
// file it read changed since by another hand.
class frmReader : public Form, public TotalsEntry {
public:
    explicit frmReader(Application& app) : Form(app, "frmReader") {
        cmdSalva.onClick = [this] { refused = core::refuseChangedSave(); };
    }
    void loadTotals() override { core::noteFileRead(kTotals); }
    void reloadAfterRefusal() override { ++reloads; }

    CommandButton cmdSalva{*this, "cmdSalva"};
    std::optional<std::filesystem::path> refused;
    int reloads = 0;
};

// Hands the totals over to the reading form on its button.
class frmCaller : public Form {
public:
    explicit frmCaller(Application& app) : Form(app, "frmCaller") {
        cmdPassa.onClick = [this] {
            if (const auto reader = this->app().entry<TotalsEntry>("frmReader")) reader->loadTotals();
        };
    }
    CommandButton cmdPassa{*this, "cmdPassa"};
};

class FormEntryTest : public ::testing::Test {
protected:
    FormEntryTest() {
        registry.add<frmReader>("frmReader");
        registry.add<frmCaller>("frmCaller");
    }
    FormRegistry registry;
    Application app{&registry};
    UserActions act{app};
};

TEST_F(FormEntryTest, WhatAnEntryReadsIsTheCalledFormsReadAndItsSaveIsJudgedOnIt) {
    auto& caller = *app.form("frmCaller");
    caller.show();
    act.click(*caller.findControl("cmdPassa"));
    auto& reader = dynamic_cast<frmReader&>(*app.findLoaded("frmReader"));
    EXPECT_TRUE(reader.reads().hasRead(kTotals));
    EXPECT_FALSE(caller.reads().hasRead(kTotals));

    // Another window changes the totals: the reader's save is refused and the reader loads again.
    core::countFileChange(kTotals);
    reader.show();
    act.click(reader.cmdSalva);
    EXPECT_EQ(reader.refused, kTotals);
    EXPECT_EQ(reader.reloads, 1);
}

TEST_F(FormEntryTest, AnEntryTheProgramDoesNotOfferIsNone) {
    EXPECT_FALSE(app.entry<TotalsEntry>("frmMissing"));
    EXPECT_FALSE(app.entry<TotalsEntry>("frmCaller"));    // loaded, but offers no such entry
    EXPECT_FALSE(app.loadedEntry<TotalsEntry>("frmReader"));   // not loaded
    EXPECT_TRUE(app.entry<TotalsEntry>("frmReader"));     // loads it
    EXPECT_TRUE(app.loadedEntry<TotalsEntry>("frmReader"));
}

}  // namespace
}  // namespace ui
