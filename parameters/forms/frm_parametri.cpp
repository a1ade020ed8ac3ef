/*
 * Runs the parameter form: it loads the hourly tariffs and the contribution rates from their files
 * into text boxes, opens lines for typing, and saves or prints what the boxes hold. Tariffs go
 * from a file record to a table and then to box texts, and a save takes the same way back,
 * stopping at a bad box. The files opened here share one file number, so a load or a tariff save
 * first closes whatever holds it, while the rates save relies on the file its tab left open.
 * Setting a check box from code also runs its handler, and several methods depend on that.
 */
#include "parameters/forms/frm_parametri.h"

#include "core/blanks.h"
#include "core/decimal_comma_filter.h"
#include "core/file_numbers.h"
#include "core/incomplete_files.h"
#include "core/numbered_file.h"
#include "core/paths.h"
#include "core/save_journal.h"
#include "core/utf8.h"
#include "parameters/contribution_rates_entry.h"
#include "parameters/election_year_window.h"
#include "parameters/tariff_printout.h"
#include "platform/db/db_error.h"
#include "forms_common/election_pickers.h"
#include "forms_common/incomplete_record.h"
#include "forms_common/show_message.h"
#include "platform/db/report_database.h"
#include "platform/ui/form_design.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace parameters {

namespace {

// The amount and rate boxes' KeyPress: a typed "." becomes the decimal comma.
void decimalCommaKeyPress(int& keyAscii) {
    keyAscii = static_cast<int>(core::DecimalCommaFilter(static_cast<char32_t>(keyAscii)));
}

constexpr int kParameterFile = 1;
// These lengths also tell the open files apart: cmdSalva2_Click and cmdStampa_Click compare them
// with the file under number 1. The three tariff files share one length, so the comparison
// separates tariffs from rates but not one tariff set from another.
constexpr std::size_t kTariffRecordLength = core::EmployeeTariffTable::kSize;
constexpr std::size_t kRatesRecordLength = core::ContributionRates::kSize;
constexpr std::string_view kTariffFile = "PmDip.dat";
constexpr std::string_view kNewTariffFile = "NewPmDip.dat";
constexpr std::string_view kOldTariffFile = "OldPmDip.dat";
constexpr std::string_view kRatesFile = "Conprev.dat";
constexpr const char* kTitle = kParametersTitle;

constexpr int kTariffTab = 0;
constexpr int kSecretariesTab = 1;
constexpr int kRatesTab = 2;

constexpr ui::Color kOldSetColour = ui::colors::blue;
constexpr ui::Color kNewSetColour = ui::rgb(192, 0, 0);

// The lines of the tariff page, in twips.
constexpr int kRowTop = 1200;
constexpr int kRowHeight = 285;
constexpr int kCaptionLeft = 360;
constexpr int kBoxLeft = 1440;
constexpr int kBoxWidth = 1215;
constexpr int kBoxGap = 1335;
// The three boxes start at 1440, 2775 and 4110, the same lefts as the column headings in design(),
// and the last ends at 5325. The check box therefore starts at 1440 + 4005 + 120 = 5565 and, 800
// wide, ends before the controls at 6600.
constexpr int kCheckLeft = kBoxLeft + 3 * kBoxGap + 120;

int checkNumber(std::string_view name) {
    int number = 0;
    // "Check12" gives 12. The name must be at least as long as "Check", or substr throws; a name
    // with no digits after it leaves 0.
    const std::string_view digits = name.substr(std::string_view("Check").size());
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return number;
}

// Rows in the order of their check boxes' numbers, as "all" sets them.
std::vector<std::size_t> rowsByCheckNumber(bool shownOnly) {
    std::vector<std::size_t> rows;
    for (std::size_t row = 0; row < core::kTariffRows; ++row)
        if (!shownOnly || !core::kTariffRowSpecs[row].legacy) rows.push_back(row);
    // The numbers are compared, not the names: as text "Check10" would come before "Check9".
    std::sort(rows.begin(), rows.end(), [](std::size_t a, std::size_t b) {
        return checkNumber(kTariffGridRows[a].checkBox) < checkNumber(kTariffGridRows[b].checkBox);
    });
    return rows;
}

// The tariff page's lines, from the top of the page down, in tab order: the caption, the Day, Fn
// and Nf boxes and the check box that opens the line. The legacy rows sit hidden below the last line.
void addTariffLines(std::vector<ui::ControlDesign>& rows) {
    std::vector<std::size_t> order(core::kShownTariffRowOrder.begin(), core::kShownTariffRowOrder.end());
    for (std::size_t row = 0; row < core::kTariffRows; ++row)
        if (core::kTariffRowSpecs[row].legacy) order.push_back(row);
    for (std::size_t line = 0; line < order.size(); ++line) {
        const std::size_t row = order[line];
        const bool legacy = core::kTariffRowSpecs[row].legacy;
        const int top = kRowTop + static_cast<int>(std::min(line, core::kShownTariffRows)) * kRowHeight;
        const unsigned shown = legacy ? ui::kHidden : 0u;
        const ui::DesignContainer page{"SSTab1", kTariffTab};
        const TariffGridRow& grid = kTariffGridRows[row];
        rows.push_back({page, std::string(grid.captionLabel), kCaptionLeft, top, 1000, 255,
                        std::string(core::kTariffRowSpecs[row].caption), shown});
        // The value of kind is the column number here and the second index into tariffBoxes_, so
        // HourKind must run 0, 1, 2 in the order of the headings.
        for (HourKind kind : kHourKinds)
            rows.push_back({page, tariffBoxName(row, kind), kBoxLeft + static_cast<int>(kind) * kBoxGap, top, kBoxWidth,
                            255, "", shown | ui::kRightAligned});
        rows.push_back({page, std::string(grid.checkBox), kCheckLeft, top, 800, 255, std::string(grid.checkCaption), shown});
    }
}

ui::FormDesign design() {
    ui::FormDesign design{"Borvantide - Parametri di riferimento", 10500, 10500, {}, {{"mnuEsci", "Esci"}}};
    // The lines of the first page come first in the tab order, the tab strip after them.
    addTariffLines(design.controls);
    const auto rateCaption = [](std::size_t i) { return std::string(kRateBoxes[i].caption); };
    const ui::DesignContainer tariffs{"SSTab1", kTariffTab};
    const ui::DesignContainer rates{"SSTab1", kRatesTab};
    const std::vector<ui::ControlDesign> rest = {
        // in      name              left   top  width height caption                                  flags
        {"",      "SSTab1",           120,  120, 10200, 9420,
         "Compensi orari Dipendenti|Compensi orari Segretari Comunali|Contributi Previdenziali"},
        {tariffs, "lblColCategoria",  360,  660, 1000,  480, "Categoria"},
        {tariffs, "lblColDay",       1440,  660, 1215,  480, "Feriale diurno"},
        {tariffs, "lblColFn",        2775,  660, 1215,  480, "Notturno o festivo"},
        {tariffs, "lblColNf",        4110,  660, 1215,  480, "Notturno festivo"},
        {tariffs, "Check20",         6600, 1200, 3400,  495, "Attiva modifiche di tutti i parametri"},
        {tariffs, "cmdSalva",        6600, 1920, 1815,  495, "Salva modifiche"},
        {tariffs, "cmdStampa",       6600, 2520, 1815,  495, "Stampa"},
        {tariffs, "Label26",         6600, 3240, 3400,  735, "",                                       ui::kCentred},
        {tariffs, "Label31",         6600, 4080, 1215,  255, "",                                       ui::kHidden},
        {tariffs, "Label30",         7935, 4080, 1215,  255, "",                                       ui::kHidden},
        // The adjustment panel: ticking "Conguaglio" shows the rest of it.
        {tariffs, "Check46",         6600, 4560, 2900,  315, "Conguaglio"},
        {tariffs, "Combo1",          6600, 4920, 2900,  315, "",                         ui::kHidden | ui::kDisabled},
        {tariffs, "Combo2",          6600, 5280, 2900,  315, "",                         ui::kHidden | ui::kDisabled},
        {tariffs, "cboDeco",         6600, 5640, 2900,  315, "",                                       ui::kHidden},
        {tariffs, "lblDeco",         6600, 6000, 2900,  315, "",                                       ui::kHidden},
        {tariffs, "cmdCrea",         6600, 6360, 2900,  435, "Elabora conguaglio",                     ui::kHidden},
        // The tariff-set panel: hidden, nothing shows it.
        {tariffs, "Check45",         6600, 7080, 2900,  315, "Aggiorna tariffe",                       ui::kHidden},
        {tariffs, "cmdTarNuove",     6600, 7440, 1400,  315, "Nuove tariffe",                          ui::kHidden},
        {tariffs, "cmdTarVecchie",   8100, 7440, 1400,  315, "Vecchie tariffe",                        ui::kHidden},
        {tariffs, "cmdAggTar",       6600, 7800, 2900,  315, "Aggiorna tariffe",                       ui::kHidden},
        {tariffs, "txtDataEle",      6600, 8160, 1215,  315, "",                                       ui::kHidden},
        // "Contributi Previdenziali": the rate boxes, then the check boxes that open them.
        {rates,   "lblContrPrev",     360, 1200, 4800,  315, rateCaption(0)},
        {rates,   "lblIrapEnte",      360, 1800, 4800,  315, rateCaption(1)},
        {rates,   "lblContrDip",      360, 2400, 4800,  315, rateCaption(2)},
        {rates,   "lblFonCre",        360, 3000, 4800,  315, rateCaption(3)},
        {rates,   "txtContrPrev",    5400, 1200, 1215,  315, "",                                       ui::kRightAligned},
        {rates,   "txtIrapEnte",     5400, 1800, 1215,  315, "",                                       ui::kRightAligned},
        {rates,   "txtContrDip",     5400, 2400, 1215,  315, "",                                       ui::kRightAligned},
        {rates,   "txtFonCre",       5400, 3000, 1215,  315, "",                                       ui::kRightAligned},
        {rates,   "Check22",         6720, 1200,  315,  315},
        {rates,   "Check23",         6720, 1800,  315,  315},
        {rates,   "Check24",         6720, 2400,  315,  315},
        {rates,   "Check25",         6720, 3000,  315,  315},
        {rates,   "Check26",          360, 3840, 4800,  375, "Attivazione modifica di tutti i contributi"},
        {rates,   "cmdSalva2",       5400, 3840, 1815,  495, "Salva modifiche"},
    };
    design.controls.insert(design.controls.end(), rest.begin(), rest.end());
    return design;
}

}  // namespace

