/*
 * Pairs a list of buying brokers with a list of selling brokers by position and turns the
 * resulting rows into table cells. BuildPairRowSet fills the sides and sums their net units first,
 * and works out the ratios afterwards, because these need the totals and row 0. A ratio with a
 * zero divisor is carried as NaN until ChipsRatioText writes it as "-" or FractionWidth turns it
 * into no width. Nothing is kept between calls.
 */
#include "screens/chips/BrokerPairRows.h"

#include "engine/tables/StringPreset.h"
#include "globalfunc/TextHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

int32_t SharesToUnits(uint32_t shares) { return int32_t(shares / 1000u); }

// Division cuts towards zero, so -1999 shares become -1 unit and anything under 1000 either way
// becomes 0.
int32_t NetSharesToUnits(int32_t shares) { return shares / 1000; }

float ChipsRatio(float numerator, float denominator)
{
    if (denominator == 0.0f)
        return std::numeric_limits<float>::quiet_NaN();
    return numerator / denominator;
}

// The sign is dropped and the result never exceeds the width: 200 with -0.25 gives 50, and with
// 1.5 gives 200.
int32_t FractionWidth(float width, float fraction)
{
    if (!std::isfinite(fraction) || !std::isfinite(width) || width <= 0.0f)
        return 0;
    float w = width * std::fabs(fraction);
    if (w > width)
        w = width;
    return int32_t(w);
}

float BalanceRatio(int32_t buyTotal, int32_t sellTotal)
{
    // Added in 64 bits, since two large totals could overflow 32. Totals of 300 and 100 give 0.75;
    // a zero sum counts as balanced.
    const int64_t sum = int64_t(buyTotal) + int64_t(sellTotal);
    if (sum == 0)
        return 0.5f;
    return float(double(buyTotal) / double(sum));
}

int32_t VolumeAxisMaximum(int64_t largestVolume)
{
    if (largestVolume < 0)
        largestVolume = 0;
    const int64_t step = largestVolume >= 1000 ? 1000 : 100;
    // Goes to the next step strictly above the volume, so 950 gives 1000, 1000 gives 2000 and 0
    // gives 100.
    const int64_t top = (largestVolume / step + 1) * step;
    return top > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : int32_t(top);
}

namespace {

// One side from its entry; `price` is the average the side is ranked by.
void ChipsFillSide(PairSide& side, const GameCenter::BrokerTradeEntry& entry, float price)
{
    side.name = entry.broker_name;
    RemoveChar(side.name, ' ');
    side.id = entry.broker_id;
    side.sellUnits = SharesToUnits(entry.sell_volume);
    side.sellPrice = entry.sell_avg_price;
    side.buyUnits = SharesToUnits(entry.buy_volume);
    side.buyPrice = entry.buy_avg_price;
    side.netUnits = NetSharesToUnits(entry.total);
    side.price = price;
}

// The ratios of one side against its row 0 and its total.
void ChipsSideRatios(PairSide& side, float top, int32_t total)
{
    side.size = ChipsRatio(float(side.netUnits), top);
    side.share = ChipsRatio(float(side.netUnits), float(total));
    side.buyFraction = ChipsRatio(float(side.buyUnits), float(side.buyUnits) + float(side.sellUnits));
}

} // namespace

PairRowSet BuildPairRowSet(const std::vector<GameCenter::BrokerTradeEntry>& buys,
                           const std::vector<GameCenter::BrokerTradeEntry>& sells)
{
    PairRowSet set;
    int64_t buySum = 0;
    int64_t sellSum = 0;
    for (const GameCenter::BrokerTradeEntry& entry : buys) {
        auto row = std::make_unique<PairRow>();
        ChipsFillSide(row->buyer, entry, entry.buy_avg_price);
        buySum += row->buyer.netUnits;
        set.rows.push_back(std::move(row));
    }
    for (size_t i = 0; i < sells.size(); ++i) {
        // Sellers beyond the last buyer get new rows, whose buyer side keeps its defaults.
        if (i >= set.rows.size())
            set.rows.push_back(std::make_unique<PairRow>());
        ChipsFillSide(set.rows[i]->seller, sells[i], sells[i].sell_avg_price);
        sellSum += set.rows[i]->seller.netUnits;
    }
    const int64_t limit = std::numeric_limits<int32_t>::max();
    // Totals are magnitudes, capped to fit 32 bits.
    set.buyTotal = int32_t(std::min<int64_t>(std::llabs(buySum), limit));
    set.sellTotal = int32_t(std::min<int64_t>(std::llabs(sellSum), limit));
    const float buyTop = set.rows.empty() ? 0.0f : float(set.rows[0]->buyer.netUnits);
    const float sellTop = set.rows.empty() ? 0.0f : float(set.rows[0]->seller.netUnits);
    for (auto& row : set.rows) {
        ChipsSideRatios(row->buyer, buyTop, set.buyTotal);
        // Row 0 keeps its sign but the total has none: net units of -500 against a row 0 of -1000
        // and a total of 2000 give a size of 0.5 and a share of -0.25.
        ChipsSideRatios(row->seller, sellTop, set.sellTotal);
    }
    return set;
}

std::string ChipsRatioText(float value)
{
    if (!std::isfinite(value))
        return "-";
    if (value == 0.0f)
        value = 0.0f; // no "-0.00" for an empty side divided by a selling row 0
    return GetText(9, value);
}

std::vector<std::string> PairRowCells(const PairRow& row, ChipsRankingList list)
{
    const PairSide& side = list == kTop15BuyList || list == kPkBuyList ? row.buyer : row.seller;
    switch (list) {
    case kTop15BuyList:
    case kTop15SellList:
        return { side.name, GetText(16, side.netUnits) + GetText(50), ChipsRatioText(side.size),
                 GetText(9, side.price) };
    case kPkBuyList:
    case kPkSellList: {
        // The same text fills two cells; a NaN share stays NaN when multiplied and so reads "-".
        const std::string share = ChipsRatioText(side.share * 100.0f);
        return { share, share, side.name };
    }
    default:
        return {};
    }
}
