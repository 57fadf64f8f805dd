// The technical chart's bar series: the builders of each period from the
// data center's lists, the live bar from the quote, the funds flow of the
// 1-minute bars and the window pass with its scales.
#include "screens/techchart/ViewTechUI.h"

#include "chart/MinuteBucket.h"
#include "chart/StockInfo.h"
#include "datacenter/GameCenter.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/ChartScale.h"
#include "globalfunc/PriceFormat.h"
#include "globalfunc/PrintfText.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "net/LumenfallStock.h"
#include "net/RealtimeStockStore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int32_t kTextMonthDay = 106;
constexpr int32_t kTextDate = 107;
constexpr int32_t kTextHourMinute = 109;
constexpr size_t kShortestDate = 8;
constexpr size_t kDayChars = 10;   // "YYYY/MM/DD"
constexpr size_t kMonthChars = 7;  // "YYYY/MM"
constexpr int32_t kCalendarMeetingKind = 1;
constexpr int32_t kOpenHour = 9;
constexpr double kMillion = 1000000.0;
constexpr float kNoLow = 999999.0f;
constexpr float kNoMin = 999999.0f;
constexpr float kNoMax = -999999.0f;

// The price ladder of the histogram: from `from` (hundredths) in `step`
// until below `below`.
struct LadderBand {
    int32_t from;
    int32_t below;
    int32_t step;
};
constexpr LadderBand kLadder[] = {
    { 1, 1000, 1 }, { 1000, 5000, 5 }, { 5000, 10000, 10 }, { 10000, 50000, 50 }, { 50000, 100000, 100 },
    // The last band ends with the first level above 999399.
    { 100000, 999400 + 500, 500 },
};
constexpr float kLevelTolerance = 0.0001f;

int32_t TextInt(const std::string& text, size_t at, size_t count)
{
    int32_t value = 0;
    if (at < text.size())
        ParseIntPrefix(text.substr(at, count), value);
    return value;
}

// The digits of a date text: the calendar writes its dates with separators
// ("2024-04-16"), the K-lines without.
std::string DigitsOf(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9')
            digits += c;
    return digits;
}

// Server values converted to whole numbers: truncated toward zero, held
// inside the int32 range (a cast of a larger float is undefined).
int32_t WholePart(double value)
{
    constexpr double kLimit = 2147483000.0;
    if (!(value == value))
        return 0;
    return int32_t(std::clamp(value, -kLimit, kLimit));
}

// The larger magnitude of a running largest and smallest value.
float Magnitude(float largest, float smallest) { return std::max(std::fabs(largest), std::fabs(smallest)); }

// The prices, volume, the two values after the volume and the amount that
// every period's K-line record gives its bar.
void FillFromKLine(ChartBar& bar, const GameCenter::CandleChartData& record)
{
    bar.open = record.open;
    bar.close = record.close;
    bar.high = record.high;
    bar.low = record.low;
    bar.rawVolume = bar.volume = record.volume;
    // The kit keeps these two as whole numbers.
    bar.screenValue4 = WholePart(record.cell8);
    bar.screenValue5 = WholePart(record.cell9);
    bar.amount = record.amount * kMillion;
}

// Dates and axis label of a day, week or month record; false for a date too
// short to use. Day and week bars label each new month (the year where it
// changes), month bars each new year.
bool FillPeriodDates(ChartBar& bar, const std::string& date, bool monthLabels, int32_t& lastMonth, int32_t& lastYear)
{
    if (date.size() < kShortestDate)
        return false;
    const int32_t year = TextInt(date, 0, 4);
    const int32_t month = TextInt(date, 4, 2);
    const int32_t day = TextInt(date, 6, 2);
    bar.dateKey = date;
    bar.shortLabel = GetText(kTextMonthDay, month, day);
    bar.dateText2 = bar.dateText = GetText(kTextDate, year, month, day);
    if (monthLabels) {
        if (month != lastMonth) {
            bar.axisLabel = date.substr(4, 2);
            if (lastYear > 0 && lastYear != year)
                bar.axisLabel = date.substr(0, 4);
        }
    } else if (year != lastYear) {
        bar.axisLabel = date.substr(0, 4);
    }
    lastMonth = month;
    lastYear = year;
    return true;
}

