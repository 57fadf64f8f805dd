#pragma once

// No stock of the market trades at NT$100,000 or more (the top tick band
// starts at 1000): a price outside [0, kMostStockPrice) came from a broken
// reply or feed and is shown as no price. NaN is no price either.
constexpr double kMostStockPrice = 100000;
inline bool IsStockPrice(double price) { return price >= 0 && price < kMostStockPrice; }
