#pragma once

#include "graphics/display/ImageLimits.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Decodes a downloaded picture (PNG, JPEG, GIF, BMP or WebP, told apart by
// their first bytes) through our codecs into R, G, B, A bytes with
// premultiplied alpha, the top row first. False, outputs untouched, for
// anything that does not decode to at least one pixel, and for a picture
// past the budget of decoded pictures in flight; `memory` takes the share of
// that budget the pixels hold.
bool DecodeReplyImage(const uint8_t* data, size_t size, std::vector<uint8_t>& rgba, int& width, int& height,
                      PictureMemory& memory);
