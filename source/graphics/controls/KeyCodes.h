#pragma once

#include <cstdint>

// Keys reach controls and screens as Windows virtual-key numbers, whatever
// the platform: the shell translates its own key events into these. Return
// and keypad Enter both arrive as Return; Command arrives as Control. Escape
// reaches screens as the back command (GameContext::SendCommand), not as a key.
namespace VKey {

constexpr int32_t Back = 8; // Backspace
constexpr int32_t Tab = 9;
constexpr int32_t Return = 13;
constexpr int32_t Shift = 16;
constexpr int32_t Control = 17;
constexpr int32_t Escape = 27;
constexpr int32_t Space = 32;
constexpr int32_t PageUp = 33;
constexpr int32_t PageDown = 34;
constexpr int32_t End = 35;
constexpr int32_t Home = 36;
constexpr int32_t Left = 37;
constexpr int32_t Up = 38;
constexpr int32_t Right = 39;
constexpr int32_t Down = 40;
constexpr int32_t Delete = 46;
// Letters are their upper-case ASCII codes.
constexpr int32_t A = 'A';
constexpr int32_t C = 'C';
constexpr int32_t V = 'V';
constexpr int32_t X = 'X';

// End, Home and the four arrows: the keys that only move the caret.
constexpr bool IsCaretMove(int32_t key) { return key >= End && key <= Down; }

// Some shells send a shortcut letter as its lower-case character code, so a
// shortcut accepts both: IsLetter(key, VKey::C) for Ctrl+C.
constexpr bool IsLetter(int32_t key, int32_t letter) { return key == letter || key == letter + ('a' - 'A'); }

} // namespace VKey
