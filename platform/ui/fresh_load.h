#pragma once
// A load the person asks for that puts up afresh what a form shows (its search, its activation),
// standing while the load runs. What the load reads is noted apart; once the form says the load is
// done, the files it read count as read now, so that a change another window made before this load
// does not refuse the form's later save: the form shows what the file holds since that change. The
// files of any other election than the one it loaded are dropped from the form's notes, as nothing
// on show rests on them any more, and so are the files first read by the steps after the load
// before it: their next read notes them afresh. The parameter files read at the form's Load keep
// their first count. A load that stops half way (a bad choice, a file that cannot be read) leaves
// the form's notes as they were (core/form_reads.h).
#include "core/form_reads.h"

#include <optional>

namespace ui {

class Form;

class FreshLoad {
public:
    explicit FreshLoad(Form& form);
    ~FreshLoad();
    FreshLoad(const FreshLoad&) = delete;
    FreshLoad& operator=(const FreshLoad&) = delete;

    // What the form shows was put up by this load.
    void loaded() { loaded_ = true; }

private:
    Form& form_;
    core::FormReads reads_;
    std::optional<core::ReadingAs> reading_;
    bool loaded_ = false;
};

}  // namespace ui
