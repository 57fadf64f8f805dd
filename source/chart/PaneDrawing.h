#pragma once

// Pieces shared by the sub-chart painters (kit and analysis-screen copies):
// the pane clip, grid lines and their label, the divider spacing, column
// rectangles and the level zone fill. Main thread, inside a frame.

#include "chart/ChartBar.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VisualComponent.h"
#include "graphics/display/DisplayRect.h"
#include "graphics/display/GLDraw.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class VCButton;

namespace pane {

class KeptShapes;

struct Rgba {
    uint8_t r, g, b, a;
};

constexpr GLColor GridGrey { 0.3f, 0.3f, 0.3f, 1 };
constexpr GLColor DividerGrey { 76 / 255.0f, 76 / 255.0f, 76 / 255.0f, 1 };
constexpr Rgba Rising { 225, 59, 59, 255 };
constexpr Rgba Falling { 49, 169, 49, 255 };
constexpr Rgba Unchanged { 255, 255, 255, 255 };
constexpr Rgba RisingZone { 225, 59, 59, 128 };
constexpr Rgba FallingZone { 49, 169, 49, 128 };

// Rising when `now` is above `before`, falling below it, unchanged otherwise.
constexpr Rgba ChangeColour(float now, float before)
{
    return now > before ? Rising : now < before ? Falling : Unchanged;
}

// Confines drawing to the pane (within the clip already in force) for its
// lifetime and puts the earlier clip back at the end. The pane's shapes
// collect in Shapes() and are drawn together under the pane clip: before a
// label is drawn and at the end. Labels are controls of their own, placed by
// the layout around the pane: Outside() lifts the pane clip while one is
// drawn.
class PaneClip {
public:
    explicit PaneClip(const VisualComponent* pane);
    // Confines drawing to a part of a pane (a strip of it, one half of a
    // two-plot panel).
    explicit PaneClip(const DisplayRect& area);
    PaneClip(int32_t left, int32_t top, int32_t width, int32_t height);
    ~PaneClip();
    PaneClip(const PaneClip&) = delete;
    PaneClip& operator=(const PaneClip&) = delete;

    // Draws the shapes so far, then lifts the pane clip.
    void Outside();
    void Inside();
    GLBatch& Shapes() { return m_shapes; }

private:
    void Restore();

