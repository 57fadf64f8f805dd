/*
 * Turns K-line records and institutional figures into the bars of a day, week or month chart, and
 * works out what is needed to draw them. LegalBuildSeries fills the bars from oldest to newest,
 * and LegalMergeQuoteFromOpen then brings the last bar up to date with a live quote or adds a new
 * one. LegalComputeScales reads the visible part of the bars for the price axis and the three
 * figure rows, and LegalDetailCells lists them newest first. The date functions decide whether a
 * quote belongs to the last bar's period.
 */
#include "screens/chips/LegalBars.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/tables/StringPreset.h"
#include "screens/chips/ChipsBars.h"
#include "globalfunc/ChartScale.h"
#include "globalfunc/PriceFormat.h"
#include "globalfunc/StockPrice.h"
#include "globalfunc/TaiwanTime.h"
#include "screens/common/ChipsDateAxis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The four prices as member pointers, so that one loop can check them all. LegalBuildSeries drops
// a record if one of them fails.
float GameCenter::CandleChartData::* const kBarPrices[] = {
    &GameCenter::CandleChartData::open, &GameCenter::CandleChartData::high, &GameCenter::CandleChartData::low,
    &GameCenter::CandleChartData::close,
};

// Zero stands for "no value" in the averages. LegalComputeScales relies on this and leaves zeros
// out when it looks for the lowest value.
float StockPriceOrNone(float price) { return IsStockPrice(price) ? price : 0.0f; }

} // namespace

// Counts days from 1970-01-01, which is day 0; earlier dates are negative. Plain day numbers let
// weeks be compared across the ends of months and years.
int64_t LegalDayNumber(int32_t year, int32_t month, int32_t day)
{
    // Days from civil: March-based years so the leap day ends the year.
    const int64_t y = int64_t(year) - (month <= 2 ? 1 : 0);
    // Integer division rounds toward zero, so 399 is taken off a negative year to round down
    // instead. Year -1 then falls in era -1, and the year within the era stays between 0 and 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // March becomes month 0 and February month 11.
    const int64_t mp = (int64_t(month) + 9) % 12;
    // The fraction gives the days before a month that is counted from March: 0 for March, 31 for
    // April, 61 for May.
    const int64_t doy = (153 * mp + 2) / 5 + int64_t(day) - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the number of days in 400 years, and 719468 moves day 0 to 1970-01-01. For that
    // date the era is 4 and doe is 135080, so 584388 + 135080 - 719468 gives 0.
    return era * 146097 + doe - 719468;
}

// Returns the day number of the Monday on or before the date. Day 0 gives -3, which is 1969-12-29.
int64_t LegalWeekMonday(int32_t year, int32_t month, int32_t day)
{
    const int64_t n = LegalDayNumber(year, month, day);
    // 1970-01-01 was a Thursday: (n + 3) mod 7 counts days since Monday.
    const int64_t sinceMonday = ((n + 3) % 7 + 7) % 7;
    // The second modulo above keeps the offset between 0 and 6 for dates before 1970, where the
    // first one can be negative.
    return n - sinceMonday;
}

bool LegalSamePeriod(int32_t period, int32_t y1, int32_t m1, int32_t d1, int32_t y2, int32_t m2, int32_t d2)
{
    // Weeks are compared by their Monday, so 2024-12-31 and 2025-01-02 are in the same week
    // although the year differs. A period that is neither week nor month is compared as a day.
    switch (period) {
    case kLegalWeek:
        return LegalWeekMonday(y1, m1, d1) == LegalWeekMonday(y2, m2, d2);
    case kLegalMonth:
        return y1 == y2 && m1 == m2;
    default:
        return y1 == y2 && m1 == m2 && d1 == d2;
    }
}

// The previous year and month are carried from bar to bar by the caller, so labels have to be
// requested in date order.
std::string LegalAxisLabel(int32_t period, const std::string& dateText, int32_t year, int32_t month,
                           int32_t& previousYear, int32_t& previousMonth)
{
    if (period != kLegalMonth)
        return DayAxisLabel(dateText, year, month, previousYear, previousMonth, true);
    // A month chart is labelled only where the year changes: November 2023, December 2023 and
    // January 2024 give "2023", an empty text and "2024". Starting from year 0 makes the first bar
    // carry a label.
    std::string label = year != previousYear ? dateText.substr(0, 4) : std::string();
    previousYear = year;
    previousMonth = month;
    return label;
}

// Sets the averages of the last bar only, from the closes up to and including its own. A bar with
// too little history gets 0: with 20 bars, ma5 and ma20 are filled and ma60 is 0.
void LegalUpdateLastAverages(std::vector<LegalBar>& bars)
{
    if (bars.empty())
        return;
    const size_t n = bars.size();
    auto average = [&](size_t count) -> float {
        if (n < count)
            return 0.0f;
        double sum = 0;
        for (size_t i = n - count; i < n; ++i)
            sum += bars[i].close;
        return float(sum / double(count));
    };
    LegalBar& last = bars.back();
    last.ma5 = average(5);
    last.ma20 = average(20);
    last.ma60 = average(60);
}

