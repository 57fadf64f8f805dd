#pragma once

// The texts a frame draws too small to read in a smaller window: the screens
// are laid out again for the window and the display scales every text by
// its width over the design's, as the program does, so a text of design
// size s comes out s x width / 1920 pixels tall (or smaller, shrunk to fit).
#include "globalfunc/PrintfText.h"
#include "graphics/controls/VCCanvas.h"
#include "graphics/controls/VCLabel.h"
#include "support/DrawnTexts.h"
#include "ui/LayoutScaling.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// The common laptop's screen.
constexpr int32_t kLaptopWidth = 1366;
constexpr int32_t kLaptopHeight = 768;

// `drawn` reads as `name`: the name whole, or a start of it ended with the
// mark a shrinking label puts on a name it shortened.
inline bool ReadsAsName(const std::string& drawn, const std::string& name)
{
    if (drawn == name)
        return true;
    const std::string mark = kShortenedNameMark;
    if (drawn.size() <= mark.size() || drawn.compare(drawn.size() - mark.size(), mark.size(), mark) != 0)
        return false;
    const size_t kept = drawn.size() - mark.size();
    return kept < name.size() && name.compare(0, kept, drawn, 0, kept) == 0;
}

// One frame of `manager` drawn in a window of `width` x `height`: the screens
// laid out again for it and every text scaled by its width over the
// design's. `whileScaled` runs with the frame before the screens are laid
// out at the size they had again (a text measured as it was drawn).
template<typename Manager>
DrawnFrame DrawnFrameAt(ShapeDisplay& display, Manager& manager, int32_t width, int32_t height,
                        const std::function<void(const DrawnFrame&)>& whileScaled = nullptr)
{
    const float scale = float(width) / float(DesignSize::Width);
    display.SetTextScale(scale, scale);
    display.ClearTextCache();
    int32_t oldWidth = 0, oldHeight = 0;
    manager.GetScreenSize(oldWidth, oldHeight);
    manager.Resize(width, height);
    const DrawnFrame frame = DrawFrameTextColours(display, manager, width, height);
    if (whileScaled)
        whileScaled(frame);
    display.SetTextScale(1, 1);
    display.ClearTextCache();
    manager.Resize(oldWidth, oldHeight);
    return frame;
}

// The texts one frame of `manager` draws under kSmallestTextPixels window
// pixels tall in a window of `width` x `height`, as "text" size px, each
// text at each size once; "" when none is. The screens are laid out at the
// size they had again after.
template<typename Manager>
std::string TextsUnderNinePixelsAt(ShapeDisplay& display, Manager& manager, int32_t width, int32_t height)
{
    const DrawnFrame frame = DrawnFrameAt(display, manager, width, height);
    std::string small;
    for (size_t i = 0; i < frame.texts.size(); ++i) {
        const DrawnText& text = frame.texts[i];
        if (text.pixels >= float(kSmallestTextPixels))
            continue;
        const auto same = [&](const DrawnText& o) { return o.text == text.text && o.pixels == text.pixels; };
        if (std::find_if(frame.texts.begin(), frame.texts.begin() + std::ptrdiff_t(i), same) !=
            frame.texts.begin() + std::ptrdiff_t(i))
            continue;
        small += PrintfText("\"%s\" %.1f px, ", text.text.c_str(), double(text.pixels));
    }
    return small;
}