    DisplayRect m_outer;
    DisplayRect m_pane;
    bool m_active { false };
    GLBatch m_shapes;
};

// A level line a pixel high from `left` to `right` in the pixel row that
// holds y (a row's top edge is in it), drawn through the row's middle:
// every rasteriser lights that row, and one in the first or last row of
// the clip then needs no scissor, so it goes out with the labels beside it.
// (A line on a row's edge lights the row the software rasteriser breaks
// the tie to, which is this one: the pictures stay as they were.)
void LevelLine(GLBatch& shapes, float left, float right, float y, const GLColor& colour);
// The same upright, a pixel wide from `top` to `bottom` in the pixel
// column that holds x (a column's right edge is in it).
void UprightLine(GLBatch& shapes, float x, float top, float bottom, const GLColor& colour);
// A grey grid line across the pane at y.
void GridLine(PaneClip& clip, const VisualComponent* pane, float y);
// A label's left edge as it stands (where DrawLabelAt takes a left).
constexpr int32_t kLabelOwnLeft = INT32_MIN;
// The caption goes to the label, and it is drawn with its middle on y (the
// height halved on integers, the result truncated) and its left edge at
// `left`, outside the pane clip. The label itself does not move.
void DrawLabelAt(VCLabel* label, const std::string& caption, float y, PaneClip& clip, int32_t left = kLabelOwnLeft);
// The same under whatever clip is set: for several labels in a row between
// one PaneClip::Outside and Inside, so their texts go out together.
void PlaceLabel(VCLabel* label, const std::string& caption, float y, int32_t left = kLabelOwnLeft);
// Draws the label outside the pane clip as it stands, or as if moved by
// (dx, dy).
void DrawLabel(VCLabel* label, PaneClip& clip, int32_t dx = 0, int32_t dy = 0);
// DrawLabel with the label's top-left corner at (left, top).
inline void DrawLabelPlaced(VCLabel* label, PaneClip& clip, int32_t left, int32_t top)
{
    if (label)
        DrawLabel(label, clip, left - label->Left, top - label->Top);
}
// Draws a label template with `caption` at (left, top), in `colour` and on a
// box filled with `box` where given; the template keeps its place, caption
// and colour.
void StampLabel(VCLabel* label, const std::string& caption, int32_t left, int32_t top,
                const GLColor* colour = nullptr, const GLColor* box = nullptr);
// The intraday charts' crosshair over a plot from `top` to `bottom`, `width`
// wide at `left` in a panel whose top is `panelTop`, at (x, y) from the
// plot's left and top: its two lines go into `lines`, which is then drawn;
// the time tag (panel and label) under the plot, centred on the line but
// kept inside the plot's width, and the price tag (panel and label) at its
// own left, each centred on the horizontal line. The tags' templates keep
// their places.
struct CrosshairTags {
    VisualComponent* timePanel { nullptr };
    VCLabel* timeLabel { nullptr };
    VisualComponent* pricePanel { nullptr };
    VCLabel* priceLabel { nullptr };
};
void DrawCrosshair(GLBatch& lines, const CrosshairTags& tags, int32_t left, int32_t width, int32_t panelTop,
                   float top, float bottom, int32_t x, int32_t y, const GLColor& colour);
std::string Format(const char* format, double value);
std::string FormatInt(int64_t value);

// Six vertices: (xl, top), (xl, bottom), (xr, bottom), (xl, top), (xr, bottom), (xr, top).
void AppendColumn(GLColoredList& list, float xl, float xr, float top, float bottom, Rgba colour);
// A bar around a zero line: `length` pixels up from `zero` in the rising
// colour when above 0, down in the falling colour when below, nothing at 0.
void AppendSignedColumn(GLColoredList& list, float xl, float xr, float zero, float length);
void DrawStrip(GLBatch& shapes, const GLColoredList& list);
void DrawLine(GLBatch& shapes, const GLPointList& points, const GLColor& colour);
// The vertical scale of a price pane: `value` at `top`, `pixelsPerUnit`
// pixels per price unit downwards.
struct PriceScale {
    float top { 0 };
    float value { 0 };
    float pixelsPerUnit { 0 };
    float Y(float v) const { return top + (value - v) * pixelsPerUnit; }
};
// How thin a candle's body may be drawn before it is held at one pixel.
enum class ThinBody {
    Flat,     // only a body of no height (open and close on one row)
    UnderOne, // any body less than a pixel high
};
// One candle of a batch, twelve vertices: a one-pixel wick from row `yHigh`
// to row `yLow`, then a body `bodyWidth` wide between rows `yBodyA` and
// `yBodyB`, both in `colour`. A body off the rows (not finite) is left out.
void AppendCandleRows(GLColoredList& list, float x, float bodyWidth, float yHigh, float yLow, float yBodyA,
                      float yBodyB, Rgba colour, ThinBody thin);
// The candle rule every chart shares: the body runs between the close and
// the open in the change colour; an open of 0 (none traded) puts its other
// end on the low, and a close above the high ends it at the high. `y` maps a
// price to its pixel row.
template <class PriceToRow>
void AppendCandle(GLColoredList& list, float x, float bodyWidth, float open, float high, float low, float close,
                  const PriceToRow& y, ThinBody thin)
{
    float first = close, second = open;
    if (open <= 0)
        second = low;
    else if (close > high)
        first = high;
    AppendCandleRows(list, x, bodyWidth, y(high), y(low), y(first), y(second), ChangeColour(close, open), thin);
}
// The induction screens' candle on a price scale: a body under a pixel is
// drawn one pixel high.
void AppendCandle(GLColoredList& list, float x, float bodyWidth, const ChartBar& bar, const PriceScale& scale);
// The averages' dropping-bar marks: the marker's glyph at the pane's bottom
// edge, centred on each mark's x (from the pane's left), in the colour of
// palette entry kAverage5 + the mark's average (0, 1, 2 for 5, 10, 20 bars).
// Drawn outside the pane clip, on the pane's canvas.
void DrawDroppingMarks(VisualComponent* pane, const VisualComponent* marker,
                       const std::vector<std::pair<float, int32_t>>& marks, PaneClip& clip);
// Draws a button's glyph (its down glyph when `down`) as a size x size
// sprite at (x, y), then puts the button back; nothing below a pixel.
void DrawSprite(VCButton* sprite, int32_t x, int32_t y, int32_t size, bool down);
// An entry of the chart palette (ChartPalette::kBias and the rest) as a line colour.
GLColor PaletteColour(size_t entry);

// The divider spacing: starts at the date label's width; each bar that
// reaches the divider step adds the pitch; a bar with a period label gets a
// divider once the count reaches the width, and the count restarts.
class DividerSpacing {
public:
    explicit DividerSpacing(const VCLabel* dateLabel);
    // True when the bar gets a divider.
    bool Step(float pitch, const std::string& axisLabel);

private:
    float m_width;
    float m_count;
};

// The period dividers of one call, drawn together in their grey after the
// bar loop and before the indicator's shapes, so they lie under them.
class DividerLines {
public:
    void Add(float x, float y1, float y2);
    void Draw(GLBatch& shapes) const;
    // Records on `kept` what Draw draws (nothing when there are none); the
    // points go with it.
    void Keep(KeptShapes& kept);

private:
    GLPointList m_points;
};

// The kit copies print the period under the pane at each divider. The
// dates of a pane are drawn together after its shapes (they lie below the
// pane, clear of them), so they go out in one call from the text atlas.
class PeriodLabels {
public:
    void Add(float xo, const std::string& axisLabel);
    // Draws each date through the label, outside the pane clip.
    void Draw(VCLabel* dateLabel, const VisualComponent* pane, PaneClip& clip) const;

private:
    std::vector<std::pair<float, const std::string*>> m_dates;
};

// One level zone fill over a window, drawn as one triangle strip: the zone
// between a series and an upper (v >= level) or lower (v <= level) level.
class ZoneFill {
public:
    ZoneFill(bool upper, float level, Rgba colour) : m_upper(upper), m_level(level), m_colour(colour) { }
    // The next slot: xo its centre offset, c the series' offset below top,
    // l the level's offset below top.
    void Advance(float paneX, float top, float xo, float v, float c, float l);
    const GLColoredList& Vertices() const { return m_vertices; }

private:
    bool Inside(float v) const { return m_upper ? v >= m_level : v <= m_level; }
    void Push(float x, float y);
    void Pair(float x, float top, float c, float yl);

    bool m_upper;
    float m_level;
    Rgba m_colour;
    bool m_started { false };
    float m_p { 0 };
    float m_xp { 0 };
    GLColoredList m_vertices;
};

} // namespace pane
