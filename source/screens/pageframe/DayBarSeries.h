#pragma once

#include "chart/ChartBar.h"
#include "datacenter/GameCenter.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "engine/tables/RecordList.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class VCLabel;
class VCScrollBar;

// The daily bar series of the K-line analysis screens: a data-center list
// read for one stock, the day labels of a bar, the institutional figures of
// a day, today's bar from the live match, the support and resistance and
// the high/low markers of the service's records, and the window a rebuilt
// series opens on. Main thread only.
namespace day_series {

// The records of a list in order, one reference each, taken under its lock;
// none for no code or while the list holds another stock's records.
template<typename T>
std::vector<RefPtr<T>> Records(const RecordList<T>& list, const std::string& code)
{
    std::vector<RefPtr<T>> out;
    RefMutexLock lock(list.mutex());
    if (code.empty() || list.Key() != code)
        return out;
    out.reserve(list.Records().size());
    for (T* record : list.Records())
        out.emplace_back(record);
    return out;
}

// The records of a list by key (the first of a key wins, as the list's
// search finds), in one pass under its lock, while the list is keyed to
// `key`; none otherwise.
template<typename T>
std::unordered_map<std::string, RefPtr<T>> KeyedBy(const RecordList<T>& list, const std::string& key)
{
    std::unordered_map<std::string, RefPtr<T>> index;
    RefMutexLock lock(list.mutex());
    if (list.Key() != key)
        return index;
    index.reserve(list.Records().size());
    for (T* record : list.Records())
        index.emplace(record->RecordKey(), RefPtr<T>(record));
    return index;
}
// The same for a stock's code: none for no code.
template<typename T>
std::unordered_map<std::string, RefPtr<T>> ByKey(const RecordList<T>& list, const std::string& code)
{
    return code.empty() ? std::unordered_map<std::string, RefPtr<T>>() : KeyedBy(list, code);
}

template<typename T>
const T* Find(const std::unordered_map<std::string, RefPtr<T>>& index, const std::string& key)
{
    const auto it = index.find(key);
    return it == index.end() ? nullptr : it->second.Get();
}

// The number of text[at, at + count): 0 when the text is shorter or holds
// any other character there.
int32_t Digits(const std::string& text, size_t at, size_t count);

// The day labels of a bar of the "YYYYMMDD" key: its key, month and day,
// full date (both date texts), and the axis mark where the month changes
// against the bar before (`lastMonth`, `lastYear`, 0 at the first, both
// moved on): the year digits when the year changed too, else the month's.
void LabelDay(ChartBar& bar, const std::string& key, int32_t year, int32_t month, int32_t day, int32_t& lastMonth,
              int32_t& lastYear);

// The characters of a "YYYYMMDD" date.
constexpr size_t kDateChars = 8;
// LabelDay with the year, month and day read from the key's digits.
void LabelDate(ChartBar& bar, const std::string& key, int32_t& lastMonth, int32_t& lastYear);

// A candle's prices and volume (both the raw and the drawn one).
void FillCandle(ChartBar& bar, const GameCenter::CandleChartData& record);

// The candles of a daily list with a full date ("YYYYMMDD...") as bars,
// oldest first (a list holding its newest day first, as the data center
// prepends reply rows, is read from its end), labelled and filled: `visit`
// gets each record with its bar. The count is read again before every
// record, as the list may change.
template<typename Bar, typename Visit>
void ForEachDayBar(const RecordList<GameCenter::CandleChartData>& list, Visit visit);

// A day's institutional figures: the three institutions' nets and the
// dealers' hedging.
void CopyInstitutional(ChartBar& bar, const GameCenter::CorporateData& row);
// The same with the two cost weights and the main force's total.
void CopyCorporate(ChartBar& bar, const GameCenter::CorporateData& row);

// The stock's last match of today from the live quotes: none without an
// entry, before the day's trading or in the pre-open window.
struct LiveMatch {
    double price { 0 }, open { 0 }, high { 0 }, low { 0 };
    int32_t volume { 0 };
    std::string time; // "yyyy/mm/dd hh:mm:ss"
    bool hasRange { false }; // the quote gave the day's high and low
};
bool ReadLiveMatch(const std::string& code, LiveMatch& match);
// A match without a usable day's range keeps the bar on its price.
void RangeOnPrice(LiveMatch& match);
// Year, month and day of a match time; false unless all three read and the
// year is above 0.
bool MatchDate(const std::string& time, int& year, int& month, int& day);

// The match with its date and the range the K-line screens draw: the
// price where the quote lacks the day's range, widened to take the price.
struct DayMatch : LiveMatch {
    int year { 0 }, month { 0 }, day { 0 };
};
bool ReadDayMatch(const std::string& code, DayMatch& match);

// Today's bar from a match dated `year`/`month`/`day`: the last bar of that
// date takes its close, range and volume; another date appends the day's
// bar. True when a bar was appended (the series may have moved in memory).
template<typename Bar>
bool MergeDay(std::vector<Bar>& bars, int year, int month, int day, const LiveMatch& match, bool volumeInShares);
template<typename Bar>
bool MergeDay(std::vector<Bar>& bars, const DayMatch& match, bool volumeInShares)
{
    return MergeDay(bars, match.year, match.month, match.day, match, volumeInShares);
}
// Its parts: whether `last` is of that date, the update of it, the new bar.
bool IsDay(const ChartBar& last, int year, int month, int day);
void UpdateDay(ChartBar& last, const LiveMatch& match);
void FillDay(ChartBar& bar, int year, int month, int day, const LiveMatch& match, bool volumeInShares);

// Resistance above and support below `price`: the first record of each
// kind ("H..." above, "L..." below) on the right side of it, in list order.
void PickResistanceSupport(const std::vector<RefPtr<GameCenter::HighLow>>& records, double price, float& resistance,
                           float& support);

// Support, resistance and markers of a rebuilt series from the records
// against the stock's `price`, all cleared first; false when there are no
// bars to mark.
template<typename Bar, typename Marker>
bool MarkHighLows(const std::vector<RefPtr<GameCenter::HighLow>>& records, double price, std::vector<Bar>& bars,
                  std::vector<Marker>& markers, std::string Bar::*letters, float& resistance, float& support);

// The markers of the records ("H" or "L" and a "YYYYMMDD" day) on the bars
// of their days, the list read from its end and the bar search only moving
// on; each marked bar collects the record's letter in `letters`.
template<typename Bar, typename Marker>
void PlaceMarkers(const std::vector<RefPtr<GameCenter::HighLow>>& records, std::vector<Bar>& bars,
                  std::vector<Marker>& markers, std::string Bar::*letters)
{
    size_t from = 0;
    for (size_t t = records.size(); t-- > 0;) {
        const RefPtr<GameCenter::HighLow>& record = records[t];
        if (!record || record->text.empty())
            continue;
        const char letter = record->text[0];
        const std::string day = record->text.substr(1);
        for (size_t j = from; j < bars.size(); ++j) {
            Bar& bar = bars[j];
            if (bar.dateKey != day)
                continue;
            const float at = letter == 'H' ? bar.high : letter == 'L' ? bar.low : 0.0f;
            const float direction = letter == 'H' ? -1.0f : letter == 'L' ? 1.0f : 0.0f;
            markers.push_back({ float(j), at, direction });
            bar.*letters += letter;
            from = j;
        }
    }
}

// The window slot under `x` of `visible` slots `barWidth` wide: the slot
// holding it, or left of the window the bar just before it (-1, or slot 0
// at the series' start). A border between two slots selects the left one
// with `borderPicksLeft`, else nothing. False for no slot or one without a
// bar of the `count` from `start`.
bool SlotAt(float x, int32_t visible, float barWidth, int32_t start, int32_t count, bool borderPicksLeft,
            int32_t& slot);
// The bar at `at` made the cursor's: its close on `priceLabel` (display
// text 9) and its date on `dateLabel`; null, nothing shown, out of range.
void ShowCursorTexts(const ChartBar& bar, VCLabel* priceLabel, VCLabel* dateLabel);
template<typename Bar>
const Bar* ShowCursorBar(const std::vector<Bar>& bars, int32_t at, VCLabel* priceLabel, VCLabel* dateLabel)
{
    if (at < 0 || size_t(at) >= bars.size())
        return nullptr;
    ShowCursorTexts(bars[size_t(at)], priceLabel, dateLabel);
    return &bars[size_t(at)];
}

// The window of `count` bars from `start` zoomed by a wheel step to no
// fewer than `fewest` bars: `visible`, their width over `width` and the
// scroll bar's range and position follow. False, nothing changed, without
// bars.
bool ZoomOnWheel(int32_t count, float delta, int32_t start, int32_t fewest, float width, VCScrollBar* scroll,
                 int32_t& visible, float& barWidth);

// The window a rebuilt series of `count` bars opens on: `wanted` bars (at
// most all), their width over `chartWidth`, the scroll bar at its end
// unless `keepPosition` holds a position still in range.
void OpenWindow(int32_t count, int32_t wanted, float chartWidth, VCScrollBar* scroll, bool keepPosition,
                int32_t& visible, float& barWidth);

} // namespace day_series

