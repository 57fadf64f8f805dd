#pragma once

#include "graphics/controls/VCPanel.h"

// A panel that shows a picture over its colour and under its bevel.
class VCBitPanel : public VCPanel {
public:
    VCBitPanel() = default;
    ~VCBitPanel() override = default;

    void LoadProperties(const VCPropertyBag& bag, const std::string& prefix) override;
    void SaveProperties(VCPropertyBag& bag, const std::string& prefix) override;
    void PaintBackground() override;

    static void RegisterClass();

    VCGlyph Glyph;
};
