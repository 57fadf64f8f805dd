// The Voxa realtime chart's data: the minute series and the live minute from
// the page frame, ranges, scales and labels, the day levels, the EMA lines,
// the line settings of the profile, the best five, the net funds, the trade
// list, the selection and the layout of the trigger rows and stamps.
#include "screens/voxa/AnalyseVoxaRealtimeChartUI.h"

#include "chart/EmptyScale.h"
#include "chart/MinuteBucket.h"
#include "datacenter/GameCenter.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "engine/settings/Profile.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/PriceFormat.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/ControlBinding.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {

constexpr int32_t kVoxaLiveMinuteText = 109;
constexpr float kVoxaNoLowYet = 999999.0f;

// Volumes are summed in 64 bits and stored in 32; a total out of range stops at the limit instead
// of wrapping to the other sign.
int32_t VoxaSaturate(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// "YYYYMMDD..." as "YYYY/MM/DD" (a shorter text as it stands).
std::string VoxaSlashedDate(const std::string& compact)
{
    if (compact.size() < 8)
        return compact;
    // "20240315" becomes "2024/03/15", the form in which the page frame's trading date is compared
    // and parsed.
    return compact.substr(0, 4) + "/" + compact.substr(4, 2) + "/" + compact.substr(6, 2);
}

// The last trading day before today lies at most this many days back (a
// long holiday); a bar older than that is not the day before.
constexpr int64_t kVoxaDayBeforeMaxDays = 14;

} // namespace

// Starts the price axis afresh from the page frame's quote: the day's figures are cleared first,
// so without a page frame they stay 0. ApplyRange then picks one of the two ranges, and
// ComputeScales widens it for the lines that are switched on.
void AnalyseVoxaRealtimeChartUI::QuoteRanges()
{
    todayOpen = todayHigh = todayLow = 0;
    priceTop = priceBottom = 0;
    dayReference = 0;
    if (pageFrame) {
        const ViewPageframeUI::QuoteCopy& quote = pageFrame->Quote();
        // A reference that is NaN or infinite counts as 0, because both ranges and the middle of
        // the axis are built on it.
        dayReference = std::isfinite(quote.referencePrice) ? quote.referencePrice : 0;
        todayOpen = quote.matchValue3;
        todayHigh = quote.dayHigh;
        todayLow = quote.dayLow;
        voxa::LimitRange(dayReference, quote.limitUp, quote.limitDown, todayHigh, todayLow, limitRange);
        voxa::DataRange(dayReference, todayHigh, todayLow, dataRange);
    } else {
        limitRange[0] = limitRange[1] = dataRange[0] = dataRange[1] = 0;
    }
    ApplyRange();
    ComputeScales();
}

// Puts priceTop and priceBottom back to the unwidened range: the limit range with the mode button
// down, else the data range. It has to run before ComputeScales, which in data mode moves the two
// outward and cannot bring them back in.
void AnalyseVoxaRealtimeChartUI::ApplyRange()
{
    const double* range = ModeDown() ? limitRange : dataRange;
    priceTop = range[0];
    priceBottom = range[1];
    chartReference = dayReference;
}

// Rebuilds the finished minutes from the page frame's bars. The live minute is dropped here and
// comes back with the next UpdateLiveBar.
void AnalyseVoxaRealtimeChartUI::LoadMinuteSeries()
{
    QuoteRanges();
    series.clear();
    if (pageFrame) {
        const std::vector<PageframeMinuteBar>& bars = pageFrame->MinuteBars();
        // The running total stays in 64 bits and is clamped only when stored, so minutes of 100
        // and 50 give cumulative volumes of 100 and 150.
        intraday::LoadMinutes(bars, series, [](const PageframeMinuteBar& bar, voxa::MinuteBar& m, int64_t& total) {
            m.rawTime = bar.timeText;
            m.timeText = bar.displayText;
            m.time = bar.seconds;
            m.volume = VoxaSaturate(std::isfinite(bar.volume) ? int64_t(bar.volume) : 0);
            total += m.volume;
            m.cumulativeVolume = VoxaSaturate(total);
            m.ma5 = bar.ma5;
            m.ma10 = bar.ma10;
            m.ma20 = bar.ma20;
            m.averagePrice = bar.averagePrice;
        });
    }
    // A negative time means there is no live minute; ComputeScales and SelectLatest test for it.
    liveBar.time = -1;
    // ComputeScales returns at once on an empty series, so the labels and the volume scale of an
    // empty chart have to be set here.
    if (series.empty()) {
        priceLabels = pane::EmptyScaleLabels<voxa::AxisLabel>(m_realTimePanel ? m_realTimePanel->Height : 0,
                                                              voxa::kPriceLabelCount);
        volumeScale = 0;
        return;
    }
    chartWidth = m_realTimePanel ? float(m_realTimePanel->Width) : 0;
    ComputeScales();
}

