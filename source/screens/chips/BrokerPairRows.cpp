#include "screens/chips/BrokerPairRows.h"

#include "engine/tables/StringPreset.h"
#include "globalfunc/TextHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

int32_t SharesToUnits(uint32_t shares) { return int32_t(shares / 1000u); }

int32_t NetSharesToUnits(int32_t shares) { return shares / 1000; }

float ChipsRatio(float numerator, float denominator)
{
    if (denominator == 0.0f)
        return std::numeric_limits<float>::quiet_NaN();
    return numerator / denominator;
}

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
    const int64_t top = (largestVolume / step + 1) * step;
    return top > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : int32_t(top);
}

namespace {

void ChipsFillBuyer(PairRow& row, const GameCenter::BrokerTradeEntry& entry)
{
    row.buyerName = entry.broker_name;
    RemoveChar(row.buyerName, ' ');
    row.buyerId = entry.broker_id;
    row.buyerSellUnits = SharesToUnits(entry.sell_volume);
    row.buyerSellPrice = entry.sell_avg_price;
    row.buyerBuyUnits = SharesToUnits(entry.buy_volume);
    row.buyerBuyPrice = entry.buy_avg_price;
    row.buyerNetUnits = NetSharesToUnits(entry.total);
    row.buyerPrice = entry.buy_avg_price;
}

void ChipsFillSeller(PairRow& row, const GameCenter::BrokerTradeEntry& entry)
{
    row.sellerName = entry.broker_name;
    RemoveChar(row.sellerName, ' ');
    row.sellerId = entry.broker_id;
    row.sellerSellUnits = SharesToUnits(entry.sell_volume);
    row.sellerSellPrice = entry.sell_avg_price;
    row.sellerBuyUnits = SharesToUnits(entry.buy_volume);
    row.sellerBuyPrice = entry.buy_avg_price;
    row.sellerNetUnits = NetSharesToUnits(entry.total);
    row.sellerPrice = entry.sell_avg_price;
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
        ChipsFillBuyer(*row, entry);
        buySum += row->buyerNetUnits;
        set.rows.push_back(std::move(row));
    }
    for (size_t i = 0; i < sells.size(); ++i) {
        if (i >= set.rows.size())
            set.rows.push_back(std::make_unique<PairRow>());
        ChipsFillSeller(*set.rows[i], sells[i]);
        sellSum += set.rows[i]->sellerNetUnits;
    }
    const int64_t limit = std::numeric_limits<int32_t>::max();
    set.buyTotal = int32_t(std::min<int64_t>(std::llabs(buySum), limit));
    set.sellTotal = int32_t(std::min<int64_t>(std::llabs(sellSum), limit));
    const float buyTop = set.rows.empty() ? 0.0f : float(set.rows[0]->buyerNetUnits);
    const float sellTop = set.rows.empty() ? 0.0f : float(set.rows[0]->sellerNetUnits);
    for (auto& row : set.rows) {
        row->buyerSize = ChipsRatio(float(row->buyerNetUnits), buyTop);
        row->buyerShare = ChipsRatio(float(row->buyerNetUnits), float(set.buyTotal));
        row->buyerBuyFraction =
            ChipsRatio(float(row->buyerBuyUnits), float(row->buyerBuyUnits) + float(row->buyerSellUnits));
        row->sellerSize = ChipsRatio(float(row->sellerNetUnits), sellTop);
        row->sellerShare = ChipsRatio(float(row->sellerNetUnits), float(set.sellTotal));
        row->sellerBuyFraction =
            ChipsRatio(float(row->sellerBuyUnits), float(row->sellerBuyUnits) + float(row->sellerSellUnits));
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
    switch (list) {
    case kTop15BuyList:
        return { row.buyerName, GetText(16, row.buyerNetUnits) + GetText(50), ChipsRatioText(row.buyerSize),
                 GetText(9, row.buyerPrice) };
    case kTop15SellList:
        return { row.sellerName, GetText(16, row.sellerNetUnits) + GetText(50), ChipsRatioText(row.sellerSize),
                 GetText(9, row.sellerPrice) };
    case kPkBuyList: {
        const std::string share = ChipsRatioText(row.buyerShare * 100.0f);
        return { share, share, row.buyerName };
    }
    case kPkSellList: {
        const std::string share = ChipsRatioText(row.sellerShare * 100.0f);
        return { share, share, row.sellerName };
    }
    default:
        return {};
    }
}
