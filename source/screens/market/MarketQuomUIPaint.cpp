// The stock-selection market chart's drawing: the scales over the series,
// the candles with the switched series, the turnover bars, the high and low
// marks, the year lines, the cursor and the two description viewers.
#include "screens/market/MarketQuomUI.h"

#include "engine/tables/StringPreset.h"
#include "globalfunc/PrintfText.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/display/GLDraw.h"
#include "graphics/html/HTMLGrammar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/market/MarketDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr GLColor kQuomGrid { 0.3f, 0.3f, 0.3f, 1 };
constexpr GLColor kQuomRise { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1 };
constexpr GLColor kQuomFall { 49 / 255.0f, 169 / 255.0f, 49 / 255.0f, 1 };
constexpr GLColor kQuomFlat { 1, 1, 1, 1 };
constexpr GLColor kQuomYellow { 248 / 255.0f, 201 / 255.0f, 28 / 255.0f, 1 };
// The same yellow as kQuomYellow in hexadecimal: F8 is 248, C9 is 201 and 1C is 28. The painters
// use the colour and the viewers use the tag, so both have to change together.
constexpr const char* kQuomYellowTag = "<font color=\"#F8C91C\">";
constexpr int32_t kReadingText = 10;
constexpr int32_t kFlatPriceText = 110;
constexpr int32_t kRisePriceText = 111;
constexpr int32_t kFallPriceText = 112;
constexpr int32_t kDaySummaryText = 121;
constexpr int32_t kTurnoverLineText = 138;
constexpr int32_t kBiasText = 8162;
constexpr int32_t kRatioText = 8163;
constexpr int32_t kSwitchText = 8230;
constexpr float kBodyShare = 0.375f; // half of a body: three quarters of the bar
constexpr int32_t kGridSteps = 5;

// Axis values a reply can hold at most: beyond them (an amount in another
// unit, a garbled price) the axes stop growing instead of overflowing.
constexpr float kQuomAxisLimit = 100000000.0f;

// The whole part of an axis value, bounded by the limit (0 for NaN).
int32_t QuomAxisInt(float value)
{
    // NaN is the one value that differs from itself. It has to be caught here, because std::clamp
    // would hand it on and converting it to an integer is undefined.
    if (!(value == value))
        return 0;
    return int32_t(std::clamp(value, -kQuomAxisLimit, kQuomAxisLimit));
}

// Raised to the next multiple of 5 unless it is one already.
int32_t UpToFive(int32_t value)
{
    // For values from zero up, 12 gives (2 + 1) * 5 = 15, while 0 and 15 stay as they are.
    return value % 5 == 0 ? value : (value / 5 + 1) * 5;
}

VCColor TextColour(const GLColor& c) { return VCColor { c.r, c.g, c.b, c.a }; }

} // namespace

