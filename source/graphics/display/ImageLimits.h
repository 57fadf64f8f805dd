#pragma once

#include <cstddef>
#include <cstdint>

// Pictures come from server markup and downloads: every reader refuses sizes
// beyond these before allocating, so width x height x bytes per pixel always
// fits in size_t and int with room to spare.
constexpr int64_t kMaxImageSide = 32768;
constexpr int64_t kMaxImagePixels = int64_t(1) << 26; // 8192 x 8192

// Message stored by the own readers for a size outside the limits.
constexpr const char* kImageSizeMessage = "Picture size not supported.";

// True when a width x height picture is at least 1 x 1 and within the limits;
// then bytes receives width x height x bytesPerPixel.
inline bool ImageBufferSize(int64_t width, int64_t height, int bytesPerPixel, size_t& bytes)
{
    if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide)
        return false;
    if (width * height > kMaxImagePixels || bytesPerPixel < 1 || bytesPerPixel > 4)
        return false;
    bytes = static_cast<size_t>(width * height * bytesPerPixel);
    return true;
}

// Checks the layout a writer is handed: a picture of at least 1 x 1 within
// the limits, rows of at least width x bytesPerPixel bytes, and pixels.
inline bool ValidPixelLayout(int width, int height, int bytesPerPixel, int rowBytes, const uint8_t* pixels)
{
    size_t bytes = 0;
    return pixels && ImageBufferSize(width, height, bytesPerPixel, bytes)
        && int64_t(rowBytes) >= int64_t(width) * bytesPerPixel;
}