// Takes the latest quote and builds the minute still in progress from it, behind the last finished
// bar. The live bar is rebuilt from nothing on each call, so it disappears as soon as a finished
// bar reaches its time.
void AnalyseVoxaRealtimeChartUI::UpdateLiveBar()
{
    QuoteRanges();
    if (pageFrame) {
        lastPrice = pageFrame->Quote().matchPrice;
        totalVolume = pageFrame->Quote().totalVolume;
        quoteTime = pageFrame->TradingDate();
    }
    liveBar.time = -1;
    tickListReload = true;
    if (series.empty()) {
        priceLabels = pane::EmptyScaleLabels<voxa::AxisLabel>(m_realTimePanel ? m_realTimePanel->Height : 0,
                                                              voxa::kPriceLabelCount);
        volumeScale = 0;
        return;
    }
    const voxa::MinuteBar& last = series.back();
    int32_t t = 0;
    // An unreadable quote time builds no live bar.
    if (last.time <= voxa::kLastOpenMinute && IntradayMinuteEnd(quoteTime, t) && last.time < t) {
        // The copy carries over the last bar's averages; price, volume and time are replaced
        // below.
        liveBar = last;
        liveBar.time = t;
        // Without a finite match price the live minute stands at the last close.
        const float price = std::isfinite(lastPrice) ? float(lastPrice) : last.close;
        liveBar.open = liveBar.close = liveBar.high = liveBar.low = price;
        // The live volume is what the day's total has gained since the last finished bar: a total
        // of 12,500 against a cumulative 12,300 gives 200.
        liveBar.volume = VoxaSaturate(int64_t(totalVolume) - last.cumulativeVolume);
        liveBar.cumulativeVolume = totalVolume;
        // The first 11 characters are the date and the blank after it. t counts seconds from
        // 09:00, so 5400 gives hour 1 + 9 = 10 and minute 90 - 60 = 30.
        liveBar.timeText = quoteTime.substr(0, 11) + GetText(kVoxaLiveMinuteText, t / 3600 + 9,
                                                             t / 60 - (t / 3600) * 60);
    }
    chartWidth = m_realTimePanel ? float(m_realTimePanel->Width) : 0;
    ComputeScales();
    // ComputeScales leaves the selection alone while the crosshair is on, so the bar under the
    // pointer is looked up again here.
    if (crosshairOn)
        SelectAtPointer();
}

