// The authorisation form's employees and names: the list of the names already kept, the name
// step, the list of the employees entered and the correction of a name.
#include "core/blanks.h"
#include "core/numbered_file.h"
#include "core/date.h"
#include "core/number_readers.h"
#include "core/save_journal.h"
#include "overtime/employee_names.h"
#include "overtime/forms/frm_comp_straord.h"

#include <algorithm>

namespace overtime {
namespace {

using Record = core::EmployeeOvertimeRecord;

}  // namespace

// Refills the list from the names file, keeping each name's record number as item data so that a
// pick can be traced to its record. With no file or no names the list is left empty and its
// visibility unchanged.
void frmCompStraord::Dipendenti() {
    cboDipendenti.clear();
    core::RecordFile* names = files_.get(kNamesFileNumber);
    if (!names || names->recordCount() == 0) return;
    cboDipendenti.setVisible(true);
    for (NameItem& item : nameItems(*names)) {
        cboDipendenti.addItem(std::move(item.text));
        // newIndex is the position of the item just added, so the number is attached to the right
        // name wherever the list placed it.
        cboDipendenti.setItemData(cboDipendenti.newIndex(), static_cast<long>(item.recordNumber));
    }
}

// The name step: the list of known names when there is one, else the name box.
void frmCompStraord::openNameStep() {
    // The list's visibility stands for "there are known names", here and in the other name
    // handlers.
    if (cboDipendenti.visible()) {
        cboDipendenti.setEnabled(true);
        txtNameDip.setEnabled(true);
        cboDipendenti.setFocus();
    } else {
        txtNameDip.setEnabled(true);
        txtNameDip.setFocus();
    }
}

void frmCompStraord::mnuNome_Click() { openNameStep(); }

// No one named: said, and the list of names and the name box open for the name.
void frmCompStraord::askForName() {
    tell({"Inserire il nominativo", "Errore"});
    cboDipendenti.setEnabled(true);
    txtNameDip.setEnabled(true);
    if (cboDipendenti.visible()) cboDipendenti.setFocus();
    else txtNameDip.setFocus();
}

void frmCompStraord::cboDipendenti_Click() {
    const int index = cboDipendenti.listIndex();
    if (index < 0) return;  // the list emptied by a refusal
    txtNameDip.setText("");
    const NameItem item{cboDipendenti.list(index), cboDipendenti.itemData(index)};
    Label88.setCaption(pickedRecordText(item));
    const std::string name = nameOfItem(item);
    core::RecordFile* employees = On3();
    // A name the election already holds is refused: the selection is dropped and txtNameDip stays
    // empty, so the same employee is not entered twice from the list.
    if (employees && employees->holdsData() && electionHoldsName(*employees, name)) {
        cboDipendenti.setFocus();
        cboDipendenti.setListIndex(-1);
        Label88.setCaption("");
        return;
    }
    txtNameDip.setText(name);
    txtNameDip.setEnabled(true);
    txtNameDip.setFocus();
}

// Taking the focus opens the hours of the first included period and stops there. With period 1
// excluded, its boxes are locked, those of period 2 opened and period 3 left untouched.
void frmCompStraord::txtNameDip_GotFocus() {
    txtNameDip.setBackColor(kFocus);
    mnuDipendenti.setEnabled(true);
    for (int p = 0; p < 3; ++p) {
        const bool cancelled = core::isExcludedMark(periods_[p].start->text());
        for (ui::TextBox* box : periods_[p].hours) box->setEnabled(!cancelled);
        if (!cancelled) return;
    }
}

// An empty name sends the focus back to the list or the box; a given name is locked together with
// the list, so it cannot change while the hours are entered.
void frmCompStraord::txtNameDip_LostFocus() {
    if (txtNameDip.text().empty()) {
        if (cboDipendenti.visible()) {
            cboDipendenti.setEnabled(true);
            cboDipendenti.setFocus();
        } else {
            txtNameDip.setFocus();
        }
        return;
    }
    // mnuNumero_Click leaves the "N" mark when the number of employees is being changed. It is
    // used up here once, and the hours are locked instead of the name, which that menu has already
    // locked.
    if (Label67.caption() == "N") {
        Label67.setCaption("");
        for (int p = 0; p < 3; ++p) {
            for (ui::TextBox* box : periods_[p].hours) box->setEnabled(false);
            periods_[p].total->setEnabled(false);
        }
        mnuDipendenti.setEnabled(false);
        return;
    }
    txtNameDip.setBackColor(kRest);
    txtNameDip.setEnabled(false);
    if (cboDipendenti.visible()) cboDipendenti.setEnabled(false);
}

// The menu is a toggle and its caption holds the state: "Chiudi elenco" means the list is open.
void frmCompStraord::mnuDipendenti_Click() {
    if (mnuDipendenti.caption() == "Chiudi elenco") {
        List1.clear();
        List1.setVisible(false);
        mnuDipendenti.setCaption("Dipendenti inseriti");
        return;
    }
    List1.clear();
    core::RecordFile* employees = On3();
    if (!employees) return;
    const std::int64_t count = employees->recordCount();
    if (count == 0) {
        files_.close(kEmployeeFileNumber);
        return;
    }
    List1.setVisible(true);
    // The height grows by 216 a row up to 7344, which is 34 rows: 10 employees give 2160, 50 give
    // 7344. The minimum is taken in 64 bits, before the narrowing to int.
    List1.setHeight(static_cast<int>(std::min<std::int64_t>(count * 216, 7344)));
    // Rows are added in record order from record 1, and List1_Click relies on this to turn a row
    // into a record number.
    employees->forEachRecord(1, count, [&](std::int64_t, core::ConstBytes employee, core::ReadResult read) {
        if (read == core::ReadResult::Failed) return false;
        List1.addItem(core::getText(employee, Record::Nome.offset, Record::Nome.width));
        return true;
    });
    files_.close(kEmployeeFileNumber);
    mnuDipendenti.setCaption("Chiudi elenco");
}

void frmCompStraord::List1_Click() {
    const int index = List1.listIndex();
    if (index < 0) return;
    // The name is copied now because the list is emptied further down.
    const std::string oldName = List1.list(index);
    cboDipendenti.setVisible(true);
    Dipendenti();
    // List rows count from 0 and records from 1, so the first row gives record "1". Command2_Click
    // reads the number back from this caption.
    Label113.setCaption(std::to_string(index + 1));
    cboDipendenti.setListIndex(-1);
    txtNameDip.setText("");
    Frame16.setVisible(true);
    Text3.setText(oldName);
    // The caption still says "Chiudi elenco", so this call closes the list. The menu then stays
    // disabled until Command3_Click ends the correction.
    mnuDipendenti_Click();
    mnuDipendenti.setEnabled(false);
}

void frmCompStraord::Command2_Click() {
    if (core::trimBlanks(Text4.text()).empty()) {
        tell({"Inserire il nominativo", "Errore"});
        Text4.setFocus();
        return;
    }
    // The record picked from the list may have moved in another window since.
    if (changedSinceActivation("Il nominativo non \u00e8 stato corretto nell'archivio dei dipendenti")) return;
    // The employee's record and the names list are one save: corrected together or not at all.
    const auto recordNumber = static_cast<std::int64_t>(core::leadingNumber(Label113.caption()));
    // Keeps this value when the names file cannot be had or does not list the old name; the
    // employee's record is still corrected, and the list is not refilled.
    Renamed renamed = Renamed::NotListed;
    // Gives back the text of the failure, or nothing on success. The transaction lives inside, so
    // each early return leaves without a commit, and the message is shown once it has ended.
    const std::optional<std::string> failure = [&]() -> std::optional<std::string> {
        core::SaveTransaction save;
        core::RecordFile* employees = On3();
        if (!employees) return files_.lastFailure();
        Record corrected;
        if (!core::patchRecord<Record>(*employees, recordNumber, [&](Record& r) {
                r.set(Record::Nome, Text4.text());
                corrected = r;
            }))
            return describeFailure(*employees);
        if (core::RecordFile* names = files_.get(kNamesFileNumber)) {
            renamed = renameEmployee(*names, Text3.text(), Text4.text());
            if (renamed == Renamed::Failed) return describeFailure(*names);
        }
        if (const std::error_code error = save.commit()) return describeFailure(save.failedFile(), error);
        // record_ takes the corrected copy only after the commit, so a failed save leaves the
        // form's record as it was.
        record_ = corrected;
        return std::nullopt;
    }();
    if (failure)
        tell({core::notDoneBecause("Il nominativo non è stato corretto nell'archivio dei dipendenti", *failure), "Errore"});
    else if (renamed == Renamed::Done)
        Dipendenti();
    // The correction box closes after a failure too; to try again the employee is picked from the
    // list once more.
    Command3_Click();
}

// Ends a correction, whether cancelled or carried out. Clearing Label113 drops the picked record
// number, and the menu that List1_Click disabled is opened again.
void frmCompStraord::Command3_Click() {
    Frame16.setVisible(false);
    Text3.setText("");
    Text4.setText("");
    Label113.setCaption("");
    mnuDipendenti.setEnabled(true);
    cboDipendenti.setEnabled(true);
    cboDipendenti.setFocus();
}

}  // namespace overtime
