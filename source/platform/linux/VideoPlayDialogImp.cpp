#include "platform/linux/VideoPlayDialogImp.h"

#include "engine/settings/ServiceSettings.h"

VideoPlayDialogImp& VideoPlayDialogImp::Instance()
{
    static VideoPlayDialogImp instance;
    return instance;
}

std::string VideoPlayDialogImp::PlayerAddress(const std::string& source)
{
    const bool hls = source.find(".m3u8") != std::string::npos;
    const std::string page = ServiceSettings::Get(hls ? "HlsPlayerPage" : "VideoPlayerPage", "");
    if (page.empty())
        return "";
    return page + "?" + source;
}

void VideoPlayDialogImp::Play(const std::string& source, int mode)
{
    (void)mode;
    // Formed and dropped: nothing is shown on this platform.
    (void)PlayerAddress(source);
}
