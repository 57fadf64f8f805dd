#pragma once

// The geometry of the Voxa realtime price chart, apart from GL: the day's
// line split at the reference with its fill vertices, the place of the
// high and low marks and the sprite of a trigger mark. The painter hands
// these lists to GL as they are, so tests check them without a context.

#include "graphics/display/GLDraw.h"
#include "screens/voxa/VoxaChartRecords.h"

#include <functional>

#include <string>
#include <vector>

namespace voxa {

// The strongest fill opacity, at the edge of the chart (of 255).
constexpr int32_t kFillOpacityMax = 127;

// One bar of the line, already mapped to pixels.
struct PricePoint {
    float x { 0 };
    float y { 0 };
    double close { 0 };
    bool timed { true }; // its time is 0 or more: a segment leads to it
};

struct PriceSegment {
    float x1 { 0 }, y1 { 0 }, x2 { 0 }, y2 { 0 };
    GLColor colour;
};

struct PriceLineShape {
    std::vector<PriceSegment> segments; // one line each
    GLColoredList fill;                 // one triangle strip
};

// The frame the line is drawn in: chart top y0, height h, the reference
// line's y and the reference price.
struct PriceFrame {
    float top { 0 };
    float height { 0 };
    float referenceY { 0 };
    double reference { 0 };
};

// The segments and fill of the day's line: red above the reference, green
// below; a segment that crosses the reference line is split there and the
// fill gets two clear vertices at the crossing. Each point adds a vertex at
// the line, 127 opaque at the chart's edge fading to 0 on the reference
// line, and a clear one on the reference line. A close of 0 or less adds
// nothing and keeps the previous point.
PriceLineShape BuildPriceLine(const std::vector<PricePoint>& points, const PriceFrame& frame);

// An index overlay on its own scale, points already mapped: one line per
// segment, split where it crosses the middle line yM, and a fill strip
// whose opacity grows with the distance from yM (255 x |y - yM| / height,
// so at most about 127 at the chart's edge), clear on yM and at crossings.
// `flat` holds, per point, whether its value lies exactly on the reference.
PriceLineShape BuildIndexOverlay(const GLPointList& points, const std::vector<bool>& flat, float middleY,
                                 float height, const GLColor& colour);

// The fill opacity of a point at y for a close above (or not) the reference.
int32_t FillOpacity(float y, bool above, const PriceFrame& frame);

// The left of a mark label centred on x (both relative to the panel), kept
// inside a panel `panelWidth` wide: 0 when it would start left of the
// panel, else at most panelWidth - labelWidth.
int32_t MarkLabelLeft(float x, int32_t labelWidth, int32_t panelWidth);

// A high or low mark: the bar's x, its close's y, the extreme's y and price.
struct PriceMark {
    bool high { true };
    float x { 0 };
    float closeY { 0 };
    float priceY { 0 };
    double price { 0 };
};
// The day's high mark at bar highIndex and, when it is another bar, the low
// mark at lowIndex (index series.size() is the live bar). Bars that do not
// exist or carry no price give no mark.
std::vector<PriceMark> PriceMarksOf(const std::vector<MinuteBar>& series, const MinuteBar& live,
                                    int32_t highIndex, int32_t lowIndex, const std::function<float(float)>& xOf,
                                    const std::function<float(double)>& yOf);

// The colour of a mark's stem: red above the reference, green below, white on it.
GLColor MarkStemColour(double price, double reference);

// Which sprite draws a trigger mark and the left texture coordinate of its
// frame: "901" and "902" the two-frame break-first strip, codes up to
// "906" the two-frame middle strip, later codes the four-frame joker strip.
enum class TriggerSprite { Breakfirst, Midium, Joker };
struct TriggerSpriteFrame {
    TriggerSprite sprite { TriggerSprite::Midium };
    float offset { 0 };
};
TriggerSpriteFrame TriggerSpriteOf(const std::string& code, int32_t side);

} // namespace voxa
