#pragma once
// A form: one class per window of the program, one instance per class at a time.
//
// A form class derives from ui::Form, keeps its controls as members (built with *this and the
// control's name) and overrides the Form_ handlers it has:
//
//     class frmSplash : public ui::Form {
//     public:
//         explicit frmSplash(ui::Application& app);   // ui::Form(app, "frmSplash"), wires slots
//         ui::Frame Frame1{*this, "Frame1"};
//         ui::Label lblVersion{*this, "lblVersion"};
//         ui::Timer Timer1{*this, "Timer1"};
//     protected:
//         void Form_Load() override;
//     private:
//         void Frame1_Click();
//     };
//
// The form is reached through its application: app.form<frmSplash>() loads it on first use
// (Form_Load runs, the form stays hidden), show() makes it visible and active, unload() runs
// QueryUnload and Unload and drops the instance: the next reference loads a fresh one.
#include "core/form_reads.h"
#include "platform/ui/control.h"
#include "platform/ui/form_handler.h"
#include "platform/ui/message_box.h"
#include "platform/ui/widget.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class Application;
class Control;

// Why a form is being unloaded, as QueryUnload receives it.
namespace unload_mode {
constexpr int FormControlMenu = 0;   // the person closed the window
constexpr int FormCode = 1;          // the program's code unloaded it
}  // namespace unload_mode

class Form : public Widget {
public:
    Form(Application& app, std::string className);
    ~Form() override;

    Application& app() const { return app_; }
    const std::string& className() const { return name(); }

    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    bool keyPreview() const { return keyPreview_; }
    void setKeyPreview(bool v) { keyPreview_ = v; }

    bool loaded() const { return loaded_; }
    bool isActive() const;

    // Visible and active (brought to the front when it is visible already).
    void show();
    void hide();
    // QueryUnload then Unload; either may cancel. Returns whether the form was unloaded.
    bool unload() { return unloadAs(unload_mode::FormCode); }
    void setVisible(bool v) override;

    // A modal message box; the answer returns when the person closed it.
    MsgAnswer msgBox(std::string text, MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None,
                     std::string title = {});

    const std::vector<Control*>& controls() const { return controls_; }
    // The controls in tab order, which is the order of the rows of the form's design.
    std::vector<Control*> tabOrder() const;
    // By name, without regard to case; nullptr when the form has no such control.
    Control* findControl(std::string_view name) const;
    // The control that has the focus: only while the form is active.
    Control* focusedControl() const;
    // The control that has the focus or gets it back when the form is active again.
    Control* activeControl() const { return focus_; }

    // --- used by the runtime (controls, application, user actions); forms do not call these ---
    int addControl(Control& control);
    // A control the form itself keeps, for controls its design makes (captions with no member).
    Control& keepControl(std::unique_ptr<Control> control);
    void runLoad();
    bool unloadAs(int unloadMode);
    bool acceptsFocus() const;
    bool moveFocus(Control* target, FocusReason reason = FocusReason::Program);
    // The focus moved to a way out (way_out.h): the focused control drops what it holds and the
    // focus goes without its LostFocus, nor a pending list choice acting.
    bool moveFocusToWayOut(Control* target);
    void checkFocus();
    // After a user action: a form left with no focused control by it focuses its first control.
    void settleFocus();
    void dropFocusForDeactivation();
    void restoreFocus(Control* preferred, FocusReason reason);
    Control* nextInTabOrder(const Control* from, bool backwards) const;
    void hideWithoutEvents() { visible_ = false; loaded_ = false; }

    // --- the form's own events; a form class overrides those it handles ---
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    virtual void Form_QueryUnload(int& /*cancel*/, int /*unloadMode*/) {}
    virtual void Form_Unload(int& /*cancel*/) {}
    virtual void Form_KeyDown(int& /*keyCode*/, int /*shift*/) {}
    virtual void Form_KeyPress(int& /*keyAscii*/) {}
    virtual void Form_KeyUp(int& /*keyCode*/, int /*shift*/) {}
    virtual void Form_Click() {}
    virtual void Form_DblClick() {}
    virtual void Form_MouseMove(int /*button*/, int /*shift*/, int /*x*/, int /*y*/) {}

    // --- a save refused because a file the form read was changed meanwhile in another window ---
    // What the form's handlers read since it last loaded afresh (core/form_reads.h).
    const core::FormReads& reads() const { return reads_; }
    // Brings the form back to what a fresh open with the same choices shows: the one reload of the
    // form (the same code its search or its activation runs). The runtime calls it once the handler
    // that met the refusal has ended, with the form's notes of what it read forgotten.
    virtual void reloadAfterRefusal() {}

protected:
    void stateChanged() override { checkFocus(); }

private:
    friend class FormHandler;
    friend class FreshLoad;
    friend class ClickReadingAfresh;
    Application& app_;
    std::string caption_;
    core::FormReads reads_;   // what the form's handlers read since it last loaded afresh
    int handlerDepth_ = 0;    // handlers of the form running, nested
    bool keyPreview_ = false;
    bool loaded_ = false;
    bool unloading_ = false;
    std::vector<Control*> controls_;
    std::vector<std::unique_ptr<Control>> keptControls_;
    Control* focus_ = nullptr;
    bool focusLive_ = false;   // focus_ has had GotFocus and not yet LostFocus
    bool focusDropped_ = false;   // the focused control was lost with nothing to take its place
    bool leavingByWayOut_ = false;   // the next move leaves the focused control without LostFocus
};

}  // namespace ui
