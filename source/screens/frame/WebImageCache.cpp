/*
 * Turns a picture address into a bitmap by trying the caller's slot, then the bitmap cache, then a
 * download whose request the caller keeps. LoadWebImage is meant to be called repeatedly: one call
 * starts the request and returns false, and a later one finds it Done and fetches the bitmap. In
 * between, OnWebImageReply stores the finished reply as a file and posts MsgWebPicture. The
 * connection and the folder are file-level state shared by these functions, so InitWebImageCache
 * has to run first.
 */
#include "screens/frame/WebImageCache.h"

#include "engine/codecs/Sha256.h"
#include "engine/files/IFileSystem.h"
#include "graphics/display/JPEGCodec.h"
#include "graphics/display/PNGCodec.h"
#include "graphics/display/VCBitmap.h"
#include "graphics/display/VCBitmapManager.h"
#include "graphics/display/WebPCodec.h"
#include "net/HTTPConnection.h"
#include "net/HTTPRequest.h"
#include "screens/frame/MainFrameUI.h"
#include "ui/UIManager.h"

#include <cctype>

namespace {

HTTPConnection* g_connection = nullptr;
std::string g_folder;

constexpr size_t kMaxExtension = 5;
constexpr int32_t kOpaqueBlend = 0;

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

void PostPictureArrived()
{
    // Without a current manager the message is dropped.
    if (UIManager* manager = UIManager::Current())
        manager->PostMessage(MainFrameUI::MsgWebPicture, 0, 0);
}

} // namespace

void InitWebImageCache(HTTPConnection* connection, const std::string& folder)
{
    g_connection = connection;
    g_folder = folder;
    // ImageCachePath appends the file name directly, so the slash must be there. An empty folder
    // stays empty instead of turning into the root "/".
    if (!g_folder.empty() && g_folder.back() != '/')
        g_folder += '/';
}

std::string ImageCachePath(const std::string& url)
{
    const size_t slash = url.rfind('/');
    std::string last = slash == std::string::npos ? url : url.substr(slash + 1);
    // Without a "?" or "#" the search gives npos and substr keeps the whole text. "Logo.PNG?v=2"
    // becomes "Logo.PNG", which ends up as the extension "png".
    last = last.substr(0, last.find_first_of("?#"));
    std::string extension;
    const size_t dot = last.rfind('.');
    if (dot != std::string::npos) {
        for (size_t i = dot + 1; i < last.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(last[i]);
            // A bad or sixth character drops the whole extension instead of cutting it short:
            // "jpeg" is kept, "backup" leaves none.
            if (!std::isalnum(c) || extension.size() == kMaxExtension) {
                extension.clear();
                break;
            }
            extension += char(std::tolower(c));
        }
    }
    // The query is part of the hashed text, so "a.png?v=1" and "a.png?v=2" get different files.
    std::string path = g_folder + Sha256Hex(url);
    if (!extension.empty())
        path += "." + extension;
    return path;
}

bool LoadWebImage(const std::string& url, const std::string& cachePath, VCBitmap*& picture,
                  RefPtr<HTTPRequest>& request, bool skipCache, const PictureUse& use)
{
    if (url.empty())
        return false;
    if (picture)
        return true;
    VCBitmapManager* bitmaps = VCBitmapManager::GetCurrent();
    // Once a request exists the cache lookup is passed over and the request alone decides the
    // result.
    if (!request && !skipCache && bitmaps && !cachePath.empty()) {
        if (VCBitmap* found = bitmaps->GetBitmap(cachePath, use)) {
            picture = found;
            return true;
        }
    }
    if (!request) {
        // No request is stored here, so a later call can still start the download.
        if (!g_connection) {
            picture = nullptr;
            return false;
        }
        RefPtr<HTTPRequest> made = RefPtr<HTTPRequest>::Adopt(new HTTPRequest(url, true, true));
        // An empty path makes OnWebImageReply write nothing and sends the finished reply to the
        // in-memory branch below.
        made->filePath = cachePath;
        made->SetCompletionCallback(&OnWebImageReply);
        request = made;
        g_connection->Start(made.Get());
    }
    // A new download starts only after the caller empties `request`; until this one is Done, each
    // call ends here.
    if (request->status != HTTPRequest::Done) {
        picture = nullptr;
        return false;
    }
    VCBitmap* bitmap = nullptr;
    if (request->ReplyKindOf() == HTTPRequest::ImageReply && request->filePath.empty()) {
        // The cache path serves as the key although no file exists, so other slots with the same
        // address find this bitmap.
        const std::string key = VCBitmapManager::KeyOf(ImageCachePath(url));
        bitmap = bitmaps ? bitmaps->Find(key) : nullptr;
        int width = 0, height = 0;
        if (!bitmap && bitmaps && request->GetImageSize(width, height) && request->Reply()) {
            const bool alpha = request->PixelFormatOf() == HTTPRequest::PixelsRGBA;
            auto* made = new VCBitmap();
            if (made->CreateFromPixels(request->Reply(), width, height, alpha, false)) {
                if (!alpha)
                    made->SetBlendMode(kOpaqueBlend);
                made->name = key;
                bitmaps->AddBitmap(made);
                bitmap = made;
                // The request's own completion message went out before this bitmap existed, so
                // another one is posted.
                PostPictureArrived();
            } else {
                // The manager has not been given the bitmap yet, so it is still ours to delete.
                delete made;
            }
        }
    } else if (bitmaps && !request->filePath.empty()) {
        bitmap = bitmaps->GetBitmap(request->filePath, use);
    }
    picture = bitmap;
    return bitmap != nullptr;
}

void OnWebImageReply(HTTPRequest* request)
{
    if (!request)
        return;
    const std::string& path = request->filePath;
    int width = 0, height = 0;
    if (!path.empty() && request->status == HTTPRequest::Done) {
        if (request->ReplyKindOf() == HTTPRequest::ImageReply) {
            if (request->GetImageSize(width, height) && request->Reply()) {
                const int channels = request->PixelFormatOf() == HTTPRequest::PixelsRGBA ? 4 : 3;
                // Rows are packed without padding: 100 RGBA pixels take 400 bytes, 100 RGB pixels
                // 300.
                const int stride = width * channels;
                if (Contains(path, ".png") || Contains(path, ".PNG"))
                    SavePNGFile(path, width, height, channels, stride, request->Reply(), true);
                else if (Contains(path, ".jpg") || Contains(path, ".jpeg"))
                    SaveJPEGFile(path, width, height, channels, stride, request->Reply(), 90, true);
                if (Contains(path, ".webp"))
                    SaveWebPFile(path, width, height, channels, stride, request->Reply(), 90, true);
            }
        } else if (request->Reply() && request->ReplyLength() > 0) {
            // A reply that did not arrive as decoded pixels is written byte for byte.
            if (FILE* file = GetFileSystem()->Open(path, "wb")) {
                GetFileSystem()->Write(request->Reply(), 1, size_t(request->ReplyLength()), file);
                GetFileSystem()->Close(file);
            }
        }
    }
    // Posted for failed downloads too, and when no file was written.
    PostPictureArrived();
}
