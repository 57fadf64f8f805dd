#pragma once

#include "graphics/display/DecodedImage.h"
#include "graphics/display/ImageInput.h"
#include "graphics/display/ImageOutput.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// JPEG through libjpeg. Loads give 8-bit RGB (3 bytes per pixel) and the
// EXIF orientation (1 to 8, or 0 when absent or unreadable); turning the
// picture upright is the caller's. Every library error is a false result;
// the outputs are untouched then.
bool LoadJPEGFile(const std::string& path, int& width, int& height, int& bytesPerPixel, int& rowBytes,
                  bool headerOnly, std::vector<uint8_t>& pixels, bool bottomUp, int& orientation);
// bytesPerPixel 3 or 4 (alpha dropped); quality 0 to 100.
bool SaveJPEGFile(const std::string& path, int width, int height, int bytesPerPixel, int rowBytes,
                  const uint8_t* pixels, int quality, bool bottomUp);

bool DecodeJPEG(DecodedImage& image, ImageInput& input, bool headerOnly, bool bottomUp, int& orientation);
bool EncodeJPEG(ImageOutput& output, int width, int height, int bytesPerPixel, int rowBytes,
                const uint8_t* pixels, int quality, bool bottomUp);

// Orientation tag of an APP1 marker's data ("Exif", two zero bytes, then a
// TIFF header and its first IFD); 0 when missing, malformed or above 8.
int ExifOrientation(const uint8_t* data, size_t length);
