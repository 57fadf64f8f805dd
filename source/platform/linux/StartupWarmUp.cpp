#include "platform/linux/StartupWarmUp.h"

#include "net/CurlLibrary.h"
#include "platform/linux/AppPaths.h"
#include "platform/linux/SecretPasswordStore.h"
#include "platform/linux/text/FaceRecord.h"
#include "platform/linux/text/FontCatalog.h"
#include "platform/linux/text/ShapeFontIOS.h"

#include <fontconfig/fontconfig.h>

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

std::thread g_fontWarmUp;
std::thread g_libraryWarmUp;

// A Chinese character: the first one drawn looks for the face of them all.
constexpr char32_t kHanCharacter = 0x4E2D;

// In the caches folder: the faces the warm-up found, for the next start.
const char* const kFaceRecordFile = "font-faces.txt";

// Set by the font warm-up thread, read once it is joined: the record to write
// when the faces came from fontconfig, or that fontconfig's start was left
// for after the first frame (the faces came from the record).
std::string g_faceRecordPath;
std::string g_faceRecordToWrite;
bool g_fontconfigDeferred { false };

std::vector<FaceRequest> WarmUpRequests()
{
    std::vector<FaceRequest> requests;
    for (const uint32_t style : { uint32_t(0), uint32_t(FontStyleBold), uint32_t(FontStyleItalic) })
        requests.push_back(ShapeFontIOS::RequestForStyle(style));
    return requests;
}

// Loads the libraries SDL's window and Mesa then open, with the flags they
// open them with, so that their opening finds them loaded: most of the
// driver's load is relocating LLVM, some 40 ms of processor time that would
// otherwise come after SDL's video start on the main thread. Mesa's drivers
// are one file under many names, the software one included. A driver path of
// the member's own (LIBGL_DRIVERS_PATH) or another GL library for SDL is left
// to SDL and Mesa, and so is another GL vendor named for the dispatch
// (__GLX_VENDOR_LIBRARY_NAME). The libraries stay loaded for the process's
// life, as they would once the window has opened them.
bool GLDriverIsMesas()
{
    if (std::getenv("LIBGL_DRIVERS_PATH") || std::getenv("SDL_VIDEO_GL_DRIVER"))
        return false;
    const char* vendorName = std::getenv("__GLX_VENDOR_LIBRARY_NAME");
    return !vendorName || std::strcmp(vendorName, "mesa") == 0;
}

void LoadGLDriver()
{
    if (!dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL))
        return;
    void* vendor = dlopen("libGLX_mesa.so.0", RTLD_NOW | RTLD_LOCAL);
    Dl_info info {};
    if (!vendor || !dladdr(dlsym(vendor, "__glx_Main"), &info) || !info.dli_fname)
        return;
    // The drivers lie in dri/ beside the vendor library.
    std::string driver = info.dli_fname;
    const size_t slash = driver.rfind('/');
    if (slash == std::string::npos)
        return;
    driver.resize(slash + 1);
    driver += "dri/swrast_dri.so";
    dlopen(driver.c_str(), RTLD_NOW | RTLD_GLOBAL);
}

} // namespace

void StartFontWarmUp()
{
    if (g_fontWarmUp.joinable())
        return;
    g_fontWarmUp = std::thread([] {
        FontCatalog& catalog = FontCatalog::Shared();
        const std::vector<FaceRequest> requests = WarmUpRequests();
        const std::string caches = CachesFolder();
        if (!caches.empty())
            g_faceRecordPath = caches + "/" + kFaceRecordFile;
        // The faces of the last start, when nothing they came from changed,
        // open without fontconfig: its start waits for the first frame.
        g_fontconfigDeferred
            = FaceRecord::WarmUp(catalog, g_faceRecordPath, requests, kHanCharacter, g_faceRecordToWrite);
    });
}

void FinishFontWarmUp()
{
    if (g_fontWarmUp.joinable())
        g_fontWarmUp.join();
}

void StartDriverWarmUp()
{
    if (g_libraryWarmUp.joinable() || !GLDriverIsMesas())
        return;
    g_libraryWarmUp = std::thread(LoadGLDriver);
}

void StartNetworkWarmUp(bool secretToo)
{
    FinishLibraryWarmUp();
    FinishFontWarmUp();
    // Fontconfig's start is safe beside the frame thread's own fontconfig
    // calls; the catalog and its FreeType library stay the frame thread's.
    const bool startFontconfig = g_fontconfigDeferred;
    std::string record = std::move(g_faceRecordToWrite);
    g_fontconfigDeferred = false;
    g_faceRecordToWrite.clear();
    g_libraryWarmUp = std::thread([secretToo, startFontconfig, path = g_faceRecordPath, record = std::move(record)] {
        Curl();
        if (secretToo)
            LoadSecretLibrary();
        if (startFontconfig)
            FcInit();
        if (!record.empty())
            FaceRecord::Save(path, record);
    });
}

void FinishLibraryWarmUp()
{
    if (g_libraryWarmUp.joinable())
        g_libraryWarmUp.join();
}
