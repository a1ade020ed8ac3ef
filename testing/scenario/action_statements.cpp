// Statements that act as a person would: through the user actions, as the desktop does.
#include "core/read_only_data.h"
#include "core/utf8.h"
#include "platform/ui/ui.h"
#include "testing/scenario/builtin_statements.h"
#include "testing/scenario/statement_support.h"

namespace harness {

namespace {

// Finds the control and checks its kind before the cast, which itself checks nothing: kind must be
// the one ControlType stands for. On null the callers below return without a message of their own,
// so a wrong kind is told here.
template <class ControlType>
ControlType* controlAs(Step& step, const Token& token, ui::ControlKind kind, const char* kindName) {
    ui::Control* c = controlOf(step, token);
    if (!c) return nullptr;
    if (c->kind() != kind) {
        step.fail(c->name() + " is not a " + kindName);
        return nullptr;
    }
    return static_cast<ControlType*>(c);
}

void start(Step& step) {
    if (!step.expectArgs(0, "start")) return;
    const auto* registry = step.session.app.registry();
    // Having no main form to start is told apart from a main form that fails to load.
    if (!registry || registry->mainForm().empty()) return step.fail("no main window is registered");
    if (!step.session.app.start()) step.fail("the main window " + registry->mainForm() + " cannot be loaded");
}

// read-only, before start: the program starts as it does where it cannot have its data root to
// itself: the data opens read-only, nothing is recovered, and the disk gate refuses every change.
void readOnly(Step& step) {
    if (!step.expectArgs(0, "read-only")) return;
    const auto* registry = step.session.app.registry();
    // A loaded main form is the sign that the program has started. Without a registry there is no
    // name to look for, and the step goes through.
    if (registry && step.session.app.findLoaded(registry->mainForm())) return step.fail("read-only comes before start");
    core::setDataReadOnly(true);
}

void show(Step& step) {
    if (!step.expectArgs(1, "show FORM")) return;
    const auto* registry = step.session.app.registry();
    // A form already loaded is taken as it is, even if the registry does not know its name.
    // Otherwise the name must be registered, so an unknown one fails the step before the form is
    // asked for.
    if (!step.session.app.findLoaded(step.args[0].text) && !(registry && registry->find(step.args[0].text)))
        return step.fail("no form is registered as " + step.args[0].text);
    step.session.app.form(step.args[0].text)->show();
}

void type(Step& step) {
    if (!step.expectArgs(2, "type FORM.CONTROL \"text\"")) return;
    // The text goes over in one action, unlike keys, which sends a key for each character.
    if (ui::Control* c = controlOf(step, step.args[0])) check(step, step.session.user.replaceText(*c, step.args[1].text));
}

void paste(Step& step) {
    if (!step.expectArgs(2, "paste FORM.CONTROL \"text\"")) return;
    if (ui::Control* c = controlOf(step, step.args[0])) check(step, step.session.user.paste(*c, step.args[1].text));
}

// caret FORM.CONTROL START [LENGTH]: the person clicks or drags in the text of the focused box.
void caret(Step& step) {
    if (!step.expectArgsBetween(2, 3, "caret FORM.CONTROL START [LENGTH]")) return;
    ui::Control* c = controlOf(step, step.args[0]);
    // Each argument is read only when what comes before it was good. With no third argument the
    // length is 0. A bad START leaves start empty and ends the step below, before c is used.
    const auto start = c ? wholeArg(step, step.args[1], "the start") : std::nullopt;
    const auto length = start && step.args.size() == 3 ? wholeArg(step, step.args[2], "the length") : std::optional<long long>(0);
    if (!start || !length) return;
    check(step, step.session.user.placeCaret(*c, static_cast<int>(*start), static_cast<int>(*length)));
}

void key(Step& step) {
    if (!step.expectArgs(2, "key FORM KEY")) return;
    ui::Form* form = loadedForm(step, step.args[0].text);
    if (!form) return;
    // parse fills k and returns whether it could read the key's name.
    ui::Key k;
    if (!ui::Key::parse(step.args[1].text, k)) return step.fail("unknown key " + quote(step.args[1].text));
    check(step, step.session.user.pressKey(*form, k));
}

// keys FORM "text": the characters typed one by one where the focus and the caret are, as `key`
// does each; nothing is clicked or selected first.
void keys(Step& step) {
    if (!step.expectArgs(2, "keys FORM \"text\"")) return;
    ui::Form* form = loadedForm(step, step.args[0].text);
    if (!form) return;
    // The form stays alive through the keys, even when one of them unloads it.
    ui::HandlerScope scope(step.session.app);
    // Decoded to characters first, so that a letter of two bytes, such as è, is one key and not
    // two.
    const std::u32string chars = core::utf8::decode(step.args[1].text);
    // The first key is sent without looking at the form, so a form not visible at the start is
    // left to pressKey to judge instead of ending the step quietly.
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // A key that closed the form ends the typing, as for a person.
        if (i > 0 && (!form->loaded() || !form->visible())) return;
        // The first key refused ends the typing and is handed to check; the characters after it
        // are not sent.
        if (auto r = step.session.user.pressKey(*form, ui::Key::forCharacter(chars[i])); !r) return check(step, r);
    }
}

// An action on FORM.CONTROL, or on the form's own surface when the argument names a form.
template <class OnForm, class OnControl>
void onFormOrControl(Step& step, const char* usage, OnForm onForm, OnControl onControl) {
    if (!step.expectArgs(1, usage)) return;
    // The dot decides: frmCompStraord alone is the form, frmCompStraord.cmdSalva a control on it.
    if (step.args[0].text.find('.') == std::string::npos) {
        if (ui::Form* form = loadedForm(step, step.args[0].text)) check(step, onForm(*form));
        return;
    }
    if (ui::Control* c = controlOf(step, step.args[0])) check(step, onControl(*c));
}

void click(Step& step) {
    auto& user = step.session.user;
    onFormOrControl(step, "click FORM.CONTROL | click FORM", [&](ui::Form& f) { return user.clickForm(f); },
                    [&](ui::Control& c) { return user.click(c); });
}

void dblclick(Step& step) {
    if (!step.expectArgs(1, "dblclick FORM.CONTROL")) return;
    if (ui::Control* c = controlOf(step, step.args[0])) check(step, step.session.user.doubleClick(*c));
}

// The pointer over a control or over the form's surface.
void hover(Step& step) {
    auto& user = step.session.user;
    onFormOrControl(step, "hover FORM.CONTROL | hover FORM", [&](ui::Form& f) { return user.moveMouse(f); },
                    [&](ui::Control& c) { return user.moveMouse(c); });
}

// pick FORM.CONTROL "item" (the first item equal to it, trailing blanks aside) | #index
void pick(Step& step) {
    if (!step.expectArgs(2, "pick FORM.CONTROL \"item\" | pick FORM.CONTROL #index")) return;
    ui::Control* c = controlOf(step, step.args[0]);
    if (!c) return;
    if (c->kind() != ui::ControlKind::ListBox && c->kind() != ui::ControlKind::ComboBox)
        return step.fail(c->name() + " is not a list or combo box");
    // Two kinds of control share this cast, so they are tested above and not through controlAs,
    // which takes one kind.
    auto& list = static_cast<ui::ListControl&>(*c);
    const Token& which = step.args[1];
    int index = -1;
    // Only a bare # marks an index: #2 picks index 2, while "#2" in quotes is looked for as an
    // item's text.
    if (!which.quoted && !which.text.empty() && which.text[0] == '#') {
        const auto n = wholeArg(step, Token{which.text.substr(1), false}, "the index");
        if (!n) return;
        index = static_cast<int>(*n);
    } else {
        // A negative result means not found; it is told here and does not reach the pick below.
        index = list.findItem(which.text, true);
        if (index < 0) return step.fail(c->name() + " has no item " + quote(which.text));
    }
    check(step, step.session.user.pick(*c, index));
}

void clickCell(Step& step, bool twice) {
    if (!step.expectArgs(3, twice ? "dblcell FORM.GRID ROW COL" : "cell FORM.GRID ROW COL")) return;
    auto* grid = controlAs<ui::Grid>(step, step.args[0], ui::ControlKind::Grid, "grid");
    // Each link of this chain needs the one before it, so an empty col stands for a failure in the
    // grid, the row or the column, and the one test below covers all three.
    const auto row = grid ? wholeArg(step, step.args[1], "the row") : std::nullopt;
    const auto col = row ? wholeArg(step, step.args[2], "the column") : std::nullopt;
    if (!col) return;
    auto& user = step.session.user;
    const int r = static_cast<int>(*row), k = static_cast<int>(*col);
    check(step, twice ? user.doubleClickCell(*grid, r, k) : user.clickCell(*grid, r, k));
}

void menu(Step& step) {
    if (!step.expectArgs(1, "menu FORM.MENU")) return;
    if (auto* m = controlAs<ui::Menu>(step, step.args[0], ui::ControlKind::Menu, "menu"))
        check(step, step.session.user.chooseMenu(*m));
}

void tab(Step& step) {
    if (!step.expectArgs(2, "tab FORM.TABSTRIP N")) return;
    auto* strip = controlAs<ui::TabStrip>(step, step.args[0], ui::ControlKind::TabStrip, "tab strip");
    // n stays empty when the control is no tab strip, so strip is not null where it is used. The
    // number is passed on as written.
    const auto n = strip ? wholeArg(step, step.args[1], "the tab") : std::nullopt;
    if (n) check(step, step.session.user.switchTab(*strip, static_cast<int>(*n)));
}

void close(Step& step) {
    if (!step.expectArgs(1, "close FORM")) return;
    if (ui::Form* form = loadedForm(step, step.args[0].text)) check(step, step.session.user.closeForm(*form));
}

void clock(Step& step) {
    if (!step.expectArgs(1, "clock MS")) return;
    const auto ms = wholeArg(step, step.args[0], "the time");
    if (!ms) return;
    // 0 passes; only a time below it is refused.
    if (*ms < 0) return step.fail("the clock does not go back");
    step.session.user.advanceClock(*ms);
}

void answer(Step& step) {
    if (!step.expectArgs(1, "answer ok|yes|no")) return;
    // The words are compared as written: OK in capitals gets the usage message, and no answer is
    // handed over.
    const std::string& a = step.args[0].text;
    if (a == "ok") step.session.messageBoxes.answer(ui::MsgAnswer::Ok);
    else if (a == "yes") step.session.messageBoxes.answer(ui::MsgAnswer::Yes);
    else if (a == "no") step.session.messageBoxes.answer(ui::MsgAnswer::No);
    else step.fail("usage: answer ok|yes|no");
}

}  // namespace

// The functions above are local to this source, so a new statement is reached only once it has its
// line here.
void addActionStatements(ScenarioRunner& runner) {
    runner.add("start", start);
    runner.add("read-only", readOnly);
    runner.add("show", show);
    runner.add("type", type);
    runner.add("paste", paste);
    runner.add("caret", caret);
    runner.add("key", key);
    runner.add("keys", keys);
    runner.add("click", click);
    runner.add("dblclick", dblclick);
    runner.add("hover", hover);
    runner.add("pick", pick);
    // cell and dblcell share clickCell, which takes one argument more than a handler does, so a
    // small function fills it in.
    runner.add("cell", [](Step& s) { clickCell(s, false); });
    runner.add("dblcell", [](Step& s) { clickCell(s, true); });
    runner.add("menu", menu);
    runner.add("tab", tab);
    runner.add("close", close);
    runner.add("clock", clock);
    runner.add("answer", answer);
}

}  // namespace harness
