#pragma once

#include "graphics/display/DecodedImage.h"
#include "graphics/display/ImageOutput.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// WebP through libwebp. Loads give RGBA when the picture has alpha, else
// RGB. Saves are lossless at quality 100 or more, lossy below, and keep the
// colour under transparent pixels.
bool LoadWebPFile(const std::string& path, int& width, int& height, int& bytesPerPixel, int& rowBytes,
                  bool headerOnly, std::vector<uint8_t>& pixels, bool bottomUp);
bool SaveWebPFile(const std::string& path, int width, int height, int bytesPerPixel, int rowBytes,
                  const uint8_t* pixels, int quality, bool bottomUp);

bool DecodeWebP(DecodedImage& image, const uint8_t* data, size_t size, bool headerOnly, bool bottomUp);
bool EncodeWebP(ImageOutput& output, int width, int height, int bytesPerPixel, int rowBytes, const uint8_t* pixels,
                int quality, bool bottomUp);
