// A form that loaded records and saves them later, while another window saved on the same
// election in between: the save either refuses, storing nothing and saying so, or stores exactly
// what it stores when the form loads after the other window's save. Every form that writes back
// what it loaded is paired with every other form's save, each walked as a person walks it.
#include "program/data_root_snapshot_test_support.h"
#include "program/program_forms.h"
#include "program/shared_election_test_support.h"
#include "testing/fuzz/statement_player.h"
#include "testing/scenario/report_data_hooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace program {
namespace {

// A form's walk: what loads the records and leaves the save pending, and the save.
struct Walk {
    const char* name;
    const char* form;
    const char* load;
    const char* save;
    bool writesBackWhatItLoaded;
};

const std::vector<Walk>& walks() {
    static const std::vector<Walk> all = {
        {"revision save", "frmModStraord",
         "menu Form1.mnuModifica\npick frmModStraord.Combo1 \"Comunali\"\npick frmModStraord.cmbElezioni \"15-04-24\"\n"
         "click frmModStraord.cmdSuccessivo\nclick frmModStraord.cmdInserimento\ntype frmModStraord.txtPag1Df \"4\"\n"
         "click frmModStraord.txtTotale1\nkey frmModStraord Tab\nclick frmModStraord.cmdRicalcola\n",
         "click frmModStraord.cmdSalva\n", true},
        {"name correction", "frmModStraord",
         "menu Form1.mnuModifica\npick frmModStraord.Combo1 \"Comunali\"\npick frmModStraord.cmbElezioni \"15-04-24\"\n"
         "click frmModStraord.cmdUltimo\nclick frmModStraord.Check1\ntype frmModStraord.txtNameDip \"NERI PIA\"\n",
         "click frmModStraord.cmdSalva2\n", true},
        {"authorisation of a new employee", "frmCompStraord",
         "show frmCompStraord\npick frmCompStraord.Combo1 \"Comunali\"\ntype frmCompStraord.txtDataEle \"15-04-24\"\n"
         "type frmCompStraord.txtNumDip \"4\"\nanswer yes\nanswer yes\nclick frmCompStraord.cmdAttiva\n"
         "pick frmCompStraord.cboDipendenti #0\ntype frmCompStraord.txtAutFer1Per \"5\"\n"
         "type frmCompStraord.txtAutFes1Per \"0\"\ntype frmCompStraord.txtNf1Per \"0\"\nkey frmCompStraord Tab\n"
         "click frmCompStraord.CmdRiepilogo\nclick frmCompStraord.cmdTariffe\ncell frmCompStraord.MSFlexGrid1 1 0\n",
         "click frmCompStraord.cmdSalva\n", true},
        {"employee deletion", "frmElimina",
         "menu Form1.mnuDipendenti\npick frmElimina.Combo1 \"Comunali\"\ntype frmElimina.txtDataEle \"15-04-24\"\n"
         "click frmElimina.cmdRicerca\npick frmElimina.List1 #0\n",
         "answer yes\nclick frmElimina.cmdElimina\n", true},
        {"period dates", "frmModDate",
         "menu Form1.mnuDate\npick frmModDate.Combo1 \"Comunali\"\ntype frmModDate.txtDataEle \"15-04-24\"\n"
         "click frmModDate.cmdRicerca\nclick frmModDate.Check1\ntype frmModDate.txtPrimoAlM \"25-04-24\"\n"
         "click frmModDate.cmdModifica\n",
         "click frmModDate.cmdSalva\n", true},
        {"statement revision", "frmModRend",
         "menu Form1.mnuModif\npick frmModRend.Combo1 \"Comunali\"\npick frmModRend.Combo2 \"15-04-24\"\n"
         "click frmModRend.cmdRicerca\nclick frmModRend.Check1\nclick frmModRend.txtMissioni\n"
         "key frmModRend Tab\nkey frmModRend Tab\n",
         "click frmModRend.cmdSalva\n", true},
        {"payment document", "frmVersamenti",
         "menu Form1.mnuVersa\npick frmVersamenti.Combo1 \"Comunali\"\npick frmVersamenti.Combo2 \"15-04-24\"\n"
         "click frmVersamenti.cmdAnteprima\nclick frmVersamenti.cmdInserire\nclick frmVersamenti.Check5\n"
         "type frmVersamenti.txtIrpef \"850,5\"\nclick frmVersamenti.cmdSalvaII\nclick frmVersamenti.Check7\n"
         "type frmVersamenti.txtDataf24 \"16-07-24\"\nclick frmVersamenti.Check8\n",
         "click frmVersamenti.cmdSalva\n", true},
        {"station member revision", "frmModSeggi",
         "menu Form1.mnu1°TurnoNmod\npick frmModSeggi.Combo1 \"Comunali\"\npick frmModSeggi.Combo3 \"15-04-24\"\n"
         "type frmModSeggi.txtSeggio \"1\"\nclick frmModSeggi.cmdRicerca\nclick frmModSeggi.cmdAttiva\n"
         "click frmModSeggi.Check3\ncell frmModSeggi.MSFlexGrid1 1 1\nclick frmModSeggi.txtComponente\n"
         "key frmModSeggi End\nkeys frmModSeggi \"NI\"\n",
         "click frmModSeggi.cmdSalva\n", true},
        {"station member addition", "frmModSeggi",
         "menu Form1.mnu1°TurnoNmod\npick frmModSeggi.Combo1 \"Comunali\"\npick frmModSeggi.Combo3 \"15-04-24\"\n"
         "type frmModSeggi.txtSeggio \"1\"\nclick frmModSeggi.cmdRicerca\nclick frmModSeggi.cmdAttiva\n"
         "click frmModSeggi.Check4\nkeys frmModSeggi \"GIALLI\"\nkey frmModSeggi Tab\nkeys frmModSeggi \"ADA\"\n"
         "key frmModSeggi Tab\nkeys frmModSeggi \"VIA ROMA 1\"\nkey frmModSeggi Tab\n"
         "keys frmModSeggi \"GLLDAA80A41H501X\"\nkey frmModSeggi Tab\nkeys frmModSeggi \"95\"\n",
         "click frmModSeggi.cmdSalva\n", true},
        {"special station member revision", "frmModSpeciale",
         "menu Form1.mnu1°TurnoSm\npick frmModSpeciale.Combo1 \"Comunali\"\npick frmModSpeciale.Combo3 \"15-04-24\"\n"
         "pick frmModSpeciale.Combo4 \"2\"\nclick frmModSpeciale.cmdRicerca\nclick frmModSpeciale.cmdAttiva\n"
         "cell frmModSpeciale.MSFlexGrid1 1 1\nclick frmModSpeciale.txtComponente\nkey frmModSpeciale End\n"
         "keys frmModSpeciale \"NI\"\n",
         "click frmModSpeciale.cmdSalva\n", true},
        {"station member entry", "frmSeggi",
         "show frmSeggi\npick frmSeggi.Combo1 \"Comunali\"\ntype frmSeggi.txtDataEle \"15-04-24\"\n"
         "type frmSeggi.txtSeggio \"2\"\nanswer yes\nclick frmSeggi.cmdAttiva\ntype frmSeggi.txtComposto \"1\"\n"
         "type frmSeggi.txtCompo1 \"VERDI\"\ntype frmSeggi.txtCodFisc1 \"VRDLCU60B02H501Z\"\nclick frmSeggi.txtOnor1\n",
         "click frmSeggi.cmdSalva\n", false},
    };
    return all;
}

// The files that differ between two data roots, one a line: a readable failure.
std::string filesDiffering(const Snapshot& a, const Snapshot& b) {
    std::string names;
    for (const auto& [name, bytes] : a)
        if (const auto found = b.find(name); found == b.end() || found->second != bytes) names += name + "\n";
    for (const auto& [name, bytes] : b)
        if (!a.contains(name)) names += name + "\n";
    return names;
}

constexpr const char* kChangedElsewhere = "\u00e8 stato modificato in un'altra finestra: ";

class StaleWriteBackTest : public ::testing::Test {
protected:
    StaleWriteBackTest() {
        registerProgramForms(env.forms);
        env.data = harness::reportDataHooks();
    }