// Updates the last bar if the quote is in its period and otherwise appends a bar for the quote. An
// empty series stays empty, because there is no bar to compare with.
void LegalMergeQuote(std::vector<LegalBar>& bars, int32_t period, const LegalQuote& quote)
{
    if (bars.empty())
        return;
    // A quote at a price no stock trades at (a broken feed) changes no bar.
    for (double price : { double(quote.open), double(quote.price), double(quote.dayHigh), double(quote.dayLow) })
        if (!IsStockPrice(price))
            return;
    LegalBar& last = bars.back();
    const std::string date = GetText(107, quote.year, quote.month, quote.day);
    int32_t y = 0, m = 0, d = 0;
    const bool parsed = std::sscanf(last.date.c_str(), "%04d/%02d/%02d", &y, &m, &d) == 3;
    bool same = false;
    // Days are compared as text, with the parsed numbers used only if the preset gives no date
    // text. For weeks and months, a last date that can't be parsed counts as another period and
    // leads to a new bar.
    if (period == kLegalDay)
        same = !date.empty() ? last.date == date
                             : (parsed && LegalSamePeriod(kLegalDay, y, m, d, quote.year, quote.month, quote.day));
    else
        same = parsed && LegalSamePeriod(period, y, m, d, quote.year, quote.month, quote.day);

    if (same) {
        last.close = quote.price;
        // A day's high and low are replaced outright, since the quote covers that whole day. A
        // week or month bar also holds earlier days, so its range can only widen, and its dates
        // move on to the quote's day. The open stays as it was in both cases.
        if (period == kLegalDay) {
            last.high = quote.dayHigh;
            last.low = quote.dayLow;
        } else {
            last.shortDate = GetText(106, quote.month, quote.day);
            last.date = date;
            last.longDate = GetText(103, quote.year, quote.month, quote.day);
            if (quote.dayHigh > last.high)
                last.high = quote.dayHigh;
            if (quote.dayLow < last.low)
                last.low = quote.dayLow;
        }
    } else {
        // Only dates and prices are set here. The axis label, the institutional mark and the three
        // figures keep their defaults, unlike in LegalBuildSeries.
        LegalBar bar;
        bar.shortDate = GetText(106, quote.month, quote.day);
        bar.date = date;
        bar.longDate = GetText(103, quote.year, quote.month, quote.day);
        bar.open = quote.open;
        bar.close = quote.price;
        bar.high = quote.dayHigh;
        bar.low = quote.dayLow;
        bars.push_back(bar);
    }
    // The last close has changed or a bar was added, so the averages are computed again. On a day
    // chart this replaces the averages taken from the record.
    LegalUpdateLastAverages(bars);
}

LegalWindow LegalZoom(int32_t barCount, int32_t visible, int32_t position, float delta)
{
    return daily_candles::Zoom(barCount, visible, position, delta);
}

// Before 09:00 the bars are left alone and the result is false. True means that the quote was
// handed on, even if LegalMergeQuote then refused its prices and changed nothing.
bool LegalMergeQuoteFromOpen(std::vector<LegalBar>& bars, int32_t period, const LegalQuote& quote)
{
    if (bars.empty() || !IsNowAtOrAfter(9, 0))
        return false;
    LegalMergeQuote(bars, period, quote);
    return true;
}

void LegalBuildSeries(const GameCenter& center, int32_t period, std::vector<LegalBar>& bars)
{
    bars.clear();
    const RecordList<GameCenter::CandleChartData>& list =
        period == kLegalWeek ? center.weeklyKLine : period == kLegalMonth ? center.monthlyKLine : center.dailyKLine;
    int32_t previousYear = 0, previousMonth = 0;
    // The K-line lists run oldest to newest.
    for (size_t i = 0; i < list.Count(); ++i) {
        RefPtr<GameCenter::CandleChartData> record = list.At(i);
        if (!record || record->date.size() < 8)
            continue;
        // A bar at prices no stock trades at (a broken reply) makes no day:
        // it would set the price axis to the billions.
        if (!std::all_of(std::begin(kBarPrices), std::end(kBarPrices),
                         [&](float GameCenter::CandleChartData::*price) { return IsStockPrice((*record).*price); }))
            continue;
        const std::string& date = record->date;
        const int32_t year = ChipsDatePart(date, 0, 4), month = ChipsDatePart(date, 4, 2),
                      day = ChipsDatePart(date, 6, 2);
        LegalBar bar;
        // The label is made only after the checks above, so a skipped record can't use up a year
        // or month label that the next bar should carry.
        bar.axisLabel = LegalAxisLabel(period, date, year, month, previousYear, previousMonth);
        bar.shortDate = GetText(106, month, day);
        bar.date = GetText(107, year, month, day);
        bar.longDate = GetText(103, year, month, day);
        bar.open = record->open;
        bar.close = record->close;
        bar.high = record->high;
        bar.low = record->low;
        bar.institutional = true;
        if (period == kLegalDay) {
            // An average no stock trades at is none (0 draws no line).
            bar.ma5 = StockPriceOrNone(record->cell23);
            bar.ma20 = StockPriceOrNone(record->cell25);
            bar.ma60 = StockPriceOrNone(record->cell26);
            // The day's figures are looked up by date in another list. A day without a row there
            // keeps the default figures and still becomes a bar.
            if (RefPtr<GameCenter::CorporateData> row = center.corporateData.FindByName(date)) {
                bar.foreign = row->foreign;
                bar.investmentTrust = row->investment;
                bar.dealer = row->selfEmploy;
            }
            bars.push_back(bar);
        } else {
            bar.foreign = record->foreign;
            bar.investmentTrust = record->investment;
            bar.dealer = record->self;
            bars.push_back(bar);
            // This has to follow the push, because it writes to the last bar. Called once per bar,
            // it gives each one the average as of its own date.
            LegalUpdateLastAverages(bars);
        }
    }
}

