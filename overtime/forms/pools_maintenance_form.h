#pragma once
// What the two pools maintenance forms (the deletion of an employee and the change of the period
// dates) share: the search row, the search of an election with its stored pools, the lock of the
// type and date boxes while the election found is worked on, and the reset that frees them; the
// column of the hours used and of the residue of each period. Each form adds its own lists, its
// figures after the change and its save.
//
// The search row is the first thing on both forms and stays so: the controls a form holds are
// listed in the order it makes them, so every other control is the form's own, in its own place.
#include "core/election_folder.h"
#include "core/form_reads.h"
#include "core/message.h"
#include "core/part_record_fields.h"
#include "core/records/overtime_control_record.h"
#include "overtime/extra_periods.h"
#include "platform/ui/form_design.h"
#include "platform/ui/ui.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace overtime {

// The five boxes of a figure, one per period, named `prefix` followed by the period.
std::array<ui::TextBox, 5> periodBoxes(ui::Form& form, const std::string& prefix);

class PoolsMaintenanceForm : public ui::Form {
public:
    ui::Label lblTipo{*this, "lblTipo"};
    ui::ComboBox Combo1{*this, "Combo1"};
    ui::Label lblDel{*this, "lblDel"};
    ui::TextBox txtDataEle{*this, "txtDataEle"};
    ui::CommandButton cmdRicerca{*this, "cmdRicerca"};
    ui::CommandButton cmdRiavvia{*this, "cmdRiavvia"};

    // The form's one reload: the search reset, and the same election searched again.
    void reloadAfterRefusal() override;

protected:
    // The verdict on the figures after the change: dark red on the control's own ground, light
    // yellow on a dark ground where it reads.
    static constexpr ui::Color kProblemRed = ui::rgb(192, 0, 0);
    static constexpr ui::Color kNoProblemYellow = ui::rgb(255, 255, 128);
    static constexpr ui::Color kNoProblemGround = ui::rgb(0, 0, 128);
    // Colours `verdict` for its verdict; `ground` is its background when there are problems.
    static void colourVerdict(ui::Widget& verdict, bool problems, ui::Color ground);

    // A figure as the boxes show it, and what a box holds as a figure.
    static std::string plain(double value);
    static double valueOf(const ui::TextBox& box);
    // The texts of a figure's five boxes, as a save takes them.
    static std::array<std::string, 5> textsOf(const std::array<ui::TextBox, 5>& boxes);
    // A save's outcome: false, the failure told, when nothing was stored.
    bool stored(const std::optional<core::Message>& failure);
    // Before a save: true when a file the search read changed in another window since (a deletion,
    // a revision, a new employee): told after `notDone`, and the election searched again, so that
    // nothing is written from figures that no longer stand (the form reloaded).
    bool changedSinceSearch(std::string_view notDone, std::string_view title);

    // One situation's columns, a box per period: the pool's individual limit and the pool, the
    // hours used and the residue. The form's own boxes.
    struct PoolColumns {
        std::array<ui::TextBox, 5>* average = nullptr;
        std::array<ui::TextBox, 5>* pool = nullptr;
        std::array<ui::TextBox, 5>* used = nullptr;
        std::array<ui::TextBox, 5>* residue = nullptr;
    };
    // An election the search found, with record 1 of its "Meirin.tvd".
    struct SearchedElection {
        core::ElectionFolder election;
        core::OvertimeControlRecord pools;
    };

    // `extraPeriods`: which of periods 4 and 5 the election of a type and date has, as the form
    // decides it.
    using ExtraPeriodsRule = ExtraPeriods (*)(std::string_view type, std::string_view date);
    PoolsMaintenanceForm(ui::Application& app, std::string className, ExtraPeriodsRule extraPeriods);

    // The design rows of the search row, first in tab order.
    static std::vector<ui::ControlDesign> searchRows();
    // After the form's design: the type list, the date box, the search and the reset, and the
    // residue of the current situation following its hours used.
    void wireSearch(PoolColumns current);

    // Where the two forms differ.
    virtual void showExtraPeriods(bool fourth, bool fifth) = 0;
    virtual void cmdRicerca_Click() = 0;
    virtual void cmdRiavvia_Click() = 0;

    // The election the type and date boxes name, with its pools; nothing when the boxes are
    // incomplete or name no election that can be worked on (told, and the box to mend focused).
    std::optional<SearchedElection> searchElection();
    // A search refused: told, and the date emptied for another.
    void refuseSearch(const core::Message& message);
    // The stored individual limit and pool of each period.
    void showStoredPools(const core::OvertimeControlRecord& pools);
    // Hours used of a period of the searched election (leaving out record `leaveOut` when given),
    // and the residue with them.
    void showHoursUsed(const PoolColumns& columns, int period, std::optional<std::int64_t> leaveOut = std::nullopt);
    void residue(const PoolColumns& columns, int period);
    // The search done: the type and date stay locked until the reset, which is therefore at hand,
    // and the extra periods the election has are shown.
    void lockSearch();
    // The rows of the extra periods the searched election has.
    void showExtraPeriodsOfBoxes();
    // The reset's first steps: the search at hand again, no election searched, the boxes emptied.
    void unlockSearch();

    // The election of the completed search: every later step works on it.
    std::optional<core::ElectionFolder> searched_;
    // The files of the election the search read.
    PoolColumns current_;

private:
    void txtDataEle_LostFocus();

    ExtraPeriodsRule extraPeriods_;
};

}  // namespace overtime
