/*
 * Implements two controls that let the pointer choose a Position between Min and Max: a scroll bar
 * with end buttons and a thumb, and a track bar with a knob. Pressing the bar moves Position by a
 * page, while dragging the thumb or knob turns its place back into a Position; both then call
 * OnChange. Outside a drag the marker's Update does the reverse and places it from Position, and
 * during one it leaves the dragged place alone so the two do not fight. The scroll bar's Update
 * must set the track before the thumb uses it. Orientation 1 is horizontal, and other values are
 * laid out as vertical.
 */
#include "graphics/controls/VCScrollBar.h"

#include "graphics/controls/InputTypes.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCControlFactory.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/display/VCBitmap.h"

#include <algorithm>

namespace {

// Takes 64 bits so that a sum past the 32-bit range is still compared correctly before it is
// narrowed.
int32_t Clamp(int64_t value, int32_t low, int32_t high)
{
    if (value < low)
        return low;
    if (value > high)
        return high;
    return int32_t(value);
}

// high - low without overflow: a layout may give any Min and Max.
int64_t Span(int32_t low, int32_t high)
{
    return int64_t(high) - low;
}

// A press on a bar steps a page toward the pointer (x, y relative to the
// bar), measured against the thumb or knob; the result is clamped.
int32_t PageStep(const VisualComponent& bar, const VisualComponent& marker, int32_t orientation, int32_t x,
                 int32_t y, int32_t position, int32_t pageSize, int32_t min, int32_t max)
{
    const bool horizontal = orientation == 1;
    const int32_t pointer = horizontal ? x : y;
    // The marker and the bar share one coordinate system, while the pointer counts from the bar's
    // corner, so the marker's place is made relative too.
    const int32_t offset = horizontal ? marker.Left - bar.Left : marker.Top - bar.Top;
    // With the marker 40 into the bar, Position 50 and PageSize 20, a press at 30 gives 30 and a
    // press at 40 or beyond gives 70, each then held to Min and Max.
    return Clamp(pointer < offset ? int64_t(position) - pageSize : int64_t(position) + pageSize, min, max);
}

} // namespace

// Ranges, and products of a position and a length, go through 64 bits, so a
// long list's range (or any Min and Max a layout gives) cannot overflow them;
// results are the same 32-bit values otherwise.

// Scroll bar.

void VCScrollBar::RegisterClass()
{
    VCControlFactory::Register(VCControlFactory::Scrollbar, [] { return new VCScrollBar(); });
}

VCScrollBar::VCScrollBar()
{
    MinusButton = new VCScrollButton(this, false);
    PlusButton = new VCScrollButton(this, true);
    DragBar = new VCDragBar(this);
    AddChild(MinusButton);
    AddChild(PlusButton);
    AddChild(DragBar);
}

void VCScrollBar::LoadProperties(const VCPropertyBag& bag, const std::string& prefix)
{
    VCBitPanel::LoadProperties(bag, prefix);
    // Stored as read; Position is brought into the range by Update, once Min and Max are loaded as
    // well.
    LoadIntProperty(bag, prefix + "Position", Position);
    LoadIntProperty(bag, prefix + "Max", Max);
    LoadIntProperty(bag, prefix + "Min", Min);
    LoadIntProperty(bag, prefix + "PageSize", PageSize);
    LoadBoolProperty(bag, prefix + "AutoDragSize", AutoDragSize);
    LoadSoundProperty(bag, prefix + "DraggedSoundName", DraggedSoundName);
    LoadEnumProperty(bag, prefix + "Orientation", Orientation);
    // The dotted prefix keeps the children's settings apart from the bar's own, which may have the
    // same names in the one flat bag.
    MinusButton->LoadProperties(bag, prefix + "MinusButton.");
    PlusButton->LoadProperties(bag, prefix + "PlusButton.");
    DragBar->LoadProperties(bag, prefix + "DragBar.");
}

// The names must match those LoadProperties asks for, because a setting without a matching entry
// silently keeps its old value.
void VCScrollBar::SaveProperties(VCPropertyBag& bag, const std::string& prefix)
{
    VCBitPanel::SaveProperties(bag, prefix);
    bag.emplace_back(prefix + "Position", Position);
    bag.emplace_back(prefix + "Max", Max);
    bag.emplace_back(prefix + "Min", Min);
    bag.emplace_back(prefix + "PageSize", PageSize);
    bag.emplace_back(prefix + "AutoDragSize", AutoDragSize);
    // The type argument selects the constructor that takes text, so the entry is saved as a file
    // name and not as a plain string.
    bag.emplace_back(prefix + "DraggedSoundName", DraggedSoundName, PropFileName);
    bag.emplace_back(prefix + "Orientation", VCOrientations(Orientation));
    MinusButton->SaveProperties(bag, prefix + "MinusButton.");
    PlusButton->SaveProperties(bag, prefix + "PlusButton.");
    DragBar->SaveProperties(bag, prefix + "DragBar.");
}