frmParametri::frmParametri(ui::Application& app)
    : ui::Form(app, "frmParametri"), Data1(db::reportDatabasePath(core::stampeDir()), "Tabella1") {
    // The controls are named from kTariffGridRows and tariffBoxName, as are the lines made by
    // addTariffLines. Both places must keep using the same names, or a design line would no longer
    // match its control.
    for (std::size_t row = 0; row < core::kTariffRows; ++row) {
        const TariffGridRow& grid = kTariffGridRows[row];
        rowLabels_[row] = std::make_unique<ui::Label>(*this, std::string(grid.captionLabel));
        for (HourKind kind : kHourKinds)
            tariffBoxes_[row][static_cast<int>(kind)] = std::make_unique<ui::TextBox>(*this, tariffBoxName(row, kind));
        rowChecks_[row] = std::make_unique<ui::CheckBox>(*this, std::string(grid.checkBox));
    }
    ui::applyDesign(*this, design());
    // The pickers show what to choose until something is chosen; the type picker is refilled at load.
    Combo1.setText("Tipo di Elezione");
    Combo2.setText("Data Elezione");
    cboDeco.setText("Decorrenza nuove tariffe");
    cboDeco.addItem("01/04/2008");
    cboDeco.addItem("01/01/2009");
    // Wired last, so the texts and items set above run none of these handlers.
    wireEvents();
}

