// The intraday chart's data: the minute series and the running minute from
// the page frame, the price ranges and labels, the CDP levels from the daily
// bars, the best five, the money-flow minutes and the EMA overlays.
#include "screens/analysis/AnalyseRealtimeChartUI.h"

#include "chart/EmptyScale.h"
#include "chart/MinuteBucket.h"
#include "datacenter/GameCenter.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/PriceFormat.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/kline/AnalyseUnlistedChartUI.h"
#include "screens/kline/IntradayScreen.h"
#include "screens/pageframe/ViewPageframeUI.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {

// Turns the page frame's quote, minute bars and large-power rows into the series, ranges, labels
// and scales that the painters read. LoadHistory rebuilds the whole minute series, while
// LoadRealtime keeps it and rebuilds just the running minute in liveMinute, whose seconds are -1
// when there is none. Both call SetRanges first, which resets the displayed range, and
// RescalePrice afterwards, which widens it and writes the labels. The CDP and EMA loaders end in
// RescalePrice as well, because their levels can lie outside the range the minutes need.
constexpr int32_t kIntradayMinuteText = 109;
constexpr float kIntradayNoLowYet = 999999.0f;
constexpr int32_t kIntradaySessionOffset = 32400; // 09:00 in seconds of the day
// The 5 and 30 minute overlays share this weight: a close 24 above the running average lifts it by
// 1.
constexpr float kIntradayEmaWeight = 1.0f / 24.0f;

// Clamps before narrowing, so a sum too large for 32 bits sticks at the limit instead of wrapping
// to a negative volume: 3,000,000,000 becomes 2,147,483,647.
int32_t IntradaySaturate(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// "YYYYMMDDhhmm..." as "YYYY/MM/DD hh:mm"; shorter texts with at least a
// date as "YYYY/MM/DD"; anything else as it stands.
std::string IntradaySlashed(const std::string& compact)
{
    // Length is the only test made here, and it keeps the substr positions below inside the text.
    if (compact.size() < 8)
        return compact;
    // "202401021305" becomes "2024/01/02 13:05", the form in which LoadEmaOverlay compares the
    // first ten characters with the trading date.
    std::string out = compact.substr(0, 4) + "/" + compact.substr(4, 2) + "/" + compact.substr(6, 2);
    if (compact.size() >= 12)
        out += " " + compact.substr(8, 2) + ":" + compact.substr(10, 2);
    return out;
}

} // namespace

// The result has one entry per close, so index i still matches the bar's time in the caller. A 0
// marks a bar before the seed, and callers test for values above 0 instead of a separate flag.
std::vector<float> AnalyseRealtimeChartUI::EmaValues(const std::vector<float>& closes)
{
    std::vector<float> out(closes.size(), 0.0f);
    if (closes.size() < size_t(kEmaSeedCount))
        return out;
    double sum = 0;
    for (int32_t i = 0; i < kEmaSeedCount; ++i)
        sum += double(closes[size_t(i)]);
    // The plain mean of the first kEmaSeedCount closes stands as the value of the last bar it
    // covers; the recursion starts from there.
    float previous = float(sum / kEmaSeedCount);
    out[size_t(kEmaSeedCount - 1)] = previous;
    for (size_t i = size_t(kEmaSeedCount); i < closes.size(); ++i) {
        // With a previous value of 100 and a close of 112 the step is 12 / 24, giving 100.5.
        previous = previous + (closes[i] - previous) * kIntradayEmaWeight;
        out[i] = previous;
    }
    return out;
}

int32_t AnalyseRealtimeChartUI::VolumeScaleOf(int32_t largest)
{
    // The painters treat a scale of 0 as nothing to draw, which also keeps them from dividing by
    // it.
    if (largest <= 0)
        return 0;
    // Rounds up to a multiple of ten: 123 gives 130 and 120 stays 120. The addition is done in 64
    // bits because the largest int32_t plus 9 would overflow, and the rounded result is clamped
    // again.
    return IntradaySaturate((int64_t(largest) + 9) / 10 * 10);
}

GameCenter* AnalyseRealtimeChartUI::CurrentCenter() const
{
    return MainFrameUI::DataCenter();
}

// A button that is pressed but hidden counts as off, so its levels neither widen the range nor get
// drawn.
bool AnalyseRealtimeChartUI::CdpOn() const { return m_cdpButton && m_cdpButton->Visible && m_cdpButton->Down; }
bool AnalyseRealtimeChartUI::ModeOn() const { return m_modeButton && m_modeButton->Down; }
bool AnalyseRealtimeChartUI::OptionOn(int32_t i) const
{
    // The index is checked before the array is read, and a missing box counts as unchecked. Code
    // that runs after a true result may therefore use the box without testing it.
    return i >= 0 && i < kOptionBoxes && m_todayBoxes[i] && m_todayBoxes[i]->Checked;
}

