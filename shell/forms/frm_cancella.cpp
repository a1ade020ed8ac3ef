#include "shell/forms/frm_cancella.h"
#include "core/numbered_file.h"

#include "core/disk_gate.h"
#include "core/file_numbers.h"
#include "core/form_reads.h"
#include "core/number_readers.h"
#include "core/paths.h"
#include "platform/ui/form_design.h"
#include "shell/election_deletion.h"
#include "shell/election_file_groups.h"
#include "forms_common/election_pickers.h"

#include <string>
#include <vector>

namespace shell {
namespace {

constexpr ui::Color kCaptionBlue = ui::rgb(0, 0, 128);
constexpr ui::Color kCaptionRed = ui::rgb(255, 0, 0);
constexpr const char* kNoDate = "Inserire la data dell'elezione";

ui::FormDesign design() {
    ui::FormDesign design{"Borvantide - Cancellazione elezioni", 7800, 6900, {
        // in   name          left   top  width height caption                    flags
        {"",   "lblTipo",     240,   240, 2400,  285, "Tipo di elezione"},
        {"",   "Combo1",      240,   540, 3600,  315},
        {"",   "lblDel",     4080,   240, 1200,  285, "Del"},
        {"",   "Combo2",     4080,   540, 1800,  315},
        {"",   "cmdRicerca",  240,  1080, 2000,  450, "Ricerca"},
        {"",   "cmdAnnulla", 2520,  1080, 2000,  450, "Annulla Ricerca"},
        {"",   "cmdEsegui",  4800,  1080, 2500,  450, "Esegui cancellazione",   ui::kDisabled},
        {"",   "Check1",      240,  1800, 5000,  315, "Spunta tutte le opzioni", ui::kDisabled},
    }, {
        {"mnuEsci", "Esci"},
    }};
    // One box per group of files, in the order of the groups, below "Spunta tutte le opzioni".
    int top = 2280;
    for (const ElectionFileGroup& group : electionFileGroups()) {
        design.controls.push_back(
            {"", "Check" + std::to_string(group.box), 600, top, 5400, 315, std::string(group.caption), ui::kDisabled});
        top += 420;
    }
    // State the handlers pass on, never drawn.
    design.controls.push_back({"", "Label1", 6240, 1800, 900, 315, "", ui::kHidden});
    design.controls.push_back({"", "Label2", 6240, 2280, 900, 315, "", ui::kHidden});
    return design;
}

}  // namespace

frmCancella::frmCancella(ui::Application& app) : ui::Form(app, "frmCancella") {
    ui::applyDesign(*this, design());
    Check1.setToolTipText("Selezionando questa opzione vengono elininati tutti i file dell'elezione ricercata");
    Check1.setForeColor(kCaptionBlue);
    for (ui::CheckBox* box : groupBoxes()) box->setForeColor(kCaptionBlue);

    for (ui::CheckBox* box : groupBoxes()) box->onClick = [this, box] { groupBox_Click(*box); };
    for (ui::CheckBox* box : {&Check1, &Check2, &Check3, &Check4, &Check5, &Check6, &Check7, &Check8, &Check9})
        box->onMouseMove = [box](int, int, int, int) { box->setForeColor(kCaptionRed); };
    Combo1.onClick = [this] { Combo1_Click(); };
    // The type can be typed as well as picked: either way the last search no longer applies.
    Combo1.onChange = [this] { electionChanged(); };
    Combo2.onClick = [this] { electionChanged(); };
    Combo2.onChange = [this] { electionChanged(); };
    cmdRicerca.onClick = [this] { cmdRicerca_Click(); };
    cmdAnnulla.onClick = [this] { cmdAnnulla_Click(); };
    cmdEsegui.onClick = [this] { cmdEsegui_Click(); };
    Check1.onClick = [this] { Check1_Click(); };
    Label2.onChange = [this] { Label2_Change(); };
    mnuEsci.onClick = [this] { unload(); };
}

std::array<ui::CheckBox*, 8> frmCancella::groupBoxes() {
    return {&Check2, &Check3, &Check4, &Check5, &Check6, &Check7, &Check8, &Check9};
}

ui::CheckBox& frmCancella::groupBox(int box) { return *groupBoxes()[static_cast<std::size_t>(box - 2)]; }

void frmCancella::Form_Load() {
    forms_common::TipoElezioni(Combo1);
    Label1.setCaption("0");
}

void frmCancella::Form_Activate() { forms_common::refreshElectionPickers(Combo1, Combo2); }

void frmCancella::Form_MouseMove(int, int, int, int) {
    for (ui::CheckBox* box : {&Check1, &Check2, &Check3, &Check4, &Check5, &Check6, &Check7, &Check8, &Check9})
        box->setForeColor(kCaptionBlue);
}

void frmCancella::Elezioni() {
    Combo2.clear();
    forms_common::DataEle(Combo1.text(), {&Combo2});
}

void frmCancella::Combo1_Click() {
    Elezioni();
    electionChanged();
}

void frmCancella::electionChanged() {
    // The search told about another election: its boxes must not stand for this one.
    if (searched_) cmdAnnulla_Click();
}

void frmCancella::cmdRicerca_Click() {
    if (Combo2.text().empty()) {
        msgBox(kNoDate, ui::MsgButtons::Ok, ui::MsgIcon::None, "Errore");
        return;
    }
    // Type and date become folder names only when they name an election; anything else is
    // refused before the disk is touched.
    const std::optional<core::ElectionFolder> election = core::ElectionFolder::from(Combo1.text(), Combo2.text());
    if (!election) {
        msgBox(kNoDate, ui::MsgButtons::Ok, ui::MsgIcon::None, "Errore");
        return;
    }
    ui::FreshLoad load(*this);
    Check1.setEnabled(true);
    const ElectionSearch search = searchElection(*election, app().files());
    for (const GroupProbe& probe : search.probes)
        if (probe.probed) groupBox(probe.box).setEnabled(probe.holdsData);
    Label1.setCaption(std::to_string(search.found));
    searched_ = election;
    load.loaded();
}

void frmCancella::reloadAfterRefusal() {
    if (searched_) cmdRicerca_Click();
}

void frmCancella::cmdAnnulla_Click() {
    Check1.setEnabled(false);
    for (ui::CheckBox* box : groupBoxes()) box->setEnabled(false);
    Label1.setCaption("0");
    searched_.reset();
}

void frmCancella::Check1_Click() {
    for (ui::CheckBox* box : groupBoxes()) box->setValue(Check1.value() == 1 && box->enabled() ? 1 : 0);
}

void frmCancella::groupBox_Click(ui::CheckBox& box) {
    const int count = static_cast<int>(core::leadingNumber(Label2.caption()));
    Label2.setCaption(std::to_string(box.value() == 1 ? count + 1 : count - 1));
}

void frmCancella::Label2_Change() {
    const int count = static_cast<int>(core::leadingNumber(Label2.caption()));
    if (count > 0) {
        cmdEsegui.setEnabled(true);
        for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdAnnulla, &cmdRicerca, &Combo1, &Combo2})
            c->setEnabled(false);
    } else if (count == 0) {
        cmdEsegui.setEnabled(false);
        for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdAnnulla, &cmdRicerca, &Combo1, &Combo2})
            c->setEnabled(true);
        Combo2.clear();
        cmdAnnulla_Click();
        Combo1_Click();
    }
}

