/*
 * Shows a video by opening a player page in a web view and remembers whether that worked, so
 * closing acts only after a successful open. The dialog is looked up anew for each call, not kept.
 */
#include "platform/linux/VideoPlayDialogImp.h"

#include "engine/settings/ServiceSettings.h"
#include "platform/linux/GameForm.h"
#include "ui/WebViewDialog.h"

#include <cstdio>

VideoPlayDialogImp& VideoPlayDialogImp::Instance()
{
    static VideoPlayDialogImp instance;
    return instance;
}

std::string VideoPlayDialogImp::PlayerAddress(const std::string& source)
{
    // The match may be anywhere in the source, so "a.m3u8?t=1" counts as HLS too.
    const bool hls = source.find(".m3u8") != std::string::npos;
    const std::string page = ServiceSettings::Get(hls ? "HlsPlayerPage" : "VideoPlayerPage", "");
    if (page.empty())
        return "";
    return page + "?" + source;
}

WebViewDialog* VideoPlayDialogImp::View() const
{
    // A set `webView` decides alone: null from it does not fall back to the main window.
    if (webView)
        return webView();
    GameForm* main = GameForm::GetMain();
    return main ? main->WebView() : nullptr;
}

void VideoPlayDialogImp::Play(const std::string& source, int mode)
{
    (void)mode; // the player page chooses how to play
    const std::string address = PlayerAddress(source);
    if (address.empty()) {
        std::fprintf(stderr, "video: no player page is set (VideoPlayerPage, HlsPlayerPage); not played\n");
        return;
    }
    WebViewDialog* view = View();
    if (!view) {
        std::fprintf(stderr, "video: no window to show the player in; not played\n");
        return;
    }
    m_shown = view->OpenURL(address, false);
}

void VideoPlayDialogImp::Close()
{
    if (!m_shown)
        return;
    // Cleared before the lookup, so a repeated Close does nothing even if no dialog was found.
    m_shown = false;
    if (WebViewDialog* view = View())
        view->Hide();
}
