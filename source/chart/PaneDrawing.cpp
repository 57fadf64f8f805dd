/*
 * Provides the drawing steps chart panes share: clipping, pixel-aligned lines, labels, the
 * crosshair, and the vertex lists of columns, candles and zone fills. Shapes gather in the batch
 * of a PaneClip and are drawn under the pane's clip. Whatever must reach past the pane is drawn
 * between Outside, which flushes that batch and restores the outer clip, and Inside, which sets
 * the pane's clip again. Controls serve as templates: they are placed and drawn repeatedly, and
 * borrowed settings such as size or text colour are put back afterwards.
 */
#include "chart/PaneDrawing.h"

#include "chart/KeptShapes.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCBitPanel.h"
#include "graphics/controls/VCButton.h"
#include "graphics/display/ShapeDisplay.h"
#include "ui/ChartPalette.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pane {

PaneClip::PaneClip(const VisualComponent* pane) : PaneClip(pane->Left, pane->Top, pane->Width, pane->Height) { }

PaneClip::PaneClip(int32_t left, int32_t top, int32_t width, int32_t height)
    : PaneClip(DisplayRect { left, top, left + width, top + height })
{
}

// Cuts the area down to the clip already in force, so a nested pane cannot draw outside its
// parent. Without a display the object stays inactive and the clip is left alone.
PaneClip::PaneClip(const DisplayRect& area)
{
    if (!CurrentDisplay)
        return;
    m_outer = CurrentDisplay->GetClipRect();
    m_pane.left = std::max(m_outer.left, area.left);
    m_pane.top = std::max(m_outer.top, area.top);
    // The far edges are held at or beyond the near ones, so an area wholly outside gives an empty
    // rectangle, not an inverted one: an outer clip of 0 to 100 and an area of 120 to 150 give 120
    // to 120.
    m_pane.right = std::max(m_pane.left, std::min(m_outer.right, area.right));
    m_pane.bottom = std::max(m_pane.top, std::min(m_outer.bottom, area.bottom));
    // Must be set before Inside, which does nothing while it is false.
    m_active = true;
    Inside();
}

// Flushes first, so that shapes still waiting are drawn under the pane's clip and not under the
// restored one.
PaneClip::~PaneClip()
{
    m_shapes.Flush();
    if (m_active)
        Restore();
}

void PaneClip::Inside()
{
    if (m_active && CurrentDisplay)
        CurrentDisplay->SetClipRect(&m_pane);
}

// The flush keeps the drawing order as well as the clip: shapes added so far come to lie beneath
// what the caller draws next. Call Inside afterwards to go on with clipped shapes.
void PaneClip::Outside()
{
    m_shapes.Flush();
    if (m_active)
        Restore();
}

void PaneClip::Restore()
{
    if (!CurrentDisplay)
        return;
    const DisplayRect& v = CurrentDisplay->GetViewport();
    // An outer clip that covers the whole viewport is put back as null instead of as a rectangle
    // of that size.
    if (m_outer == DisplayRect { 0, 0, v.Width(), v.Height() })
        CurrentDisplay->SetClipRect(nullptr);
    else
        CurrentDisplay->SetClipRect(&m_outer);
}

// Moves the line to the middle of its pixel row, so that a width of 1 fills one row instead of
// straddling two: 20.3 becomes 20.5 and covers 20 to 21.
void LevelLine(GLBatch& shapes, float left, float right, float y, const GLColor& colour)
{
    const float middle = std::floor(y) + 0.5f;
    shapes.Line(left, middle, right, middle, 1, colour);
}

// Rounds the other way from LevelLine, so a whole x takes the pixel column on its left: 20 becomes
// 19.5, while 20.3 becomes 20.5.
void UprightLine(GLBatch& shapes, float x, float top, float bottom, const GLColor& colour)
{
    const float middle = std::ceil(x) - 0.5f;
    shapes.Line(middle, top, middle, bottom, 1, colour);
}

void GridLine(PaneClip& clip, const VisualComponent* pane, float y)
{
    LevelLine(clip.Shapes(), float(pane->Left), float(pane->Left + pane->Width), y, GridGrey);
}

