/*
 * Turns a stock's trades into marked text cells and paints them in a list box. Refresh copies new
 * ticks from the realtime store, EncodeTrade turns each into cells, and TradeList keeps them in
 * one flat vector, oldest first. PaintItem later finds a cell through Cell, which counts rows from
 * the newest, and PaintCell reads the two marks back. Encoder and painter share the mark layout,
 * so a change to one needs the same change in the other.
 */
#include "screens/stocklist/TradeCells.h"

#include "engine/tables/StringPreset.h"
#include "globalfunc/PriceFormat.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/display/DisplayRect.h"
#include "net/RealtimeStockStore.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace tradecells {

namespace {

// Prices closer together than this count as equal, so rounding in the doubles neither colours a
// flat price nor hides a limit.
constexpr double kLimitEpsilon = 0.0001;
const VCColor kCellRed { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1 };
const VCColor kCellGreen { 49 / 255.0f, 169 / 255.0f, 49 / 255.0f, 1 };
const VCColor kCellWhite { 1, 1, 1, 1 };
const VCColor kCellLine { 0.3f, 0.3f, 0.3f, 1 };

char SideMark(double price, double reference)
{
    if (std::fabs(price - reference) < kLimitEpsilon)
        return 'n';
    return price > reference ? 'r' : 'g';
}

// At or beyond a limit: a price passes its limit only by rounding noise. A
// limit of 0 (not known yet) flags nothing.
char LimitFlag(double price, const TradeQuote& quote)
{
    const bool up = quote.limitUp > 0 && price >= quote.limitUp - kLimitEpsilon;
    const bool down = quote.limitDown > 0 && price <= quote.limitDown + kLimitEpsilon;
    // Groups as (up || down) ? '1' : '0'. With limitUp 55, a price of 54.99995 is flagged and
    // 54.95 is not.
    return up || down ? '1' : '0';
}

std::string PriceIn(double price) { return TradedPriceText(price); }

// The flag comes first and the colour second, as PaintCell reads them at positions 0 and 1. Even
// an empty text gives a cell of two characters, which tells it from a cell left blank.
std::string Marked(char flag, char colour, const std::string& text)
{
    std::string cell;
    cell.reserve(text.size() + 2);
    cell += flag;
    cell += colour;
    cell += text;
    return cell;
}

// The side of the trade by where its price lies between bid and ask.
char TradeSide(const StockTick& tick, double reference)
{
    if (tick.bid <= 0 && tick.ask <= 0)
        return SideMark(tick.price, reference);
    // With bid 49.95 and ask 50.00, a trade at 50.00 is 0 from the ask and 0.05 from the bid, so
    // it is 'r'. If just one side is 0, that side lies a whole price away and the other one wins.
    const double toAsk = std::fabs(tick.ask - tick.price);
    const double toBid = std::fabs(tick.price - tick.bid);
    if (toAsk < toBid)
        return 'r';
    if (toBid < toAsk)
        return 'g';
    return 'n';
}

bool TimeIs(const StockTick& tick, const char* hourMinute)
{
    // "YYYY/MM/DD hh:mm:ss": hh:mm at 11.
    return std::strlen(tick.timeText) >= 16 && std::strncmp(tick.timeText + 11, hourMinute, 5) == 0;
}

} // namespace

std::string SharesAsLots(int64_t shares)
{
    const int64_t whole = shares / 1000;
    // 1500 shares give whole 1 and rest 500.
    int64_t rest = shares % 1000;
    if (rest < 0)
        rest = -rest;
    if (rest == 0)
        return std::to_string(whole);
    char text[48];
    // The test for 100 must come before the one for 10, which it also passes. The zero padding
    // keeps the decimal place: 1050 has rest 50 and prints "1.05", 1005 prints "1.005".
    if (rest % 100 == 0)
        std::snprintf(text, sizeof text, "%lld.%lld", static_cast<long long>(whole), static_cast<long long>(rest / 100));
    else if (rest % 10 == 0)
        std::snprintf(text, sizeof text, "%lld.%02lld", static_cast<long long>(whole), static_cast<long long>(rest / 10));
    else
        std::snprintf(text, sizeof text, "%lld.%03lld", static_cast<long long>(whole), static_cast<long long>(rest));
    return text;
}

