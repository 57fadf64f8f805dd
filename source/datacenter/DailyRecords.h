#pragma once

class GameCenter;

// The market history lists that both the daily reset and sign-out empty:
// the convertible-bond overview, the index K-lines, the surprise indexes,
// the net profiles, the treasury shares, the broker net buy and sell lists,
// the broker strategies and the stock-selection stocks, in that order, each
// under its own lock. The two callers empty their other lists around this
// run in their own order.
void ClearMarketHistory(GameCenter& center);
