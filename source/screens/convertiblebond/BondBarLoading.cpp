/*
 * Turns a stock's stored daily rows into a list of chart bars, oldest first, lays a bond's prices
 * over them by date and brings the last bar up to date from live quotes. Build makes the bars, and
 * the merge functions only fill bars that exist, so they must run after it. During the day
 * ApplyTodayQuote reads the stock's live quote, joins it with a bond quote the caller supplies,
 * and refreshes the last bar's indicators. The functions keep no state between calls: the caller
 * owns the list and passes it in.
 */
#include "screens/convertiblebond/BondBarLoading.h"

#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "engine/core/CheckedNumber.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "net/LumenfallStock.h"
#include "net/RealtimeStockStore.h"

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>

namespace {

// Reads one part of a date key: from "20240503", position 4 and count 2 give 5. Build checks the
// key's length first, because substr throws when the start lies past the end.
int32_t BondDatePart(const std::string& key, size_t at, size_t count)
{
    return int32_t(std::atoi(key.substr(at, count).c_str()));
}

// The rows of a list by date; the first of a day wins, as a search by name finds.
template<typename Row>
std::unordered_map<std::string, const Row*> BondRowsByDate(const std::vector<RefPtr<Row>>& rows)
{
    // Holds plain pointers into the rows, so the map must not outlive the list it was made from.
    std::unordered_map<std::string, const Row*> byDate;
    byDate.reserve(rows.size());
    for (const RefPtr<Row>& row : rows) {
        if (row)
            byDate.emplace(row->RecordKey(), row.Get());
    }
    return byDate;
}

// Whether the list runs newest first.
template<typename Row>
bool BondNewestFirst(const std::vector<RefPtr<Row>>& rows)
{
    // Compares the two end rows only, so the list must already run in one direction. Keys compare
    // as text, which matches date order for year-month-day digits. Fewer than two rows, or a null
    // at either end, counts as oldest first.
    return rows.size() > 1 && rows.front() && rows.back() && rows.front()->RecordKey() > rows.back()->RecordKey();
}

} // namespace