    // The data root once `script` is played on the election.
    Snapshot after(const std::string& script) {
        fuzz::StatementPlayer run(env);
        EXPECT_EQ(run.play(electionSetUp() + script), "");
        return snapshotOf(run.session().dataRoot());
    }

    harness::ScenarioEnvironment env;
};

// Each walk reaches its save: alone, its save changes the election's files.
TEST_F(StaleWriteBackTest, EveryWalkReachesItsSave) {
    for (const Walk& walk : walks())
        EXPECT_NE(filesDiffering(after(std::string(walk.load) + walk.save), after(walk.load)), "") << walk.name;
}

TEST_F(StaleWriteBackTest, ASaveAfterAnotherWindowsSaveRefusesOrStoresWhatAFreshLoadWould) {
    for (const Walk& first : walks()) {
        if (!first.writesBackWhatItLoaded) continue;
        for (const Walk& other : walks()) {
            if (std::string(other.form) == first.form) continue;  // one window of each form
            SCOPED_TRACE(std::string(first.name) + " with " + other.name + " saved in between");
            const Snapshot fresh = after(std::string(other.load) + other.save + first.load + first.save);

            fuzz::StatementPlayer run(env);
            ASSERT_EQ(run.play(electionSetUp() + first.load + other.load + other.save), "");
            const Snapshot between = snapshotOf(run.session().dataRoot());
            const std::size_t told = run.session().messageBoxes.shown().size();
            ASSERT_EQ(run.play(first.save), "");
            const Snapshot stored = snapshotOf(run.session().dataRoot());

            bool refused = false;
            const auto& boxes = run.session().messageBoxes.shown();
            for (std::size_t i = told; i < boxes.size(); ++i)
                refused = refused || boxes[i].request.text.find(kChangedElsewhere) != std::string::npos;
            if (refused) EXPECT_EQ(filesDiffering(stored, between), "") << "a refused save stored something";
            else EXPECT_EQ(filesDiffering(stored, fresh), "") << "the save wrote what it loaded before the other window's save";
        }
    }
}

}  // namespace
}  // namespace program
