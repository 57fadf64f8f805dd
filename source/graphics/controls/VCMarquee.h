#pragma once

#include "graphics/controls/VisualComponent.h"

#include <cstdint>
#include <string>
#include <vector>

// Text lines in motion: run across from right to left ("DEFAULT"), the same
// after standing centred ("NEWS"), crawling upwards ("STARWAR"), or typed
// out page by page ("RPG"). Draws text only.
class VCMarquee : public VisualComponent {
public:
    enum Type : int32_t { DEFAULT = 0, NEWS = 1, STARWAR = 2, RPG = 3 };

    VCMarquee() = default;
    ~VCMarquee() override = default;

    void LoadProperties(const VCPropertyBag& bag, const std::string& prefix) override;
    void SaveProperties(VCPropertyBag& bag, const std::string& prefix) override;
    void Update() override;
    void Draw() override;

    // From the beginning with the current fields.
    void Restart();
    // LineWidth = the width of CurrentLine when it is a line.
    void MeasureCurrentLine();
    void Pause() { Paused = true; }
    void AddToPosition(float amount) { Position += amount; }
    // Leaves the stop at the end of a typed page.
    void Continue();
    // Word-wraps Lines to Width in the font.
    void WrapLines();

    static VCEnumValue MarqueeTypes(int32_t index);
    static void RegisterClass();

    std::vector<std::string> Lines;
    VCFontStyle Font;
    int32_t LineHeight { 10 }; // pixels, at least 1
    bool AutoLineHeight { false };
    int32_t MarqueeType { DEFAULT };
    float Speed { 1 }; // Position units per second
    int32_t RepeatCount { 0 }; // plays; 0 endless
    bool AutoPause { false }; // "RPG" stops when a page is typed
    bool Paused { false };
    bool Finished { true }; // a new marquee stands still until loaded
    int32_t FirstLine { 0 }; // "RPG": first line of the page on view
    int32_t VisibleLines { 1 };
    int32_t CharWidth { 8 }; // width of "W": the unit of horizontal movement
    int32_t CurrentLine { 0 };
    int32_t LineWidth { 0 };
    int32_t PlayCount { 0 };
    uint32_t LastTick { 0 };
    // Characters scrolled ("DEFAULT", "NEWS"), lines scrolled ("STARWAR")
    // or bytes typed ("RPG").
    float Position { 0 };

private:
    bool ValidLine(int32_t index) const { return index >= 0 && size_t(index) < Lines.size(); }
    int32_t LineCount() const;
    int32_t LineBytes(int32_t index) const;
    // A play ended: true when another one starts.
    bool CountPlay();
    void UpdateRunning();
    void UpdateTyping();
    void DrawRunning(bool centred);
    void DrawCrawl();
    void DrawTyped();
    void GiveCanvasFont();
};