// Fits the price axis, its labels and the volume scale to the minutes, the live bar and the lines
// switched on. It must run again after a change to the series, a level or a line flag, and it
// expects priceTop and priceBottom to hold the range to start from.
void AnalyseVoxaRealtimeChartUI::ComputeScales()
{
    if (series.empty())
        return;
    const voxa::MinuteBar* running = liveBar.time >= 0 ? &liveBar : nullptr;
    const intraday::Extremes extremes = intraday::ScanExtremes(series, running, kVoxaNoLowYet);
    float top = extremes.high, bottom = extremes.low;
    auto widen = [&top, &bottom](double v) {
        // A level of 0 means no value, such as a day level not loaded yet or an EMA line's opening
        // point with no earlier value. Letting it through would pull the bottom of the axis down
        // to 0.
        if (!(v > 0) || !std::isfinite(v))
            return;
        top = std::max(top, float(v));
        bottom = std::min(bottom, float(v));
    };
    const size_t count = series.size() + (running ? 1 : 0);
    for (size_t i = 0; i < count; ++i) {
        // The index one past the series stands for the live bar.
        const voxa::MinuteBar& m = i < series.size() ? series[i] : liveBar;
        const float averages[3] = { m.ma5, m.ma10, m.ma20 };
        for (int32_t k = 0; k < 3; ++k)
            if (minuteMaOn[k])
                widen(averages[k]);
    }
    for (int32_t k = 0; k < kDayBoxes; ++k)
        if (lastDayOn[k])
            widen(lastDay[k]);
    const double today[3] = { todayOpen, todayHigh, todayLow };
    for (int32_t k = 0; k < kDayBoxes; ++k)
        if (todayOn[k])
            widen(today[k]);
    for (int32_t k = 0; k < kCdpLevels; ++k)
        if (cdpOn[k])
            widen(cdp[k]);
    if (ema5On)
        for (const voxa::EmaPoint& p : ema5Points)
            widen(p.value);
    if (ema30On)
        for (const voxa::EmaPoint& p : ema30Points)
            widen(p.value);
    if (ema23On)
        widen(ema23);
    for (int32_t k = 0; k < 3; ++k)
        if (dailyMaOn[k])
            widen(dailyMa[k]);
    // Symmetric about the reference, so the reference stays in the middle.
    const double r = chartReference;
    // The farther side sets both distances: with a reference of 100, a top of 103 and a bottom of
    // 98, the range becomes 103 to 97.
    const double a = std::fabs(double(top) - r), b = std::fabs(double(bottom) - r);
    double symTop = top, symBottom = bottom;
    if (a > b) {
        symTop = r + a;
        symBottom = r - a;
    } else if (b > a) {
        symTop = r + b;
        symBottom = r - b;
    }
    // In limit mode the axis keeps the limit range, however far the lines reach. Otherwise the
    // data range can grow but not shrink here.
    if (!ModeDown()) {
        priceTop = std::max(priceTop, symTop);
        priceBottom = std::min(priceBottom, symBottom);
    }
    GetPriceFormat(priceFormat, float(symTop));
    priceLabels = voxa::PriceLabels(priceTop, r, priceBottom, m_realTimePanel ? m_realTimePanel->Height : 0,
                                    priceFormat);
    // With no volume in the series the function ends here, and highIndex, lowIndex and the
    // selection keep their values.
    if (extremes.largestVolume <= 0) {
        volumeScale = 0;
        return;
    }
    volumeScale = voxa::VolumeScale(extremes.largestVolume);
    highIndex = extremes.highIndex;
    lowIndex = extremes.lowIndex;
    SelectLatest();
}

// Finds the minute and the big-order point under the crosshair by walking both lists from left to
// right, then rebuilds the legends. A negative pointer coordinate leaves the selection as it is.
void AnalyseVoxaRealtimeChartUI::SelectAtPointer()
{
    if (series.empty() || mousePoint[0] < 0 || mousePoint[1] < 0)
        return;
    const float w = m_realTimePanel ? float(m_realTimePanel->Width) : chartWidth;
    const float s = w / float(voxa::kDaySeconds);
    // A bar fills three quarters of its minute, and h is half of that. At 0.1 pixel per second a
    // minute is 6 pixels wide and h is 2.25.
    const float h = 60 * s * 0.75f * 0.5f;
    const float mx = float(mousePoint[0]);
    // Bar i is chosen when the pointer is within its half width; a pointer
    // between two bars takes the earlier one.
    auto walk = [&](size_t count, auto timeOf, int32_t& selected) {
        bool picked = false;
        float lastX = -1;
        for (size_t i = 0; i < count; ++i) {
            const float x = (float(timeOf(i)) + 0.005f) * s;
            // Points outside the panel cannot be picked, and they do not count as the last point
            // drawn.
            if (x < 0 || x > w + 0.5f)
                continue;
            lastX = x;
            if (mx >= x - h && mx <= x + h) {
                selected = int32_t(i);
                picked = true;
                break;
            }
            // Bars at x 6 and 12 with h 2.25 cover 3.75 to 8.25 and 9.75 to 14.25. A pointer at 9
            // misses the first, lies left of the second and so takes the first.
            if (mx < x - h) {
                selected = i == 0 ? 0 : int32_t(i) - 1;
                picked = true;
                break;
            }
        }
        // Right of the last point drawn, the last entry of the list is chosen.
        if (!picked && count > 0 && lastX >= 0 && mx > lastX)
            selected = int32_t(count) - 1;
    };
    walk(series.size(), [this](size_t i) { return series[i].time; }, selectedMinute);
    // The minute found by the pointer goes through keyedMinute, which has the final say; the
    // big-order selection follows the pointer alone.
    selectedMinute = keyedMinute.Choose(selectedMinute, int32_t(series.size()));
    walk(bigOrders.size(), [this](size_t i) { return bigOrders[i].time; }, selectedBigOrder);
    BuildLegends();
}

