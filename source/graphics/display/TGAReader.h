#pragma once

#include "graphics/display/DecodedImage.h"
#include "graphics/display/ImageInput.h"

#include <string>

// Truevision TGA, true-colour 24 or 32 bits, raw (type 2) or run-length
// encoded (type 10), any origin. Same contract as ReadBMP.
bool ReadTGA(DecodedImage& bitmap, const std::string& path, bool headerOnly);
bool DecodeTGA(DecodedImage& bitmap, ImageInput& input, bool headerOnly);
