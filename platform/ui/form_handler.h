#pragma once
// One handler of a form running: the events of its controls and its own (Load, Activate, keys,
// clicks, timers). While it runs, the record files read are the form's own reads and the changes
// made are the form's own (core/form_reads.h). A save of the form refused because a file it read
// was changed in another window makes the form load again, once its outermost handler is over.
#include "core/form_reads.h"

#include <optional>

namespace ui {

class Form;

class FormHandler {
public:
    explicit FormHandler(Form& form);
    ~FormHandler();
    FormHandler(const FormHandler&) = delete;
    FormHandler& operator=(const FormHandler&) = delete;

private:
    Form& form_;
    std::optional<core::ReadingAs> reading_;
};

}  // namespace ui
