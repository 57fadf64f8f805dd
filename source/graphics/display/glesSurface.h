#pragma once

#include "graphics/display/ShapeSurface.h"

#include <cstdint>
#include <memory>

// One OpenGL texture holding one picture. An uploaded bottom-up buffer sits in
// the last rows of the texture, left-aligned; the rest of the texture is
// transparent black.
class glesSurface : public ShapeSurface {
public:
    explicit glesSurface(ShapeDisplay* display);
    ~glesSurface() override;

    bool Upload(const uint8_t* pixels, int32_t w, int32_t h, bool withAlpha) override;
    void Release() override;

    // Texture side for a picture side: the side itself with non-power-of-two
    // support, else the next power of two; cut to the size limit when known.
    static int32_t TextureSide(int32_t side);

    uint32_t textureId { 0 };
    int32_t textureWidth { 0 };
    int32_t textureHeight { 0 };
    // Where the picture's first (bottom) row starts in a texture it shares
    // with others (the text atlas); -1 for a texture of its own, whose
    // picture sits in the last rows.
    int32_t originX { 0 };
    int32_t originY { -1 };
    // The picture's copy in the text atlas (glesDisplay::ShareWithTexts),
    // and whether one was asked for; both go with the pixels they were
    // made of.
    std::unique_ptr<glesSurface> textCopy;
    bool textCopyTried { false };
};
