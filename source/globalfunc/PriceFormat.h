#pragma once

#include <string>
#include <utility>

// Prices by the tick bands of the Taiwan stock market:
//   below 10: 0.01 | 10-50: 0.05 | 50-100: 0.1 | 100-500: 0.5 | 500-1000: 1 | 1000 up: 5

// (tick above the price, tick below it). At a band edge the tick above is the
// upper band's and the one below the lower band's: 10 gives (0.05, 0.01).
// Each carries 0.0000005 extra so a price stepped by ticks never prints a
// hair below the band's grid.
std::pair<float, float> GetTickSizes(float price);

// The band's printf format ("%.02f", "%.01f" or "%.0f"); returns the band's
// tick in hundredths (1, 5, 10, 50, 100 or 500).
int GetPriceFormat(std::string& format, float price);

// The price with two decimals below 50, one below 500, none from 500 on.
void FormatPrice(std::string& out, float price);

// A traded price in its band's format, with as many more decimals (up to
// two) as its own hundredths need: an ETF's finer ticks (403.95, 58.25) keep
// the digits the band's format would drop, 110 stays "110.0".
std::string TradedPriceText(double price);

// Raises `target` to `base` plus the next whole multiple of n ticks (the
// base's tick). Outputs the new target and base and the base's format.
void RoundUpByTicks(int n, float& targetOut, float& baseOut, std::string& format, float target, float base);

// Marks a trade by its value (lots x price x 1000): display text 169 for a
// big order, 161 for a medium one, -1 for neither.
int BigOrderColor(int lots, float price);