void EncodeTrade(const StockTick& tick, const TradeQuote& quote, TradePlace place, std::string out[kCellsPerTrade])
{
    const std::string_view time = tick.TimeText();
    // Drops the date and the space after it; a time text of 11 characters or fewer gives an empty
    // cell.
    out[0] = time.size() > 11 ? std::string(time.substr(11)) : std::string();
    auto quoteCell = [&](double value) {
        if (value > 0)
            return Marked(LimitFlag(value, quote), SideMark(value, quote.reference), PriceIn(value));
        if (value < 0)
            return Marked('0', 'n', "- -");
        return Marked('0', 'n', GetText(kMarketPriceText));
    };
    out[1] = quoteCell(tick.bid);
    out[2] = quoteCell(tick.ask);
    out[3] = Marked(LimitFlag(tick.price, quote), SideMark(tick.price, quote.reference), PriceIn(tick.price));
    // Worked out once, so the volume and the order-size cell of a trade share one colour.
    const char side = TradeSide(tick, quote.reference);
    out[4] = Marked('0', side, quote.emerging ? SharesAsLots(tick.volume) : GetText(kIntegerText, tick.volume));
    // Cleared before the early return below, which would otherwise leave old text in a caller's
    // reused array.
    out[5].clear();
    // Only trades the server left unmarked are sized here; the open's first
    // trade and the closing auction's are not orders of one member.
    const bool unmarked = tick.tag <= 0;
    // Being first matters only in the minutes 09:00 and 09:01, and being newest only at 13:30: a
    // first trade at 09:05 is still sized. A trade flagged atClose is never sized.
    if (!unmarked || tick.atClose || (place.first && (TimeIs(tick, "09:00") || TimeIs(tick, "09:01"))) ||
        (place.newest && TimeIs(tick, "13:30")))
        return;
    // Whole lots only: 1500 shares count as 1 lot.
    const int32_t lots = quote.emerging ? tick.volume / 1000 : tick.volume;
    const int32_t text = BigOrderColor(lots, float(tick.price));
    if (text > 0)
        out[5] = Marked('0', side, GetText(text));
}

void PaintCell(VCListBox& list, int32_t column, const DisplayRect& cell, const std::string& text)
{
    VCCanvas& canvas = list.Canvas;
    const VCColor savedColour = canvas.Color;
    // Only the text colour changes (copying the whole style would copy its face name).
    const VCColor savedTextColour = canvas.Font.TextColor;
    // The caller has already put the pen where the text goes. It is kept relative to the list, the
    // coordinates MoveTo is given here, because filling the cell moves it.
    const int32_t penX = canvas.PenX - list.Left;
    const int32_t penY = canvas.PenY - list.Top;
    // A blank order-size cell also comes this way, since it has no marks to read.
    if (column == 0 || text.size() < 2) {
        canvas.DrawText(text);
    } else {
        const VCColor colour = text[1] == 'r' ? kCellRed : text[1] == 'g' ? kCellGreen : kCellWhite;
        if (text[0] == '1') {
            canvas.Color = colour;
            canvas.MoveTo(cell.left, cell.top);
            canvas.FillRect(cell.Width(), cell.Height());
            canvas.Font.TextColor = kCellWhite;
        } else {
            canvas.Font.TextColor = colour;
        }
        canvas.MoveTo(penX, penY);
        canvas.DrawText(text.substr(2));
    }
    // Drawn last so that a filled cell does not cover it; bottom - 1 is the last pixel row inside
    // the cell.
    canvas.Color = kCellLine;
    canvas.MoveTo(cell.left, cell.bottom - 1);
    canvas.LineTo(cell.right, cell.bottom - 1);
    canvas.Color = savedColour;
    canvas.Font.TextColor = savedTextColour;
}

