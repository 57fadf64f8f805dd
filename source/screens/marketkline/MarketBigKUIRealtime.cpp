// The market K-line screen's intraday side: the minute series built from
// the day's ticks, the intraday chart and its volume strip, the K-chart and
// intraday cursors, and the incremental refill of the tick lists.
#include "screens/marketkline/MarketBigKUI.h"

#include "chart/PaneDrawing.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/NumberFormat.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "screens/marketkline/BigKControls.h"
#include "ui/ControlBinding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bigkrt {

constexpr int32_t kRtTextPrice = 9;
constexpr int32_t kRtFirstHour = 9;
constexpr int32_t kRtLastHour = 13;
constexpr int32_t kRtMinute = 60;
constexpr int32_t kRtPriceLabels = 5;
constexpr int32_t kRtTimeLabels = 6;
constexpr float kRtTradingHours = 4.5f;
constexpr double kRtHundredMillion = 100000000.0;
constexpr float kRtSlotNudge = 0.005f;
constexpr float kRtVolumeShare = 0.75f;
constexpr int32_t kRtTickCells = 4;
constexpr GLColor kRtWhite { 1, 1, 1, 1 };
constexpr GLColor kRtReferenceBox { 0.1803922f, 0.654902f, 0.8745098f, 1 };
constexpr GLColor kRtAverage { 0.3882353f, 0.8039216f, 1, 1 };
constexpr GLColor kRtHighFrame { 1, 0, 0, 1 };
constexpr GLColor kRtLowFrame { 0, 1, 0, 1 };
constexpr pane::Rgba kRtVolume { 0x77, 0x7a, 0xff, 0xff };
constexpr GLColor kRtUp { 0.8823529f, 0.2313726f, 0.2313726f, 1 };
constexpr GLColor kRtDown { 0.1921569f, 0.6627451f, 0.1921569f, 1 };

