#pragma once

#include "graphics/display/ImageLimits.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// What the BMP, TGA and GIF readers fill: the picture fields of a bitmap.
// Pixels are 8 bits per channel, RGB or RGBA (hasAlpha), rows packed back
// to back, bottom row first; empty means no pixels.
struct DecodedImage;

// A reader's failure: keeps the message and answers false.
inline bool FailDecode(DecodedImage& image, const char* message);

struct DecodedImage {
    int width { 0 };
    int height { 0 };
    int hasAlpha { 1 };
    std::string message; // the last reader failure
    std::vector<uint8_t> pixels;
    // The decoded bytes this picture holds of the budget while in flight.
    PictureMemory memory;

    // Hands a decoded picture to the load operations' outputs.
    void MoveTo(int& outWidth, int& outHeight, int& bytesPerPixel, int& rowBytes, std::vector<uint8_t>& outPixels,
                bool headerOnly)
    {
        outWidth = width;
        outHeight = height;
        bytesPerPixel = hasAlpha ? 4 : 3;
        rowBytes = width * bytesPerPixel;
        if (!headerOnly)
            outPixels = std::move(pixels);
    }
};

inline bool FailDecode(DecodedImage& image, const char* message)
{
    image.message = message;
    return false;
}
