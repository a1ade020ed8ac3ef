#pragma once
// What the statement handlers share: finding forms and controls by name, numbers, paths under
// the data root, and quoting values in failure lines.
#include "testing/scenario/scenario_runner.h"

#include <filesystem>
#include <optional>
#include <string>

namespace ui {
class Control;
class Form;
struct ActionResult;
}  // namespace ui

namespace harness {

// A value as a scenario writes it: in double quotes, with \" \\ \r \n \t escaped.
std::string quote(const std::string& text);

// The loaded form of that name; fails the step when there is none (it is not loaded by this).
ui::Form* loadedForm(Step& step, const std::string& name);
// "FORM.CONTROL" of a loaded form; fails the step when either is missing.
ui::Control* controlOf(Step& step, const Token& token);

std::optional<long long> wholeArg(Step& step, const Token& token, const char* what);
// A path relative to the data root with "/" between names, matched without regard to case.
// Absolute paths and ".." are refused: a scenario stays inside its data root.
std::optional<std::filesystem::path> dataPath(Step& step, const Token& token);

// Fails the step with the reason when a user action was refused.
void check(Step& step, const ui::ActionResult& result);

// Compares and counts: passes, or fails with `found` shown quoted.
void expectEqual(Step& step, const std::string& found, const std::string& expected);

}  // namespace harness