// The day of a stamp "yyyy/mm/dd hh:mm:ss" (each number followed by one
// separator) as seconds of the civil calendar, and its time of day.
bool RtDigits(const std::string& text, size_t at, size_t count, int& value)
{
    value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

bool StampParts(const std::string& stamp, int64_t& day, int32_t& hour, int32_t& seconds)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // The tick stamps are "%04d/%02d/%02d %02d:%02d:%02d": read in place.
    const bool fixed = stamp.size() >= 19 && RtDigits(stamp, 0, 4, y) && RtDigits(stamp, 5, 2, mo) &&
                       RtDigits(stamp, 8, 2, d) && RtDigits(stamp, 11, 2, h) && RtDigits(stamp, 14, 2, mi) &&
                       RtDigits(stamp, 17, 2, s);
    if (!fixed && std::sscanf(stamp.c_str(), "%d%*c%d%*c%d%*c%d%*c%d%*c%d", &y, &mo, &d, &h, &mi, &s) != 6)
        return false;
    const int64_t yy = y - (mo <= 2);
    const int64_t era = (yy >= 0 ? yy : yy - 399) / 400;
    const int64_t yoe = yy - era * 400;
    const int64_t doy = (153 * (mo + (mo > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    day = (era * 146097 + doe) * 86400;
    hour = h;
    seconds = h * 3600 + mi * 60 + s;
    return true;
}

std::string RtAmount(double value)
{
    std::string out;
    FormatAmountWithUnit(out, 2, false, value);
    return out;
}

void RtColour(pane::Rgba& c, const GLColor& g, uint8_t alpha)
{
    c = { uint8_t(g.r * 255 + 0.5f), uint8_t(g.g * 255 + 0.5f), uint8_t(g.b * 255 + 0.5f), alpha };
}

} // namespace bigkrt

// The series.

int32_t MarketBigKUI::FindRealtimeMinute(int32_t slot) const
{
    for (size_t i = 0; i < intradayMinutes.size(); ++i)
        if (intradayMinutes[i].minuteSlot == slot)
            return int32_t(i);
    return -1;
}

void MarketBigKUI::RebuildRealtimeSeries()
{
    using namespace bigkrt;
    if (intradayTicks.empty()) {
        const int32_t w = bigk::WidthOf(m_realTimePanel), h = bigk::HeightOf(m_realTimePanel);
        realtimeScale.realtimePriceLabels.assign(kRtPriceLabels, {});
        const int32_t q = h / 4;
        for (int32_t i = 0; i < kRtPriceLabels; ++i)
            realtimeScale.realtimePriceLabels[size_t(i)].position = i * q;
        realtimeScale.realtimeTimeLabels.assign(kRtTimeLabels, {});
        for (int32_t k = 0; k < kRtTimeLabels - 1; ++k) {
            char text[16];
            std::snprintf(text, sizeof text, "%02d", kRtFirstHour + k);
            realtimeScale.realtimeTimeLabels[size_t(k)] = { text, int32_t(float(k * w) / kRtTradingHours) };
        }
        realtimeScale.realtimeTimeLabels[kRtTimeLabels - 1].position = w;
        return;
    }
    // The first tick only dates the day: base is 09:00:00 of that day.
    int64_t base = 0;
    int32_t hour = 0, seconds = 0;
    if (!StampParts(intradayTicks.front().shortLabel, base, hour, seconds))
        return; // keep what the series showed
    base += int64_t(kRtFirstHour) * 3600;
    // The same minutes as a rebuild from every tick: the ticks before
    // m_seriesTicks are unchanged and already in the series.
    size_t from = m_seriesTicks;
    if (from == 0 || from > intradayTicks.size()) {
        intradayMinutes.clear();
        from = 1;
    }
    m_seriesTicks = intradayTicks.size();
    const int32_t session = SessionSeconds();
    for (size_t k = from; k < intradayTicks.size(); ++k) {
        const BigKBar& tick = intradayTicks[k];
        int64_t day = 0;
        int32_t h = 0, sec = 0;
        if (!StampParts(tick.shortLabel, day, h, sec) || h > kRtLastHour)
            continue;
        const int64_t t = day + sec;
        int64_t slot = (t - base) / kRtMinute * kRtMinute + kRtMinute;
        if (slot >= session)
            slot = session;
        const int32_t s = int32_t(slot);
        // Ticks come in time order: the newest minute is the likely one.
        // Slots are unique in the series, so this is the first match too.
        const int32_t found = !intradayMinutes.empty() && intradayMinutes.back().minuteSlot == s
                                  ? int32_t(intradayMinutes.size()) - 1
                                  : FindRealtimeMinute(s);
        if (found >= 0) {
            BigKBar& m = intradayMinutes[size_t(found)];
            if (tick.close > m.high)
                m.high = tick.close;
            if (tick.close < m.low)
                m.low = tick.close;
            m.close = tick.close;
            m.volume = tick.volume;
            m.dayAmount = tick.dayAmount;
            m.tickCount += 1;
            m.priceSum += tick.close;
            continue;
        }
        BigKBar m = tick;
        char label[32];
        const int32_t labelSlot = s >= 0 ? s : 0;
        std::snprintf(label, sizeof label, "%02d:%02d", int(labelSlot / 3600 + kRtFirstHour),
                      int((labelSlot % 3600) / 60));
        m.shortLabel = label;
        m.minuteSlot = s;
        m.open = m.high = m.low = tick.close;
        m.tickCount = 1;
        m.priceSum = tick.close;
        intradayMinutes.push_back(std::move(m));
    }
    double priceSum = 0;
    int64_t ticks = 0;
    for (size_t i = 0; i < intradayMinutes.size(); ++i) {
        BigKBar& m = intradayMinutes[i];
        m.amount = (m.dayAmount - (i > 0 ? intradayMinutes[i - 1].dayAmount : 0)) / kRtHundredMillion;
        priceSum += double(m.priceSum);
        ticks += m.tickCount;
        m.averagePrice = ticks > 0 ? float(priceSum / double(ticks)) : 0;
    }
    if (!intradayMinutes.empty()) {
        BuildRealtimeHeader(intradayMinutes.back());
        BuildRealtimeInfo();
    }
}

GLColor MarketBigKUI::RealtimePriceColor(float price) const
{
    using namespace bigkrt;
    return price > referencePrice ? kRtUp : price < referencePrice ? kRtDown : kRtWhite;
}

// The intraday chart.

void MarketBigKUI::PaintRealtime(VisualComponent* panel)
{
    using namespace bigkrt;
    if (!panel)
        return;
    const int32_t rw = bigk::WidthOf(m_realTimePanel), rh = bigk::HeightOf(m_realTimePanel);
    const float px = float(panel->Left), py = float(panel->Top), pw = float(panel->Width), ph = float(panel->Height);
    panel->Canvas.SetClipRect(nullptr); // the axis labels stand outside the panel
    pane::PaneClip clip(panel);
    GLBatch& shapes = clip.Shapes();

    // Price axis.
    const auto& priceLabels = realtimeScale.realtimePriceLabels;
    const size_t mid = priceLabels.size() / 2;
    if (m_numLabel) {
        m_numLabel->Left = panel->Left + panel->Width;
        m_numLabel->Top = panel->Top - m_numLabel->Height / 2;
    }
    for (size_t i = 0; i < priceLabels.size(); ++i) {
        const int32_t dy = rh > 0 ? panel->Height * priceLabels[i].position / rh : 0;
        shapes.Line(px, py + float(dy), px + pw, py + float(dy), 1, i == mid ? kRtWhite : pane::GridGrey);
        if (!m_numLabel)
            continue;
        m_numLabel->Caption = priceLabels[i].text;
        m_numLabel->Font.TextColor = i < mid ? VCColor { kRtUp.r, kRtUp.g, kRtUp.b, 1 }
                                     : i > mid ? VCColor { kRtDown.r, kRtDown.g, kRtDown.b, 1 }
                                               : VCColor { 1, 1, 1, 1 };
        const int32_t top = m_numLabel->Top;
        m_numLabel->Top = top + dy;
        clip.Outside();
        if (i == mid) {
            GLSetColor(kRtReferenceBox);
            GLFillRect(float(m_numLabel->Left), float(m_numLabel->Top), float(m_numLabel->Width),
                       float(m_numLabel->Height));
        }
        m_numLabel->Draw();
        clip.Inside();
        m_numLabel->Top = top;
    }
    if (m_numLabel)
        m_numLabel->Font.TextColor = { 1, 1, 1, 1 };

    // Time axis.
    if (m_dateLabel) {
        m_dateLabel->Left = panel->Left - m_dateLabel->Width / 2;
        m_dateLabel->Top = panel->Top + panel->Height;
    }
    for (const bigk::AxisLabel& label : realtimeScale.realtimeTimeLabels) {
        const int32_t dx = rw > 0 ? panel->Width * label.position / rw : 0;
        shapes.Line(px + float(dx), py, px + float(dx), py + ph, 1, pane::GridGrey);
        if (!m_dateLabel)
            continue;
        m_dateLabel->Caption = label.text;
        m_dateLabel->Left += dx;
        pane::DrawLabel(m_dateLabel, clip);
        m_dateLabel->Left -= dx;
    }

    if (intradayMinutes.empty()) {
        if (m_emptyLabel) {
            clip.Outside();
            m_emptyLabel->Draw();
            clip.Inside();
        }
        return;
    }

    const float top = realtimeScale.realtimeTop, span = realtimeScale.realtimeTop - realtimeScale.realtimeBottom;
    if (!(span > 0) || ph <= 0)
        return;
    const float xs = pw / float(SessionSeconds());
    auto y = [&](float v) { return (top - v) * ph / span; };
    const float refY = y(referencePrice);
    pane::Rgba upFill {}, downFill {};
    RtColour(upFill, kRtUp, 0);
    RtColour(downFill, kRtDown, 0);
    GLColoredList fill;
    fill.reserve(intradayMinutes.size() * 2 + 8);
    auto vertex = [&](float x, float yy, pane::Rgba c, uint8_t alpha) {
        fill.push_back({ px + x, py + yy, c.r, c.g, c.b, alpha });
    };
    GLPointList upSegments, downSegments, flatSegments;
    auto segment = [&](float x1, float y1, float x2, float y2, const GLColor& c) {
        GLPointList& list = &c == &kRtUp ? upSegments : &c == &kRtDown ? downSegments : flatSegments;
        list.push_back({ px + x1, py + y1 });
        list.push_back({ px + x2, py + y2 });
    };
    float xPrev = 0, yPrev = 0;
    for (size_t i = 0; i < intradayMinutes.size(); ++i) {
        const BigKBar& m = intradayMinutes[i];
        const float x = (float(m.minuteSlot) + kRtSlotNudge) * xs;
        const float yi = y(m.close);
        const bool above = m.close > referencePrice;
        if (i > 0 && x >= 0) {
            if ((yi - refY) * (yPrev - refY) >= 0) {
                const GLColor* c = above ? &kRtUp : m.close < referencePrice ? &kRtDown : nullptr;
                if (!c)
                    c = yPrev > refY ? &kRtDown : yPrev < refY ? &kRtUp : &kRtWhite;
                segment(xPrev, yPrev, x, yi, *c);
            } else {
                const float xc = xPrev + (x - xPrev) * (refY - yPrev) / (yi - yPrev);
                segment(xPrev, yPrev, xc, refY, above ? kRtDown : kRtUp);
                segment(xc, refY, x, yi, above ? kRtUp : kRtDown);
                vertex(xc, refY, above ? downFill : upFill, 0);
                vertex(xc, refY, above ? upFill : downFill, 0);
            }
        }
        const float a = (yi - refY) * (above ? -511.0f : 511.0f) / ph;
        const uint8_t alpha = uint8_t(std::clamp(int32_t(a), 0, 255));
        vertex(x, yi, above ? upFill : downFill, alpha);
        vertex(x, refY, above ? upFill : downFill, 0);
        xPrev = x;
        yPrev = yi;
    }
    if (!downSegments.empty())
        shapes.Lines(downSegments, 1, kRtDown);
    if (!upSegments.empty())
        shapes.Lines(upSegments, 1, kRtUp);
    if (!flatSegments.empty())
        shapes.Lines(flatSegments, 1, kRtWhite);
    if (fill.size() >= 3)
        pane::DrawStrip(shapes, fill);

    // The average line and the high and low marks.
    GLPointList average;
    for (size_t i = 0; i < intradayMinutes.size(); ++i) {
        const BigKBar& m = intradayMinutes[i];
        const float x = (float(m.minuteSlot) + kRtSlotNudge) * xs;
        if (i > 0 && x >= 0) {
            const BigKBar& before = intradayMinutes[i - 1];
            average.push_back({ px + (float(before.minuteSlot) + kRtSlotNudge) * xs, py + y(before.averagePrice) });
            average.push_back({ px + x, py + y(m.averagePrice) });
        }
    }
    if (!average.empty())
        shapes.Lines(average, 1, kRtAverage);
    const int32_t highIndex = realtimeScale.realtimeHighIndex, lowIndex = realtimeScale.realtimeLowIndex;
    for (int32_t which : { highIndex, lowIndex }) {
        const bool high = which == highIndex;
        if (!m_markLabel || which < 0 || size_t(which) >= intradayMinutes.size() || (!high && lowIndex == highIndex))
            continue;
        const BigKBar& m = intradayMinutes[size_t(which)];
        const float x = (float(m.minuteSlot) + kRtSlotNudge) * xs;
        if (x < 0)
            continue;
        int32_t lx = int32_t(x - float(m_markLabel->Width / 2));
        lx = lx < 0 ? 0 : std::min(lx, panel->Width - m_markLabel->Width);
        const float value = high ? m.high : m.low;
        const float yv = y(value);
        const int32_t tagTop = high ? int32_t(std::min(refY, yv) - float(m_markLabel->Height))
                                    : int32_t(std::max(refY, yv));
        shapes.Line(px + x, py + y(m.close), px + x, py + yv, 1, RealtimePriceColor(value));
        clip.Outside();
        m_markLabel->Caption = pane::Format("%.02f", double(value));
        m_markLabel->Left = panel->Left + lx;
        m_markLabel->Top = panel->Top + tagTop;
        m_markLabel->Draw();
        GLSetColor(high ? kRtHighFrame : kRtLowFrame);
        GLDrawRectOutline(float(m_markLabel->Left), float(m_markLabel->Top), float(m_markLabel->Width),
                          float(m_markLabel->Height), 1);
        clip.Inside();
    }

    // The crosshair.
    if (realtimeCursorOn && realtimeCursorX >= 0 && realtimeCursorY >= 0) {
        const float cx = float(realtimeCursorX), cy = float(realtimeCursorY);
        shapes.Line(px + cx, py, px + cx, py + ph, 1, kRtWhite);
        shapes.Line(px, py + cy, px + pw, py + cy, 1, kRtWhite);
        clip.Outside();
        if (m_xPanel && m_xLabel) {
            m_xLabel->Caption = realtimeCursorTimeText;
            const int32_t left = std::clamp(panel->Left + realtimeCursorX - m_xPanel->Width / 2, panel->Left,
                                            std::max(panel->Left, panel->Left + panel->Width - m_xPanel->Width));
            m_xPanel->Left = m_xLabel->Left = left;
            m_xPanel->Top = panel->Top + panel->Height;
            m_xLabel->Top = m_xPanel->Top + m_xPanel->Height - m_xLabel->Height;
            m_xPanel->Draw();
            m_xLabel->Draw();
        }
        if (m_yPanel && m_yLabel) {
            m_yLabel->Caption = GetText(kRtTextPrice, double(realtimeCursorPrice));
            m_yPanel->Left = panel->Left + panel->Width;
            m_yLabel->Left = m_yPanel->Left + m_yPanel->Width - m_yLabel->Width;
            m_yPanel->Top = m_yLabel->Top = panel->Top + realtimeCursorY - m_yPanel->Height / 2;
            m_yPanel->Draw();
            m_yLabel->Draw();
        }
        clip.Inside();
    }
}

void MarketBigKUI::PaintRealtimeVolume(VisualComponent* panel)
{
    using namespace bigkrt;
    if (!panel || intradayMinutes.empty())
        return;
    const int32_t M = realtimeScale.realtimeAmountMax;
    // No minute reaches one unit: the mapping would divide by zero.
    if (M <= 0)
        return;
    panel->Canvas.SetClipRect(nullptr);
    pane::PaneClip clip(panel);
    const float px = float(panel->Left), py = float(panel->Top), ph = float(panel->Height);
    const float xs = float(panel->Width) / float(SessionSeconds());
    const float half = float(kRtMinute) * xs * kRtVolumeShare * 0.5f;
    GLColoredList columns;
    columns.reserve(intradayMinutes.size() * 6);
    for (const BigKBar& m : intradayMinutes) {
        const float x = (float(m.minuteSlot) + kRtSlotNudge) * xs;
        if (x < 0)
            continue;
        const float top = float(double(py) + (double(M) - m.amount) * double(ph) / double(M));
        pane::AppendColumn(columns, px + x - half, px + x + half, top, py + ph, kRtVolume);
    }
    if (!columns.empty())
        clip.Shapes().Triangles(columns);
}

// The cursors.

VisualComponent* MarketBigKUI::ShownKPanel() const
{
    if (IsFullKLineMode() && m_fullChartPanel)
        return m_fullChartPanel;
    if (bigk::IsShown(m_halfChartPanel))
        return m_halfChartPanel;
    return m_chartPanel;
}

VisualComponent* MarketBigKUI::ShownRealtimePanel() const
{
    if (IsFullRealtimeMode() && m_fullRealPanel)
        return m_fullRealPanel;
    if (bigk::IsShown(m_halfRealPanel))
        return m_halfRealPanel;
    return m_realTimePanel;
}

void MarketBigKUI::OnKChartPointerMove(VisualComponent*, int32_t x, int32_t y)
{
    if (!cursorOn)
        return;
    pointerX = x;
    pointerY = y;
    PickKBar();
}

void MarketBigKUI::OnKChartDoubleClick(VisualComponent*, int32_t, int32_t x, int32_t y)
{
    if (cursorOn) {
        cursorOn = false;
        keepView = false;
        pendingLegendBar = -1;
        RefreshLegends();
        return;
    }
    pointerX = x;
    pointerY = y;
    PickKBar();
}

void MarketBigKUI::PickKBar()
{
    if (bars.empty()) {
        SetControlVisible(m_lockButton, false);
        return;
    }
    const int32_t count = std::min(visibleBars, int32_t(bars.size()) - FirstVisible());
    const int32_t i = bigk::PickWindowBar(pointerX, barStep, count);
    if (i < 0)
        return;
    cursorOn = true;
    kCursorIndex = i;
    SelectKBar();
}

void MarketBigKUI::SelectKBar()
{
    const int32_t index = FirstVisible() + kCursorIndex;
    if (index < 0 || size_t(index) >= bars.size())
        return;
    const BigKBar& bar = bars[size_t(index)];
    pendingLegendBar = index;
    bigk::KCursorPlace place = bigk::PlaceKCursor(bar.close, bar.longLabel, kCursorIndex, barStep, kScale,
                                                  bigk::HeightOf(ShownKPanel()));
    kCursorX = place.x;
    kCursorY = place.y;
    kCursorPrice = place.price;
    kCursorDateText = std::move(place.dateText);
}

void MarketBigKUI::OnRealtimePointerMove(VisualComponent*, int32_t x, int32_t y)
{
    if (!realtimeCursorOn)
        return;
    pointerX = x;
    pointerY = y;
    PickRealtimeMinute();
}

void MarketBigKUI::OnRealtimeDoubleClick(VisualComponent*, int32_t, int32_t x, int32_t y)
{
    if (realtimeCursorOn) {
        realtimeCursorOn = false;
        pendingHeaderMinute = -1;
        if (!intradayMinutes.empty())
            BuildRealtimeHeader(intradayMinutes.back());
        return;
    }
    pointerX = x;
    pointerY = y;
    PickRealtimeMinute();
}

void MarketBigKUI::PickRealtimeMinute()
{
    using namespace bigkrt;
    if (intradayMinutes.empty())
        return;
    const float W = float(bigk::WidthOf(ShownRealtimePanel()));
    const float xs = W / float(SessionSeconds());
    const float band = 30 * xs;
    const float px = float(pointerX);
    int32_t firstShown = -1, lastShown = -1;
    for (size_t i = 0; i < intradayMinutes.size(); ++i) {
        const float x = (float(intradayMinutes[i].minuteSlot) + kRtSlotNudge) * xs;
        if (x < 0 || x > W + 0.5f)
            continue;
        if (firstShown < 0)
            firstShown = int32_t(i);
        lastShown = int32_t(i);
        if (x - band <= px && px <= x + band) {
            SelectRealtimeMinute(int32_t(i));
            return;
        }
    }
    // A minute with a negative x is never selected: the ends are the first
    // and last minutes on the chart.
    if (lastShown < 0)
        return;
    auto xOf = [&](int32_t i) { return (float(intradayMinutes[size_t(i)].minuteSlot) + kRtSlotNudge) * xs; };
    if (px > xOf(lastShown))
        SelectRealtimeMinute(lastShown);
    else if (px < xOf(firstShown))
        SelectRealtimeMinute(firstShown);
}

void MarketBigKUI::SelectRealtimeMinute(int32_t index)
{
    if (index < 0 || size_t(index) >= intradayMinutes.size())
        return;
    const BigKBar& m = intradayMinutes[size_t(index)];
    const VisualComponent* panel = ShownRealtimePanel();
    realtimeCursorIndex = index;
    realtimeCursorOn = true;
    pendingHeaderMinute = index;
    realtimeCursorX = int32_t((float(m.minuteSlot) + 0.5f) * float(bigk::WidthOf(panel)) / float(SessionSeconds()));
    const float span = realtimeScale.realtimeTop - realtimeScale.realtimeBottom;
    realtimeCursorY = span > 0
                          ? int32_t((realtimeScale.realtimeTop - m.close) * float(bigk::HeightOf(panel)) / span)
                          : -1;
    realtimeCursorPrice = m.close;
    realtimeCursorTimeText = m.shortLabel;
}

// The tick lists.

void MarketBigKUI::RefreshTickRows(size_t from, size_t oldCount)
{
    using namespace bigkrt;
    if (from > intradayTicks.size())
        from = intradayTicks.size();
    std::vector<std::string> cells;
    cells.reserve((intradayTicks.size() - from) * kRtTickCells);
    for (size_t i = intradayTicks.size(); i-- > from;) {
        const BigKBar& tick = intradayTicks[i];
        const double amount = i > 0 ? tick.dayAmount - intradayTicks[i - 1].dayAmount : tick.dayAmount;
        cells.push_back(tick.timeLabel);
        cells.push_back(GetText(kRtTextPrice, double(tick.close)));
        cells.push_back(RtAmount(amount));
        cells.push_back(RtAmount(tick.dayAmount));
    }
    const size_t stale = (oldCount > from ? oldCount - from : 0) * kRtTickCells;
    for (VCListBox* list : { m_matchListBox, m_fullListBox }) {
        if (!list)
            continue;
        if (list->Items.size() != oldCount * kRtTickCells) {
            // Not what this screen last put there: write it whole.
            FillTickLists();
            return;
        }
        list->Items.erase(list->Items.begin(), list->Items.begin() + std::ptrdiff_t(stale));
        list->Items.insert(list->Items.begin(), cells.begin(), cells.end());
        if (list->RowIndex >= int32_t(list->Items.size()))
            list->RowIndex = -1;
        list->Invalidate();
    }
}
