// Keys as Qt reports them become the keys the forms receive.
#include "desktop/key_translation.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

namespace desktop {
namespace {

// Runs hand-built Qt key presses through translateKey and compares the code, shift state and
// character that come back. One test walks a table of KeyCase rows, each pairing a Qt key, its
// modifiers and its text with the three expected values. The other checks that modifier keys
// pressed alone are refused, so their output key is not examined.
struct KeyCase {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    // 0 when the key is known by its character alone, as for Key_Egrave.
    int code;
    int shiftState;
    // 0 when the key types nothing; Delete expects 0 even though Qt reports the text 0x7f for it.
    char32_t character;
};

// The character does not always follow Qt's text: Backtab comes with empty text and must still
// give Tab's code, the Shift state and a tab character. The keypad modifier never shows in the
// expected shift state.
TEST(KeyTranslation, KeysAndCharactersBecomeTheFormsCodes) {
    const KeyCase cases[] = {
        {Qt::Key_A, Qt::NoModifier, "a", 'A', ui::shift::None, U'a'},
        {Qt::Key_A, Qt::ShiftModifier, "A", 'A', ui::shift::Shift, U'A'},
        {Qt::Key_5, Qt::NoModifier, "5", '5', ui::shift::None, U'5'},
        {Qt::Key_Period, Qt::NoModifier, ".", 190, ui::shift::None, U'.'},
        {Qt::Key_C, Qt::ControlModifier, "\x03", 'C', ui::shift::Ctrl, 3},
        {Qt::Key_F2, Qt::NoModifier, "", ui::keys::F1 + 1, ui::shift::None, 0},
        {Qt::Key_F10, Qt::ShiftModifier, "", ui::keys::F10, ui::shift::Shift, 0},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", ui::keys::Escape, ui::shift::None, 27},
        {Qt::Key_Return, Qt::NoModifier, "\r", ui::keys::Return, ui::shift::None, U'\r'},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", ui::keys::Return, ui::shift::None, U'\r'},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", ui::keys::Back, ui::shift::None, 8},
        {Qt::Key_Tab, Qt::NoModifier, "\t", ui::keys::Tab, ui::shift::None, U'\t'},
        {Qt::Key_Backtab, Qt::ShiftModifier, "", ui::keys::Tab, ui::shift::Shift, U'\t'},
        {Qt::Key_Space, Qt::NoModifier, " ", ui::keys::Space, ui::shift::None, U' '},
        {Qt::Key_Delete, Qt::NoModifier, "\x7f", ui::keys::Delete, ui::shift::None, 0},
        {Qt::Key_Left, Qt::NoModifier, "", ui::keys::Left, ui::shift::None, 0},
        {Qt::Key_Egrave, Qt::NoModifier, "\u00e8", 0, ui::shift::None, U'\u00e8'},
        // The keypad's decimal key types the decimal comma, whatever the layout gives it.
        {Qt::Key_Period, Qt::KeypadModifier, ".", ui::keys::Decimal, ui::shift::None, U','},
        {Qt::Key_Comma, Qt::KeypadModifier, ",", ui::keys::Decimal, ui::shift::None, U','},
        {Qt::Key_5, Qt::KeypadModifier, "5", '5', ui::shift::None, U'5'},
        {Qt::Key_Delete, Qt::KeypadModifier, "", ui::keys::Delete, ui::shift::None, 0},
    };
    for (const KeyCase& c : cases) {
        // The row's text is decoded as UTF-8, so the two bytes of U+00E8 become one character.
        const QKeyEvent event(QEvent::KeyPress, c.qtKey, c.modifiers, QString::fromUtf8(c.text));
        ui::Key key;
        // A refused key ends the whole test here, leaving later rows unchecked, while a mismatch
        // below lets the loop go on.
        ASSERT_TRUE(translateKey(event, key)) << c.qtKey;
        EXPECT_EQ(key.code, c.code) << c.qtKey;
        EXPECT_EQ(key.shiftState, c.shiftState) << c.qtKey;
        EXPECT_EQ(key.character, c.character) << c.qtKey;
    }
}

TEST(KeyTranslation, ModifierKeysAloneReachNoForm) {
    for (int qtKey : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt}) {
        const QKeyEvent event(QEvent::KeyPress, qtKey, Qt::NoModifier);
        ui::Key key;
        EXPECT_FALSE(translateKey(event, key)) << qtKey;
    }
}

}  // namespace
}  // namespace desktop