namespace bondbars {

std::vector<BondBar> Build(const std::vector<RefPtr<GameCenter::CandleChartData>>& daily,
                           const std::vector<RefPtr<GameCenter::CorporateData>>& corporate,
                           const std::vector<RefPtr<GameCenter::IndicatorData>>& indicators, BarForm form)
{
    const bool analysis = form == BarForm::Analysis;
    const auto corporateByDate = BondRowsByDate(corporate);
    const auto indicatorByDate = BondRowsByDate(indicators);
    const bool reversed = BondNewestFirst(daily);
    std::vector<BondBar> bars;
    // One place more than the rows, for the bar ApplyQuote may append for today.
    bars.reserve(daily.size() + 1);
    int32_t lastMonth = 0, lastYear = 0;
    for (size_t n = 0; n < daily.size(); ++n) {
        const RefPtr<GameCenter::CandleChartData>& record = daily[reversed ? daily.size() - 1 - n : n];
        if (!record || record->date.size() < kDateKeyChars)
            continue;
        const std::string& key = record->date;
        const int32_t year = BondDatePart(key, 0, 4), month = BondDatePart(key, 4, 2), day = BondDatePart(key, 6, 2);
        BondBar bar;
        // Only a bar whose month differs from the bar before gets an axis label: the year if that
        // changed too, else the month. 20231229 followed by 20240102 gives "2024", and 20240201
        // then gives "02". The first bar shows its month, as lastYear is still 0.
        if (month != lastMonth)
            bar.axisLabel = lastYear > 0 && lastYear != year ? key.substr(0, 4) : key.substr(4, 2);
        lastMonth = month;
        lastYear = year;
        bar.dateKey = key;
        bar.shortLabel = GetText(kShortDateText, month, day);
        bar.dateText = analysis ? key.substr(0, 4) + "-" + key.substr(4, 2) + "-" + key.substr(6, 2)
                                : GetText(kFullDateText, year, month, day);
        bar.dateText2 = GetText(kLongDateText, year, month, day);
        bar.open = record->open;
        bar.close = record->close;
        bar.high = record->high;
        bar.low = record->low;
        bar.rawVolume = bar.volume = record->volume;
        bar.screenValue1 = CheckedIntOr<int32_t>(record->cell8, 0);
        bar.screenValue2 = CheckedIntOr<int32_t>(record->cell9, 0);
        bar.amount = record->amount * kValueMillions;
        bar.costWeight3 = record->cell42;
        const auto c = corporateByDate.find(key);
        if (c != corporateByDate.end()) {
            const GameCenter::CorporateData& row = *c->second;
            bar.screenValue6 = row.cell36;
            bar.costWeight1 = row.cell3;
            bar.costWeight2 = row.cell10;
            bar.mainforceTotal = row.mainforceTotal;
            bar.foreign = row.foreign;
            bar.investment = row.investment;
            bar.selfEmploy = row.selfEmploy;
            bar.selfHedging = row.selfHedging;
            // The form decides which fields are filled; those of the other form keep their initial
            // values, as do all corporate fields on a day without a row.
            if (analysis) {
                bar.institutionalSum = row.cell47 + row.cell29 - row.cell49;
            } else {
                bar.screenValue8 = row.cell37;
                bar.screenValue9 = row.cell32;
            }
        }
        const auto ind = indicatorByDate.find(key);
        if (ind != indicatorByDate.end())
            bar.indicatorValue = ind->second->cell6;
        bars.push_back(std::move(bar));
    }
    return bars;
}

// Bars without a bond row of their date keep the bond values they had. A switch to another bond
// must therefore zero them first, as AnalyseCBUI::OnBondTabPress does.
void MergeBondRows(std::vector<BondBar>& bars, const std::vector<RefPtr<GameCenter::CandleChartData>>& bondDaily)
{
    const auto byDate = BondRowsByDate(bondDaily);
    for (BondBar& bar : bars) {
        const auto found = byDate.find(bar.dateKey);
        if (found == byDate.end())
            continue;
        const GameCenter::CandleChartData& row = *found->second;
        bar.bondOpen = row.open;
        bar.bondClose = row.close;
        bar.bondHigh = row.high;
        bar.bondLow = row.low;
        bar.bondVolume = row.volume;
    }
}

bool ReadStockDayQuote(const std::string& code, StockDayQuote& quote)
{
    LumenfallStock* record = code.empty() ? nullptr : GetRealtimeStockStore().GetOrCreate(code);
    if (!record || record->IsEmpty() || !record->TradingToday() || record->InPreOpenWindow())
        return false;
    double price = 0, open = 0, bid = 0, ask = 0, high = 0, low = 0;
    int32_t tick = 0, volume = 0;
    record->GetLastMatch(price, tick, volume, open, quote.time, bid, ask);
    // A low of 0 would stretch the price axis down to nothing.
    if (!record->GetDayHighLow(high, low) || !(high > 0) || !(low > 0))
        high = low = price;
    quote.price = float(price);
    quote.volume = volume;
    quote.open = float(open);
    // The range is widened to hold the last price: a reported high of 101 with a price of 102
    // gives 102.
    quote.dayHigh = float(std::max(high, price));
    quote.dayLow = float(std::min(low, price));
    return true;
}

// Decides whether a bond's matched price counts now; ApplyQuote ignores a result of 0 or less.
// Outside the closed phase the price passes unchanged. In that phase the clock decides, and the
// first matching period wins: continuous trading needs todayOutsideAuctions, the pre-open period
// and closing auction pass the price, the opening auction gives 0, and at other times a negative
// price becomes 0.
double SessionPrice(double price, int32_t phase, bool todayOutsideAuctions)
{
    if (phase != LumenfallStock::kClosedSession)
        return price;
    if (IsContinuousSession())
        return todayOutsideAuctions ? price : 0;
    if (IsPreOpenPeriod() || IsClosingAuction())
        return price;
    if (IsOpeningAuction())
        return 0;
    return price > 0 ? price : 0;
}

bool ReadBondDayQuote(const std::string& code, BondDayQuote& quote)
{
    LumenfallStock* record = code.empty() ? nullptr : GetRealtimeStockStore().GetOrCreate(code);
    if (!record || record->IsEmpty())
        return false;
    double price = -1, open = 0, high = 0, low = 0, bid = 0, ask = 0;
    int32_t volume = 0, total = 0;
    std::string time;
    record->GetDayHighLow(high, low);
    // Parsed into a separate variable so that price keeps its -1, meaning no match, when
    // ParseMatch fails.
    double matched = 0;
    if (record->ParseMatch(matched, volume, total, open, time, bid, ask))
        price = matched;
    const bool todayOutsideAuctions =
        record->TradingToday() && !record->InPreOpenWindow() && !record->InPreCloseWindow();
    quote.open = open;
    quote.high = high;
    quote.low = low;
    quote.last = SessionPrice(price, record->TradingSession(), todayOutsideAuctions);
    quote.volume = total;
    quote.secondTrailing = ask;
    return true;
}

bool ApplyQuote(std::vector<BondBar>& bars, const StockDayQuote& stock, const BondDayQuote& bond)
{
    if (bars.empty())
        return false;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The three date fields are enough: "2024/05/03" passes without a time. A text that yields
    // fewer leaves the bars untouched.
    if (std::sscanf(stock.time.c_str(), "%04d/%02d/%02d %02d:%02d:%02d", &year, &month, &day, &hour, &minute,
                    &second) < 3)
        return false;
    const std::string today = GetText(kFullDateText, year, month, day);
    BondBar* bar = &bars.back();
    if (bar->dateText.compare(0, 10, today) != 0) {
        // The earlier day's bar stays as it is. Growing the list may move its elements, so the
        // pointer is taken again. The open is set only here; a bar that already exists for today
        // keeps its own.
        bars.emplace_back();
        bar = &bars.back();
        bar->open = stock.open;
    }
    bar->shortLabel = GetText(kShortDateText, month, day);
    bar->dateText = today;
    bar->dateText2 = GetText(kLongDateText, year, month, day);
    bar->close = stock.price;
    bar->high = stock.dayHigh;
    bar->low = stock.dayLow;
    bar->volume = stock.volume;
    // Without a usable bond price the bar keeps its earlier bond values instead of dropping to
    // zero.
    if (bond.last > 0) {
        bar->bondOpen = float(bond.open);
        bar->bondClose = float(bond.last);
        bar->bondHigh = float(bond.high);
        bar->bondLow = float(bond.low);
        bar->bondVolume = bond.volume;
    }
    return true;
}

std::vector<BondBar> BuildWithHeldBond(GameCenter* center, const std::string& code, const std::string& bondId,
                                       BarForm form)
{
    std::vector<BondBar> bars;
    if (center && !code.empty())
        bars = Build(RowsOf(center->dailyKLine, code), RowsOf(center->corporateData, code),
                     RowsOf(center->indicators, code), form);
    MergeHeldBond(bars, center, bondId);
    return bars;
}

void MergeHeldBond(std::vector<BondBar>& bars, GameCenter* center, const std::string& bondId)
{
    if (center && !bondId.empty())
        MergeBondRows(bars, RowsOf(center->bondKLine, bondId));
}

// Does nothing before 9:00. True means that the hour and the list allowed an update, not that a
// stock quote was found: the indicators are refreshed either way, after ApplyQuote, since that may
// have added the last bar.
bool ApplyTodayQuote(std::vector<BondBar>& bars, const std::string& code, const BondDayQuote& bond)
{
    constexpr int kOpenHour = 9;
    if (bars.empty() || !IsNowAtOrAfter(kOpenHour, 0))
        return false;
    StockDayQuote quote;
    if (ReadStockDayQuote(code, quote))
        ApplyQuote(bars, quote, bond);
    BondIndicators::UpdateLast(bars);
    return true;
}

} // namespace bondbars
