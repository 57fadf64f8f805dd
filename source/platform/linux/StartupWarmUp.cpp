#include "platform/linux/StartupWarmUp.h"

#include "net/CurlLibrary.h"
#include "platform/linux/SecretPasswordStore.h"
#include "platform/linux/text/FontCatalog.h"
#include "platform/linux/text/ShapeFontIOS.h"

#include <fontconfig/fontconfig.h>

#include <thread>

namespace {

std::thread g_fontWarmUp;
std::thread g_curlWarmUp;

// A Chinese character: the first one drawn looks for the face of them all.
constexpr char32_t kHanCharacter = 0x4E2D;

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

void StartCurlWarmUp(bool secretLibraryToo)
{
    if (g_curlWarmUp.joinable())
        return;
    g_curlWarmUp = std::thread([secretLibraryToo] {
        Curl();
        if (secretLibraryToo)
            LoadSecretLibrary();
    });
}

void FinishCurlWarmUp()
{
    if (g_curlWarmUp.joinable())
        g_curlWarmUp.join();
}
