#pragma once

// The texts one frame draws, in drawing order, each with the colour it was
// drawn in: what a member reads on a screen, for tests that check names,
// order and the red of a rise and the green of a fall from the drawing
// itself rather than from a screen's fields.
#include "graphics/display/TextDrawn.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

struct DrawnText {
    std::string text;
    uint32_t colour { 0 }; // the display's first text colour, 0xAABBGGRR
};

// One whole frame of `manager` drawn on `display` (taken as templates, so
// this header needs neither).
template <class Display, class Manager>
std::vector<DrawnText> DrawColouredFrame(Display& display, Manager& manager)
{
    std::vector<DrawnText> drawn;
    TextDrawnHook() = [&](const std::string& text) { drawn.push_back({ text, display.GetTextColor1() }); };
    display.BeginFrame();
    display.SetViewport(nullptr);
    display.SetClipRect(nullptr);
    manager.Draw();
    display.EndFrame();
    TextDrawnHook() = nullptr;
    return drawn;
}

// The index of the first text drawn at or after `from` that equals `text`,
// or npos.
inline size_t DrawnAt(const std::vector<DrawnText>& drawn, const std::string& text, size_t from = 0)
{
    for (size_t i = from; i < drawn.size(); ++i)
        if (drawn[i].text == text)
            return i;
    return std::string::npos;
}

// `texts` in the order their first drawing comes; a text never drawn is
// left out.
inline std::vector<std::string> DrawnOrder(const std::vector<DrawnText>& drawn, const std::vector<std::string>& texts)
{
    std::vector<std::pair<size_t, std::string>> at;
    for (const std::string& text : texts) {
        const size_t i = DrawnAt(drawn, text);
        if (i != std::string::npos)
            at.emplace_back(i, text);
    }
    std::sort(at.begin(), at.end());
    std::vector<std::string> order;
    for (const auto& entry : at)
        order.push_back(entry.second);
    return order;
}

// The palette's rise red and fall green, told apart by their strongest
// channel (shades differ between panels).
inline int RedOf(uint32_t c) { return int(c & 0xFF); }
inline int GreenOf(uint32_t c) { return int((c >> 8) & 0xFF); }
inline int BlueOf(uint32_t c) { return int((c >> 16) & 0xFF); }
inline bool IsRiseRed(uint32_t c) { return RedOf(c) > 150 && GreenOf(c) < 120 && BlueOf(c) < 120; }
inline bool IsFallGreen(uint32_t c) { return GreenOf(c) > 120 && RedOf(c) < 120 && BlueOf(c) < 120; }

// A picked tab or button draws its caption in the palette's highlight, a
// colour; the others in a grey or white.
inline bool IsGreyish(uint32_t c)
{
    const int hi = std::max({ RedOf(c), GreenOf(c), BlueOf(c) }), lo = std::min({ RedOf(c), GreenOf(c), BlueOf(c) });
    return hi - lo < 40;
}