void AnalyseRealtimeChartUI::SetRanges()
{
    noData = false;
    openPrice = 0;
    // Without a page frame the range stays at zero, and the painter takes a zero span to mean that
    // there is no price scale.
    displayRange[0] = displayRange[1] = 0;
    if (!pageFrame)
        return;
    const ViewPageframeUI::QuoteCopy& quote = pageFrame->Quote();
    refPrice = quote.referencePrice;
    openPrice = quote.matchValue3;
    AnalyseUnlistedChartUI::LimitRangeOf(refPrice, quote.limitUp, quote.limitDown, quote.dayHigh, quote.dayLow,
                                         limitRange);
    AnalyseUnlistedChartUI::AutoRangeOf(refPrice, quote.dayHigh, quote.dayLow, zoomRange);
    // Mode on shows the limit range as it stands; mode off starts from the zoom range, which
    // RescalePrice may widen.
    const double* range = ModeOn() ? limitRange : zoomRange;
    displayRange[0] = range[0];
    displayRange[1] = range[1];
    rangeRef = refPrice;
}

void AnalyseRealtimeChartUI::NoDataLabels()
{
    noData = true;
    priceLabels = pane::EmptyScaleLabels<std::pair<std::string, int32_t>>(
        m_realTimePanel ? m_realTimePanel->Height : 0, kPriceLabels);
    // A zero scale also makes PaintVolume return at once.
    volumeScale = 0;
}

void AnalyseRealtimeChartUI::LoadHistory()
{
    SetRanges();
    // Cleared before the page frame is tested, so a missing frame ends in the no-data labels and
    // not in the previous minutes.
    series.clear();
    if (pageFrame)
        intraday::LoadMinutes(pageFrame->MinuteBars(), series,
                              [](const PageframeMinuteBar& bar, IntradayMinute& m, int64_t& total) {
                                  m.key = bar.timeText;
                                  m.dateTime = bar.displayText;
                                  m.seconds = bar.seconds;
                                  m.volume = IntradaySaturate(int64_t(bar.volume));
                                  total += m.volume;
                                  // Holds the day's volume up to and including this bar: volumes
                                  // of 300 and 200 give totals of 300 and 500. LoadRealtime
                                  // subtracts the last of these from the quote's total.
                                  m.totalVolume = IntradaySaturate(total);
                                  m.avgPrice = bar.averagePrice;
                              });
    // The running minute belongs to the old series and must be dropped before RescalePrice, which
    // would otherwise count its high and low.
    liveMinute.seconds = -1;
    if (series.empty()) {
        NoDataLabels();
        return;
    }
    chartWidth = m_realTimePanel ? float(m_realTimePanel->Width) : 0;
    RescalePrice();
}

void AnalyseRealtimeChartUI::LoadRealtime()
{
    SetRanges();
    RescalePrice();
    liveMinute.seconds = -1;
    detailDirty = true;
    if (series.empty()) {
        NoDataLabels();
        return;
    }
    const ViewPageframeUI::QuoteCopy& quote = pageFrame->Quote();
    const std::string& lastTrade = pageFrame->TradingDate();
    int32_t t = 0;
    // An unreadable trade time builds no running minute.
    const IntradayMinute& last = series.back();
    // A running minute is built only when the trade's minute lies after the last finished bar;
    // otherwise the same minute would appear twice.
    if (IntradayMinuteEnd(lastTrade, t) && last.seconds <= kLastOpenMinute && last.seconds < t) {
        // Starts as a copy of the last bar so that fields not set below, such as the average
        // price, carry over.
        liveMinute = last;
        liveMinute.seconds = t;
        liveMinute.open = liveMinute.close = liveMinute.high = liveMinute.low = float(quote.matchPrice);
        // The part of the day's volume that the finished bars do not cover: 5,300 in the quote
        // less 5,000 in the last bar leaves 300.
        liveMinute.volume = IntradaySaturate(int64_t(quote.totalVolume) - last.totalVolume);
        liveMinute.totalVolume = quote.totalVolume;
        // The first eleven characters are the date and its space. Since t counts from 09:00, 5460
        // gives hour 1 + 9 = 10 and minute 91 - 60 = 31.
        liveMinute.dateTime = lastTrade.substr(0, 11) + GetText(kIntradayMinuteText, t / 3600 + 9,
                                                                t / 60 - (t / 3600) * 60);
    }
    chartWidth = m_realTimePanel ? float(m_realTimePanel->Width) : 0;
    RescalePrice();
    // RefreshInfo leaves the selection alone while the crosshair is on, so the minute under it is
    // looked up again here.
    if (crosshairOn)
        LocateCursor();
}

