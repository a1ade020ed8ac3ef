/*
 * Links the task forms to one another through a single table of form and control names.
 * taskFormType walks the table as written and only looks at forms already loaded, while
 * appendTaskFormDates walks it by fillOrder and asks the application for each form. A control that
 * is missing or is not a combo box is passed over without an error.
 */
#include "forms_common/task_date_pickers.h"

#include "forms_common/election_pickers.h"
#include "platform/ui/combo_box.h"

#include <algorithm>
#include <vector>

namespace forms_common {
namespace {

// The task forms' election pickers, in the order the type is looked for among the shown ones.
struct TaskPickers {
    std::string_view form;
    std::string_view typePicker;
    std::string_view datePicker;
    // Must differ between rows, because std::sort does not keep the order of equal elements.
    int fillOrder;
};
constexpr TaskPickers kTaskPickers[] = {
    {"frmModSeggi", "Combo1", "Combo3", 6},       {"frmModSpeciale", "Combo1", "Combo3", 7},
    {"frmVersamenti", "Combo1", "Combo2", 2},     {"frmModStraord", "Combo1", "cmbElezioni", 5},
    {"frmInsRend", "Combo1", "Combo2", 3},        {"frmModRend", "Combo1", "Combo2", 4},
    {"frmParametri", "Combo1", "Combo2", 8},
};

ui::ComboBox* comboOf(ui::Form& form, std::string_view name) {
    return dynamic_cast<ui::ComboBox*>(form.findControl(name));
}

}  // namespace

std::string taskFormType(ui::Application& app, std::string_view fallback) {
    for (const TaskPickers& task : kTaskPickers) {
        ui::Form* form = app.findLoaded(task.form);
        if (!form || !form->visible()) continue;
        if (ui::ComboBox* picker = comboOf(*form, task.typePicker)) return picker->text();
        // The first visible form settles the search: without its picker the fallback is used, and
        // later forms are not tried.
        break;
    }
    return std::string(fallback);
}

void appendTaskFormDates(ui::Application& app, std::string_view type) {
    std::vector<const TaskPickers*> byFillOrder;
    for (const TaskPickers& task : kTaskPickers) byFillOrder.push_back(&task);
    std::sort(byFillOrder.begin(), byFillOrder.end(), [](auto* a, auto* b) { return a->fillOrder < b->fillOrder; });
    for (const TaskPickers* task : byFillOrder) {
        // Checking the registry first keeps app.form from being asked for a form this program does
        // not have.
        if (!app.registry() || !app.registry()->find(task->form)) continue;   // not in the program
        if (ui::Form* form = app.form(task->form))
            if (ui::ComboBox* picker = comboOf(*form, task->datePicker)) DataEle(type, {picker});
    }
}

}  // namespace forms_common