void frmParametri::wireEvents() {
    SSTab1.onTabClick = [this](int previousTab) { SSTab1_Click(previousTab); };
    for (std::size_t row = 0; row < core::kTariffRows; ++row) {
        for (HourKind kind : kHourKinds) {
            ui::TextBox& box = tariffBox(row, kind);
            // The lambda refers to the text box itself, not to the local name. The box is owned by
            // tariffBoxes_, so the reference stays good after this loop.
            box.onGotFocus = [this, &box] { tariffBox_GotFocus(box); };
            box.onKeyPress = decimalCommaKeyPress;
        }
        // The legacy rows' check boxes do nothing when their value changes.
        if (!core::kTariffRowSpecs[row].legacy) rowCheck(row).onClick = [this, row] { rowCheck_Click(row); };
    }
    Check20.onClick = [this] { Check20_Click(); };
    cmdSalva.onClick = [this] { cmdSalva_Click(); };
    cmdStampa.onClick = [this] { cmdStampa_Click(); };
    Label31.onChange = [this] { Label31_Change(); };
    Check45.onClick = [this] { Check45_Click(); };
    cmdTarNuove.onClick = [this] { cmdTarNuove_Click(); };
    cmdTarVecchie.onClick = [this] { cmdTarVecchie_Click(); };
    lblDeco.onChange = [this] { lblDeco_Change(); };
    Check46.onClick = [this] { Check46_Click(); };
    Combo1.onClick = [this] { Combo1_Click(); };
    Combo2.onClick = [this] { Combo2_Click(); };
    cboDeco.onClick = [this] { cboDeco_Click(); };
    txtDataEle.onLostFocus = [this] { txtDataEle_LostFocus(); };
    cmdCrea.onClick = [this] { cmdCrea_Click(); };
    const std::array<ui::TextBox*, 4> boxes = rateBoxes();
    const std::array<ui::CheckBox*, 4> checks = rateChecks();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        checks[i]->onClick = [this, check = checks[i], box = boxes[i]] { rateCheck_Click(*check, *box); };
        // A rate typed with the keypad's point means a decimal, as in the tariff boxes; read as the
        // thousands sign it would store 23.80 as 2380 %.
        boxes[i]->onKeyPress = decimalCommaKeyPress;
    }
    Check26.onClick = [this] { Check26_Click(); };
    cmdSalva2.onClick = [this] { cmdSalva2_Click(); };
    mnuEsci.onClick = [this] { mnuEsci_Click(); };
}