// A count outside 1 to 6 becomes 6. Count and PaintItem divide by it, and Append reads that many
// cells from an array of six.
TradeList::TradeList(int32_t columns) : m_columns(columns < 1 || columns > kCellsPerTrade ? kCellsPerTrade : columns)
{
}

void TradeList::Clear()
{
    // m_code stays, so the next Refresh with the same code lists the stock again from its first
    // trade.
    m_cells.clear();
    m_listed = 0;
    m_fresh.clear();
}

void TradeList::Append(const StockTick& tick, const TradeQuote& quote, TradePlace place)
{
    std::string cells[kCellsPerTrade];
    EncodeTrade(tick, quote, place, cells);
    for (int32_t i = 0; i < m_columns; ++i)
        m_cells.push_back(std::move(cells[i]));
}

bool TradeList::Refresh(const std::string& code, const TradeQuote& quote)
{
    RealtimeStockStore& store = GetRealtimeStockStore();
    // Another stock's trades never continue the ones listed, however many
    // either has.
    bool restarted = false;
    if (code != m_code) {
        restarted = !m_cells.empty();
        Clear();
        m_code = code;
    }
    // The store returns its full count and copies only the ticks from m_listed on: with 10 listed
    // and 12 held, m_fresh gets 2. A total below m_listed means another list has begun.
    const size_t total = store.CopyTicksFrom(code, m_listed, m_fresh);
    if (total < m_listed) {
        restarted = true;
        Clear();
        store.CopyTicksFrom(code, 0, m_fresh);
    }
    // With nothing new, the caller must still hear of a list that was just emptied.
    if (m_fresh.empty())
        return restarted;
    // The newest trade so far is no longer the newest: its closing rule
    // changes, so its cells are written again in place.
    if (m_listed > 0 && m_cells.size() >= size_t(m_columns)) {
        // place.newest stays false here, so a 13:30 trade that was blank as the newest can now get
        // its order size. The tick comes from m_newest because m_fresh holds only later ones.
        std::string cells[kCellsPerTrade];
        TradePlace place;
        place.first = m_listed == 1;
        EncodeTrade(m_newest, quote, place, cells);
        std::copy(cells, cells + m_columns, m_cells.end() - m_columns);
    }
    // No exact reserve here: the list grows by one trade a message, and an
    // exact reserve would move every cell on each one.
    size_t listed = m_listed;
    for (size_t i = 0; i < m_fresh.size(); ++i, ++listed) {
        const StockTick& tick = m_fresh[i];
        if (tick.timeText[0] == '\0')
            continue;
        TradePlace place;
        place.first = listed == 0;
        place.newest = i + 1 == m_fresh.size();
        Append(tick, quote, place);
    }
    m_newest = m_fresh.back();
    m_listed = listed;
    return true;
}

const std::string* TradeList::Cell(size_t row, int32_t column) const
{
    const size_t trades = Count();
    if (row >= trades || column < 0 || column >= m_columns)
        return nullptr;
    // Rows count back from the end: with 3 trades of 6 cells, row 0 column 2 is cell (3 - 1 - 0) *
    // 6 + 2 = 14. The pointer holds only until the next Refresh or Clear.
    return &m_cells[(trades - 1 - row) * size_t(m_columns) + size_t(column)];
}

void TradeList::PaintItem(VCListBox& list, int32_t index, const DisplayRect& cell) const
{
    if (index < 0)
        return;
    // With 6 columns, item 13 is row 2, column 1. An item past the last trade gives null and
    // paints nothing.
    if (const std::string* text = Cell(size_t(index) / size_t(m_columns), index % m_columns))
        PaintCell(list, index % m_columns, cell, *text);
}

} // namespace tradecells
