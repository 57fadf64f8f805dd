#pragma once

#include <cstdint>

// Pointer buttons as the desktop and the controls number them.
namespace MouseButton {

constexpr int32_t Primary = 0; // the left button: presses, clicks, drags
constexpr int32_t Secondary = 1; // the other one: asks for menus

} // namespace MouseButton
