/*
 * Turns quote records into the values one convertible-bond row shows. A quote arrives as XML text
 * or from the realtime store, a Take... method copies its match into the row and applies the
 * session rule, and the valuation is then computed again. The steps build on each other: parity
 * needs the stock price, both premiums need parity, and the gap needs the bond's bid and ask.
 * CountMatchedConditions reads parity and gap as last computed, so it belongs after them. Futures
 * quotes touch the futures fields alone.
 */
#include "screens/convertiblebond/ConvertibleBondRow.h"
#include "screens/convertiblebond/ConvertibleBondShared.h"

#include "engine/documents/DataNode.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "net/FeedFields.h"
#include "net/LumenfallFutureStomp.h"
#include "net/LumenfallStock.h"
#include "net/RealtimeStockStore.h"
#include "net/SubscribedStock.h"
#include "screens/frame/MainFrameUI.h"

#include <cmath>
#include <vector>

namespace cbond_row {

// Marks: the thresholds of the five conditions, in test order.
constexpr int32_t kMeasureAAbove = 180;
// Both ends of the parity band count as inside: exactly 70 or 110 earns the mark.
constexpr float kParityLow = 70.0f;
constexpr float kParityHigh = 110.0f;
constexpr float kMeasureBAbove = 90.0f;
constexpr int32_t kMeasureCAtLeast = 2;
// A fraction of the ask, as ComputeGap makes it: bid 100 and ask 102 give about 0.0196 and pass,
// bid 100 and ask 104 give about 0.038 and fail.
constexpr double kGapBelow = 0.03;
// A price this close to the reference is unchanged.
constexpr double kUnchanged = 0.001;

bool ReadQuoteItem(const std::string& text, LumenfallStock& out)
{
    DataNode node;
    size_t position = 0;
    if (text.empty() || !node.ParseXml(text, position))
        return false;
    out.ParseDetails(node, false);
    // These values are dropped: GetMatch is called for its verdict, and the Take... methods read
    // the match again from the record.
    double price = 0, value3 = 0, bid = 0, ask = 0;
    int32_t volume = 0, total = 0;
    std::string time;
    return out.GetMatch(price, volume, total, value3, time, bid, ask);
}

} // namespace cbond_row

double ChangePercent(double price, double reference)
{
    if (reference <= 0)
        return 0;
    // The tolerance is in price units, not per cent: 100.0005 against 100 counts as unchanged,
    // while 105 against 100 gives 5.
    if (std::fabs(price - reference) < cbond_row::kUnchanged)
        return 0;
    return (price - reference) * 100 / reference;
}

BondSessionVerdict JudgeSessionQuote(const LumenfallStock& record, double price)
{
    if (record.TradingSession() != LumenfallStock::kClosedSession)
        return BondSessionVerdict::Keep;
    tm now {};
    GetTaiwanNow(now);
    if (IsContinuousSession(now)) {
        // A match of today is not enough by itself: one from the pre-open or pre-close window is
        // cleared as well.
        const bool regularToday = record.TradingToday() && !record.InPreOpenWindow() && !record.InPreCloseWindow();
        return regularToday ? BondSessionVerdict::Keep : BondSessionVerdict::Clear;
    }
    if (IsPreOpenPeriod(now) || IsClosingAuction(now))
        return BondSessionVerdict::Keep;
    if (IsOpeningAuction(now))
        return BondSessionVerdict::Clear;
    // The price matters in this last case alone. Stocks treat the two clearing verdicts
    // differently, bonds treat them alike.
    return price <= 0 ? BondSessionVerdict::ClearWithoutPrice : BondSessionVerdict::Keep;
}

bool ConvertibleBondRow::PlaceOnScreen(int32_t scrolled, int32_t panelHeight, int32_t& y)
{
    // A row partly above the panel still shows: top 100, height 40 and scroll 120 give y -20 with
    // 20 pixels left. At scroll 140 nothing is left and it is off. y is set in both cases.
    y = top - scrolled;
    onScreen = y < panelHeight && y + height > 0;
    return onScreen;
}

void ConvertibleBondRow::ClearStockQuote()
{
    // Bid, ask and volumes are not part of this reset.
    stockOpen = stockHigh = stockLow = stockPrice = stockChange = 0;
    stockSubId.clear();
    stockChangeText = "-";
}

void ConvertibleBondRow::TakeStockRecord(const LumenfallStock& record)
{
    // The match is read into locals first, so a record without one leaves the row as it was.
    double price = 0, open = 0, bid = 0, ask = 0;
    int32_t volume = 0, total = 0;
    std::string time;
    if (!record.ParseMatch(price, volume, total, open, time, bid, ask))
        return;
    double first = 0, second = 0, reference = 0;
    record.GetBullBearRefPx(first, second, reference);
    stockPrice = price;
    stockVolume1 = volume;
    stockVolume2 = total;
    stockOpen = open;
    stockBid = bid;
    stockAsk = ask;
    record.GetDayHighLow(stockHigh, stockLow);
    if (stockPrice > 0) {
        stockChange = ChangePercent(stockPrice, reference);
        stockChangeText = GetText(kPercentText, stockChange);
    }
    // The verdict comes after the copying because it takes back what was just filled in.
    switch (JudgeSessionQuote(record, stockPrice)) {
    case BondSessionVerdict::Keep: break;
    case BondSessionVerdict::Clear: ClearStockQuote(); break;
    case BondSessionVerdict::ClearWithoutPrice:
        // Outside the sessions a stock without a trade shows its reference.
        ClearStockQuote();
        // Must follow ClearStockQuote, which sets the price to 0.
        stockPrice = reference;
        stockChange = 0;
        stockChangeText = "-";
        break;
    }
    hasQuote = true;
}

