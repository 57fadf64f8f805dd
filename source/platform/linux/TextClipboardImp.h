#pragma once

#include "engine/text/TextClipboard.h"

#include <memory>

// The text clipboard on the SDL clipboard (the desktop's CLIPBOARD
// selection). SDL reaches text only, so pictures go through xclip (X11) as
// PNG: a picture read from the clipboard is written as "clipboard_tmp.jpg"
// (JPEG, quality 90) in the caches folder; a picture file put on it is
// offered as PNG by xclip's own small server until another program takes the
// clipboard. Without xclip or an X display there are no pictures. Main
// thread only.
class TextClipboardImp : public TextClipboard {
public:
    // The new clipboard becomes the global one.
    static std::unique_ptr<TextClipboardImp> Create();

    bool GetText(std::string& out) override;
    bool SetText(const char* text) override;
    bool GetImage(std::string& outPath) override;
    bool SetImage(const char* path) override;

    static constexpr const char* kImageFileName = "clipboard_tmp.jpg";
    static constexpr int kJpegQuality = 90;
};
