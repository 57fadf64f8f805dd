#pragma once

#include "net/StockTick.h"

#include <cstdint>
#include <string>
#include <vector>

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

// One stock's trades as cells, kept up to date by appending: each refresh
// encodes only the trades the quote store added since the last one (and the
// previous newest trade again, whose closing rule changed). `columns` cells
// per trade: 6, or 5 for lists without the order-size cell. Main thread.
class TradeList {
public:
    explicit TradeList(int32_t columns = kCellsPerTrade);
    // True when the list changed. Another code, or a store list shorter than
    // what is listed (a new day), lists it again from the start.
    bool Refresh(const std::string& code, const TradeQuote& quote);
    void Clear();
    int32_t Columns() const { return m_columns; }
    size_t Count() const { return m_cells.size() / size_t(m_columns); }
    // The cells, oldest trade first.
    const std::vector<std::string>& Cells() const { return m_cells; }
    // Cell `column` of the trade `row` places from the newest; null outside.
    const std::string* Cell(size_t row, int32_t column) const;
    // The list box item `index` (rows newest first) painted into `cell`.
    void PaintItem(VCListBox& list, int32_t index, const DisplayRect& cell) const;

private:
    void Append(const StockTick& tick, const TradeQuote& quote, TradePlace place);

    int32_t m_columns;
    std::vector<std::string> m_cells;
    size_t m_listed { 0 };
    std::string m_code; // the stock whose trades are listed
    std::vector<StockTick> m_fresh;
    StockTick m_newest {};
};

} // namespace tradecells