// One bar per usable K-line record, in list order (oldest first): dates,
// prices and volume, then `fill` (bar, record, the bar's year
// x 100 + month) adds what the period takes from elsewhere.
template<typename Fill>
void BuildFromKLines(const RecordList<GameCenter::CandleChartData>& list, bool monthLabels,
                     std::vector<ChartBar>& bars, Fill fill)
{
    int32_t lastMonth = 0, lastYear = 0;
    for (size_t i = 0; i < list.Count(); ++i) {
        RefPtr<GameCenter::CandleChartData> record = list.At(i);
        ChartBar bar;
        if (!record || !FillPeriodDates(bar, record->date, monthLabels, lastMonth, lastYear))
            continue;
        FillFromKLine(bar, *record);
        fill(bar, *record, lastYear * 100 + lastMonth);
        bars.push_back(std::move(bar));
    }
}

} // namespace

float ViewTechUI::TurnoverOf(int32_t volume, bool inShares) const
{
    if (!m_stock || m_stock->numberOfShares <= 0)
        return 0;
    float turnover = float(volume) * 100.0f / float(m_stock->numberOfShares);
    return inShares ? turnover / 1000.0f : turnover;
}

bool ViewTechUI::BuildDayBars()
{
    m_bars.clear();
    GameCenter* center = CurrentCenter();
    if (center && m_stock) {
        const std::string& code = m_stock->code;
        // Lists another symbol filled (the chart leaves them uncleared) add
        // nothing.
        const bool indicatorsOurs = center->indicators.Key() == code;
        const bool calendarOurs = center->calendar.Key() == code;
        int32_t meetingMonth = 0;
        BuildFromKLines(center->dailyKLine, true, m_bars, [&](ChartBar& bar, const GameCenter::CandleChartData& record,
                                                              int32_t yearMonth) {
            bar.equivalent = record.equivalent;
            bar.volumeInShares = m_stock->emerging;
            bar.turnover = TurnoverOf(bar.volume, bar.volumeInShares);
            bar.costWeight3 = record.cell42;
            if (RefPtr<GameCenter::CorporateData> corporate = center->corporateData.FindByName(bar.dateKey)) {
                bar.screenValue6 = corporate->cell36;
                bar.costWeight2 = corporate->cell10;
                bar.costWeight1 = corporate->cell3;
                bar.foreign = corporate->foreign;
                bar.investment = corporate->investment;
                bar.selfEmploy = corporate->selfEmploy;
                bar.selfHedging = corporate->selfHedging;
                bar.mainforceTotal = corporate->mainforceTotal;
            }
            if (RefPtr<GameCenter::DayPriceVolume> day = center->priceVolumeDays.FindByName(bar.dateKey)) {
                RefMutexLock lock(day->prices.mutex());
                for (const GameCenter::PriceVolume* level : day->prices.Records())
                    bar.marks.emplace_back(level->priceValue, float(level->volume));
            }
            if (indicatorsOurs)
                if (RefPtr<GameCenter::IndicatorData> values = center->indicators.FindByName(bar.dateKey))
                    bar.indicatorValue = values->cell6;
            if (!calendarOurs)
                return;
            RefMutexLock lock(center->calendar.mutex());
            for (const GameCenter::CalendarData* event : center->calendar.Records()) {
                if (event->kind < 0 || DigitsOf(event->text3) != bar.dateKey)
                    continue;
                // One shareholders' meeting a month: the first day that has one.
                if (event->kind == kCalendarMeetingKind) {
                    if (meetingMonth == yearMonth)
                        continue;
                    meetingMonth = yearMonth;
                }
                bar.eventCodes.push_back(event->kind);
            }
        });
    }
    UpdateLiveBar();
    return true;
}

bool ViewTechUI::BuildPeriodBars(int32_t periodIndex)
{
    m_bars.clear();
    GameCenter* center = CurrentCenter();
    if (center) {
        const RecordList<GameCenter::CandleChartData>& list =
            periodIndex == kWeekPeriod ? center->weeklyKLine : center->monthlyKLine;
        BuildFromKLines(list, periodIndex == kWeekPeriod, m_bars,
                        [](ChartBar& bar, const GameCenter::CandleChartData& record, int32_t) {
                            bar.mainforceTotal = record.mainForce;
                            bar.foreign = record.foreign;
                            bar.investment = record.investment;
                            bar.selfEmploy = record.self;
                            bar.selfHedging = record.selfHedge;
                            bar.plusDi = record.cell19;
                            bar.minusDi = record.cell20;
                            bar.adx = record.cell21;
                        });
    }
    UpdateLiveBar();
    return true;
}

bool ViewTechUI::BuildWeekBars() { return BuildPeriodBars(kWeekPeriod); }

