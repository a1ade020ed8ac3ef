/*
 * Runs the forms of a program: creates them through the registry, tracks the active one and the
 * stacking order, and fires timers as advanceClock moves the clock. Forms are owned by forms_; an
 * unloaded one moves to unloaded_ and lives until the outermost handler ends, so that code still
 * running on it keeps a live object. active_ and zOrder_ hold bare pointers and must be cleared
 * before a form is destroyed. Handlers may open, hide or activate forms themselves, so state is
 * read again after each of them.
 */
#include "platform/ui/application.h"

#include "core/incomplete_files.h"
#include "core/part_record_set_aside.h"
#include "core/paths.h"

#include "platform/print/printer.h"
#include "platform/report/report_engine.h"
#include "platform/ui/control.h"
#include "platform/ui/timer.h"

#include <algorithm>
#include <limits>

namespace ui {

namespace {

// Stand-ins for services nobody installed: a report does not run, printing goes nowhere.
class NoReportEngine : public report::ReportEngine {
public:
    bool run() override { return false; }
    std::string lastError() const override { return "no report engine installed"; }
};

class NoPrinter : public print::Printer {
public:
    void setFont(const std::string&, double) override {}
    void printLine(const std::string&) override {}
    void endDoc() override {}
};

// The running timers of the loaded forms, looked up afresh each time: a Timer handler may load or
// unload forms and start or stop timers.
std::vector<Timer*> runningTimers(const std::vector<std::unique_ptr<Form>>& forms) {
    std::vector<Timer*> timers;
    for (const auto& f : forms) {
        if (!f->loaded()) continue;
        for (Control* c : f->controls()) {
            if (c->kind() != ControlKind::Timer) continue;
            // The kind check above is what makes this downcast valid.
            auto* t = static_cast<Timer*>(c);
            if (t->running()) timers.push_back(t);
        }
    }
    return timers;
}

}  // namespace

Application::Application(const FormRegistry* registry) : registry_(registry) {
    // Files noted by an earlier run on this thread are no part of this one.
    core::clearIncompleteFiles();
    // A save refused over a record held only in part asks the person, in a box of the program.
    core::setPartRecordQuestion([this](const core::Message& question) {
        // Any answer but Yes refuses. With no message box service installed msgBox answers No, so
        // nothing is confirmed unasked.
        return msgBox({question.text, question.title, MsgButtons::YesNo, MsgIcon::Question}) == MsgAnswer::Yes;
    });
}

Application::~Application() {
    // The question holds a pointer to this object, so it is withdrawn before anything is torn
    // down.
    core::setPartRecordQuestion(nullptr);
    // The program is going: no form is asked, no handler runs.
    for (auto& f : forms_) f->hideWithoutEvents();
    active_ = nullptr;
    zOrder_.clear();
    forms_.clear();
    unloaded_.clear();
}

// Returns the loaded form of that class, or creates one and takes it through runLoad first. A
// missing registry, an unknown name and a factory that returns null all end in UnknownForm.
Form* Application::form(std::string_view className) {
    if (Form* f = findLoaded(className)) return f;
    const auto* factory = registry_ ? registry_->find(className) : nullptr;
    if (!factory) throw UnknownForm(className);
    auto owned = (*factory)(*this);
    if (!owned) throw UnknownForm(className);
    Form* f = owned.get();
    adopt(std::move(owned));
    return f;
}

Form* Application::findLoaded(std::string_view className) const {
    for (const auto& f : forms_)
        if (f->loaded() && core::sameName(f->className(), className)) return f.get();
    return nullptr;
}

std::vector<Form*> Application::loadedForms() const {
    std::vector<Form*> out;
    for (const auto& f : forms_)
        if (f->loaded()) out.push_back(f.get());
    return out;
}

Form* Application::mainForm() {
    if (!registry_ || registry_->mainForm().empty()) return nullptr;
    return form(registry_->mainForm());
}

bool Application::start() {
    if (!registry_ || registry_->mainForm().empty()) return false;
    HandlerScope scope(*this);
    Form* main = mainForm();
    main->show();
    return true;
}

void Application::end() {
    if (ended_) return;
    // Set before anything else, so that a listener calling end() again returns at once and
    // leaveHandler shows no more boxes.
    ended_ = true;
    active_ = nullptr;
    zOrder_.clear();
    for (auto& f : forms_) f->hideWithoutEvents();
    notify({AppEventKind::Ended});
    if (depth_ == 0) {
        forms_.clear();
        unloaded_.clear();
    } else {
        // A handler further up the stack may belong to one of these forms, so they are kept until
        // leaveHandler brings the depth to zero.
        for (auto& f : forms_) unloaded_.push_back(std::move(f));
        forms_.clear();
    }
}

MsgAnswer Application::msgBox(MessageBoxRequest request) {
    if (!request.owner) request.owner = active_;
    if (!messageBoxes_) return request.buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
    return messageBoxes_->show(request);
}

report::ReportEngine& Application::reportEngine() {
    static NoReportEngine none;
    return reportEngine_ ? *reportEngine_ : none;
}

print::Printer& Application::printer() {
    static NoPrinter none;
    return printer_ ? *printer_ : none;
}

// Fires due timers in order of their due time, not form by form. With timers due at 30 and 50 and
// a target of 100, the clock goes to 30, the first fires, and the search starts afresh, since its
// handler may have changed the timers. Zero or negative advances do nothing.
void Application::advanceClock(long long ms) {
    if (ms <= 0 || ended_) return;
    HandlerScope scope(*this);
    const long long target = clockMs_ + ms;
    // A runaway timer (a tiny interval over a long advance) cannot hang the program.
    constexpr int kMaxFirings = 1'000'000;
    for (int fired = 0; fired < kMaxFirings && !ended_; ++fired) {
        Timer* next = nullptr;
        // The strict comparison gives a tie to the timer found first, in the order of the forms
        // and their controls.
        for (Timer* t : runningTimers(forms_))
            if (t->dueAt() <= target && (!next || t->dueAt() < next->dueAt())) next = t;
        if (!next) break;
        // An overdue timer must not turn the clock back, hence the maximum.
        clockMs_ = std::max(clockMs_, next->dueAt());
        next->elapse();
    }
    clockMs_ = target;
    // Timers still due here are those left when the firing limit was reached; they are postponed
    // so that the backlog does not carry into the next advance.
    for (Timer* t : runningTimers(forms_))
        if (t->dueAt() <= target) t->postpone(target);
}

void Application::adopt(std::unique_ptr<Form> form) {
    Form& f = *form;
    // The form joins forms_ before it loads, so that formUnloaded can find it if its own loading
    // code unloads it. The reference stays good because only the ownership moves.
    forms_.push_back(std::move(form));
    HandlerScope scope(*this);
    f.runLoad();
    notify({AppEventKind::FormLoaded, &f});
}

void Application::raise(Form& form) {
    // Erasing first keeps each form in the list once; the front is the topmost.
    std::erase(zOrder_, &form);
    zOrder_.insert(zOrder_.begin(), &form);
}

// Hands activity from the old form to this one: focus is dropped, Form_Deactivate runs, then
// Form_Activate, then focus is restored. Every step may run handlers that choose another form, and
// that later choice wins. A form already active is only raised and, if asked, given the preferred
// focus.
void Application::activate(Form& form, Control* preferred, FocusReason reason) {
    if (ended_ || !form.loaded() || !form.visible()) return;
    raise(form);
    if (active_ == &form) {
        if (preferred) form.moveFocus(preferred, reason);
        return;
    }
    if (Form* old = active_) {
        old->dropFocusForDeactivation();
        if (active_ != old) return;   // a LostFocus handler activated another form itself
        // Cleared before the handler runs, so that a non-null value afterwards means the handler
        // activated a form itself.
        active_ = nullptr;
        {
            FormHandler handler(*old);
            old->Form_Deactivate();
        }
        if (active_) return;
    }
    // The handlers of the old form may have hidden or unloaded the one asked for.
    if (!form.loaded() || !form.visible()) {
        activateTopmost();
        return;
    }
    active_ = &form;
    notify({AppEventKind::FormActivated, &form});
    {
        FormHandler handler(form);
        form.Form_Activate();
    }
    if (active_ == &form) form.restoreFocus(preferred, reason);
}

void Application::formShown(Form& form) {
    raise(form);
    notify({AppEventKind::FormShown, &form});
}

void Application::formHidden(Form& form) {
    // Leaving the stacking order first keeps activateTopmost below from considering this form.
    std::erase(zOrder_, &form);
    notify({AppEventKind::FormHidden, &form});
    if (active_ != &form) return;
    form.dropFocusForDeactivation();
    if (active_ != &form) return;
    active_ = nullptr;
    {
        FormHandler handler(form);
        form.Form_Deactivate();
    }
    if (!active_) activateTopmost();
}

void Application::formUnloaded(Form& form) {
    std::erase(zOrder_, &form);
    const bool wasActive = active_ == &form;
    if (wasActive) active_ = nullptr;
    for (auto it = forms_.begin(); it != forms_.end(); ++it) {
        if (it->get() == &form) {
            // Moved rather than destroyed, because the listener notified below and any handler
            // still running use the form.
            unloaded_.push_back(std::move(*it));
            forms_.erase(it);
            break;
        }
    }
    notify({AppEventKind::FormUnloaded, &form});
    if (wasActive) activateTopmost();
}

void Application::activateTopmost() {
    for (Form* f : zOrder_) {
        if (f->loaded() && f->visible() && f->enabled()) {
            activate(*f);
            // Returning right after the call matters: activate changes zOrder_, which invalidates
            // the loop's iterators.
            return;
        }
    }
}

void Application::enterHandler() {
    if (depth_++ == 0) core::forgetIncompleteFiles();
}

// The closing work is done while depth_ is still 1, so handlers run by a message box or by a focus
// change nest inside it and neither repeat it nor destroy unloaded forms early.
void Application::leaveHandler() {
    if (depth_ == 1 && !ended_)
        for (const auto& file : core::takeUntoldIncompleteFiles()) {
            const core::Message told = core::incompleteFileMessage(file, "Attenzione!");
            msgBox({told.text, told.title, MsgButtons::Ok, MsgIcon::Exclamation});
        }
    if (depth_ == 1 && active_ && !ended_) {
        // What the person did is over: an active form whose focused control went with nothing to
        // take its place gives the focus to the first control that can have it now.
        active_->settleFocus();
    }
    if (--depth_ == 0) unloaded_.clear();
}

}  // namespace ui
