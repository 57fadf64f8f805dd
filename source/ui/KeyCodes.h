#pragma once

#include <cstdint>

// Key codes as the shell delivers them: Windows virtual-key numbers. Escape
// does not arrive as a key; it comes as the back command (GameContext::SendCommand
// with UIMessageId::Back).
namespace KeyCode {
constexpr int32_t Backspace = 8;
constexpr int32_t Tab = 9;
constexpr int32_t Return = 13; // also keypad Enter
constexpr int32_t Escape = 27;
constexpr int32_t Left = 37;
constexpr int32_t Up = 38;
constexpr int32_t Right = 39;
constexpr int32_t Down = 40;
constexpr int32_t Delete = 46;
} // namespace KeyCode
