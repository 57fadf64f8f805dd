// The K-line analysis screen's bar series: the loaders of each period from
// the data center's lists, joined by date, and the live newest bar from the
// quote store.
#include "screens/kline/AnalyseKUI.h"
#include "screens/kline/KLineWhole.h"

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
#include "graphics/controls/VCButton.h"
#include "net/LumenfallStock.h"
#include "net/RealtimeStockStore.h"
#include "screens/common/ChartIntervalTick.h"
#include "screens/pageframe/PageframeSeries.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/stockchart/LiveBar.h"
#include "screens/stocklist/MyStockInfo.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

namespace {

// Builds the bar series of the K-line analysis screen, oldest bar first, for days, weeks, months
// or minute intervals. The period loader clears the series and joins the data center's lists by
// date key, while the minute loader keeps a series that already ends at the newest record. After a
// rebuild UpdateRealtimeBar updates or appends the newest bar from the live quote and has its
// indicators computed again. That step does nothing on an empty series, so it has to run after the
// loop that fills the bars.
constexpr int32_t kTextMonthDay = 106;
constexpr int32_t kTextDate = 107;
constexpr int32_t kTextHourMinute = 109;
// A date key has the form 20240315; a minute key adds hour and minute, as in 202403150930.
constexpr size_t kDateKeyChars = 8;
constexpr size_t kMinuteKeyChars = 12;
constexpr size_t kDayChars = 10;  // "YYYY/MM/DD"
constexpr size_t kMonthChars = 7; // "YYYY/MM"
constexpr int32_t kMeetingCode = 1;
constexpr int32_t kOpenHour = 9;
constexpr double kMillion = 1000000.0;
constexpr double kIndexAmountDivisor = 100.0;


// Brings a written date to the form of the K-line keys: "2024/03/15" becomes "20240315". Text
// without digits gives an empty string.
std::string KLineDigits(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9')
            digits += c;
    return digits;
}

// The records of a list by their key, first one of a key kept (as the list's
// find does), taken in one pass under the list's lock.
template<typename T>
std::unordered_map<std::string, RefPtr<T>> ByKey(const RecordList<T>& list)
{
    std::unordered_map<std::string, RefPtr<T>> map;
    RefMutexLock lock(list.mutex());
    map.reserve(list.Records().size());
    // emplace leaves a key that is already there alone, which keeps the first record. The RefPtr
    // holds the record after the lock is released.
    for (T* record : list.Records())
        map.emplace(record->RecordKey(), RefPtr<T>(record));
    return map;
}

// The pointer is borrowed from the map and lasts as long as the map's entry does; an unknown key
// gives null.
template<typename T>
const T* Lookup(const std::unordered_map<std::string, RefPtr<T>>& map, const std::string& key)
{
    auto it = map.find(key);
    return it == map.end() ? nullptr : it->second.Get();
}

// True when the list holds the oldest record last (the data center prepends
// reply rows): its records are then read from the end.
template<typename T>
bool NewestFirst(const RecordList<T>& list)
{
    RefMutexLock lock(list.mutex());
    const auto& records = list.Records();
    // Date keys of equal length sort as text in date order, so comparing the two ends is enough. A
    // list of one record or none counts as oldest first.
    return records.size() > 1 && records.front()->RecordKey() > records.back()->RecordKey();
}

} // namespace

// Turnover in percent of the stock's share count: a volume of 5000 lots against a count of 1000000
// gives 0.5. A volume in shares is brought to lots by the division by kSharesPerLot.
float AnalyseKUI::TurnoverOf(int32_t volume, bool inShares) const
{
    MyStockInfo* stock = m_pageFrame ? m_pageFrame->CurrentStock() : nullptr;
    // Without a stock or a usable share count the turnover is 0, which also keeps the division
    // below from a zero divisor.
    if (!stock || stock->numberOfShares < 1)
        return 0;
    const float turnover = float(volume) * 100.0f / float(stock->numberOfShares);
    return inShares ? turnover / kSharesPerLot : turnover;
}

// Copies the market index's values into the bar; cell8 and cell9 carry the change and its percent,
// as in the stock's own K-line records.
template<typename Record>
void AnalyseKUI::FillIndex(AnalyseBar& bar, const Record& index) const
{
    bar.indexOpen = index.open;
    bar.indexHigh = index.high;
    bar.indexLow = index.low;
    bar.indexClose = index.close;
    bar.indexChange = index.cell8;
    bar.indexChangePercent = index.cell9;
    bar.indexAmount = index.amount / kIndexAmountDivisor;
}