// Works on the bars from first up to first + count, cut to the series: with 100 bars, first 90 and
// count 20 cover bars 90 to 99. An empty range returns before valid is set.
LegalScales LegalComputeScales(const std::vector<LegalBar>& bars, int32_t first, int32_t count, int32_t panelHeight)
{
    LegalScales scales;
    const int32_t size = int32_t(std::min<size_t>(bars.size(), size_t(INT32_MAX)));
    first = std::clamp(first, 0, size);
    const int32_t end = std::clamp(first + std::max(count, 0), first, size);
    if (first >= end)
        return scales;
    float high = 0, low = 999999;
    float largestHigh = -1, smallestLow = 0;
    int64_t largest[3] = { -99999999, -99999999, -99999999 };
    int64_t smallest[3] = { 99999999, 99999999, 99999999 };
    for (int32_t i = first; i < end; ++i) {
        const LegalBar& bar = bars[size_t(i)];
        // The averages are drawn on the price axis too, so they widen its range. A missing average
        // of 0 can't raise the high, but it would pull the low to 0 and is skipped there.
        for (float v : { bar.high, bar.ma5, bar.ma20, bar.ma60 })
            high = std::max(high, v);
        low = std::min(low, bar.low);
        for (float v : { bar.ma5, bar.ma20, bar.ma60 })
            if (v > 0)
                low = std::min(low, v);
        // The marks for the highest and lowest bar count from the first visible bar and look at
        // bar prices only. On a tie, the earliest bar keeps the mark.
        if (i == first || bar.high > largestHigh) {
            largestHigh = bar.high;
            scales.highest = i - first;
        }
        if (i == first || bar.low < smallestLow) {
            smallestLow = bar.low;
            scales.lowest = i - first;
        }
        const int32_t figures[3] = { bar.foreign, bar.investmentTrust, bar.dealer };
        for (int k = 0; k < 3; ++k) {
            largest[k] = std::max<int64_t>(largest[k], figures[k]);
            smallest[k] = std::min<int64_t>(smallest[k], figures[k]);
        }
    }
    // The span is placed evenly around the middle of the range. With a high of 110, a low of 100
    // and a span of 20, the axis runs from 115 down to 95.
    const float span = AxisSpanForValue(high - low);
    const float middle = (high + low) / 2;
    scales.priceTop = middle + span / 2;
    scales.priceBottom = middle - span / 2;
    std::string format;
    // One format, chosen by the top price, is used for all ticks, so they show the same number of
    // decimals.
    GetPriceFormat(format, scales.priceTop);
    char text[64];
    // Five ticks divide the panel into quarters from the top down. A height of 200 puts them at 0,
    // 50, 100, 150 and 200.
    for (int k = 0; k <= 4; ++k) {
        const float price = scales.priceTop - float(k) * (scales.priceTop - scales.priceBottom) / 4;
        std::snprintf(text, sizeof text, format.c_str(), double(price));
        scales.ticks.push_back({ text, int32_t(int64_t(panelHeight) * k / 4) });
    }
    // Each row is bounded by its largest absolute figure, so one number serves both directions:
    // figures from -3000 to 1200 give 3000. The limit matters for INT32_MIN, whose absolute value
    // doesn't fit 32 bits.
    for (int k = 0; k < 3; ++k)
        scales.rowBound[k] = int32_t(std::min<int64_t>(std::max(std::llabs(largest[k]), std::llabs(smallest[k])), INT32_MAX));
    scales.valid = true;
    return scales;
}

// Produces five cells per bar, with the newest bar first: date, foreign, investment trust, dealer
// and their sum. Bars without the institutional mark add no cells at all, so the groups of five
// stay aligned.
std::vector<std::string> LegalDetailCells(const std::vector<LegalBar>& bars)
{
    std::vector<std::string> cells;
    for (auto it = bars.rbegin(); it != bars.rend(); ++it) {
        if (!it->institutional)
            continue;
        const int64_t sum = int64_t(it->foreign) + it->investmentTrust + it->dealer;
        cells.push_back(it->shortDate);
        cells.push_back(GetText(16, it->foreign));
        cells.push_back(GetText(16, it->investmentTrust));
        cells.push_back(GetText(16, it->dealer));
        cells.push_back(GetText(16, int32_t(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX))));
    }
    return cells;
}
