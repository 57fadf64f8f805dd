/*
 * Shows wrapped text and keeps two child scroll bars in step with it. The memo's Update sets the
 * line height and wraps again when Width has changed, while each bar's Update works out its range
 * from the memo's lines and decides whether it shows. Drawing reads the results back: the vertical
 * bar's Position is a pixel offset, and the horizontal bar leaves its offset in HOffset.
 * Canvas.Font is set before each measurement, since widths depend on it.
 */
#include "graphics/controls/VCMemo.h"

#include "graphics/controls/VCControlFactory.h"
#include "graphics/controls/VCLabel.h"

#include <algorithm>
#include <cstdint>

// Bars.

VCMemoVScrollBar::VCMemoVScrollBar(VCMemo* memo)
    : VCAttachedScrollBar(*memo, true, 2, ALIGN_BEFORE_BASE)
    , Memo(memo)
{
}

void VCMemoVScrollBar::Update()
{
    const VCMemo& memo = *Memo;
    // In 64 bits: a layout's LineHeight may be anything.
    const int64_t content = int64_t(memo.Lines.size()) * memo.LineHeight;
    // Position is in pixels: 30 lines of 12 in a Height of 100 give 360 - 100 = 260. Text that
    // fits gives 0.
    Max = int32_t(std::clamp<int64_t>(content - memo.Height, 0, INT32_MAX));
    // Min is applied last, so it wins if Max is ever below it.
    Position = std::max(Min, std::min(Position, Max));
    if (ParentAlign != PA_NONE)
        PlaceBeside(memo, ParentAlign == PA_LEFT, false);
    Visible = (memo.AutoScroll && content > memo.Height) || memo.ScrollType == VCMemo::SCROLL_VERTICAL ||
              memo.ScrollType == VCMemo::SCROLL_BOTH;
    VCScrollBar::Update();
}

VCMemoHScrollBar::VCMemoHScrollBar(VCMemo* memo)
    : VCAttachedScrollBar(*memo, false, 2, ALIGN_BEFORE_BASE)
    , Memo(memo)
{
}

void VCMemoHScrollBar::Update()
{
    VCMemo& memo = *Memo;
    // Position counts steps of HStep pixels, and the offset is negative to shift text left:
    // Position 3 with HStep 8 gives -24. It is taken before Min is reset below.
    memo.HOffset = (Min - Position) * memo.HStep;
    Max = Min = 0;
    memo.Canvas.Font = memo.Font;
    int32_t widest = 0;
    for (const auto& line : memo.Lines) {
        int32_t w = 0, h = 0;
        memo.Canvas.MeasureText(line, w, h);
        widest = std::max(widest, w);
    }
    // Width is the bar's own. A widest line of 500 in a Width of 300 with HStep 8 gives 200 / 8 +
    // 1 = 26; the extra step covers a remainder. The HStep test also prevents a division by zero.
    if (widest > Width && memo.HStep > 0)
        Max = (widest - Width) / memo.HStep + 1;
    Position = std::max(Min, std::min(Position, Max));
    if (ParentAlign != PA_NONE)
        PlaceBeside(memo, ParentAlign == PA_TOP, false);
    Visible = (memo.AutoScroll && Min < Max) || memo.ScrollType == VCMemo::SCROLL_HORIZONTAL ||
              memo.ScrollType == VCMemo::SCROLL_BOTH;
    VCScrollBar::Update();
}

// Memo.

void VCMemo::RegisterClass()
{
    VCControlFactory::Register(VCControlFactory::Memo, [] { return new VCMemo(); });
}

VCMemo::VCMemo()
{
    VScrollBar = new VCMemoVScrollBar(this);
    HScrollBar = new VCMemoHScrollBar(this);
    AddChild(VScrollBar);
    AddChild(HScrollBar);
}

