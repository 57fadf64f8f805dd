#pragma once

#include "globalfunc/Geometry.h"

#include <vector>

// The 384 slice colours of the pie charts: from red, six segments of 64
// steps each move one channel by 1/64 (blue up, red down, green up, blue
// down, red up, green down), the colour taken after each step. Entry 0 is
// (1, 0, 1/64), entry 63 magenta, entry 383 red again; all opaque.
constexpr int kColourWheelSteps = 64;
constexpr int kColourWheelSize = 6 * kColourWheelSteps;
std::vector<ColorRGBA> MakeColourWheel();
