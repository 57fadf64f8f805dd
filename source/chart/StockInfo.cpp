/*
 * Keeps one stock's display state: prices, ready-made texts, colours and today's minute bars.
 * RefreshFromFeed is the entry for quotes; it runs UpdateQuote, which reads the shared realtime
 * record for `code` and falls back to Reset's placeholder when there is no price to show. Minute
 * bars come from that record's text or from a data-center reply, and both paths end in
 * AppendMinuteBars. That step takes its day from matchTime, which UpdateQuote fills, so a quote
 * has to be read before bars can be loaded.
 */
#include "chart/StockInfo.h"

#include "chart/ChartHost.h"
#include "engine/documents/DataNode.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/ChartScale.h"
#include "globalfunc/NumberFormat.h"
#include "globalfunc/PrintfText.h"
#include "globalfunc/StockPrice.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/display/Redraw.h"
#include "net/FeedFields.h"
#include "net/LumenfallKBars.h"
#include "net/RealtimeStockStore.h"

#include <cmath>
#include <cstdio>
#include <tuple>

namespace {

// Display texts.
constexpr int32_t kTextUpArrow = 1;
constexpr int32_t kTextDownArrow = 2;
constexpr int32_t kTextVolumeUnit = 50;
constexpr int32_t kTextFlowLabel = 60;
constexpr int32_t kTextTrialMatch = 71;
constexpr int32_t kTextRegularMatch = 72;
constexpr int32_t kTextHourMinute = 109;

constexpr const char* kSpreadLimitDown = "1";
constexpr const char* kSpreadDown = "2";
constexpr const char* kSpreadUnchanged = "3";
constexpr const char* kSpreadUp = "4";
constexpr const char* kSpreadLimitUp = "5";
// Prices and limits are doubles, so reaching a limit is tested within this margin rather than by
// equality.
constexpr double kLimitTolerance = 0.0001;
constexpr int32_t kMinuteBarPeriod = 1;
constexpr int kSessionOpenHour = 9;

// The minute bars arrive under "mks" in a data-center reply.
constexpr const char* kMinuteBarChild = "mks";

// Per cent of `part` against `base`, 0 for a base of 0 (a quote without a
// reference price yet).
double PercentOf(double part, double base) { return base != 0 ? part / base * 100 : 0.0; }

// Rounding keeps the sign of a value that rounds to zero; nobody wants to
// read "-0.00".
float WithoutNegativeZero(float value) { return value + 0.0f; }

} // namespace

// Clears the figures derived from a quote. With `placeholder` it stops at a "- -" price and keeps
// the exchange and both loaded flags; without it those go too. Neither form touches code, market,
// refPrice, matchTime or stateLabel, and UpdateQuote relies on refPrice surviving.
void StockInfo::Reset(bool placeholder)
{
    flowDiff = 0;
    changePercent = 0;
    basePercent = 0;
    price = limitUp = limitDown = matchBase = dayHigh = dayLow = buyAmount = sellAmount = 0;
    screenValue5 = screenValue6 = 0;
    volume = 0;
    // An even split, which stands until buy or sell counts arrive.
    sellRatio = 50;
    bars.clear();
    volumeText.clear();
    changeText.clear();
    priceText.clear();
    screenText6.clear();
    flowText.clear();
    flowLabel.clear();
    colour = kColourWhite;
    spreadType = kSpreadUnchanged;
    if (placeholder) {
        priceText = "- -";
        return;
    }
    quoteRefreshed = false;
    minuteBarsLoaded = false;
    exchange.clear();
    screenText2.clear();
    tickValues[0] = tickValues[1] = tickValues[3] = 0.1f;
}

// `emerging` is derived from the market here, so setting `market` directly would leave it stale.
// The volume text in UpdateQuote goes by the record's exchange instead.
void StockInfo::SetMarket(const std::string& text)
{
    market = text;
    emerging = market == kEmergingMarket;
}

