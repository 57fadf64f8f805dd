/*
 * Builds a scroll bar at its owner's corner and later sets it against one of the owner's sides.
 * The owner is not kept, so PlaceBeside has to be called again after it moves or changes size.
 * ParentAlign is loaded and saved here, but PlaceBeside does not read it: its caller picks the
 * side.
 */
#include "graphics/controls/VCAttachedScrollBar.h"

#include "graphics/controls/VCLabel.h"

VCAttachedScrollBar::VCAttachedScrollBar(const VisualComponent& owner, bool vertical, int32_t pageSize, AlignOrder order)
    : m_vertical(vertical)
    , m_order(order)
{
    Left = owner.Left;
    Top = owner.Top;
    Width = 16;
    Height = 16;
    PageSize = pageSize;
    Orientation = vertical ? 0 : 1;
}

VCEnumValue VCAttachedScrollBar::AlignNames(bool vertical, int32_t index)
{
    // A name's place in the list is its ParentAlign value: PA_LEFT is 1.
    if (vertical)
        return VCEnumNames({ "PA_RIGHT", "PA_LEFT", "PA_NONE" }, index);
    return VCEnumNames({ "PA_BOTTOM", "PA_TOP", "PA_NONE" }, index);
}

void VCAttachedScrollBar::LoadProperties(const VCPropertyBag& bag, const std::string& prefix)
{
    VCScrollBar::LoadProperties(bag, prefix);
    LoadEnumProperty(bag, prefix + "ParentAlign", ParentAlign);
}

void VCAttachedScrollBar::SaveProperties(VCPropertyBag& bag, const std::string& prefix)
{
    // m_order matches only one of the two tests, so the entry is written once and just its place
    // differs.
    if (m_order == ALIGN_BEFORE_BASE)
        bag.emplace_back(prefix + "ParentAlign", AlignNames(m_vertical, ParentAlign));
    VCScrollBar::SaveProperties(bag, prefix);
    if (m_order == ALIGN_AFTER_BASE)
        bag.emplace_back(prefix + "ParentAlign", AlignNames(m_vertical, ParentAlign));
}

void VCAttachedScrollBar::PlaceBeside(const VisualComponent& owner, bool before, bool moveChildren)
{
    int32_t left = owner.Left;
    int32_t top = owner.Top;
    // An owner at Left 100 with Width 200 gets a bar 16 wide at 84 before it or at 300 after it.
    if (m_vertical)
        left = before ? owner.Left - Width : owner.Left + owner.Width;
    else
        top = before ? owner.Top - Height : owner.Top + owner.Height;
    // Placed again every frame: only a move is a change.
    if (moveChildren && (left != Left || top != Top))
        OffsetChildren(left - Left, top - Top);
    // Stored only after OffsetChildren, which needs the distance from the old place.
    Left = left;
    Top = top;
    if (m_vertical)
        Height = owner.Height;
    else
        Width = owner.Width;
}
