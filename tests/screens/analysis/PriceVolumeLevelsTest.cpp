// The price-volume page's level walk and lookups: the tick bands, the
// levels of a range (equal rows, taller rows where the band's tick is
// coarser), and ranges from bad quotes that must stay small.
#include "screens/analysis/AnalysePriceUI.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Texts(const std::vector<PriceLevelBin>& bins)
{
    std::vector<std::string> texts;
    for (const PriceLevelBin& bin : bins)
        texts.push_back(bin.priceText);
    return texts;
}

} // namespace

TEST(PriceVolumeLevels, TickBandsByHundredths)
{
    const struct {
        int32_t hundredths;
        int32_t tick;
    } cases[] = {
        { -5, 0 },     { 0, 0 },        { 1, 0 },         { 2, 1 },          { 1000, 1 },   { 1001, 5 },
        { 5000, 5 },   { 5001, 10 },    { 10000, 10 },    { 10050, 50 },     { 50000, 50 }, { 50001, 100 },
        { 100000, 100 }, { 100001, 500 }, { 999900, 500 }, { 999901, 0 },    { 2000000000, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(pricevolume::LevelTick(c.hundredths), c.tick) << c.hundredths;
}

TEST(PriceVolumeLevels, RangeAtOneTickGivesEqualRowsHighestFirst)
{
    const std::vector<PriceLevelBin> bins = pricevolume::WalkLevels(12.30f, 12.50f, 5, 500.0f, "%.02f");
    EXPECT_EQ(Texts(bins), (std::vector<std::string> { "12.50", "12.45", "12.40", "12.35", "12.30" }));
    float total = 0;
    for (const PriceLevelBin& bin : bins) {
        EXPECT_FLOAT_EQ(bin.height, 100.0f);
        total += bin.height;
    }
    EXPECT_FLOAT_EQ(total, 500.0f);
}

TEST(PriceVolumeLevels, RangeAcrossTwoBandsMakesTheCoarserRowsTaller)
{
    const std::vector<PriceLevelBin> bins = pricevolume::WalkLevels(9.95f, 10.10f, 1, 160.0f, "%.02f");
    EXPECT_EQ(Texts(bins), (std::vector<std::string> { "10.10", "10.05", "10.00", "9.99", "9.98", "9.97", "9.96",
                                                       "9.95" }));
    ASSERT_EQ(bins.size(), 8u);
    // 15 steps of one hundredth share 160 px: 10 px a hundredth.
    EXPECT_FLOAT_EQ(bins[0].height, 50.0f);
    EXPECT_FLOAT_EQ(bins[1].height, 50.0f);
    for (size_t i = 2; i < bins.size(); ++i)
        EXPECT_FLOAT_EQ(bins[i].height, 10.0f);
}

TEST(PriceVolumeLevels, BadRangesStaySmall)
{
    const struct {
        float low, high;
        int32_t step;
        size_t most;
    } cases[] = {
        { 0.0f, 12.0f, 1, 0 },          // no low: nothing
        { -3.0f, 12.0f, 1, 0 },
        { 12.0f, 0.0f, 1, 0 },          // upside down
        { 12.0f, -1.0f, 5, 0 },
        { 0.01f, 9999.0f, 1, 6000 },    // every band once
        { 0.01f, 1e30f, 1, 6000 },      // far above the last band
        { 5000.0f, 1e9f, 500, 2000 },
        { 12.0f, 12.0f, 0, 0 },         // no step
    };
    for (const auto& c : cases) {
        const std::vector<PriceLevelBin> bins = pricevolume::WalkLevels(c.low, c.high, c.step, 600.0f, "%.02f");
        EXPECT_LE(bins.size(), c.most) << c.low << " " << c.high;
        for (const PriceLevelBin& bin : bins)
            EXPECT_GT(bin.height, 0.0f);
    }
}

TEST(PriceVolumeLevels, FindBinTakesTheFirstWithinTolerance)
{
    const std::vector<PriceLevelBin> bins = pricevolume::WalkLevels(12.30f, 12.50f, 5, 500.0f, "%.02f");
    EXPECT_EQ(pricevolume::FindBin(bins, 12.40f, 0.0001f), 2);
    EXPECT_EQ(pricevolume::FindBin(bins, 12.50f, 0.0001f), 0);
    EXPECT_EQ(pricevolume::FindBin(bins, 12.30f, 0.0001f), 4);
    EXPECT_EQ(pricevolume::FindBin(bins, 12.42f, 0.0001f), -1);
    EXPECT_EQ(pricevolume::FindBin(bins, 12.30f, 0.0001f, 3), -1); // only the first three
    EXPECT_EQ(pricevolume::FindBin({}, 12.30f, 0.0001f), -1);
}

// The trade-list row both the distribution and the intraday pages list: a
// price flags its limit when at or beyond it (beyond only by rounding
// noise); a limit not known yet flags nothing.
TEST(PriceVolumeLevels, TradeCellsFlagPricesAtOrBeyondALimit)
{
    const struct {
        double price, limitUp, limitDown;
        char flag;
    } cases[] = {
        { 110.0, 110.0, 90.0, '1' },    { 110.00001, 110.0, 90.0, '1' }, { 109.99995, 110.0, 90.0, '1' },
        { 109.5, 110.0, 90.0, '0' },    { 90.0, 110.0, 90.0, '1' },      { 89.99999, 110.0, 90.0, '1' },
        { 90.5, 110.0, 90.0, '0' },     { 100.0, 0.0, 0.0, '0' },
    };
    for (const auto& c : cases) {
        StockTick tick;
        tick.price = c.price;
        tick.bid = 100;
        tick.ask = 100.5;
        tick.volume = 1;
        std::snprintf(tick.timeText, sizeof tick.timeText, "2024/05/06 10:00:00");
        tradecells::TradeQuote quote;
        quote.reference = 100;
        quote.limitUp = c.limitUp;
        quote.limitDown = c.limitDown;
        std::string cells[tradecells::kCellsPerTrade];
        tradecells::EncodeTrade(tick, quote, {}, cells);
        EXPECT_EQ(cells[3][0], c.flag) << c.price;
    }
}
