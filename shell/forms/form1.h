#pragma once
// The main window: it starts the program, publishes the election root and the report database,
// binds the report tables and empties them each time it becomes active, keeps the institution's
// name, and opens every task form from its menus.
#include "core/record_file.h"
#include "forms_common/main_window_entry.h"
#include "platform/db/binding.h"
#include "platform/ui/ui.h"
#include "shell/report_tables.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

class Form1 : public ui::Form, public forms_common::MainWindowEntry {
public:
    explicit Form1(ui::Application& app);

    std::string reportDatabase() const override { return Label4.caption(); }

    ui::Label Label1{*this, "Label1"};
    ui::Label lblEnte{*this, "lblEnte"};
    ui::Shape Shape3{*this, "Shape3"};
    ui::Label Label2{*this, "Label2"};
    // Published for the other forms. Label3: the election root, the whole path with a separator at
    // the end (there is no drive to leave out); an election's own folder is still reached through
    // core::ElectionFolder, which checks type and date. Label4: the report database, set once when
    // the window loads.
    ui::Label Label3{*this, "Label3"};
    ui::Label Label4{*this, "Label4"};
    ui::Timer Timer1{*this, "Timer1"};
    // Drives the steps of the banner animation that Timer1 starts.
    ui::Timer tmrBanner{*this, "tmrBanner"};

    // The institution frame.
    ui::Frame Frame1{*this, "Frame1"};
    ui::ComboBox cboComune{*this, "cboComune"};
    ui::TextBox txtEnte{*this, "txtEnte"};
    ui::CheckBox Check1{*this, "Check1"};
    ui::CommandButton cmdSalva{*this, "cmdSalva"};
    ui::CommandButton Command1{*this, "Command1"};
    ui::CommandButton cmdApplica{*this, "cmdApplica"};

    ui::Menu mnuFile{*this, "mnuFile"};
    ui::Menu mnuTariffe{*this, "mnuTariffe", &mnuFile};
    ui::Menu mnuStrao{*this, "mnuStrao", &mnuTariffe};
    ui::Menu mnuTarseg{*this, "mnuTarseg", &mnuTariffe};
    ui::Menu Ente{*this, "Ente", &mnuFile};
    ui::Menu mnuInfo{*this, "mnuInfo", &mnuFile};
    ui::Menu mnuCancella{*this, "mnuCancella", &mnuFile};
    ui::Menu mnuDipendenti{*this, "mnuDipendenti", &mnuFile};
    ui::Menu mnuDate{*this, "mnuDate", &mnuFile};
    ui::Menu mnuVersa{*this, "mnuVersa", &mnuFile};
    ui::Menu mnuTuttoStampe{*this, "mnuTuttoStampe", &mnuFile};
    ui::Menu mnuFileEsci{*this, "mnuFileEsci", &mnuFile};
    ui::Menu mnuCompensoStraordinario{*this, "mnuCompensoStraordinario"};
    ui::Menu mnuInsert{*this, "mnuInsert", &mnuCompensoStraordinario};
    ui::Menu mnuModifica{*this, "mnuModifica", &mnuCompensoStraordinario};
    ui::Menu mnuSeggi1{*this, "mnuSeggi1"};
    ui::Menu mnunormali{*this, "mnunormali", &mnuSeggi1};
    ui::Menu mnuInserimento{*this, "mnuInserimento", &mnunormali};
    ui::Menu mnu1TurnoN{*this, "mnu1\u00b0TurnoN", &mnuInserimento};
    ui::Menu mnuModificare{*this, "mnuModificare", &mnunormali};
    ui::Menu mnu1TurnoNmod{*this, "mnu1\u00b0TurnoNmod", &mnuModificare};
    ui::Menu mnuSpeciali{*this, "mnuSpeciali", &mnuSeggi1};
    ui::Menu mnuInsert2{*this, "mnuInsert2", &mnuSpeciali};
    ui::Menu mnu1TurnoS{*this, "mnu1\u00b0TurnoS", &mnuInsert2};
    ui::Menu mnuModifica2{*this, "mnuModifica2", &mnuSpeciali};
    ui::Menu mnu1TurnoSm{*this, "mnu1\u00b0TurnoSm", &mnuModifica2};
    ui::Menu mnuRendicont{*this, "mnuRendicont"};
    ui::Menu mnuInserto{*this, "mnuInserto", &mnuRendicont};
    ui::Menu mnuModif{*this, "mnuModif", &mnuRendicont};

    // The report-table bindings, never shown.
    db::Binding Data1, Data2, Data3, Data4, Data5, Data6, Data7, Data8, Data9, Data10, Data11, Data12;

    void Percorso();
    void lista();

    void reloadAfterRefusal() override;

    // The task forms the menus open: the menu entry and the form's class name. An entry whose form
    // is not registered stays disabled.
    struct TaskForm {
        ui::Menu Form1::*menu;
        std::string_view className;
    };
    static const std::vector<TaskForm>& taskForms();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void Timer1_Timer();
    void tmrBanner_Timer();
    void Ente_Click();
    void Frame1_Click();
    void Check1_Click();
    void cboComune_Click();
    void cmdSalva_Click();
    void cmdApplica_Click();
    void Command1_Click();
    void mnuFileEsci_Click();

    ReportBindings bindings();
    void showTaskForm(std::string_view className);
    void setTopMenusEnabled(bool enabled);
    // The institution file under number 1, opened again when no form holds it there.
    core::RecordFile& institutionFile();
    // The name stored in the institution file; a file that cannot be opened or read is told with
    // its name and marked unusable, never taken for one that holds no name.
    struct StoredName {
        std::optional<std::string> name;
        bool unusable = false;
    };
    StoredName readInstitution(core::RecordFile& file, std::string_view title);
    void bringSplashToFront();

    int bannerStep_ = 0;
};

}  // namespace shell
