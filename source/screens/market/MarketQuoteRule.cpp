/*
 * Reads a stock's prices and decides whether a quote row shows figures or dashes. ReadQuote takes
 * the quote from the realtime store and puts the reference price in for a missing match.
 * QuoteShowFor then takes that price and the clock time, and its checks run in order: the first
 * that applies decides.
 */
#include "screens/market/MarketQuoteRule.h"

#include "globalfunc/TaiwanTime.h"
#include "net/LumenfallStock.h"
#include "net/RealtimeStockStore.h"

namespace market {

LumenfallStock* ReadQuote(const std::string& symbol, double& reference, double& price)
{
    LumenfallStock* stock = GetRealtimeStockStore().GetOrCreate(symbol);
    // An empty entry counts as no quote, and both outputs then keep the caller's values.
    if (!stock || stock->IsEmpty())
        return nullptr;
    double first = 0, second = 0, value3 = 0, bid = 0, ask = 0;
    int32_t volume = 0, total = 0;
    std::string time;
    reference = price = 0;
    stock->GetBullBearRefPx(first, second, reference);
    stock->ParseMatch(price, volume, total, value3, time, bid, ask);
    if (price <= 0)
        price = reference;
    return stock;
}

QuoteShow QuoteShowFor(const LumenfallStock& stock, double price, const tm& now)
{
    if (stock.TradingSession() != 1)
        return QuoteShow::Figures;
    if (IsContinuousSession(now))
        return !stock.TradingToday() || stock.InPreOpenWindow() || stock.InPreCloseWindow() ? QuoteShow::DashNoMatch
                                                                                             : QuoteShow::Figures;
    if (IsPreOpenPeriod(now))
        return QuoteShow::DashAuction;
    if (IsClosingAuction(now))
        return QuoteShow::Figures;
    if (IsOpeningAuction(now))
        return QuoteShow::DashAuction;
    // With the price from ReadQuote, zero here means that the reference was missing as well.
    return price <= 0 ? QuoteShow::NoPrice : QuoteShow::Figures;
}

} // namespace market
