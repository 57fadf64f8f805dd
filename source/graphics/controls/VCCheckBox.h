#pragma once

#include "graphics/controls/VCPanel.h"

// A check box: the panel is the box, the caption sits to its right, and
// every click flips Checked.
class VCCheckBox : public VCPanel {
public:
    VCCheckBox();
    ~VCCheckBox() override = default;

    void LoadProperties(const VCPropertyBag& bag, const std::string& prefix) override;
    void SaveProperties(VCPropertyBag& bag, const std::string& prefix) override;
    // The caption area to the right counts as part of the control.
    VisualComponent* HitTest(int32_t x, int32_t y) override;
    void Update() override;
    void Draw() override;
    void Click() override;
    virtual void DrawMark();
    virtual void DrawCaption();

    int32_t GetFullWidth() const { return Width + CaptionWidth + CaptionPadding; }
    int32_t GetFullHeight() const { return Height > CaptionHeight ? Height : CaptionHeight; }

    static void RegisterClass();

    std::string Caption;
    VCFontStyle Font;
    VCColor MarkColor { 1, 0, 0, 1 };
    bool Checked { false };
    bool UseCheckedFont { false };
    VCFontStyle CheckedFont;
    int32_t CaptionPadding { 0 };
    std::string OnUncheckedSound;
    std::string OnCheckedSound;

    int32_t CaptionWidth { 0 };
    int32_t CaptionHeight { 0 };
};

// A check box whose box and mark are pictures.
class VCBitCheckBox : public VCCheckBox {
public:
    VCBitCheckBox() = default;
    ~VCBitCheckBox() override = default;

    void LoadProperties(const VCPropertyBag& bag, const std::string& prefix) override;
    void SaveProperties(VCPropertyBag& bag, const std::string& prefix) override;
    void Draw() override;
    void DrawMark() override;
    virtual void DrawBox();

    static void RegisterClass();

    VCGlyph Box;
    VCGlyph Mark;
    bool ApplyColor { false };
};
