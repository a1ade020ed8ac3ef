// A save refused because another window changed what the form loaded leaves the form as a fresh
// open with the same choices would: the form's one reload (its search, or its activation) brings
// back every control, mode and text as the open shows them, whatever the person did after the
// load. Each form that writes back what it loaded is walked up to a pending save, reloaded, and
// compared with the same form opened afresh in another session, with and without another
// window's save in between.
#include "program/program_forms.h"
#include "program/shared_election_test_support.h"
#include "testing/form_state.h"
#include "testing/fuzz/statement_player.h"
#include "testing/scenario/report_data_hooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace program {
namespace {

// A form's walk: opening it with the person's choices and loading (its search or activation),
// then what the person did after, up to a pending save. `answers` are the answers of the
// questions the reload itself puts (an activation asks again); `change` is another window's
// save on the files the form loaded; `save` is the form's save where the form refuses it after
// that change, or nothing. `comeBack` brings the person back to the form from the other window,
// with the answers the form's activation takes ("click" on the form when nothing is given).
struct Walk {
    const char* name;
    const char* form;
    const char* setUp;
    const char* open;
    const char* work;
    const char* answers;
    const char* change;
    const char* save;
    const char* comeBack = nullptr;
    // The fresh open the reload is compared with, after the change: the same choices, as far as
    // they can still be made (`open` when nothing is given).
    const char* reopen = nullptr;
    // The walk is only judged after its change: without it, the reload takes up the employee the
    // person moved to, which a fresh open does not.
    bool changeOnly = false;
};

std::string reopen(const Walk& walk) { return walk.reopen ? walk.reopen : walk.open; }

std::string comeBack(const Walk& walk) {
    return walk.comeBack ? walk.comeBack : "click " + std::string(walk.form) + "\n";
}

// Another window deletes the first employee.
constexpr const char* kEmployeeDeleted =
    "menu Form1.mnuDipendenti\npick frmElimina.Combo1 \"Comunali\"\ntype frmElimina.txtDataEle \"15-04-24\"\n"
    "click frmElimina.cmdRicerca\npick frmElimina.List1 #0\nanswer yes\nclick frmElimina.cmdElimina\n"
    "menu frmElimina.mnuEsci\n";
// Another window revises the last employee's executed hours.
constexpr const char* kEmployeeRevised =
    "menu Form1.mnuModifica\npick frmModStraord.Combo1 \"Comunali\"\npick frmModStraord.cmbElezioni \"15-04-24\"\n"
    "click frmModStraord.cmdUltimo\nclick frmModStraord.cmdInserimento\ntype frmModStraord.txtPag1Df \"4\"\n"
    "click frmModStraord.txtTotale1\nkey frmModStraord Tab\nclick frmModStraord.cmdRicalcola\n"
    "click frmModStraord.cmdSalva\n";
// Another window corrects a member of station 1.
constexpr const char* kMemberRevised =
    "menu Form1.mnu1\u00b0TurnoNmod\npick frmModSeggi.Combo1 \"Comunali\"\npick frmModSeggi.Combo3 \"15-04-24\"\n"
    "type frmModSeggi.txtSeggio \"1\"\nclick frmModSeggi.cmdRicerca\nclick frmModSeggi.cmdAttiva\n"
    "click frmModSeggi.Check3\ncell frmModSeggi.MSFlexGrid1 1 1\nclick frmModSeggi.txtComponente\n"
    "key frmModSeggi End\nkeys frmModSeggi \"NI\"\nclick frmModSeggi.cmdSalva\n";
// Another window appends a member to station 2.
constexpr const char* kMemberAdded =
    "show frmSeggi\npick frmSeggi.Combo1 \"Comunali\"\ntype frmSeggi.txtDataEle \"15-04-24\"\n"
    "type frmSeggi.txtSeggio \"2\"\nanswer yes\nclick frmSeggi.cmdAttiva\ntype frmSeggi.txtComposto \"1\"\n"
    "type frmSeggi.txtCompo1 \"VERDI\"\ntype frmSeggi.txtCodFisc1 \"VRDLCU60B02H501Z\"\nclick frmSeggi.txtOnor1\n"
    "click frmSeggi.cmdSalva\n";
// Another window corrects a member of special station 2.
constexpr const char* kSpecialMemberRevised =
    "menu Form1.mnu1\u00b0TurnoSm\npick frmModSpeciale.Combo1 \"Comunali\"\npick frmModSpeciale.Combo3 \"15-04-24\"\n"
    "pick frmModSpeciale.Combo4 \"2\"\nclick frmModSpeciale.cmdRicerca\nclick frmModSpeciale.cmdAttiva\n"
    "cell frmModSpeciale.MSFlexGrid1 1 1\nclick frmModSpeciale.txtComponente\nkey frmModSpeciale End\n"
    "keys frmModSpeciale \"NI\"\nclick frmModSpeciale.cmdSalva\n";
// Another window deletes the whole election.
constexpr const char* kElectionDeleted =
    "menu Form1.mnuCancella\npick frmCancella.Combo1 \"Comunali\"\npick frmCancella.Combo2 \"15-04-24\"\n"
    "click frmCancella.cmdRicerca\nclick frmCancella.Check1\nanswer yes\nclick frmCancella.cmdEsegui\n"
    "menu frmCancella.mnuEsci\n";
// The revision opened on the election, showing its first employee.
constexpr const char* kRevisionOpened =
    "menu Form1.mnuModifica\npick frmModStraord.Combo1 \"Comunali\"\npick frmModStraord.cmbElezioni \"15-04-24\"\n";
// The normal-station revision opened on station 1, in edit mode.
constexpr const char* kStationOpened =
    "menu Form1.mnu1\u00b0TurnoNmod\npick frmModSeggi.Combo1 \"Comunali\"\npick frmModSeggi.Combo3 \"15-04-24\"\n"
    "type frmModSeggi.txtSeggio \"1\"\nclick frmModSeggi.cmdRicerca\nclick frmModSeggi.cmdAttiva\n";
// An election with no statement yet.
constexpr const char* kNoStatement = "file Elezioni/Comunali/15-04-24/Rendi.tvd size 0\n";
// An IRPEF payment order of the election, and its IRPEF.
constexpr const char* kPaymentOrder =
    "poke Elezioni/Comunali/15-04-24/Meirin.tvd 0 cur 850.5\n"
    "poke Elezioni/Comunali/15-04-24/Versum.tvd 0 text:10 \"Irpef\"\n"
    "poke Elezioni/Comunali/15-04-24/Versum.tvd 10 text:27 \"Mandato di pagamento\"\n"
    "poke Elezioni/Comunali/15-04-24/Versum.tvd 37 text:6 \"\"\n"
    "poke Elezioni/Comunali/15-04-24/Versum.tvd 43 cur 850.5\n"
    "poke Elezioni/Comunali/15-04-24/Versum.tvd 51 i32 5\n"
    "poke Elezioni/Comunali/15-04-24/Versum.tvd 55 text:8 \"10-06-24\"\n"
    "poke Elezioni/Comunali/15-04-24/Versum.tvd 63 text:32 \"in originale e copia autenticata\"\n";
// The election's overtime adjusted: one adjustment record.
constexpr const char* kAdjusted =
    "poke Elezioni/Comunali/15-04-24/Congs.tvd 105 cur 8.85\n"
    "poke Elezioni/Comunali/15-04-24/Congs.tvd 113 cur 2\n"
    "poke Elezioni/Comunali/15-04-24/Congs.tvd 144 bytes:1 \"00\"\n";

const std::vector<Walk>& walks() {
    static const std::vector<Walk> all = {
        {"authorisation of a new employee", "frmCompStraord", "",
         "show frmCompStraord\npick frmCompStraord.Combo1 \"Comunali\"\ntype frmCompStraord.txtDataEle \"15-04-24\"\n"
         "type frmCompStraord.txtNumDip \"4\"\nanswer yes\nanswer yes\nclick frmCompStraord.cmdAttiva\n",
         "pick frmCompStraord.cboDipendenti #0\ntype frmCompStraord.txtAutFer1Per \"5\"\n"
         "type frmCompStraord.txtAutFes1Per \"0\"\ntype frmCompStraord.txtNf1Per \"0\"\nkey frmCompStraord Tab\n"
         "click frmCompStraord.CmdRiepilogo\nclick frmCompStraord.cmdTariffe\ncell frmCompStraord.MSFlexGrid1 1 0\n",
         "answer yes\n", kEmployeeRevised, "click frmCompStraord.cmdSalva\n"},
        {"revision of an employee", "frmModStraord", "",
         "menu Form1.mnuModifica\npick frmModStraord.Combo1 \"Comunali\"\npick frmModStraord.cmbElezioni \"15-04-24\"\n"
         "click frmModStraord.cmdSuccessivo\n",
         "click frmModStraord.cmdInserimento\ntype frmModStraord.txtPag1Df \"4\"\nclick frmModStraord.txtTotale1\n"
         "key frmModStraord Tab\nclick frmModStraord.cmdRicalcola\n",
         "", kEmployeeDeleted, "click frmModStraord.cmdSalva\n"},
        {"phases activated", "frmModStraord", "", kRevisionOpened, "menu frmModStraord.mnuAutoriz\nclick frmModStraord.Check8\n",
         "", kEmployeeDeleted, "answer yes\nclick frmModStraord.cmdAttiva2\n"},
        {"revision of the last employee", "frmModStraord", "", kRevisionOpened,
         "click frmModStraord.cmdUltimo\nclick frmModStraord.cmdInserimento\ntype frmModStraord.txtPag1Df \"4\"\n"
         "click frmModStraord.txtTotale1\nkey frmModStraord Tab\nclick frmModStraord.cmdRicalcola\n",
         "", kEmployeeDeleted, "click frmModStraord.cmdSalva\n", nullptr, nullptr, true},
        {"name correction", "frmModStraord", "",
         "menu Form1.mnuModifica\npick frmModStraord.Combo1 \"Comunali\"\npick frmModStraord.cmbElezioni \"15-04-24\"\n"
         "type frmModStraord.txtSonoDip \"2\"\nclick frmModStraord.cmdRicerca\n",
         "click frmModStraord.Check1\ntype frmModStraord.txtNameDip \"NERI PIA\"\n", "", kEmployeeDeleted,
         "click frmModStraord.cmdSalva2\n"},
        {"employee deletion", "frmElimina", "",
         "menu Form1.mnuDipendenti\npick frmElimina.Combo1 \"Comunali\"\ntype frmElimina.txtDataEle \"15-04-24\"\n"
         "click frmElimina.cmdRicerca\n",
         "pick frmElimina.List1 #0\n", "", kEmployeeRevised, "click frmElimina.cmdElimina\n"},
        {"period dates", "frmModDate", "",
         "menu Form1.mnuDate\npick frmModDate.Combo1 \"Comunali\"\ntype frmModDate.txtDataEle \"15-04-24\"\n"
         "click frmModDate.cmdRicerca\n",
         "click frmModDate.Check1\ntype frmModDate.txtPrimoAlM \"25-04-24\"\nclick frmModDate.cmdModifica\n", "",
         kEmployeeDeleted, "click frmModDate.cmdSalva\n"},
        {"statement revision", "frmModRend", "",
         "menu Form1.mnuModif\npick frmModRend.Combo1 \"Comunali\"\npick frmModRend.Combo2 \"15-04-24\"\n"
         "click frmModRend.cmdRicerca\n",
         "click frmModRend.Check1\nclick frmModRend.txtMissioni\ntype frmModRend.txtMissioni \"12\"\n"
         "key frmModRend Tab\n",
         "", kEmployeeRevised, "click frmModRend.cmdSalva\n"},
        {"statement entry", "frmInsRend", kNoStatement,
         "menu Form1.mnuInserto\npick frmInsRend.Combo1 \"Comunali\"\npick frmInsRend.Combo2 \"15-04-24\"\n"
         "click frmInsRend.cmdAnteprima\n",
         "type frmInsRend.txtStampanti \"100\"\nkey frmInsRend Tab\n", "", kEmployeeRevised, nullptr},
        {"statement entry, election deleted", "frmInsRend", kNoStatement,
         "menu Form1.mnuInserto\npick frmInsRend.Combo1 \"Comunali\"\npick frmInsRend.Combo2 \"15-04-24\"\n"
         "click frmInsRend.cmdAnteprima\n",
         "click frmInsRend.txtStampanti\ntype frmInsRend.txtStampanti \"100\"\nkey frmInsRend Tab\nkey frmInsRend Tab\n"
         "key frmInsRend Tab\ntype frmInsRend.Text1 \"0\"\nkey frmInsRend Tab\ntype frmInsRend.txtAssunzioni \"0\"\n"
         "key frmInsRend Tab\ntype frmInsRend.txtNecessit\u00e0 \"0\"\nkey frmInsRend Tab\nkey frmInsRend Tab\n"
         "key frmInsRend Tab\ntype frmInsRend.txtAcconti \"0\"\nkey frmInsRend Tab\n",
         "", kElectionDeleted, "click frmInsRend.cmdSalva\n",
         nullptr, "menu Form1.mnuInserto\npick frmInsRend.Combo1 \"Comunali\"\n"},
        {"payment document", "frmVersamenti", "",
         "menu Form1.mnuVersa\npick frmVersamenti.Combo1 \"Comunali\"\npick frmVersamenti.Combo2 \"15-04-24\"\n"
         "click frmVersamenti.cmdAnteprima\n",
         "click frmVersamenti.cmdInserire\nclick frmVersamenti.Check1\nclick frmVersamenti.Check7\n"
         "type frmVersamenti.txtDataf24 \"16-07-24\"\nclick frmVersamenti.Check8\n",
         "", kEmployeeRevised, "click frmVersamenti.cmdSalva\n"},
        {"payment document revised", "frmVersamenti", kPaymentOrder,
         "menu Form1.mnuVersa\npick frmVersamenti.Combo1 \"Comunali\"\npick frmVersamenti.Combo2 \"15-04-24\"\n"
         "click frmVersamenti.cmdAnteprima\n",
         "click frmVersamenti.cmdVisualizza\npick frmVersamenti.List1 #11\nclick frmVersamenti.cmdModifica\n"
         "type frmVersamenti.txtMnumero \"6\"\n",
         "", kEmployeeRevised, "click frmVersamenti.cmdSalva\n"},
        {"adjustment payment document", "frmVersamenti", kAdjusted,
         "menu Form1.mnuVersa\npick frmVersamenti.Combo1 \"Comunali\"\npick frmVersamenti.Combo2 \"15-04-24\"\n"
         "click frmVersamenti.cmdAnteprima\nclick frmVersamenti.cmdConguaglio\n",
         "click frmVersamenti.cmdInserire\nclick frmVersamenti.Check1\nclick frmVersamenti.Check7\n"
         "type frmVersamenti.txtDataf24 \"16-07-24\"\nclick frmVersamenti.Check8\n",
         "", kEmployeeRevised, "click frmVersamenti.cmdSalva\n"},
        {"station member revision", "frmModSeggi", "", kStationOpened,
         "click frmModSeggi.Check3\ncell frmModSeggi.MSFlexGrid1 1 1\n"
         "click frmModSeggi.Check1\ntype frmModSeggi.txtSostituto \"GIALLI\"\ntype frmModSeggi.txtNomeS \"ADA\"\n"
         "type frmModSeggi.txtIndirizzo2 \"VIA PO 2\"\ntype frmModSeggi.txtPercent \"33\"\n"
         "click frmModSeggi.txtComponente\nkey frmModSeggi End\nkeys frmModSeggi \"NI\"\n",
         "", kMemberAdded, "click frmModSeggi.cmdSalva\n"},
        {"station member revision, election deleted", "frmModSeggi", "", kStationOpened,
         "click frmModSeggi.Check3\ncell frmModSeggi.MSFlexGrid1 1 1\n"
         "click frmModSeggi.txtComponente\nkey frmModSeggi End\nkeys frmModSeggi \"NI\"\n",
         "", kElectionDeleted, "click frmModSeggi.cmdSalva\n", nullptr,
         "menu Form1.mnu1\u00b0TurnoNmod\npick frmModSeggi.Combo1 \"Comunali\"\n"},
        {"station member addition", "frmModSeggi", "", kStationOpened,
         "click frmModSeggi.Check4\ntype frmModSeggi.Text7 \"FERRI\"\ntype frmModSeggi.Text2 \"ANNA\"\n"
         "type frmModSeggi.Text6 \"VIA ROMA 1\"\ntype frmModSeggi.Text9 \"FRRNNA80A41H501X\"\nclick frmModSeggi.Text8\n",
         "", kMemberAdded, "click frmModSeggi.cmdSalva\n"},
        {"station member deletion", "frmModSeggi", "", kStationOpened,
         "click frmModSeggi.Check5\ncell frmModSeggi.MSFlexGrid1 3 1\n", "", kMemberAdded,
         "click frmModSeggi.cmdSalva\n"},
        {"special station member revision", "frmModSpeciale", "",
         "menu Form1.mnu1\u00b0TurnoSm\npick frmModSpeciale.Combo1 \"Comunali\"\npick frmModSpeciale.Combo3 \"15-04-24\"\n"
         "pick frmModSpeciale.Combo4 \"2\"\nclick frmModSpeciale.cmdRicerca\nclick frmModSpeciale.cmdAttiva\n",
         "cell frmModSpeciale.MSFlexGrid1 1 1\n"
         "click frmModSpeciale.Check1\ntype frmModSpeciale.txtSostituto \"GIALLI\"\ntype frmModSpeciale.txtNomeS \"ADA\"\n"
         "type frmModSpeciale.txtIndirizzo2 \"VIA PO 2\"\ntype frmModSpeciale.txtPercent \"33\"\n"
         "click frmModSpeciale.txtComponente\nkey frmModSpeciale End\nkeys frmModSpeciale \"NI\"\n",
         "", kMemberRevised, nullptr},
        {"station member entry", "frmSeggi", "",
         "show frmSeggi\npick frmSeggi.Combo1 \"Comunali\"\ntype frmSeggi.txtDataEle \"15-04-24\"\n"
         "type frmSeggi.txtSeggio \"2\"\nanswer yes\nclick frmSeggi.cmdAttiva\n",
         "type frmSeggi.txtComposto \"1\"\ntype frmSeggi.txtCompo1 \"VERDI\"\n"
         "type frmSeggi.txtCodFisc1 \"VRDLCU60B02H501Z\"\nclick frmSeggi.txtOnor1\n",
         "answer yes\n", kMemberRevised, nullptr},
        {"special station member entry", "frmSeggiSpeciali", "",
         "answer yes\nshow frmSeggiSpeciali\npick frmSeggiSpeciali.Combo1 \"Comunali\"\n"
         "type frmSeggiSpeciali.txtDataEle \"15-04-24\"\ntype frmSeggiSpeciali.txtSeggio \"2\"\nanswer yes\n"
         "click frmSeggiSpeciali.cmdAttiva\n",
         "type frmSeggiSpeciali.txtCompo1 \"VERDI\"\n", "answer yes\n", kSpecialMemberRevised, nullptr,
         "answer yes\nclick frmSeggiSpeciali\n"},
        {"printouts", "frmTutteStampe", "",
         "menu Form1.mnuTuttoStampe\npick frmTutteStampe.Combo1 \"Comunali\"\npick frmTutteStampe.Combo4 \"15-04-24\"\n"
         "click frmTutteStampe.cmdAnteprima\n",
         "click frmTutteStampe.Check2\nclick frmTutteStampe.Check6\n", "", kEmployeeRevised, nullptr},
        {"station tariffs", "frmTariffeSeggi", "",
         "menu Form1.mnuTarseg\npick frmTariffeSeggi.Combo1 \"Comunali\"\n",
         "click frmTariffeSeggi.Check1\ntype frmTariffeSeggi.txtPresOne \"130\"\n", "", nullptr, nullptr},
        {"employee tariffs", "frmParametri", "", "menu Form1.mnuStrao\n",
         "click frmParametri.Check20\ntype frmParametri.txtD3aDay \"21\"\n", "", nullptr, nullptr},
        {"institution", "Form1", "", "menu Form1.Ente\n", "click Form1.Check1\npick Form1.cboComune #1\n", "",
         nullptr, nullptr},
    };
    return all;
}

constexpr const char* kChangedElsewhere = " in un'altra finestra.";

class ReloadAfterRefusalTest : public ::testing::Test {
protected:
    ReloadAfterRefusalTest() {
        registerProgramForms(env.forms);
        env.data = harness::reportDataHooks();
    }

