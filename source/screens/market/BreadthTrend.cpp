// The intraday breadth chart: four cumulative band series with a cursor.
#include "screens/market/BreadthTrend.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/RankingRecords.h"
#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/display/GLDraw.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/market/MarketDrawing.h"
#include "screens/market/MarketUI.h"

#include <algorithm>

namespace market {

// Position matters as well as name: Feeds compares indexes, so "down2" must stay at 3 and "up2" at
// 8 for the series to add the right bands.
const char* const kBandKeys[kBands] = { "down8", "down6", "down4", "down2", "down1", "down0",
                                        "up0",   "up1",   "up2",   "up4",   "up6",   "up8" };

namespace {

constexpr int32_t kTrendMinuteText = 109;
constexpr int32_t kTrendValuesText = 8507;
constexpr int32_t kTrendFirstMinute = 540; // 09:00
constexpr int32_t kTrendSpan = BreadthTrend::kMinutes - 1;
constexpr int32_t kTrendCursorWindow = 20;
constexpr int32_t kTrendGridLines = 5;
constexpr GLColor kTrendColours[BreadthTrend::kSeries] = { { 1, 0, 25 / 255.0f, 1 },
                                                           { 1, 180 / 255.0f, 0, 1 },
                                                           { 0, 1, 0, 1 },
                                                           { 118 / 255.0f, 218 / 255.0f, 199 / 255.0f, 1 } };
constexpr GLColor kTrendGrid { 0.3f, 0.3f, 0.3f, 1 };
constexpr GLColor kTrendCursor { 248 / 255.0f, 201 / 255.0f, 28 / 255.0f, 1 };

// Which series a band's points add to, in band order.
bool Feeds(int32_t band, int32_t series)
{
    // The 4 % sets lie inside the 2 % sets, so one band can feed two series: band 9, "up4", adds
    // to Rise2 and Rise4, while bands 4 to 7 add to none.
    switch (series) {
    case BreadthTrend::Rise2: return band >= 8;
    case BreadthTrend::Rise4: return band >= 9;
    case BreadthTrend::Fall2: return band <= 3;
    default: return band <= 2;
    }
}

} // namespace

int32_t TrendMinute(int32_t hhmm)
{
    // 1330 gives 13 * 60 + 30 - 540 = 270, the last minute kept; 859 comes out as -1 and 1331 as
    // 271, and both return -1.
    const int32_t m = (hhmm / 100) * 60 + hhmm % 100 - kTrendFirstMinute;
    return m < 0 || m > kTrendSpan ? -1 : m;
}

void BreadthTrend::Reset()
{
    for (std::vector<int32_t>& s : m_series)
        s.clear();
    m_scale = 0;
    m_cursorOn = false;
}

// Works at full day length first and then cuts the series to one past the latest minute seen, so
// all four end up equally long and minutes without a point stay 0.
void BreadthTrend::Build(GameCenter* center, bool everyBandCounts)
{
    for (std::vector<int32_t>& s : m_series)
        s.assign(kMinutes, 0);
    int32_t n = 0, top = 0;
    for (int32_t b = 0; center && b < kBands; ++b) {
        RefPtr<GameCenter::UpDown> record = center->upDowns.FindByName(kBandKeys[b]);
        if (!record)
            continue;
        for (const std::pair<int32_t, int32_t>& point : record->points) {
            // A point before 09:00 or after 13:30 has no entry.
            const int32_t m = TrendMinute(point.first);
            if (m < 0)
                continue;
            // Bands 4 to 7 never reach the update of n further down, so without this a day whose
            // latest points lie only in them gives shorter series.
            if (everyBandCounts)
                n = std::max(n, m + 1);
            for (int32_t k = 0; k < kSeries; ++k) {
                if (!Feeds(b, k))
                    continue;
                // A count below zero, or a sum past 32 bits, is left out.
                const std::optional<int32_t> sum = point.second >= 0
                                                       ? CheckedSum(m_series[k][size_t(m)], point.second)
                                                       : std::nullopt;
                if (sum)
                    m_series[k][size_t(m)] = *sum;
                // The minute counts even when its value was left out above; the entry then keeps
                // the sum it had.
                n = std::max(n, m + 1);
                // Added counts are never negative, so an entry only grows and the largest running
                // sum is also the largest final one.
                top = std::max(top, m_series[k][size_t(m)]);
            }
        }
    }
    for (std::vector<int32_t>& s : m_series)
        s.resize(size_t(n));
    m_scale = TrendMaximum(top);
}

void BreadthTrend::Paint(VisualComponent* panel, const TrendStamps& stamps) const
{
    // The scale is the divisor for the curve heights below, so zero must stop here.
    if (!panel || m_scale <= 0)
        return;
    panel->Canvas.SetClipRect(nullptr);
    const int32_t X = panel->Left, Y = panel->Top, W = panel->Width, H = panel->Height, max = m_scale;
    GLBatch shapes;
    for (int32_t i = 0; i < kTrendGridLines; ++i) {
        const int32_t t = i * H / 4;
        shapes.Line(float(X), float(Y + t), float(X + W), float(Y + t), 1, kTrendGrid);
    }
    shapes.Flush();
    if (VCLabel* label = stamps.valueLabel) {
        const int32_t dy = Y - label->Height / 2 - label->Top;
        for (int32_t i = 0; i < kTrendGridLines; ++i) {
            // A scale of 200 gives 200, 150, 100, 50 and 0 from top to bottom; the 64-bit product
            // keeps i * max from overflowing.
            label->Caption = market::CountText(max - int64_t(i) * max / 4);
            DrawControlAt(label, 0, dy + i * H / 4);
        }
    }
    if (VCLabel* label = stamps.hourLabel) {
        const int32_t dx = X - label->Width / 2 - label->Left;
        const int32_t dy = stamps.hoursUnderAxis ? Y + H - label->Top : 0;
        // An hour is 60 of 270 minutes, two ninths of the width, so j goes up by 2 and 13:00
        // stands at 8/9 of W.
        for (int32_t hour = 9, j = 0; hour <= 13; ++hour, j += 2) {
            label->Caption = GetText(marketdraw::kCountText, hour);
            DrawControlAt(label, dx + j * W / 9, dy);
        }
    }
    const size_t count = m_series[Rise2].size();
    // The strips start at minute 1, so series of one entry have nothing to draw.
    if (count > 1) {
        const float step = float(W) / float(kTrendSpan);
        for (int32_t s = 0; s < kSeries; ++s) {
            GLPointList points;
            for (size_t j = 1; j < count && j < m_series[s].size(); ++j) {
                const int32_t v = m_series[s][j];
                if (v < 0)
                    continue;
                // The largest value lies at the top: with max 400 and H 200, a value of 100 is
                // drawn 300 * 200 / 400 = 150 below Y.
                points.push_back(GLPoint { float(X) + float(j) * step,
                                           float(Y + (int64_t(max) - v) * H / max) });
            }
            shapes.LineStrip(points, 1, kTrendColours[s]);
        }
    }
    if (m_cursorOn)
        shapes.Line(float(X) + m_cursorX, float(Y), float(X) + m_cursorX, float(Y + H), 1, kTrendCursor);
    shapes.Flush();
    if (m_cursorOn && stamps.xPanel) {
        VisualComponent* box = stamps.xPanel;
        const int32_t left = int32_t(float(X) + m_cursorX - float(box->Width) / 2);
        DrawControlPlaced(box, left, Y + H);
        if (VCLabel* label = stamps.xLabel)
            DrawControlPlaced(label, left, Y + H + box->Height - label->Height);
    }
}

void BreadthTrend::MoveCursor(VisualComponent* panel, int32_t x, const TrendStamps& stamps)
{
    if (!panel || !m_cursorOn)
        return;
    const float c = float(panel->Width) / float(kTrendSpan);
    if (!(c > 0))
        return;
    // Truncation gives only a first guess, so the minutes around it are tried for the one whose
    // span, half a minute to each side, holds x. With a width of 1080, c is 4 and x 203 gives d
    // 50; minute 50 spans 198 to 202 and minute 51 spans 202 to 206, so the cursor goes to 51, at
    // 204.
    const int32_t d = int32_t(float(x) / c);
    const int32_t first = std::max(d, 10) - 10;
    for (int32_t h = first; h < first + kTrendCursorWindow; ++h) {
        if (!((float(h) - 0.5f) * c < float(x) && float(x) < (float(h) + 0.5f) * c))
            continue;
        m_cursorMinute = h;
        m_cursorX = c * float(h);
        if (stamps.xLabel)
            stamps.xLabel->Caption = GetText(kTrendMinuteText, h / 60 + 9, h % 60);
        // The cursor can stand on a minute past the end of the trimmed series, which reads as 0.
        auto at = [&](const std::vector<int32_t>& s, size_t limit) {
            return size_t(h) < limit && size_t(h) < s.size() ? s[size_t(h)] : 0;
        };
        const size_t a = m_series[Rise2].size();
        if (stamps.infoViewer) {
            stamps.infoViewer->Document.assign({ GetText(kTrendValuesText, at(m_series[Rise2], a),
                                                         at(m_series[Rise4], m_series[Rise4].size()),
                                                         at(m_series[Fall2], a), at(m_series[Fall4], a)) });
            stamps.infoViewer->UpdateDocument(false, 0);
        }
        return;
    }
}

void BreadthTrend::ToggleCursor(VisualComponent* panel, int32_t x, const TrendStamps& stamps)
{
    // The flag turns before MoveCursor runs, since that returns at once while the cursor is off.
    m_cursorOn = !m_cursorOn;
    if (!m_cursorOn) {
        if (stamps.infoViewer) {
            stamps.infoViewer->Document.assign({ stamps.infoViewer->Hint });
            stamps.infoViewer->UpdateDocument(false, 0);
        }
        return;
    }
    MoveCursor(panel, x, stamps);
}

} // namespace market