// ---------------------------------------------------------------------------------------------
// Loading, activation, tabs

void frmParametri::Form_Load() {
    TipoElezioni();
    if (Check20.value() == 1) return;
    SSTab1.setTab(kTariffTab);
    for (std::size_t row = 0; row < core::kTariffRows; ++row)
        for (HourKind kind : kHourKinds) tariffBox(row, kind).setEnabled(false);
    cmdSalva.setEnabled(false);
    for (ui::TextBox* box : rateBoxes()) box->setEnabled(false);
    cmdSalva2.setEnabled(false);
}

void frmParametri::TipoElezioni() { forms_common::TipoElezioni(Combo1); }

void frmParametri::Form_Activate() {
    // The adjustment's pickers offer the elections that exist now, in the year window ticked.
    const std::string thisYear = currentTwoDigitYear();
    forms_common::refreshElectionPickers(Combo1, Combo2, [&](const std::string& date) {
        return keptInYearWindow(date, Check45.value() == 1, thisYear);
    });
    SSTab1_Click(kTariffTab);
}

// Closes everything that was opened for typing, then reloads the page. The check boxes are cleared
// before the reload, because their handlers switch buttons and pickers, and the reload must be the
// one to leave them as the page needs.
void frmParametri::reloadAfterRefusal() {
    Check20.setValue(0);
    for (std::size_t row = 0; row < core::kTariffRows; ++row) rowCheck(row).setValue(0);
    // Unlocking and locking the rows left the election picker open; the tariff-set panel decides it.
    Combo1.setEnabled(Check45.value() == 1);
    Check26.setValue(0);
    for (ui::CheckBox* check : rateChecks()) check->setValue(0);
    // loadTariffPage returns at once while the adjustment panel is open, so in that case
    // Form_Activate would leave the typed tariffs on the page.
    if (Check46.value() == 1) Conguaglia();
    else Form_Activate();
}

void frmParametri::SSTab1_Click(int /*previousTab*/) {
    if (SSTab1.tab() == kSecretariesTab) {
        // The secretaries' tab never stays selected. Going back to the first tab reports its
        // own Click, which loads that tab; loading it here again would only repeat the load.
        tabLoaded_ = false;
        // setTab runs this method again from inside: the inner call finds the first tab, sets
        // tabLoaded_ and loads. Back here the flag is true and the outer call ends. Had no inner
        // call come, the flag would still be false and the code below would load the tab itself.
        SSTab1.setTab(kTariffTab);
        if (tabLoaded_) return;
    }
    tabLoaded_ = true;
    if (SSTab1.tab() == kTariffTab) loadTariffPage();
    else if (SSTab1.tab() == kRatesTab) loadRatesPage();
}

