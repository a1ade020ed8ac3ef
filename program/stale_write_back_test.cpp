// A form that loaded records and saves them later, while another window saved on the same
// election in between: the save either refuses, storing nothing and saying so, or stores exactly
// what it stores when the form loads after the other window's save. Every form that writes back
// what it loaded is paired with every other form's save, each walked as a person walks it.
#include "program/data_root_snapshot_test_support.h"
#include "program/program_forms.h"
#include "testing/fuzz/statement_player.h"
#include "testing/scenario/report_data_hooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace program {
namespace {

// One election of three employees (ROSSI MARIO, VERDI LUCA, BIANCHI ANNA) with its control
// record, 40 monthly hours each, rates in force equal to the employees' own, a tariff, a name to
// add, and a statement.
std::string electionSetUp() {
    const std::string e = "Elezioni/Comunali/15-04-24/15-04-24.tvd";
    std::string s = "file Params/Ente.dat size 60\npoke Params/Ente.dat 0 text:60 \"ROMA\"\ncopy-data\n"
                    "file Params/Conprev.dat size 32\npoke Params/Conprev.dat 0 cur 24\n"
                    "poke Params/Conprev.dat 8 cur 9\npoke Params/Conprev.dat 16 cur 8.85\n"
                    "poke Params/Conprev.dat 24 cur 0.35\npoke Params/PmDip.dat 108 text:15 \"D7\"\n"
                    "poke Params/PmDip.dat 138 cur 20.5\npoke Params/PmDip.dat 1480 cur 0\n"
                    "poke Params/Dipend.dat 0 text:60 \"NERI PIA\"\nfile " + e + " size 903\n";
    const char* names[] = {"ROSSI MARIO", "VERDI LUCA", "BIANCHI ANNA"};
    for (int k = 0; k < 3; ++k) {
        const auto at = [&](int offset) { return "poke " + e + " " + std::to_string(301 * k + offset) + " "; };
        s += at(0) + "i16 40\n" + at(8) + "i16 " + std::to_string(k + 1) + "\n" + at(10) + "i16 3\n" + at(12) + "text:60 \"" + names[k] + "\"\n" +
             at(72) + "text:8 \"01-04-24\"\n" + at(80) + "text:8 \"30-04-24\"\n" + at(88) + "i16 10\n" +
             at(102) + "text:8 \"//\"\n" + at(110) + "text:8 \"//\"\n" + at(132) + "text:8 \"//\"\n" +
             at(140) + "text:8 \"//\"\n" + at(189) + "cur 25\n" + at(221) + "cur 23.8\n" + at(237) + "cur 8.5\n" +
             at(261) + "cur 8.85\n" + at(277) + "cur 0.35\n";
    }
    // Station 1 of three members, and special station 2 of three, with the tariffs of their type.
    s += "poke Params/Tarseg.dat 0 text:20 \"Comunali\"\npoke Params/Tarseg.dat 20 cur 120\n"
         "poke Params/Tarseg.dat 28 cur 95\npoke Params/Tarseg.dat 36 cur 90\n"
         "poke Params/TarSpec.dat 0 text:20 \"Comunali\"\npoke Params/TarSpec.dat 20 cur 90\n"
         "poke Params/TarSpec.dat 28 cur 61\n";
    const char* roles[] = {"Presidente", "Segretario", "Scrutatore"};
    struct Station { const char* file; int number; };
    for (const Station station : {Station{"Seggi.tvd", 1}, Station{"Speciale.tvd", 2}}) {
        for (int k = 0; k < 3; ++k) {
            const auto at = [&](int offset) {
                return "poke Elezioni/Comunali/15-04-24/" + std::string(station.file) + " " + std::to_string(216 * k + offset) + " ";
            };
            s += at(0) + "text:14 \"Comunali\"\n" + at(14) + "text:8 \"15-04-24\"\n" + at(22) + "i16 " + std::to_string(station.number) + "\n" +
                 at(24) + "i16 " + std::to_string(station.number) + "\n" + at(26) + "i16 3\n" + at(28) + "text:30 \"Comunali\"\n" +
                 at(58) + "i16 " + std::to_string(k + 1) + "\n" + at(60) + "text:30 \"" + names[k] + "\"\n" +
                 at(180) + "text:10 \"" + roles[k] + "\"\n" + at(190) + "text:2 \"SI\"\n" +
                 at(192) + "text:16 \"RSSMRA80A01H501U\"\n" + at(208) + "cur 90\n";
        }
    }
    s += "file Elezioni/Comunali/15-04-24/Meirin.tvd size 86\n"
         "poke Elezioni/Comunali/15-04-24/Meirin.tvd 24 i16 40\n"
         "poke Elezioni/Comunali/15-04-24/Meirin.tvd 30 i16 120\n"
         "poke Elezioni/Comunali/15-04-24/Meirin.tvd 36 i16 1\n"
         "file Elezioni/Comunali/15-04-24/Rendi.tvd size 152\n"
         "poke Elezioni/Comunali/15-04-24/Rendi.tvd 96 cur 500\n"
         "start\nclock 5000\n";
    return s;
}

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
