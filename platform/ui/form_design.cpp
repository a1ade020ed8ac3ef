/*
 * Turns a design table into property settings on a form's controls, in one pass over the rows.
 * Each control row is resolved to a control by name, or to a label made on the spot, and small
 * helpers then set its container, caption, alignment and state. The row's position becomes its tab
 * index. Menu rows follow, and last comes a check for focusable controls without a row. A mismatch
 * throws at once, with the rows before it already applied.
 */
#include "platform/ui/form_design.h"

#include "platform/ui/captioned_control.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/menu.h"
#include "platform/ui/tab_strip.h"
#include "platform/ui/text_box.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace ui {
namespace {

[[noreturn]] void designError(const Form& form, std::string_view name, std::string_view problem) {
    throw std::logic_error("Design of " + form.className() + ": \"" + std::string(name) + "\" " + std::string(problem));
}

Control& controlNamed(Form& form, const std::string& name) {
    Control* control = form.findControl(name);
    if (!control) designError(form, name, "is no control of the form");
    return *control;
}

// A row with no name: a caption label the form keeps, named lblCaption1, lblCaption2, ... in row order.
Control& captionLabel(Form& form, int& made) {
    return form.keepControl(std::make_unique<Label>(form, "lblCaption" + std::to_string(++made)));
}

void placeIn(Form& form, Control& control, const DesignContainer& in) {
    if (in.name.empty()) return;
    Control* container = form.findControl(in.name);
    if (!container) designError(form, control.name(), "is placed in \"" + in.name + "\", which is no control of the form");
    // The page tells which kind of container is meant: a negative one asks for a frame, 0 or more
    // for a tab strip. A frame given with page 0, or a tab strip without a page, falls through to
    // the error.
    if (auto* frame = dynamic_cast<Frame*>(container); frame && in.page < 0) {
        control.placeIn(*frame);
    } else if (auto* strip = dynamic_cast<TabStrip*>(container); strip && in.page >= 0) {
        control.placeIn(*strip, in.page);
    } else {
        designError(form, control.name(), "is placed in \"" + in.name + "\", which is no frame or tab strip page");
    }
}

void setTabCaptions(TabStrip& strip, std::string_view captions) {
    std::vector<std::string_view> parts;
    // "Primo|Secondo|Terzo" has bars at 5 and 13, so the parts start at 0, 6 and 14. The loop ends
    // after the part with no bar behind it; a bar at the very end therefore adds a last tab with
    // an empty caption.
    for (std::size_t start = 0;;) {
        const std::size_t bar = captions.find('|', start);
        parts.push_back(captions.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    strip.setTabs(static_cast<int>(parts.size()));
    for (std::size_t i = 0; i < parts.size(); ++i) strip.setTabCaption(static_cast<int>(i), std::string(parts[i]));
}

void setCaption(Form& form, Control& control, const std::string& caption) {
    if (caption.empty()) return;
    if (auto* captioned = dynamic_cast<CaptionedControl*>(&control)) captioned->setCaption(caption);
    else if (auto* strip = dynamic_cast<TabStrip*>(&control)) setTabCaptions(*strip, caption);
    else designError(form, control.name(), "has no caption");
}

void setAlignment(Form& form, Control& control, unsigned flags) {
    if ((flags & (kRightAligned | kCentred)) == 0) return;
    // With both flags set, right wins; with neither, the control keeps the alignment it has.
    const Alignment alignment = (flags & kRightAligned) ? Alignment::Right : Alignment::Center;
    if (auto* label = dynamic_cast<Label*>(&control)) label->setAlignment(alignment);
    else if (auto* box = dynamic_cast<TextBox*>(&control)) box->setAlignment(alignment);
    else designError(form, control.name(), "has no alignment");
}

// The flags only switch off: a row without them leaves visibility and enabling as they were.
void setState(Control& control, unsigned flags) {
    if (flags & kHidden) control.setVisible(false);
    if (flags & kDisabled) control.setEnabled(false);
}

}  // namespace

void applyDesign(Form& form, const FormDesign& design) {
    form.setCaption(design.caption);
    form.move(0, 0, design.width, design.height);

    std::vector<const Control*> listed;
    int captionLabels = 0;
    int tabIndex = 0;
    // Containers are looked up among the form's controls, not the rows, so a row may name a frame
    // whose own row comes later.
    for (const ControlDesign& row : design.controls) {
        Control& control = row.name.empty() ? captionLabel(form, captionLabels) : controlNamed(form, row.name);
        placeIn(form, control, row.in);
        control.move(row.left, row.top, row.width, row.height);
        setCaption(form, control, row.caption);
        setAlignment(form, control, row.flags);
        setState(control, row.flags);
        control.setTabIndex(tabIndex++);
        listed.push_back(&control);
    }
    // Menus get no tab index and do not enter the list of controls that have a row.
    for (const MenuDesign& row : design.menus) {
        Control& control = controlNamed(form, row.name);
        if (!dynamic_cast<Menu*>(&control)) designError(form, row.name, "is listed with the menus but is no menu");
        setCaption(form, control, row.caption);
        setState(control, row.flags);
    }

    // A control that takes the focus and has no row would take a place in the tab order that
    // nobody chose.
    for (const Control* control : form.controls())
        if (control->takesFocusKind() && std::find(listed.begin(), listed.end(), control) == listed.end())
            designError(form, control->name(), "takes the focus and has no row in the design");
}

}  // namespace ui
