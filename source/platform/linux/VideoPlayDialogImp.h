#pragma once

#include <string>

// A video player dialog. On this platform nothing is shown: Play forms the
// address of the video service's player page and drops it.
class VideoPlayDialog {
public:
    virtual ~VideoPlayDialog() = default;
    virtual void Play(const std::string& source, int mode) = 0;
    virtual void Close() = 0;
    void PlayItem(const std::string& source) { Play(source, 0); }
};

class VideoPlayDialogImp : public VideoPlayDialog {
public:
    static VideoPlayDialogImp& Instance();
    void Play(const std::string& source, int mode) override;
    void Close() override { }
    // The player page for a source: the HLS page for ".m3u8" sources, else
    // the video page, each with the source behind "?" (from the settings
    // "VideoPlayerPage" and "HlsPlayerPage"; empty when not set).
    static std::string PlayerAddress(const std::string& source);
};