bool AnalyseKUI::LoadDailyBars() { return LoadPeriodBars(kDayPeriod); }

bool AnalyseKUI::LoadWeeklyBars() { return LoadPeriodBars(kWeekPeriod); }

bool AnalyseKUI::LoadMonthlyBars() { return LoadPeriodBars(kMonthPeriod); }

// Rebuilds the series from nothing and returns true even when no bar results. A period that is
// neither day nor week is loaded as months.
bool AnalyseKUI::LoadPeriodBars(int32_t period)
{
    bars.clear();
    m_skippedRecords = 0;
    GameCenter* center = CurrentCenter();
    if (!center) {
        UpdateRealtimeBar();
        return true;
    }
    const bool daily = period == kDayPeriod;
    const RecordList<GameCenter::CandleChartData>& klines =
        daily ? center->dailyKLine : period == kWeekPeriod ? center->weeklyKLine : center->monthlyKLine;
    const RecordList<GameCenter::CandleData>& restoredList =
        daily ? center->dailyCandles : period == kWeekPeriod ? center->weeklyCandles : center->monthlyCandles;
    const RecordList<GameCenter::MarketChartData>& indexList =
        daily ? center->marketDailyKLine
              : period == kWeekPeriod ? center->marketWeeklyKLine : center->marketMonthlyKLine;

    // Each source is joined by date through one map built here.
    const bool restore = m_restoreButton && m_restoreButton->Down;
    // With the restore button up the map stays empty, and the restored list is not walked.
    const auto restored = restore ? ByKey(restoredList) : decltype(ByKey(restoredList)) {};
    const auto index = ByKey(indexList);
    // These maps are filled for the daily period alone; weekly and monthly bars leave them empty.
    decltype(ByKey(center->corporateData)) corporate;
    decltype(ByKey(center->priceVolumeDays)) priceVolumes;
    decltype(ByKey(center->indicators)) indicators;
    std::unordered_map<std::string, std::vector<int32_t>> events;
    std::unordered_map<std::string, int32_t> datesA, datesB;
    if (daily) {
        corporate = ByKey(center->corporateData);
        priceVolumes = ByKey(center->priceVolumeDays);
        indicators = ByKey(center->indicators);
        {
            RefMutexLock lock(center->calendar.mutex());
            // A date can hold several events, kept in list order; a negative kind is left out. The
            // date text is reduced to digits so that it matches the K-line key.
            for (const GameCenter::CalendarData* event : center->calendar.Records())
                if (event->kind >= 0)
                    events[KLineDigits(event->text3)].push_back(event->kind);
        }
        // Keeps one kind a date, the first in the list, with text3 taken as the key unchanged.
        auto firstOfDate = [](const RecordList<GameCenter::CalendarData>& list, auto& out) {
            RefMutexLock lock(list.mutex());
            for (const GameCenter::CalendarData* entry : list.Records())
                out.emplace(entry->text3, entry->kind);
        };
        firstOfDate(center->calendarB, datesB);
        firstOfDate(center->calendarC, datesA);
    }

    // The order is settled once, before the loop. The series must run oldest first, because the
    // live step takes the last bar as the newest.
    const bool fromEnd = NewestFirst(klines);
    // An emerging-board stock's bars count shares, the reply's as the live
    // bar's: the legend, the averages and the scale show them as lots.
    const MyStockInfo* stock = m_pageFrame ? m_pageFrame->CurrentStock() : nullptr;
    const bool inShares = stock && stock->emerging;
    livebar::MonthDayTexts monthDays;
    // One place more than the records, for the live bar that may be appended.
    bars.reserve(klines.Count() + 1);
    int32_t runningMonth = 0, runningYear = 0, meetingMonth = 0;
    // The count is read again before every record: the list may change.
    for (size_t i = 0; i < klines.Count(); ++i) {
        // With five records stored newest first, i = 0 reads place 4 and i = 4 reads place 0.
        const size_t at = fromEnd ? klines.Count() - 1 - i : i;
        // The loop does not hold the list's lock, so the reference keeps the record alive while
        // its bar is filled.
        RefPtr<GameCenter::CandleChartData> record = klines.At(at);
        if (!record)
            continue;
        const std::string& key = record->date;
        // A key too short for a full date makes no bar and is counted instead.
        if (key.size() < kDateKeyChars) {
            ++m_skippedRecords;
            continue;
        }
        AnalyseBar bar;
        livebar::FillDayDates(bar, key, runningMonth, runningYear, monthDays);
        // FillDayDates has just set the running pair to this record's date; the meeting rule below
        // relies on it.
        const int32_t year = runningYear, month = runningMonth;
        livebar::TakeCandle(bar, *record);
        // The kit keeps the change and its percent as whole numbers.
        bar.screenValue4 = KLineWhole(record->cell8);
        bar.screenValue5 = KLineWhole(record->cell9);
        // The record's amount is in millions: 2.5 becomes 2500000.
        bar.amount = record->amount * kMillion;
        bar.volumeInShares = inShares;
        // Needs the volume that TakeCandle has set, so it comes after it.
        bar.turnover = TurnoverOf(bar.volume, inShares);
        if (daily) {
            bar.costWeight3 = record->cell42;
            bar.equivalent = record->equivalent;
        } else {
            livebar::TakeKLineInstitutions(bar, *record);
            bar.plusDi = record->cell19;
            bar.minusDi = record->cell20;
            bar.adx = record->cell21;
        }
        // Replaces just the four prices, after TakeCandle has written the unrestored ones. Volume,
        // amount and change stay those of the K-line record, and a date without a restored candle
        // keeps its own prices.
        if (const GameCenter::CandleData* candle = restore ? Lookup(restored, key) : nullptr) {
            bar.open = candle->open;
            bar.high = candle->high;
            bar.low = candle->low;
            bar.close = candle->close;
        }
        if (daily) {
            if (const GameCenter::CorporateData* row = Lookup(corporate, key))
                livebar::TakeCorporateDay(bar, *row);
            if (const GameCenter::DayPriceVolume* levels = Lookup(priceVolumes, key)) {
                // The price levels are a list with a mutex of its own, held while they are copied
                // as pairs of price and volume.
                RefMutexLock lock(levels->prices.mutex());
                for (const GameCenter::PriceVolume* level : levels->prices.Records())
                    bar.marks.emplace_back(level->priceValue, float(level->volume));
            }
            if (const GameCenter::IndicatorData* values = Lookup(indicators, key))
                bar.indicatorValue = values->cell6;
        }
        if (const GameCenter::MarketChartData* market = Lookup(index, key))
            FillIndex(bar, *market);
        if (daily) {
            if (auto it = events.find(key); it != events.end())
                for (int32_t code : it->second) {
                    // One meeting marker a calendar month.
                    if (code == kMeetingCode) {
                        // Year and month make one number, 202403 for March 2024. As the bars run
                        // oldest first, the month's earliest meeting that falls on a bar is kept;
                        // other codes are not affected.
                        if (meetingMonth == year * 100 + month)
                            continue;
                        meetingMonth = year * 100 + month;
                    }
                    bar.eventCodes.push_back(code);
                }
            // These codes follow the calendar's own, those of calendarB ahead of those of
            // calendarC.
            for (const auto* dated : { &datesB, &datesA })
                if (auto it = dated->find(key); it != dated->end())
                    bar.eventCodes.push_back(it->second);
        }
        bars.push_back(std::move(bar));
    }
    UpdateRealtimeBar();
    return true;
}

