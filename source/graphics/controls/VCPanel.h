#pragma once

#include "graphics/controls/VisualComponent.h"

// The plain panel: a colour fill and a bevel under its children.
class VCPanel : public VisualComponent {
public:
    enum Bevel : int32_t { BEVEL_NONE = 0, BEVEL_RAISED = 1, BEVEL_LOWERED = 2, BEVEL_FLAT = 3 };

    VCPanel() = default;
    ~VCPanel() override = default;

    void LoadProperties(const VCPropertyBag& bag, const std::string& prefix) override;
    void SaveProperties(VCPropertyBag& bag, const std::string& prefix) override;
    void Draw() override;
    virtual void PaintBackground();
    virtual void PaintBevel();

    static VCEnumValue BevelStyles(int32_t index);
    static void RegisterClass();

    VCColor Color { 0.75f, 0.75f, 0.75f, 1 };
    int32_t BevelStyle { BEVEL_LOWERED };
};
