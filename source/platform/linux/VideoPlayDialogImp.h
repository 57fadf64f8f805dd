#pragma once

#include <functional>
#include <string>

class WebViewDialog;

// A video player dialog.
class VideoPlayDialog {
public:
    virtual ~VideoPlayDialog() = default;
    virtual void Play(const std::string& source, int mode) = 0;
    virtual void Close() = 0;
    void PlayItem(const std::string& source) { Play(source, 0); }
};

// Plays a video by opening the video service's player page in a web-view
// dialog (the main window's unless `webView` gives another). Without a
// player page in the settings, or without a dialog, nothing is shown and
// standard error says why. Threads: the frame thread only.
class VideoPlayDialogImp : public VideoPlayDialog {
public:
    static VideoPlayDialogImp& Instance();
    void Play(const std::string& source, int mode) override;
    // Hides the page Play opened.
    void Close() override;
    // The player page for a source: the HLS page for ".m3u8" sources, else
    // the video page, each with the source behind "?" (from the settings
    // "VideoPlayerPage" and "HlsPlayerPage"; empty when not set).
    static std::string PlayerAddress(const std::string& source);

    // The dialog the page opens in (tests give their own); empty: the main
    // window's.
    std::function<WebViewDialog*()> webView;

private:
    WebViewDialog* View() const;
    bool m_shown { false };
};
