/*
 * Turns price points into coloured line segments and fill vertices, and works out where price
 * marks, their labels and trigger sprites go. The main line and the index overlay share one
 * scheme: a segment that crosses the reference is split there, and the fill fades to clear on the
 * reference line. Nothing is drawn here and no state is kept; callers pass in the geometry and
 * receive plain shapes. Screen y grows downward throughout, so a smaller y means a higher price.
 */
#include "screens/voxa/VoxaPriceLine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace voxa {

namespace {

constexpr GLColor kPriceLineRise { 0.882353f, 0.231373f, 0.231373f, 1 }; // #E13B3B
constexpr GLColor kPriceLineFall { 0.192157f, 0.662745f, 0.192157f, 1 }; // #31A931
constexpr GLColor kPriceLineFlat { 1, 1, 1, 1 };

// Rounds the colour parts instead of truncating: 0.662745 times 255 falls just below 169 and would
// otherwise become 168. Opacity is limited to what a byte can hold.
GLColoredVertex PriceLineVertex(float x, float y, const GLColor& c, int32_t opacity)
{
    GLColoredVertex v;
    v.x = x;
    v.y = y;
    v.r = uint8_t(std::lround(c.r * 255));
    v.g = uint8_t(std::lround(c.g * 255));
    v.b = uint8_t(std::lround(c.b * 255));
    v.a = uint8_t(std::clamp(opacity, 0, 255));
    return v;
}

} // namespace

// Scales opacity by the distance from the reference, relative to the room on that side. With the
// top at 0 and the reference at 80, a point above it at 40 gets half of kFillOpacityMax; a point
// on the wrong side gets 0.
int32_t FillOpacity(float y, bool above, const PriceFrame& frame)
{
    // A reference on the chart's edge leaves no room on that side: clear.
    const float room = above ? frame.referenceY - frame.top : frame.top + frame.height - frame.referenceY;
    const float depth = above ? frame.referenceY - y : y - frame.referenceY;
    if (!(room > 0) || !std::isfinite(depth))
        return 0;
    const float share = std::clamp(depth / room, 0.0f, 1.0f);
    return int32_t(float(kFillOpacityMax) * share);
}

// Unusable points are skipped and the line joins the usable ones around them. A point that is not
// timed gets no segment from its predecessor, yet it still adds fill and serves as the start for
// the next.
PriceLineShape BuildPriceLine(const std::vector<PricePoint>& points, const PriceFrame& frame)
{
    PriceLineShape shape;
    shape.fill.reserve(points.size() * 2 + 8);
    const float yR = frame.referenceY;
    bool havePrevious = false;
    PricePoint previous;
    for (const PricePoint& p : points) {
        if (!(p.close > 0) || !std::isfinite(p.y) || !std::isfinite(p.x))
            continue;
        const bool above = p.close > frame.reference;
        const GLColor& side = above ? kPriceLineRise : kPriceLineFall;
        if (havePrevious && p.timed) {
            const float dp = previous.y - yR, dc = p.y - yR;
            // Same side, or at least one end on the reference: a single segment will do.
            if (dp * dc >= 0) {
                // A close exactly on the reference takes the colour of the side it came from, and
                // white only if the previous point was on the line too.
                const GLColor& c = p.close > frame.reference ? kPriceLineRise
                                   : p.close < frame.reference ? kPriceLineFall
                                   : dp > 0                    ? kPriceLineFall
                                   : dp < 0                    ? kPriceLineRise
                                                               : kPriceLineFlat;
                shape.segments.push_back({ previous.x, previous.y, p.x, p.y, c });
            } else {
                // The signs differ here, so the divisor cannot be zero. From (0, 40) to (10, 120)
                // with the reference at 80, the crossing lies at x = 5.
                const float xc = previous.x + (p.x - previous.x) * (yR - previous.y) / (p.y - previous.y);
                const GLColor& before = dp < 0 ? kPriceLineRise : kPriceLineFall;
                shape.segments.push_back({ previous.x, previous.y, xc, yR, before });
                shape.segments.push_back({ xc, yR, p.x, p.y, side });
                // Two vertices at the same spot, one in each colour and both clear, keep the two
                // sides' colours from blending into each other.
                shape.fill.push_back(PriceLineVertex(xc, yR, before, 0));
                shape.fill.push_back(PriceLineVertex(xc, yR, side, 0));
            }
        }
        // Vertices go in pairs, the curve point first and then its foot on the reference; the
        // crossing above also adds two to keep this pairing.
        shape.fill.push_back(PriceLineVertex(p.x, p.y, side, FillOpacity(p.y, above, frame)));
        shape.fill.push_back(PriceLineVertex(p.x, yR, side, 0));
        previous = p;
        havePrevious = true;
    }
    return shape;
}

