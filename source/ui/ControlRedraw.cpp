#include "ui/ControlRedraw.h"

#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VisualComponent.h"
#include "graphics/display/FrameDamage.h"
#include "graphics/display/Redraw.h"
#include "ui/ScreenInsets.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// A pixel of room each side, as a draw's edges may light (FrameDamage).
constexpr int64_t kEdge = 1;

DamageBox PlaceOf(const VisualComponent& control)
{
    const int64_t left = control.Left, top = control.Top;
    const int64_t right = left + std::max(0, control.Width), bottom = top + std::max(0, control.Height);
    const auto pixel = [](int64_t v) {
        constexpr int64_t far = std::numeric_limits<int32_t>::max() / 2;
        return int32_t(std::clamp<int64_t>(v, -far, far));
    };
    return { pixel(left), pixel(top), pixel(right), pixel(bottom) };
}

} // namespace

void MarkControlRedraw(VisualComponent& control)
{
    auto* label = dynamic_cast<VCLabel*>(&control);
    if (!control.Desktop || (label && !label->FollowLabelName.empty())) {
        MarkRedraw();
        return;
    }
    const DamageBox before = PlaceOf(control);
    // A label sized to its caption takes its new size now, not at its draw.
    if (label)
        label->Update();
    const DamageBox after = PlaceOf(control);
    int32_t top = 0, left = 0;
    GetScreenInsets(&top, nullptr, &left, nullptr);
    const DamageBox box { int32_t(std::min(before.left, after.left) + left - kEdge),
                          int32_t(std::min(before.top, after.top) + top - kEdge),
                          int32_t(std::max(before.right, after.right) + left + kEdge),
                          int32_t(std::max(before.bottom, after.bottom) + top + kEdge) };
    MarkRedrawWithin(box);
}

RedrawChangedLabels::RedrawChangedLabels(std::initializer_list<VCLabel*> labels)
{
    for (VCLabel* label : labels)
        if (label)
            m_before.push_back({ label, label->Caption, label->Font.TextColor });
}

RedrawChangedLabels::~RedrawChangedLabels()
{
    for (const Shown& shown : m_before)
        if (shown.label->Caption != shown.caption || !(shown.label->Font.TextColor == shown.colour))
            MarkControlRedraw(*shown.label);
}
