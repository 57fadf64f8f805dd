#include "platform/linux/TextClipboardImp.h"

#include <SDL.h>

std::unique_ptr<TextClipboardImp> TextClipboardImp::Create()
{
    return std::make_unique<TextClipboardImp>();
}

bool TextClipboardImp::GetText(std::string& out)
{
    if (!SDL_HasClipboardText())
        return false;
    char* text = SDL_GetClipboardText();
    if (!text)
        return false;
    const bool any = text[0] != '\0';
    if (any)
        out = text;
    SDL_free(text);
    return any;
}

bool TextClipboardImp::SetText(const char* text)
{
    return SDL_SetClipboardText(text ? text : "") == 0;
}