void VCScrollBar::Update()
{
    // A range of Max = Min - 1 leaves no values: the thumb keeps its picture size.
    const int64_t values = Span(Min, Max) + 1;
    if (Orientation == 1) {
        // The track is what the two buttons leave: a bar 200 wide with buttons of 16 has a track
        // of 168.
        TrackLeft = Left + MinusButton->Width;
        TrackTop = Top;
        TrackWidth = Width - MinusButton->Width - PlusButton->Width;
        TrackHeight = Height;
        if (AutoDragSize) {
            const int32_t picture = DragBar->Glyph.Bitmap ? int32_t(float(DragBar->Glyph.Bitmap->width) * DragBar->Glyph.UW) : 16;
            // Each value gets an equal share of the track, but the thumb never shrinks below its
            // picture. A track of 168 with Min 0 and Max 3 gives 168 / 4 = 42; with 100 values the
            // share is 1 and the picture's width is used. Testing values first also avoids a
            // division by zero.
            DragBar->Width = values > 0 ? int32_t(std::max<int64_t>(picture, TrackWidth / values)) : picture;
        }
    } else {
        TrackLeft = Left;
        TrackTop = Top + MinusButton->Height;
        TrackWidth = Width;
        TrackHeight = Height - MinusButton->Height - PlusButton->Height;
        if (AutoDragSize) {
            const int32_t picture = DragBar->Glyph.Bitmap ? int32_t(float(DragBar->Glyph.Bitmap->height) * DragBar->Glyph.VH) : 15;
            DragBar->Height = values > 0 ? int32_t(std::max<int64_t>(picture, TrackHeight / values)) : picture;
        }
    }
    if (Position < Min)
        Position = Min;
    else if (Position > Max)
        Position = Max;
    // Comes last because the thumb's Update reads the track, the thumb length and Position, which
    // must be settled by then.
    VisualComponent::Update();
}

void VCScrollBar::MouseDown(int32_t button, int32_t x, int32_t y)
{
    if (button == MouseButton::Primary) {
        Position = PageStep(*this, *DragBar, Orientation, x, y, Position, PageSize, Min, Max);
        // Called even when the step was clamped and Position did not change, so a handler cannot
        // take the call as proof of a change.
        OnChange();
    }
    VisualComponent::MouseDown(button, x, y);
}

void VCScrollBar::OnChange()
{
    VCHandlerArgs args;
    Fire(ChangeHandler, args);
}

// Thumb.

VCDragBar::VCDragBar(VCScrollBar* scrollBar) : ScrollBar(scrollBar)
{
    BevelStyle = BEVEL_RAISED;
    Draggable = true;
}

// Without a range there is nothing to drag, so the thumb takes no hits; Update and Draw make the
// same test, which leaves it unplaced and undrawn.
VisualComponent* VCDragBar::HitTest(int32_t x, int32_t y)
{
    if (!ScrollBar || ScrollBar->Min >= ScrollBar->Max)
        return nullptr;
    return VisualComponent::HitTest(x, y);
}

void VCDragBar::Update()
{
    // Leaving here during a drag keeps the dragged place, and the range test keeps the divisions
    // below from dividing by zero.
    if (Dragging || !ScrollBar || ScrollBar->Min >= ScrollBar->Max)
        return;
    const VCScrollBar& bar = *ScrollBar;
    const int64_t range = Span(bar.Min, bar.Max);
    if (bar.Orientation == 1) {
        // The thumb travels over the track less its own width. With a track of 168, a thumb of 28
        // and a range of 0 to 100, Position 25 lies 25 * 140 / 100 = 35 into the track.
        Left = int32_t(Span(bar.Min, bar.Position) * (bar.TrackWidth - Width) / range) + bar.TrackLeft;
        Top = bar.TrackTop;
        Height = bar.TrackHeight;
    } else {
        Left = bar.TrackLeft;
        Top = int32_t(Span(bar.Min, bar.Position) * (bar.TrackHeight - Height) / range) + bar.TrackTop;
        Width = bar.TrackWidth;
    }
}