// Rebuilds the display fields from the realtime record. A missing or empty record leaves the
// previous values standing. The raw figures are read first, then the texts are made from them, and
// last the session may replace the result with a placeholder.
void StockInfo::UpdateQuote()
{
    LumenfallStock* record = GetRealtimeStockStore().GetOrCreate(code);
    if (!record || record->IsEmpty())
        return;
    record->GetBullBearRefPx(limitUp, limitDown, refPrice);
    int32_t tickVolume = 0;
    double unused1 = 0, unused2 = 0;
    record->ParseMatch(price, tickVolume, volume, matchBase, matchTime, unused1, unused2);
    record->GetDayHighLow(dayHigh, dayLow);
    record->GetExchange(exchange);
    // A price or reference no stock trades at shows as no price, not as a
    // move of billions.
    if (!IsStockPrice(price) || !IsStockPrice(refPrice)) {
        Reset(true);
        return;
    }

    priceText = PrintfText("%.02f ", price);
    std::string unit = GetText(kTextVolumeUnit);
    if (exchange == LumenfallStock::kEmergingExchange) {
        // Emerging stocks trade in shares: shown as lots with up to three decimals.
        FormatMsAsSeconds(volume, volumeText);
        volumeText += unit;
    } else {
        volumeText = PrintfText("%d%s", volume, unit.c_str());
    }

    // The percentage is taken from the already rounded change, so the two figures shown agree:
    // 101.5 against 100 gives 1.50 and 1.50%. The base percentage below stays unrounded.
    float change = WithoutNegativeZero(RoundToDecimals(2, float(price - refPrice)));
    float percent = WithoutNegativeZero(RoundToDecimals(2, float(PercentOf(change, refPrice))));
    changePercent = percent;
    basePercent = float(PercentOf(price - matchBase, matchBase));

    colour = kColourWhite;
    // A negative number prints its own minus sign, so only a rise needs a format with an explicit
    // plus.
    const char* format = "%.02f(%.02f%%)%s";
    std::string arrow;
    if (change > 0) {
        arrow = GetText(kTextUpArrow);
        format = "+%.02f(+%.02f%%)%s";
        colour = kColourUp;
    } else if (change < 0) {
        arrow = GetText(kTextDownArrow);
        colour = kColourDown;
    }
    spreadType = kSpreadUnchanged;
    // Works on the unrounded prices, unlike the arrow above. At a limit the text colour goes back
    // to white, and spreadType carries the direction.
    if (price > refPrice) {
        spreadType = kSpreadUp;
        if (std::fabs(price - limitUp) < kLimitTolerance) {
            spreadType = kSpreadLimitUp;
            colour = kColourWhite;
        }
    } else if (price < refPrice) {
        spreadType = kSpreadDown;
        if (std::fabs(price - limitDown) < kLimitTolerance) {
            spreadType = kSpreadLimitDown;
            colour = kColourWhite;
        }
    }
    changeText = PrintfText(format, double(change), double(percent), arrow.c_str());

    int32_t buy = 0, sell = 0;
    record->GetBuySell(buy, sell);
    // Summed in 64 bits so that two large counts cannot overflow. Buy 30 and sell 10 give a sell
    // ratio of 25; with no counts the earlier ratio stays.
    int64_t counts = int64_t(buy) + sell;
    if (counts > 0)
        sellRatio = float(double(sell) * 100 / double(counts));
    buyAmount = sellAmount = 0;
    record->GetBuySellAmount(buyAmount, sellAmount);

    flowLabel = GetText(kTextFlowLabel);
    flowDiff = float(buyAmount - sellAmount);
    if (buyAmount > sellAmount)
        flowLabel += "+";
    else if (buyAmount < sellAmount)
        flowLabel += "-";
    // Only the size is formatted here, as the sign already stands at the end of flowLabel.
    FormatAmountWithUnit(flowText, 2, false, std::fabs(double(flowDiff)));

    stateLabel.clear();
    // From here on the clock decides, and only for a record whose session is closed; for other
    // sessions the quote stands as built, with an empty state label.
    if (record->TradingSession() != LumenfallStock::kClosedSession)
        return;
    tm now {};
    GetTaiwanNow(now);
    // In continuous trading the quote is kept only if the record trades today and is outside its
    // pre-open and pre-close windows; otherwise the placeholder shows.
    if (IsContinuousSession(now)) {
        if (record->TradingToday() && !record->InPreOpenWindow() && !record->InPreCloseWindow())
            stateLabel = GetText(kTextRegularMatch);
        else
            Reset(true);
    } else if (IsPreOpenPeriod(now) || IsClosingAuction(now)) {
        stateLabel = GetText(kTextTrialMatch);
    } else if (IsOpeningAuction(now)) {
        Reset(true);
    } else {
        // Outside the sessions the stock shows as unchanged at its reference price. Reset has just
        // zeroed `price`, so refPrice, which it leaves alone, takes its place; the texts are then
        // written over the placeholder.
        Reset(true);
        if (!(price > 0))
            price = refPrice;
        priceText = PrintfText("%.02f ", price);
        changeText = "0.00(0.00%)";
    }
}

