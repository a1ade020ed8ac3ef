// The authorisation form's tariff step: the grid of the categories and the one picked.
#include "core/records/employee_tariff_table.h"
#include "core/text_case.h"
#include "core/numbered_file.h"
#include "core/part_record_fields.h"
#include "overtime/forms/frm_comp_straord.h"
#include "overtime/forms/tariff_grid.h"

namespace overtime {

void frmCompStraord::cmdTariffe_Click() {
    Frame3.setCaption("Tariffe Dipendenti compenso lavoro straordinario");
    Label87.setCaption("Dipendente: " + core::upperCase(txtNameDip.text()));
    core::RecordFile* tariffs = files_.On1();
    if (tariffs && tariffs->holdsBytes()) {
        core::EmployeeTariffTable table;
        // A table held only in part is none: no tariff of it prices anything (the file is told).
        const core::HeldRecord read = core::readHeldRecord(*tariffs, table);
        if (read.state != core::HeldRecord::State::Whole) {
            if (read.state == core::HeldRecord::State::Failed)
                tell(core::cannotReadMessage(read.failure, "Tariffe"));
            cmdSalva.setEnabled(false);
            return;
        }
        fillTariffGrid(MSFlexGrid1, table, read.held);
        MSFlexGrid1.setVisible(true);
        Frame3.setVisible(true);
    }
    cmdSalva.setEnabled(false);
}

void frmCompStraord::MSFlexGrid1_Click() {
    if (MSFlexGrid1.col() > 0) return;
    // The pick compares the caption at its stored width, as the grid holds it (the box drops the padding).
    const std::string picked = MSFlexGrid1.text();
    Text1.setText(picked);
    core::RecordFile* tariffs = files_.On1();
    if (!tariffs || !tariffs->holdsBytes()) return;
    core::EmployeeTariffTable table;
    const core::HeldRecord read = core::readHeldRecord(*tariffs, table);
    if (!read.stored()) return;
    // A pick that no longer matches the table leaves nothing to save; one that does goes on to the
    // save, so that a second Enter does not open the grid again.
    if (takeTariffPick(table, picked, {txtCompDf, txtCompNof, txtCompNef, lblCat, lblCat2}, MSFlexGrid1, Frame3)) {
        cmdSalva.setEnabled(true);
        cmdSalva.setFocus();
    }
}

void frmCompStraord::Frame3_Click() {
    Frame3.setVisible(false);
    MSFlexGrid1.setVisible(false);
}

}  // namespace overtime
