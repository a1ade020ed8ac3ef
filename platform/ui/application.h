#pragma once
// The running program as its forms see it: the one instance of each form class, the active
// form, the clock that drives the timers, and the services behind interfaces (message boxes,
// report engine, printer). Tests, the scenario runner and the desktop each make one.
#include "core/file_numbers.h"
#include "platform/ui/form.h"
#include "platform/ui/form_entry.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "platform/ui/observers.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace report { class ReportEngine; }
namespace print { class Printer; }

namespace ui {

class Control;

// A form asked for by a class name that no registry entry has.
class UnknownForm : public std::logic_error {
public:
    explicit UnknownForm(std::string_view className)
        : std::logic_error("no form named \"" + std::string(className) + "\" is registered") {}
};

// MenuBarEntered: F10 or Alt alone put the keyboard on the form's menu bar (a front-end shows it
// and lets the person walk the menus with the keys).
enum class AppEventKind {
    FormLoaded, FormShown, FormHidden, FormActivated, FormUnloaded, FocusChanged, MenuBarEntered, Ended
};

struct AppEvent {
    AppEventKind kind;
    Form* form = nullptr;        // the form concerned
    Control* control = nullptr;  // FocusChanged: the control that has the focus now, or nullptr
};

class Application {
public:
    explicit Application(const FormRegistry* registry = nullptr);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one instance of form class F; referring to a form that is not loaded loads it
    // (Form_Load runs) and leaves it hidden.
    template <class F>
    F& form() {
        for (auto& f : forms_)
            if (auto* p = dynamic_cast<F*>(f.get()); p && p->loaded()) return *p;
        auto owned = std::make_unique<F>(*this);
        F& ref = *owned;
        adopt(std::move(owned));
        return ref;
    }
    // The same by class name through the registry. A name nobody registered is a mistake in the
    // program, not a state to handle: it throws UnknownForm.
    Form* form(std::string_view className);
    // A loaded form by class name, without loading it.
    Form* findLoaded(std::string_view className) const;
    // The entry point `Entry` another form offers (form_entry.h): of the form of that class name,
    // loaded first if it is not; none when the program has no such form or it offers no such entry.
    template <class Entry>
    FormEntry<Entry> entry(std::string_view className) {
        if (!findLoaded(className) && (!registry_ || !registry_->find(className))) return {};
        return entryOf<Entry>(form(className));
    }
    // The same of a loaded form only; none when the form is not loaded.
    template <class Entry>
    FormEntry<Entry> loadedEntry(std::string_view className) const {
        return entryOf<Entry>(findLoaded(className));
    }
    std::vector<Form*> loadedForms() const;
    Form* activeForm() const { return active_; }
    const FormRegistry* registry() const { return registry_; }

    // The registered main window, loaded if it is not; nullptr when none is registered.
    Form* mainForm();
    // Loads and shows the registered main window. False when there is none.
    bool start();
    // Ends the program at once: no form is asked, every form goes.
    void end();
    bool ended() const { return ended_; }

    // Services. Each may be left unset: message boxes then answer OK (and No to a question),
    // reports do not run and printing goes nowhere.
    void setMessageBoxes(MessageBoxService* service) { messageBoxes_ = service; }
    MsgAnswer msgBox(MessageBoxRequest request);
    void setReportEngine(report::ReportEngine* engine) { reportEngine_ = engine; }
    report::ReportEngine& reportEngine();
    void setPrinter(print::Printer* printer) { printer_ = printer; }
    print::Printer& printer();

    // The program's file numbers: every form reaches the record files it opened under a number
    // here, and so do the other forms that close or reuse those numbers.
    core::FileNumbers& files() { return files_; }

    // Milliseconds since the application started; timers fire only when the clock advances.
    long long clockMs() const { return clockMs_; }
    void advanceClock(long long ms);

    [[nodiscard]] Subscription subscribe(Observers<AppEvent>::Listener listener) {
        return observers_.subscribe(std::move(listener));
    }

    // --- used by the runtime; forms do not call these ---
    void adopt(std::unique_ptr<Form> form);
    void activate(Form& form, Control* preferred = nullptr, FocusReason reason = FocusReason::Program);
    void formShown(Form& form);
    void formHidden(Form& form);
    void formUnloaded(Form& form);
    int focusSerial() const { return focusSerial_; }
    int bumpFocusSerial() { return ++focusSerial_; }
    void notify(const AppEvent& event) { observers_.notify(event); }
    // Unloaded forms live on until no handler runs any more; then they are destroyed. What the
    // person did ends with the outermost handler: each file found incomplete on the way and not
    // told yet is told then, or before any box the action shows earlier.
    void enterHandler();
    void leaveHandler();

private:
    template <class Entry>
    static FormEntry<Entry> entryOf(Form* form) {
        auto* entry = dynamic_cast<Entry*>(form);
        return entry ? FormEntry<Entry>(*form, *entry) : FormEntry<Entry>();
    }
    // Tells each file found incomplete and not told yet, each in a box of its own.
    void tellIncompleteFiles();
    void activateTopmost();
    void raise(Form& form);

    const FormRegistry* registry_;
    core::FileNumbers files_;
    std::vector<std::unique_ptr<Form>> forms_;
    std::vector<std::unique_ptr<Form>> unloaded_;
    std::vector<Form*> zOrder_;   // visible forms, the front one first
    Form* active_ = nullptr;
    bool ended_ = false;
    int depth_ = 0;
    int focusSerial_ = 0;
    long long clockMs_ = 0;
    MessageBoxService* messageBoxes_ = nullptr;
    report::ReportEngine* reportEngine_ = nullptr;
    print::Printer* printer_ = nullptr;
    Observers<AppEvent> observers_;
};

// Keeps the unloaded forms alive while a user action or a timer runs handlers.
class HandlerScope {
public:
    explicit HandlerScope(Application& app) : app_(app) { app_.enterHandler(); }
    ~HandlerScope() { app_.leaveHandler(); }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

private:
    Application& app_;
};

}  // namespace ui