void DrawLabel(VCLabel* label, PaneClip& clip, int32_t dx, int32_t dy)
{
    if (!label)
        return;
    clip.Outside();
    label->DrawAt(dx, dy);
    clip.Inside();
}

void DrawLabelAt(VCLabel* label, const std::string& caption, float y, PaneClip& clip, int32_t left)
{
    if (!label)
        return;
    clip.Outside();
    PlaceLabel(label, caption, y, left);
    clip.Inside();
}

// Centres the label on `y` and leaves the caption on it. The clip is not touched: a caller with an
// active PaneClip has to step outside first, as DrawLabelAt does.
void PlaceLabel(VCLabel* label, const std::string& caption, float y, int32_t left)
{
    if (!label)
        return;
    label->Caption = caption;
    DrawControlPlaced(label, left == kLabelOwnLeft ? label->Left : left, int32_t(y - float(label->Height / 2)));
}

void StampLabel(VCLabel* label, const std::string& caption, int32_t left, int32_t top, const GLColor* colour,
                const GLColor* box)
{
    if (!label)
        return;
    // The text colour is borrowed for this one drawing and put back at the end, so the label keeps
    // its own for the next use.
    const VCColor savedColour = label->Font.TextColor;
    if (colour)
        label->Font.TextColor = { colour->r, colour->g, colour->b, colour->a };
    // The box goes before the text, which has to lie on top of it.
    if (box) {
        GLBatch fill;
        fill.FillRect(float(left), float(top), float(label->Width), float(label->Height), *box);
    }
    // The position is handed over as a shift from the label's own place: a label at 30 wanted at
    // 100 moves by 70.
    DrawTextAt(label, caption, left - label->Left, top - label->Top);
    label->Font.TextColor = savedColour;
}

// `x` counts from `left` and `y` from `top`, while the upright line starts higher, at `panelTop`.
// The lines are flushed before the tags so that the tags cover them.
void DrawCrosshair(GLBatch& lines, const CrosshairTags& tags, int32_t left, int32_t width, int32_t panelTop,
                   float top, float bottom, int32_t x, int32_t y, const GLColor& colour)
{
    lines.Line(float(left + x), float(panelTop), float(left + x), bottom, 1, colour);
    lines.Line(float(left), top + float(y), float(left + width), top + float(y), 1, colour);
    lines.Flush();
    if (tags.timePanel && tags.timeLabel) {
        VisualComponent* panel = tags.timePanel;
        // Centres the time tag on the line but keeps it within the chart. With left 10, width 300
        // and a tag of 80, the result stays between 10 and 230. The inner max keeps the upper
        // bound from falling below `left` when the tag is wider than the chart, which std::clamp
        // does not allow.
        const int32_t at =
            std::clamp(left + x - panel->Width / 2, left, std::max(left, left + width - panel->Width));
        DrawControlPlaced(panel, at, int32_t(bottom));
        StampLabel(tags.timeLabel, tags.timeLabel->Caption, at,
                   int32_t(bottom) + panel->Height - tags.timeLabel->Height);
    }
    if (tags.pricePanel && tags.priceLabel) {
        DrawControlPlaced(tags.pricePanel, tags.pricePanel->Left, int32_t(top) + y - tags.pricePanel->Height / 2);
        StampLabel(tags.priceLabel, tags.priceLabel->Caption, tags.priceLabel->Left,
                   int32_t(top) + y - tags.priceLabel->Height / 2);
    }
}