bool ViewTechUI::BuildMonthBars() { return BuildPeriodBars(kMonthPeriod); }

bool ViewTechUI::BuildMinuteBars()
{
    GameCenter* center = CurrentCenter();
    if (!center || m_periodIndex < 0 || m_periodIndex >= kMinutePeriods)
        return false;
    const RecordList<GameCenter::MinK>& list = center->minuteBars[m_periodIndex];
    const size_t n = list.Count();
    if (n == 0)
        return false;
    RefPtr<GameCenter::MinK> newest = list.At(n - 1);
    if (newest && !m_bars.empty()) {
        // Bars made from the quote have no key; the newest record bar decides.
        for (size_t i = m_bars.size(); i-- > 0;) {
            if (m_bars[i].dateKey.empty())
                continue;
            if (m_bars[i].dateKey == newest->date)
                return true;
            break;
        }
    }
    m_bars.clear();
    const bool dayLabels = m_periodIndex >= 3;
    std::string labelKey;
    constexpr size_t kMinuteKeyChars = 12;
    for (size_t i = 0; i < n; ++i) {
        RefPtr<GameCenter::MinK> record = list.At(i);
        if (!record || record->date.size() < kMinuteKeyChars)
            continue;
        const std::string& k = record->date;
        const std::string y = k.substr(0, 4), mo = k.substr(4, 2), d = k.substr(6, 2), h = k.substr(8, 2),
                          mi = k.substr(10, 2);
        ChartBar bar;
        bar.dateKey = k;
        bar.shortLabel = h + ":" + mi;
        bar.dateText2 = y + "/" + mo + "/" + d + " " + h + ":" + mi;
        bar.dateText = mo + "/" + d + " " + h + ":" + mi;
        const std::string key = dayLabels ? mo + d : h;
        if (key != labelKey) {
            bar.axisLabel = bar.dateText;
            labelKey = key;
        }
        bar.open = record->open;
        bar.close = record->close;
        bar.high = record->high;
        bar.low = record->low;
        bar.volume = bar.rawVolume = record->volume;
        if (!m_bars.empty() && m_bars.back().dateText2.compare(0, kDayChars, bar.dateText2, 0, kDayChars) == 0)
            bar.rawVolume += m_bars.back().rawVolume;
        m_bars.push_back(std::move(bar));
    }
    UpdateLiveBar();
    if (m_periodIndex == 0)
        m_sellBuyTimer = kStageSoon;
    return true;
}

void ViewTechUI::MergeFundsFlow()
{
    if (m_periodIndex != 0)
        return;
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    for (ChartBar& bar : m_bars)
        if (RefPtr<GameCenter::FundsNetFlowData> flow = center->fundsNetFlows.FindByName(bar.dateKey))
            bar.screenValue7 = WholePart(flow->value68);
}