void VCMemo::LoadProperties(const VCPropertyBag& bag, const std::string& prefix)
{
    VCBitPanel::LoadProperties(bag, prefix);
    std::vector<std::string> lines;
    if (LoadListProperty(bag, prefix + "Lines", lines))
        Lines = lines;
    LoadFontProperty(bag, prefix + "Font", Font);
    LoadIntProperty(bag, prefix + "LineHeight", LineHeight);
    LoadBoolProperty(bag, prefix + "AutoLineHeight", AutoLineHeight);
    LoadBoolProperty(bag, prefix + "AutoScroll", AutoScroll);
    LoadEnumProperty(bag, prefix + "ScrollType", ScrollType);
    VScrollBar->LoadProperties(bag, prefix + "VScrollBar.");
    HScrollBar->LoadProperties(bag, prefix + "HScrollBar.");
    // Setting WrapWidth first keeps Update from wrapping as well. Update still has to run before
    // WrapAll, since it brings the line height up to date.
    WrapWidth = Width;
    Update();
    WrapAll();
}

void VCMemo::SaveProperties(VCPropertyBag& bag, const std::string& prefix)
{
    VCBitPanel::SaveProperties(bag, prefix);
    bag.emplace_back(prefix + "Lines", static_cast<const std::vector<std::string>&>(Lines));
    bag.emplace_back(prefix + "Font", Font);
    bag.emplace_back(prefix + "LineHeight", LineHeight);
    bag.emplace_back(prefix + "AutoLineHeight", AutoLineHeight);
    bag.emplace_back(prefix + "AutoScroll", AutoScroll);
    bag.emplace_back(prefix + "ScrollType", VCScrollTypes(ScrollType));
    VScrollBar->SaveProperties(bag, prefix + "VScrollBar.");
    HScrollBar->SaveProperties(bag, prefix + "HScrollBar.");
}

void VCMemo::Update()
{
    VisualComponent::Update();
    if (AutoLineHeight) {
        Canvas.Font = Font;
        int32_t w = 0, h = 0;
        Canvas.MeasureCharSize(w, h);
        HStep = w;
        // A character height of 10 gives 12 (12.5 cut). With AutoLineHeight off, both HStep and
        // LineHeight keep their values.
        LineHeight = int32_t(float(h) * 1.2f + 0.5f);
    }
    if (Width != WrapWidth) {
        WrapWidth = Width;
        // The list is rebuilt from its text before being wrapped at the new width. WrapWidth is
        // already stored, so this happens once for each change.
        Lines.SetText(Lines.GetText(), false);
        WrapAll();
    }
}

void VCMemo::WrapAll()
{
    for (int i = 0; i < int(Lines.size());)
        i += WrapLine(i) + 1;
}

int VCMemo::WrapLine(int index)
{
    if (index < 0 || index >= int(Lines.size()))
        return 0;
    Canvas.Font = Font;
    return Lines.WrapLine(this, index);
}

void VCMemo::Draw()
{
    // The order is the layering: the bevel goes over text that reaches the edges.
    PaintBackground();
    DrawLines();
    PaintBevel();
    VisualComponent::Draw();
}

void VCMemo::DrawLines()
{
    Canvas.Font = Font;
    const int32_t x = HOffset + 1;
    for (int i = 0; i < int(Lines.size()); ++i) {
        const int32_t top = i * LineHeight - VScrollBar->Position + 1;
        if (top <= Height && top + LineHeight >= 0) {
            Canvas.MoveTo(x, top);
            DrawLine(i, DisplayRect { x, top, Width + x, top + LineHeight });
        }
    }
}

// DrawLines has already set the font and moved the canvas to the line's start. A handler that
// returns true replaces the default text.
void VCMemo::DrawLine(int index, const DisplayRect& rect)
{
    if (VCFireItemHandler(this, DrawItemHandler, index, rect))
        return;
    Canvas.DrawText(Lines[size_t(index)]);
}

bool VCMemo::GetLineRect(int index, DisplayRect& rect)
{
    if (index < 0 || index >= int(Lines.size()))
        return false;
    Canvas.Font = Font;
    int32_t w = 0, h = 0;
    Canvas.MeasureText(Lines[size_t(index)], w, h);
    rect.left = 1 - HOffset;
    rect.top = index * LineHeight - VScrollBar->Position;
    rect.bottom = rect.top + LineHeight;
    rect.right = rect.left + w;
    return true;
}

int32_t VCMemo::FirstVisibleLine() const
{
    return LineHeight > 0 ? VScrollBar->Position / LineHeight : 0;
}

void VCMemo::MouseWheel(int32_t delta)
{
    // The sum may leave the range here; the bar's own Update brings it back between Min and Max.
    VScrollBar->Position += delta;
    VisualComponent::MouseWheel(delta);
}
