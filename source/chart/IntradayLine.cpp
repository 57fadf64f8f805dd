/*
 * Turns a day of minute bars into vertex lists and hands them to the batch in one pass. Prices are
 * mapped to heights measured down from the box's top, and the colour split is made at the middle
 * height, so the scale has to place the reference halfway between top and bottom for the two to
 * agree. The loop gathers curve segments, fill strip and average points side by side, carrying the
 * previous bar's position along; the batch calls follow after it, which fixes what is drawn over
 * what.
 */
#include "chart/IntradayLine.h"

#include "graphics/display/GLDraw.h"

#include <algorithm>

namespace {

constexpr GLColor kLineRise { 0.882353f, 0.231373f, 0.231373f, 1 };
constexpr GLColor kLineFall { 0.192157f, 0.662745f, 0.192157f, 1 };
constexpr GLColor kLineFlat { 1, 1, 1, 1 };
constexpr GLColor kOpenLine { 1, 0.980392f, 0.392157f, 1 };
constexpr int32_t kOpenDashes = 30;
// The fill is opaque at twice the half height from the middle line: at the
// box's edge it reaches full alpha (255 = 511 / 2).
constexpr float kFillAlphaScale = 511;
// Bars sit a hair right of their second.
constexpr float kBarNudge = 0.005f;

// Colour components come as 0 to 1 but alpha as 0 to 255. The clamp has to stay: a steep fill can
// ask for more than 255 or less than 0, and converting such a float to uint8_t is undefined.
GLColoredVertex LineVertex(float x, float y, const GLColor& c, float alpha)
{
    GLColoredVertex v;
    v.x = x;
    v.y = y;
    v.r = uint8_t(c.r * 255);
    v.g = uint8_t(c.g * 255);
    v.b = uint8_t(c.b * 255);
    v.a = uint8_t(std::max(0.0f, std::min(255.0f, alpha)));
    return v;
}

} // namespace

void DrawIntradayLine(GLBatch& batch, float x0, float y0, float w, float h, const std::vector<ChartBar>& bars,
                      const IntradayScale& scale)
{
    const float range = scale.top - scale.bottom;
    // Written as negated comparisons so that a NaN is turned away too, before the divisions below.
    if (!(range > 0) || !(h > 0) || !(scale.daySeconds > 0))
        return;
    const float perSecond = w / scale.daySeconds;
    // With h = 101.6 the whole-pixel middle is 101 / 2 = 50, the other one 50.8.
    const float middle = scale.wholePixelMiddle ? float(int32_t(h) / 2) : h / 2;
    // Not clamped: a price outside top..bottom lands outside the box.
    auto height = [&](float price) { return (scale.top - price) * h / range; };
    // A segment's colour by the side of its end; an end on the middle line
    // takes the side it came from.
    auto sideColour = [&](float c, float previous) {
        if (c < middle)
            return kLineRise;
        if (c > middle)
            return kLineFall;
        if (previous > middle)
            return kLineFall;
        if (previous < middle)
            return kLineRise;
        return kLineFlat;
    };

    GLPointList average;
    GLColoredList segments;
    GLColoredList fill;
    average.reserve(bars.size());
    segments.reserve(bars.size() * 2);
    // Two vertices a bar, and room for four crossings at two more each; further ones make the list
    // grow.
    fill.reserve(bars.size() * 2 + 8);
    float previousX = 0, previousC = 0;
    for (size_t i = 0; i < bars.size(); ++i) {
        const ChartBar& bar = bars[i];
        const float x = std::min((float(bar.timeOffset) + kBarNudge) * perSecond, w);
        average.push_back(GLPoint { x0 + x, y0 + height(bar.avgPrice) });
        const float c = height(bar.close);
        if (i > 0 && x >= 0) {
            // An end exactly on the middle line counts for both sides, so a curve that just
            // touches it is not split.
            const bool sameSide = (previousC <= middle && c <= middle) || (previousC >= middle && c >= middle);
            if (sameSide) {
                const GLColor colour = sideColour(c, previousC);
                segments.push_back(LineVertex(x0 + previousX, y0 + previousC, colour, 255));
                segments.push_back(LineVertex(x0 + x, y0 + c, colour, 255));
            } else {
                // The ends lie strictly on opposite sides here, so the divisor is not zero. From
                // (10, 80) to (14, 120) with the middle at 100: 10 + 4 * 20 / 40 = 12.
                const float crossX = previousX + (x - previousX) * (middle - previousC) / (c - previousC);
                const GLColor before = previousC < middle ? kLineRise : kLineFall;
                const GLColor after = c < middle ? kLineRise : kLineFall;
                segments.push_back(LineVertex(x0 + previousX, y0 + previousC, before, 255));
                segments.push_back(LineVertex(x0 + crossX, y0 + middle, before, 255));
                segments.push_back(LineVertex(x0 + crossX, y0 + middle, after, 255));
                segments.push_back(LineVertex(x0 + x, y0 + c, after, 255));
                // Both vertices sit on the same spot with alpha 0, one in the old colour and one
                // in the new, so the strip changes colour without blending red into green.
                fill.push_back(LineVertex(x0 + crossX, y0 + middle, before, 0));
                fill.push_back(LineVertex(x0 + crossX, y0 + middle, after, 0));
            }
        }
        const bool above = bar.close > scale.reference;
        const GLColor colour = above ? kLineRise : kLineFall;
        // The sign makes alpha positive on the bar's own side. With h = 200, middle 100 and c = 50
        // above the reference: -50 * -511 / 200 = 127.75, stored as 127.
        const float alpha = (c - middle) * (above ? -kFillAlphaScale : kFillAlphaScale) / h;
        fill.push_back(LineVertex(x0 + x, y0 + c, colour, alpha));
        fill.push_back(LineVertex(x0 + x, y0 + middle, colour, 0));
        previousX = x;
        previousC = c;
    }
    batch.ColoredLines(segments, 1);
    batch.TriangleStrip(fill.data(), int32_t(fill.size()));
    if (scale.open > 0) {
        const float open = y0 + height(scale.open);
        batch.DashedLine(kOpenDashes, x0, open, x0 + w, open, 1, kOpenLine);
    }
    if (scale.average)
        batch.LineStrip(average, 1, kLineFlat);
}
