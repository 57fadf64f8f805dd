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
#include "screens/stockchart/LiveBar.h"
#include "screens/stockchart/VisibleExtents.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <tuple>

namespace {

constexpr int32_t kTextMonthDay = 106;
constexpr int32_t kTextDate = 107;
constexpr int32_t kTextHourMinute = 109;
// Eight characters is the least that holds a four-digit year, two-digit month and two-digit day,
// the positions FillPeriodDates cuts out. Longer texts pass too, and their tail stays in dateKey.
constexpr size_t kShortestDate = 8;
constexpr int32_t kCalendarMeetingKind = 1;
constexpr int32_t kOpenHour = 9;
constexpr double kMillion = 1000000.0;

// A start past the end gives 0 instead of reaching substr, which would throw there. A count that
// runs past the end is cut short by substr, and text without a leading number leaves the 0 in
// place.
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

// The prices, volume, the two values after the volume and the amount that
// every period's K-line record gives its bar.
void FillFromKLine(ChartBar& bar, const GameCenter::CandleChartData& record)
{
    livebar::TakeCandle(bar, record);
    // The kit keeps these two as whole numbers.
    bar.screenValue4 = ChartWhole(record.cell8);
    bar.screenValue5 = ChartWhole(record.cell9);
    bar.amount = record.amount * kMillion;
}

// Dates and axis label of a day, week or month record; false for a date too
// short to use. Day and week bars label each new month (the year where it
// changes), month bars each new year.
bool FillPeriodDates(ChartBar& bar, const std::string& date, bool monthLabels, int32_t& lastMonth, int32_t& lastYear)
{
    // This test comes before anything is written, so a rejected record changes neither the bar nor
    // lastMonth and lastYear. A label due on it falls to the next usable bar instead.
    if (date.size() < kShortestDate)
        return false;
    const int32_t year = TextInt(date, 0, 4);
    const int32_t month = TextInt(date, 4, 2);
    const int32_t day = TextInt(date, 6, 2);
    bar.dateKey = date;
    bar.shortLabel = GetText(kTextMonthDay, month, day);
    bar.dateText2 = bar.dateText = GetText(kTextDate, year, month, day);
    if (monthLabels) {
        // The first bar always differs from the starting 0 and gets its month, since lastYear is
        // still 0. After 20231229, a bar dated 20240102 changes both month and year, so "01" is
        // replaced by "2024".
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
    // Records that are null or have a short date are skipped, so a bar's index can be lower than
    // its record's index in the list. Code that needs the record again has to look it up by date,
    // not by index.
    for (size_t i = 0; i < list.Count(); ++i) {
        RefPtr<GameCenter::CandleChartData> record = list.At(i);
        ChartBar bar;
        if (!record || !FillPeriodDates(bar, record->date, monthLabels, lastMonth, lastYear))
            continue;
        FillFromKLine(bar, *record);
        // FillPeriodDates has just stored this record's own year and month in lastYear and
        // lastMonth, so the key belongs to the current bar: April 2024 gives 202404.
        fill(bar, *record, lastYear * 100 + lastMonth);
        bars.push_back(std::move(bar));
    }
}

} // namespace

// Gives 0 while no stock is set, so callers need no check of their own.
float ViewTechUI::TurnoverOf(int32_t volume, bool inShares) const
{
    return m_stock ? livebar::TurnoverOf(*m_stock, volume, inShares) : 0;
}

// Rebuilds the series from nothing on every call and joins the other lists to each K-line by its
// date text. The result is true even when no data center or stock is there and the series stays
// empty.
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
        // Declared outside the lambda and captured by reference, so it carries over from bar to
        // bar. The starting 0 equals no real year and month key.
        int32_t meetingMonth = 0;
        BuildFromKLines(center->dailyKLine, true, m_bars, [&](ChartBar& bar, const GameCenter::CandleChartData& record,
                                                              int32_t yearMonth) {
            bar.equivalent = record.equivalent;
            bar.volumeInShares = m_stock->emerging;
            bar.turnover = TurnoverOf(bar.volume, bar.volumeInShares);
            bar.costWeight3 = record.cell42;
            // A day without a record in this list keeps the bar's initial values for all these
            // fields; the bar itself is still added.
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
                // The loop walks plain pointers into the day's list, so the list's mutex is held
                // until the last level has been copied into the bar.
                RefMutexLock lock(day->prices.mutex());
                for (const GameCenter::PriceVolume* level : day->prices.Records())
                    bar.marks.emplace_back(level->priceValue, float(level->volume));
            }
            if (indicatorsOurs)
                if (RefPtr<GameCenter::IndicatorData> values = center->indicators.FindByName(bar.dateKey))
                    bar.indicatorValue = values->cell6;
            // This return leaves only the lambda: the bar is still appended by BuildFromKLines.
            // Anything added below this point is skipped for a foreign calendar, so steps that
            // don't depend on the calendar belong above it.
            if (!calendarOurs)
                return;
            RefMutexLock lock(center->calendar.mutex());
            for (const GameCenter::CalendarData* event : center->calendar.Records()) {
                if (event->kind < 0 || DigitsOf(event->text3) != bar.dateKey)
                    continue;
                // One shareholders' meeting a month: the first day that has one.
                if (event->kind == kCalendarMeetingKind) {
                    // With meetings on 16 and 23 April 2024, the first sets meetingMonth to 202404
                    // and the second is passed over. A second meeting on the same day is dropped
                    // too, while other event kinds are not limited.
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

// Week and month differ only in the source list and the axis labels. Any index other than
// kWeekPeriod reads the monthly list, so callers must pass one of these two.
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

// Returns false before touching m_bars when there is no data center, the period is not a minute
// period or its list is empty; the bars of an earlier build then remain.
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
    // The check must come before the clear. When it holds, the existing series is kept as it is,
    // and neither the live bar update nor the arming of the funds flow stage is repeated.
    if (newest && livebar::NewestKeyedBarIs(m_bars, newest->date))
        return true;
    m_bars.clear();
    // Periods 0 to 2 pass false and periods from 3 up pass true. The string `labelled` lives
    // outside the loop so that it lasts from one appended bar to the next.
    const bool dayLabels = m_periodIndex >= 3;
    std::string labelled;
    constexpr size_t kMinuteKeyChars = 12;
    for (size_t i = 0; i < n; ++i) {
        RefPtr<GameCenter::MinK> record = list.At(i);
        if (!record || record->date.size() < kMinuteKeyChars)
            continue;
        livebar::AppendMinuteBar(m_bars, *record, dayLabels, labelled);
    }
    UpdateLiveBar();
    // Only the 1-minute period asks for this stage, the same period to which MergeFundsFlow limits
    // itself. It is armed after the bars exist.
    if (m_periodIndex == 0)
        m_dataFeed.ArmStage(StageSellBuy);
    return true;
}

// Matches flow records to bars by dateKey, so it needs the bars built first. A bar without a
// record keeps its value, and running it again just writes the current figures once more.
void ViewTechUI::MergeFundsFlow()
{
    if (m_periodIndex != 0)
        return;
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    for (ChartBar& bar : m_bars)
        if (RefPtr<GameCenter::FundsNetFlowData> flow = center->fundsNetFlows.FindByName(bar.dateKey))
            bar.screenValue7 = ChartWhole(flow->value68);
}

// False means there was no series to extend or the time is before 9:00. The builders ignore the
// result, as a series without a live bar is still complete for them.
bool ViewTechUI::UpdateLiveBar()
{
    if (m_bars.empty() || !IsNowAtOrAfter(kOpenHour, 0))
        return false;
    if (m_stock)
        livebar::MergeLastMatch(m_bars, m_periodIndex, *m_stock, m_volumeAtPrice);
    // The merge may have changed the bar under the pointer, so the last pointer position is played
    // through the mouse handler again.
    if (m_cursorMode)
        OnChartMouseMove(m_pointerX, m_pointerY);
    return true;
}

void ViewTechUI::UpdateLiveMinuteBar(int32_t minutes, const std::string& date, int32_t hour, int32_t minute,
                                     int32_t second, float price, int32_t volume)
{
    MergeMinuteMatch(m_bars, minutes, date, hour, minute, second, price, volume, kTextHourMinute);
}

// The top is always above the largest volume, even on an exact multiple: 250 gives 300, 300 gives
// 400, 1000 gives 2000 and 0 gives 100. A painter can therefore divide by it.
int32_t ViewTechUI::VolumeAxisMax(int32_t largest)
{
    constexpr int32_t kSmallStep = 100, kLargeStep = 1000;
    const int32_t step = largest < kLargeStep ? kSmallStep : kLargeStep;
    return (largest / step + 1) * step;
}

// One pass over the visible bars collects every extent, and all scales are then set from it
// together. It has to run again after a change of scroll position, visible count or ticked
// overlays, since each of them feeds the pass.
void ViewTechUI::UpdateWindow()
{
    if (m_bars.empty())
        return;
    const float chartWidth = float(m_chartPanel ? m_chartPanel->Width : 0);
    const int32_t first = m_scrollBar0 ? std::max(0, m_scrollBar0->Position) : 0;
    ExtentRules rules = OverlayRules<Overlay>([this](Overlay overlay) { return OverlayOn(overlay); });
    rules.atrBiasFloor = -100;
    VisibleExtents e(rules);
    ForEachVisibleBar(m_bars, first, m_visibleCount, m_barWidth, chartWidth,
                      [&e](const ChartBar& bar, int32_t slot) { e.Take(bar, slot); });
    // With no bar inside the chart the running values mean nothing: the
    // scales of the last pass stay.
    if (!e.any)
        return;

    const float span = AxisSpanForValue(e.price.high - e.price.low);
    std::tie(m_priceTop, m_priceBottom) = e.PriceScale();
    // Without a result the earlier m_priceLevelMax stays.
    if (std::optional<int32_t> largest = LadderProfile(e, m_priceLevels, &PriceLevel::total))
        m_priceLevelMax = *largest;

    const float height = float(m_chartPanel ? m_chartPanel->Height : 0), range = m_priceTop - m_priceBottom;
    // Turns a price distance into pixels: with a height of 400 and a range of 20, an offset of 5
    // lies at 100. A range of 0 puts the label at 0 instead of dividing by it.
    PlacePriceLabels(m_priceAxisLabels, m_priceTop, span,
                     [=](float offset) { return range != 0 ? int32_t(height * offset / range) : 0; });
    m_volumeMax = VolumeAxisMax(e.volumeMax);
    m_highBarIndex = e.highSlot;
    m_lowBarIndex = e.lowSlot;

    // Top and bottom are equal in size, which puts the zero line in the middle of the pane.
    auto symmetric = [](const Extent& extent) {
        const float m = float(extent.SymmetricTop());
        return std::make_pair(m, -m);
    };
    m_paneRanges[RangeMainForce] = symmetric(e.institutions[0]);
    m_paneRanges[RangeForeign] = symmetric(e.institutions[1]);
    m_paneRanges[RangeInvestment] = symmetric(e.institutions[2]);
    m_paneRanges[RangeDealers] = symmetric(e.institutions[3]);
    const float macd = e.macd.Magnitude();
    m_paneRanges[RangeMacd] = { macd, -macd };
    // KD runs from 0 to 100, so these limits leave a margin of 10 on both sides. RSI uses its full
    // scale without a margin.
    m_paneRanges[RangeKd] = { 110.0f, -10.0f };
    m_paneRanges[RangeRsi] = { 100.0f, 0.0f };
    m_paneRanges[RangeDmi] = { e.dmi.high, e.dmi.low };
    m_paneRanges[RangeBias] = { e.BiasTop(), -e.BiasTop() };
    m_paneRanges[RangeAtr] = e.AtrScale();
    m_paneRanges[RangeIndicatorData] = symmetric(e.indicator);
    const int32_t equivalentMax = std::max(0, e.equivalentMax);
    // This pair is not a top and a bottom but two maxima. The first is rounded up to an even
    // number, 7 to 8, in 64 bits so the added one cannot overflow. The second goes to the next
    // ten: 37 gives 40, and 40 gives 50.
    m_paneRanges[RangeEquivalent] = { float(int64_t(equivalentMax) + (equivalentMax & 1)),
                                      float(ChartWhole(e.ratioMax) / 10 * 10 + 10) };
    int32_t turnoverTop = ChartWhole(e.turnover.high) + 1;
    const int32_t turnoverBottom = ChartWhole(e.turnover.low);
    // Makes the span even so that its middle is a whole number: a top of 8 over a bottom of 3
    // becomes 9, with 6 half way.
    if (turnoverTop - turnoverBottom > 0 && (turnoverTop - turnoverBottom) % 2 != 0)
        ++turnoverTop;
    m_paneRanges[RangeTurnover] = { float(turnoverTop), float(turnoverBottom) };
}
