#pragma once

#include "graphics/controls/VCScrollBar.h"

#include <string>

// A scroll bar owned by another control and kept just outside one of its
// edges (ParentAlign): right or left of it when vertical, below or above it
// when horizontal, or left where it is. The owners decide range, visibility
// and when to move the bar; this holds what they share.
class VCAttachedScrollBar : public VCScrollBar {
public:
    // Where ParentAlign goes in the bag: older layouts of some owners store it
    // ahead of the bar's own properties, and files depend on the order.
    enum AlignOrder : int32_t { ALIGN_AFTER_BASE = 0, ALIGN_BEFORE_BASE = 1 };

    VCAttachedScrollBar(const VisualComponent& owner, bool vertical, int32_t pageSize, AlignOrder order);
    ~VCAttachedScrollBar() override = default;

    void LoadProperties(const VCPropertyBag& bag, const std::string& prefix) override;
    void SaveProperties(VCPropertyBag& bag, const std::string& prefix) override;

    // "PA_RIGHT", "PA_LEFT", "PA_NONE" (vertical) or "PA_BOTTOM", "PA_TOP",
    // "PA_NONE" (horizontal) with the index.
    static VCEnumValue AlignNames(bool vertical, int32_t index);

    int32_t ParentAlign { 0 }; // right or bottom

protected:
    // Spans the owner's side, just before it (left/top) or after it
    // (right/bottom); moveChildren shifts the buttons and thumb along.
    void PlaceBeside(const VisualComponent& owner, bool before, bool moveChildren);

private:
    bool m_vertical;
    AlignOrder m_order;
};