// Opens a parameter file under the shared number, which callers close first. The file belongs to
// app().files(), not to the caller, and remains reachable there by its number. On failure the
// person has already been told, so callers just return on null.
core::RecordFile* frmParametri::openParameterFile(std::string_view fileName, std::size_t recordLength) {
    std::string failure;
    core::RecordFile* file =
        core::openUnderNumber(app().files(), kParameterFile, core::paramsDir(), fileName, recordLength, failure);
    if (!file) forms_common::showMessage(*this, core::cannotOpenMessage(failure, kTitle));
    return file;
}

// A table that cannot be read is never shown as zeros: a later save would store them over it. One
// cut short shows what it holds whole and names what it lacks, so the person can type that in.
template <class Record>
std::optional<core::HeldRecord> frmParametri::readParameterRecord(core::RecordFile& file, Record& record) {
    // Nothing is returned only when the read failed, and then the callers leave the boxes as they
    // were. A record held in part still comes back, and callers must leave blank any field it does
    // not hold.
    core::HeldRecord read = core::readHeldRecordToEdit(file, record);
    if (read.state == core::HeldRecord::State::Failed) {
        forms_common::showMessage(*this, core::cannotReadMessage(read.failure, kTitle));
        return std::nullopt;
    }
    if (read.state == core::HeldRecord::State::Part)
        forms_common::showMessage(*this, core::incompleteFileMessage(file.path(), kTitle));
    return read;
}

void frmParametri::loadTariffPage() {
    // While the adjustment panel is open the page shows the set it works on, which coming back to
    // the form must not replace with the set in use.
    if (Check46.value() == 1) return;
    app().files().close(kParameterFile);
    Check20.setEnabled(true);
    core::RecordFile* file = openParameterFile(kTariffFile, kTariffRecordLength);
    if (!file) return;
    // An empty file has nothing to show, so the page opens for a first entry: ticking Check20
    // opens the shown rows through its handler. The focus is set afterwards, because that handler
    // moves it too.
    if (!file->holdsBytes()) {
        msgBox("Bisogna inserire i dati dei compensi orari dei dipendenti", ui::MsgButtons::Ok, ui::MsgIcon::None, kTitle);
        cmdSalva.setEnabled(true);
        Check20.setValue(1);
        tariffBox(0, HourKind::Day).setFocus();
        return;
    }
    // Locking comes before the read, so a read that fails leaves the rows closed and Save
    // disabled.
    cmdSalva.setEnabled(false);
    Check20.setValue(0);
    core::EmployeeTariffTable table;
    const std::optional<core::HeldRecord> read = readParameterRecord(*file, table);
    if (!read) return;
    const core::TextField marker = core::EmployeeTariffTable::rows[0].marker;
    // Setting the caption runs Label31_Change, which words the notice about the set in use. A
    // marker cut off by the end of the file is taken as blank.
    Label31.setCaption(read->holds(marker) ? table.get(marker) : "");
    showTariffs(table, read->held);
}

void frmParametri::showTariffs(const core::EmployeeTariffTable& table, std::size_t held) {
    const TariffBoxTexts texts = pageFromTable(table);
    for (std::size_t row = 0; row < core::kTariffRows; ++row)
        for (HourKind kind : kHourKinds) {
            // A tariff is shown only if the file held it to its end, and one ending exactly at
            // held is complete. The other boxes are left blank, so that a lacking tariff does not
            // read as a zero one.
            const bool shown = core::endOf(core::EmployeeTariffTable::rows[row].tariff(kind)) <= held;
            tariffBox(row, kind).setText(shown ? texts[row][static_cast<int>(kind)] : "");
        }
}

void frmParametri::loadRatesPage() {
    app().files().close(kParameterFile);
    core::RecordFile* file = openParameterFile(kRatesFile, kRatesRecordLength);
    if (!file) return;
    if (!file->holdsBytes()) {
        msgBox("Bisogna inserire i dati dei Contributi Previdenziali", ui::MsgButtons::Ok, ui::MsgIcon::None, kTitle);
        cmdSalva2.setEnabled(true);
        Check26.setValue(1);
        return;
    }
    core::ContributionRates rates;
    const std::optional<core::HeldRecord> read = readParameterRecord(*file, rates);
    if (!read) return;
    const RateTexts texts = pageFromRates(rates);
    const std::array<ui::TextBox*, 4> boxes = rateBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setText(read->holds(core::ContributionRates::fieldNames[i]) ? texts[i] : "");
}