// Works from the thumb's own Left or Top, which it expects the drag to have moved already, and
// uses x and y only for the base call.
void VCDragBar::MouseMove(int32_t x, int32_t y)
{
    if (Dragging && ScrollBar) {
        VCScrollBar& bar = *ScrollBar;
        if (bar.Orientation == 1) {
            const int32_t span = bar.TrackWidth - Width;
            // A thumb that fills the track has no room to move; Position then stays as it is and
            // the division by zero is avoided.
            if (span > 0) {
                Left = Clamp(Left, bar.TrackLeft, bar.TrackLeft + span);
                // Reverses the placing in Update: 35 of 140 pixels over 0 to 100 gives 25. The
                // division truncates, so 36 pixels give 25 too.
                bar.Position = bar.Min + int32_t(Span(bar.Min, bar.Max) * (Left - bar.TrackLeft) / span);
            }
            // The drag may also have moved the thumb across the track, so that coordinate is put
            // back.
            Top = bar.TrackTop;
        } else if (bar.Orientation == 0) {
            const int32_t span = bar.TrackHeight - Height;
            if (span > 0) {
                Top = Clamp(Top, bar.TrackTop, bar.TrackTop + span);
                bar.Position = bar.Min + int32_t(Span(bar.Min, bar.Max) * (Top - bar.TrackTop) / span);
            }
            Left = bar.TrackLeft;
        } else {
            Left = bar.TrackLeft; // placed as vertical, but no position is derived
        }
        // Also covers the cases above that derived no position, where the old one may lie outside
        // the range.
        bar.Position = Clamp(bar.Position, bar.Min, bar.Max);
        // The sound and the change call come with each move of a drag, even if Position stays the
        // same.
        VCPlaySound(&bar, bar.DraggedSoundName);
        bar.OnChange();
    }
    VisualComponent::MouseMove(x, y);
}

// Draws the picture in three pieces along the thumb: two end caps and a middle part stretched
// between them, so a long thumb does not distort its ends.
void VCDragBar::Draw()
{
    if (!ScrollBar || ScrollBar->Min >= ScrollBar->Max)
        return;
    if (!Glyph.Bitmap) {
        VCPanel::Draw();
        return;
    }
    VCGlyph piece = Glyph;
    // Stretching is switched on in a copy, so the thumb's own glyph and its saved form do not
    // change.
    piece.Stretch = true;
    if (ScrollBar->Orientation == 1) {
        // The picture's length in whole pixels: a bitmap 64 wide with UW 0.5 gives 32. It divides
        // below, so an empty picture is not drawn.
        const float P = float(int32_t(float(Glyph.Bitmap->width) * Glyph.UW));
        if (!(P > 0))
            return;
        // A quarter of the picture, but at most half the thumb, so the caps cannot overlap: 32
        // gives caps of 8, and a thumb 10 wide cuts them to 5.
        const int32_t cap = std::min(int32_t(P) / 4, Width / 2);
        const float capUW = Glyph.UW * float(cap) / P;
        piece.UW = capUW;
        Canvas.MoveTo(0, 0);
        Canvas.DrawGlyphSized(cap, Height, &piece, false);
        // With P 32, cap 8 and UW 0.5 a cap spans 0.125, the right one starts at U + 0.375, and
        // the middle starts at U + 0.125 and spans 0.25.
        piece.U = Glyph.U + (P - float(cap)) * Glyph.UW / P;
        Canvas.MoveTo(Width - cap, 0);
        Canvas.DrawGlyphSized(cap, Height, &piece, false);
        piece.U = Glyph.U + float(cap) * Glyph.UW / P;
        piece.UW = (P - 2 * float(cap)) * Glyph.UW / P;
        Canvas.MoveTo(cap, 0);
        Canvas.DrawGlyphSized(Width - 2 * cap, Height, &piece, false);
    } else {
        // The same three pieces from top to bottom, cut along V with U left whole.
        const float P = float(int32_t(float(Glyph.Bitmap->height) * Glyph.VH));
        if (!(P > 0))
            return;
        const int32_t cap = std::min(int32_t(P) / 4, Height / 2);
        const float capVH = Glyph.VH * float(cap) / P;
        piece.VH = capVH;
        Canvas.MoveTo(0, 0);
        Canvas.DrawGlyphSized(Width, cap, &piece, false);
        piece.V = Glyph.V + (P - float(cap)) * Glyph.VH / P;
        Canvas.MoveTo(0, Height - cap);
        Canvas.DrawGlyphSized(Width, cap, &piece, false);
        piece.V = Glyph.V + float(cap) * Glyph.VH / P;
        piece.VH = (P - 2 * float(cap)) * Glyph.VH / P;
        Canvas.MoveTo(0, cap);
        Canvas.DrawGlyphSized(Width, Height - 2 * cap, &piece, false);
    }
}

// Track bar.

void VCTrackBar::RegisterClass()
{
    VCControlFactory::Register(VCControlFactory::Trackbar, [] { return new VCTrackBar(); });
}

VCTrackBar::VCTrackBar()
{
    Tick = new VCTick(this);
    AddChild(Tick);
}

