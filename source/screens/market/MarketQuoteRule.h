#pragma once

#include <ctime>
#include <string>

class LumenfallStock;

namespace market {

// What a quote row of the market lists shows for a stock of the regular
// session ("tradingSession" 1), by the Taiwan clock.
enum class QuoteShow {
    Figures,      // the computed change
    DashNoMatch,  // "- -": in continuous trading without a regular match of today
    DashAuction,  // "- -": opening auction or pre-open period
    NoPrice,      // outside the sessions with no price at all: zero figures
};

// The stock's reference price (the third of "bullBearRefPx") and the price
// of its current match, the reference where the match has none; null when
// the quote store holds no quote of the symbol.
LumenfallStock* ReadQuote(const std::string& symbol, double& reference, double& price);

// `price` is the match price after a missing one was replaced by the
// reference price. Stocks of other sessions always show their figures.
QuoteShow QuoteShowFor(const LumenfallStock& stock, double price, const tm& now);

} // namespace market
