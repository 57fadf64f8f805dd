#pragma once

#include <cstdint>

// Resizes 8-bit pixels (bytesPerPixel channels each, rows packed) by area
// averaging; an exact halving averages each 2 x 2 block. Results are
// truncated, not rounded. dst holds dw x dh pixels.
void ResamplePixels(int sw, int sh, int bytesPerPixel, const uint8_t* src, int dw, int dh, uint8_t* dst);
