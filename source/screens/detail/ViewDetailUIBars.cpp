// The stock detail page's bar series: one builder per kind of period from
// the data center's lists, the newest bar from the quote store, the live
// minute bar and the per-minute net flow.
#include "screens/detail/ViewDetailUI.h"

#include "chart/MinuteBucket.h"
#include "chart/StockInfo.h"
#include "datacenter/GameCenter.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "globalfunc/TextHelpers.h"
#include "screens/stockchart/LiveBar.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <unordered_map>

namespace {

constexpr int32_t kHourMinuteText = 109;
constexpr size_t kDayKeyChars = 8;     // "YYYYMMDD"
constexpr size_t kMinuteKeyChars = 12; // "YYYYMMDDhhmm"
constexpr int32_t kOncePerMonthKind = 1;
constexpr int32_t kSessionOpenHour = 9;
constexpr double kAmountUnit = 1000000.0;
// The first minute period labelled by its day rather than its hour.
constexpr int32_t kFirstDayLabelledPeriod = 3;

// A day key of exactly eight digits as the number YYYYMMDD, else -1.
int32_t DayNumber(const std::string& key)
{
    if (key.size() != kDayKeyChars)
        return -1;
    int32_t value = 0;
    for (char c : key) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// A calendar date in any form ("2024-04-16", "20240416") by its digits.
int32_t CalendarDayNumber(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9')
            digits += c;
    return DayNumber(digits);
}

// A list's records by day, in list order within a day. Built once per
// rebuild; the caller holds the list's lock while it is used.
template<typename Record>
using DayIndex = std::vector<std::pair<int32_t, const Record*>>;

template<typename Record, typename DayOf>
DayIndex<Record> IndexByDay(const RecordList<Record>& list, DayOf dayOf)
{
    DayIndex<Record> index;
    index.reserve(list.Records().size());
    for (const Record* record : list.Records())
        if (record)
            if (const int32_t day = dayOf(*record); day >= 0)
                index.emplace_back(day, record);
    std::stable_sort(index.begin(), index.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return index;
}

// The records of a day, first of the list first.
template<typename Record>
std::pair<typename DayIndex<Record>::const_iterator, typename DayIndex<Record>::const_iterator>
RecordsOfDay(const DayIndex<Record>& index, int32_t day)
{
    auto first = std::lower_bound(index.begin(), index.end(), day,
                                  [](const auto& entry, int32_t d) { return entry.first < d; });
    auto last = first;
    while (last != index.end() && last->first == day)
        ++last;
    return { first, last };
}

template<typename Record>
const Record* FirstOfDay(const DayIndex<Record>& index, int32_t day)
{
    const auto range = RecordsOfDay(index, day);
    return range.first != range.second ? range.first->second : nullptr;
}

// The first record of each key of a list, looked up by key; the caller
// holds the list's lock while it is used.
template<typename Record>
std::unordered_map<std::string, const Record*> IndexByKey(const RecordList<Record>& list)
{
    std::unordered_map<std::string, const Record*> index;
    index.reserve(list.Records().size());
    for (const Record* record : list.Records())
        if (record)
            index.emplace(record->RecordKey(), record);
    return index;
}

void FillPrices(ChartBar& bar, const GameCenter::CandleChartData& record)
{
    livebar::TakeCandle(bar, record);
    bar.amount = record.amount * kAmountUnit;
}

// One bar per K-line record whose key holds a date, in list order (oldest
// first): dates, prices and volume; `fill` (bar, record,
// the bar's year x 100 + month) adds what the period takes besides. The
// caller holds the list's lock.
template<typename Fill>
void BuildDayBased(const std::vector<GameCenter::CandleChartData*>& records, std::vector<ChartBar>& bars, Fill fill)
{
    livebar::MonthDayTexts monthDays;
    int32_t lastMonth = 0, lastYear = 0;
    bars.reserve(records.size() + 1);
    for (const GameCenter::CandleChartData* record : records) {
        if (!record || record->date.size() < kDayKeyChars)
            continue;
        ChartBar bar;
        livebar::FillDayDates(bar, record->date, lastMonth, lastYear, monthDays);
        FillPrices(bar, *record);
        fill(bar, *record, lastYear * 100 + lastMonth);
        bars.push_back(std::move(bar));
    }
}

} // namespace

float ViewDetailUI::TurnoverOf(int32_t volume, bool inShares) const
{
    return m_stock ? livebar::TurnoverOf(*m_stock, volume, inShares) : 0;
}

bool ViewDetailUI::BuildMinuteBars()
{
    GameCenter* center = CurrentCenter();
    if (!center || !m_stock || m_periodIndex < 0 || m_periodIndex >= kMinutePeriods)
        return false;
    const RecordList<GameCenter::MinK>& list = center->minuteBars[m_periodIndex];
    {
        RefMutexLock lock(list.mutex());
        const std::vector<GameCenter::MinK*>& records = list.Records();
        if (records.empty() || list.Key() != m_stock->code)
            return false;
        if (records.back() && livebar::NewestKeyedBarIs(m_bars, records.back()->date))
            return true;
        m_bars.clear();
        m_shortMinuteKeys = 0;
        const bool dayLabels = m_periodIndex >= kFirstDayLabelledPeriod;
        std::string labelled;
        for (const GameCenter::MinK* record : records) {
            if (!record || record->date.size() < kMinuteKeyChars) {
                ++m_shortMinuteKeys;
                continue;
            }
            livebar::AppendMinuteBar(m_bars, *record, dayLabels, labelled);
        }
    }
    UpdateLastBar();
    if (m_periodIndex == 0)
        m_dataFeed.ArmStage(StageSellBuy);
    return true;
}

bool ViewDetailUI::BuildDailyBars()
{
    m_bars.clear();
    GameCenter* center = CurrentCenter();
    if (!center || !m_stock)
        return true;
    const std::string& code = m_stock->code;
    const RecordList<GameCenter::CandleChartData>& days = center->dailyKLine;
    {
        RefMutexLock dayLock(days.mutex());
        if (days.Key() != code)
            return true;
        // Lists another stock filled add nothing. Each is looked up by date
        // through an index made once here.
        auto ours = [&code](const auto& list) { return list.Key() == code; };
        RefMutexLock corporateLock(center->corporateData.mutex());
        RefMutexLock priceVolumeLock(center->priceVolumeDays.mutex());
        RefMutexLock indicatorLock(center->indicators.mutex());
        RefMutexLock calendarLock(center->calendar.mutex());
        DayIndex<GameCenter::CorporateData> corporate;
        DayIndex<GameCenter::DayPriceVolume> priceVolume;
        DayIndex<GameCenter::IndicatorData> indicators;
        DayIndex<GameCenter::CalendarData> events;
        auto byKey = [](const auto& record) { return DayNumber(record.RecordKey()); };
        if (ours(center->corporateData))
            corporate = IndexByDay(center->corporateData, byKey);
        if (ours(center->priceVolumeDays))
            priceVolume = IndexByDay(center->priceVolumeDays, byKey);
        if (ours(center->indicators))
            indicators = IndexByDay(center->indicators, byKey);
        if (ours(center->calendar))
            events = IndexByDay(center->calendar, [](const GameCenter::CalendarData& event) {
                return event.kind >= 0 ? CalendarDayNumber(event.text3) : -1;
            });
        const bool inShares = m_stock->emerging;
        int32_t onceKindMonth = 0;
        BuildDayBased(days.Records(), m_bars, [&](ChartBar& bar, const GameCenter::CandleChartData& record,
                                                  int32_t yearMonth) {
            const int32_t day = DayNumber(record.date);
            bar.equivalent = record.equivalent;
            bar.costWeight3 = record.cell42;
            // Emerging-board volumes count shares, here as in the newest bar.
            bar.volumeInShares = inShares;
            bar.turnover = TurnoverOf(bar.volume, inShares);
            if (const GameCenter::CorporateData* found = FirstOfDay(corporate, day))
                livebar::TakeCorporateDay(bar, *found);
            if (const GameCenter::DayPriceVolume* found = FirstOfDay(priceVolume, day)) {
                RefMutexLock levelsLock(found->prices.mutex());
                const auto& levels = found->prices.Records();
                bar.marks.reserve(levels.size());
                for (const GameCenter::PriceVolume* level : levels)
                    if (level)
                        bar.marks.emplace_back(level->priceValue, float(level->volume));
            }
            if (const GameCenter::IndicatorData* found = FirstOfDay(indicators, day))
                bar.indicatorValue = found->cell6;
            const auto dayEvents = RecordsOfDay(events, day);
            if (day >= 0 && dayEvents.first != dayEvents.second) {
                for (auto it = dayEvents.first; it != dayEvents.second; ++it) {
                    const int32_t kind = it->second->kind;
                    // One shareholders' meeting a month: on the first date.
                    if (kind == kOncePerMonthKind) {
                        if (onceKindMonth == yearMonth)
                            continue;
                        onceKindMonth = yearMonth;
                    }
                    bar.eventCodes.push_back(kind);
                }
            }
        });
    }
    UpdateLastBar();
    return true;
}

bool ViewDetailUI::BuildPeriodBars(int32_t period)
{
    m_bars.clear();
    GameCenter* center = CurrentCenter();
    if (center && m_stock) {
        const RecordList<GameCenter::CandleChartData>& list =
            period == kWeekPeriod ? center->weeklyKLine : center->monthlyKLine;
        RefMutexLock lock(list.mutex());
        if (list.Key() == m_stock->code)
            BuildDayBased(list.Records(), m_bars, [](ChartBar& bar, const GameCenter::CandleChartData& record, int32_t) {
                livebar::TakeKLineInstitutions(bar, record);
            });
    }
    UpdateLastBar();
    return true;
}

bool ViewDetailUI::BuildWeeklyBars() { return BuildPeriodBars(kWeekPeriod); }

bool ViewDetailUI::BuildMonthlyBars() { return BuildPeriodBars(kMonthPeriod); }

bool ViewDetailUI::UpdateLastBar()
{
    if (m_bars.empty() || !m_stock || !IsNowAtOrAfter(kSessionOpenHour, 0))
        return false;
    livebar::MergeLastMatch(m_bars, m_periodIndex, *m_stock, m_tickPriceVolume);
    if (m_crosshairOn)
        OnChartMouseMove(m_pointerX, m_pointerY);
    return true;
}

void ViewDetailUI::MergeMinuteTick(int32_t minutes, const std::string& date, int32_t hour, int32_t minute,
                                   int32_t second, float price, int32_t cumulative)
{
    MergeMinuteMatch(m_bars, minutes, date, hour, minute, second, price, cumulative, kHourMinuteText);
}

void ViewDetailUI::ApplyNetFlow()
{
    GameCenter* center = CurrentCenter();
    if (m_periodIndex != 0 || m_bars.empty() || !center)
        return;
    RefMutexLock lock(center->fundsNetFlows.mutex());
    const auto flows = IndexByKey(center->fundsNetFlows);
    for (ChartBar& bar : m_bars)
        if (auto it = flows.find(bar.dateKey); it != flows.end()) {
            // Held inside int32 (a cast of a larger or NaN float is undefined).
            const float amount = it->second->value68;
            bar.screenValue7 = amount == amount ? int32_t(std::clamp(amount, -2.0e9f, 2.0e9f)) : 0;
        }
}
