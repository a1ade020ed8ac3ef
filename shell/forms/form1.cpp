/*
 * Runs the main window: it opens the task forms from the menus, connects the report tables and
 * lets the institution's name be shown, entered and stored. Form_Load prepares database, folders
 * and timer; Form_Activate then brings the window back to its resting state and reads the name.
 * The institution file is shared between handlers under number 1: Frame1_Click opens it,
 * cmdSalva_Click writes to it, and cmdApplica_Click or Command1_Click closes it. Ente_Click turns
 * the top menus off, and those last two turn them on again.
 */
#include "shell/forms/form1.h"

#include "core/blanks.h"
#include "core/disk_gate.h"
#include "core/file_numbers.h"
#include "core/folders.h"
#include "core/name_file.h"
#include "core/numbered_file.h"
#include "core/paths.h"
#include "core/read_only_data.h"
#include "forms_common/show_message.h"
#include "platform/db/report_database.h"
#include "platform/report/report_files.h"
#include "platform/ui/form_design.h"
#include "shell/institution.h"

#include <exception>
#include <filesystem>

namespace shell {
namespace {

// A handler may find this number open or closed, depending on the one that ran before it;
// institutionFile() copes with both.
constexpr int kInstitutionNumber = 1;
// A number of its own, so that reading the list does not disturb the institution file.
constexpr int kMunicipalityNumber = 2;
constexpr const char* kFrameTitle = "Inserimento Ente";

// The banner animation: the rectangle grows from the middle and the version slides into it.
constexpr int kBannerSteps = 12;
// Twelve steps of 60 ms make the banner last about 0.7 seconds.
constexpr int kBannerStepMs = 60;
constexpr int kBannerLeft = 3000, kBannerTop = 4900, kBannerWidth = 3600, kBannerHeight = 500;

ui::FormDesign design() {
    return {"Borvantide 3.9.6 - versione 2024  ", 9600, 6300, {
        // in       name          left   top  width height caption                                flags
        {"",       "Label1",       600,  500, 8400,  600, "Gestione dei Rendiconti Elettorali ", ui::kCentred},
        // The name comes with its padding blanks, so the line starts at a fixed place.
        {"",       "lblEnte",     2400, 1200, 6600,  450},
        // The banner where its animation ends.
        {"",       "Shape3",      kBannerLeft, kBannerTop, kBannerWidth, kBannerHeight},
        {"",       "Label2",      kBannerLeft + 300, kBannerTop + 100, kBannerWidth - 600, 300, "Versione 2024",
         ui::kCentred},
        {"",       "Label3",        60, 5600, 4000,  250},
        {"",       "Label4",      4200, 5600, 5200,  250},
        {"",       "Frame1",      1800, 1900, 6000, 2300, kFrameTitle},
        {"Frame1", "cboComune",    240,  400, 4800,  315, "",                                   ui::kDisabled},
        {"Frame1", "txtEnte",      240,  900, 5500,  315, "",                                   ui::kDisabled},
        {"Frame1", "Check1",      5200,  400,  300,  300},
        {"Frame1", "cmdSalva",     240, 1550, 1800,  450, "Salva modifica"},
        {"Frame1", "Command1",    3950, 1550, 1800,  450, "Esci"},
        {"",       "cmdApplica",  3600, 4300, 2400,  450, "Applica modifiche"},
    }, {
        {"mnuFile", "&File"},
        {"mnuTariffe", "Tariffe"},
        {"mnuStrao", "Compenso Straordinario"},
        {"mnuTarseg", "Componenti Seggi"},
        {"Ente", "Inserimento Ente"},
        {"mnuInfo", "Versione"},
        {"mnuCancella", "Cancella Elezione"},
        {"mnuDipendenti", "Cancella dipendenti"},
        {"mnuDate", "Modifica date periodi"},
        {"mnuVersa", "Contributi e Ritenute"},
        {"mnuTuttoStampe", "Stampe"},
        {"mnuFileEsci", "Esci"},
        {"mnuCompensoStraordinario", "&Straordinario"},
        {"mnuInsert", "Autorizzazione"},
        {"mnuModifica", "Liquidazione"},
        {"mnuSeggi1", "S&eggi"},
        {"mnunormali", "Normali"},
        {"mnuInserimento", "Inserimento"},
        {"mnu1\u00b0TurnoN", "1\u00b0Turno"},
        {"mnuModificare", "Modifica"},
        {"mnu1\u00b0TurnoNmod", "1\u00b0Turno"},
        {"mnuSpeciali", "Speciali"},
        {"mnuInsert2", "Inserimento"},
        {"mnu1\u00b0TurnoS", "1\u00b0Turno"},
        {"mnuModifica2", "Modifica"},
        {"mnu1\u00b0TurnoSm", "1\u00b0Turno"},
        {"mnuRendicont", "&Rendiconto"},
        {"mnuInserto", "Inserimento"},
        {"mnuModif", "Modifica"},
    }};
}

}  // namespace

Form1::Form1(ui::Application& app) : ui::Form(app, "Form1") {
    // Comes before the settings below, which add colours, captions and handlers to the controls it
    // lays out.
    ui::applyDesign(*this, design());
    Label1.setForeColor(ui::rgb(0, 0, 128));
    Shape3.setShape(ui::Shape::Kind::RoundedRectangle);
    Shape3.setFilled(true);
    Shape3.setFillColor(ui::rgb(0, 0, 128));
    Label2.setForeColor(ui::colors::yellow);
    // The same colour as the filled rectangle, so that the label does not show as a box on it.
    Label2.setBackColor(ui::rgb(0, 0, 128));
    // Not for the person's eyes: written in the window's own colour at the bottom.
    for (ui::Label* published : {&Label3, &Label4}) published->setForeColor(backColor());
    // Joining an empty name leaves the path with a separator at its end.
    Label3.setCaption((core::elezioniDir() / "").string());
    cboComune.setStyle(ui::ComboBox::Style::DropdownList);

    for (const TaskForm& task : taskForms()) {
        // The table holds pointers to members, so this picks the menu of this very window.
        ui::Menu& menu = this->*task.menu;
        menu.onClick = [this, className = task.className] { showTaskForm(className); };
        // A menu whose form is not registered is greyed out, as are all of these when there is no
        // registry.
        menu.setEnabled(app.registry() && app.registry()->find(task.className));
    }
    Ente.onClick = [this] { Ente_Click(); };
    mnuFileEsci.onClick = [this] { mnuFileEsci_Click(); };
    Timer1.onTimer = [this] { Timer1_Timer(); };
    tmrBanner.onTimer = [this] { tmrBanner_Timer(); };
    Frame1.onClick = [this] { Frame1_Click(); };
    Check1.onClick = [this] { Check1_Click(); };
    cboComune.onClick = [this] { cboComune_Click(); };
    cmdSalva.onClick = [this] { cmdSalva_Click(); };
    cmdApplica.onClick = [this] { cmdApplica_Click(); };
    Command1.onClick = [this] { Command1_Click(); };
}

// Pairs a menu with the class name of the form it opens. A new task form needs its row here: the
// constructor sets both the click and the enabled state from this table.
const std::vector<Form1::TaskForm>& Form1::taskForms() {
    static const std::vector<TaskForm> forms = {
        {&Form1::mnuStrao, "frmParametri"},      {&Form1::mnuTarseg, "frmTariffeSeggi"},
        {&Form1::mnuInfo, "frmSplash"},          {&Form1::mnuCancella, "frmCancella"},
        {&Form1::mnuDipendenti, "frmElimina"},   {&Form1::mnuDate, "frmModDate"},
        {&Form1::mnuVersa, "frmVersamenti"},     {&Form1::mnuTuttoStampe, "frmTutteStampe"},
        {&Form1::mnuInsert, "frmCompStraord"},   {&Form1::mnuModifica, "frmModStraord"},
        {&Form1::mnu1TurnoN, "frmSeggi"},        {&Form1::mnu1TurnoNmod, "frmModSeggi"},
        {&Form1::mnu1TurnoS, "frmSeggiSpeciali"}, {&Form1::mnu1TurnoSm, "frmModSpeciale"},
        {&Form1::mnuInserto, "frmInsRend"},      {&Form1::mnuModif, "frmModRend"},
    };
    return forms;
}

ReportBindings Form1::bindings() {
    return {&Data1, &Data2, &Data3, &Data4, &Data5, &Data6, &Data7, &Data8, &Data9, &Data10, &Data11, &Data12};
}

// The caption is more than display: Form_Load reads the database path back from it, so this must
// run before the tables are bound.
void Form1::Percorso() { Label4.setCaption(db::reportDatabasePath(core::stampeDir()).string()); }

// Tries to bind the report tables, restores the shipped data if that fails, and tries once more. A
// second failure is told but does not stop the start.
void Form1::Form_Load() {
    // Data opened read-only is told at start in a box; the main window keeps saying so after it.
    if (core::dataReadOnly()) setCaption(caption() + "(sola lettura)");
    Percorso();
    if (!bindReportTables(bindings(), Label4.caption())) {
        // What comes with the program is made again where it is missing (data opened read-only
        // is left as it is: the disk gate refuses it); the person hears only when even that does
        // not give a usable database.
        try {
            // A failure here is not told by itself, since the second attempt at binding decides
            // whether there is anything to tell.
            report::installShippedData(core::dataRoot());
        } catch (const std::exception&) {
        }
        if (!bindReportTables(bindings(), Label4.caption()))
            msgBox("Impossibile aprire il database delle stampe\r" + Label4.caption() +
                       "\rIl programma funziona senza stampe.",
                   ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, "Borvantide");
    }
    if (ui::Form* splash = app().form("frmSplash")) splash->show();

    // From here on failures are passed over: a folder that exists is no error.
    std::error_code ignored;
    core::makeFolders(core::dataRoot(), ignored);
    core::createFolders(core::dataRoot(), core::kParamsFolder, ignored);
    // Starts the banner every ten seconds. Nothing here sets this interval back to 0, so the
    // animation keeps coming back.
    Timer1.setInterval(10000);
}

// Drops whatever was under way, an open institution frame included, and then takes one of three
// ways: the file is unusable, it holds no name, or its name is shown.
void Form1::Form_Activate() {
    // Done first, so that the institution file is opened afresh below.
    app().files().closeRange(1, 6);
    Frame1.setVisible(false);
    cmdApplica.setVisible(false);
    Label2.setVisible(false);
    Shape3.setVisible(false);
    // An interval of 0 stops a banner caught halfway, which would otherwise go on moving the
    // controls just hidden.
    tmrBanner.setInterval(0);
    // The frame is hidden now, so nothing it guards is left: the menus come back.
    setTopMenusEnabled(true);

    const StoredName stored =
        readInstitution(openNameFile(app().files(), kInstitutionNumber, kInstitutionFile), "Borvantide");
    // readInstitution has already shown the reason, so no second message is given here.
    if (stored.unusable) {
        // Told with its name; nothing is asked for, since a name typed now could not be stored either.
        app().files().close(kInstitutionNumber);
        emptyReportTables(bindings());
    } else if (!stored.name) {
        msgBox("Inserire denominazione Ente", ui::MsgButtons::Ok, ui::MsgIcon::None, "Borvantide");
        Frame1.setVisible(true);  // file 1 stays open for the frame's save
    } else {
        lblEnte.setCaption(institutionLine(*stored.name));
        app().files().close(kInstitutionNumber);
        emptyReportTables(bindings());
    }
    bringSplashToFront();
}

// Looks for a splash that is loaded and still visible, so one that has been hidden is not brought
// back.
void Form1::bringSplashToFront() {
    if (ui::Form* splash = app().findLoaded("frmSplash"); splash && splash->visible()) splash->show();
}

void Form1::showTaskForm(std::string_view className) {
    // Without a form of that name the click does nothing.
    if (ui::Form* form = app().form(className)) form->show();
}

void Form1::setTopMenusEnabled(bool enabled) {
    for (ui::Menu* m : {&mnuFile, &mnuCompensoStraordinario, &mnuSeggi1, &mnuRendicont}) m->setEnabled(enabled);
}

// Sets the first frame of the animation: a rectangle of width 0 at the middle, 3000 + 1800 = 4800,
// and the label just outside the left edge. tmrBanner does the rest.
void Form1::Timer1_Timer() {
    bannerStep_ = 0;
    Shape3.move(kBannerLeft + kBannerWidth / 2, kBannerTop, 0, kBannerHeight);
    Label2.setLeft(-Label2.width());
    Shape3.setVisible(true);
    Label2.setVisible(true);
    tmrBanner.setInterval(kBannerStepMs);
}

// Works out both positions from the step number and not from the last position, so rounding does
// not add up.
void Form1::tmrBanner_Timer() {
    ++bannerStep_;
    // Multiplied before it is divided, as whole numbers would otherwise give 0 until the last
    // step. At step 6 the width is 3600 * 6 / 12 = 1800 and the left edge 3000 + 900 = 3900.
    const int width = kBannerWidth * bannerStep_ / kBannerSteps;
    Shape3.move(kBannerLeft + (kBannerWidth - width) / 2, kBannerTop, width, kBannerHeight);
    const int labelLeft = kBannerLeft + 300;
    // Runs from minus the label's width to its resting place. With the designed width of 3000 that
    // is from -3000 to 3300, passing 150 at step 6.
    Label2.setLeft(-Label2.width() + (labelLeft + Label2.width()) * bannerStep_ / kBannerSteps);
    // At step 12 both controls are exactly where the design puts them, and the timer stops.
    if (bannerStep_ >= kBannerSteps) tmrBanner.setInterval(0);
}

void Form1::mnuFileEsci_Click() { app().end(); }

// --- the institution frame ---

core::RecordFile& Form1::institutionFile() {
    // A file already open under the number is used as it is. The one opened below may have failed,
    // so callers check isOpen.
    if (core::RecordFile* open = app().files().get(kInstitutionNumber)) return *open;
    return openNameFile(app().files(), kInstitutionNumber, kInstitutionFile);
}

// Gives a name, no name (an empty file or a part of a record), or unusable. In the last case the
// message has been shown here, so callers just stop. The file is not closed: that is left to the
// caller.
Form1::StoredName Form1::readInstitution(core::RecordFile& file, std::string_view title) {
    if (!file.isOpen()) {
        forms_common::showMessage(*this, core::cannotOpenMessage(core::describeFailure(file), title));
        return {std::nullopt, true};
    }
    std::string name, failure;
    switch (core::readFirstName(file, name, failure)) {
    case core::FirstRecord::Read: return {std::move(name), false};
    // The name is the record's one field: a part holds none of it whole.
    case core::FirstRecord::Empty:
    case core::FirstRecord::Part: return {std::nullopt, false};
    // Leaves the switch for the message below, which needs the reason put into failure.
    case core::FirstRecord::Failed: break;
    }
    forms_common::showMessage(*this, core::cannotReadMessage(failure, title));
    return {std::nullopt, true};
}

// Fills the list of municipalities anew from its file, which stays open under number 2.
void Form1::lista() {
    core::RecordFile& file = openNameFile(app().files(), kMunicipalityNumber, kMunicipalityListFile);
    // Cleared before the check, so that a file that cannot be opened leaves an empty list and not
    // the old names.
    cboComune.clear();
    if (!file.isOpen()) {
        forms_common::showMessage(*this, core::cannotOpenMessage(core::describeFailure(file), kFrameTitle));
        return;
    }
    for (std::string& name : core::readNames(file)) cboComune.addItem(std::move(name));
}

// Starts the frame over from what is stored. With the frame hidden there is nothing to reload.
void Form1::reloadAfterRefusal() {
    if (!Frame1.visible()) return;
    Check1.setValue(0);
    // Emptied here because Frame1_Click leaves the text alone when it finds no stored name, and
    // the refused one would stay in the box.
    txtEnte.setText("");
    Ente_Click();
}

// Opens the frame with saving switched off, then loads it through the same handler that a click on
// the frame runs.
void Form1::Ente_Click() {
    setTopMenusEnabled(false);
    app().files().close(kInstitutionNumber);
    Frame1.setVisible(true);
    txtEnte.setEnabled(false);
    cmdSalva.setEnabled(false);
    Frame1_Click();
}

// Reloads the list and the stored name, and leaves number 1 open for the save that may follow.
void Form1::Frame1_Click() {
    lista();
    // Closed first, so the name is read from a file newly opened and not from one an earlier
    // handler left.
    app().files().close(kInstitutionNumber);
    Check1.setValue(0);
    const StoredName stored = readInstitution(openNameFile(app().files(), kInstitutionNumber, kInstitutionFile), kFrameTitle);
    if (stored.unusable) return;
    if (!stored.name) {
        msgBox("Nome Ente non ancora inserito", ui::MsgButtons::Ok, ui::MsgIcon::None, kFrameTitle);
        Check1.setValue(1);
    } else {
        txtEnte.setText(*stored.name);
    }
}

// The tick is what allows a change: it switches on the list and the save button and reads the list
// again. Without it the name can just be looked at.
void Form1::Check1_Click() {
    if (Check1.value() == 1) {
        cmdSalva.setEnabled(true);
        cboComune.setEnabled(true);
        cboComune.setFocus();
        lista();
    } else {
        cboComune.setEnabled(false);
        cmdSalva.setEnabled(false);
    }
}

// Listed names may carry padding blanks, which are taken off before the name goes into the box.
void Form1::cboComune_Click() { txtEnte.setText(std::string(core::trimBlanks(cboComune.text()))); }

void Form1::cmdSalva_Click() {
    // Refused before the file is touched, so the stored name stays as it was.
    if (isBlankName(txtEnte.text())) {
        msgBox("Inserire denominazione Ente", ui::MsgButtons::Ok, ui::MsgIcon::None, kFrameTitle);
        return;
    }
    core::RecordFile& file = institutionFile();
    // Opening and writing share one message, since describeFailure takes the reason from the file
    // in both cases.
    if (!file.isOpen() || !writeInstitutionName(file, txtEnte.text())) {
        // The file and the reason, below the data root as every form names a file it cannot save.
        msgBox(core::cannotSaveMessage(core::describeFailure(file), kFrameTitle).text, ui::MsgButtons::Ok,
               ui::MsgIcon::Critical, kFrameTitle);
        // The frame stays open with the text in it, so the save can be tried again.
        return;
    }
    msgBox("Operazione terminata", ui::MsgButtons::Ok, ui::MsgIcon::None, kFrameTitle);
    // The frame goes, but number 1 stays open and the menus are left as they are until
    // cmdApplica_Click ends the change.
    Frame1.setVisible(false);
    cmdApplica.setVisible(true);
}

void Form1::cmdApplica_Click() {
    // Read back from the file, so the window shows what was stored and not what was typed.
    const StoredName stored = readInstitution(institutionFile(), kFrameTitle);
    // Without a usable name the line is made from an empty one.
    lblEnte.setCaption(institutionLine(stored.name.value_or("")));
    app().files().close(kInstitutionNumber);
    cmdApplica.setVisible(false);
    setTopMenusEnabled(true);
}

// Leaves without writing: the name shown in lblEnte stays, the file is closed and the menus come
// back.
void Form1::Command1_Click() {
    app().files().close(kInstitutionNumber);
    Frame1.setVisible(false);
    setTopMenusEnabled(true);
}

}  // namespace shell
