#pragma once

#include "net/StockTick.h"

#include <cstdint>
#include <string>

class VCListBox;
struct DisplayRect;

// The day's trades as six list cells per trade (time, bid, ask, price,
// volume, order size), shared by every screen that lists a stock's trades.
// Cells 1 to 5 carry two marks before their text: a flag ("1": the price is
// at a daily limit, the cell is filled with its colour) and a colour ("r"
// rise, "g" fall, anything else flat). Cell 0 is the time as it stands.
namespace tradecells {

constexpr int32_t kCellsPerTrade = 6;
constexpr int32_t kMarketPriceText = 147; // a bid or ask of 0: a market order
constexpr int32_t kIntegerText = 16;
constexpr int32_t kBigOrderText = 169;

// What the cells are measured against.
struct TradeQuote {
    double reference { 0 };
    double limitUp { 0 };
    double limitDown { 0 };
    bool emerging { false }; // volumes in shares, shown as lots with decimals
};

// Where the trade lies in the day's list: the day's first trade and the
// newest one lose their order-size cell at the open and at the close.
struct TradePlace {
    bool first { false };
    bool newest { false };
};

// Writes the six cells of one trade into out[0..5].
void EncodeTrade(const StockTick& tick, const TradeQuote& quote, TradePlace place, std::string out[kCellsPerTrade]);

// Shares as lots of 1,000 with 3, 2, 1 or 0 decimals by trailing zeros
// (1500 -> "1.5", 2000 -> "2").
std::string SharesAsLots(int64_t shares);

// Draws one encoded cell into `list` at `cell` (list coordinates): `column`
// 0 as stored, the others by their marks; a grey line along its bottom.
// The list's font colour is restored after.
void PaintCell(VCListBox& list, int32_t column, const DisplayRect& cell, const std::string& text);

} // namespace tradecells