void VCTrackBar::LoadProperties(const VCPropertyBag& bag, const std::string& prefix)
{
    VCBitPanel::LoadProperties(bag, prefix);
    LoadIntProperty(bag, prefix + "Position", Position);
    LoadIntProperty(bag, prefix + "Max", Max);
    LoadIntProperty(bag, prefix + "Min", Min);
    LoadIntProperty(bag, prefix + "PageSize", PageSize);
    LoadEnumProperty(bag, prefix + "Orientation", Orientation);
    Tick->LoadProperties(bag, prefix + "Tick.");
}

void VCTrackBar::SaveProperties(VCPropertyBag& bag, const std::string& prefix)
{
    VCBitPanel::SaveProperties(bag, prefix);
    bag.emplace_back(prefix + "Position", Position);
    bag.emplace_back(prefix + "Max", Max);
    bag.emplace_back(prefix + "Min", Min);
    bag.emplace_back(prefix + "PageSize", PageSize);
    bag.emplace_back(prefix + "Orientation", VCOrientations(Orientation));
    Tick->SaveProperties(bag, prefix + "Tick.");
}

void VCTrackBar::MouseDown(int32_t button, int32_t x, int32_t y)
{
    if (button == MouseButton::Primary) {
        // The page direction is measured from the knob's near edge and not its centre, so a press
        // on the knob's far half still steps forward.
        Position = PageStep(*this, *Tick, Orientation, x, y, Position, PageSize, Min, Max);
        OnChange();
    }
    VisualComponent::MouseDown(button, x, y);
}

void VCTrackBar::OnChange()
{
    VCHandlerArgs args;
    Fire(ChangeHandler, args);
}

// Knob.

VCTick::VCTick(VCTrackBar* trackBar) : TrackBar(trackBar)
{
    Width = 16;
    Height = 15;
    BevelStyle = BEVEL_RAISED;
    Draggable = true;
}

void VCTick::Update()
{
    if (TrackBar) {
        const VCTrackBar& bar = *TrackBar;
        const bool horizontal = bar.Orientation == 1;
        // Without a range the knob keeps its place along the bar, and the division by zero is
        // avoided.
        if (!Dragging && bar.Max > bar.Min) {
            const int64_t range = Span(bar.Min, bar.Max);
            // The knob's centre marks the position over the bar's full length, so it overhangs by
            // half its size at either end. With a bar at 20 that is 200 wide, a knob of 16 and
            // Position 5 of 0 to 10, Left is 100 + 20 - 8 = 112.
            if (horizontal)
                Left = int32_t(Span(bar.Min, bar.Position) * bar.Width / range) + bar.Left - Width / 2;
            else
                Top = int32_t(Span(bar.Min, bar.Position) * bar.Height / range) + bar.Top - Height / 2;
        }
        // Runs during a drag as well: it centres the knob across the bar and keeps its centre
        // between the bar's two ends.
        if (horizontal) {
            Top = bar.Top + (bar.Height - Height) / 2;
            const int32_t centre = Left + Width / 2;
            if (centre < bar.Left)
                Left = bar.Left - Width / 2;
            else if (centre > bar.Left + bar.Width)
                Left = bar.Left + bar.Width - Width / 2;
        } else {
            Left = bar.Left + (bar.Width - Width) / 2;
            const int32_t centre = Top + Height / 2;
            if (centre < bar.Top)
                Top = bar.Top - Height / 2;
            else if (centre > bar.Top + bar.Height)
                Top = bar.Top + bar.Height - Height / 2;
        }
    }
    VisualComponent::Update();
}

void VCTick::MouseMove(int32_t x, int32_t y)
{
    // Outside a drag, or without a range, the move ends here and does not reach the base class.
    if (!Dragging || !TrackBar || TrackBar->Max <= TrackBar->Min)
        return;
    VCTrackBar& bar = *TrackBar;
    const bool horizontal = bar.Orientation == 1;
    const int32_t length = horizontal ? bar.Width : bar.Height;
    if (length <= 0)
        return; // a bar of no length has no position to drag to
    const int64_t range = Span(bar.Min, bar.Max);
    // Reverses the placing in Update: Left 112 has its centre at 120, which is 100 into the bar,
    // and 100 * 10 / 200 gives 5.
    const int64_t g = horizontal ? int64_t(Left + Width / 2 - bar.Left) * range / length
                                 : int64_t(Top + Height / 2 - bar.Top) * range / length;
    // The knob may have been dragged past an end since its last Update, so the result is limited
    // before it is narrowed to 32 bits.
    if (g < 0)
        bar.Position = bar.Min;
    else if (bar.Min + g > bar.Max)
        bar.Position = bar.Max;
    else
        bar.Position = bar.Min + int32_t(g);
    bar.OnChange();
    VisualComponent::MouseMove(x, y);
}
