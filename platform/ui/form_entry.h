#pragma once
// An entry point one form offers the others (a typed call: the payments form taking an election's
// adjustment, the calculator opening for a member), called as the offering form's own handler
// whoever calls it. What the entry reads is the called form's own read, its changes count as its
// own (and its caller's, still standing below it), and a save it makes that is refused reloads
// the called form (core/form_reads.h, form_handler.h): just as when the person acts on that form.
// Reached through Application::entry(), the one way a form calls another's code.
#include "platform/ui/form_handler.h"

namespace ui {

class Form;

template <class Entry>
class FormEntry {
public:
    FormEntry() = default;
    FormEntry(Form& form, Entry& entry) : form_(&form), entry_(&entry) {}

    explicit operator bool() const { return entry_ != nullptr; }

    // One call, `entry->name(...)`: the form's handler stands until the call returns.
    class Call {
    public:
        Call(Form& form, Entry* entry) : handler_(form), entry_(entry) {}
        Entry* operator->() const { return entry_; }

    private:
        FormHandler handler_;
        Entry* entry_;
    };
    Call operator->() const { return Call(*form_, entry_); }

private:
    Form* form_ = nullptr;
    Entry* entry_ = nullptr;
};

}  // namespace ui
