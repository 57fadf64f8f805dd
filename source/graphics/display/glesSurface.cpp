/*
 * Puts one picture into one GL texture and keeps the texture id, the texture size and the picture
 * size in step. Upload overwrites the present texture when the new picture fits it, and otherwise
 * releases it and builds another with sides from TextureSide. The GL error read at the end decides
 * the result, and a failure ends in Release.
 */
#include "graphics/display/glesSurface.h"

#include "graphics/display/FrameDamage.h"
#include "graphics/display/GLHeaders.h"
#include "graphics/display/ResamplePixels.h"
#include "graphics/display/glesDisplay.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Doubling stops at 1 << 30 so the shift cannot overflow; 5 gives 8, and 8 stays 8.
int32_t NextPowerOfTwo(int32_t side)
{
    if (side <= 0)
        return 0;
    int32_t p = 1;
    while (p < side && p < (1 << 30))
        p <<= 1;
    return p;
}

void SetNearestClamped()
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_FALSE);
}

} // namespace

glesSurface::glesSurface(ShapeDisplay* display)
{
    owner = display;
}

glesSurface::~glesSurface()
{
    // A virtual call would not reach a derived class here. An atlas slice has already zeroed
    // textureId in its own Release, so the shared page texture is not deleted.
    if (owner)
        glesSurface::Release();
}

int32_t glesSurface::TextureSide(int32_t side)
{
    int32_t t = glesDisplay::npotSupported ? side : NextPowerOfTwo(side);
    // The cut comes after the rounding: 300 becomes 512, and a limit of 256 makes it 256, smaller
    // than the picture, which sends Upload to its shrinking branch.
    if (glesDisplay::maxTextureSize > 0)
        t = std::min(t, glesDisplay::maxTextureSize);
    return t;
}

bool glesSurface::Upload(const uint8_t* pixels, int32_t w, int32_t h, bool withAlpha)
{
    const GLenum format = withAlpha ? GL_RGBA : GL_RGB;
    const size_t bpp = withAlpha ? 4 : 3;
    // (The display drawing now, not the owner: a surface may outlive the display that made it.)
    if (CurrentDisplay)
        CurrentDisplay->SurfaceChanging(this);
    textCopy.reset();
    textCopyTried = false;
    // Takes out an error left by earlier GL calls, so that the check at the end speaks for this
    // upload.
    glGetError();
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_TEXTURE_2D);
    // RGB rows are packed: 5 pixels are 15 bytes, and GL's default alignment of 4 would expect 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

    if (textureId != 0 && textureWidth >= w && textureHeight >= h && (hasAlpha != 0) == withAlpha) {
        glBindTexture(GL_TEXTURE_2D, textureId);
        // 20 rows in a texture 32 high start at row 12 and end on the last row.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, textureHeight - h, w, h, format, GL_UNSIGNED_BYTE, pixels);
        width = w;
        height = h;
    } else {
        Release();
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        SetNearestClamped();
        const int32_t tw = TextureSide(w);
        const int32_t th = TextureSide(h);
        int32_t pictureWidth = w;
        int32_t pictureHeight = h;
        if (tw == w && th == h) {
            glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), w, h, 0, format, GL_UNSIGNED_BYTE, pixels);
        } else if (tw >= w && th >= h) {
            // The picture's rows go to the last rows of the texture.
            std::vector<uint8_t> padded(size_t(tw) * size_t(th) * bpp, 0);
            const size_t row = size_t(w) * bpp;
            // With null pixels the copy is skipped and the texture starts zeroed.
            for (int32_t r = 0; r < h && pixels; ++r)
                std::memcpy(&padded[(size_t(th - h + r) * size_t(tw)) * bpp], pixels + size_t(r) * row, row);
            glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), tw, th, 0, format, GL_UNSIGNED_BYTE, padded.data());
        } else {
            // Past the hardware limit: shrink once here rather than fail.
            std::vector<uint8_t> shrunk(size_t(tw) * size_t(th) * bpp, 0);
            if (pixels)
                ResamplePixels(w, h, int32_t(bpp), pixels, tw, th, shrunk.data());
            glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), tw, th, 0, format, GL_UNSIGNED_BYTE, shrunk.data());
            pictureWidth = tw;
            pictureHeight = th;
        }
        // After shrinking this is the reduced size, not the w and h passed in.
        width = pictureWidth;
        height = pictureHeight;
        hasAlpha = withAlpha ? 1 : 0;
        textureWidth = tw;
        textureHeight = th;
        textureId = id;
    }
    NoteTextureContent(textureId);
    const GLenum error = glGetError();
    // This also drops a texture that was being updated in place, so the earlier picture does not
    // survive a failed upload.
    if (error != GL_NO_ERROR)
        Release();
    return error == GL_NO_ERROR;
}

void glesSurface::Release()
{
    textCopy.reset();
    textCopyTried = false;
    if (textureId != 0) {
        if (CurrentDisplay)
            CurrentDisplay->SurfaceChanging(this);
        GLuint id = textureId;
        glDeleteTextures(1, &id);
        textureId = 0;
        textureWidth = 0;
        textureHeight = 0;
        width = 0;
        height = 0;
    }
}