void ConvertibleBondRow::UpdateFromStore()
{
    LumenfallStock* record = GetRealtimeStockStore().GetOrCreate(stockId);
    // An empty store record gives way to the main frame's entry for the same stock.
    if (record && record->IsEmpty())
        if (MainFrameUI* frame = MainFrameUI::Instance())
            record = frame->GetStoreEntry(stockId);
    if (record && !record->IsEmpty())
        TakeStockRecord(*record);
    ComputeValuation();
}

void ConvertibleBondRow::ApplyStockQuote(const std::string& quote)
{
    LumenfallStock record;
    if (cbond_row::ReadQuoteItem(quote, record))
        TakeStockRecord(record);
    ComputeValuation();
}

void ConvertibleBondRow::TakeBondRecord(const LumenfallStock& record, bool takeBidAsk)
{
    double price = 0, open = 0, bid = 0, ask = 0;
    int32_t volume = 0, total = 0;
    std::string time;
    if (!record.ParseMatch(price, volume, total, open, time, bid, ask))
        return;
    double first = 0, second = 0;
    record.GetBullBearRefPx(first, second, bondReference);
    bondPrice = price;
    bondVolume1 = volume;
    bondVolume2 = total;
    // Without takeBidAsk the row keeps the bid and ask it has, such as those from the depth texts.
    if (takeBidAsk) {
        bondBid = bid;
        bondAsk = ask;
    }
    if (bondPrice > 0) {
        bondChange = ChangePercent(bondPrice, bondReference);
        bondChangeText = GetText(kPercentText, bondChange);
    }
    // A bond never falls back to its reference price.
    if (JudgeSessionQuote(record, bondPrice) != BondSessionVerdict::Keep) {
        // Bid and ask stay, so the premium at the ask and the gap can still be computed for a bond
        // whose last price is cleared.
        bondPrice = bondChange = 0;
        bondChangeText = "-";
    }
}

void ConvertibleBondRow::ApplyBondQuote(const std::string& quote, bool takeBidAsk)
{
    LumenfallStock record;
    if (cbond_row::ReadQuoteItem(quote, record))
        TakeBondRecord(record, takeBidAsk);
    ComputeValuation();
    ComputeGap();
}

void ConvertibleBondRow::ComputeParityAndPremium(const std::string& bidDepth, const std::string& askDepth)
{
    std::vector<float> numbers;
    SplitToFloats(bidDepth, numbers);
    // A side without numbers keeps its earlier price.
    if (!numbers.empty())
        bondBid = numbers.front();
    SplitToFloats(askDepth, numbers);
    if (!numbers.empty())
        bondAsk = numbers.front();
    ComputeValuation();
    ComputeGap();
}

void ConvertibleBondRow::ComputeValuation()
{
    parity = 0;
    premium = kNoValue;
    if (conversionPrice > 0) {
        // Stock price 45 and conversion price 50 give parity 90. An ask of 94.5 then makes premium
        // 0.05, a fraction, and a last price of 99 makes shownPremiumRate 10, in per cent.
        parity = float(stockPrice * 100 / double(conversionPrice));
        if (const std::optional<double> atAsk = cbond_row::PremiumOverParity(bondAsk, parity))
            premium = float(*atAsk);
    }
    premiumCopy = premium;
    const std::optional<double> last = cbond_row::PremiumOverParity(bondPrice, parity);
    shownPremiumRate = listed && last ? float(*last * 100) : premiumRate;
}

void ConvertibleBondRow::ComputeGap()
{
    gap = kNoValue;
    // Bid 98 and ask 100 give 0.02. Without both sides the gap stays at kNoValue, which also
    // avoids dividing by a zero ask.
    if (bondBid > 0 && bondAsk > 0)
        gap = float(std::fabs((bondAsk - bondBid) / bondAsk));
}

void ConvertibleBondRow::ApplyFutureQuote()
{
    const Subscription* record = LumenfallFutureStomp::FindSubscribedFuture(futuresDestination);
    if (!record)
        return;
    double first = 0, second = 0;
    // The reference is read before the match because the change below is measured against it.
    record->GetBullBearRefPx(first, second, futuresReference);
    double value3 = 0;
    std::string time;
    record->GetMatch(futuresPrice, futuresVolume1, futuresVolume2, value3, time, futuresBid, futuresAsk);
    if (futuresPrice > 0) {
        futuresChange = ChangePercent(futuresPrice, futuresReference);
        futuresChangeText = GetText(kPercentText, futuresChange);
    }
}

void ConvertibleBondRow::CountMatchedConditions()
{
    using namespace cbond_row;
    marks.clear();
    if (measureA > kMeasureAAbove)
        marks += '1';
    if (parity >= kParityLow && parity <= kParityHigh)
        marks += '1';
    if (measureB > kMeasureBAbove)
        marks += '1';
    if (measureC >= kMeasureCAtLeast)
        marks += '1';
    // An unknown gap is 9999 and so fails this test, just as an unknown parity of 0 falls below
    // its band.
    if (std::fabs(double(gap)) < kGapBelow)
        marks += '1';
}
