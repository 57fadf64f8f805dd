#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Told every text a display draws: the state report of tests that drive the
// program from outside sets it; unset, nothing is told. Main thread only.
std::function<void(const std::string& text)>& TextDrawnHook();

class ShapeDisplay;
// Told every text a display draws with the display and where it goes
// (relative to the viewport, before scaling), so the text's colour and place
// can be read off the display; unset, nothing is told. Main thread only.
std::function<void(const ShapeDisplay& display, const std::string& text, int32_t x, int32_t y)>& TextPlacedHook();