// Moves the selection to the newest data while no crosshair holds it. For the minute, -1 stands
// for the live bar; for the big orders, -1 means there are none.
void AnalyseVoxaRealtimeChartUI::SelectLatest()
{
    if (series.empty() || crosshairOn)
        return;
    selectedMinute = liveBar.time >= 0 ? -1 : int32_t(series.size()) - 1;
    selectedBigOrder = bigOrders.empty() ? -1 : int32_t(bigOrders.size()) - 1;
    BuildLegends();
}

// Takes the CDP levels, the last day's prices and the daily averages from the daily bar before the
// current trading day. Until the data center holds a fitting bar, it returns early and the present
// levels stay.
void AnalyseVoxaRealtimeChartUI::ComputeDayLevels()
{
    GameCenter* center = CurrentCenter();
    if (!pageFrame || !center)
        return;
    const std::string& matchTime = pageFrame->TradingDate();
    if (matchTime.empty())
        return;
    // Declared outside the lock's block because the levels are worked out after the lock is
    // released; the reference keeps the bar alive even if the list drops it meanwhile.
    RefPtr<GameCenter::CandleChartData> record;
    {
        RefMutexLock lock(center->dailyKLine.mutex());
        // Bars of another stock give no levels of this one.
        if (center->dailyKLine.Key() != pageFrame->CurrentCode())
            return;
        // The newest bar and the one before it, by their dates, whichever
        // order the data center holds them in; a bar without a date (a reply
        // whose rows were cut short) is none of them.
        GameCenter::CandleChartData* newest = nullptr;
        GameCenter::CandleChartData* before = nullptr;
        for (GameCenter::CandleChartData* bar : center->dailyKLine.Records()) {
            if (!bar || bar->date.empty())
                continue;
            // Dates are compared as text, which orders YYYYMMDD correctly. For 0313, 0315, 0314 of
            // one year, newest ends as 0315 and before moves from 0313 to 0314.
            if (!newest || bar->date > newest->date) {
                before = newest;
                newest = bar;
            } else if (!before || bar->date > before->date) {
                before = bar;
            }
        }
        if (!newest)
            return;
        GameCenter::CandleChartData* pick = newest;
        // When the newest bar is not dated today, the list has no bar for today yet, and the
        // newest one is itself the day before.
        if (VoxaSlashedDate(newest->date) == matchTime.substr(0, 10)) {
            // Today's bar: the levels come from the day before; without one
            // the levels stay as they were.
            if (!before)
                return;
            pick = before;
        }
        // Nor do they come from a bar long before today: the list lacks the
        // day before (a reply that lost its rows' dates).
        std::tm today {}, day {};
        ParseDateTimePrefix(matchTime, today);
        ParseDateTimePrefix(VoxaSlashedDate(pick->date), day);
        if (SecondsBetween(today, day) > double(kVoxaDayBeforeMaxDays) * 86400)
            return;
        record = RefPtr<GameCenter::CandleChartData>(pick);
    }
    voxa::CdpLevels(record->high, record->low, record->close, cdp);
    lastDay[0] = record->open;
    lastDay[1] = record->high;
    lastDay[2] = record->low;
    dailyMa[0] = record->cell23;
    dailyMa[1] = record->cell24;
    dailyMa[2] = record->cell25;
    // The EMA is looked up under the same date as the chosen bar; if there is none, ema23 keeps
    // its value.
    if (RefPtr<GameCenter::EmaData> e = center->ema23Series.FindByName(record->date); e.Get())
        ema23 = e->ema;
    ComputeScales();
}

void AnalyseVoxaRealtimeChartUI::LoadEma5Min() { LoadEmaSeries(true); }
void AnalyseVoxaRealtimeChartUI::LoadEma30Min() { LoadEmaSeries(false); }

