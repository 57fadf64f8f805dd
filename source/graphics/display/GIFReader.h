#pragma once

#include "graphics/display/DecodedImage.h"
#include "graphics/display/ImageInput.h"

#include <cstdint>
#include <string>
#include <vector>

// GIF87a and GIF89a, the first image only, no transparency. Same contract
// as ReadBMP; a file without an image succeeds with no pixels.
bool ReadGIF(DecodedImage& bitmap, const std::string& path, bool headerOnly);
bool DecodeGIF(DecodedImage& bitmap, ImageInput& input, bool headerOnly);

// Results of GifDecodeLZW below zero.
enum GifLZWError {
    kGifLZWBadCodeSize = -20,
    kGifLZWBadCode = -21, // a string code before any string
    kGifLZWBadIndex = -22, // a colour index beyond 255 (code size 9)
};

// Decodes one image's LZW data (code size byte and sub-blocks) into indices,
// rows of rowWidth one after another. Never writes past indices.size():
// extra output is dropped. Returns 0 at the end code or when the data runs
// out (the rest of indices stays as it was), negative on failure. All state
// is local to the call.
int GifDecodeLZW(ImageInput& input, std::vector<uint8_t>& indices, int rowWidth);