// The whole series is scanned, not just the visible days, so the axes stay put while the user
// scrolls or zooms. An empty series runs the seed values through the same arithmetic; both
// painters return before they would use such a result.
QuomAxes MarketQuomUI::AxesOf(const std::vector<QuomMarketDay>& days)
{
    QuomAxes axes;
    // The seeds lie outside the expected readings, so the first day replaces them. The highs that
    // start at 0 never go below zero, even if every reading does.
    float high = 0, low = 9999999, amount = 0, ratioLow = 999999, ratioHigh = 0, biasLow = 999, biasHigh = -999;
    int32_t longHigh = 0;
    for (size_t i = 0; i < days.size(); ++i) {
        const QuomMarketDay& d = days[i];
        // The strict comparison keeps the first of several equal highs, and the one below does the
        // same for lows, so a single day carries each mark.
        if (d.high > high) {
            high = d.high;
            axes.highestIndex = int32_t(i);
        }
        if (d.low < low) {
            low = d.low;
            axes.lowestIndex = int32_t(i);
        }
        // The running value is the first argument on purpose: a NaN from the day compares false,
        // and std::max and std::min then return the running value.
        amount = std::max(amount, d.amountHundredMillion);
        longHigh = std::max(longHigh, d.longReading);
        ratioLow = std::min(ratioLow, d.ratio);
        ratioHigh = std::max(ratioHigh, d.ratio);
        biasLow = std::min(biasLow, d.bias);
        biasHigh = std::max(biasHigh, d.bias);
    }
    // The top is made even so that the middle label of the turnover chart, half of it, is a whole
    // number. An amount of 3420.5 gives 3421 and then 3422, with 1711 in the middle.
    axes.amountTop = QuomAxisInt(amount) + 1;
    if (axes.amountTop % 2 != 0)
        axes.amountTop += 1;
    // A multiple of 5 splits into kGridSteps whole steps: a highest reading of 37 gives a top of
    // 40 and labels 8 apart.
    axes.longTop = UpToFive(std::min(longHigh, int32_t(kQuomAxisLimit)));
    axes.ratioTop = float(QuomAxisInt(ratioHigh) + 1);
    axes.ratioBottom = float(QuomAxisInt(ratioLow));
    // The larger distance from zero serves both ends, which puts zero at mid-height. Extremes of
    // 3.2 and -7.6 give 7 + 1 = 8, so the axis runs from 8 to -8.
    const int32_t m = QuomAxisInt(std::max(std::fabs(biasHigh), std::fabs(biasLow))) + 1;
    axes.biasTop = float(m);
    axes.biasBottom = float(-m);
    // A low of 17234.5 and a high of 18012.3 give 17230 and 18013, a range of 783. Six fifths of
    // it is 939, raised to a span of 940. The middle is 17621, so the axis runs from 18091 down to
    // 17151. The bound in QuomAxisInt also keeps six times the range within 32 bits.
    const int32_t low10 = (QuomAxisInt(low) / 10) * 10;
    const int32_t high1 = QuomAxisInt(high) + 1;
    // The words: 6/5 of the range, raised to a multiple of 5 only when it is
    // not one already.
    const int32_t span = UpToFive(6 * (high1 - low10) / 5);
    const int32_t mid = int32_t(float(high1 - low10) * 0.5f + float(low10));
    axes.priceTop = float(mid + span / 2);
    axes.priceBottom = float(mid - span / 2);
    return axes;
}

// The cases must match those of SwitchedValue, or the curve would be drawn against another series'
// scale. The default takes the long reading for every remaining result of ChosenSwitch.
void MarketQuomUI::SwitchedScale(float& top, float& bottom) const
{
    switch (ChosenSwitch()) {
    case SwitchRatio:
        top = m_axes.ratioTop;
        bottom = m_axes.ratioBottom;
        break;
    case SwitchBias:
        top = m_axes.biasTop;
        bottom = m_axes.biasBottom;
        break;
    default:
        top = float(m_axes.longTop);
        bottom = 0;
        break;
    }
}

float MarketQuomUI::SwitchedValue(const QuomMarketDay& day) const
{
    switch (ChosenSwitch()) {
    case SwitchRatio: return day.ratio;
    case SwitchBias: return day.bias;
    default: return float(day.longReading);
    }
}