void frmParametri::Label31_Change() {
    // A blank or unknown marker leaves the earlier notice standing. "-" gives the same notice as
    // "/", but cmdSalva_Click makes a copy of the set only for "/" and "\".
    const std::string_view marker = core::trimBlanks(Label31.caption());
    if (marker == "\\") {
        Label26.setCaption("\rSONO APPLICATE LE VECCHIE TARIFFE");
        Label26.setForeColor(kOldSetColour);
    } else if (marker == "/" || marker == "-") {
        Label26.setCaption("\rSONO APPLICATE LE    NUOVE TARIFFE");
        Label26.setForeColor(kNewSetColour);
    }
}

void frmParametri::lblDeco_Change() {
    const std::string& deco = lblDeco.caption();
    if (deco.empty()) return;
    // "01/04/2008" has ten characters, so the text from position 6 is taken: "2008". A text
    // shorter than four is used whole, since the unsigned subtraction would wrap round below zero.
    Label26.setCaption("SONO APPLICATE LE TARIFFE ANNO " + deco.substr(deco.size() < 4 ? 0 : deco.size() - 4));
}

void frmParametri::mnuEsci_Click() {
    Check45.setValue(0);
    Check46.setValue(0);
    app().files().close(kParameterFile);
    // Taken before unload(), so that nothing of this form is needed once it has been unloaded.
    // When unload() returns false the method stops and the main form is not brought back.
    ui::Application& application = app();
    if (!unload()) return;
    if (ui::Form* main = application.mainForm()) {
        main->show();
        main->setEnabled(true);
    }
}

// ---------------------------------------------------------------------------------------------
// Saves and printout

TariffCaptions frmParametri::rowCaptions() const {
    TariffCaptions captions;
    for (std::size_t row = 0; row < core::kTariffRows; ++row) captions[row] = rowLabels_[row]->caption();
    return captions;
}

TariffBoxTexts frmParametri::tariffTexts() const {
    TariffBoxTexts texts;
    for (std::size_t row = 0; row < core::kTariffRows; ++row)
        for (std::size_t k = 0; k < kHourKinds.size(); ++k) texts[row][k] = tariffBoxes_[row][k]->text();
    return texts;
}

std::optional<core::EmployeeTariffTable> frmParametri::readTariffPage(std::string_view marker) {
    const TariffTableEntry entry = tableFromPage(rowCaptions(), tariffTexts(), marker);
    if (entry.table) return entry.table;
    msgBox(badTariffMessage(*entry.bad, rowLabel(entry.bad->row).caption()), ui::MsgButtons::Ok,
           ui::MsgIcon::Exclamation, kTitle);
    // The row may have been closed again after the typing: open it, so the box can be corrected.
    rowCheck(entry.bad->row).setValue(1);
    tariffBox(entry.bad->row, entry.bad->kind).setFocus();
    return std::nullopt;
}

// Each failure is reported here or in the method that met it, so callers only have to stop on
// false. The table is built before anything is written, so a bad box leaves the stored set alone.
// On success the file just written stays under number 1 until the next close.
bool frmParametri::storeTariffPage(std::string_view fileName, std::string_view marker) {
    app().files().close(kParameterFile);
    core::RecordFile* file = openParameterFile(fileName, kTariffRecordLength);
    if (!file) return false;
    const std::optional<core::EmployeeTariffTable> table = readTariffPage(marker);
    if (!table) return false;
    if (!file->write(1, *table)) {
        msgBox("Le tariffe non sono state salvate in \"" + std::string(fileName) + "\".\n" + file->error().message(),
               ui::MsgButtons::Ok, ui::MsgIcon::Critical, kTitle);
        return false;
    }
    return true;
}

void frmParametri::cmdSalva_Click() {
    if (Check46.value() == 1) {
        Conguagli();
        return;
    }
    {
        // The set in use and its copy as the new or the old set are one save.
        core::SaveTransaction save;
        // The set in use and its copy are written one after the other through number 1, each from
        // the texts on the page. A return here or below skips commit(), so a failed copy also
        // holds back the set in use.
        if (!storeTariffPage(kTariffFile, Label31.caption())) return;
        const std::string_view marker = core::trimBlanks(Label31.caption());
        if (marker == "/" && !salvanuove()) return;
        if (marker == "\\" && !salvavecchie()) return;
        if (const std::error_code error = save.commit()) {
            msgBox("Le tariffe non sono state salvate in \"" + save.failedFile().filename().string() + "\".\n" +
                       error.message(),
                   ui::MsgButtons::Ok, ui::MsgIcon::Critical, kTitle);
            return;
        }
    }
    // Clearing Check20 closes the rows and enables Print through its handler. It is ticked first
    // so that the clearing is a real change even when rows were opened one at a time. This point
    // is reached only after a successful commit, so a failed save leaves the rows open.
    Check20.setValue(1);
    Check20.setValue(0);
}