bool ViewTechUI::UpdateLiveBar()
{
    if (m_bars.empty() || !IsNowAtOrAfter(kOpenHour, 0))
        return false;
    LumenfallStock* entry = m_stock ? GetRealtimeStockStore().GetOrCreate(m_stock->code) : nullptr;
    if (entry && !entry->IsEmpty() && entry->TradingToday() && !entry->InPreOpenWindow()) {
        double price = 0, value3 = 0, bid = 0, ask = 0, high = 0, low = 0;
        int32_t unused = 0, volume = 0;
        std::string timeText;
        entry->GetLastMatch(price, unused, volume, value3, timeText, bid, ask);
        entry->GetDayHighLow(high, low);
        // A quote without the day's high, low or open (0) would stretch the
        // price scale down to 0: the match price stands in for them.
        if (!(high > 0))
            high = price;
        if (!(low > 0))
            low = price;
        if (!(value3 > 0))
            value3 = price;
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
        std::sscanf(timeText.c_str(), "%04d/%02d/%02d %02d:%02d:%02d", &year, &month, &day, &hour, &minute, &second);
        const std::string date = GetText(kTextDate, year, month, day);
        ChartBar& last = m_bars.back();
        if (m_periodIndex >= 0 && m_periodIndex < kMinutePeriods) {
            UpdateLiveMinuteBar(GameCenter::kMinutePeriods[m_periodIndex], date, hour, minute, second, float(price),
                                volume);
        } else if (m_periodIndex == kDayPeriod) {
            const bool inShares = m_stock->emerging;
            if (last.dateText2 != date) {
                ChartBar bar;
                bar.open = float(value3);
                bar.volumeInShares = inShares;
                m_bars.push_back(std::move(bar));
            }
            ChartBar& bar = m_bars.back();
            bar.shortLabel = GetText(kTextMonthDay, month, day);
            bar.dateText2 = bar.dateText = date;
            bar.close = float(price);
            bar.high = float(high);
            bar.low = float(low);
            bar.volume = volume;
            bar.turnover = TurnoverOf(volume, inShares);
            // Highest price first, as the daily price-volume table lists them.
            bar.marks.clear();
            bar.marks.reserve(m_volumeAtPrice.size());
            for (auto it = m_volumeAtPrice.rbegin(); it != m_volumeAtPrice.rend(); ++it)
                bar.marks.emplace_back(float(it->first) / 100.0f, float(it->second));
        } else {
            bool samePeriod;
            if (m_periodIndex == kWeekPeriod) {
                int y = 0, m = 0, d = 0;
                std::sscanf(last.dateText2.c_str(), "%04d/%02d/%02d", &y, &m, &d);
                samePeriod = WeekOfYear(y, m, d) == WeekOfYear(year, month, day);
            } else {
                samePeriod = last.dateText2.compare(0, kMonthChars, date, 0, kMonthChars) == 0;
            }
            if (!samePeriod) {
                ChartBar bar;
                bar.shortLabel = GetText(kTextMonthDay, month, day);
                bar.dateText2 = bar.dateText = date;
                bar.open = float(value3);
                bar.close = float(price);
                bar.high = float(high);
                bar.low = float(low);
                bar.volume = volume;
                m_bars.push_back(std::move(bar));
            } else {
                last.shortLabel = GetText(kTextMonthDay, month, day);
                last.dateText2 = last.dateText = date;
                last.close = float(price);
                if (float(high) > last.high)
                    last.high = float(high);
                if (float(low) < last.low)
                    last.low = float(low);
                last.volume = volume + last.rawVolume;
            }
        }
    }
    if (m_cursorMode)
        OnChartMouseMove(m_pointerX, m_pointerY);
    return true;
}

void ViewTechUI::UpdateLiveMinuteBar(int32_t minutes, const std::string& date, int32_t hour, int32_t minute,
                                     int32_t second, float price, int32_t volume)
{
    MergeMinuteMatch(m_bars, minutes, date, hour, minute, second, price, volume, kTextHourMinute);
}

int32_t ViewTechUI::VolumeAxisMax(int32_t largest)
{
    constexpr int32_t kSmallStep = 100, kLargeStep = 1000;
    const int32_t step = largest < kLargeStep ? kSmallStep : kLargeStep;
    return (largest / step + 1) * step;
}

