#pragma once

// What a screen draws from replies with hostile numbers (the demo's
// "hostilenumbers" fault: NaN, infinities, 1e308, values past 32 bits,
// negative volumes and prices): the texts of one frame, and the ones among
// them no number a screen shows can be.
#include "graphics/display/TextDrawn.h"

#include <regex>
#include <string>
#include <vector>

// Records every text drawn while it lives.
class DrawnTextRecorder {
public:
    DrawnTextRecorder()
    {
        TextDrawnHook() = [this](const std::string& text) { texts.push_back(text); };
    }
    ~DrawnTextRecorder() { TextDrawnHook() = nullptr; }
    DrawnTextRecorder(const DrawnTextRecorder&) = delete;
    DrawnTextRecorder& operator=(const DrawnTextRecorder&) = delete;

    bool Has(const std::string& text) const
    {
        for (const std::string& drawn : texts)
            if (drawn.find(text) != std::string::npos)
                return true;
        return false;
    }

    std::vector<std::string> texts;
};

// The texts that show a number no figure can be: NaN or an infinity, a
// number in exponent form, more than 15 integer digits, or a 32-bit limit
// (what a clamp or a float rounding of a value past 32 bits shows).
inline std::vector<std::string> GarbageNumbers(const std::vector<std::string>& texts)
{
    static const std::regex notANumber(R"((^|[^A-Za-z])(nan|NaN|inf|Inf|INF)($|[^A-Za-z]))");
    static const std::regex exponent(R"(\d(\.\d+)?[eE][+-]?\d+)");
    static const std::regex longDigits(R"(\d{16,})");
    static const std::regex limit(R"((^|[^\d,.])-?2,?147,?483,?64[78]($|[^\d,]))");
    std::vector<std::string> garbage;
    for (const std::string& text : texts) {
        std::string plain;
        for (char c : text)
            if (c != ',')
                plain += c;
        if (std::regex_search(text, notANumber) || std::regex_search(text, exponent) ||
            std::regex_search(plain, longDigits) || std::regex_search(text, limit))
            garbage.push_back(text);
    }
    return garbage;
}

// The texts one whole frame of a UI manager draws on a display (taken as
// templates, so this header needs neither).
template <class Display, class Manager>
std::vector<std::string> DrawFrameTexts(Display& display, Manager& manager)
{
    DrawnTextRecorder drawn;
    display.BeginFrame();
    display.SetViewport(nullptr);
    display.SetClipRect(nullptr);
    manager.Draw();
    display.EndFrame();
    return drawn.texts;
}
