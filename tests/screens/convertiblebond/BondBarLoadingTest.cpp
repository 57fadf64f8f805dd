/*
 * Checks how bondbars turns dated rows into chart bars. Build makes one bar per usable daily
 * candle, oldest first, and joins the corporate and indicator rows of the same date. MergeBondRows
 * then fills the bond prices into bars that already exist, and ApplyQuote either updates a day's
 * bar in place or appends one. Each test passes the bars from one step to the next, so later
 * expectations rest on earlier calls.
 */
#include "screens/convertiblebond/BondBarLoading.h"

#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "support/MediaTables.h"

#include <gtest/gtest.h>

namespace {

using Candle = GameCenter::CandleChartData;

// Every price follows from the close, so expected values can be worked out: a close of 105 gives
// open 104, high 106 and low 103.
RefPtr<Candle> CandleRow(const std::string& date, float close, int32_t volume)
{
    RefPtr<Candle> row = RefPtr<Candle>::Adopt(new Candle);
    row->date = date;
    row->open = close - 1;
    row->close = close;
    row->high = close + 1;
    row->low = close - 2;
    row->volume = volume;
    row->amount = 2.5;
    row->cell42 = 7;
    return row;
}

class BondBarLoadingTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without its strings.
    void SetUp() override { ASSERT_TRUE(LoadMediaStringTable()); }
    // The string table is shared by the whole process, so it is emptied before the next test.
    void TearDown() override { StringPreset::Table().Clear(); }
};

} // namespace

TEST_F(BondBarLoadingTest, DailyRowsJoinCorporateAndIndicatorRowsByDate)
{
    // Newest first, as the data center prepends reply rows; one short date.
    std::vector<RefPtr<Candle>> daily { CandleRow("20250102", 12, 300), CandleRow("2024123", 99, 1),
                                        CandleRow("20241231", 11, 200), CandleRow("20241230", 10, 100) };
    RefPtr<GameCenter::CorporateData> corporate = RefPtr<GameCenter::CorporateData>::Adopt(new GameCenter::CorporateData);
    corporate->date = "20241231";
    corporate->mainforceTotal = -1200;
    // The cells hold different values so that a swapped mapping would show in the expectations
    // below.
    corporate->cell3 = 4;
    corporate->cell37 = 9;
    corporate->cell32 = 5;
    RefPtr<GameCenter::IndicatorData> indicator = RefPtr<GameCenter::IndicatorData>::Adopt(new GameCenter::IndicatorData);
    // An indicator row carries its date in cell0, which is what joins it to the 20250102 bar.
    indicator->cell0 = "20250102";
    indicator->cell6 = 42;

    std::vector<BondBar> bars = bondbars::Build(daily, { corporate }, { indicator });
    // Four rows give three bars: the seven-character date is dropped. The check is fatal because
    // the lines below index up to bars[2].
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[0].dateKey, "20241230");
    EXPECT_EQ(bars[2].dateKey, "20250102");
    EXPECT_EQ(bars[0].dateText, "2024-12-30"); // the form the service's event dates use
    // The first bar is labelled with its month, a bar in the same month gets no label, and the
    // first bar of a new year shows the year.
    EXPECT_EQ(bars[0].axisLabel, "12");
    EXPECT_EQ(bars[1].axisLabel, "");
    EXPECT_EQ(bars[2].axisLabel, "2025");
    EXPECT_EQ(bars[1].mainforceTotal, -1200);
    EXPECT_EQ(bars[1].costWeight1, 4);
    EXPECT_EQ(bars[1].screenValue8, 9);
    EXPECT_EQ(bars[1].screenValue9, 5);
    // A date without a corporate row keeps zero.
    EXPECT_EQ(bars[0].mainforceTotal, 0);
    EXPECT_EQ(bars[2].indicatorValue, 42);
    // The row's 2.5 is scaled by a million.
    EXPECT_EQ(bars[2].amount, 2500000.0);
    EXPECT_EQ(bars[2].costWeight3, 7);
    EXPECT_EQ(bars[2].bondClose, 0.0f);

    std::vector<RefPtr<Candle>> bond { CandleRow("20241231", 105, 30) };
    // Only 20241231 has a bond row, so the bars on either side keep a bond close of zero.
    bondbars::MergeBondRows(bars, bond);
    EXPECT_EQ(bars[1].bondClose, 105.0f);
    EXPECT_EQ(bars[1].bondHigh, 106.0f);
    EXPECT_EQ(bars[1].bondLow, 103.0f);
    EXPECT_EQ(bars[1].bondVolume, 30);
    EXPECT_EQ(bars[0].bondClose, 0.0f);
    EXPECT_EQ(bars[2].bondClose, 0.0f);
}