std::string frmCancella::confirmationText(bool wholeFolder) const {
    std::string text = "ATTENZIONE!\rSTATE PER CANCELLARE IN MODO DEFINITIVO\r";
    if (wholeFolder)
        text += "TUTTI I FILE DELL'ELEZIONE " + searched_->type() + " DEL " + searched_->date() +
                "\rE LA SUA CARTELLA\r";
    else
        text += "I FILE RELATIVI ALLE OPZIONI SELEZIONATE\r";
    return text + "CONTINUARE?";
}

void frmCancella::cmdEsegui_Click() {
    app().files().closeRange(1, 10);
    if (!searched_) return;
    // Data opened read-only is never deleted: refused before anything is asked, saying why.
    if (const std::error_code refused = core::diskChangeRefusal()) {
        msgBox("Cancellazione non eseguita: " + refused.message() + ".", ui::MsgButtons::Ok, ui::MsgIcon::Exclamation,
               "Cancellazione");
        return;
    }
    // The groups found stand for what the election held at the search: once another window has
    // stored into it or deleted from it, one group found may no longer be the whole election. Nothing
    // is deleted; the election is searched again, the ticks kept, for the person to confirm anew.
    if (const auto change = core::describeChangeSinceRead()) {
        msgBox(core::notDoneBecause("Cancellazione non eseguita", *change), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, "Cancellazione");
        reloadAfterRefusal();
        return;
    }
    // One group found and chosen, or every group: the election goes as a whole.
    const bool wholeFolder = Check1.value() == 1 || Label1.caption() == "1";
    if (msgBox(confirmationText(wholeFolder), ui::MsgButtons::YesNo, ui::MsgIcon::None, "CANCELLAZIONE FILE") !=
        ui::MsgAnswer::Yes)
        return;

    std::vector<int> ticked;
    for (const ElectionFileGroup& group : electionFileGroups())
        if (groupBox(group.box).value() == 1) ticked.push_back(group.box);
    const ElectionDeletion result = deleteElectionFiles(*searched_, ticked, wholeFolder);
    if (result.complete()) {
        msgBox("Eseguita con successo!", ui::MsgButtons::Ok, ui::MsgIcon::None, "Cancellazione");
    } else {
        std::string names;
        for (const std::string& name : result.notDeleted) names += "\r" + name;
        msgBox("Cancellazione non completata. Non \u00e8 stato possibile eliminare:" + names, ui::MsgButtons::Ok,
               ui::MsgIcon::Exclamation, "Cancellazione");
    }
    Check1.setValue(1);
    Check1.setValue(0);
}

}  // namespace shell
