#pragma once

#include "datacenter/GameCenter.h"
#include "datacenter/records/RankingRecords.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One line of the broker ranking: the i-th buyer beside the i-th seller.
// Units are shares / 1000. A ratio whose divisor is 0 (row 0 without net
// units, a side total of 0, a branch without buy and sell units) is stored
// as NaN: its bar is empty and its text "-".
struct PairRow {
    std::string buyerName;
    std::string buyerId;
    int32_t buyerSellUnits { 0 };
    float buyerSellPrice { 0 };
    int32_t buyerBuyUnits { 0 };
    float buyerBuyPrice { 0 };
    int32_t buyerNetUnits { 0 };
    float buyerSize { 0 };
    float buyerShare { 0 };
    float buyerBuyFraction { 0 };
    float buyerPrice { 0 };
    std::string sellerName;
    std::string sellerId;
    int32_t sellerSellUnits { 0 };
    float sellerSellPrice { 0 };
    int32_t sellerBuyUnits { 0 };
    float sellerBuyPrice { 0 };
    int32_t sellerNetUnits { 0 };
    float sellerSize { 0 };
    float sellerShare { 0 };
    float sellerBuyFraction { 0 };
    float sellerPrice { 0 };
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
