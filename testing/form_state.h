#pragma once
// What a person sees of a form, control by control, to compare a form with another of its class
// (the same form after a reload, and one freshly opened in another session): the form's caption,
// and for every control whether it is visible and enabled, its caption, text, value, list items
// and selection, a grid's cells, a tab strip's tab, a menu's tick. Colours, geometry and the
// focus are left out: they follow where the focus has been, not what the form holds.
//
//     const harness::FormState fresh = harness::formStateOf(*freshForm);
//     EXPECT_EQ(harness::formStateDifferences(fresh, harness::formStateOf(*reloaded)), "");
#include "platform/ui/form.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace harness {

struct FormState {
    std::string form;                                          // class name, caption, visibility
    std::vector<std::pair<std::string, std::string>> controls;  // name, what it shows, in the form's order
};

// `dataRoot`, when given, shows as "<root>" wherever a text names a place below it, so that
// forms of two sessions, each on its own data root, compare.
FormState formStateOf(const ui::Form& form, const std::filesystem::path& dataRoot = {});

// One line per difference, naming the control with what `expected` and `found` show of it; ""
// when the two states are alike.
std::string formStateDifferences(const FormState& expected, const FormState& found);

}  // namespace harness
