#pragma once

#include <cstdint>

// Pointer buttons as the desktop and the controls number them.
namespace MouseButton {

constexpr int32_t Primary = 0; // the left button: presses, clicks, drags
constexpr int32_t Secondary = 1; // the other one: asks for menus

} // namespace MouseButton

// The input types the UI manager hands to the control root, one for each of
// the desktop's entry points (VCDesktop::OnButtonDown ... OnChar).
namespace UIInput {

constexpr int32_t PrimaryDown = 0;
constexpr int32_t PrimaryUp = 1;
constexpr int32_t PrimaryDoubleClick = 2;
constexpr int32_t SecondaryDown = 3;
constexpr int32_t SecondaryUp = 4;
constexpr int32_t SecondaryDoubleClick = 5;
constexpr int32_t Move = 6;
constexpr int32_t KeyDown = 7;
constexpr int32_t KeyUp = 8;
constexpr int32_t Char = 9;

} // namespace UIInput
