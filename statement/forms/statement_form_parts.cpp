#include "statement/forms/statement_form_parts.h"

#include "core/number_writers.h"
#include "statement/amount_box.h"

namespace statement {

void setShown(std::initializer_list<ui::Control*> controls, bool visible) {
    for (ui::Control* c : controls) c->setVisible(visible);
}

void enable(std::initializer_list<ui::Control*> controls, bool enabled) {
    for (ui::Control* c : controls) c->setEnabled(enabled);
}

std::string amountText(core::Currency amount) { return core::AmountFormat::show(amount); }

core::Currency amountOf(const ui::TextBox& box) { return boxAmount(box.text()).value_or(core::Currency()); }

void paintFrame(ui::Frame& frame, ui::Color color) {
    frame.setBackColor(color);
    for (ui::Control* control : frame.form().controls())
        if (control->container() == &frame &&
            (control->kind() == ui::ControlKind::Label || control->kind() == ui::ControlKind::OptionButton))
            control->setBackColor(color);
}

void colourPrintedMatterOptions(ui::OptionButton& first, ui::OptionButton& second) {
    if (first.value()) {
        first.setForeColor(kOptionChosen);
        second.setForeColor(kOptionOther);
    } else if (second.value()) {
        second.setForeColor(kOptionChosen);
        first.setForeColor(kOptionOther);
    }
}

}  // namespace statement