// False means there are no minute records for the page's stock and the series is left as it was;
// true means the series is ready. periodKind is used as the index of the list, so it is checked
// first.
bool AnalyseKUI::LoadMinuteBars()
{
    GameCenter* center = CurrentCenter();
    if (!center || !m_pageFrame || periodKind < 0 || periodKind >= kMinutePeriodCount)
        return false;
    const RecordList<GameCenter::MinK>& list = center->minuteBars[periodKind];
    RefPtr<GameCenter::MinK> newest;
    {
        // Count, key and newest record are read under one lock, so that they belong to the same
        // state of the list.
        RefMutexLock lock(list.mutex());
        if (list.Count() == 0 || list.Key() != m_pageFrame->CurrentCode())
            return false;
        newest = list.At(list.Count() - 1);
    }
    // The series already holds the newest record, so it is kept together with what live ticks have
    // added to it.
    if (newest && livebar::NewestKeyedBarIs(bars, newest->date))
        return true;
    bars.clear();
    m_skippedRecords = 0;
    const bool dayLabels = periodKind >= 3;
    // Carried from one record to the next by AppendMinuteBar, so it has to live outside the loop.
    std::string labelled;
    for (size_t i = 0; i < list.Count(); ++i) {
        RefPtr<GameCenter::MinK> record = list.At(i);
        if (!record)
            continue;
        if (record->date.size() < kMinuteKeyChars) {
            ++m_skippedRecords;
            continue;
        }
        livebar::AppendMinuteBar(bars, *record, dayLabels, labelled);
    }
    UpdateRealtimeBar();
    return true;
}

