#pragma once

#include "graphics/display/DecodedImage.h"
#include "graphics/display/ImageInput.h"

#include <string>

// Windows and OS/2 bitmaps, uncompressed, 1, 2, 4, 8, 24 and 32 bits.
// Fills width, height, hasAlpha and (unless headerOnly) pixels bottom-up;
// on failure stores the reason in message and returns false.
bool ReadBMP(DecodedImage& bitmap, const std::string& path, bool headerOnly);
bool DecodeBMP(DecodedImage& bitmap, ImageInput& input, bool headerOnly);
