#pragma once

#include <cstdint>

// A control's colour: four floats red, green, blue, alpha, nominally 0..1.
struct VCColor {
    float r { 0 };
    float g { 0 };
    float b { 0 };
    float a { 1 };

    bool operator==(const VCColor& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const VCColor& o) const { return !(*this == o); }
};

// The display's packed colour: each channel clamped to 0..1, times 255,
// truncated; red in bits 0-7 up to alpha in bits 24-31.
uint32_t PackColor(const VCColor& color);

// The text forms' packing: each channel times 255 truncated without clamping,
// so a channel above 1 spills into the next one.
uint32_t PackColorUnclamped(const VCColor& color);

// Channels = bytes / 255, red from the low byte.
VCColor UnpackColor(uint32_t packed);

// float to int32 by truncation, saturating (NaN gives 0) instead of the
// undefined conversion of out-of-range values.
int32_t TruncToInt(double value);