PriceLineShape BuildIndexOverlay(const GLPointList& points, const std::vector<bool>& flat, float middleY,
                                 float height, const GLColor& colour)
{
    PriceLineShape shape;
    // Height is the divisor of the opacity below, so zero, negative and NaN heights give an empty
    // shape.
    if (!(height > 0))
        return shape;
    shape.fill.reserve(points.size() * 2 + 8);
    for (size_t i = 0; i < points.size(); ++i) {
        const GLPoint& p = points[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            continue;
        if (i > 0) {
            const GLPoint& q = points[i - 1];
            const float dq = q.y - middleY, dp = p.y - middleY;
            if (dq * dp < 0) {
                const float xc = q.x + (p.x - q.x) * (middleY - q.y) / (p.y - q.y);
                shape.segments.push_back({ q.x, q.y, xc, middleY, colour });
                shape.segments.push_back({ xc, middleY, p.x, p.y, colour });
                // Both vertices are equal because the overlay has one colour; the second is there
                // to keep the pairs.
                shape.fill.push_back(PriceLineVertex(xc, middleY, colour, 0));
                shape.fill.push_back(PriceLineVertex(xc, middleY, colour, 0));
            } else {
                shape.segments.push_back({ q.x, q.y, p.x, p.y, colour });
            }
        }
        const bool onReference = i < flat.size() && flat[i];
        // With a height of 200, a point 20 away from the middle gets 25. The cap on the next line
        // applies to larger distances. Points flagged as flat stay clear wherever they lie.
        const int32_t opacity = onReference ? 0 : int32_t(255 * std::fabs(p.y - middleY) / height);
        shape.fill.push_back(PriceLineVertex(p.x, p.y, colour, std::min(opacity, kFillOpacityMax)));
        shape.fill.push_back(PriceLineVertex(p.x, middleY, colour, 0));
    }
    return shape;
}

// Centres the label on x and keeps it inside the panel: a width of 40 in a panel of 300 gives 0
// for x = 10 and 260 for x = 295.
int32_t MarkLabelLeft(float x, int32_t labelWidth, int32_t panelWidth)
{
    const int32_t left = int32_t(x - float(labelWidth) / 2);
    if (left < 0)
        return 0;
    return std::min(left, panelWidth - labelWidth);
}

// Yields at most two marks, the high first. An index equal to the series size stands for the live
// bar, which must have a time that is not negative.
std::vector<PriceMark> PriceMarksOf(const std::vector<MinuteBar>& series, const MinuteBar& live,
                                    int32_t highIndex, int32_t lowIndex, const std::function<float(float)>& xOf,
                                    const std::function<float(double)>& yOf)
{
    std::vector<PriceMark> marks;
    auto add = [&](int32_t index, bool high) {
        const int32_t n = int32_t(series.size());
        if (index < 0 || index > n || (index == n && live.time < 0))
            return;
        const MinuteBar& bar = index < n ? series[size_t(index)] : live;
        const float price = high ? bar.high : bar.low;
        if (!(price > 0) || !(bar.close > 0))
            return;
        PriceMark m;
        m.high = high;
        m.x = xOf(float(bar.time));
        m.closeY = yOf(bar.close);
        m.priceY = yOf(price);
        m.price = price;
        marks.push_back(m);
    };
    add(highIndex, true);
    // When one bar holds both extremes only its high is considered.
    if (lowIndex != highIndex)
        add(lowIndex, false);
    return marks;
}

GLColor MarkStemColour(double price, double reference)
{
    return price > reference ? kPriceLineRise : price < reference ? kPriceLineFall : kPriceLineFlat;
}

TriggerSpriteFrame TriggerSpriteOf(const std::string& code, int32_t side)
{
    if (code == "901" || code == "902")
        return { TriggerSprite::Breakfirst, side == 0 ? 0.5f : 0.0f };
    // This is a text comparison, which follows numeric order for codes of three digits. Note that
    // side picks the opposite half from the sprite above.
    if (code.compare("906") <= 0)
        return { TriggerSprite::Midium, side != 0 ? 0.5f : 0.0f };
    // Four frames of a quarter each: "909" gives frame 2 at 0.5, and "912" is held at the last
    // one, 0.75. Text without a leading number makes atoi return 0 and ends at frame 0.
    const int32_t frame = std::atoi(code.c_str()) - 907;
    return { TriggerSprite::Joker, float(std::clamp(frame, 0, 3)) * 0.25f };
}

} // namespace voxa
