#pragma once

#include "chart/BondBar.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A price-axis text and its offset from the chart's top.
struct BondPriceLabel {
    std::string text;
    int32_t offset { 0 };
};

// A symmetric range: (+A, -A).
struct BondLimit {
    int32_t top { 0 };
    int32_t bottom { 0 };
};

// The scales of the bond K-line screen's charts over the bars in view: the
// main candle chart, the bond's candles and volume and the indicator kinds.
// Slots are counted from the first bar in view.
struct BondChartRanges {
    float priceTop { 0 }, priceBottom { 0 };
    std::vector<BondPriceLabel> priceLabels;
    int32_t highestIndex { 0 }, lowestIndex { 0 };
    int32_t volumeTop { 0 };
    // False when no bar in view holds a bond price: the bond chart then has
    // no scale and no marks.
    bool bondPricesInView { false };
    float bondPriceTop { 0 }, bondPriceBottom { 0 };
    int32_t bondVolumeTop { 0 };
    int32_t bondHighestIndex { 0 }, bondLowestIndex { 0 };
    BondLimit mainForceLimit;
    BondLimit foreignLimit;
    BondLimit investmentLimit;
    BondLimit dealerLimit;
    int32_t corporateCol37Top { 0 };
    int32_t corporateCol32Top { 0 };
    BondLimit indicatorCol6Limit;
    float macdTop { 0 }, macdBottom { 0 };
    float kdTop { 110 }, kdBottom { -10 };
    float rsiTop { 100 }, rsiBottom { 0 };
    // Both 0 when no DMI value in view is positive (an empty scale).
    float dmiTop { 0 }, dmiBottom { 0 };
    float biasTop { 0 }, biasBottom { 0 };
};

// The ranges over bars[first .. first + visibleCount - 1], stopping at the
// last bar (a zoom may ask for more slots than there are bars). The price
// labels' offsets are scaled to a chart of `chartHeight` pixels. An empty
// view leaves every range at its start.
BondChartRanges ComputeBondChartRanges(const std::vector<BondBar>& bars, int32_t first, int32_t visibleCount,
                                       int32_t chartHeight);
