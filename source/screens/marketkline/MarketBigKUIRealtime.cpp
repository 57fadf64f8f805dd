// The market K-line screen's intraday side: the minute series built from
// the day's ticks, the intraday chart and its volume strip, the K-chart and
// intraday cursors, and the incremental refill of the tick lists.
#include "screens/marketkline/MarketBigKUI.h"
#include "screens/marketkline/BigKPainters.h"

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

constexpr int32_t kRtFirstHour = 9;
constexpr int32_t kRtLastHour = 13;
constexpr int32_t kRtMinute = 60;
constexpr int32_t kRtPriceLabels = 5;
constexpr int32_t kRtTimeLabels = 6;
constexpr float kRtTradingHours = 4.5f;
constexpr double kRtHundredMillion = 100000000.0;
constexpr int32_t kRtTickCells = 4;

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
            bigk::TakePrice(m, tick.close);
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

GLColor MarketBigKUI::RealtimePriceColor(float price) const { return bigk::RealtimePriceColor(price, referencePrice); }

// The intraday chart.

void MarketBigKUI::PaintRealtime(VisualComponent* panel)
{
    if (panel)
        bigk::PaintRealtime(ChartStateNow(), panel);
}

void MarketBigKUI::PaintRealtimeVolume(VisualComponent* panel)
{
    if (panel && !intradayMinutes.empty())
        bigk::PaintRealtimeVolume(ChartStateNow(), panel);
}

// The cursors.

void MarketBigKUI::OnKCursorReleased()
{
    pendingLegendBar = -1;
}

void MarketBigKUI::SelectKBar()
{
    int32_t index = 0;
    bigk::KCursorPlace place;
    if (!PlaceKCursorNow(index, place))
        return;
    pendingLegendBar = index;
    kCursorX = place.x;
    kCursorY = place.y;
    kCursorPrice = place.price;
    kCursorDateText = std::move(place.dateText);
}

void MarketBigKUI::OnRealtimeCursorReleased()
{
    pendingHeaderMinute = -1;
    if (!intradayMinutes.empty())
        BuildRealtimeHeader(intradayMinutes.back());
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
    const bigk::RealtimeCursorPlace place = bigk::PlaceRealtimeCursor(
        m.minuteSlot, m.close, realtimeScale, bigk::WidthOf(panel), bigk::HeightOf(panel), SessionSeconds());
    realtimeCursorX = place.x;
    realtimeCursorY = place.y;
    realtimeCursorPrice = place.price;
    realtimeCursorTimeText = m.shortLabel;
}

// The tick lists.

void MarketBigKUI::RefreshTickRows(size_t from, size_t oldCount)
{
    using namespace bigkrt;
    if (from > intradayTicks.size())
        from = intradayTicks.size();
    // The lists keep their rows oldest first and draw the newest on top:
    // the rows from `from` on are rewritten at the end, nothing else moves.
    const std::vector<std::string> cells = TickCells(from);
    const size_t kept = std::min(from, oldCount) * kRtTickCells;
    for (VCListBox* list : { m_matchListBox, m_fullListBox }) {
        if (!list)
            continue;
        if (list->Items.size() != oldCount * kRtTickCells) {
            // Not what this screen last put there: write it whole.
            FillTickLists();
            return;
        }
        list->Items.resize(kept);
        list->Items.insert(list->Items.end(), cells.begin(), cells.end());
        if (list->RowIndex >= list->RowCount())
            list->RowIndex = -1;
        list->Invalidate();
    }
}
