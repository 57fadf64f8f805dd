/*
 * Turns picture files, or raw pixels handed in, into bottom-up pixel rows and a display surface,
 * and edits those pixels in memory. A load picks its reader from the file extension, checks the
 * size against the recorded use, turns EXIF-rotated pictures upright, shrinks what is larger than
 * needed and uploads the result. The stored path lets later calls decode the file again when a
 * surface or pixels are wanted and absent. Loads and edits nest, so the bitmap's lock is taken
 * again by a thread that already holds it; the manager's lock must be taken before it.
 */
#include "graphics/display/VCBitmap.h"

#include "engine/core/CheckedNumber.h"
#include "engine/files/DirectoryStack.h"
#include "engine/files/FilePath.h"
#include "engine/files/IFileSystem.h"
#include "graphics/display/BMPReader.h"
#include "graphics/display/GIFReader.h"
#include "graphics/display/ImageLimits.h"
#include "graphics/display/JPEGCodec.h"
#include "graphics/display/PNGCodec.h"
#include "graphics/display/Redraw.h"
#include "graphics/display/ResamplePixels.h"
#include "graphics/display/ShapeDisplay.h"
#include "graphics/display/TGAReader.h"
#include "graphics/display/VCBitmapManager.h"
#include "graphics/display/WebPCodec.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// A text shorter than the prefix compares unequal, since compare stops at the text's end: ".jp"
// does not start with ".jpg".
bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

bool IsAbsolute(const std::string& path)
{
    // A colon anywhere counts, so "C:pics" is taken as absolute just like "/pics".
    return (!path.empty() && (path[0] == '/' || path[0] == '\\')) || path.find(':') != std::string::npos;
}

// Full path of `file` in the current directory, or `name` itself when absolute.
std::string FullPath(const std::string& name, const std::string& file)
{
    // No separator is put between the two parts, so the directory has to end with its own.
    return IsAbsolute(name) ? name : GetCurrentDir() + file;
}

// What a reader gives back: the picture, the type actually read and, for
// JPEG, the EXIF orientation.
struct DecodedPicture : DecodedImage {
    // The BMP, TGA and GIF readers see only the DecodedImage part and leave this at none; the
    // decode functions then fill in the requested type.
    int32_t type { ImageTypeNone };
    // 0 and 1 leave the picture as stored; 5 to 8 also exchange its width and height.
    int orientation { 0 };
};

using PictureLoader = bool (*)(const std::string&, int&, int&, int&, int&, bool, std::vector<uint8_t>&, bool);

// PNG and WebP: RGBA when the file has alpha, else RGB.
bool LoadWith(PictureLoader load, int32_t imageType, const std::string& path, bool headerOnly, DecodedPicture& picture)
{
    int bpp = 0;
    int rowBytes = 0;
    if (!load(path, picture.width, picture.height, bpp, rowBytes, headerOnly, picture.pixels, true))
        return false;
    picture.hasAlpha = bpp == 4 ? 1 : 0;
    picture.type = imageType;
    return true;
}

bool LoadPNG(const std::string& path, bool headerOnly, DecodedPicture& picture)
{
    return LoadWith(LoadPNGFile, ImageTypePNG, path, headerOnly, picture);
}

bool LoadJPEG(const std::string& path, bool headerOnly, DecodedPicture& picture)
{
    int bpp = 0;
    int rowBytes = 0;
    if (!LoadJPEGFile(path, picture.width, picture.height, bpp, rowBytes, headerOnly, picture.pixels, true,
                      picture.orientation))
        return false;
    // JPEG carries no alpha, so the flag is cleared outright and BytesPerPixel() gives 3 for these
    // pixels.
    picture.hasAlpha = 0;
    picture.type = ImageTypeJPEG;
    return true;
}