template<typename Bar>
bool day_series::MergeDay(std::vector<Bar>& bars, int year, int month, int day, const LiveMatch& match,
                          bool volumeInShares)
{
    if (bars.empty())
        return false;
    if (IsDay(bars.back(), year, month, day)) {
        UpdateDay(bars.back(), match);
        // The quote's volume counts the stock's own unit (shares on the
        // emerging board), whatever the list's bar held before it.
        bars.back().volumeInShares = volumeInShares;
        return false;
    }
    Bar bar;
    FillDay(bar, year, month, day, match, volumeInShares);
    bars.push_back(std::move(bar));
    return true;
}

template<typename Bar, typename Marker>
bool day_series::MarkHighLows(const std::vector<RefPtr<GameCenter::HighLow>>& records, double price,
                              std::vector<Bar>& bars, std::vector<Marker>& markers, std::string Bar::*letters,
                              float& resistance, float& support)
{
    resistance = support = 0;
    markers.clear();
    if (bars.empty())
        return false;
    PickResistanceSupport(records, price, resistance, support);
    PlaceMarkers(records, bars, markers, letters);
    return true;
}

template<typename Bar, typename Visit>
void day_series::ForEachDayBar(const RecordList<GameCenter::CandleChartData>& list, Visit visit)
{
    bool newestFirst = false;
    {
        RefMutexLock lock(list.mutex());
        const auto& records = list.Records();
        newestFirst = records.size() > 1 && records.front()->RecordKey() > records.back()->RecordKey();
    }
    int32_t lastMonth = 0, lastYear = 0;
    for (size_t i = 0;; ++i) {
        const size_t count = list.Count();
        if (i >= count)
            break;
        RefPtr<GameCenter::CandleChartData> record = list.At(newestFirst ? count - 1 - i : i);
        if (!record || record->date.size() < kDateChars)
            continue;
        Bar bar;
        LabelDate(bar, record->date, lastMonth, lastYear);
        FillCandle(bar, *record);
        visit(*record, bar);
    }
}
