#pragma once
// A click that reads, at the click, all it stores, and leaves nothing on show resting on what it
// read (a run worked out from the files and stored, a list printed from the totals it brings up to
// date). Standing while the click runs, it notes the click's reads apart: the click's save is
// checked against them alone, so another window's change before the click does not refuse it,
// and once the click is over they are dropped, so that they refuse none of the form's later saves.
// The form's own notes stand as they were (core/form_reads.h).
#include "core/form_reads.h"

#include <optional>

namespace ui {

class Form;

class ClickReadingAfresh {
public:
    explicit ClickReadingAfresh(Form& form);
    ~ClickReadingAfresh();
    ClickReadingAfresh(const ClickReadingAfresh&) = delete;
    ClickReadingAfresh& operator=(const ClickReadingAfresh&) = delete;

private:
    Form& form_;
    core::FormReads reads_;
    std::optional<core::ReadingAs> reading_;
};

}  // namespace ui