// The layers go from back to front: grid and year lines, scale labels, candles, then the switched
// curve and the cursor. Each layer has its own batch, flushed before the next one, so moving a
// Flush changes what covers what.
void MarketQuomUI::PaintPriceChart(VisualComponent* panel)
{
    if (!panel || m_days.empty())
        return;
    panel->Canvas.SetClipRect(nullptr);
    const float X = float(panel->Left), Y = float(panel->Top), W = float(panel->Width);
    const int32_t H = panel->Height;
    float switchedTop = 0, switchedBottom = 0;
    SwitchedScale(switchedTop, switchedBottom);
    // Both scales map their top to the panel's upper edge and their bottom to its lower edge. With
    // an axis from 18091 to 17151 and a height of 470, the price 17621 lands 470 * 470 / 940 = 235
    // pixels down. A span of zero would divide by zero, so everything then sits on the upper edge.
    const float priceSpan = m_axes.priceTop - m_axes.priceBottom;
    const float switchedSpan = switchedTop - switchedBottom;
    auto priceY = [&](float v) { return priceSpan != 0 ? Y + (m_axes.priceTop - v) * float(H) / priceSpan : Y; };
    auto switchedY = [&](float v) {
        return switchedSpan != 0 ? Y + (switchedTop - v) * float(H) / switchedSpan : Y;
    };

    GLBatch lines;
    const int32_t step = H / kGridSteps;
    const int32_t stampHalf = m_priceLabel ? m_priceLabel->Height / 2 : 0;
    for (int32_t i = 0; i <= kGridSteps; ++i) {
        const int32_t y = panel->Top + i * step;
        lines.Line(X, float(y), X + W, float(y), 1, kQuomGrid);
    }
    const int32_t position = ScrollPosition();
    const int32_t n = int32_t(m_days.size());
    // The series may end before the window is full, hence the second condition. The same pair
    // bounds each loop over the visible days.
    for (int32_t i = 0; i < m_visibleCount && position + i < n; ++i) {
        // The centre of the day's slot: with bars 6 wide, day 0 sits at 3 and day 1 at 9. The
        // candles, the curve and the turnover bars use the same formula, which keeps the two
        // charts aligned.
        const float c = (float(i) + 0.5f) * m_barWidth;
        if (c < 0 || c > W)
            continue;
        if (!m_days[size_t(position + i)].year.empty())
            lines.Line(X + c, Y, X + c, Y + float(H), 1, kQuomGrid);
    }
    lines.Flush();
    for (int32_t i = 0; i <= kGridSteps; ++i) {
        const int32_t y = panel->Top + i * step - stampHalf;
        // Mind the names: m_priceLabel prints the scale of the switched series, and m_tseLabel
        // prints the index price. Step 0 is the top of each scale and step kGridSteps its bottom.
        const std::pair<VCLabel*, float> stamps[] = {
            { m_priceLabel, switchedTop + float(i) * (switchedBottom - switchedTop) / kGridSteps },
            { m_tseLabel, m_axes.priceTop + float(i) * (m_axes.priceBottom - m_axes.priceTop) / kGridSteps } };
        for (const auto& [stamp, value] : stamps)
            if (stamp) {
                stamp->Caption = PrintfText("%.0f", double(value));
                // The last two arguments are offsets from the control's own position, so its Top
                // is taken off; the 0 leaves the label in the column the layout gave it.
                DrawControlAt(stamp, 0, y - stamp->Top);
            }
    }

    GLBatch candles;
    GLPointList overlay;
    overlay.reserve(size_t(m_visibleCount));
    for (int32_t i = 0; i < m_visibleCount && position + i < n; ++i) {
        const int32_t index = position + i;
        const QuomMarketDay& day = m_days[size_t(index)];
        const float c = (float(i) + 0.5f) * m_barWidth;
        if (c < 0 || c > W)
            continue;
        // A candle compares the close with the same day's open, unlike the turnover bars, which
        // compare it with the close of the day before.
        const GLColor& colour = day.close > day.open ? kQuomRise : day.close < day.open ? kQuomFall : kQuomFlat;
        const float yOpen = priceY(day.open), yClose = priceY(day.close);
        const float half = kBodyShare * m_barWidth;
        // The wick, one pixel wide. Pixels grow downwards, so the low has the larger y; the
        // minimum of 1 keeps a day visible whose high and low are equal.
        candles.FillRect(X + c - 0.5f, priceY(day.high), 1, std::max(1.0f, priceY(day.low) - priceY(day.high)),
                         colour);
        // The smaller y is the upper end of the body, whichever of open and close it belongs to.
        // With bars 8 wide, half is 3 and the body 6. A day that closes at its open still gets a
        // one-pixel line.
        candles.FillRect(X + c - half, std::min(yOpen, yClose), 2 * half, std::max(1.0f, std::fabs(yOpen - yClose)),
                         colour);
        overlay.push_back(GLPoint { X + c, switchedY(SwitchedValue(day)) });
        // The indexes count over the whole series, so a mark appears only while its day is in
        // view. If one day holds both extremes, only the high is marked.
        const bool highest = index == m_axes.highestIndex, lowest = index == m_axes.lowestIndex;
        if ((highest || lowest) && m_markLabel) {
            const float value = highest ? day.high : day.low;
            m_markLabel->Caption = GetText(marketdraw::kPriceText, double(value));
            const int32_t left = int32_t(X + c) - m_markLabel->Width / 2;
            const int32_t top = highest ? int32_t(priceY(day.high)) - m_markLabel->Height : int32_t(priceY(day.low));
            m_markLabel->Font.TextColor = TextColour(highest ? kQuomRise : kQuomFall);
            DrawControlPlaced(m_markLabel, left, top);
            panel->Canvas.Color = TextColour(highest ? kQuomRise : kQuomFall);
            // DrawControlPlaced took the position in the panel's parent coordinates, but the
            // canvas counts from the panel's corner, so Left and Top are subtracted to frame the
            // same rectangle.
            panel->Canvas.MoveTo(left - panel->Left, top - panel->Top);
            panel->Canvas.FrameRect(m_markLabel->Width, m_markLabel->Height);
        }
    }
    candles.Flush();
    GLBatch cursor;
    cursor.LineStrip(overlay, 1, kQuomYellow);
    // m_cursorX is relative to the panel. PaintAmountChart tests the same four conditions, so the
    // line runs through both charts or through neither.
    if (m_cursorActive && m_cursorIndex >= 0 && m_cursorX >= 0 && m_cursorY >= 0)
        cursor.Line(X + float(m_cursorX), Y, X + float(m_cursorX), Y + float(H), 1, kQuomYellow);
    cursor.Flush();
}