void AnalyseRealtimeChartUI::RescalePrice()
{
    if (series.empty())
        return;
    const intraday::Extremes extremes =
        intraday::ScanExtremes(series, liveMinute.seconds >= 0 ? &liveMinute : nullptr, kIntradayNoLowYet);
    const int32_t largest = int32_t(extremes.largestVolume);
    float f = extremes.high, e = extremes.low;
    if (CdpOn())
        intraday::WidenToPivots(f, e, cdpAH, cdpAL);
    // Zero means no EMA for that bar; letting it through would drag the low down to 0.
    auto widen = [&](const std::vector<EmaPoint>& points) {
        for (const EmaPoint& p : points)
            if (p.value > 0) {
                f = std::max(f, p.value);
                e = std::min(e, p.value);
            }
    };
    if (OptionOn(OptionEma5))
        widen(ema5);
    if (OptionOn(OptionEma30))
        widen(ema30);
    // The larger distance is used on both sides to keep the reference centred: reference 100, high
    // 104 and low 98 give 104 and 96.
    const double d = std::max(std::fabs(double(f) - rangeRef), std::fabs(double(e) - rangeRef));
    const double top = rangeRef + d, bottom = rangeRef - d;
    // Limit mode keeps its fixed range. Otherwise the range only grows here, and it takes
    // SetRanges to narrow it again.
    if (!ModeOn()) {
        displayRange[0] = std::max(displayRange[0], top);
        displayRange[1] = std::min(displayRange[1], bottom);
    }
    GetPriceFormat(priceFormat, float(top));
    priceLabels.clear();
    const int32_t half = m_realTimePanel ? m_realTimePanel->Height / 2 : 0;
    const double upSpan = displayRange[0] - rangeRef, downSpan = rangeRef - displayRange[1];
    char text[64];
    // The format is one of GetPriceFormat's own, never data.
    for (int32_t j = 0; j < 5; ++j) {
        std::snprintf(text, sizeof text, priceFormat.c_str(), displayRange[0] - j * upSpan / 5);
        // Five labels run from the top down and stop short of the reference, which the next loop
        // writes as its first. With a range of 110 to 90 around 100 they read 110, 108, 106, 104
        // and 102.
        priceLabels.push_back({ text, upSpan > 0 ? int32_t(j * upSpan / 5 * half / upSpan) : 0 });
    }
    for (int32_t j = 0; j <= 5; ++j) {
        std::snprintf(text, sizeof text, priceFormat.c_str(), rangeRef - j * downSpan / 5);
        priceLabels.push_back({ text, downSpan > 0 ? int32_t(j * downSpan / 5 * half / downSpan + half) : half });
    }
    volumeScale = VolumeScaleOf(largest);
    if (largest > 0) {
        highIndex = extremes.highIndex;
        lowIndex = extremes.lowIndex;
        RefreshInfo();
    }
}

void AnalyseRealtimeChartUI::ComputeCdp()
{
    // The range is recomputed only when the pivots could be worked out.
    if (intraday::DayBeforePivots(CurrentCenter(), pageFrame, cdpAH, cdpNH, cdpCDP, cdpNL, cdpAL))
        RescalePrice();
}

void AnalyseRealtimeChartUI::RefreshDepth() { intraday::RefreshDepth(m_side, pageFrame); }

void AnalyseRealtimeChartUI::RefreshNetFlow()
{
    flows.clear();
    if (!pageFrame)
        return;
    const std::vector<PageframeLargePower>& power = pageFrame->LargePowerSeries();
    flows.reserve(power.size());
    for (const PageframeLargePower& p : power) {
        NetFlowMinute f;
        f.key = p.timeText;
        f.seconds = p.seconds;
        f.values[0] = p.amount1;
        f.values[1] = p.amount2;
        f.values[2] = p.amount3;
        flows.push_back(std::move(f));
    }
    GameCenter* center = CurrentCenter();
    double sum = 0;
    if (center) {
        // Held across the whole loop, so the lookups and the reads of the found records see one
        // state of the list.
        RefMutexLock lock(center->fundsNetFlows.mutex());
        for (NetFlowMinute& f : flows) {
            if (!f.key.empty())
                if (RefPtr<GameCenter::FundsNetFlowData> r = center->fundsNetFlows.FindByName(f.key); r.Get()) {
                    f.ratio = r->value68;
                    f.amount = r->value69;
                    // One NaN or infinity in the sum would spoil the cumulative value of every
                    // later minute.
                    if (std::isfinite(f.amount))
                        sum += f.amount;
                }
            // Written for minutes without a record too, so the total carries on: amounts of 5,
            // none and 3 give 5, 5 and 8.
            f.cumulative = sum;
        }
    }
    ScaleNetFlow();
}