// The reader for the type; a PNG name holding JPEG data (or the reverse)
// still loads through the other reader.
bool DecodePictureFile(const std::string& path, int32_t imageType, bool headerOnly, DecodedPicture& picture)
{
    bool ok = false;
    switch (imageType) {
    case ImageTypeBMP:
        ok = ReadBMP(picture, path, headerOnly);
        break;
    case ImageTypeTGA:
        ok = ReadTGA(picture, path, headerOnly);
        break;
    case ImageTypeGIF:
        ok = ReadGIF(picture, path, headerOnly);
        break;
    case ImageTypePNG:
        // The second reader runs only when the first fails, and the one that succeeds sets the
        // type: JPEG data in "a.png" ends up as ImageTypeJPEG.
        ok = LoadPNG(path, headerOnly, picture) || LoadJPEG(path, headerOnly, picture);
        break;
    case ImageTypeJPEG:
        ok = LoadJPEG(path, headerOnly, picture) || LoadPNG(path, headerOnly, picture);
        break;
    case ImageTypeWebP:
        ok = LoadWith(LoadWebPFile, ImageTypeWebP, path, headerOnly, picture);
        break;
    default:
        break;
    }
    if (ok && picture.type == ImageTypeNone)
        picture.type = imageType;
    return ok;
}

// A picture named by outside input: read whole from the file opened below
// its root (OpenBelowRoot refuses any link on the way), then decoded from
// memory, so the bytes decoded are those of the file checked.
bool DecodeBelowRoot(const std::string& root, const std::string& inside, int32_t imageType, bool headerOnly,
                     DecodedPicture& picture)
{
    FILE* file = OpenBelowRoot(root, inside, "rb");
    if (!file)
        return FailDecode(picture, "File not found.");
    // As large as the largest picture stored raw, as the WebP reader allows.
    const size_t cap = size_t(kMaxImagePixels * 4);
    constexpr size_t kChunk = 65536;
    std::vector<uint8_t> data;
    // Reads until fread returns nothing, trimming the buffer to what arrived: a 100000-byte file
    // comes as 65536, 34464 and 0 bytes. The size test stops an oversized file at most one chunk
    // past the cap.
    for (size_t got = kChunk; got > 0 && data.size() <= cap;) {
        const size_t at = data.size();
        data.resize(at + kChunk);
        got = std::fread(data.data() + at, 1, kChunk, file);
        data.resize(at + got);
    }
    std::fclose(file);
    // A file over the cap is refused whole instead of being decoded from its first part; one of
    // exactly the cap still passes.
    if (data.empty() || data.size() > cap)
        return FailDecode(picture, "File not read.");

    // Each attempt wraps the data in a new input, so a fallback reader starts at the first byte
    // and not where the failed one stopped.
    auto own = [&](bool (*decode)(DecodedImage&, ImageInput&, bool)) {
        MemoryImageInput input(data);
        return decode(picture, input, headerOnly);
    };
    auto png = [&] {
        MemoryImageInput input(data);
        picture.type = ImageTypePNG;
        return DecodePNG(picture, input, headerOnly, true);
    };
    auto jpeg = [&] {
        MemoryImageInput input(data);
        picture.type = ImageTypeJPEG;
        if (!DecodeJPEG(picture, input, headerOnly, true, picture.orientation))
            return false;
        picture.hasAlpha = 0;
        return true;
    };
    bool ok = false;
    switch (imageType) {
    case ImageTypeBMP:
        ok = own(DecodeBMP);
        break;
    case ImageTypeTGA:
        ok = own(DecodeTGA);
        break;
    case ImageTypeGIF:
        ok = own(DecodeGIF);
        break;
    case ImageTypePNG:
        ok = png() || jpeg();
        break;
    case ImageTypeJPEG:
        ok = jpeg() || png();
        break;
    case ImageTypeWebP:
        picture.type = ImageTypeWebP;
        ok = DecodeWebP(picture, data.data(), data.size(), headerOnly, true);
        break;
    default:
        break;
    }
    if (ok && picture.type == ImageTypeNone)
        picture.type = imageType;
    // Callers take an empty array to mean that there is nothing to turn, shrink or upload.
    if (headerOnly)
        picture.pixels = {};
    return ok;
}

} // namespace