std::string Format(const char* format, double value)
{
    // Longer results are cut to 63 characters by snprintf. The format must take exactly one
    // double.
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string FormatInt(int64_t value)
{
    return std::to_string(value);
}

// Two triangles that share the diagonal from top left to bottom right. When room runs out the
// capacity at least doubles, since reserving just six more could move the list for each column.
void AppendColumn(GLColoredList& list, float xl, float xr, float top, float bottom, Rgba c)
{
    // Six appends that stay inline while the room lasts: a range insert (or a
    // resize) calls out for each column of the painters' bar loops.
    if (list.capacity() - list.size() < 6)
        list.reserve(std::max(2 * list.capacity(), list.size() + 6));
    const GLColoredVertex a { xl, top, c.r, c.g, c.b, c.a }, b { xl, bottom, c.r, c.g, c.b, c.a },
        d { xr, bottom, c.r, c.g, c.b, c.a };
    list.push_back(a);
    list.push_back(b);
    list.push_back(d);
    list.push_back(a);
    list.push_back(d);
    list.push_back({ xr, top, c.r, c.g, c.b, c.a });
}

// Screen y grows downwards, so a positive length rises from the zero line. With zero at 100, a
// length of 20 fills 80 to 100 and -20 fills 100 to 120. A length of 0 adds nothing.
void AppendSignedColumn(GLColoredList& list, float xl, float xr, float zero, float length)
{
    if (length > 0)
        AppendColumn(list, xl, xr, zero - length, zero, Rising);
    else if (length < 0)
        AppendColumn(list, xl, xr, zero, zero - length, Falling);
}

// Adds the wick, one pixel wide, and then the body over it. `thin` decides which bodies are raised
// to one pixel: with UnderOne a height of 0.4 becomes 1, otherwise only an exact 0 does.
void AppendCandleRows(GLColoredList& list, float x, float bodyWidth, float yHigh, float yLow, float yBodyA,
                      float yBodyB, Rgba colour, ThinBody thin)
{
    AppendColumn(list, x - 0.5f, x + 0.5f, yHigh, yLow, colour);
    const float top = std::min(yBodyA, yBodyB);
    float height = std::fabs(yBodyB - yBodyA);
    if (thin == ThinBody::UnderOne ? height < 1 : height == 0)
        height = 1;
    // Both values need the test: if only yBodyB is NaN, std::min still answers yBodyA, and the
    // height alone shows it.
    if (std::isfinite(top) && std::isfinite(height))
        AppendColumn(list, x - bodyWidth / 2, x + bodyWidth / 2, top, top + height, colour);
}

void AppendCandle(GLColoredList& list, float x, float bodyWidth, const ChartBar& bar, const PriceScale& scale)
{
    AppendCandle(list, x, bodyWidth, bar.open, bar.high, bar.low, bar.close,
                 [&scale](float price) { return scale.Y(price); }, ThinBody::UnderOne);
}

void DrawStrip(GLBatch& shapes, const GLColoredList& list)
{
    shapes.TriangleStrip(list.data(), int32_t(list.size()));
}

void DrawLine(GLBatch& shapes, const GLPointList& points, const GLColor& colour)
{
    shapes.LineStrip(points, 1, colour);
}

void DrawDroppingMarks(VisualComponent* pane, const VisualComponent* marker,
                       const std::vector<std::pair<float, int32_t>>& marks, PaneClip& clip)
{
    // The cast also answers null for a null marker, so the test below covers a missing marker as
    // well as one of another type.
    const auto* glyphed = dynamic_cast<const VCBitPanel*>(marker);
    if (marks.empty() || !pane || !glyphed || !glyphed->Glyph.Bitmap)
        return;
    clip.Outside();
    for (const auto& [cx, k] : marks) {
        // The second part of a mark is an offset from the kAverage5 palette entry and must not be
        // negative, as it is cast to size_t.
        pane->Canvas.Color = ChartPalette::Instance().Get(ChartPalette::kAverage5 + size_t(k));
        pane->Canvas.MoveTo(int32_t(cx - float(glyphed->Width / 2)), pane->Height - glyphed->Height);
        pane->Canvas.DrawGlyphSized(glyphed->Width, glyphed->Height, &glyphed->Glyph, true);
    }
    clip.Inside();
}

// The sprite is a template: its size, pressed state and visibility are changed for one drawing and
// then restored, so one button can be stamped at many bars.
void DrawSprite(VCButton* sprite, int32_t x, int32_t y, int32_t size, bool down)
{
    // Zoomed out below a pixel a slot, a sprite has no size to draw.
    if (!sprite || size < 1)
        return;
    const int32_t width = sprite->Width, height = sprite->Height;
    const bool wasDown = sprite->Down, shown = sprite->Visible;
    sprite->Width = sprite->Height = size;
    sprite->Down = down;
    sprite->Visible = true;
    DrawControlPlaced(sprite, x, y);
    sprite->Width = width;
    sprite->Height = height;
    sprite->Down = wasDown;
    sprite->Visible = shown;
}

GLColor PaletteColour(size_t entry)
{
    const VCColor& c = ChartPalette::Instance().Get(entry);
    return { c.r, c.g, c.b, c.a };
}

// The count starts at a full label width, so the first bar with a label gets its divider at once.
// m_count is initialised from m_width, which therefore has to be declared before it.
DividerSpacing::DividerSpacing(const VCLabel* dateLabel)
    : m_width(dateLabel ? float(dateLabel->Width) : 0)
    , m_count(m_width)
{
}

// To be called once for every bar in order, as each call adds one pitch. With a label 50 wide and
// a pitch of 8, at least seven bars (56) lie between dividers. A bar without a label keeps the
// count, so the next labelled one can qualify.
bool DividerSpacing::Step(float pitch, const std::string& axisLabel)
{
    m_count += pitch;
    if (axisLabel.empty() || m_count < m_width)
        return false;
    m_count = 0;
    return true;
}

void DividerLines::Add(float x, float y1, float y2)
{
    m_points.push_back({ x, y1 });
    m_points.push_back({ x, y2 });
}

void DividerLines::Draw(GLBatch& shapes) const
{
    shapes.Lines(m_points, 1, DividerGrey);
}

// Hands the points over instead of copying them, so a later Draw has none left. The clear gives
// the moved-from list a known empty state, and an empty list records no call.
void DividerLines::Keep(KeptShapes& kept)
{
    if (!m_points.empty())
        kept.Lines(std::move(m_points), 1, DividerGrey);
    m_points.clear();
}

// Keeps a pointer to the text, not a copy: the string must outlive the Draw call, so a temporary
// must not be passed.
void PeriodLabels::Add(float xo, const std::string& axisLabel)
{
    m_dates.emplace_back(xo, &axisLabel);
}

void PeriodLabels::Draw(VCLabel* dateLabel, const VisualComponent* pane, PaneClip& clip) const
{
    if (!dateLabel || m_dates.empty())
        return;
    clip.Outside();
    // One label is stamped for all dates and ends with the last caption. It sits below the pane's
    // bottom edge, which is why the clip is left for the whole loop.
    for (const auto& [xo, axisLabel] : m_dates) {
        dateLabel->Caption = *axisLabel;
        DrawControlPlaced(dateLabel, int32_t(float(pane->Left) + xo - float(dateLabel->Width / 2)),
                          pane->Top + pane->Height);
    }
    clip.Inside();
}

void ZoneFill::Push(float x, float y)
{
    m_vertices.push_back({ x, y, m_colour.r, m_colour.g, m_colour.b, m_colour.a });
}

// Puts the curve first in an upper zone and the level first in a lower one, so that in either case
// the point higher on the screen leads and the strip keeps one winding.
void ZoneFill::Pair(float x, float top, float c, float yl)
{
    if (m_upper) {
        Push(x, top + c);
        Push(x, yl);
    } else {
        Push(x, yl);
        Push(x, top + c);
    }
}

// Takes the bars from left to right and needs each one, as the last offset and x are remembered
// even for bars outside the zone. Those add no vertices.
void ZoneFill::Advance(float paneX, float top, float xo, float v, float c, float l)
{
    const float x = paneX + xo;
    const float yl = top + l;
    if (!m_started) {
        m_started = true;
        if (m_upper ? v > m_level : v < m_level)
            Pair(x, top, c, yl);
    } else {
        // Negative only when the curve has changed sides of the level since the last bar; touching
        // the level gives 0 and counts as no crossing.
        const float d = (c - l) * (m_p - l);
        if (d >= 0) {
            if (Inside(v))
                Pair(x, top, c, yl);
        } else {
            // Interpolates where the curve meets the level. From 40 at x 10 to 80 at x 20 with the
            // level at 60, that is 10 + 10 * 20 / 40 = 15. The divisor cannot be 0, as the two
            // offsets lie on opposite sides.
            const float xc = paneX + m_xp + (xo - m_xp) * (l - m_p) / (c - m_p);
            // The same point twice makes a pair without height, which closes or opens the fill to
            // a tip and keeps the strip in pairs.
            Push(xc, yl);
            Push(xc, yl);
            if (Inside(v))
                Pair(x, top, c, yl);
        }
    }
    m_p = c;
    m_xp = xo;
}

} // namespace pane
