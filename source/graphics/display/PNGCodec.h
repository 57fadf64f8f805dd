#pragma once

#include "graphics/display/DecodedImage.h"
#include "graphics/display/ImageInput.h"
#include "graphics/display/ImageOutput.h"

#include <string>
#include <vector>

// PNG through libpng. Loads give 8-bit RGB or RGBA (palettes, low depths,
// grey and 16-bit samples converted; a palette tRNS becomes alpha); with
// bottomUp the first row of the buffer is the picture's bottom row. Every
// library error is a false result; the outputs are untouched then.
bool LoadPNGFile(const std::string& path, int& width, int& height, int& bytesPerPixel, int& rowBytes,
                 bool headerOnly, std::vector<uint8_t>& pixels, bool bottomUp);
// bytesPerPixel 1 (grey), 3 (RGB) or 4 (RGBA); anything else fails before
// the file is created.
bool SavePNGFile(const std::string& path, int width, int height, int bytesPerPixel, int rowBytes,
                 const uint8_t* pixels, bool bottomUp);

// The same over any byte source or sink. DecodePNG fills width, height,
// hasAlpha (1 for 4 bytes per pixel) and pixels.
bool DecodePNG(DecodedImage& image, ImageInput& input, bool headerOnly, bool bottomUp);
// How hard the encoder works for a smaller file. Screen captures are taken
// on the frame thread and are flat colours: unfiltered at zlib's fastest
// level they are written several times faster (a sign-in screen of 1280x720
// in about a seventh of the time), at two or three times the size. Pictures
// kept for long (a member's photo) are made smallest.
enum class PNGEffort { Smallest, Fast };
bool EncodePNG(ImageOutput& output, int width, int height, int bytesPerPixel, int rowBytes,
               const uint8_t* pixels, bool bottomUp, PNGEffort effort = PNGEffort::Smallest);
