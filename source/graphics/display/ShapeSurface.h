#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ShapeDisplay;

// One picture made drawable by a display (a texture for the OpenGL display).
// Pixel buffers handed to a surface are 8 bits per channel, RGB or RGBA,
// rows packed and stored bottom-up (the first row in memory is the bottom
// row of the picture).
class ShapeSurface {
public:
    enum BlendMode : uint32_t { BlendOpaque = 0, BlendAlpha = 1, BlendAdditive = 2 };

    ShapeSurface() = default;
    ShapeSurface(const ShapeSurface&) = delete;
    ShapeSurface& operator=(const ShapeSurface&) = delete;
    virtual ~ShapeSurface();

    // Replaces the picture with `pixels` (width x height, 3 or 4 bytes each,
    // bottom-up). False when the picture could not be stored.
    virtual bool Upload(const uint8_t* pixels, int32_t width, int32_t height, bool hasAlpha) = 0;
    // A hook for surfaces that decode image files themselves; declines by default.
    virtual bool LoadFile(const std::string& path);
    // Drops the picture (the texture); the surface stays usable for a new upload.
    virtual void Release() = 0;
    virtual void SetColorKey(int32_t key);
    // Copies the picture back into `destination` (width x height x 3 or 4 bytes).
    virtual bool ReadPixels(std::vector<uint8_t>& destination);

    uint32_t blendMode { BlendOpaque };
    int32_t width { 0 };
    int32_t height { 0 };
    int32_t hasAlpha { 0 };
    // -1: no key. Any other value switches the alpha test on when drawn, so
    // fully transparent pixels are not drawn; the value is not compared.
    int32_t colorKey { -1 };
    // The display that created the surface (non-owning). A surface with an
    // owner holds its picture bottom-up and is drawn with t reversed.
    ShapeDisplay* owner { nullptr };
};
