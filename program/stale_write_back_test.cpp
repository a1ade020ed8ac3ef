// A form that loaded records and saves them later, while another window saved or deleted on the
// same election in between: the save either refuses, storing nothing and saying so, or stores
// exactly what it stores when the form loads after the other window's change. Every form that
// writes back what it loaded is paired with every other form's save and every deletion (an
// employee, a station member, a group of files, the whole election), each walked as a person
// walks it; a form walked alone, step after step, is never refused for its own changes; a form
// whose load the person gives up and does again after the other window's change stores its save;
// and a click that reads afresh all it stores, done again after the change, stores what it stores
// in a form opened again, and leaves the form's next save unrefused.
// A file a form read, removed or replaced by hand outside the program, or its folder removed, is seen
// at the save as another window's change is.
#include "program/data_root_snapshot_test_support.h"
#include "program/program_forms.h"
#include "program/shared_election_test_support.h"
#include "testing/fuzz/statement_player.h"
#include "testing/scenario/report_data_hooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <cctype>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace program {
namespace {

// Station 2 of the normal stations entered up to member 4 of 5 (ANNA, CARLO, BRUNO, ROSA): the
// member entry resumes there, at member 5.
std::string stationTwoUnfinished() {
    const char* names[] = {"ANNA", "CARLO", "BRUNO", "ROSA"};
    const char* roles[] = {"Presidente", "Segretario", "Scrutatore", "Scrutatore"};
    std::string s;
    for (int k = 0; k < 4; ++k) {
        const auto at = [&](int offset) {
            return "poke Elezioni/Comunali/15-04-24/Seggi.tvd " + std::to_string(216 * (3 + k) + offset) + " ";
        };
        s += at(0) + "text:14 \"Comunali\"\n" + at(14) + "text:8 \"15-04-24\"\n" + at(22) + "i16 2\n" + at(24) + "i16 2\n" +
             at(26) + "i16 5\n" + at(28) + "text:30 \"Comunali\"\n" + at(58) + "i16 " + std::to_string(k + 1) + "\n" +
             at(60) + "text:30 \"" + names[k] + "\"\n" + at(120) + "text:60 \"VIA " + names[k] + "\"\n" +
             at(180) + "text:10 \"" + roles[k] + "\"\n" + at(190) + "text:2 \"SI\"\n" +
             at(192) + "text:16 \"RSSMRA80A01H501U\"\n" + at(208) + "cur 90\n";
    }
    return s;
}

// Special station 2 planned with 4 members, 3 entered: the entry resumes at member 4.
const std::string kSpecialStationUnfinished = "poke Elezioni/Comunali/15-04-24/Speciale.tvd 26 i16 4\n"
                                              "poke Elezioni/Comunali/15-04-24/Speciale.tvd 242 i16 4\n"
                                              "poke Elezioni/Comunali/15-04-24/Speciale.tvd 458 i16 4\n";

// A form's walk: what loads the records and leaves the save pending, and the save; then, for a
// form that writes back what it loaded, its own next step up to a second save, which `save` ends.
struct Walk {
    std::string name;
    std::string form;
    std::string load;
    std::string save;
    bool writesBackWhatItLoaded;
    std::string setUp = "";  // besides the shared election
    std::string again = "";
    std::string againSave = "";  // when the second save is not `save`
    std::vector<std::string> notWith = {};  // walks that cannot be walked on this walk's set-up
};

const std::string kRevisionLoad =
    "menu Form1.mnuModifica\npick frmModStraord.Combo1 \"Comunali\"\npick frmModStraord.cmbElezioni \"15-04-24\"\n";
const std::string kMemberRevisionLoad =
    "menu Form1.mnu1°TurnoNmod\npick frmModSeggi.Combo1 \"Comunali\"\npick frmModSeggi.Combo3 \"15-04-24\"\n"
    "type frmModSeggi.txtSeggio \"1\"\nclick frmModSeggi.cmdRicerca\nclick frmModSeggi.cmdAttiva\n";
const std::string kMemberEntryResumed =
    "show frmSeggi\npick frmSeggi.Combo1 \"Comunali\"\ntype frmSeggi.txtDataEle \"15-04-24\"\n"
    "type frmSeggi.txtSeggio \"3\"\nanswer yes\nclick frmSeggi.cmdAttiva\n";
const std::string kDeletionSearched =
    "menu Form1.mnuCancella\npick frmCancella.Combo1 \"Comunali\"\npick frmCancella.Combo2 \"15-04-24\"\n"
    "click frmCancella.cmdRicerca\n";
const std::string kDeletionDone = "answer yes\nclick frmCancella.cmdEsegui\n";

// A payment order of the election's IRPEF, number 5, for an amount the election's totals no longer
// hold (the printout of the payments brings it up to date).
const std::string kPaymentOrder =
    "file Elezioni/Comunali/15-04-24/Versum.tvd size 95\n"
    "poke Elezioni/Comunali/15-04-24/Versum.tvd 0 text:10 \"Irpef\"\n"
    "poke Elezioni/Comunali/15-04-24/Versum.tvd 10 text:27 \"Mandato di pagamento\"\n"
    "poke Elezioni/Comunali/15-04-24/Versum.tvd 43 cur 800\n"
    "poke Elezioni/Comunali/15-04-24/Versum.tvd 51 i32 5\n"
    "poke Elezioni/Comunali/15-04-24/Versum.tvd 55 text:8 \"10-06-24\"\n"
    "poke Elezioni/Comunali/15-04-24/Versum.tvd 63 text:32 \"in originale e copia autenticata\"\n";

// The payments of the shared election searched; an F24 of its IRPEF composed, the total typed
// first, or one of the employees' contributions, whose total the search shows.
const std::string kPaymentsSearched = "menu Form1.mnuVersa\npick frmVersamenti.Combo1 \"Comunali\"\n"
                                      "pick frmVersamenti.Combo2 \"15-04-24\"\nclick frmVersamenti.cmdAnteprima\n";
const std::string kIrpefF24Composed =
    "click frmVersamenti.cmdInserire\nclick frmVersamenti.Check5\ntype frmVersamenti.txtIrpef \"850,5\"\n"
    "click frmVersamenti.cmdSalvaII\nclick frmVersamenti.Check7\ntype frmVersamenti.txtDataf24 \"16-07-24\"\n"
    "click frmVersamenti.Check8\n";
const std::string kContributionF24Composed =
    "click frmVersamenti.cmdInserire\nclick frmVersamenti.Check1\nclick frmVersamenti.Check7\n"
    "type frmVersamenti.txtDataf24 \"16-07-24\"\nclick frmVersamenti.Check8\n";
// The payments' adjustment mode entered and left again ("Annulla Conguaglio" searches the election
// again).
const std::string kAdjustmentModeLeft = "click frmVersamenti.cmdConguaglio\nclick frmVersamenti.cmdConguaglio\n";

// The three employees' adjustment: the payments offer their adjustment mode, also once an
// employee is deleted.
const std::string kAdjustmentRecords = "file Elezioni/Comunali/15-04-24/Congs.tvd size 435\n"
                                       "poke Elezioni/Comunali/15-04-24/Congs.tvd 0 i16 1\n"
                                       "poke Elezioni/Comunali/15-04-24/Congs.tvd 145 i16 2\n"
                                       "poke Elezioni/Comunali/15-04-24/Congs.tvd 290 i16 3\n";

const std::vector<Walk>& walks() {
    static const std::vector<Walk> all = {
        {"revision save", "frmModStraord",
         kRevisionLoad + "click frmModStraord.cmdSuccessivo\nclick frmModStraord.cmdInserimento\n"
                         "type frmModStraord.txtPag1Df \"4\"\nclick frmModStraord.txtTotale1\nkey frmModStraord Tab\n"
                         "click frmModStraord.cmdRicalcola\n",
         "click frmModStraord.cmdSalva\n", true, "",
         "click frmModStraord.cmdSuccessivo\nclick frmModStraord.cmdInserimento\ntype frmModStraord.txtPag1Df \"3\"\n"
         "click frmModStraord.txtTotale1\nkey frmModStraord Tab\nclick frmModStraord.cmdRicalcola\n"},
        {"name correction", "frmModStraord",
         kRevisionLoad + "click frmModStraord.cmdUltimo\nclick frmModStraord.Check1\n"
                         "type frmModStraord.txtNameDip \"NERI PIA\"\n",
         "click frmModStraord.cmdSalva2\n", true, "",
         "click frmModStraord.cmdPrimo\nclick frmModStraord.Check1\ntype frmModStraord.txtNameDip \"NERI ADA\"\n"},
        {"authorisation of a new employee", "frmCompStraord",
         "show frmCompStraord\npick frmCompStraord.Combo1 \"Comunali\"\ntype frmCompStraord.txtDataEle \"15-04-24\"\n"
         "type frmCompStraord.txtNumDip \"5\"\nanswer yes\nanswer yes\nclick frmCompStraord.cmdAttiva\n"
         "pick frmCompStraord.cboDipendenti #0\ntype frmCompStraord.txtAutFer1Per \"5\"\n"
         "type frmCompStraord.txtAutFes1Per \"0\"\ntype frmCompStraord.txtNf1Per \"0\"\nkey frmCompStraord Tab\n"
         "click frmCompStraord.CmdRiepilogo\nclick frmCompStraord.cmdTariffe\ncell frmCompStraord.MSFlexGrid1 1 0\n",
         "click frmCompStraord.cmdSalva\n", true, "",
         // The period dates changed from the form itself, then the next employee.
         "click frmCompStraord.cmdAggiungi\nmenu frmCompStraord.mnuDate\ntype frmCompStraord.txtUnoal \"29-04-24\"\n"
         "click frmCompStraord.Command1\ntype frmCompStraord.txtNameDip \"GIALLI ADA\"\n"
         "type frmCompStraord.txtAutFer1Per \"4\"\ntype frmCompStraord.txtAutFes1Per \"0\"\n"
         "type frmCompStraord.txtNf1Per \"0\"\nkey frmCompStraord Tab\nclick frmCompStraord.CmdRiepilogo\n"
         "click frmCompStraord.cmdTariffe\ncell frmCompStraord.MSFlexGrid1 1 0\n"},
        {"IRPEF and INAIL of the election", "frmModStraord",
         kRevisionLoad + "dblclick frmModStraord.Frame19\ntype frmModStraord.txtIrpef \"250,75\"\nkey frmModStraord Tab\n"
                         "type frmModStraord.txtInail \"40\"\nkey frmModStraord Tab\n",
         "click frmModStraord.cmdSalva\n", true, "",
         "dblclick frmModStraord.Frame19\ntype frmModStraord.txtIrpef \"260\"\nkey frmModStraord Tab\n"
         "type frmModStraord.txtInail \"41\"\nkey frmModStraord Tab\n"},
        {"period dates from the authorisation", "frmCompStraord",
         "show frmCompStraord\npick frmCompStraord.Combo1 \"Comunali\"\ntype frmCompStraord.txtDataEle \"15-04-24\"\n"
         "type frmCompStraord.txtNumDip \"5\"\nanswer yes\nanswer yes\nclick frmCompStraord.cmdAttiva\n"
         "menu frmCompStraord.mnuDate\ntype frmCompStraord.txtUnoal \"29-04-24\"\n",
         "click frmCompStraord.Command1\n", true, "",
         "menu frmCompStraord.mnuDate\ntype frmCompStraord.txtUnoal \"28-04-24\"\n"},
        {"employee deletion", "frmElimina",
         "menu Form1.mnuDipendenti\npick frmElimina.Combo1 \"Comunali\"\ntype frmElimina.txtDataEle \"15-04-24\"\n"
         "click frmElimina.cmdRicerca\npick frmElimina.List1 #0\n",
         "answer yes\nclick frmElimina.cmdElimina\n", true, "",
         "pick frmElimina.Combo1 \"Comunali\"\ntype frmElimina.txtDataEle \"15-04-24\"\nclick frmElimina.cmdRicerca\n"
         "pick frmElimina.List1 #0\n"},
        {"period dates", "frmModDate",
         "menu Form1.mnuDate\npick frmModDate.Combo1 \"Comunali\"\ntype frmModDate.txtDataEle \"15-04-24\"\n"
         "click frmModDate.cmdRicerca\nclick frmModDate.Check1\ntype frmModDate.txtPrimoAlM \"25-04-24\"\n"
         "click frmModDate.cmdModifica\n",
         "click frmModDate.cmdSalva\n", true, "",
         // The decree and determination dates, after the new period dates.
         "click frmModDate.Check6\ntype frmModDate.txtDataDecreto \"02-04-24\"\nclick frmModDate.Check7\n"
         "type frmModDate.txtDataDetermina \"03-04-24\"\nkey frmModDate Tab\n",
         "click frmModDate.cmdSalva2\n"},
        {"statement revision", "frmModRend",
         "menu Form1.mnuModif\npick frmModRend.Combo1 \"Comunali\"\npick frmModRend.Combo2 \"15-04-24\"\n"
         "click frmModRend.cmdRicerca\nclick frmModRend.Check1\nclick frmModRend.txtMissioni\n"
         "key frmModRend Tab\nkey frmModRend Tab\n",
         "click frmModRend.cmdSalva\n", true, "",
         "click frmModRend.cmdRicerca\nclick frmModRend.Check1\nclick frmModRend.txtTrasporti\n"
         "type frmModRend.txtTrasporti \"120\"\nclick frmModRend.txtMissioni\nkey frmModRend Tab\nkey frmModRend Tab\n"},
        {"payment document", "frmVersamenti", kPaymentsSearched + kIrpefF24Composed, "click frmVersamenti.cmdSalva\n",
         true},
        {"payment document after the adjustment", "frmVersamenti",
         kPaymentsSearched + kAdjustmentModeLeft + kContributionF24Composed, "click frmVersamenti.cmdSalva\n", true,
         kAdjustmentRecords},
        {"payment order revision", "frmVersamenti",
         "menu Form1.mnuVersa\npick frmVersamenti.Combo1 \"Comunali\"\npick frmVersamenti.Combo2 \"15-04-24\"\n"
         "click frmVersamenti.cmdAnteprima\nclick frmVersamenti.cmdVisualizza\npick frmVersamenti.List1 #11\n"
         "click frmVersamenti.cmdModifica\ntype frmVersamenti.txtMnumero \"6\"\n",
         "click frmVersamenti.cmdSalva\n", true, kPaymentOrder,
         "click frmVersamenti.cmdAnnulla3\nclick frmVersamenti.cmdVisualizza\npick frmVersamenti.List1 #11\n"
         "click frmVersamenti.cmdModifica\ntype frmVersamenti.txtMnumero \"7\"\n"},
        // The document is found by what it is, not by its place in the file.
        {"payment order deletion", "frmVersamenti",
         "menu Form1.mnuVersa\npick frmVersamenti.Combo1 \"Comunali\"\npick frmVersamenti.Combo2 \"15-04-24\"\n"
         "click frmVersamenti.cmdAnteprima\nclick frmVersamenti.cmdVisualizza\npick frmVersamenti.List1 #11\n",
         "answer yes\nclick frmVersamenti.cmdElimina\n", false, kPaymentOrder},
        {"station member revision", "frmModSeggi",
         kMemberRevisionLoad + "click frmModSeggi.Check3\ncell frmModSeggi.MSFlexGrid1 1 1\n"
                               "click frmModSeggi.txtComponente\nkey frmModSeggi End\nkeys frmModSeggi \"NI\"\n",
         "click frmModSeggi.cmdSalva\n", true, "",
         "click frmModSeggi.Check3\ncell frmModSeggi.MSFlexGrid1 2 1\nclick frmModSeggi.txtComponente\n"
         "key frmModSeggi End\nkeys frmModSeggi \"NI\"\n"},
        {"station member addition", "frmModSeggi",
         kMemberRevisionLoad + "click frmModSeggi.Check4\nkeys frmModSeggi \"GIALLI\"\nkey frmModSeggi Tab\n"
                               "keys frmModSeggi \"ADA\"\nkey frmModSeggi Tab\nkeys frmModSeggi \"VIA ROMA 1\"\n"
                               "key frmModSeggi Tab\nkeys frmModSeggi \"GLLDAA80A41H501X\"\nkey frmModSeggi Tab\n"
                               "keys frmModSeggi \"95\"\n",
         "click frmModSeggi.cmdSalva\n", true, "",
         // Its own deletion of a member, then a revision of the station so renumbered.
         "click frmModSeggi.cmdAttiva\nclick frmModSeggi.Check5\ncell frmModSeggi.MSFlexGrid1 3 1\nanswer yes\n"
         "click frmModSeggi.cmdSalva\nclick frmModSeggi.cmdAttiva\nclick frmModSeggi.Check3\n"
         "cell frmModSeggi.MSFlexGrid1 3 1\nclick frmModSeggi.txtComponente\nkey frmModSeggi End\n"
         "keys frmModSeggi \"NI\"\n"},
        {"station member deletion", "frmModSeggi",
         "menu Form1.mnu1°TurnoNmod\npick frmModSeggi.Combo1 \"Comunali\"\npick frmModSeggi.Combo3 \"15-04-24\"\n"
         "type frmModSeggi.txtSeggio \"2\"\nclick frmModSeggi.cmdRicerca\nclick frmModSeggi.cmdAttiva\n"
         "click frmModSeggi.Check5\ncell frmModSeggi.MSFlexGrid1 3 1\n",
         "answer yes\nclick frmModSeggi.cmdSalva\n", true, stationTwoUnfinished(),
         "click frmModSeggi.cmdAttiva\nclick frmModSeggi.Check5\ncell frmModSeggi.MSFlexGrid1 3 1\n"},
        {"special station member revision", "frmModSpeciale",
         "menu Form1.mnu1°TurnoSm\npick frmModSpeciale.Combo1 \"Comunali\"\npick frmModSpeciale.Combo3 \"15-04-24\"\n"
         "pick frmModSpeciale.Combo4 \"2\"\nclick frmModSpeciale.cmdRicerca\nclick frmModSpeciale.cmdAttiva\n"
         "cell frmModSpeciale.MSFlexGrid1 1 1\nclick frmModSpeciale.txtComponente\nkey frmModSpeciale End\n"
         "keys frmModSpeciale \"NI\"\n",
         "click frmModSpeciale.cmdSalva\n", true, "",
         "click frmModSpeciale.cmdAttiva\ncell frmModSpeciale.MSFlexGrid1 2 1\nclick frmModSpeciale.txtComponente\n"
         "key frmModSpeciale End\nkeys frmModSpeciale \"NI\"\n"},
        {"station member entry", "frmSeggi",
         "show frmSeggi\npick frmSeggi.Combo1 \"Comunali\"\ntype frmSeggi.txtDataEle \"15-04-24\"\n"
         "type frmSeggi.txtSeggio \"2\"\nanswer yes\nclick frmSeggi.cmdAttiva\ntype frmSeggi.txtComposto \"1\"\n"
         "type frmSeggi.txtCompo1 \"VERDI\"\ntype frmSeggi.txtCodFisc1 \"VRDLCU60B02H501Z\"\nclick frmSeggi.txtOnor1\n",
         "click frmSeggi.cmdSalva\n", false},
        {"station member entry resumed", "frmSeggi",
         kMemberEntryResumed + "type frmSeggi.txtCompo1 \"VERDI\"\ntype frmSeggi.txtCodFisc1 \"VRDLCU60B02H501Z\"\n"
                               "click frmSeggi.txtOnor1\n",
         "click frmSeggi.cmdSalva\n", true, stationTwoUnfinished(),
         // A correction of a member stored before, then the next station.
         "click frmSeggi.Check1\ncell frmSeggi.MSFlexGrid1 2 1\ntype frmSeggi.txtIndi1 \"VIA NUOVA 2\"\n"},
        {"station member correction", "frmSeggi",
         kMemberEntryResumed + "click frmSeggi.Check1\ncell frmSeggi.MSFlexGrid1 3 1\n"
                               "type frmSeggi.txtIndi1 \"VIA NUOVA 2\"\n",
         "click frmSeggi.cmdSalva\n", true, stationTwoUnfinished(),
         "type frmSeggi.txtCompo1 \"VERDI\"\ntype frmSeggi.txtCodFisc1 \"VRDLCU60B02H501Z\"\nclick frmSeggi.txtOnor1\n"},
        {"special station member entry resumed", "frmSeggiSpeciali",
         "answer yes\nshow frmSeggiSpeciali\npick frmSeggiSpeciali.Combo1 \"Comunali\"\n"
         "type frmSeggiSpeciali.txtDataEle \"15-04-24\"\ntype frmSeggiSpeciali.txtSeggio \"3\"\nanswer yes\n"
         "click frmSeggiSpeciali.cmdAttiva\ntype frmSeggiSpeciali.txtCompo1 \"VERDI\"\n"
         "type frmSeggiSpeciali.txtCodFisc1 \"VRDLCU60B02H501Z\"\nclick frmSeggiSpeciali.txtOnor1\n",
         "click frmSeggiSpeciali.cmdSalva\n", true, kSpecialStationUnfinished,
         "type frmSeggiSpeciali.txtSonoSeggio \"5\"\ntype frmSeggiSpeciali.txtComposto \"1\"\n"
         "type frmSeggiSpeciali.txtCompo1 \"NERI\"\ntype frmSeggiSpeciali.txtCodFisc1 \"NRELCU60B02H501Z\"\n"
         "click frmSeggiSpeciali.txtOnor1\n"},
        {"contribution rates", "frmParametri",
         "show frmParametri\ntab frmParametri.SSTab1 2\nclick frmParametri.Check26\n"
         "type frmParametri.txtContrPrev \"24,5\"\n",
         "click frmParametri.cmdSalva2\n", true, "",
         "type frmParametri.txtIrapEnte \"8,6\"\n"},
        {"employee tariffs", "frmParametri",
         "show frmParametri\nclick frmParametri.Check3\ntype frmParametri.txtD3aDay \"21\"\n",
         "click frmParametri.cmdSalva\n", true, "",
         "click frmParametri.Check3\ntype frmParametri.txtD3aDay \"22\"\n"},
        {"station tariffs", "frmTariffeSeggi",
         "menu Form1.mnuTarseg\nanswer no\npick frmTariffeSeggi.Combo1 \"Comunali\"\nclick frmTariffeSeggi.Check1\n"
         "type frmTariffeSeggi.txtPresOne \"130\"\n",
         "click frmTariffeSeggi.cmdSalva\n", true, "",
         "click frmTariffeSeggi.Check1\ntype frmTariffeSeggi.txtPresOne \"140\"\n"},
        // No other window writes the institution's name, and its frame locks the menus while open.
        {"institution name", "Form1",
         "click Form1\nmenu Form1.Ente\nclick Form1.Check1\npick Form1.cboComune \"MILANO\"\n",
         "click Form1.cmdSalva\nclick Form1.cmdApplica\n", false, "",
         "menu Form1.Ente\nclick Form1.Check1\npick Form1.cboComune \"TORINO\"\n"},
        {"statement entry", "frmInsRend",
         "menu Form1.mnuInserto\npick frmInsRend.Combo1 \"Comunali\"\npick frmInsRend.Combo2 \"15-04-24\"\n"
         "click frmInsRend.cmdAnteprima\nclick frmInsRend.txtMissioni\ntype frmInsRend.txtMissioni \"15\"\n"
         "key frmInsRend Tab\nkey frmInsRend Tab\n",
         // A statement is entered where none is stored yet: none to revise, nor to delete.
         "click frmInsRend.cmdSalva\n", true, "file Elezioni/Comunali/15-04-24/Rendi.tvd size 0\n", "", "",
         {"statement revision", "deletion of the statement"}},
        // Read and written within one click: no loaded record waits for the save.
        {"amounts of the payment documents", "frmTutteStampe",
         "menu Form1.mnuTuttoStampe\npick frmTutteStampe.Combo1 \"Comunali\"\npick frmTutteStampe.Combo4 \"15-04-24\"\n"
         "click frmTutteStampe.cmdAnteprima\n",
         "click frmTutteStampe.cmdContributi\n", false, kPaymentOrder},
        {"overtime adjustment", "frmParametri",
         "menu Form1.mnuStrao\nclick frmParametri.Check46\npick frmParametri.Combo1 \"Comunali\"\n"
         "pick frmParametri.Combo2 \"15-04-24\"\n",
         "answer yes\nclick frmParametri.cmdCrea\n", false, "",
         // The adjustment panel closed, then the employees' tariffs changed and saved in the same form.
         "click frmParametri.Check46\nclick frmParametri.Check3\ntype frmParametri.txtD3aDay \"22\"\n",
         "click frmParametri.cmdSalva\n"},
        {"deletion of the overtime files", "frmCancella", kDeletionSearched + "click frmCancella.Check2\n", kDeletionDone,
         false},
        {"deletion of the normal stations", "frmCancella", kDeletionSearched + "click frmCancella.Check4\n",
         kDeletionDone, false},
        {"deletion of the special stations", "frmCancella", kDeletionSearched + "click frmCancella.Check6\n",
         kDeletionDone, false},
        {"deletion of the statement", "frmCancella", kDeletionSearched + "click frmCancella.Check9\n", kDeletionDone,
         false},
        {"deletion of the election", "frmCancella", kDeletionSearched + "click frmCancella.Check1\n", kDeletionDone,
         false},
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

// What was stored over `before`: the files changed or gone, and the files made with something in
// them (a search makes a missing file empty, as a fresh open of the form does).
std::string filesStored(const Snapshot& after, const Snapshot& before) {
    std::string names;
    for (const auto& [name, bytes] : before)
        if (const auto found = after.find(name); found == after.end() || found->second != bytes) names += name + "\n";
    for (const auto& [name, bytes] : after)
        if (!before.contains(name) && !bytes.empty()) names += name + "\n";
    return names;
}

// What a refused save left otherwise than it found it (`before`) and than a freshly opened form's
// load leaves it: the form loads again after a refusal, and its load may bring a file up to date or
// make a missing file empty (never a folder).
std::string filesStoredBeyondAFreshLoad(const Snapshot& after, const Snapshot& before, const Snapshot& freshLoad) {
    const auto bytesIn = [](const Snapshot& snapshot, const std::string& name) -> std::optional<std::string> {
        const auto found = snapshot.find(name);
        return found == snapshot.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    std::set<std::string> names;
    for (const Snapshot* snapshot : {&after, &before})
        for (const auto& [name, bytes] : *snapshot) names.insert(name);
    std::string stored;
    for (const std::string& name : names) {
        const auto now = bytesIn(after, name);
        const bool madeEmpty = !bytesIn(before, name) && now && now->empty() && !name.ends_with('/');
        if (now != bytesIn(before, name) && now != bytesIn(freshLoad, name) && !madeEmpty) stored += name + "\n";
    }
    return stored;
}

// The refusal's sentence, whatever happened to the file (changed, removed, its folder or election gone).
constexpr const char* kChangedElsewhere = " in un'altra finestra.";

// The texts of the boxes shown from `first` on, one a line.
std::string boxesFrom(harness::Session& session, std::size_t first) {
    std::string texts;
    const auto& boxes = session.messageBoxes.shown();
    for (std::size_t i = first; i < boxes.size(); ++i) texts += boxes[i].request.text + "\n";
    return texts;
}

// A save played after a change: the data root before and after it, what it told, whether it ran
// to its end.
struct SaveAfterChange {
    Snapshot between;
    Snapshot stored;
    std::string boxes;
    bool done = false;
};

SaveAfterChange playSave(fuzz::StatementPlayer& run, const std::string& save) {
    SaveAfterChange saved;
    saved.between = snapshotOf(run.session().dataRoot());
    const std::size_t told = run.session().messageBoxes.shown().size();
    EXPECT_EQ(run.play(save), "");
    saved.done = run.notDone().empty();
    saved.stored = snapshotOf(run.session().dataRoot());
    saved.boxes = boxesFrom(run.session(), told);
    return saved;
}

class StaleWriteBackTest : public ::testing::Test {
protected:
    StaleWriteBackTest() {
        registerProgramForms(env.forms);
        env.data = harness::reportDataHooks();
    }

    // The data root once `script` is played on the election with `setUp`.
    Snapshot after(const std::string& setUp, const std::string& script) {
        fuzz::StatementPlayer run(env);
        EXPECT_EQ(run.play(electionSetUp(setUp) + script), "");
        return snapshotOf(run.session().dataRoot());
    }

    harness::ScenarioEnvironment env;
};

// Each walk reaches its save: alone, its save changes the election's files.
TEST_F(StaleWriteBackTest, EveryWalkReachesItsSave) {
    for (const Walk& walk : walks())
        EXPECT_NE(filesDiffering(after(walk.setUp, walk.load + walk.save), after(walk.setUp, walk.load)), "")
            << walk.name;
}

// A form walked alone goes on from its own save to its next step and saves again: its own changes
// never refuse it, and the second save stores.
TEST_F(StaleWriteBackTest, AFormWalkedAloneIsNeverRefused) {
    for (const Walk& walk : walks()) {
        if (walk.again.empty()) continue;
        SCOPED_TRACE(walk.name);
        fuzz::StatementPlayer run(env);
        ASSERT_EQ(run.play(electionSetUp(walk.setUp) + walk.load + walk.save + walk.again), "");
        const Snapshot before = snapshotOf(run.session().dataRoot());
        ASSERT_EQ(run.play(walk.againSave.empty() ? walk.save : walk.againSave), "");
        EXPECT_NE(filesDiffering(snapshotOf(run.session().dataRoot()), before), "") << "the second save stored nothing";
        EXPECT_EQ(boxesFrom(run.session(), 0).find(kChangedElsewhere), std::string::npos)
            << boxesFrom(run.session(), 0);
    }
}

class StaleWriteBackPairs : public StaleWriteBackTest, public ::testing::WithParamInterface<std::size_t> {};

// Whether `other` is walked in another window beside `first`: one window of each form, and neither
// names the other as a walk it is not played with.
bool walkedTogether(const Walk& first, const Walk& other) {
    return other.form != first.form && std::ranges::find(first.notWith, other.name) == first.notWith.end() &&
           std::ranges::find(other.notWith, first.name) == other.notWith.end();
}

// The save of the walk, after every other form's save or deletion in between.
TEST_P(StaleWriteBackPairs, RefusesOrStoresWhatAFreshLoadWould) {
    const Walk& first = walks()[GetParam()];
    // Whether the form tells its save, stored alone: a save that then stores nothing must say why.
    fuzz::StatementPlayer alone(env);
    ASSERT_EQ(alone.play(electionSetUp(first.setUp) + first.load), "");
    const std::size_t shownBefore = alone.session().messageBoxes.shown().size();
    ASSERT_EQ(alone.play(first.save), "");
    const bool tellsItsSave = alone.session().messageBoxes.shown().size() > shownBefore;

    for (const Walk& other : walks()) {
        if (!walkedTogether(first, other)) continue;
        SCOPED_TRACE(first.name + " with " + other.name + " in between");
        const std::string setUp = first.setUp + other.setUp;
        fuzz::StatementPlayer afresh(env);
        ASSERT_EQ(afresh.play(electionSetUp(setUp) + other.load + other.save + first.load), "");
        const Snapshot freshLoad = snapshotOf(afresh.session().dataRoot());
        ASSERT_EQ(afresh.play(first.save), "");
        const Snapshot fresh = snapshotOf(afresh.session().dataRoot());

        fuzz::StatementPlayer run(env);
        ASSERT_EQ(run.play(electionSetUp(setUp) + first.load + other.load + other.save), "");
        ASSERT_EQ(run.notDone(), "") << "the walks cannot be walked one within the other";
        const auto [between, stored, boxes, saveDone] = playSave(run, first.save);

        const bool refused = boxes.find(kChangedElsewhere) != std::string::npos;
        const bool storedNothing = filesStored(stored, between).empty();
        if (refused || !saveDone) {
            EXPECT_EQ(filesStoredBeyondAFreshLoad(stored, between, freshLoad), "")
                << "a refused save stored something\n" << boxes << run.notDone();
        } else if (!storedNothing) {
            EXPECT_EQ(filesDiffering(stored, fresh), "") << "the save wrote what it loaded before the change\n" << boxes;
        } else if (tellsItsSave) {
            EXPECT_NE(boxes, "") << "the save stored nothing and said nothing of it";
        }
        EXPECT_EQ(boxes.find("(No such file or directory)"), std::string::npos) << boxes;
    }
}

// What is done by hand, outside the program, to a file a form read: the file is removed, or
// replaced by a copy of itself, or its folder is removed with all it holds.
enum class ByHand { FileRemoved, FileReplaced, FolderRemoved };

struct ChangeByHand {
    ByHand kind;
    std::string file;  // relative to the data root

    std::string name() const {
        switch (kind) {
        case ByHand::FileRemoved: return file + " removed by hand";
        case ByHand::FileReplaced: return file + " replaced by a copy by hand";
        case ByHand::FolderRemoved: return std::filesystem::path(file).parent_path().generic_string() + " removed by hand";
        }
        return file;
    }

    void applyTo(const std::filesystem::path& root) const {
        // In a form opened afresh the file may not be there yet: nothing to do by hand then.
        const std::filesystem::path path = root / file;
        std::error_code missing;
        switch (kind) {
        case ByHand::FileRemoved: std::filesystem::remove(path, missing); break;
        case ByHand::FileReplaced: {
            const std::filesystem::path copy = path.string() + ".copia";
            if (std::filesystem::copy_file(path, copy, missing)) std::filesystem::rename(copy, path, missing);
            break;
        }
        case ByHand::FolderRemoved: std::filesystem::remove_all(path.parent_path(), missing); break;
        }
    }
};

// The changes by hand to the files the walk's save writes (which it read first): each file removed
// and replaced, and each folder removed once. A save that only makes files (an adjustment computed from
// the election's files) read those beside them instead.
std::vector<ChangeByHand> changesByHand(const Snapshot& loaded, const Snapshot& saved) {
    std::set<std::string> read;
    std::set<std::string> foldersMadeIn;
    for (const auto& [name, bytes] : saved) {
        const auto before = loaded.find(name);
        if (name.ends_with('/') || (before != loaded.end() && before->second == bytes)) continue;
        if (before != loaded.end()) read.insert(name);
        else foldersMadeIn.insert(std::filesystem::path(name).parent_path().generic_string());
    }
    for (const auto& [name, gone] : loaded)
        if (!name.ends_with('/') && !saved.contains(name)) read.insert(name);
    if (read.empty())
        for (const auto& [name, bytes] : loaded)
            if (!name.ends_with('/') && !bytes.empty() &&
                foldersMadeIn.contains(std::filesystem::path(name).parent_path().generic_string()))
                read.insert(name);
    std::vector<ChangeByHand> changes;
    std::set<std::string> folders;
    for (const std::string& name : read) {
        changes.push_back({ByHand::FileRemoved, name});
        changes.push_back({ByHand::FileReplaced, name});
        if (folders.insert(std::filesystem::path(name).parent_path().generic_string()).second)
            changes.push_back({ByHand::FolderRemoved, name});
    }
    return changes;
}

// The lines of `boxes` that tell a failure of the disk and that a form opened after the change
// (`freshBoxes`) does not tell as well: a folder removed by hand is missing for a fresh form too.
std::string diskFailuresBeyond(const std::string& boxes, const std::string& freshBoxes) {
    std::string beyond;
    std::size_t start = 0;
    while (start < boxes.size()) {
        const std::size_t end = std::min(boxes.find('\n', start), boxes.size());
        const std::string line = boxes.substr(start, end - start);
        const bool diskFailure = line.find("(No such file or directory)") != std::string::npos ||
                                 line.find("(Invalid argument)") != std::string::npos;
        if (diskFailure && freshBoxes.find(line) == std::string::npos) beyond += line + "\n";
        start = end + 1;
    }
    return beyond;
}

class ChangedByHand : public StaleWriteBackTest, public ::testing::WithParamInterface<std::size_t> {};

// The form loaded, then a file it read was removed or replaced by hand, or its folder removed, outside
// the program: no window of the program counted that change, yet the save sees it, as it sees
// another window's. It refuses, storing nothing beyond what a form opened now loads, or stores
// exactly what the same save stores in a form opened after the change; never a file or a folder
// made anew holding only what the form still showed.
TEST_P(ChangedByHand, RefusesOrStoresWhatAFreshLoadWould) {
    const Walk& first = walks()[GetParam()];
    const Snapshot loaded = after(first.setUp, first.load);
    const std::vector<ChangeByHand> changes = changesByHand(loaded, after(first.setUp, first.load + first.save));
    ASSERT_FALSE(changes.empty()) << "the save writes no file the form read";
    for (const ChangeByHand& change : changes) {
        SCOPED_TRACE(first.name + " after " + change.name());
        fuzz::StatementPlayer afresh(env);
        ASSERT_EQ(afresh.play(electionSetUp(first.setUp)), "");
        change.applyTo(afresh.session().dataRoot());
        afresh.play(first.load);
        const std::string freshBoxes = boxesFrom(afresh.session(), 0);
        const Snapshot freshLoad = snapshotOf(afresh.session().dataRoot());
        const bool freshWalked = afresh.notDone().empty();
        afresh.play(first.save);
        const Snapshot fresh = snapshotOf(afresh.session().dataRoot());

        fuzz::StatementPlayer run(env);
        ASSERT_EQ(run.play(electionSetUp(first.setUp) + first.load), "");
        change.applyTo(run.session().dataRoot());
        const auto [between, stored, boxes, saveDone] = playSave(run, first.save);

        const bool refused = boxes.find(kChangedElsewhere) != std::string::npos;
        if (refused || !saveDone || filesStored(stored, between).empty()) {
            EXPECT_EQ(filesStoredBeyondAFreshLoad(stored, between, freshLoad), "")
                << "a refused save stored something\n" << boxes << run.notDone();
        } else {
            EXPECT_TRUE(freshWalked) << "the save stored where a form opened now cannot load\n" << boxes;
            EXPECT_EQ(filesDiffering(stored, fresh), "") << "the save wrote what it loaded before the change\n" << boxes;
        }
        EXPECT_EQ(diskFailuresBeyond(boxes, freshBoxes), "") << boxes;
    }
}

// How the person gives up a form's load to take the election afresh, for the forms whose load,
// done again, puts up all they show: the steps after which the walk's load is done again from its
// start, on the same election or another; and where the form searches the same election again by
// a way of its own, the steps that give the load up and do it that way instead.
struct LoadGivenUp {
    std::string steps;
    std::string sameElectionAgain = "";
};

const std::map<std::string, LoadGivenUp>& loadsGivenUp() {
    static const std::map<std::string, LoadGivenUp> all = {
        // Hours being entered leave no way back to the election but closing the form.
        {"revision save", {"menu frmModStraord.mnuEsci\n"}},
        {"name correction", {"click frmModStraord.Check1\nclick frmModStraord.cmdAnnulla3\n"}},
        {"IRPEF and INAIL of the election", {"click frmModStraord.cmdAnnulla3\n"}},
        {"employee deletion", {"click frmElimina.cmdRiavvia\n"}},
        {"period dates", {"click frmModDate.cmdRiavvia\n"}},
        {"statement revision", {"click frmModRend.cmdAnnulla\n"}},
        {"statement entry", {"click frmInsRend.cmdAnnulla\n"}},
        {"payment document", {"click frmVersamenti.cmdAnnulla2\nclick frmVersamenti.cmdRiavvia\n"}},
        // "Annulla" for another election; on the same one the entry closed and the adjustment mode
        // entered and left, as "Annulla Conguaglio" searches the election again.
        {"payment document after the adjustment",
         {"click frmVersamenti.cmdAnnulla2\nclick frmVersamenti.cmdRiavvia\n",
          "click frmVersamenti.cmdAnnulla2\n" + kAdjustmentModeLeft + kContributionF24Composed}},
        // The member's panel given up, then the revision's edits ("Disattiva modifiche" searches the
        // station again).
        {"station member revision", {"click frmModSeggi.cmdAnnulla1\nclick frmModSeggi.cmdAttiva\n"}},
        {"station member addition", {"click frmModSeggi.cmdAnnulla1\nclick frmModSeggi.cmdAttiva\n"}},
        {"station member deletion", {"click frmModSeggi.cmdAnnulla1\nclick frmModSeggi.cmdAttiva\n"}},
        {"special station member revision",
         {"click frmModSpeciale.cmdAnnulla1\nclick frmModSpeciale.cmdDisattiva\n"}},
        {"station member entry", {"click frmSeggi.cmdAnnulla\n"}},
        {"station member entry resumed", {"click frmSeggi.cmdAnnulla\n"}},
        {"station member correction", {"click frmSeggi.cmdAnnulla\n"}},
        {"amounts of the payment documents", {"click frmTutteStampe.cmdRiavvia\n"}},
    };
    return all;
}

class LoadedAfreshPairs : public StaleWriteBackTest, public ::testing::WithParamInterface<std::size_t> {};

// The load of `first` given up and done again in `run` by `loadAgain`, then its save: the boxes the
// save put up, which must not refuse it as another window's change, nor any save the load makes on
// the way (a total typed and stored); nothing when there was nothing to load (the other walk `other`
// took the election or its file away), noted in `notWalked`.
std::optional<std::string> saveAfterLoadingAgain(fuzz::StatementPlayer& run, const Walk& first,
                                                 const std::string& loadAgain, const Walk& other, std::string& notWalked) {
    const std::size_t toldBefore = run.session().messageBoxes.shown().size();
    EXPECT_EQ(run.play(loadAgain), "");
    // A station revision searching a station the other walk took away finds it "non in archivio".
    const std::string loadBoxes = boxesFrom(run.session(), toldBefore);
    if (!run.notDone().empty() || loadBoxes.find("non in archivio") != std::string::npos) {
        notWalked += other.name + ": " + run.notDone() + loadBoxes + "\n";
        return std::nullopt;
    }
    EXPECT_EQ(loadBoxes.find(kChangedElsewhere), std::string::npos) << loadBoxes;
    const std::size_t told = run.session().messageBoxes.shown().size();
    EXPECT_EQ(run.play(first.save), "");
    std::string boxes = boxesFrom(run.session(), told);
    EXPECT_EQ(boxes.find(kChangedElsewhere), std::string::npos) << boxes;
    return boxes;
}

// The form loaded, another window saved or deleted, and the person gave the load up and loaded
// afresh: the form shows the election as it now stands, so its save is its own and stores exactly
// what the same save stores in a form opened after the change.
TEST_P(LoadedAfreshPairs, TheSaveAfterALoadDoneAgainStoresWhatAFreshOpenStores) {
    const Walk& first = walks()[GetParam()];
    const LoadGivenUp& givenUp = loadsGivenUp().at(first.name);
    const std::string loadAgain =
        givenUp.sameElectionAgain.empty() ? givenUp.steps + first.load : givenUp.sameElectionAgain;
    int walked = 0;
    std::string notWalked;
    for (const Walk& other : walks()) {
        if (!walkedTogether(first, other)) continue;
        SCOPED_TRACE(first.name + " loaded again after " + other.name);
        const std::string setUp = first.setUp + other.setUp;
        fuzz::StatementPlayer run(env);
        ASSERT_EQ(run.play(electionSetUp(setUp) + first.load + other.load + other.save), "");
        const std::optional<std::string> saved = saveAfterLoadingAgain(run, first, loadAgain, other, notWalked);
        if (!saved) continue;
        ++walked;
        const std::string& boxes = *saved;

        fuzz::StatementPlayer afresh(env);
        ASSERT_EQ(afresh.play(electionSetUp(setUp) + other.load + other.save + first.load + first.save), "");
        EXPECT_EQ(filesDiffering(snapshotOf(run.session().dataRoot()), snapshotOf(afresh.session().dataRoot())), "")
            << boxes;
    }
    EXPECT_GT(walked, 0) << notWalked;
}

// The files of `snapshot` below `folder` ("Elezioni/Comunali/15-04-24/"), or all the others.
Snapshot filesBelow(const Snapshot& snapshot, const std::string& folder, bool below) {
    Snapshot kept;
    for (const auto& [name, bytes] : snapshot)
        if (name.starts_with(folder) == below) kept.emplace(name, bytes);
    return kept;
}

// The form loaded the shared election, another window saved on it or deleted from it, and the
// person gave the load up and loaded a second election: nothing the form shows or writes rests on
// the first any more, so its save is its own. It stores on the second election exactly what the
// same save stores in a form opened on it after the change, and stores nothing on the first (a load
// may make a missing file of it empty, as ever).
TEST_P(LoadedAfreshPairs, TheSaveAfterALoadOfAnotherElectionStoresWhatAFreshOpenOfItStores) {
    const Walk& first = walks()[GetParam()];
    const std::string firstElection = std::string("Elezioni/Comunali/") + kSharedElectionDate + "/";
    const std::string secondLoad = onSecondElection(first.load);
    int walked = 0;
    std::string notWalked;
    for (const Walk& other : walks()) {
        if (!walkedTogether(first, other)) continue;
        SCOPED_TRACE(first.name + " loaded on another election after " + other.name);
        const std::string setUp = first.setUp + other.setUp;
        // The second election as the first walk finds the shared one; the other walk never goes there.
        const std::string bothElections = electionSetUp(setUp + secondElection(electionSetUp(first.setUp)));
        fuzz::StatementPlayer run(env);
        ASSERT_EQ(run.play(bothElections + first.load + other.load + other.save), "");
        const Snapshot between = snapshotOf(run.session().dataRoot());
        const std::optional<std::string> saved =
            saveAfterLoadingAgain(run, first, loadsGivenUp().at(first.name).steps + secondLoad, other, notWalked);
        if (!saved) continue;
        ++walked;
        const std::string& boxes = *saved;
        EXPECT_EQ(run.notDone(), "") << boxes;
        const Snapshot stored = snapshotOf(run.session().dataRoot());

        fuzz::StatementPlayer afresh(env);
        ASSERT_EQ(afresh.play(bothElections + other.load + other.save + secondLoad + first.save), "");
        const Snapshot fresh = snapshotOf(afresh.session().dataRoot());
        EXPECT_EQ(filesDiffering(filesBelow(stored, firstElection, false), filesBelow(fresh, firstElection, false)), "")
            << boxes;
        EXPECT_EQ(filesStored(filesBelow(stored, firstElection, true), filesBelow(between, firstElection, true)), "")
            << "the first election changed after the other window's step\n" << boxes;
    }
    EXPECT_GT(walked, 0) << notWalked;
}

// The walks whose save reads, at the click, all it computes and stores, resting on nothing loaded
// before it: the same click may be done again.
const std::set<std::string>& savesReadingAfresh() {
    static const std::set<std::string> all = {"overtime adjustment", "amounts of the payment documents"};
    return all;
}

class SavedAgainPairs : public StaleWriteBackTest, public ::testing::WithParamInterface<std::size_t> {};

// `snapshot` without its empty files: a load that finds a record file missing may make it empty,
// and the two read alike.
Snapshot withoutEmptyFiles(const Snapshot& snapshot) {
    Snapshot kept;
    for (const auto& [name, bytes] : snapshot)
        if (name.ends_with('/') || !bytes.empty()) kept.emplace(name, bytes);
    return kept;
}

// The form saved, another window saved or deleted, and the person clicked the save again: it read
// afresh what it stores, so it is not refused as another window's change, and it stores exactly
// what the same click stores in the form closed and opened again after the change. Nothing on
// show rests on what the click read either: where the person goes on instead to the form's next
// save, that save is not refused for the other window's change.
TEST_P(SavedAgainPairs, TheSaveDoneAgainStoresWhatAFormOpenedAgainStores) {
    const Walk& first = walks()[GetParam()];
    for (const Walk& other : walks()) {
        if (!walkedTogether(first, other)) continue;
        SCOPED_TRACE(first.name + " saved again after " + other.name);
        const std::string setUp = electionSetUp(first.setUp + other.setUp) + first.load + first.save + other.load + other.save;
        fuzz::StatementPlayer run(env);
        ASSERT_EQ(run.play(setUp), "");
        const std::size_t told = run.session().messageBoxes.shown().size();
        ASSERT_EQ(run.play(first.save), "");
        const std::string boxes = boxesFrom(run.session(), told);
        EXPECT_EQ(boxes.find(kChangedElsewhere), std::string::npos) << boxes;

        fuzz::StatementPlayer reopened(env);
        ASSERT_EQ(reopened.play(setUp + "close " + first.form + "\n" + first.load + first.save), "");
        EXPECT_EQ(filesDiffering(withoutEmptyFiles(snapshotOf(run.session().dataRoot())),
                                 withoutEmptyFiles(snapshotOf(reopened.session().dataRoot()))),
                  "")
            << boxes;

        if (first.again.empty()) continue;
        fuzz::StatementPlayer goneOn(env);
        ASSERT_EQ(goneOn.play(setUp + first.again), "");
        const Snapshot beforeNextSave = snapshotOf(goneOn.session().dataRoot());
        const std::size_t toldBefore = goneOn.session().messageBoxes.shown().size();
        ASSERT_EQ(goneOn.play(first.againSave.empty() ? first.save : first.againSave), "");
        const std::string nextBoxes = boxesFrom(goneOn.session(), toldBefore);
        EXPECT_EQ(nextBoxes.find(kChangedElsewhere), std::string::npos) << "the form's next save\n" << nextBoxes;
        EXPECT_NE(filesStored(snapshotOf(goneOn.session().dataRoot()), beforeNextSave), "")
            << "the form's next save stored nothing\n" << nextBoxes;
    }
}

std::vector<std::size_t> walksSavedAgain() {
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < walks().size(); ++i)
        if (savesReadingAfresh().contains(walks()[i].name)) indices.push_back(i);
    return indices;
}

std::vector<std::size_t> walksLoadedAfresh() {
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < walks().size(); ++i)
        if (loadsGivenUp().contains(walks()[i].name)) indices.push_back(i);
    return indices;
}

std::vector<std::size_t> walksWritingBack() {
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < walks().size(); ++i)
        if (walks()[i].writesBackWhatItLoaded) indices.push_back(i);
    return indices;
}

std::string walkName(const ::testing::TestParamInfo<std::size_t>& info) {
    std::string name;
    for (char c : walks()[info.param].name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryWalk, StaleWriteBackPairs, ::testing::ValuesIn(walksWritingBack()), walkName);
std::vector<std::size_t> everyWalk() {
    std::vector<std::size_t> indices(walks().size());
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = i;
    return indices;
}

INSTANTIATE_TEST_SUITE_P(EveryWalk, ChangedByHand, ::testing::ValuesIn(everyWalk()), walkName);
INSTANTIATE_TEST_SUITE_P(EveryWalkLoadedAfresh, LoadedAfreshPairs, ::testing::ValuesIn(walksLoadedAfresh()), walkName);
INSTANTIATE_TEST_SUITE_P(EveryWalkSavedAgain, SavedAgainPairs, ::testing::ValuesIn(walksSavedAgain()), walkName);

}  // namespace
}  // namespace program