bool frmParametri::salvanuove() {
    return storeTariffPage(kNewTariffFile, core::tariffSetMarkerText(core::TariffSetMarker::New));
}

bool frmParametri::salvavecchie() {
    return storeTariffPage(kOldTariffFile, core::tariffSetMarkerText(core::TariffSetMarker::Old));
}

void frmParametri::cmdSalva2_Click() {
    const std::array<ui::TextBox*, 4> boxes = rateBoxes();
    RateTexts texts;
    for (std::size_t i = 0; i < boxes.size(); ++i) texts[i] = boxes[i]->text();
    // All four texts must parse before the file is touched. entry.bad is an index into both the
    // boxes and their check boxes, which therefore need the same order.
    const RatesEntry entry = ratesFromPage(texts);
    if (!entry.rates) {
        msgBox(badRateMessage(*entry.bad, entry.fault), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, kTitle);
        // The box may have been closed again after the typing: open it, so it can be corrected.
        rateChecks()[*entry.bad]->setValue(1);
        boxes[*entry.bad]->setFocus();
        return;
    }
    // The tab keeps "Conprev.dat" open as file 1; never write the rates over another file.
    core::RecordFile* file = app().files().get(kParameterFile);
    // A tariff file under number 1 is treated as no file at all. Both cases then reach the same
    // message, and the || keeps write() from being called on null.
    if (file && file->recordLength() != kRatesRecordLength) file = nullptr;
    if (!file || !file->write(1, *entry.rates)) {
        msgBox("Le aliquote non sono state salvate in \"" + std::string(kRatesFile) + "\".\n" +
                   (file ? file->error().message() : std::string("Il file non è aperto.")),
               ui::MsgButtons::Ok, ui::MsgIcon::Critical, kTitle);
    }
}

void frmParametri::cmdStampa_Click() {
    // A page shown from a table held only in part prints nothing of it until it is saved whole.
    core::RecordFile* file = app().files().get(kParameterFile);
    if (file && file->recordLength() == kTariffRecordLength && file->holdsOnlyAPart()) {
        forms_common::showMessage(*this, core::incompleteFileMessage(file->path(), kTitle));
        return;
    }
    // What is printed comes from the boxes, not from the file. printTariffTable reports trouble by
    // a returned text and the database by an exception; both end up in failure, and an empty text
    // means there was nothing to report.
    std::string failure;
    try {
        failure = printTariffTable(Data1.recordset(), app().reportEngine(), tariffPrintRows(rowCaptions(), tariffTexts()));
    } catch (const db::DbError& error) {
        failure = error.description();
    }
    if (!failure.empty())
        msgBox("La stampa delle tariffe non è riuscita.\n" + failure, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, kTitle);
}

// ---------------------------------------------------------------------------------------------
// The tariff-set panel

void frmParametri::Check45_Click() {
    const bool ticked = Check45.value() == 1;
    // The two panels exclude each other. Check46 is cleared before the lines below, so whatever
    // its handler changes, they have the last word on the controls they set.
    if (ticked) Check46.setValue(0);
    Combo1.setEnabled(ticked);
    Combo2.setEnabled(ticked);
    cmdCrea.setVisible(false);
    cmdAggTar.setVisible(ticked);
    cmdTarVecchie.setEnabled(!ticked);
    cmdTarNuove.setEnabled(!ticked);
    Check20.setEnabled(!ticked);
    cmdStampa.setEnabled(!ticked);
}