// Updates the quote and marks it refreshed, even when the record was still empty and nothing could
// be read. The mark then means that a refresh ran, not that a price exists.
void StockInfo::RefreshFromFeed()
{
    LumenfallStock* record = GetRealtimeStockStore().GetOrCreate(code);
    if (!record)
        return;
    // An empty record has no data yet, so the host is asked to watch the code; a later refresh can
    // then find it filled.
    if (record->IsEmpty()) {
        if (IChartHost* host = GetChartHost())
            host->WatchCode(code);
    }
    // Has to be created before UpdateQuote so that it holds the state from before the update. The
    // tuple names the values whose change counts, quoteRefreshed among them, so that is set while
    // this object is still alive.
    RedrawWhenChanged redraw([this] {
        return std::make_tuple(price, volume, matchTime, dayHigh, dayLow, refPrice, limitUp, limitDown, matchBase,
                               exchange, priceText, changeText, volumeText, colour, spreadType, sellRatio,
                               flowLabel, flowText, stateLabel, quoteRefreshed);
    });
    UpdateQuote();
    quoteRefreshed = true;
}

// The reference is narrowed to float before comparing. Otherwise 10.1f, slightly above the double
// 10.1 once widened, would be coloured as a rise at an unchanged price.
VCColor StockInfo::PriceColor(float value) const
{
    float reference = float(refPrice);
    if (value > reference)
        return { 0.882353f, 0.231373f, 0.231373f, 1.0f };
    if (value < reference)
        return { 0.192157f, 0.662745f, 0.192157f, 1.0f };
    return { 1, 1, 1, 1 };
}

void StockInfo::LoadTodayMinuteBars()
{
    bars.clear();
    // Set ahead of the early returns, so it also holds when the load ends with no bars.
    minuteBarsLoaded = true;
    LumenfallStock* record = GetRealtimeStockStore().GetOrCreate(code);
    if (!record)
        return;
    IChartHost* host = GetChartHost();
    tm now {};
    GetTaiwanNow(now);
    // Before and during the opening auction of a trading day the list stays empty. The day filter
    // in AppendMinuteBars follows the latest match, not the clock, so it would not by itself keep
    // out an earlier day's bars.
    if (host && host->IsTradingDay() && (IsOpeningAuction(now) || IsPreOpenPeriod(now)))
        return;
    std::string body = record->GetKBarsText(kMinuteBarPeriod);
    if (body.empty())
        return;
    LumenfallKBars entries;
    LumenfallKBars::ParseText(entries, body);
    AppendMinuteBars(entries.Bars());
}

void StockInfo::LoadMinuteBars(DataNode& reply)
{
    bars.clear();
    minuteBarsLoaded = true;
    std::vector<KBarRecord> entries;
    // FindChild starts the walk and NextChild continues it on the same reply node, so the loop
    // body must not begin another search on `reply`.
    for (DataNode* child = reply.FindChild(kMinuteBarChild); child; child = reply.NextChild()) {
        KBarRecord entry;
        LumenfallKBars::ParseBar(*child, entry);
        entries.push_back(std::move(entry));
    }
    AppendMinuteBars(entries);
}

// Keeps the entries of the latest match's day, in strictly rising time order. The order check
// starts afresh with each call, so callers clear `bars` first.
void StockInfo::AppendMinuteBars(const std::vector<KBarRecord>& entries)
{
    // The day of the latest match, "YYYY/MM/DD ...": without one there is no
    // day to keep bars of.
    if (matchTime.size() < 10)
        return;
    // Drops the slashes, turning YYYY/MM/DD into the YYYYMMDD form that entry dates are compared
    // with.
    std::string dayKey = matchTime.substr(0, 4) + matchTime.substr(5, 2) + matchTime.substr(8, 2);
    int year = 0, month = 0, day = 0;
    if (std::sscanf(matchTime.c_str(), "%04d/%02d/%02d", &year, &month, &day) != 3)
        return;
    // 09:00:00 of that day in Taiwan, as the entries' times are.
    int64_t dayStart = TaiwanEpochSeconds(year, month, day, kSessionOpenHour, 0, 0);
    int64_t lastOffset = 0;
    for (const KBarRecord& entry : entries) {
        if (entry.date != dayKey)
            continue;
        int hour = 0, minute = 0;
        // The text time serves the label alone; if it cannot be read, hour and minute stay 0.
        // Position and order come from entry.time.
        std::sscanf(entry.hhmm.c_str(), "%02d%02d", &hour, &minute);
        int64_t offset = entry.time - dayStart;
        // Drops repeated and out-of-order entries. As lastOffset starts at 0, an entry at exactly
        // 09:00:00 or earlier is dropped too.
        if (offset <= lastOffset)
            continue;
        ChartBar bar;
        bar.shortLabel = GetText(kTextHourMinute, hour, minute);
        bar.open = float(entry.open);
        bar.high = float(entry.high);
        bar.low = float(entry.low);
        bar.close = float(entry.close);
        bar.avgPrice = float(entry.avgPrice);
        bar.volume = entry.volume;
        // Seconds since 09:00:00: a bar at 09:01 gets 60, one at 13:30 gets 16200.
        bar.timeOffset = int32_t(offset);
        bars.push_back(std::move(bar));
        lastOffset = offset;
    }
}
