#pragma once

#include "graphics/controls/VCColor.h"

#include <cstdint>

class VCBitmap;

// A picture reference with its placement. Does not own the bitmap (the
// bitmap manager does).
struct VCGlyph {
    float U { 0 };
    float V { 0 };
    float UW { 1 };
    float VH { 1 };
    VCBitmap* Bitmap { nullptr };
    bool Stretch { false }; // draw over a given size instead of the natural one
    bool Brightness { false }; // additive blending
    VCColor Tint { 1, 1, 1, 1 };
    int32_t Flip { 0 }; // 1 left-right, 2 top-bottom, other values none
    float Rotation { 0 }; // degrees about the destination's centre
};