void MarketQuomUI::PaintAmountChart(VisualComponent* panel)
{
    if (!panel || m_days.empty())
        return;
    panel->Canvas.SetClipRect(nullptr);
    const float X = float(panel->Left), Y = float(panel->Top), W = float(panel->Width);
    const int32_t H = panel->Height;
    const float top = float(m_axes.amountTop);
    GLBatch lines;
    for (int32_t k = 0; k <= 2; ++k) {
        // Cut to a whole pixel; the label loop below repeats the expression to land on the same
        // rows. With Y at 10 and a height of 101, the lines are at 10, 60 and 111.
        const float y = float(int32_t(Y + float(k * H) / 2));
        lines.Line(X, y, X + W, y, 1, kQuomGrid);
    }
    const int32_t position = ScrollPosition();
    const int32_t n = int32_t(m_days.size());
    GLBatch bars;
    for (int32_t i = 0; i < m_visibleCount && position + i < n; ++i) {
        const int32_t index = position + i;
        const QuomMarketDay& day = m_days[size_t(index)];
        const float c = (float(i) + 0.5f) * m_barWidth;
        if (c < 0 || c > W)
            continue;
        // The day before comes from the series, not from the window, so the first visible bar
        // keeps its colour when its neighbour is scrolled away. The very first day has none and is
        // drawn flat.
        const float previous = index > 0 ? m_days[size_t(index - 1)].close : day.close;
        const GLColor& colour = index == 0 || day.close == previous ? kQuomFlat
                                : day.close > previous              ? kQuomRise
                                                                    : kQuomFall;
        // With a top of 4000 and a height of 100, an amount of 3000 starts 25 pixels down and is
        // 75 high. A top of zero gives a bar without height instead of a division by zero.
        const float barTop = top > 0 ? Y + (top - day.amountHundredMillion) * float(H) / top : Y + float(H);
        bars.FillRect(X + c - kBodyShare * m_barWidth, barTop, 2 * kBodyShare * m_barWidth, Y + float(H) - barTop,
                      colour);
        if (!day.year.empty()) {
            lines.Line(X + c, Y, X + c, Y + float(H), 1, kQuomGrid);
            if (m_dateLabel) {
                m_dateLabel->Caption = day.year;
                DrawControlAt(m_dateLabel, int32_t(X + c) - m_dateLabel->Width / 2 - m_dateLabel->Left,
                                      int32_t(Y) + H - m_dateLabel->Top);
            }
        }
    }
    // This flush has to wait for the loop, which adds the year lines, and has to precede that of
    // the bars so that they cover the lines.
    lines.Flush();
    for (int32_t k = 0; k <= 2 && m_tseLabel; ++k) {
        // An amountTop of 4000 gives 4000, 2000 and 0.
        m_tseLabel->Caption = PrintfText("%d", int(m_axes.amountTop - m_axes.amountTop * k / 2));
        const int32_t y = int32_t(Y + float(k * H) / 2) - (m_priceLabel ? m_priceLabel->Height : 0) / 2;
        DrawControlAt(m_tseLabel, 0, y - m_tseLabel->Top);
    }
    bars.Flush();
    if (m_cursorActive && m_cursorIndex >= 0 && m_cursorX >= 0 && m_cursorY >= 0) {
        const int32_t x = int32_t(X) + m_cursorX;
        GLBatch cursor;
        cursor.Line(float(x), Y, float(x), Y + float(H), 1, kQuomYellow);
        cursor.Flush();
        if (m_xPanel)
            DrawControlAt(m_xPanel, x - m_xPanel->Width / 2 - m_xPanel->Left,
                                  int32_t(Y) + H - m_xPanel->Top);
        if (m_xLabel && m_xPanel) {
            // m_cursorIndex counts from the first visible day, so the scroll position is added.
            // Past the end of the series the label keeps its last caption.
            const int32_t index = position + m_cursorIndex;
            if (index < n)
                m_xLabel->Caption = m_days[size_t(index)].date;
            DrawControlAt(m_xLabel, x - m_xLabel->Width / 2 - m_xLabel->Left,
                                  int32_t(Y) + H + m_xPanel->Height - m_xLabel->Height - m_xLabel->Top);
        }
    }
}

