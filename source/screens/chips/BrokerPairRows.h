#pragma once

#include "datacenter/GameCenter.h"
#include "datacenter/records/RankingRecords.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One side of a line of the broker ranking: the branch, its units and
// average prices, its net units and the ratios drawn from them.
struct PairSide {
    std::string name;
    std::string id;
    int32_t sellUnits { 0 };
    float sellPrice { 0 };
    int32_t buyUnits { 0 };
    float buyPrice { 0 };
    int32_t netUnits { 0 };
    float size { 0 };
    float share { 0 };
    float buyFraction { 0 };
    float price { 0 }; // the buy price of a buyer, the sell price of a seller
};

// One line of the broker ranking: the i-th buyer beside the i-th seller.
// Units are shares / 1000. A ratio whose divisor is 0 (row 0 without net
// units, a side total of 0, a branch without buy and sell units) is stored
// as NaN: its bar is empty and its text "-".
struct PairRow {
    PairSide buyer;
    PairSide seller;
};

// The pair rows of a ranking and the absolute net-unit sums of each side.
struct PairRowSet {
    std::vector<std::unique_ptr<PairRow>> rows;
    int32_t buyTotal { 0 };
    int32_t sellTotal { 0 };
};

// Pairs buyers with sellers; the longer list gives the row count.
PairRowSet BuildPairRowSet(const std::vector<GameCenter::BrokerTradeEntry>& buys,
                           const std::vector<GameCenter::BrokerTradeEntry>& sells);

// Shares to units: unsigned volumes divide down, the signed net truncates
// toward zero (-2,500 shares is -2 units).
int32_t SharesToUnits(uint32_t shares);
int32_t NetSharesToUnits(int32_t shares);

// numerator / denominator, NaN for a zero denominator.
float ChipsRatio(float numerator, float denominator);
// The pixel width of a bar `fraction` of `width` long: 0 for a fraction that
// is not finite, and never wider than `width` nor negative.
int32_t FractionWidth(float width, float fraction);
// The buy side's part of the balance bar: 0.5 when both totals are 0.
float BalanceRatio(int32_t buyTotal, int32_t sellTotal);

// Top of the volume axis: the next multiple of 1000 above the largest
// volume (of 100 below 1000), so always above it.
int32_t VolumeAxisMaximum(int64_t largestVolume);

// Text 9 of a ratio, "-" for one that is not finite (a zero divisor).
std::string ChipsRatioText(float value);

// The four ranking lists of the chips page, in cell order row by row.
enum ChipsRankingList : int32_t { kTop15BuyList = 0, kTop15SellList, kPkBuyList, kPkSellList, kRankingListCount };
// The cells one pair row adds to a ranking list.
std::vector<std::string> PairRowCells(const PairRow& row, ChipsRankingList list);