// Loads the new set onto the page and, when the election type is blank, stores the page as the set
// in use. Both steps go through number 1, so storeTariffPage closes the new set's file and the
// pointer to it must not be used afterwards.
void frmParametri::cmdTarNuove_Click() {
    app().files().close(kParameterFile);
    core::RecordFile* file = openParameterFile(kNewTariffFile, kTariffRecordLength);
    if (!file) return;
    if (file->holdsBytes()) {
        Label31.setCaption(std::string(core::tariffSetMarkerText(core::TariffSetMarker::New)));
        Check20.setValue(0);
        core::EmployeeTariffTable table;
        const std::optional<core::HeldRecord> read = readParameterRecord(*file, table);
        // Leaving here keeps a new set that cannot be read from being stored over the set in use
        // below.
        if (!read) return;
        const core::TextField marker = core::EmployeeTariffTable::rows[0].marker;
        Label30.setCaption(read->holds(marker) ? table.get(marker) : "");
        showTariffs(table, read->held);
    }
    if (core::trimBlanks(Combo1.text()).empty()) {
        storeTariffPage(kTariffFile, Label30.caption());
    } else if (txtDataEle.text().empty()) {
        msgBox("Dati insufficienti", ui::MsgButtons::Ok, ui::MsgIcon::None, "Tipo di elezioni");
    }
    // Re-rating an election already entered at the new tariffs is not part of this form yet.
}

void frmParametri::cmdTarVecchie_Click() {
    app().files().close(kParameterFile);
    core::RecordFile* file = openParameterFile(kOldTariffFile, kTariffRecordLength);
    // Only shows the old set: no tariffs are written and Label31, hence the notice, stays as it
    // was. With an empty file the page is left alone without a message.
    if (!file || !file->holdsBytes()) return;
    core::EmployeeTariffTable table;
    if (const std::optional<core::HeldRecord> read = readParameterRecord(*file, table)) showTariffs(table, read->held);
}

// ---------------------------------------------------------------------------------------------
// Unlocking rows and rates

void frmParametri::rowCheck_Click(std::size_t row) {
    // Opening a row turns Print off and Save on, because printing takes the boxes as they stand
    // and would put unsaved figures on paper. Closing does the reverse.
    if (rowCheck(row).value() == 1) {
        cmdStampa.setEnabled(false);
        for (HourKind kind : kHourKinds) tariffBox(row, kind).setEnabled(true);
        tariffBox(row, HourKind::Day).setFocus();
        cmdSalva.setEnabled(true);
    } else {
        for (HourKind kind : kHourKinds) tariffBox(row, kind).setEnabled(false);
        cmdSalva.setEnabled(false);
        cmdStampa.setEnabled(true);
    }
}

void frmParametri::Check20_Click() {
    if (Check20.value() == 1) {
        cmdStampa.setEnabled(false);
        // Each tick runs rowCheck_Click, which opens the row and moves the focus to it. After the
        // last one the focus is wherever the numbering ended, so the next line brings it back to
        // the first row of the page.
        for (std::size_t row : rowsByCheckNumber(true)) rowCheck(row).setValue(1);
        tariffBox(core::kShownTariffRowOrder[0], HourKind::Day).setFocus();
        cmdSalva.setEnabled(true);
        for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdTarNuove, &cmdTarVecchie, &Combo1, &txtDataEle})
            c->setEnabled(false);
    } else {
        // Closing covers the legacy rows too, since readTariffPage ticks whichever row held the
        // bad text. Their check boxes have no handler, so only the value changes.
        for (std::size_t row : rowsByCheckNumber(false)) rowCheck(row).setValue(0);
        cmdStampa.setEnabled(true);
        for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdTarNuove, &cmdTarVecchie, &Combo1, &txtDataEle})
            c->setEnabled(true);
    }
}

void frmParametri::rateCheck_Click(ui::CheckBox& check, ui::TextBox& box) {
    if (check.value() == 1) {
        box.setEnabled(true);
        box.setFocus();
        cmdSalva2.setEnabled(true);
    } else {
        box.setEnabled(false);
        cmdSalva2.setEnabled(false);
    }
}

void frmParametri::Check26_Click() {
    // A value other than 1 counts as clear, so the four check boxes only get 0 or 1. Setting them
    // runs rateCheck_Click, which opens or closes each box and moves the focus; that is why the
    // focus is set again afterwards.
    const int value = Check26.value() == 1 ? 1 : 0;
    for (ui::CheckBox* check : rateChecks()) check->setValue(value);
    if (value == 1) {
        txtContrPrev.setFocus();
        cmdSalva2.setEnabled(true);
    } else {
        cmdSalva2.setEnabled(false);
    }
}

void frmParametri::tariffBox_GotFocus(ui::TextBox& box) {
    // Selects the text so that the next typed figure replaces it. The length is in characters, not
    // bytes: "è" is one character but two bytes in UTF-8.
    box.setSelLength(static_cast<int>(core::utf8::length(box.text())));
}

}  // namespace parameters
