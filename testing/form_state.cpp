/*
 * Turns a form into text and compares two such texts. formStateOf() writes one description per
 * named control by way of describe(), which hands lists to itemsOf() and grids to cellsOf().
 * formStateDifferences() then matches controls by name and reports those whose descriptions
 * differ, so a change in the wording made here also changes what tests search for.
 */
#include "testing/form_state.h"

#include "platform/ui/ui.h"

#include <map>

namespace harness {
namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

std::string itemsOf(const ui::ListControl& list) {
    std::string items = " items [";
    for (int i = 0; i < list.listCount(); ++i) items += (i ? ", " : "") + quoted(list.list(i));
    return items + "] index " + std::to_string(list.listIndex());
}

// Gives the size and then the cells, with commas between columns and bars between rows, as in 2x2
// ["Categoria", "Tariffa" | "B8", "11,50"].
std::string cellsOf(const ui::Grid& grid) {
    std::string cells = ' ' + std::to_string(grid.rows()) + 'x' + std::to_string(grid.cols()) + " [";
    for (int r = 0; r < grid.rows(); ++r) {
        cells += r ? " | " : "";
        for (int c = 0; c < grid.cols(); ++c) cells += (c ? ", " : "") + quoted(grid.textMatrix(r, c));
    }
    return cells + "]";
}

// The checks are separate ifs and not a chain, because one control can match several types: a
// check box adds both its caption and its value, as in visible enabled caption "Importo" value 0.
std::string describe(const ui::Control& control) {
    std::string shown = control.visible() ? "visible" : "hidden";
    shown += control.enabled() ? " enabled" : " disabled";
    if (const auto* captioned = dynamic_cast<const ui::CaptionedControl*>(&control))
        shown += " caption " + quoted(captioned->caption());
    if (const auto* box = dynamic_cast<const ui::TextBox*>(&control)) shown += " text " + quoted(box->text());
    if (const auto* check = dynamic_cast<const ui::CheckBox*>(&control)) shown += " value " + std::to_string(check->value());
    if (const auto* option = dynamic_cast<const ui::OptionButton*>(&control))
        shown += option->value() ? " chosen" : " not chosen";
    if (const auto* combo = dynamic_cast<const ui::ComboBox*>(&control)) shown += " text " + quoted(combo->text());
    if (const auto* list = dynamic_cast<const ui::ListControl*>(&control)) shown += itemsOf(*list);
    if (const auto* grid = dynamic_cast<const ui::Grid*>(&control)) shown += cellsOf(*grid);
    if (const auto* strip = dynamic_cast<const ui::TabStrip*>(&control)) shown += " tab " + std::to_string(strip->tab());
    if (const auto* menu = dynamic_cast<const ui::Menu*>(&control)) shown += menu->checked() ? " ticked" : "";
    return shown;
}

}  // namespace

FormState formStateOf(const ui::Form& form, const std::filesystem::path& dataRoot) {
    const std::string root = dataRoot.string();
    const auto placeless = [&root](std::string text) {
        // An empty root would be found at every position, so the text is returned as it is.
        if (root.empty()) return text;
        // The search resumes 6 characters on, the length of "<root>", so the replacement is not
        // searched again. With root /tmp/a, the text /tmp/a/x becomes <root>/x.
        for (std::size_t at = text.find(root); at != std::string::npos; at = text.find(root, at + 6))
            text.replace(at, root.size(), "<root>");
        return text;
    };
    FormState state;
    state.form = form.className() + " caption " + quoted(form.caption()) + (form.visible() ? " visible" : " hidden");
    // Controls without a name are left out, since the comparison looks them up by name.
    for (const ui::Control* control : form.controls())
        if (!control->name().empty()) state.controls.emplace_back(control->name(), placeless(describe(*control)));
    return state;
}

std::string formStateDifferences(const FormState& expected, const FormState& found) {
    std::string differences;
    const auto differ = [&differences](const std::string& what, const std::string& wanted, const std::string& seen) {
        // The found value goes on a second line, indented by the length of the name so that both
        // values start in the same column.
        differences += what + ": expected " + wanted + "\n" + std::string(what.size(), ' ') + "  found    " + seen + "\n";
    };
    if (expected.form != found.form) differ("form", expected.form, found.form);
    // Indexed by name, so the two forms may hold their controls in a different order.
    std::map<std::string, std::string> seen(found.controls.begin(), found.controls.end());
    for (const auto& [name, wanted] : expected.controls) {
        const auto it = seen.find(name);
        if (it == seen.end()) differ(name, wanted, "(no such control)");
        else if (it->second != wanted) differ(name, wanted, it->second);
    }
    return differences;
}

}  // namespace harness