    // The form once `script` is played on the election.
    harness::FormState opened(const Walk& walk, const std::string& script) {
        fuzz::StatementPlayer run(env);
        EXPECT_EQ(run.play(electionSetUp(walk.setUp) + script), "");
        const ui::Form* form = run.session().app.findLoaded(walk.form);
        EXPECT_NE(form, nullptr) << walk.form << " is not open";
        return form ? harness::formStateOf(*form, run.session().dataRoot()) : harness::FormState{};
    }

    // The form once `script` is played, then reloaded as after a refused save (which comes in the
    // form's own save: the form is the active one).
    harness::FormState reloaded(const Walk& walk, const std::string& script) {
        fuzz::StatementPlayer run(env);
        EXPECT_EQ(run.play(electionSetUp(walk.setUp) + script + walk.answers), "");
        ui::Form* form = run.session().app.findLoaded(walk.form);
        if (!form) {
            ADD_FAILURE() << walk.form << " is not open";
            return {};
        }
        {
            ui::HandlerScope handler(run.session().app);
            form->reloadAfterRefusal();
        }
        EXPECT_TRUE(run.session().messageBoxes.unusedAnswers().empty()) << "an answer was left for the reload";
        return harness::formStateOf(*form, run.session().dataRoot());
    }

    harness::ScenarioEnvironment env;
};

// The save the form refuses itself, after another window's change: the message is shown and the
// form reloads.
TEST_F(ReloadAfterRefusalTest, AFormRefusingItsSaveStandsAsAFreshOpenAfterTheChange) {
    for (const Walk& walk : walks()) {
        if (!walk.save) continue;
        SCOPED_TRACE(walk.name);
        fuzz::StatementPlayer run(env);
        ASSERT_EQ(run.play(electionSetUp(walk.setUp) + walk.open + walk.work + walk.change), "");
        const std::size_t told = run.session().messageBoxes.shown().size();
        ASSERT_EQ(run.play(walk.answers + comeBack(walk) + walk.save), "");
        bool refused = false;
        std::string said;
        const auto& boxes = run.session().messageBoxes.shown();
        for (std::size_t i = told; i < boxes.size(); ++i) {
            refused = refused || boxes[i].request.text.find(kChangedElsewhere) != std::string::npos;
            said += "\n  " + boxes[i].request.text;
        }
        EXPECT_TRUE(refused) << "the save was not refused; the form said:" << said;
        EXPECT_TRUE(run.session().messageBoxes.unusedAnswers().empty()) << "an answer was left for the reload";
        const ui::Form* form = run.session().app.findLoaded(walk.form);
        ASSERT_NE(form, nullptr);
        const std::string differences = harness::formStateDifferences(
            opened(walk, std::string(walk.change) + reopen(walk)), harness::formStateOf(*form, run.session().dataRoot()));
        EXPECT_TRUE(differences.empty()) << differences;
    }
}

// After the refusal and the reload, what the form itself did (the reload's own reads and writes,
// its search bringing stored amounts up to date) is its own: the same work done again and saved,
// with no other window's change since, is not refused again.
TEST_F(ReloadAfterRefusalTest, AfterARefusalTheFormsOwnNextSaveIsNotRefused) {
    for (const Walk& walk : walks()) {
        if (!walk.save || walk.change == kElectionDeleted) continue;
        SCOPED_TRACE(walk.name);
        fuzz::StatementPlayer run(env);
        ASSERT_EQ(run.play(electionSetUp(walk.setUp) + walk.open + walk.work + walk.change), "");
        ASSERT_EQ(run.play(walk.answers + comeBack(walk) + walk.save), "");
        const std::size_t told = run.session().messageBoxes.shown().size();
        ASSERT_EQ(run.play(std::string(walk.work) + walk.save), "");
        const auto& boxes = run.session().messageBoxes.shown();
        for (std::size_t i = told; i < boxes.size(); ++i)
            EXPECT_EQ(boxes[i].request.text.find(kChangedElsewhere), std::string::npos)
                << "refused again: " << boxes[i].request.text;
    }
}

TEST_F(ReloadAfterRefusalTest, AReloadedFormStandsAsAFreshOpenWithTheSameChoices) {
    for (const Walk& walk : walks()) {
        if (walk.changeOnly) continue;
        SCOPED_TRACE(walk.name);
        const std::string differences =
            harness::formStateDifferences(opened(walk, walk.open), reloaded(walk, std::string(walk.open) + walk.work));
        EXPECT_TRUE(differences.empty()) << differences;
    }
}

TEST_F(ReloadAfterRefusalTest, AfterAnotherWindowsSaveTheReloadShowsWhatAnOpenAfterItShows) {
    for (const Walk& walk : walks()) {
        if (!walk.change) continue;
        SCOPED_TRACE(walk.name);
        const std::string differences = harness::formStateDifferences(
            opened(walk, std::string(walk.change) + reopen(walk)),
            reloaded(walk, std::string(walk.open) + walk.work + walk.change + comeBack(walk)));
        EXPECT_TRUE(differences.empty()) << differences;
    }
}

}  // namespace
}  // namespace program