// Brings the newest bar up to date with the quote store. Within the same day, week or month the
// last bar is updated, otherwise a bar is appended, so repeated calls do not pile up bars.
void AnalyseKUI::UpdateRealtimeBar()
{
    // Before nine o'clock, or with no bars, nothing is done, not even the indicators.
    if (bars.empty() || !IsNowAtOrAfter(kOpenHour, 0))
        return;
    const std::string code = m_pageFrame ? m_pageFrame->CurrentCode() : std::string();
    // An empty code is kept from the store, which would otherwise be asked to create an entry for
    // it.
    LumenfallStock* entry = code.empty() ? nullptr : GetRealtimeStockStore().GetOrCreate(code);
    // Without a usable quote of today the bars stay as loaded, but the indicators below are still
    // computed.
    if (entry && !entry->IsEmpty() && entry->TradingToday() && !entry->InPreOpenWindow()) {
        // Named apart: the bar makers below capture them.
        const livebar::LastMatch match = livebar::ReadLastMatch(*entry);
        const double price = match.price, open = match.open, high = match.high, low = match.low;
        const int32_t volume = match.cumulative;
        const int year = match.year, month = match.month, day = match.day, hour = match.hour, minute = match.minute,
                  second = match.second;
        const std::string date = GetText(kTextDate, year, month, day);
        // The page frame cannot be null here: an entry needs a code, and the code comes from the
        // frame.
        const PageframeIndexLine& index = m_pageFrame->FirstIndexLine();
        const float reference = index.previousClose;
        // With a previous close of 20000 and a last value of 20100 the change is 100 and the
        // percent 0.5.
        const float indexChange = index.last - reference;
        // A reference of 0 has no percent: 0 rather than a division by zero.
        const float indexPercent = reference != 0 ? indexChange / reference * 100.0f : 0.0f;
        MyStockInfo* stock = m_pageFrame->CurrentStock();
        const bool emerging = stock && stock->emerging;
        // A copy, so that it stays valid when the bar makers change or reallocate the vector.
        const AnalyseBar last = bars.back();

        auto appendPeriodBar = [&] {
            AnalyseBar bar;
            bar.shortLabel = GetText(kTextMonthDay, month, day);
            bar.dateText2 = date;
            bar.dateText = GetText(kTextDate, year, month, day);
            bar.open = float(open);
            bar.close = float(price);
            bar.high = float(high);
            bar.low = float(low);
            bar.volume = volume;
            // A bar opened by today's quote has no earlier days behind it, so later weekly or
            // monthly updates add nothing to the day's total.
            bar.rawVolume = 0;
            bar.indexOpen = index.open;
            bar.indexHigh = index.high;
            bar.indexLow = index.low;
            bar.indexClose = index.last;
            bar.indexChange = indexChange;
            bar.indexChangePercent = indexPercent;
            bar.volumeInShares = emerging;
            bar.turnover = TurnoverOf(volume, bar.volumeInShares);
            bars.push_back(std::move(bar));
        };
        auto updatePeriodBar = [&](bool daily) {
            AnalyseBar& bar = bars.back();
            bar.shortLabel = GetText(kTextMonthDay, month, day);
            bar.dateText2 = date;
            bar.dateText = GetText(kTextDate, year, month, day);
            bar.close = float(price);
            // The quote's high and low cover the whole day and replace those of a daily bar. A
            // longer bar may have gone further on an earlier day, so its range is only widened: a
            // high of 105 stays when today's is 103.
            if (daily) {
                bar.high = float(high);
                bar.low = float(low);
                bar.volume = volume;
                bar.turnover = TurnoverOf(volume, bar.volumeInShares);
                bar.indexOpen = index.open;
                bar.indexHigh = index.high;
                bar.indexLow = index.low;
            } else {
                bar.high = std::max(bar.high, float(high));
                bar.low = std::min(bar.low, float(low));
                // The quote gives the day's running total, so it is added to the fixed rawVolume
                // and not to the last result. With 3000 there, totals of 500 and then 620 give
                // 3500 and 3620.
                bar.volume = volume + bar.rawVolume;
                bar.turnover = TurnoverOf(bar.volume, bar.volumeInShares);
                bar.indexHigh = std::max(bar.indexHigh, index.high);
                bar.indexLow = std::min(bar.indexLow, index.low);
            }
            bar.indexClose = index.last;
            bar.indexChange = indexChange;
            bar.indexChangePercent = indexPercent;
        };

        if (periodKind >= 0 && periodKind < kMinutePeriodCount) {
            ApplyMinuteTick(GameCenter::kMinutePeriods[periodKind], date, hour, minute, second, float(price), volume);
        } else if (periodKind == kDayPeriod) {
            if (last.dateText2 == date)
                updatePeriodBar(true);
            else
                appendPeriodBar();
            // Highest price first, as the daily price-volume lists run.
            AnalyseBar& bar = bars.back();
            // The table holds the day's totals by price, so the marks are built anew at each
            // update instead of being added to.
            bar.marks.clear();
            // The map is sorted by rising price, hence the reverse walk. Its keys are hundredths:
            // 10250 becomes 102.5.
            const std::map<int32_t, int32_t>& table = m_pageFrame->PriceVolumes();
            bar.marks.reserve(table.size());
            for (auto it = table.rbegin(); it != table.rend(); ++it)
                bar.marks.emplace_back(float(it->first) / 100.0f, float(it->second));
        } else {
            bool same;
            if (periodKind == kWeekPeriod) {
                int y = 0, m = 0, d = 0;
                // Reads the last bar's date back into numbers to find its week; a part that does
                // not read stays 0.
                std::sscanf(last.dateText2.c_str(), "%04d/%02d/%02d", &y, &m, &d);
                same = WeekOfYear(y, m, d) == WeekOfYear(year, month, day);
            } else {
                // Compares "YYYY/MM" alone: 2024/03/28 and 2024/03/29 share a bar, while
                // 2024/04/01 opens a new one.
                same = last.dateText2.compare(0, kMonthChars, date, 0, kMonthChars) == 0;
            }
            if (same)
                updatePeriodBar(false);
            else
                appendPeriodBar();
        }
    }
    RecomputeLastBarIndicators();
    // Runs the pointer's last position through the move handler again, so that the crosshair
    // follows the changed bars.
    if (crosshairOn)
        OnChartMouseMove(cursorPoint[0], cursorPoint[1]);
}

