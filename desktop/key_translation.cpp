#include "desktop/key_translation.h"

#include <QKeyEvent>

namespace desktop {

namespace {

int shiftStateOf(Qt::KeyboardModifiers modifiers) {
    int state = ui::shift::None;
    if (modifiers & Qt::ShiftModifier) state |= ui::shift::Shift;
    if (modifiers & Qt::ControlModifier) state |= ui::shift::Ctrl;
    if (modifiers & Qt::AltModifier) state |= ui::shift::Alt;
    return state;
}

// Keys that type no character of their own, or whose code differs from their character.
int codeOfNamedKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Backspace: return ui::keys::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return ui::keys::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return ui::keys::Return;
    case Qt::Key_Escape: return ui::keys::Escape;
    case Qt::Key_Space: return ui::keys::Space;
    case Qt::Key_End: return ui::keys::End;
    case Qt::Key_PageUp: return ui::keys::PageUp;
    case Qt::Key_PageDown: return ui::keys::PageDown;
    case Qt::Key_Home: return ui::keys::Home;
    case Qt::Key_Left: return ui::keys::Left;
    case Qt::Key_Up: return ui::keys::Up;
    case Qt::Key_Right: return ui::keys::Right;
    case Qt::Key_Down: return ui::keys::Down;
    case Qt::Key_Delete: return ui::keys::Delete;
    default: break;
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return ui::keys::F1 + (qtKey - Qt::Key_F1);
    return 0;
}

bool isLetterOrDigitKey(int qtKey) {
    return (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9);
}

}  // namespace

bool translateKey(const QKeyEvent& event, ui::Key& key) {
    const int qtKey = event.key();
    const int shiftState = shiftStateOf(event.modifiers());
    // The keypad's decimal key is the decimal separator, whatever the keyboard's layout makes it
    // type (a "." the amounts would read as a thousands separator).
    if ((event.modifiers() & Qt::KeypadModifier) && (qtKey == Qt::Key_Period || qtKey == Qt::Key_Comma)) {
        key = ui::Key::forCode(ui::keys::Decimal, shiftState);
        return true;
    }
    if (const int code = codeOfNamedKey(qtKey)) {
        key = ui::Key::forCode(code, shiftState);
        if (qtKey == Qt::Key_Backtab) key.shiftState |= ui::shift::Shift;
        if (qtKey == Qt::Key_Space) key.character = U' ';
        return true;
    }
    const QString text = event.text();
    if (!text.isEmpty()) {
        const char32_t c = text.toUcs4().value(0);
        key = ui::Key::forCharacter(c);
        key.shiftState = shiftState;
        // Ctrl with a letter types a control character; its key is still the letter's.
        if (key.code == 0 && isLetterOrDigitKey(qtKey)) key.code = qtKey;
        return true;
    }
    // Ctrl or Alt with a letter or digit types nothing on some platforms: the key still goes.
    if (isLetterOrDigitKey(qtKey)) {
        key = ui::Key::forCode(qtKey, shiftState);
        return true;
    }
    return false;
}

}  // namespace desktop
