/*
 * Tests how two lists of broker trades, buyers and sellers, become paired rows, and how row values
 * become bar widths, axis limits and cell texts. Trade builds the input, BuildPairRowSet joins
 * both lists by index and adds the side totals, and the later checks read the rows it returns. A
 * ratio with a zero divisor is carried as NaN until FractionWidth turns it into width 0. The cell
 * test also needs the string table loaded first, because its expected texts come from GetText.
 */
#include "screens/chips/BrokerPairRows.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/files/IFileSystem.h"
#include "engine/tables/StringPreset.h"

namespace {

// The net is passed on its own and not derived from buy minus sell, so a test can choose volumes
// and net freely. The blank in the name lets the tests see that blanks are removed.
GameCenter::BrokerTradeEntry Trade(const std::string& id, uint32_t buy, uint32_t sell, int32_t net)
{
    GameCenter::BrokerTradeEntry entry;
    entry.broker_id = id;
    entry.broker_name = "Branch " + id;
    entry.buy_volume = buy;
    entry.sell_volume = sell;
    entry.total = net;
    entry.buy_avg_price = 101.5f;
    entry.sell_avg_price = 99.25f;
    return entry;
}

} // namespace

TEST(ChipsPairRows, FifteenBuyersTwelveSellersPairByIndex)
{
    std::vector<GameCenter::BrokerTradeEntry> buys, sells;
    for (int i = 0; i < 15; ++i)
        buys.push_back(Trade("B" + std::to_string(i), 30000 - 1000u * i, 1000, (29 - i) * 1000));
    for (int i = 0; i < 12; ++i)
        sells.push_back(Trade("S" + std::to_string(i), 500, 20500, -20000 + 1000 * i));
    PairRowSet set = BuildPairRowSet(buys, sells);
    ASSERT_EQ(set.rows.size(), 15u);
    EXPECT_EQ(set.rows[0]->buyer.name, "BranchB0"); // blanks removed
    EXPECT_EQ(set.rows[0]->buyer.netUnits, 29);
    // Size is measured against row 0 of the same side, here 29 / 29.
    EXPECT_FLOAT_EQ(set.rows[0]->buyer.size, 1.0f);
    EXPECT_FLOAT_EQ(set.rows[0]->buyer.price, 101.5f);
    EXPECT_FLOAT_EQ(set.rows[0]->seller.price, 99.25f);
    EXPECT_EQ(set.rows[11]->seller.id, "S11");
    // Rows 12 to 14 have only a buyer: the seller side stays empty.
    EXPECT_TRUE(set.rows[12]->seller.id.empty());
    EXPECT_EQ(set.rows[14]->seller.netUnits, 0);
    int buySum = 0, sellSum = 0;
    for (int i = 0; i < 15; ++i)
        buySum += 29 - i;
    for (int i = 0; i < 12; ++i)
        sellSum += -20 + i;
    EXPECT_EQ(set.buyTotal, buySum);
    EXPECT_EQ(set.sellTotal, -sellSum); // absolute
    // The divisor is the absolute total, so a seller's share keeps its minus sign: -20 / 174,
    // about -0.115.
    EXPECT_FLOAT_EQ(set.rows[0]->seller.share, -20.0f / float(-sellSum));
}

TEST(ChipsPairRows, UnitsTruncateTowardZero)
{
    struct Case { int32_t shares; int32_t units; };
    // Rounding down would turn -999 into -1 and -2500 into -3.
    for (const Case& c : { Case { -2500, -2 }, Case { 2500, 2 }, Case { -999, 0 }, Case { 1000, 1 } })
        EXPECT_EQ(NetSharesToUnits(c.shares), c.units) << c.shares;
    // The largest uint32_t would come out negative if it passed through a signed 32-bit type.
    EXPECT_EQ(SharesToUnits(4294967295u), 4294967);
}

TEST(ChipsPairRows, ZeroDivisorsGiveEmptyBars)
{
    // Row 0 with no net units, a side total of 0 and a branch that traded
    // under one unit on both sides.
    std::vector<GameCenter::BrokerTradeEntry> buys { Trade("1", 400, 300, 0) };
    PairRowSet set = BuildPairRowSet(buys, {});
    ASSERT_EQ(set.rows.size(), 1u);
    const PairRow& row = *set.rows[0];
    for (float value : { row.buyer.size, row.buyer.share, row.buyer.buyFraction, row.seller.size, row.seller.share,
                         row.seller.buyFraction }) {
        // NaN is unequal even to itself, so EXPECT_EQ could not check this.
        EXPECT_TRUE(std::isnan(value));
        EXPECT_EQ(FractionWidth(200.0f, value), 0);
    }
    EXPECT_EQ(FractionWidth(200.0f, 0.25f), 50);
    EXPECT_EQ(FractionWidth(200.0f, -0.25f), 50);
    EXPECT_EQ(FractionWidth(200.0f, 7.0f), 200);
    // Infinity gives no bar, unlike the finite 7.0, which is capped at the full width.
    EXPECT_EQ(FractionWidth(200.0f, INFINITY), 0);
}

TEST(ChipsPairRows, BalanceAndVolumeAxis)
{
    EXPECT_FLOAT_EQ(BalanceRatio(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(BalanceRatio(30, 10), 0.75f);
    EXPECT_FLOAT_EQ(BalanceRatio(0, 10), 0.0f);
    struct Case { int64_t largest; int32_t top; };
    // An exact 1000 moves up to 2000, so the top stays above the largest value. Zero and negative
    // input still get an axis of 100.
    for (const Case& c : { Case { 950, 1000 }, Case { 1000, 2000 }, Case { 0, 100 }, Case { 99, 100 },
                           Case { 123456, 124000 }, Case { -5, 100 } })
        EXPECT_EQ(VolumeAxisMaximum(c.largest), c.top) << c.largest;
}

TEST(ChipsPairRows, CellsShowADashForAZeroDivisor)
{
    ASSERT_EQ(GetFileSystem()->ChangeDir(VC_MEDIA_DIR), 0);
    StringPreset::Table().Clear();
    ASSERT_TRUE(StringPreset::LoadDefault());
    std::vector<GameCenter::BrokerTradeEntry> buys { Trade("9200", 4000, 1500, 2500), Trade("9600", 2000, 0, 2000) };
    std::vector<GameCenter::BrokerTradeEntry> sells { Trade("9800", 0, 2500, -2500) };
    PairRowSet set = BuildPairRowSet(buys, sells);
    ASSERT_EQ(set.rows.size(), 2u);
    EXPECT_EQ(PairRowCells(*set.rows[0], kTop15BuyList),
              (std::vector<std::string> { "Branch9200", GetText(16, 2) + GetText(50), GetText(9, 1.0f), GetText(9, 101.5f) }));
    EXPECT_EQ(PairRowCells(*set.rows[0], kTop15SellList)[1], GetText(16, -2) + GetText(50));
    // The share as a percentage: 2 of the 4 units bought in total.
    EXPECT_EQ(PairRowCells(*set.rows[1], kPkBuyList)[0], GetText(9, 50.0f));
    // Row 1 has no seller: row 0's seller size divides by -2, row 1's is 0.
    EXPECT_EQ(PairRowCells(*set.rows[1], kTop15SellList)[2], GetText(9, 0.0f));
    EXPECT_EQ(ChipsRatioText(NAN), "-");
    EXPECT_EQ(ChipsRatioText(INFINITY), "-");
}
