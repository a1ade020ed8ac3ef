#pragma once
// The pay parameters form: the employees' hourly overtime tariffs by staff category (first tab),
// the municipal secretaries' tab that cannot be opened, and the contribution rates (third tab).
// Each tab keeps its own parameter file open as file number 1 and reloads it whenever the form
// becomes active again. The form also carries the controls of the tariff-set panel, hidden, and
// the adjustment panel ("Conguaglio"): dated tariff sets and the adjustment of an election's
// overtime at their tariffs.
#include "core/part_record_fields.h"
#include "core/record_file.h"
#include "parameters/adjustment_run.h"
#include "parameters/tariff_grid.h"
#include "parameters/tariff_table_entry.h"
#include "platform/db/binding.h"
#include "platform/ui/ui.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace parameters {

inline constexpr const char* kParametersTitle = "Parametri di riferimento";

class frmParametri : public ui::Form {
public:
    explicit frmParametri(ui::Application& app);

    ui::TabStrip SSTab1{*this, "SSTab1"};

    // --- "Compensi orari Dipendenti": one line per table row (index 0 is row 1) ---
    ui::Label lblColCategoria{*this, "lblColCategoria"};
    std::array<ui::Label, 3> lblColKind{{{*this, "lblColDay"}, {*this, "lblColFn"}, {*this, "lblColNf"}}};
    ui::Label& rowLabel(std::size_t row) { return *rowLabels_[row]; }
    ui::TextBox& tariffBox(std::size_t row, HourKind kind) { return *tariffBoxes_[row][static_cast<int>(kind)]; }
    ui::CheckBox& rowCheck(std::size_t row) { return *rowChecks_[row]; }

    ui::CheckBox Check20{*this, "Check20"};
    ui::CommandButton cmdSalva{*this, "cmdSalva"};
    ui::CommandButton cmdStampa{*this, "cmdStampa"};
    ui::Label Label26{*this, "Label26"};  // the status line naming the set in use
    ui::Label Label31{*this, "Label31"};  // hidden: marker of the set in use
    ui::Label Label30{*this, "Label30"};  // hidden: marker of the set last loaded by "Nuove tariffe"

    // The tariff-set panel; hidden, nothing shows it.
    ui::CheckBox Check45{*this, "Check45"};
    ui::CommandButton cmdTarNuove{*this, "cmdTarNuove"};
    ui::CommandButton cmdTarVecchie{*this, "cmdTarVecchie"};
    ui::CommandButton cmdAggTar{*this, "cmdAggTar"};
    ui::ComboBox Combo1{*this, "Combo1"};
    ui::ComboBox Combo2{*this, "Combo2"};
    ui::TextBox txtDataEle{*this, "txtDataEle"};

    // The adjustment panel: "Conguaglio" shows the pickers, the effective date and its button.
    ui::CheckBox Check46{*this, "Check46"};
    ui::ComboBox cboDeco{*this, "cboDeco"};
    ui::CommandButton cmdCrea{*this, "cmdCrea"};
    ui::Label lblDeco{*this, "lblDeco"};

    // --- "Contributi Previdenziali" ---
    std::array<ui::Label, 4> lblRate{{{*this, "lblContrPrev"}, {*this, "lblIrapEnte"}, {*this, "lblContrDip"},
                                      {*this, "lblFonCre"}}};
    ui::TextBox txtContrPrev{*this, "txtContrPrev"};
    ui::TextBox txtIrapEnte{*this, "txtIrapEnte"};
    ui::TextBox txtContrDip{*this, "txtContrDip"};
    ui::TextBox txtFonCre{*this, "txtFonCre"};
    ui::CheckBox Check22{*this, "Check22"};
    ui::CheckBox Check23{*this, "Check23"};
    ui::CheckBox Check24{*this, "Check24"};
    ui::CheckBox Check25{*this, "Check25"};
    ui::CheckBox Check26{*this, "Check26"};
    ui::CommandButton cmdSalva2{*this, "cmdSalva2"};

    ui::Menu mnuEsci{*this, "mnuEsci"};

    // The report table the printout fills.
    db::Binding Data1;

    void reloadAfterRefusal() override;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void wireEvents();

    void SSTab1_Click(int previousTab);
    void loadTariffPage();
    void loadRatesPage();
    void Label31_Change();
    void lblDeco_Change();
    void mnuEsci_Click();

    void cmdSalva_Click();
    void cmdSalva2_Click();
    void cmdStampa_Click();
    bool salvanuove();
    bool salvavecchie();
    // Stores the page as record 1 of the parameter file `fileName`, opened as file 1, with
    // `marker` in every row. False, after telling the person, when nothing was written.
    bool storeTariffPage(std::string_view fileName, std::string_view marker);
    // The 96 boxes as a table with the labels' captions. Nothing, after telling the person and
    // opening the row of the box for the correction, when a box is not an amount.
    std::optional<core::EmployeeTariffTable> readTariffPage(std::string_view marker);

    // The adjustment panel (frm_parametri_adjustment.cpp).
    void Check46_Click();
    void closeAdjustmentPanel();
    void Combo1_Click();
    void Combo2_Click();
    void cboDeco_Click();
    void txtDataEle_LostFocus();
    // Stores the page as the dated set of the date in "Decorrenza nuove tariffe".
    void Conguagli();
    // Loads the dated set named by lblDeco into the page.
    void Conguaglia();
    void cmdCrea_Click();
    void Conguaglio1(AdjustmentRun& run);

    void Check45_Click();
    void cmdTarNuove_Click();
    void cmdTarVecchie_Click();

    void rowCheck_Click(std::size_t row);
    void Check20_Click();
    void rateCheck_Click(ui::CheckBox& check, ui::TextBox& box);
    void Check26_Click();
    void tariffBox_GotFocus(ui::TextBox& box);

    // Opens `fileName` of "Params" as file 1; nullptr, after telling the person, when it cannot.
    core::RecordFile* openParameterFile(std::string_view fileName, std::size_t recordLength);
    // Record 1 of a parameter file: what it holds of it, told when it holds only a part, or nothing,
    // after telling the person, when it cannot be read.
    template <class Record>
    std::optional<core::HeldRecord> readParameterRecord(core::RecordFile& file, Record& record);
    // The tariffs of `table` in the page's boxes; a box whose field lies past the first `held`
    // bytes (a table cut short) is left empty, never shown as an amount it does not hold.
    void showTariffs(const core::EmployeeTariffTable& table, std::size_t held = core::EmployeeTariffTable::kSize);
    TariffCaptions rowCaptions() const;
    TariffBoxTexts tariffTexts() const;
    std::array<ui::TextBox*, 4> rateBoxes() { return {&txtContrPrev, &txtIrapEnte, &txtContrDip, &txtFonCre}; }
    std::array<ui::CheckBox*, 4> rateChecks() { return {&Check22, &Check23, &Check24, &Check25}; }
    void TipoElezioni();
    bool tabLoaded_ = false;

    std::array<std::unique_ptr<ui::Label>, core::kTariffRows> rowLabels_;
    std::array<std::array<std::unique_ptr<ui::TextBox>, 3>, core::kTariffRows> tariffBoxes_;
    std::array<std::unique_ptr<ui::CheckBox>, core::kTariffRows> rowChecks_;
};

}  // namespace parameters
