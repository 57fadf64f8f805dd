/*
 * Moves text through SDL and pictures through short xclip runs. Reading a picture checks that PNG
 * is offered, fetches and decodes it, and leaves a JPEG in the caches folder. Putting one takes
 * the reverse path: the file is loaded, saved as PNG and given to xclip, then the clipboard is
 * polled until it offers the type. A picture step that fails ends the call with false, and the
 * output path is set only on success.
 */
#include "platform/linux/TextClipboardImp.h"

#include "engine/files/FileRewrite.h"
#include "graphics/display/DecodedImage.h"
#include "graphics/display/ImageInput.h"
#include "graphics/display/ImageOutput.h"
#include "graphics/display/JPEGCodec.h"
#include "graphics/display/PNGCodec.h"
#include "graphics/display/VCBitmap.h"
#include "platform/linux/AppPaths.h"
#include "platform/linux/ChildProcess.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr const char* kPngType = "image/png";
// A clipboard picture larger than this is refused rather than read.
constexpr size_t kMaxPictureBytes = size_t(64) << 20;
constexpr int kToolTimeoutMs = 5000;
// xclip returns before its background copy owns the selection; a picture is
// put only once the clipboard offers it.
constexpr int kOfferWaitMs = 2000;
constexpr int kOfferPollMs = 10;

bool PicturesReachable()
{
    return std::getenv("DISPLAY") && IsOnPath("xclip");
}

bool ClipboardOffers(const char* type)
{
    std::string targets;
    // The reply lists one type per line. The newline put in front lets the first line match like
    // the later ones, so a type is found only at the start of a line.
    return RunProgram({ "xclip", "-selection", "clipboard", "-t", "TARGETS", "-o" }, &targets, 1 << 16,
                      kToolTimeoutMs) &&
           ("\n" + targets).find(std::string("\n") + type) != std::string::npos;
}

} // namespace

std::unique_ptr<TextClipboardImp> TextClipboardImp::Create()
{
    return std::make_unique<TextClipboardImp>();
}

bool TextClipboardImp::GetText(std::string& out)
{
    if (!SDL_HasClipboardText())
        return false;
    char* text = SDL_GetClipboardText();
    if (!text)
        return false;
    // Empty text counts as no text and leaves `out` untouched; SDL's copy is freed either way.
    const bool any = text[0] != '\0';
    if (any)
        out = text;
    SDL_free(text);
    return any;
}

bool TextClipboardImp::SetText(const char* text)
{
    // Null is put as empty text. SDL returns 0 for success.
    return SDL_SetClipboardText(text ? text : "") == 0;
}

bool TextClipboardImp::GetImage(std::string& outPath)
{
    if (!PicturesReachable())
        return false;
    if (!ClipboardOffers(kPngType))
        return false;
    std::string png;
    if (!RunProgram({ "xclip", "-selection", "clipboard", "-t", kPngType, "-o" }, &png, kMaxPictureBytes,
                    kToolTimeoutMs))
        return false;
    DecodedImage image;
    MemoryImageInput input(reinterpret_cast<const uint8_t*>(png.data()), png.size());
    if (!DecodePNG(image, input, false, false) || image.width <= 0 || image.height <= 0)
        return false;
    MemoryImageOutput jpeg;
    // Rows are passed without padding: a picture 100 pixels wide has 400 bytes per row with alpha
    // and 300 without.
    const int bytesPerPixel = image.hasAlpha ? 4 : 3;
    if (!EncodeJPEG(jpeg, image.width, image.height, bytesPerPixel, image.width * bytesPerPixel, image.pixels.data(),
                    kJpegQuality, false))
        return false;
    // The name is fixed, so a later read replaces the picture behind a path returned earlier.
    const std::string path = CachesFolder() + "/" + kImageFileName;
    // A picture that could not be written is no picture.
    const bool written = RewriteFile(path, [&](FILE* file) {
        return std::fwrite(jpeg.bytes.data(), 1, jpeg.bytes.size(), file) == jpeg.bytes.size();
    });
    if (!written)
        return false;
    outPath = path;
    return true;
}

bool TextClipboardImp::SetImage(const char* path)
{
    if (!path || !PicturesReachable())
        return false;
    int width = 0, height = 0, bytesPerPixel = 0, rowBytes = 0, orientation = 0;
    std::vector<uint8_t> pixels;
    bool loaded = false;
    // The file name picks the loader; for any other type `loaded` stays false and the call is
    // refused below.
    switch (ImageTypeFromFileName(path)) {
    case ImageTypePNG:
        loaded = LoadPNGFile(path, width, height, bytesPerPixel, rowBytes, false, pixels, false);
        break;
    case ImageTypeJPEG:
        loaded = LoadJPEGFile(path, width, height, bytesPerPixel, rowBytes, false, pixels, false, orientation);
        break;
    default:
        break;
    }
    if (!loaded || width <= 0 || height <= 0)
        return false;
    // xclip offers a file: the picture goes to it as PNG first.
    const std::string offered = CachesFolder() + "/clipboard_out.png";
    if (!SavePNGFile(offered, width, height, bytesPerPixel, rowBytes, pixels.data(), false))
        return false;
    if (!RunProgram({ "xclip", "-selection", "clipboard", "-t", kPngType, "-i", offered }, nullptr, 0, kToolTimeoutMs))
        return false;
    // Blocks the caller for up to 200 polls (2000 / 10). Only the delays are counted, so time
    // spent in the xclip runs comes on top.
    for (int waited = 0; waited < kOfferWaitMs; waited += kOfferPollMs) {
        if (ClipboardOffers(kPngType))
            return true;
        SDL_Delay(kOfferPollMs);
    }
    return false;
}