TEST_F(BondBarLoadingTest, NoRowsGiveNoBars)
{
    EXPECT_TRUE(bondbars::Build({}, {}, {}).empty());
    // A null row and a row with an empty date are both skipped.
    std::vector<RefPtr<Candle>> daily { RefPtr<Candle>(), CandleRow("", 1, 1) };
    EXPECT_TRUE(bondbars::Build(daily, {}, {}).empty());
}

TEST_F(BondBarLoadingTest, QuoteOfANewDayIsAppendedThenUpdatedInPlace)
{
    std::vector<RefPtr<Candle>> daily { CandleRow("20241230", 10, 100), CandleRow("20241231", 11, 200) };
    std::vector<BondBar> bars = bondbars::Build(daily, {}, {});
    bondbars::StockDayQuote stock { 11.5f, 50, 11.2f, "2025/01/02 09:30:00", 11.8f, 11.1f };
    bondbars::BondDayQuote bond { 101, 103, 100, 102, 12 };
    // 2025/01/02 is later than both loaded bars, so a third is added, with the quote's price as
    // its close.
    ASSERT_TRUE(bondbars::ApplyQuote(bars, stock, bond));
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[2].dateText, "2025-01-02");
    EXPECT_EQ(bars[2].open, 11.2f);
    EXPECT_EQ(bars[2].close, 11.5f);
    EXPECT_EQ(bars[2].dateKey, ""); // an appended bar has no key
    EXPECT_EQ(bars[2].bondClose, 102.0f);
    EXPECT_EQ(bars[2].bondVolume, 12);

    stock.price = 11.7f;
    stock.volume = 80;
    stock.open = 99; // the open of a bar already there stays
    stock.time = "2025/01/02 10:00:00";
    bond.last = 0; // no bond quote: the bond fields stay
    // The appended bar has an empty dateKey, so the second quote of that day has to find it
    // without one.
    ASSERT_TRUE(bondbars::ApplyQuote(bars, stock, bond));
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[2].open, 11.2f);
    EXPECT_EQ(bars[2].close, 11.7f);
    EXPECT_EQ(bars[2].volume, 80);
    EXPECT_EQ(bars[2].bondClose, 102.0f);

    // Today's loaded bar is updated, keeping its key and its volume at load.
    stock.time = "2024/12/31 13:30:00";
    std::vector<BondBar> loaded = bondbars::Build(daily, {}, {});
    ASSERT_TRUE(bondbars::ApplyQuote(loaded, stock, bond));
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[1].dateKey, "20241231");
    // rawVolume keeps the loaded 200 while volume follows the quote to 80.
    EXPECT_EQ(loaded[1].rawVolume, 200);
    EXPECT_EQ(loaded[1].volume, 80);

    std::vector<BondBar> none;
    // With no bars loaded, even a well-formed quote is refused rather than starting a series.
    EXPECT_FALSE(bondbars::ApplyQuote(none, stock, bond));
    stock.time = "garbage";
    EXPECT_FALSE(bondbars::ApplyQuote(loaded, stock, bond));
}
