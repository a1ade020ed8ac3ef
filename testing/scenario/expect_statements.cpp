// Expectations on what a person sees: forms, controls, message boxes and printed lines.
#include "platform/ui/ui.h"
#include "testing/scenario/builtin_statements.h"
#include "testing/scenario/statement_support.h"

#include <cctype>

namespace harness {

namespace {

// Only plain digits count: a sign, a quoted token or an empty one gives false. The cast is needed
// because std::isdigit is undefined for negative char values, which accented letters can have.
bool isNumber(const Token& t) {
    if (t.quoted || t.text.empty()) return false;
    for (char c : t.text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// The one text a control shows: its text, or its caption for captioned controls.
std::optional<std::string> shownText(const ui::Control& c) {
    // The caption test comes before the switch, so a captioned control answers with its caption
    // whatever its kind.
    if (const auto* captioned = dynamic_cast<const ui::CaptionedControl*>(&c)) return captioned->caption();
    using K = ui::ControlKind;
    switch (c.kind()) {
    case K::TextBox: return static_cast<const ui::TextBox&>(c).text();
    case K::ComboBox: return static_cast<const ui::ComboBox&>(c).text();
    case K::ListBox: return static_cast<const ui::ListBox&>(c).text();
    case K::Grid: return static_cast<const ui::Grid&>(c).text();
    case K::TabStrip: {
        const auto& strip = static_cast<const ui::TabStrip&>(c);
        // A tab strip shows several captions; the one of the current tab stands for it.
        return strip.tabCaption(strip.tab());
    }
    // No value is different from empty text: it lets expectControl say that the control shows no
    // text, where an empty string would be compared as if it had been shown.
    default: return std::nullopt;
    }
}

// The number behind "value" depends on the kind: the state of a check box, 1 or 0 for an option
// button, the selected index of a list or combo box, the current tab of a strip. Other kinds give
// nothing, and expectControl fails the step.
std::optional<int> valueOf(const ui::Control& c) {
    using K = ui::ControlKind;
    switch (c.kind()) {
    case K::CheckBox: return static_cast<const ui::CheckBox&>(c).value();
    case K::OptionButton: return static_cast<const ui::OptionButton&>(c).value() ? 1 : 0;
    case K::ListBox:
    case K::ComboBox: return static_cast<const ui::ListControl&>(c).listIndex();
    case K::TabStrip: return static_cast<const ui::TabStrip&>(c).tab();
    default: return std::nullopt;
    }
}

// word names the true state and opposite the false one; the failure line names the state that was
// found. For "expect F hidden" on a visible form, actual is true and wanted false, so it reads "it
// is visible".
void expectState(Step& step, bool actual, bool wanted, const char* word, const char* opposite) {
    if (actual == wanted) step.pass();
    else step.fail(std::string("it is ") + (actual ? word : opposite));
}

// expect FORM loaded|unloaded|visible|hidden|active | expect FORM caption "..."
void expectForm(Step& step) {
    const std::string& name = step.args[0].text;
    const std::string what = step.args.size() > 1 ? step.args[1].text : "";
    ui::Form* form = step.session.app.findLoaded(name);
    // These two words must be handled before the null check below, because here a form that isn't
    // found is an answer and not a failure.
    if (what == "loaded" || what == "unloaded") {
        if (step.args.size() != 2) return step.fail("usage: expect FORM loaded|unloaded");
        return expectState(step, form != nullptr, what == "loaded", "loaded", "unloaded");
    }
    if (!form) return step.fail(name + " is not loaded");
    if ((what == "visible" || what == "hidden") && step.args.size() == 2)
        return expectState(step, form->visible(), what == "visible", "visible", "hidden");
    // This state has no opposite word to ask for, so the wanted value is fixed at true.
    if (what == "active" && step.args.size() == 2)
        return expectState(step, form->isActive(), true, "active", "not active");
    if (what == "caption" && step.args.size() == 3) return expectEqual(step, form->caption(), step.args[2].text);
    step.fail("usage: expect FORM loaded|unloaded|visible|hidden|active | expect FORM caption \"...\"");
}

// Each branch tests the word together with the number of arguments. A known word with the wrong
// count therefore matches none of them and ends at the last line as an unknown expectation.
void expectControl(Step& step) {
    ui::Control* c = controlOf(step, step.args[0]);
    if (!c) return;
    const std::string& what = step.args[1].text;
    const std::size_t n = step.args.size();
    if ((what == "text" || what == "caption") && n == 3) {
        const auto text = shownText(*c);
        if (!text) return step.fail(c->name() + " shows no text");
        return expectEqual(step, *text, step.args[2].text);
    }
    if (n == 2) {
        if (what == "enabled" || what == "disabled")
            return expectState(step, c->usableOnForm(), what == "enabled", "enabled", "disabled");
        if (what == "visible" || what == "hidden")
            return expectState(step, c->shownOnForm(), what == "visible", "visible", "hidden");
        if (what == "readable") {
            // Its text against its own background, as the person sees it while it can be used.
            const double ratio = ui::contrastRatio(c->foreColor(), c->backColor());
            if (ratio >= ui::kReadableContrast) return step.pass();
            return step.fail("its text stands at a contrast of " + std::to_string(ratio) + " to its background");
        }
        if (what == "focused") {
            if (c->hasFocus()) return step.pass();
            // Naming the control that holds the focus shows where it went; the pointer is null
            // when no control of the form has it.
            const ui::Control* holder = c->form().focusedControl();
            return step.fail(holder ? holder->name() + " has the focus" : "no control of the form has the focus");
        }
    }
    if (what == "value" && n == 3) {
        const auto value = valueOf(*c);
        if (!value) return step.fail(c->name() + " has no value");
        const auto wanted = wholeArg(step, step.args[2], "the value");
        if (!wanted) return;
        if (*value == *wanted) step.pass();
        else step.fail("found " + std::to_string(*value));
        return;
    }
    if ((what == "items" && n == 3) || (what == "item" && n == 4)) {
        // This check is what makes the static_cast to ListControl below valid, since only these
        // two kinds pass.
        if (c->kind() != ui::ControlKind::ListBox && c->kind() != ui::ControlKind::ComboBox)
            return step.fail(c->name() + " is not a list or combo box");
        const auto& list = static_cast<const ui::ListControl&>(*c);
        if (what == "items") {
            const auto wanted = wholeArg(step, step.args[2], "the count");
            if (!wanted) return;
            if (list.listCount() == *wanted) step.pass();
            else step.fail("found " + std::to_string(list.listCount()));
            return;
        }
        const std::string& index = step.args[2].text;
        // The index is written with a leading '#', and a lone '#' is too short to hold a number.
        if (index.size() < 2 || index[0] != '#') return step.fail("usage: expect FORM.CONTROL item #i \"text\"");
        // The digits after '#' are wrapped in an unquoted token so that they go through the same
        // parsing as other numbers: #2 is read as 2.
        const auto i = wholeArg(step, Token{index.substr(1), false}, "the index");
        if (!i) return;
        // Items are numbered from 0, unlike report rows and printed lines: with three items, #0 to
        // #2 are accepted. The check also keeps the narrowing to int below within range.
        if (*i < 0 || *i >= list.listCount())
            return step.fail("there are " + std::to_string(list.listCount()) + " items");
        return expectEqual(step, list.list(static_cast<int>(*i)), step.args[3].text);
    }
    if (what == "cell" && n == 5) {
        if (c->kind() != ui::ControlKind::Grid) return step.fail(c->name() + " is not a grid");
        const auto& grid = static_cast<const ui::Grid&>(*c);
        const auto row = wholeArg(step, step.args[2], "the row");
        // The column is read only if the row was, so the single test of col covers both, and a bad
        // row isn't followed by a second complaint.
        const auto col = row ? wholeArg(step, step.args[3], "the column") : std::nullopt;
        if (!col) return;
        // Rows and columns count from 0, so a grid of 4 rows takes 0 to 3.
        if (*row < 0 || *row >= grid.rows() || *col < 0 || *col >= grid.cols())
            return step.fail("the grid has " + std::to_string(grid.rows()) + " rows and " + std::to_string(grid.cols()) + " columns");
        return expectEqual(step, grid.textMatrix(static_cast<int>(*row), static_cast<int>(*col)), step.args[4].text);
    }
    step.fail("unknown expectation on " + c->name() + ": " + what);
}

// expect FORM.CONTROL ..., expect FORM ..., or expect PATH OFFSET FIELD VALUE
void expectAny(Step& step) {
    if (step.args.size() < 2) return step.fail("usage: expect WHAT ...");
    // This test must come before the search for a dot, because file names usually have one: in
    // "expect a.dat 10 i16 5" the number in second place marks a file field. A four-argument item
    // check has the word item there and goes on to expectControl.
    if (step.args.size() == 4 && isNumber(step.args[1])) return expectFileField(step);
    // A first argument without a dot is a form name; with one it is taken as FORM.CONTROL.
    if (step.args[0].text.find('.') == std::string::npos) return expectForm(step);
    expectControl(step);
}

// expect msg "text" [title "title"]: the oldest box not checked yet.
void expectMsg(Step& step) {
    const bool withTitle = step.args.size() == 3 && step.args[1].text == "title";
    if (step.args.size() != 1 && !withTitle) return step.fail("usage: expect msg \"text\" [title \"title\"]");
    // Taking the box uses it up even if the comparison fails, so the next "expect msg" looks at
    // the box after it.
    const ShownBox* box = step.session.messageBoxes.takeUnchecked();
    if (!box) return step.fail("no message box was shown");
    std::string wrong;
    if (box->request.text != step.args[0].text) wrong = "the box said " + quote(box->request.text);
    // The wording depends on whether the text differed too: both wrong gives "the box said ...,
    // titled ...", the title alone "the box was titled ...".
    if (withTitle && box->request.title != step.args[2].text)
        wrong += (wrong.empty() ? "the box was titled " : ", titled ") + quote(box->request.title);
    if (wrong.empty()) step.pass();
    else step.fail(wrong);
}

void expectNoMsg(Step& step) {
    if (!step.expectArgs(0, "expect no-msg")) return;
    if (const ShownBox* box = step.session.messageBoxes.takeUnchecked()) {
        step.fail("a box said " + quote(box->request.text));
        // The first box has failed the step; the others are taken as well, so that later message
        // checks don't meet boxes left over from this point.
        while (step.session.messageBoxes.takeUnchecked()) {
        }
        return;
    }
    step.pass();
}

// expect printed LINE "text": lines of every document, numbered from 1.
void expectPrinted(Step& step) {
    if (!step.expectArgs(2, "expect printed LINE \"text\"")) return;
    const auto line = wholeArg(step, step.args[0], "the line");
    if (!line) return;
    const auto lines = step.session.printer.lines();
    if (*line < 1 || *line > static_cast<long long>(lines.size()))
        return step.fail(std::to_string(lines.size()) + " lines were printed");
    expectEqual(step, lines[static_cast<std::size_t>(*line - 1)], step.args[1].text);
}

}  // namespace

// The plain "expect" is the general form, which sorts its cases by the shape of the arguments; the
// longer names have handlers of their own.
void addExpectStatements(ScenarioRunner& runner) {
    runner.add("expect", expectAny);
    runner.add("expect msg", expectMsg);
    runner.add("expect no-msg", expectNoMsg);
    runner.add("expect printed", expectPrinted);
}

// The statements on the report database are not among these groups; addDataStatements registers
// them separately.
void addBuiltInStatements(ScenarioRunner& runner) {
    addFileStatements(runner);
    addActionStatements(runner);
    addExpectStatements(runner);
}

}  // namespace harness
