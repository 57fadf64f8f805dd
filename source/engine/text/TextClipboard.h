#pragma once

#include <string>

class VisualComponent;

// The text clipboard the edit controls copy and paste through. The platform
// layer implements it; there is at most one, reached through
// GetTextClipboard. Main thread only.
class TextClipboard {
public:
    using MenuHook = void (*)(VisualComponent* asking);

    // The new clipboard becomes the global one (replacing an earlier one).
    TextClipboard();
    TextClipboard(const TextClipboard&) = delete;
    TextClipboard& operator=(const TextClipboard&) = delete;
    virtual ~TextClipboard();

    // True when the clipboard holds text, which then replaces `out` (UTF-8);
    // false leaves `out` unchanged.
    virtual bool GetText(std::string& out) = 0;
    // True when the text replaced the clipboard's contents.
    virtual bool SetText(const char* text) = 0;
    // Pictures: the clipboard's picture written to a temporary image file
    // whose path replaces `outPath`, and a picture file put on the clipboard.
    // This base has no pictures.
    virtual bool GetImage(std::string& outPath);
    virtual bool SetImage(const char* path);

    // Opens the clipboard menu (Paste, Select, Copy, Cut) next to a control;
    // set by the application shell.
    MenuHook menuHook = nullptr;
};

TextClipboard* GetTextClipboard();
