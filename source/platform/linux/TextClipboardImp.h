#pragma once

#include "engine/text/TextClipboard.h"

#include <memory>

// The text clipboard on the SDL clipboard (the desktop's CLIPBOARD
// selection). SDL reaches text only: pictures are not offered, so GetImage
// and SetImage answer false. Main thread only.
class TextClipboardImp : public TextClipboard {
public:
    // The new clipboard becomes the global one.
    static std::unique_ptr<TextClipboardImp> Create();

    bool GetText(std::string& out) override;
    bool SetText(const char* text) override;
};
