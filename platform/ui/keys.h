#pragma once
// Key codes and shift states as key handlers receive them (KeyDown/KeyUp get the key code,
// KeyPress the character).
#include <string>

namespace ui {

namespace keys {
constexpr int Back = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Shift = 16;
constexpr int Control = 17;
constexpr int Menu = 18;   // Alt pressed and released alone
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int PageUp = 33;
constexpr int PageDown = 34;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Delete = 46;
constexpr int Decimal = 110;   // the numeric keypad's decimal key
constexpr int F1 = 112;   // F1 + n - 1 for Fn
constexpr int F4 = 115;
constexpr int F10 = 121;
constexpr int F12 = 123;
}  // namespace keys

// Shift state bits of KeyDown/KeyUp.
namespace shift {
constexpr int None = 0;
constexpr int Shift = 1;
constexpr int Ctrl = 2;
constexpr int Alt = 4;
}  // namespace shift

// One key a person presses: a key code with its shift state, and the character it types
// (0 for keys that type none, such as F1 or the arrows).
struct Key {
    int code = 0;
    int shiftState = shift::None;
    char32_t character = 0;

    // The key that types `c` (letters give their upper-case key code, as the keyboard does).
    static Key forCharacter(char32_t c);
    // A key that types no character of its own except Enter, Esc, Backspace, Tab, Space and the
    // keypad's decimal key, which types the Italian decimal separator "," whatever the keyboard.
    static Key forCode(int code, int shiftState = shift::None);
    // "Tab", "Enter", "Esc", "F1".."F12", "Backspace", "Delete", "Space", "Left", "Right", "Up",
    // "Down", "Home", "End", "PageUp", "PageDown", "Alt" (alone), "Decimal" (the keypad's decimal
    // key), optionally prefixed by "Shift+",
    // "Ctrl+", "Alt+"; or one character.
    // Returns false for a name it does not know. Names match without regard to case.
    static bool parse(const std::string& name, Key& key);
};

}  // namespace ui
