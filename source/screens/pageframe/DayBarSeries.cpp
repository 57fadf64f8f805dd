// The daily bar series' shared steps: day labels, institutional figures,
// today's bar, support, resistance and the opening window.
#include "screens/pageframe/DayBarSeries.h"

#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/ServiceRecords.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TextHelpers.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "net/LumenfallStock.h"
#include "net/RealtimeStockStore.h"
#include "ui/StripScroll.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int32_t kDayMonthDayText = 106;
// LabelDay and FillDay write dateText2 with this text and IsDay compares against it, so all three
// must keep using the same number.
constexpr int32_t kDayDateText = 107;
constexpr int32_t kDayKeyText = 108;
constexpr int32_t kDayPriceText = 9;

} // namespace

namespace day_series {

int32_t Digits(const std::string& text, size_t at, size_t count)
{
    if (text.size() < at + count)
        return 0;
    int32_t value = 0;
    for (size_t i = at; i < at + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

void LabelDay(ChartBar& bar, const std::string& key, int32_t year, int32_t month, int32_t day, int32_t& lastMonth,
              int32_t& lastYear)
{
    bar.dateKey = key;
    bar.shortLabel = GetText(kDayMonthDayText, month, day);
    // A bar of 20240102 after one from December 2023 is marked "2024"; 20240201 after January is
    // marked "02". At the first bar lastYear is 0, so the month is shown.
    if (month != lastMonth)
        bar.axisLabel = lastYear > 0 && lastYear != year ? key.substr(0, 4) : key.substr(4, 2);
    lastMonth = month;
    lastYear = year;
    bar.dateText = GetText(kDayDateText, year, month, day);
    bar.dateText2 = bar.dateText;
}

void LabelDate(ChartBar& bar, const std::string& key, int32_t& lastMonth, int32_t& lastYear)
{
    LabelDay(bar, key, DigitsAt(key, 0, 4), DigitsAt(key, 4, 2), DigitsAt(key, 6, 2), lastMonth, lastYear);
}

void FillCandle(ChartBar& bar, const GameCenter::CandleChartData& record)
{
    bar.open = record.open;
    bar.high = record.high;
    bar.low = record.low;
    bar.close = record.close;
    bar.rawVolume = bar.volume = record.volume;
}

void CopyInstitutional(ChartBar& bar, const GameCenter::CorporateData& row)
{
    bar.foreign = row.foreign;
    bar.investment = row.investment;
    bar.selfEmploy = row.selfEmploy;
    bar.selfHedging = row.selfHedging;
}

void CopyCorporate(ChartBar& bar, const GameCenter::CorporateData& row)
{
    bar.costWeight1 = row.cell3;
    bar.costWeight2 = row.cell10;
    bar.mainforceTotal = row.mainforceTotal;
    CopyInstitutional(bar, row);
}

bool ReadLiveMatch(const std::string& code, LiveMatch& match)
{
    // An empty code is turned away here, so the store is not asked for an entry without a name.
    LumenfallStock* entry = code.empty() ? nullptr : GetRealtimeStockStore().GetOrCreate(code);
    if (!entry || entry->IsEmpty() || !entry->TradingToday() || entry->InPreOpenWindow())
        return false;
    double bid = 0, ask = 0;
    int32_t tick = 0;
    entry->GetLastMatch(match.price, tick, match.volume, match.open, match.time, bid, ask);
    // When this gives false, high and low are not to be relied on until RangeOnPrice has replaced
    // them.
    match.hasRange = entry->GetDayHighLow(match.high, match.low);
    return true;
}

void RangeOnPrice(LiveMatch& match)
{
    // Written as !(x > 0) rather than x <= 0 so that a NaN is replaced by the price too.
    if (!match.hasRange || !(match.high > 0) || !(match.low > 0))
        match.high = match.low = match.price;
}

bool MatchDate(const std::string& time, int& year, int& month, int& day)
{
    // Reads only the leading date; the time of day after it is ignored. Month and day are not
    // checked for range.
    return std::sscanf(time.c_str(), "%04d/%02d/%02d", &year, &month, &day) == 3 && year > 0;
}

bool ReadDayMatch(const std::string& code, DayMatch& match)
{
    // ReadLiveMatch must run first, as it fills the time that MatchDate parses.
    if (!ReadLiveMatch(code, match) || !MatchDate(match.time, match.year, match.month, match.day))
        return false;
    // A low of 0 would stretch the price axis down to nothing.
    RangeOnPrice(match);
    // The last price can lie outside the quoted range: 105 against a range of 98 to 103 moves the
    // high to 105.
    match.high = std::max(match.high, match.price);
    match.low = std::min(match.low, match.price);
    return true;
}

bool IsDay(const ChartBar& last, int year, int month, int day)
{
    return last.dateText2 == GetText(kDayDateText, year, month, day);
}

void UpdateDay(ChartBar& last, const LiveMatch& match)
{
    // The open is left alone, so later matches of the day keep the one the bar already has.
    last.close = float(match.price);
    last.high = float(match.high);
    last.low = float(match.low);
    last.volume = match.volume;
}

void FillDay(ChartBar& bar, int year, int month, int day, const LiveMatch& match, bool volumeInShares)
{
    // PlaceMarkers finds a day's bar by this key, so it has to match the day part of the records'
    // text.
    bar.dateKey = GetText(kDayKeyText, year, month, day);
    bar.shortLabel = GetText(kDayMonthDayText, month, day);
    bar.dateText = bar.dateText2 = GetText(kDayDateText, year, month, day);
    bar.open = float(match.open);
    UpdateDay(bar, match);
    bar.volumeInShares = volumeInShares;
}

void PickResistanceSupport(const std::vector<RefPtr<GameCenter::HighLow>>& records, double price, float& resistance,
                           float& support)
{
    for (const RefPtr<GameCenter::HighLow>& record : records) {
        // A level above 0 counts as found, so the caller passes both as 0 for a fresh search, as
        // MarkHighLows does.
        if (resistance > 0 && support > 0)
            break;
        if (!record || record->text.empty())
            continue;
        // List order decides, not nearness: at a price of 100, an "H" record of 98 is skipped, the
        // next one of 105 is taken, and a later 103 no longer counts.
        if (record->text[0] == 'H' && double(record->high) > price && !(resistance > 0))
            resistance = record->high;
        else if (record->text[0] == 'L' && double(record->low) < price && !(support > 0))
            support = record->low;
    }
}

bool SlotAt(float x, int32_t visible, float barWidth, int32_t start, int32_t count, bool borderPicksLeft,
            int32_t& slot)
{
    for (int32_t k = 0; k < visible; ++k) {
        const float centre = (float(k) + 0.5f) * barWidth;
        const float left = centre - barWidth / 2, right = centre + barWidth / 2;
        int32_t chosen = k;
        if (!(left < x && x < right)) {
            if (!(x < left))
                continue;
            if (k > 0 && !borderPicksLeft)
                return false; // on the border between two slots
            // For an x left of the window k is 0: with start 5 the slot becomes -1, which is bar
            // 4, while with start 0 it stays at slot 0.
            chosen = start + k > 0 ? k - 1 : 0;
        }
        // start + chosen is the index in the whole series; slot is written only when a bar exists
        // there.
        if (start + chosen < 0 || start + chosen >= count)
            return false;
        slot = chosen;
        return true;
    }
    return false;
}

void ShowCursorTexts(const ChartBar& bar, VCLabel* priceLabel, VCLabel* dateLabel)
{
    if (priceLabel)
        priceLabel->Caption = GetText(kDayPriceText, double(bar.close));
    if (dateLabel)
        dateLabel->Caption = bar.dateText2;
}

bool ZoomOnWheel(int32_t count, float delta, int32_t start, int32_t fewest, float width, VCScrollBar* scroll,
                 int32_t& visible, float& barWidth)
{
    if (count <= 0)
        return false;
    const strips::ZoomedWindow w = strips::ZoomWindow(count, visible, delta, start, fewest);
    // Checked before the outputs are written, so the bar count, bar width and scroll bar still
    // agree when there is no window.
    if (w.count <= 0)
        return false;
    visible = w.count;
    barWidth = width / float(w.count);
    if (scroll) {
        scroll->Max = w.maximum;
        scroll->Position = w.position;
    }
    return true;
}

void OpenWindow(int32_t count, int32_t wanted, float chartWidth, VCScrollBar* scroll, bool keepPosition,
                int32_t& visible, float& barWidth)
{
    // With 200 bars, 60 wanted and a chart 600 wide, 60 are visible at a width of 10 and the
    // scroll maximum is 140.
    visible = std::min(wanted, count);
    // An empty series leaves visible at 0, and the test avoids dividing by it.
    barWidth = visible > 0 ? chartWidth / float(visible) : 0.0f;
    if (scroll) {
        scroll->Max = std::max(0, count - visible);
        // A kept position can lie past the end of a shorter series: at 120 with a new maximum of
        // 40, it moves to 40, which shows the newest bars when they are stored oldest first.
        if (!keepPosition || scroll->Position > scroll->Max)
            scroll->Position = scroll->Max;
    }
}

} // namespace day_series
