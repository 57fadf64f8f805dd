#pragma once

#include "engine/core/RefCountable.h"
#include "graphics/display/ImageLimits.h"
#include "graphics/display/ShapeSurface.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class VCBitmapManager;

// A lower-case copy of an ASCII name: picture names and extensions compare
// without case.
std::string LowerAscii(std::string text);

// Image type codes, from a file name's extension.
enum ImageType : int32_t {
    ImageTypeNone = 0,
    ImageTypeBMP = 1,
    ImageTypeTGA = 2,
    ImageTypeGIF = 3,
    ImageTypePNG = 4,
    ImageTypeJPEG = 5,
    ImageTypeWebP = 6,
};

// Load kinds.
enum BitmapLoadKind : int32_t {
    BitmapLoadTexture = 0, // decode, upload a texture, free the pixels
    BitmapLoadHeader = 1, // size and alpha only: no pixels, no texture
    BitmapLoadKeepPixels = 2, // decode, upload a texture and keep the pixels
};

// Type code from the extension (from the last "." on, lower-cased); 0 for none.
int32_t ImageTypeFromFileName(const std::string& fileName);

// A picture: its size and pixel format, its pixels while kept, and the
// surface (texture) that draws it. Textures are made lazily on the drawing
// thread (GetSurface), since they need the GL context.
// Threads: loaded and changed on any thread under `lock`; drawn on the main thread.
class VCBitmap {
public:
    VCBitmap();
    VCBitmap(const VCBitmap&) = delete;
    VCBitmap& operator=(const VCBitmap&) = delete;
    virtual ~VCBitmap();

    bool LoadFromFile(const std::string& fileName, int32_t kind);
    // Widens the largest use the picture is drawn at (see PictureUse): later
    // decodes keep it within that.
    void ShownAt(const PictureUse& shown);
    // Loads `inside`, a real path below the folder `root` (empty: the working
    // directory) as IFileSystem::ResolveConfined gives it for a name from
    // outside input. This and every later read open it below the root link by
    // link (OpenBelowRoot), never by name, so a link swapped in after the
    // check is refused rather than followed.
    bool LoadConfined(const std::string& root, const std::string& inside, int32_t kind);
    bool Decode(const std::string& filePath, int32_t imageType, int32_t kind);
    // PNG, JPEG (quality 90) or WebP (quality 90) by the name's extension.
    bool SaveToFile(const std::string& fileName);
    // Copies w x h pixels (3 or 4 bytes each, bottom-up unless flipRows).
    bool CreateFromPixels(const uint8_t* source, int32_t w, int32_t h, bool withAlpha, bool flipRows);
    ShapeSurface* GetSurface();
    bool CreateTexture();
    void ReleaseTexture();
    void Release();
    void SetBlendMode(int32_t mode);
    void SetColorKey(int32_t key);
    bool Resample(int32_t w, int32_t h, bool resample);
    // x, y from the picture's top-left; keep = keep the cropped pixels.
    bool Crop(int32_t x, int32_t y, int32_t w, int32_t h, bool keep);
    bool SetAlphaChannel(bool withAlpha);
    // 1: mirror rows left to right; 2: reverse the row order; 3: both.
    bool Flip(int32_t mode);
    // 1: quarter turn clockwise; 2: half turn; 3: quarter turn counter-clockwise.
    bool Rotate(int32_t mode);

    int32_t BytesPerPixel() const { return hasAlpha ? 4 : 3; }
    bool HasPixels() const { return !pixels.empty(); }

    int32_t width { 0 };
    int32_t height { 0 };
    int32_t type { ImageTypeNone };
    int32_t hasAlpha { 1 };
    int32_t blend { ShapeSurface::BlendOpaque };
    std::unique_ptr<ShapeSurface> surface;
    int32_t colorKey { -1 };
    // File part of the name it was loaded under, and the full path used to
    // reload (for a confined bitmap, the path below `confinedRoot`).
    std::string name;
    std::string path;
    bool confined { false };
    std::string confinedRoot;
    // Text of the last decoder failure.
    std::string message;
    // Its largest use so far; unbounded for the program's own pictures.
    PictureUse use;
    // width x height x BytesPerPixel(), rows bottom-up; empty when not kept.
    std::vector<uint8_t> pixels;
    RefMutex* lock { nullptr };
    // The manager it is registered with (non-owning), or null. Set under the
    // manager's lock, read by the bitmap's own calls without it.
    std::atomic<VCBitmapManager*> manager { nullptr };
    // Owned by someone else (a bitmap font, a download cache) though registered:
    // the manager neither rescales nor deletes it.
    bool externallyOwned { false };

private:
    bool EnsurePixels();
    bool RebuildSurface();
};