void AnalyseRealtimeChartUI::ScaleNetFlow()
{
    for (int32_t k = 0; k < 3; ++k)
        flowMaxValue[k] = flowMaxChange[k] = 0;
    flowMaxCumulative = 0;
    for (size_t i = 0; i < flows.size(); ++i) {
        for (int32_t k = 0; k < 3; ++k) {
            const int64_t v = flows[i].values[k];
            if (v == 0)
                continue;
            // The first row has no predecessor, so its change is its own value. Rows of 40 and -10
            // give changes of 40 and -50, so the largest change is 50 while the largest value is
            // 40.
            const int64_t change = i == 0 ? v : v - flows[i - 1].values[k];
            flowMaxValue[k] = std::max(flowMaxValue[k], IntradaySaturate(std::llabs(v)));
            flowMaxChange[k] = std::max(flowMaxChange[k], IntradaySaturate(std::llabs(change)));
        }
        if (std::isfinite(flows[i].cumulative))
            flowMaxCumulative = std::max(flowMaxCumulative, std::fabs(flows[i].cumulative));
    }
    ratioScale = 100;
    RefreshInfo();
}

void AnalyseRealtimeChartUI::LoadEmaOverlay(int32_t period)
{
    GameCenter* center = CurrentCenter();
    if (!center || !pageFrame)
        return;
    const GameCenter* main = MainFrameUI::DataCenter();
    if (main && main->isTradingDay && (IsOpeningAuction() || IsPreOpenPeriod()))
        return;
    // One past the last valid index stands for a period that was not found.
    size_t slot = GameCenter::kMinutePeriodCount;
    for (size_t i = 0; i < GameCenter::kMinutePeriodCount; ++i)
        if (GameCenter::kMinutePeriods[i] == period)
            slot = i;
    if (slot == GameCenter::kMinutePeriodCount || (period != 5 && period != 30))
        return;
    std::vector<EmaPoint>& queue = period == 5 ? ema5 : ema30;
    std::vector<float> closes;
    std::vector<std::string> times;
    {
        RecordList<GameCenter::MinK>& list = center->minuteBars[slot];
        RefMutexLock lock(list.mutex());
        // Bars of another code must not reach this chart; the return comes before the queue is
        // cleared.
        if (list.Key() != pageFrame->CurrentCode())
            return;
        for (const GameCenter::MinK* r : list.Records()) {
            closes.push_back(r->close);
            times.push_back(r->date);
        }
    }
    queue.clear();
    // Computed over the whole list, not just today's bars, so earlier days can supply the seed and
    // the line can have a value from the first bar today.
    const std::vector<float> values = EmaValues(closes);
    const std::string today = pageFrame->TradingDate().substr(0, 10);
    bool started = false;
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string text = IntradaySlashed(times[i]);
        if (today.empty() || text.size() < 16 || text.compare(0, 10, today) != 0)
            continue;
        int32_t h = 0, m = 0;
        ParseIntPrefix(text.substr(11, 2), h);
        ParseIntPrefix(text.substr(14, 2), m);
        // A bar before the seed has no EMA: no point, so neither the line
        // nor the header shows a value the list cannot give.
        if (!started && i > 0 && values[i - 1] > 0)
            queue.push_back({ 0, values[i - 1] });
        started = true;
        // Clock time becomes seconds since 09:00: 09:05 is 32700 - 32400 = 300.
        if (values[i] > 0)
            queue.push_back({ h * 3600 + m * 60 - kIntradaySessionOffset, values[i] });
    }
    RescalePrice();
}

void AnalyseRealtimeChartUI::RefreshInfo()
{
    // While the crosshair is on, LocateCursor owns the selection, and a data update must not move
    // it.
    if (series.empty() || crosshairOn)
        return;
    // Picks the newest minute; -1 stands for the running minute, which is not part of the series.
    selectedMinute = liveMinute.seconds < 0 ? int32_t(series.size()) - 1 : -1;
    selectedFlow = flows.empty() ? -1 : int32_t(flows.size()) - 1;
    BuildInfoHtml();
}
