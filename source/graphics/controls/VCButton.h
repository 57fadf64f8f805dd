#pragma once

#include "graphics/controls/VCLabel.h"

class VCScrollBar;

// The push button: a label over a filled face and a bevel, with a pressed
// state and, when Selectable, toggle behaviour.
class VCButton : public VCLabel {
public:
    enum Bevel : int32_t { BEVEL_NONE = 0, BEVEL_RAISED = 1, BEVEL_FLAT = 2 };

    VCButton();
    ~VCButton() override = default;

    void LoadProperties(const VCPropertyBag& bag, const std::string& prefix) override;
    void SaveProperties(VCPropertyBag& bag, const std::string& prefix) override;
    void Draw() override;
    void MouseDown(int32_t button, int32_t x, int32_t y) override;
    void MouseUp(int32_t button, int32_t x, int32_t y, bool cancelled) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void Click() override;
    void OnDetach() override;
    void DrawCaption() override;
    virtual void DrawFace();
    virtual void DrawBevel();

    static VCEnumValue BevelStyles(int32_t index);
    static void RegisterClass();

    VCColor Color { 0.75f, 0.75f, 0.75f, 1 };
    bool Flat { false };
    bool Selectable { false };
    bool Down { false };
    bool UseDownFont { false };
    VCFontStyle DownFont;
    std::string SoundName;
    std::string OnSoundName;
    std::string DownSoundName;
    std::string UpSoundName;
    int32_t BevelStyle { BEVEL_RAISED };
};

// A button whose face is drawn from pictures: normal, pressed, disabled and
// hovered.
class VCBitButton : public VCButton {
public:
    VCBitButton() = default;
    ~VCBitButton() override = default;

    void LoadProperties(const VCPropertyBag& bag, const std::string& prefix) override;
    void SaveProperties(VCPropertyBag& bag, const std::string& prefix) override;
    void DrawFace() override;

    static void RegisterClass();

    VCGlyph Glyph;
    VCGlyph DownGlyph;
    VCGlyph DisableGlyph;
    VCGlyph EnterGlyph;
};

// The arrow button at one end of a scroll bar: steps the bar's position and
// keeps itself at its end.
class VCScrollButton : public VCBitButton {
public:
    VCScrollButton(VCScrollBar* scrollBar, bool isPlusButton);
    ~VCScrollButton() override = default;

    void Update() override;
    void MouseDown(int32_t button, int32_t x, int32_t y) override;

    VCScrollBar* ScrollBar; // the owner
    bool IsPlusButton;
};