std::string LowerAscii(std::string text)
{
    // tolower is undefined for negative values other than EOF, so bytes above 127 go through
    // unsigned char first.
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Only the start of the extension is compared, so "a.PNG" and "a.png_old" both give PNG. A name
// without a dot, or with an unknown extension, gives none.
int32_t ImageTypeFromFileName(const std::string& fileName)
{
    const size_t dot = fileName.rfind('.');
    if (dot == std::string::npos)
        return ImageTypeNone;
    const std::string ext = LowerAscii(fileName.substr(dot));
    if (StartsWith(ext, ".jpg") || StartsWith(ext, ".jpeg"))
        return ImageTypeJPEG;
    if (StartsWith(ext, ".png"))
        return ImageTypePNG;
    if (StartsWith(ext, ".bmp"))
        return ImageTypeBMP;
    if (StartsWith(ext, ".tga"))
        return ImageTypeTGA;
    if (StartsWith(ext, ".gif"))
        return ImageTypeGIF;
    if (StartsWith(ext, ".webp"))
        return ImageTypeWebP;
    return ImageTypeNone;
}

VCBitmap::VCBitmap()
{
    RefMutex::Create(lock);
}

VCBitmap::~VCBitmap()
{
    Release();
    // A manager clears this pointer before it deletes a bitmap, so the branch serves registered
    // bitmaps deleted by someone else. RemoveBitmap also tells the load callback, which still gets
    // a valid object here.
    if (VCBitmapManager* owner = manager.load()) {
        externallyOwned = false;
        owner->RemoveBitmap(this);
    }
    // Comes last because Release() above still locks it.
    RefMutex::Release(lock);
}

bool VCBitmap::LoadFromFile(const std::string& fileName, int32_t kind)
{
    if (fileName.empty())
        return false;
    std::string directory;
    std::string file;
    SplitPath(fileName, directory, file);
    // The stored path is a full one, so a relative name normally differs from it and is resolved
    // anew. Loading again under the stored full path keeps the current surface until the decode
    // replaces it.
    if (LowerAscii(fileName) != LowerAscii(path) || LowerAscii(file) != LowerAscii(name)) {
        // FullPath joins the current directory with the bare file name, so the file's own
        // directory must be current while it runs: "pics/a.png" becomes that directory's path plus
        // "a.png". PopDirectory then puts the caller's directory back.
        PushDirectory();
        ChangeToFileDirectory(fileName);
        {
            RefMutexLock guard(lock);
            name = file;
            surface.reset();
            pixels = {};
            path = FullPath(fileName, file);
            confined = false;
        }
        PopDirectory();
    }
    // Tested after the new name is stored, so an unknown extension fails with the new name and
    // path in place and the old surface gone.
    const int32_t imageType = ImageTypeFromFileName(file);
    if (imageType == ImageTypeNone)
        return false;
    return Decode(path, imageType, kind);
}

void VCBitmap::ShownAt(const PictureUse& shown)
{
    RefMutexLock guard(lock);
    use.Take(shown);
}

bool VCBitmap::LoadConfined(const std::string& root, const std::string& inside, int32_t kind)
{
    std::string directory;
    std::string file;
    SplitPath(inside, directory, file);
    // Tested before anything is stored, so an unknown extension leaves the bitmap as it was.
    const int32_t imageType = ImageTypeFromFileName(file);
    if (imageType == ImageTypeNone)
        return false;
    {
        // The path, the flag and the root change under one lock because Decode uses them together
        // to choose how the file is opened.
        RefMutexLock guard(lock);
        name = file;
        surface.reset();
        pixels = {};
        path = inside;
        confined = true;
        confinedRoot = root;
    }
    return Decode(path, imageType, kind);
}

// Does the whole load under the lock. A failure up to the second size check leaves the earlier
// size, pixels and surface in place; running out of picture memory while shrinking empties the
// bitmap instead.
bool VCBitmap::Decode(const std::string& filePath, int32_t imageType, int32_t kind)
{
    RefMutexLock guard(lock);
    if (filePath.empty())
        return false;
    // Made before decoding because a platform surface may read the file itself. Without a display
    // there is none, and the load can still fill in size and pixels.
    std::unique_ptr<ShapeSurface> made = CurrentDisplay ? CurrentDisplay->CreateSurface() : nullptr;
    const bool headerOnly = kind == BitmapLoadHeader;

    auto readOwn = [&](DecodedPicture& into, bool header) {
        return confined ? DecodeBelowRoot(confinedRoot, filePath, imageType, header, into)
                        : DecodePictureFile(filePath, imageType, header, into);
    };
    // Upright, as the EXIF orientation turns it.
    auto passedUse = [&](const DecodedPicture& p, int32_t times) {
        // A JPEG stored as 4000x3000 with orientation 6 is shown as 3000x4000, so its sides are
        // exchanged before they are held against the use.
        const bool turned = p.orientation >= 5 && p.orientation <= 8;
        return use.Passed(turned ? p.height : p.width, turned ? p.width : p.height, times);
    };
    // A picture far larger than its largest use is refused, before its
    // pixels are decoded when its header tells.
    if (!headerOnly && use.Bounded()) {
        DecodedPicture header;
        // A failed header read does not end the load: the full read below decides and supplies the
        // message.
        if (readOwn(header, true) && passedUse(header, kUseRefused)) {
            message = kPictureUseMessage;
            return false;
        }
    }

    DecodedPicture picture;
    bool loaded = false;
    // A confined file skips LoadFile, which opens by name and would go around the opening below
    // the root.
    if (confined) {
        loaded = readOwn(picture, headerOnly);
    } else if (imageType != ImageTypeGIF && made && made->LoadFile(filePath)) {
        // A platform surface decoded the file itself.
        picture.width = made->width;
        picture.height = made->height;
        picture.hasAlpha = made->hasAlpha;
        if (kind == BitmapLoadKeepPixels)
            made->ReadPixels(picture.pixels);
        picture.type = imageType;
        loaded = true;
    } else {
        loaded = readOwn(picture, headerOnly);
    }
    if (!loaded) {
        message = picture.message;
        return false;
    }
    // Needed although the header was tested above: that test is skipped for header loads and
    // passes over a header that could not be read.
    if (passedUse(picture, kUseRefused)) {
        message = kPictureUseMessage;
        return false;
    }
    width = picture.width;
    height = picture.height;
    hasAlpha = picture.hasAlpha;
    type = picture.type;
    pixels = std::move(picture.pixels);

    // Turn EXIF-rotated JPEGs upright.
    if (picture.orientation >= 5 && picture.orientation <= 8 && headerOnly) {
        // There are no pixels to turn in a header load, so only the sides change; in the other
        // branch Rotate exchanges them itself.
        std::swap(width, height);
    } else if (!pixels.empty()) {
        // For 5 and 7 the order matters: turning clockwise and then mirroring exchanges rows and
        // columns, which 5 needs, while mirroring first would give the result for 7.
        switch (picture.orientation) {
        case 2: Flip(1); break;
        case 3: Flip(3); break;
        case 4: Flip(2); break;
        case 5: Rotate(1); Flip(1); break;
        case 6: Rotate(1); break;
        case 7: Rotate(3); Flip(1); break;
        case 8: Rotate(3); break;
        default: break;
        }
    }

    // Kept no larger than its use needs.
    if (!pixels.empty() && use.Passed(width, height, kUseKept)) {
        // Starts at 1 so a picture is never enlarged, and the tighter side wins; a use side of 0
        // sets no bound. If use.width * kUseKept is 400, a 1600x1200 picture gets scale 0.25 and
        // becomes 400x300.
        double scale = 1;
        if (use.width > 0)
            scale = std::min(scale, double(use.width) * kUseKept / width);
        if (use.height > 0)
            scale = std::min(scale, double(use.height) * kUseKept / height);
        // Rounds to the nearest pixel but keeps at least one: a height of 1 at scale 0.25 rounds
        // to 0 and is raised to 1.
        const int32_t w = std::max(1, CheckedIntOr<int32_t>(std::floor(width * scale + 0.5), 1));
        const int32_t h = std::max(1, CheckedIntOr<int32_t>(std::floor(height * scale + 0.5), 1));
        const size_t bytes = size_t(w) * size_t(h) * size_t(BytesPerPixel());
        // The second array is counted before it is allocated, as both exist during resampling. The
        // members already describe the new picture by now, so a refusal clears them all.
        if (!picture.memory.Take(bytes)) {
            Release();
            message = kPictureMemoryMessage;
            return false;
        }
        std::vector<uint8_t> smaller(bytes);
        ResamplePixels(width, height, BytesPerPixel(), pixels.data(), w, h, smaller.data());
        pixels = std::move(smaller);
        width = w;
        height = h;
    }

    // The old surface is replaced only when there are new pixels to upload; a header load leaves
    // it alone.
    if (!headerOnly && !pixels.empty() && made) {
        made->Upload(pixels.data(), width, height, hasAlpha != 0);
        surface = std::move(made);
    }
    made.reset();
    if (kind != BitmapLoadKeepPixels)
        pixels = {};
    // Chosen afresh from the alpha flag at each decode, replacing a mode set earlier through
    // SetBlendMode.
    blend = hasAlpha == 1 ? ShapeSurface::BlendAlpha : ShapeSurface::BlendOpaque;
    if (surface)
        surface->blendMode = uint32_t(blend);
    // A picture that arrives after its screen was drawn shows at the next
    // frame; one loaded while painting is drawn by that paint.
    if (!RedrawPainting())
        MarkRedraw();
    return true;
}

bool VCBitmap::SaveToFile(const std::string& fileName)
{
    RefMutexLock guard(lock);
    // Works on kept pixels only and does not decode again, so a bitmap loaded with
    // BitmapLoadTexture returns false.
    if (pixels.empty())
        return false;
    std::string directory;
    std::string file;
    SplitPath(fileName, directory, file);
    const int32_t imageType = ImageTypeFromFileName(file);
    const int bpp = BytesPerPixel();
    bool saved = false;
    switch (imageType) {
    case ImageTypePNG:
        saved = SavePNGFile(fileName, width, height, bpp, width * bpp, pixels.data(), true);
        break;
    case ImageTypeJPEG:
        saved = SaveJPEGFile(fileName, width, height, bpp, width * bpp, pixels.data(), 90, true);
        break;
    case ImageTypeWebP:
        saved = SaveWebPFile(fileName, width, height, bpp, width * bpp, pixels.data(), 90, true);
        break;
    default:
        return false;
    }
    if (!saved)
        return false;
    // Name, path and type change only after a successful save. The new path is not one below
    // confinedRoot, so the flag goes too.
    name = file;
    path = FullPath(fileName, file);
    confined = false;
    type = imageType;
    return true;
}

bool VCBitmap::CreateFromPixels(const uint8_t* source, int32_t w, int32_t h, bool withAlpha, bool flipRows)
{
    RefMutexLock guard(lock);
    // Clearing first means every failure below leaves an empty bitmap, not the earlier picture.
    Release();
    if (!source || w <= 0 || h <= 0 || !CurrentDisplay)
        return false;
    const size_t row = size_t(w) * (withAlpha ? 4 : 3);
    pixels.resize(row * size_t(h));
    for (int32_t r = 0; r < h; ++r) {
        // With flipRows and h = 3, stored row 0 comes from source row 2, turning a top-down source
        // into the bottom-up store.
        const int32_t from = flipRows ? h - 1 - r : r;
        std::memcpy(&pixels[size_t(r) * row], source + size_t(from) * row, row);
    }
    surface = CurrentDisplay->CreateSurface();
    const bool uploaded = surface && surface->Upload(pixels.data(), w, h, withAlpha);
    if (!uploaded) {
        Release();
        return false;
    }
    // The pixels stay after the upload: CreateTexture can then build the surface again after
    // ReleaseTexture without a file.
    width = w;
    height = h;
    hasAlpha = withAlpha ? 1 : 0;
    blend = withAlpha ? ShapeSurface::BlendAlpha : ShapeSurface::BlendOpaque;
    surface->blendMode = uint32_t(blend);
    MarkRedraw();
    return true;
}

// Makes the surface on first use and returns null if that fails, so a later call tries again. The
// bitmap owns the result; ReleaseTexture, Release or a reload ends it.
ShapeSurface* VCBitmap::GetSurface()
{
    if (!surface)
        CreateTexture();
    return surface.get();
}

bool VCBitmap::CreateTexture()
{
    // The manager's lock comes before a bitmap's: its load callback is copied
    // first, never read under this bitmap's lock.
    BitmapLoadCallback loaded;
    if (VCBitmapManager* owner = manager.load())
        loaded = owner->GetLoadCallback();
    RefMutexLock guard(lock);
    // Tested again under the lock, as another thread may have made the surface since GetSurface
    // looked.
    if (surface)
        return true;
    // Kept pixels go before the file because they may hold edits the file lacks.
    if (!pixels.empty()) {
        if (!CurrentDisplay)
            return false;
        surface = CurrentDisplay->CreateSurface();
        if (!surface || !surface->Upload(pixels.data(), width, height, hasAlpha != 0))
            return false;
        surface->blendMode = uint32_t(blend);
        if (colorKey != -1)
            surface->SetColorKey(colorKey);
        return true;
    }
    // The pixels are kept through this decode so that the load callback can read them, and are
    // dropped right after it.
    if (!Decode(path, ImageTypeFromFileName(path), BitmapLoadKeepPixels))
        return false;
    if (colorKey != -1 && surface)
        surface->SetColorKey(colorKey);
    if (loaded)
        loaded(0, this);
    pixels = {};
    return true;
}

// Drops the surface alone; the size, kept pixels and path stay, so GetSurface can make it again.
void VCBitmap::ReleaseTexture()
{
    RefMutexLock guard(lock);
    surface.reset();
}

// Empties the picture but keeps name, path, colour key and recorded use, so a bitmap with a file
// behind it can still be decoded again.
void VCBitmap::Release()
{
    RefMutexLock guard(lock);
    surface.reset();
    pixels = {};
    width = 0;
    height = 0;
    type = ImageTypeNone;
    hasAlpha = 1;
    blend = ShapeSurface::BlendOpaque;
}

void VCBitmap::SetBlendMode(int32_t mode)
{
    blend = mode;
    if (surface)
        surface->blendMode = uint32_t(mode);
}

void VCBitmap::SetColorKey(int32_t key)
{
    // Stored as well as applied, so that surfaces made later get it too; -1 means no colour key.
    colorKey = key;
    if (surface)
        surface->SetColorKey(key);
}

bool VCBitmap::EnsurePixels()
{
    if (!pixels.empty())
        return true;
    // Decoding can succeed and still bring no pixels, when a platform surface read the file but
    // ReadPixels gave nothing; hence the second test.
    return Decode(path, ImageTypeFromFileName(path), BitmapLoadKeepPixels) && !pixels.empty();
}

// Expects pixels, width, height and hasAlpha to agree already, as Upload gets them together. A new
// surface knows neither blend mode nor colour key, so both are set again.
bool VCBitmap::RebuildSurface()
{
    surface.reset();
    if (!CurrentDisplay)
        return false;
    surface = CurrentDisplay->CreateSurface();
    if (!surface)
        return false;
    const bool uploaded = surface->Upload(pixels.data(), width, height, hasAlpha != 0);
    surface->blendMode = uint32_t(blend);
    if (colorKey != -1)
        surface->SetColorKey(colorKey);
    return uploaded;
}

bool VCBitmap::Resample(int32_t w, int32_t h, bool resample)
{
    if (!resample) {
        // Records the logical size only; the texture keeps its full picture.
        width = w;
        height = h;
        pixels = {};
        return true;
    }
    RefMutexLock guard(lock);
    if (w == width && h == height)
        return false;
    if (w <= 0 || h <= 0 || !EnsurePixels())
        return false;
    // Read after EnsurePixels, whose decode can change hasAlpha and with it the pixel size.
    const int32_t bpp = BytesPerPixel();
    std::vector<uint8_t> resized(size_t(w) * size_t(h) * size_t(bpp));
    ResamplePixels(width, height, bpp, pixels.data(), w, h, resized.data());
    pixels = std::move(resized);
    width = w;
    height = h;
    return RebuildSurface();
}

bool VCBitmap::Crop(int32_t x, int32_t y, int32_t w, int32_t h, bool keep)
{
    RefMutexLock guard(lock);
    if (!EnsurePixels())
        return false;
    // The intersection of (x, y, w, h) with the picture: a rectangle reaching
    // past the left or top edge loses that part rather than sliding inwards.
    const int64_t left = std::clamp<int64_t>(x, 0, width);
    const int64_t top = std::clamp<int64_t>(y, 0, height);
    // Added in 64 bits so that a large w cannot overflow. In a 100x80 picture, (-10, 70, 50, 40)
    // gives columns 0 to 40 and rows 70 to 80, a 40x10 result.
    const int64_t right = std::clamp<int64_t>(int64_t(x) + w, 0, width);
    const int64_t bottom = std::clamp<int64_t>(int64_t(y) + h, 0, height);
    // Also catches a negative or zero w or h, which puts the right or bottom edge at or before its
    // opposite.
    if (left >= right || bottom <= top)
        return false;
    const size_t bpp = size_t(BytesPerPixel());
    const size_t newWidth = size_t(right - left);
    const size_t newHeight = size_t(bottom - top);
    std::vector<uint8_t> cropped(newWidth * newHeight * bpp);
    // Bottom-up store: picture rows top..bottom-1 are memory rows
    // height-bottom .. height-top-1.
    for (size_t r = 0; r < newHeight; ++r) {
        // In that example height - bottom is 0: the picture's lowest rows lie first in memory.
        const size_t from = size_t(height - bottom) + r;
        std::memcpy(&cropped[r * newWidth * bpp], &pixels[(from * size_t(width) + size_t(left)) * bpp], newWidth * bpp);
    }
    pixels = std::move(cropped);
    width = int32_t(newWidth);
    height = int32_t(newHeight);
    RebuildSurface();
    if (!keep)
        pixels = {};
    return true;
}

// Converts kept pixels only, without decoding the file, and touches neither surface nor blend.
// Added alpha is 255, fully opaque; removing it discards the stored values.
bool VCBitmap::SetAlphaChannel(bool withAlpha)
{
    if (pixels.empty())
        return false;
    RefMutexLock guard(lock);
    if ((hasAlpha != 0) == withAlpha)
        return true;
    const size_t count = size_t(width) * size_t(height);
    std::vector<uint8_t> converted(count * (withAlpha ? 4 : 3));
    for (size_t i = 0; i < count; ++i) {
        if (withAlpha) {
            std::memcpy(&converted[i * 4], &pixels[i * 3], 3);
            converted[i * 4 + 3] = 255;
        } else {
            std::memcpy(&converted[i * 3], &pixels[i * 4], 3);
        }
    }
    pixels = std::move(converted);
    hasAlpha = withAlpha ? 1 : 0;
    return true;
}

bool VCBitmap::Flip(int32_t mode)
{
    if (pixels.empty())
        return false;
    RefMutexLock guard(lock);
    const size_t bpp = size_t(BytesPerPixel());
    const size_t w = size_t(width);
    const size_t h = size_t(height);
    const size_t row = w * bpp;
    if (mode & 1) {
        for (size_t r = 0; r < h; ++r) {
            uint8_t* line = &pixels[r * row];
            // Swaps whole pixels from both ends inwards: with w = 5, 0 and 4, then 1 and 3, while
            // 2 stays. Since pixels are not empty, w is at least 1 and w - 1 does not wrap.
            for (size_t a = 0, b = w - 1; a < b; ++a, --b)
                std::swap_ranges(line + a * bpp, line + (a + 1) * bpp, line + b * bpp);
        }
    }
    if (mode & 2) {
        for (size_t a = 0, b = h - 1; h > 0 && a < b; ++a, --b)
            std::swap_ranges(&pixels[a * row], &pixels[a * row] + row, &pixels[b * row]);
    }
    return true;
}

bool VCBitmap::Rotate(int32_t mode)
{
    if (pixels.empty())
        return false;
    // A half turn equals both mirrorings, which work in place and need no second array.
    if (mode == 2)
        return Flip(3);
    if (mode != 1 && mode != 3)
        return false;
    RefMutexLock guard(lock);
    const size_t bpp = size_t(BytesPerPixel());
    const int32_t w = width;
    const int32_t h = height;
    // New picture is h wide and w high. In picture coordinates (y from the
    // top) a clockwise turn takes new (nx, ny) from old (ny, h-1-nx), a
    // counter-clockwise one from old (w-1-ny, nx).
    std::vector<uint8_t> turned(pixels.size());
    for (int32_t ny = 0; ny < w; ++ny) {
        for (int32_t nx = 0; nx < h; ++nx) {
            const int32_t px = mode == 1 ? ny : w - 1 - ny;
            const int32_t py = mode == 1 ? h - 1 - nx : nx;
            // Both offsets convert rows counted from the top into bottom-up memory rows. Turning a
            // 3x2 picture clockwise, new (0, 0) takes old (0, 1): from is pixel 0 and to is pixel
            // 4 of the new 2x3 array.
            const size_t from = (size_t(h - 1 - py) * size_t(w) + size_t(px)) * bpp;
            const size_t to = (size_t(w - 1 - ny) * size_t(h) + size_t(nx)) * bpp;
            std::memcpy(&turned[to], &pixels[from], bpp);
        }
    }
    pixels = std::move(turned);
    width = h;
    height = w;
    return true;
}
