#pragma once

#include <SDL_keycode.h>

#include <cstdint>
#include <string>
#include <vector>

// The engine's close command (Escape, the window's close button).
constexpr int32_t kCloseCommand = 1;

// What a platform key event becomes for the engine: a key code down or up
// (Windows virtual-key numbers), the close command (message 1), the end of
// native text entry, or nothing. Ctrl stands in for the Command key.
struct KeyAction {
    enum Kind { None, KeyDown, KeyUp, Command, EndTextEntry };
    Kind kind { None };
    int32_t code { 0 };

    bool operator==(const KeyAction& other) const { return kind == other.kind && code == other.code; }
};

// A key pressed. `textEntry` is true while the native text entry of an edit
// is on: it then takes the editing commands (arrows, Home, End, Backspace,
// Tab, Delete), Ctrl+C/V/X as the letters 'c', 'v', 'x' and the modifier
// keys; without it only Return, keypad Enter, Escape, Delete and the up and
// down arrows reach the engine.
KeyAction TranslateKeyDown(SDL_Keycode key, uint16_t modifiers, bool textEntry);
// A key released: only Ctrl and Shift during text entry.
KeyAction TranslateKeyUp(SDL_Keycode key, bool textEntry);

// Committed text cut into user-perceived characters: a base character with
// its combining marks, variation selectors, emoji modifiers and
// zero-width-joined followers, and regional-indicator pairs, stay together.
std::vector<std::string> SplitGraphemes(const std::string& text);
