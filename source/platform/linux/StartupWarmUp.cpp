#include "platform/linux/StartupWarmUp.h"

#include "net/CurlLibrary.h"
#include "platform/linux/SecretPasswordStore.h"
#include "platform/linux/text/FontCatalog.h"
#include "platform/linux/text/ShapeFontIOS.h"

#include <fontconfig/fontconfig.h>

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

std::thread g_fontWarmUp;
std::thread g_libraryWarmUp;

// A Chinese character: the first one drawn looks for the face of them all.
constexpr char32_t kHanCharacter = 0x4E2D;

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
        FcInit();
        FontCatalog& catalog = FontCatalog::Shared();
        for (const uint32_t style : { uint32_t(0), uint32_t(FontStyleBold), uint32_t(FontStyleItalic) }) {
            const FaceRequest request = ShapeFontIOS::RequestForStyle(style);
            catalog.Match(request);
            catalog.FallbackFor(kHanCharacter, request);
        }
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
    g_libraryWarmUp = std::thread([secretToo] {
        Curl();
        if (secretToo)
            LoadSecretLibrary();
    });
}

void FinishLibraryWarmUp()
{
    if (g_libraryWarmUp.joinable())
        g_libraryWarmUp.join();
}
