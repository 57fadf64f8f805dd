#include "screens/market/MarketQuoteRule.h"

#include "globalfunc/TaiwanTime.h"
#include "net/LumenfallStock.h"

namespace market {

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
    return price <= 0 ? QuoteShow::NoPrice : QuoteShow::Figures;
}

} // namespace market