// Fills the 5-minute or 30-minute EMA line with today's points, in seconds from the session start.
// The old points are cleared only once the trading date has been read, so an early return leaves
// the line as it was. The records are expected in time order, as the opening point relies on the
// value seen just before today's first.
void AnalyseVoxaRealtimeChartUI::LoadEmaSeries(bool fiveMinutes)
{
    GameCenter* center = CurrentCenter();
    if (series.empty() || !center || !pageFrame)
        return;
    int year = 0, month = 0, day = 0;
    if (std::sscanf(pageFrame->TradingDate().c_str(), "%d/%d/%d", &year, &month, &day) != 3)
        return;
    std::deque<voxa::EmaPoint>& points = fiveMinutes ? ema5Points : ema30Points;
    RecordList<GameCenter::EmaData>& list = fiveMinutes ? center->ema5MinSeries : center->ema30MinSeries;
    points.clear();
    float previous = 0;
    {
        RefMutexLock lock(list.mutex());
        for (const GameCenter::EmaData* record : list.Records()) {
            int y = 0, mo = 0, d = 0, h = 0, mi = 0;
            if (std::sscanf(record->text.c_str(), "%4d%2d%2d%2d%2d", &y, &mo, &d, &h, &mi) == 5 && y == year &&
                mo == month && d == day && std::isfinite(record->ema)) {
                // Today's line starts at 09:00 from the last value before today.
                if (points.empty())
                    points.push_back({ 0, previous });
                // With 99.5 as the last value of the day before and 100 at 09:05 today, the line
                // gets the points (0, 99.5) and (300, 100).
                points.push_back({ float(h * 3600 + mi * 60 - voxa::kSessionStart), record->ema });
            }
            // A value that is not finite is passed over, and the one before it stays in use.
            previous = std::isfinite(record->ema) ? record->ema : previous;
        }
    }
    ComputeScales();
}

// Copies the profile's line settings into the draw flags and the controls. It does not touch the
// scales, so they follow at the next ComputeScales.
void AnalyseVoxaRealtimeChartUI::ApplyLineSettings()
{
    if (!Profile::Current)
        return;
    const Profile& p = *Profile::Current;
    // A level shows when both the group's switch and its own setting are on; the EMA and MA lines
    // follow the same rule.
    for (int32_t k = 0; k < kCdpLevels; ++k)
        cdpOn[k] = p.CDPSwitch && p.CDP[k];
    if (m_cdpButton)
        m_cdpButton->Down = p.CDPSwitch != 0;
    ema5On = p.EMASwitch && p.EMA[0];
    ema30On = p.EMASwitch && p.EMA[1];
    ema23On = p.EMASwitch && p.EMA[2];
    for (int32_t k = 0; k < 3; ++k) {
        minuteMaOn[k] = p.MASwitch && p.MA[k];
        // The profile keeps six averages in one array: 0 to 2 are the minute averages and 3 to 5
        // the daily ones.
        dailyMaOn[k] = p.MASwitch && p.MA[3 + k];
    }
    // Either switch enables both sets of levels, and the boxes then decide line by line. The boxes
    // show their stored state even with both switches off.
    const bool days = p.LastDaySwitch || p.TodaySwitch;
    for (int32_t k = 0; k < kDayBoxes; ++k) {
        lastDayOn[k] = days && p.LastDay[k];
        todayOn[k] = days && p.Today[k];
        if (m_lastBoxes[k])
            m_lastBoxes[k]->Checked = p.LastDay[k] != 0;
        if (m_todayBoxes[k])
            m_todayBoxes[k]->Checked = p.Today[k] != 0;
    }
    if (m_dayButtons[0])
        m_dayButtons[0]->Down = p.LastDaySwitch != 0;
    if (m_dayButtons[1])
        m_dayButtons[1]->Down = p.TodaySwitch != 0;
}

// The reverse of ApplyLineSettings for the day levels: reads the buttons and boxes, saves the
// profile and derives the draw flags by the same rule. A control missing from the layout is stored
// as 0.
void AnalyseVoxaRealtimeChartUI::SaveDaySettings()
{
    if (Profile* p = Profile::Current) {
        p->LastDaySwitch = m_dayButtons[0] && m_dayButtons[0]->Down ? 1 : 0;
        p->TodaySwitch = m_dayButtons[1] && m_dayButtons[1]->Down ? 1 : 0;
        for (int32_t k = 0; k < kDayBoxes; ++k) {
            p->LastDay[k] = m_lastBoxes[k] && m_lastBoxes[k]->Checked ? 1 : 0;
            p->Today[k] = m_todayBoxes[k] && m_todayBoxes[k]->Checked ? 1 : 0;
        }
        p->Save();
        const bool days = p->LastDaySwitch || p->TodaySwitch;
        for (int32_t k = 0; k < kDayBoxes; ++k) {
            lastDayOn[k] = days && p->LastDay[k];
            todayOn[k] = days && p->Today[k];
        }
    }
    // The range is reset before it is widened again; otherwise the axis would keep the room taken
    // by a level just switched off.
    ApplyRange();
    ComputeScales();
}