void ViewTechUI::UpdateWindow()
{
    if (m_bars.empty())
        return;
    const float chartWidth = float(m_chartPanel ? m_chartPanel->Width : 0);
    const int32_t first = m_scrollBar0 ? std::max(0, m_scrollBar0->Position) : 0;
    const bool shortOn = OverlayOn(OverlayShort), longOn = OverlayOn(OverlayLong);
    const bool shortEmaOn = OverlayOn(OverlayShortEma), longEmaOn = OverlayOn(OverlayLongEma);
    const bool emaOn = OverlayOn(OverlayEma), boll1On = OverlayOn(OverlayBoll1), boll2On = OverlayOn(OverlayBoll2);
    const bool keltnerOn = OverlayOn(OverlayKeltner), volumeOn = OverlayOn(OverlayVolume);
    const bool costOn[4] = { OverlayOn(OverlayMainforce), OverlayOn(OverlayForeign), OverlayOn(OverlayCredit),
                             OverlayOn(OverlayFinancing) };

    float ph = 0, pl = kNoLow;
    int32_t vm = 0;
    int32_t highIndex = 0, lowIndex = 0;
    float highest = 0, lowest = kNoLow;
    float instMax[4] = { kNoMax, kNoMax, kNoMax, kNoMax }, instMin[4] = { kNoMin, kNoMin, kNoMin, kNoMin };
    float macdMax = kNoMax, macdMin = kNoMin, dmiMax = kNoMax, dmiMin = kNoMin;
    float dataMax = kNoMax, dataMin = kNoMin;
    int32_t equivalentMax = 0;
    float shareMax = 0, turnoverMax = 0, turnoverMin = 100, atrMax = -100, atrMin = 100, biasMax = -100,
          biasMin = 100;
    float histogramHigh = 0, histogramLow = 9999;
    std::vector<std::pair<float, float>> work;
    bool anyBar = false;

    auto raise = [&](float v) {
        if (v > 0) {
            ph = std::max(ph, v);
            pl = std::min(pl, v);
        }
    };
    auto raiseVolume = [&](float v) { vm = std::max(vm, WholePart(v)); };
    for (int32_t i = 0; i < m_visibleCount && size_t(first + i) < m_bars.size(); ++i) {
        const float centre = (float(i) + 0.5f) * m_barWidth;
        if (centre + m_barWidth / 2 < 0 || centre - m_barWidth / 2 > chartWidth)
            continue;
        const ChartBar& bar = m_bars[first + i];
        anyBar = true;
        ph = std::max(ph, bar.high);
        pl = std::min(pl, bar.low);
        vm = std::max(vm, bar.volumeInShares ? bar.volume / 1000 + 1 : bar.volume);
        if (bar.high > highest) {
            highest = bar.high;
            highIndex = i;
        }
        if (bar.low < lowest) {
            lowest = bar.low;
            lowIndex = i;
        }
        const float inst[4] = { float(bar.mainforceTotal), float(bar.foreign), float(bar.investment),
                                float(bar.selfEmploy) };
        for (int j = 0; j < 4; ++j) {
            instMax[j] = std::max(instMax[j], inst[j]);
            instMin[j] = std::min(instMin[j], inst[j]);
        }
        const float dif = bar.macdSignal + bar.macdOsc;
        macdMax = std::max({ macdMax, dif, bar.macdSignal });
        macdMin = std::min({ macdMin, dif, bar.macdSignal });
        for (float v : { bar.plusDi, bar.minusDi, bar.adx })
            if (v > 0) {
                dmiMax = std::max(dmiMax, v);
                dmiMin = std::min(dmiMin, v);
            }
        dataMax = std::max(dataMax, float(bar.indicatorValue));
        dataMin = std::min(dataMin, float(bar.indicatorValue));
        equivalentMax = std::max(equivalentMax, bar.equivalent);
        // A day without volume has no share to show.
        if (bar.volume != 0)
            shareMax = std::max(shareMax, float(bar.equivalent) * 100.0f / float(bar.volume));
        turnoverMax = std::max(turnoverMax, bar.turnover);
        turnoverMin = std::min(turnoverMin, bar.turnover);
        atrMax = std::max(atrMax, bar.atr14);
        atrMin = std::min(atrMin, bar.atr14);
        biasMax = std::max(biasMax, bar.bias);
        biasMin = std::min(biasMin, bar.bias);

        if (shortOn) {
            for (float v : { bar.ma5, bar.ma10, bar.ma20 })
                raise(v);
            for (float v : { bar.volMa5, bar.volMa10, bar.volMa20 })
                raiseVolume(v);
        }
        if (longOn) {
            for (float v : { bar.ma60, bar.ma120, bar.ma240 })
                raise(v);
            for (float v : { bar.volMa60, bar.volMa120, bar.volMa240 })
                raiseVolume(v);
        }
        if (shortEmaOn)
            for (float v : { bar.ema5, bar.ema10, bar.ema20 })
                raise(v);
        if (longEmaOn)
            for (float v : { bar.ema60, bar.ema120, bar.ema240 })
                raise(v);
        if (emaOn)
            raise(bar.ema23);
        if (boll1On) {
            if (bar.bollUpper1 > 0)
                ph = std::max(ph, bar.bollUpper1);
            if (bar.bollLower1 > 0)
                pl = std::min(pl, bar.bollLower1);
        }
        if (boll2On) {
            if (bar.bollUpper2 > 0)
                ph = std::max(ph, bar.bollUpper2);
            if (bar.bollLower2 > 0)
                pl = std::min(pl, bar.bollLower2);
        }
        if (keltnerOn) {
            if (bar.keltnerUpper > 0)
                ph = std::max(ph, bar.keltnerUpper);
            if (bar.keltnerLower > 0)
                pl = std::min(pl, bar.keltnerLower);
        }
        const float costs[4] = { bar.screenValue6, bar.costLine1, bar.costLine2, bar.costLine3 };
        for (int j = 0; j < 4; ++j) {
            if (!costOn[j] || !(costs[j] > 0))
                continue;
            if (costs[j] > ph)
                ph = costs[j];
            else if (costs[j] < pl)
                pl = costs[j];
        }
        if (volumeOn && !bar.marks.empty()) {
            work.insert(work.end(), bar.marks.begin(), bar.marks.end());
            histogramHigh = std::max(histogramHigh, bar.marks.front().first);
            histogramLow = std::min(histogramLow, bar.marks.back().first);
        }
    }
    // With no bar inside the chart the running values mean nothing: the
    // scales of the last pass stay.
    if (!anyBar)
        return;

    const float span = AxisSpanForValue(ph - pl);
    const float middle = (ph + pl) / 2;
    m_priceTop = middle + span / 2;
    m_priceBottom = middle - span / 2;

    m_priceLevels.clear();
    if (!work.empty()) {
        const int32_t hi = WholePart((double(histogramHigh) + 0.00005) * 100);
        const int32_t lo = WholePart((double(histogramLow) + 0.00005) * 100);
        if (hi > 0) {
            m_priceLevelMax = 0;
            for (const LadderBand& band : kLadder) {
                int32_t p = band.from;
                if (lo > p)
                    p += (lo - p + band.step - 1) / band.step * band.step;
                for (; p < band.below && p <= hi; p += band.step)
                    m_priceLevels.push_back({ float(p) / 100.0f + 0.000005f, 0, band.step, false });
            }
            // The levels ascend: each pair finds its level by a binary search.
            for (const auto& pair : work) {
                auto it = std::lower_bound(m_priceLevels.begin(), m_priceLevels.end(), pair.first - kLevelTolerance,
                                           [](const PriceLevel& level, float price) { return level.price < price; });
                if (it == m_priceLevels.end() || std::fabs(it->price - pair.first) > kLevelTolerance)
                    continue;
                it->total = WholePart(double(it->total) + double(pair.second));
                m_priceLevelMax = std::max(m_priceLevelMax, it->total);
            }
        }
    }

    m_priceAxisLabels.clear();
    std::string format;
    GetPriceFormat(format, m_priceTop);
    const int32_t height = m_chartPanel ? m_chartPanel->Height : 0;
    const float range = m_priceTop - m_priceBottom;
    constexpr int32_t kAxisSteps = 5;
    for (int32_t k = 0; k <= kAxisSteps; ++k) {
        const float offset = float(k) * span / kAxisSteps;
        char text[64];
        std::snprintf(text, sizeof text, format.c_str(), double(m_priceTop - offset));
        m_priceAxisLabels.push_back({ text, range != 0 ? int32_t(float(height) * offset / range) : 0 });
    }
    m_volumeMax = VolumeAxisMax(vm);
    m_highBarIndex = highIndex;
    m_lowBarIndex = lowIndex;

    auto symmetric = [](float largest, float smallest) {
        const float m = float(WholePart(Magnitude(largest, smallest)));
        return std::make_pair(m, -m);
    };
    m_paneRanges[RangeMainForce] = symmetric(instMax[0], instMin[0]);
    m_paneRanges[RangeForeign] = symmetric(instMax[1], instMin[1]);
    m_paneRanges[RangeInvestment] = symmetric(instMax[2], instMin[2]);
    m_paneRanges[RangeDealers] = symmetric(instMax[3], instMin[3]);
    const float macd = Magnitude(macdMax, macdMin);
    m_paneRanges[RangeMacd] = { macd, -macd };
    m_paneRanges[RangeKd] = { 110.0f, -10.0f };
    m_paneRanges[RangeRsi] = { 100.0f, 0.0f };
    m_paneRanges[RangeDmi] = { dmiMax, dmiMin };
    const float bias = float(WholePart(Magnitude(biasMax, biasMin)) + 1);
    m_paneRanges[RangeBias] = { bias, -bias };
    const float atrMiddle = (atrMax + atrMin) / 2, atrHalf = AxisSpanForValue(atrMax - atrMin) / 2;
    m_paneRanges[RangeAtr] = { atrMiddle + atrHalf, atrMiddle - atrHalf };
    m_paneRanges[RangeIndicatorData] = symmetric(dataMax, dataMin);
    m_paneRanges[RangeEquivalent] = { float(int64_t(equivalentMax) + (equivalentMax & 1)),
                                      float(WholePart(shareMax) / 10 * 10 + 10) };
    int32_t turnoverTop = WholePart(turnoverMax) + 1;
    const int32_t turnoverBottom = WholePart(turnoverMin);
    if (turnoverTop - turnoverBottom > 0 && (turnoverTop - turnoverBottom) % 2 != 0)
        ++turnoverTop;
    m_paneRanges[RangeTurnover] = { float(turnoverTop), float(turnoverBottom) };
}