// Describes the day DescribedDay picks; without one the viewers keep their former text.
void MarketQuomUI::UpdateDescriptions()
{
    const QuomMarketDay* day = DescribedDay();
    if (!day)
        return;
    // Prices are judged against the day's reference price, so an open and a close of the same day
    // can use different texts.
    auto priceText = [&](float value) {
        const int32_t id = value > day->reference ? kRisePriceText
                           : value < day->reference ? kFallPriceText
                                                    : kFlatPriceText;
        return GetText(id, double(value));
    };
    std::string switchPart = std::string(kQuomYellowTag) + GetText(kSwitchText) + "</font> ";
    const int32_t chosen = ChosenSwitch();
    // A negative result means no switch is chosen, and the heading then stands alone. The check
    // also protects the array index.
    if (chosen >= 0 && m_switchButtons[chosen]) {
        std::string value;
        if (chosen == SwitchLong)
            value = GetText(kReadingText, day->longReading);
        else if (chosen == SwitchRatio)
            value = GetText(kRatioText, double(day->ratio));
        else
            value = GetText(kBiasText, double(day->bias));
        // The caption is plain text going into an HTML document, so it is escaped; the tags around
        // it must not be.
        switchPart += HtmlEscape(m_switchButtons[chosen]->Caption) + ": " + kQuomYellowTag + value + "</font>";
    }
    if (m_descriptions[0]) {
        // assign replaces the former pieces, so repeated cursor moves do not pile up text.
        m_descriptions[0]->Document.assign(
            { "<b>",
              GetText(kDaySummaryText, HtmlEscape(day->date), priceText(day->open), priceText(day->high),
                      priceText(day->low), priceText(day->close)) +
                  " " + switchPart,
              "</b>" });
        m_descriptions[0]->UpdateDocument(false, 0);
    }
    if (m_descriptions[1]) {
        m_descriptions[1]->Document.assign({ "<b>", GetText(kTurnoverLineText, double(day->amountHundredMillion)),
                                             "</b>" });
        m_descriptions[1]->UpdateDocument(false, 0);
    }
}