void AnalyseVoxaRealtimeChartUI::LoadFivePrice() { intraday::RefreshDepth(m_side, pageFrame); }

// Builds the big-order points in two passes: the page frame's amounts first, then the net funds
// that the data center holds under the same time text. The scales are computed last, from the
// finished points.
void AnalyseVoxaRealtimeChartUI::LoadNetFunds()
{
    bigOrders.clear();
    if (!pageFrame)
        return;
    const std::vector<PageframeLargePower>& power = pageFrame->LargePowerSeries();
    bigOrders.reserve(power.size());
    for (const PageframeLargePower& p : power) {
        voxa::BigOrderPoint point;
        point.key = p.timeText;
        point.time = p.seconds;
        point.totalA = p.amount1;
        point.totalB = p.amount2;
        point.totalC = p.amount3;
        point.minuteValue = p.amount4;
        bigOrders.push_back(std::move(point));
    }
    double sum = 0;
    if (GameCenter* center = CurrentCenter()) {
        for (voxa::BigOrderPoint& point : bigOrders) {
            if (!point.key.empty())
                if (RefPtr<GameCenter::FundsNetFlowData> r = center->fundsNetFlows.FindByName(point.key); r.Get()) {
                    // Values that are not finite become 0, since a single NaN in the sum would
                    // spoil the running total of the points after it.
                    point.percentage = std::isfinite(r->value68) ? r->value68 : 0;
                    point.netFunds = std::isfinite(r->value69) ? r->value69 : 0;
                    sum += point.netFunds;
                }
            // A point without a record repeats the total so far: net funds of 5, none and -2 give
            // 5, 5 and 3.
            point.runningNetFunds = sum;
        }
    }
    UpdateBigOrderScales();
}

void AnalyseVoxaRealtimeChartUI::LoadTickList()
{
    if (!pageFrame)
        return;
    // Only the trades the quote store added since the last call are
    // encoded; a new symbol, a reset or a rewritten history lists it again.
    intraday::ListNewTrades(*this, m_side, *pageFrame, true);
}

// Stacks the visible trigger rows from the top, marks where a new date begins and fits the scroll
// bar to the result. Hidden rows take no height and are ignored when dates are compared.
void AnalyseVoxaRealtimeChartUI::LayoutTriggerRows()
{
    const int32_t rowHeight = m_boardPanel ? m_boardPanel->Height : 0;
    int32_t y = 0;
    std::string previousDate;
    for (voxa::TriggerRow& row : triggerRows) {
        if (!row.visible)
            continue;
        row.y = y;
        row.height = rowHeight;
        // previousDate starts empty, so the first visible row with a date gets a header.
        if (row.date != previousDate)
            row.header = true;
        previousDate = row.date;
        y += rowHeight;
    }
    if (m_scrollBar1) {
        // The scroll range is the height that does not fit: 10 rows of 40 in a panel of 300 give
        // 100. Rows that fit give 0 or less, which becomes a maximum of 0.
        const int32_t range = y - (m_itemListPanel ? m_itemListPanel->Height : 0);
        m_scrollBar1->Min = 0;
        m_scrollBar1->Max = range < 1 ? 0 : range;
        m_scrollBar1->Position = 0;
    }
    ShowControl(m_noneLabel, false);
    if (triggerRows.empty() && m_itemListPanel && m_itemListPanel->Visible)
        ShowControl(m_noneLabel, true);
}

// Places the stamps in a row from left to right, each as wide as its button. With a gap of 4 and
// buttons 20 wide, they start at 0, 24 and 48.
void AnalyseVoxaRealtimeChartUI::LayoutTriggerMarks()
{
    int32_t x = 0;
    // The gap is the list panel's inset within the background panel, so the spacing follows the
    // layout file.
    const int32_t gap = m_triggerListPanel && m_bgPanel ? m_triggerListPanel->Left - m_bgPanel->Left : 0;
    for (voxa::TriggerMark& mark : triggerMarks) {
        mark.x = x;
        // The bull stamps take the indexes below kStamps and the bear stamps those from kStamps
        // on. mark.stamp must lie between 0 and kStamps - 1, as it goes straight into the button
        // arrays.
        const int32_t index = mark.side != 0 ? kStamps + mark.stamp : mark.stamp;
        VCButton* stamp = index < kStamps ? m_bullButtons[index] : m_bearButtons[index - kStamps];
        mark.width = stamp ? stamp->Width : 0;
        x += gap + mark.width;
    }
}
