#pragma once
// A form's design time as data: its caption and size, and one row per control with the
// container it sits in, its twip geometry, its caption and whether it starts hidden, disabled or
// aligned. The rows are in tab order. A form applies its table first thing in its constructor,
// then sets what the table does not hold (colours, tool tips, list items) and wires its events:
//
//     ui::applyDesign(*this, {"Borvantide - Cancellazione elezioni", 7800, 6900, {
//         // in         name          left   top  width height  caption               flags
//         {"",         "lblTipo",       240,  240,  2400,  285, "Tipo di elezione"},
//         {"",         "Combo1",        240,  540,  3600,  315},
//         {"",         "cmdEsegui",    4800, 1080,  2500,  450, "Esegui cancellazione", ui::kDisabled},
//         {"Frame1",   "",              120,  330,   420,  255, "Dal"},   // a label with no member
//         {{"SSTab1", 2}, "txtFonCre", 5400, 3000,  1215,  315, "",      ui::kRightAligned},
//     }});
//
// A row naming no control of the form, a container that is not a frame or tab strip, a caption
// or alignment for a control that has none, or a control that takes the focus and has no row is
// a programming error: applyDesign throws std::logic_error naming the form and the control, so
// the first test that builds the form fails.
#include <string>
#include <vector>

namespace ui {

class Form;

// What a control is at design time besides its place and caption.
enum DesignFlag : unsigned {
    kHidden = 1u << 0,
    kDisabled = 1u << 1,
    kRightAligned = 1u << 2,
    kCentred = 1u << 3,
};

// Where a control sits: on the form (no name), in a frame, or on a page of a tab strip.
struct DesignContainer {
    DesignContainer(const char* frame = "") : name(frame) {}
    DesignContainer(const char* tabStrip, int tabPage) : name(tabStrip), page(tabPage) {}
    DesignContainer(std::string container, int tabPage = -1) : name(std::move(container)), page(tabPage) {}

    std::string name;
    int page = -1;
};

struct ControlDesign {
    DesignContainer in;
    // The control's name. An empty name makes a label the form has no member for: a caption that
    // only names the box beside it, made and kept by the form.
    std::string name;
    // Twips, inside the container.
    int left = 0, top = 0, width = 0, height = 0;
    // The caption; for a tab strip the captions of its tabs, separated by "|", which also gives
    // the number of tabs. Empty: the control keeps the caption it has.
    std::string caption = {};
    unsigned flags = 0;
};

// A menu entry's caption and state; its place in the menu tree is given when the form makes it.
struct MenuDesign {
    std::string name;
    std::string caption;
    unsigned flags = 0;
};

struct FormDesign {
    std::string caption;
    int width = 0, height = 0;   // twips, the window's frame included
    std::vector<ControlDesign> controls;
    std::vector<MenuDesign> menus = {};
};

// Gives the form and its controls the properties of the table, the tab order being the order of
// the rows. A form applies it before it wires its handlers, so that no Change or Click runs.
void applyDesign(Form& form, const FormDesign& design);

}  // namespace ui