// Puts one live price into the bar of its minute interval. totalVolume is the day's cumulative
// volume, not that of the single tick.
void AnalyseKUI::ApplyMinuteTick(int32_t periodMinutes, const std::string& tickDate, int32_t hour, int32_t minute,
                                 int32_t second, float price, int32_t totalVolume)
{
    // A time that belongs to no interval gives an invalid bucket, and the tick is dropped.
    const MinuteBucket bucket = MinuteBucket::For(periodMinutes, hour, minute, second);
    if (!bucket.valid)
        return;
    const std::string shortText = GetText(kTextHourMinute, bucket.hour, bucket.minute);
    // The full label, such as "2024/03/15 09:05", has to begin with the date: the test passed
    // below compares a bar's first ten characters with tickDate to tell today's bars from earlier
    // ones.
    const std::string label = tickDate + " " + shortText;
    // The raw volume holds the day's total so far: the next interval's bar
    // counts from there.
    chart_tick::TakeIntervalTick(bars, { &AnalyseBar::dateText2, &AnalyseBar::volume, &AnalyseBar::rawVolume },
                                 shortText, label, price, totalVolume, [&tickDate](const AnalyseBar& bar) {
                                     return bar.dateText2.compare(0, kDayChars, tickDate) == 0;
                                 });
}

// Has the indicators of the last bar alone computed again, which suits a tick because the earlier
// bars do not change with it.
void AnalyseKUI::RecomputeLastBarIndicators()
{
    if (bars.empty())
        return;
    StockInfo::UpdateLastBarIndicators(bars, IndicatorVariant::AnalyseK());
}
