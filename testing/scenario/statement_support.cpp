/*
 * Turns tokens into forms, controls, numbers and paths, and reports the outcome of a step. The
 * lookups and conversions record a failure on the step themselves and then return null or nullopt,
 * so a caller only has to stop, without failing the step again.
 */
#include "testing/scenario/statement_support.h"

#include "core/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/control.h"
#include "platform/ui/user_actions.h"

#include <charconv>

namespace harness {

// Writes the escapes that splitStatement reads back, so the two must change together: a"b becomes
// "a\"b". Other characters pass through unchanged.
std::string quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
    return out + "\"";
}

ui::Form* loadedForm(Step& step, const std::string& name) {
    ui::Form* form = step.session.app.findLoaded(name);
    if (!form) step.fail(name + " is not loaded");
    return form;
}

ui::Control* controlOf(Step& step, const Token& token) {
    const auto dot = token.text.find('.');
    // Splits at the first dot, so a.b.c means control b.c of form a. Either side being empty is
    // refused, and so is a quoted token.
    if (token.quoted || dot == std::string::npos || dot == 0 || dot + 1 == token.text.size()) {
        step.fail("expected FORM.CONTROL, found " + quote(token.text));
        return nullptr;
    }
    ui::Form* form = loadedForm(step, token.text.substr(0, dot));
    if (!form) return nullptr;
    const std::string name = token.text.substr(dot + 1);
    ui::Control* control = form->findControl(name);
    if (!control) step.fail(form->className() + " has no control " + name);
    return control;
}

std::optional<long long> wholeArg(Step& step, const Token& token, const char* what) {
    long long v = 0;
    const auto& t = token.text;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The end check refuses trailing text such as 12x, and ec catches overflow. A leading minus is
    // accepted, a leading plus is not.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) {
        step.fail(std::string(what) + " must be a whole number, found " + quote(t));
        return std::nullopt;
    }
    return v;
}

std::optional<std::filesystem::path> dataPath(Step& step, const Token& token) {
    const std::filesystem::path relative(token.text);
    if (token.text.empty() || relative.is_absolute()) {
        step.fail("a path relative to the data root is needed, found " + quote(token.text));
        return std::nullopt;
    }
    for (const auto& part : relative) {
        // Compares whole path components: a..b is accepted, but a/../b is refused even though it
        // would end up under the root.
        if (part == "..") {
            step.fail("a path may not leave the data root: " + quote(token.text));
            return std::nullopt;
        }
    }
    return core::resolvePath(step.session.dataRoot(), relative);
}

void check(Step& step, const ui::ActionResult& result) {
    // Success records nothing here, unlike expectEqual, which counts a pass.
    if (!result) step.fail(result.why);
}

void expectEqual(Step& step, const std::string& found, const std::string& expected) {
    if (found == expected) step.pass();
    else step.fail("found " + quote(found));
}

}  // namespace harness
