#include "platform/linux/StartupWarmUp.h"

#include <fontconfig/fontconfig.h>

#include <thread>

namespace {

std::thread g_fontWarmUp;

} // namespace

void StartFontWarmUp()
{
    if (g_fontWarmUp.joinable())
        return;
    g_fontWarmUp = std::thread([] { FcInit(); });
}

void FinishFontWarmUp()
{
    if (g_fontWarmUp.joinable())
        g_fontWarmUp.join();
}
