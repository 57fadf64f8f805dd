#include "engine/text/TextClipboard.h"

namespace {

TextClipboard* g_clipboard = nullptr;

} // namespace

TextClipboard::TextClipboard() { g_clipboard = this; }

TextClipboard::~TextClipboard()
{
    if (g_clipboard == this)
        g_clipboard = nullptr;
}

bool TextClipboard::GetImage(std::string&) { return false; }

bool TextClipboard::SetImage(const char*) { return false; }

TextClipboard* GetTextClipboard() { return g_clipboard; }
