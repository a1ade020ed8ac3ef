#pragma once
// A menu entry: a caption ("&" marks the access key), Enabled, Visible, Checked, and Click.
// Entries form a tree under the form's menu bar: top menus have no parent.
#include "platform/ui/captioned_control.h"

#include <vector>

namespace ui {

class Menu : public CaptionedControl {
public:
    Menu(Form& form, std::string name, Menu* parent = nullptr);

    // The caption as shown, without the access-key marks ("&&" shows one "&").
    std::string shownCaption() const;
    bool checked() const { return checked_; }
    void setChecked(bool v) { checked_ = v; notify(Property::Checked); }

    Menu* parentMenu() const { return parent_; }
    const std::vector<Menu*>& children() const { return children_; }

    bool takesFocusKind() const override { return false; }

private:
    bool checked_ = false;
    Menu* parent_;
    std::vector<Menu*> children_;
};

}  // namespace ui
