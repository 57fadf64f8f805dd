#pragma once

#include <cstdint>

// The insets of a window's drawing area in pixels, set by the application
// shell; 0 unless set. Pointer positions are reduced by the left and top
// insets, the viewport leaves out the top and bottom ones, and keyboard
// avoidance subtracts the bottom one. Main thread only.
void SetScreenInsets(int32_t top, int32_t bottom, int32_t left = 0, int32_t right = 0);
// Each out pointer may be null.
void GetScreenInsets(int32_t* top, int32_t* bottom, int32_t* left, int32_t* right);
