// The convertible-bond row: valuation, marks, the change rule, the
// trading-session rules on the Taiwan clock and the bond's bid and ask from
// depth texts.
#include "screens/convertiblebond/ConvertibleBondRow.h"

#include "globalfunc/TaiwanTime.h"
#include "net/FeedFields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

time_t g_moment = 0;
time_t Moment() { return g_moment; }
void SetMoment(int hour, int minute) { g_moment = time_t(TaiwanEpochSeconds(2024, 5, 6, hour, minute, 0)); }

// One quote item as the data center keeps it; `day` and `time` date the
// match ("20240506", "103000").
std::string Quote(double price, double reference, const std::string& day, const std::string& time,
                  int session = 1)
{
    char match[160];
    std::snprintf(match, sizeof match, "%.2f,5,1200,%.2f,%s%s,%.2f,%.2f", price, reference, day.c_str(), time.c_str(),
                  price - 0.05, price);
    char text[512];
    std::snprintf(text, sizeof text,
                  "<item><symbol>2330</symbol><bullBearRefPx>%.2f,%.2f,%.2f</bullBearRefPx>"
                  "<dayHighLow>%.2f,%.2f</dayHighLow><tradingSession>%d</tradingSession><match>%s</match></item>",
                  reference * 1.1, reference * 0.9, reference, price + 1, price - 1, session, match);
    return text;
}

} // namespace

TEST(ConvertibleBondRow, ValuationAndMarksTable)
{
    struct Case {
        const char* what;
        float conversionPrice;
        double stockPrice;
        double bondBid;
        double bondAsk;
        float parity;
        float premium;
        const char* marks;
    } cases[] = {
        { "no conversion price", 0, 50, 100, 101, 0, ConvertibleBondRow::kNoValue, "1" },
        { "no ask", 50, 35, 0, 0, 70, ConvertibleBondRow::kNoValue, "1" },
        // Parity 70 and a gap of 0.0299: both conditions hold.
        { "parity 70 narrow gap", 50, 35, 97.01, 100, 70, 100.0f / 70 - 1, "11" },
        { "parity above 110", 50, 56, 99, 100, 112, 100.0f / 112 - 1, "1" },
        { "wide gap", 100, 90, 90, 100, 90, 100.0f / 90 - 1, "1" },
    };
    for (const Case& c : cases) {
        ConvertibleBondRow row;
        row.conversionPrice = c.conversionPrice;
        row.stockPrice = c.stockPrice;
        row.bondBid = c.bondBid;
        row.bondAsk = c.bondAsk;
        row.ComputeValuation();
        row.ComputeGap();
        row.CountMatchedConditions();
        EXPECT_FLOAT_EQ(row.parity, c.parity) << c.what;
        EXPECT_NEAR(row.premium, c.premium, 1e-5) << c.what;
        EXPECT_EQ(row.premiumCopy, row.premium) << c.what;
        EXPECT_EQ(row.marks, c.marks) << c.what;
    }
    // The lecturer-service measures add their own marks, in order.
    ConvertibleBondRow row;
    row.measureA = 181;
    row.measureB = 91;
    row.measureC = 2;
    row.CountMatchedConditions();
    EXPECT_EQ(row.marks, "111");
}

TEST(ConvertibleBondRow, ChangeIsZeroWithinAThousandthOfTheReference)
{
    EXPECT_EQ(ChangePercent(100.0005, 100), 0);
    EXPECT_EQ(ChangePercent(50, 0), 0);
    EXPECT_DOUBLE_EQ(ChangePercent(110, 100), 10);
}

TEST(ConvertibleBondRow, SessionRulesFollowTheTaiwanClock)
{
    ClockSourceScope clock(Moment);
    // Continuous trading: yesterday's match clears the stock and its
    // subscription id, so the page subscribes again.
    SetMoment(10, 30);
    ConvertibleBondRow row;
    row.conversionPrice = 50;
    row.stockSubId = "sub-2330";
    row.ApplyStockQuote(Quote(35, 34, "20240503", "133000"));
    EXPECT_EQ(row.stockPrice, 0);
    EXPECT_EQ(row.stockChangeText, "-");
    EXPECT_TRUE(row.stockSubId.empty());
    EXPECT_EQ(row.parity, 0);
    // Today's regular match stays.
    row.ApplyStockQuote(Quote(35, 34, "20240506", "102900"));
    EXPECT_DOUBLE_EQ(row.stockPrice, 35);
    EXPECT_FLOAT_EQ(row.parity, 70);
    EXPECT_TRUE(row.hasQuote);

    // After the close a stock without a trade shows its reference price; a
    // bond without one shows nothing.
    SetMoment(15, 0);
    ConvertibleBondRow quiet;
    quiet.ApplyStockQuote(Quote(0, 34, "20240506", "133000"));
    EXPECT_DOUBLE_EQ(quiet.stockPrice, 34);
    EXPECT_EQ(quiet.stockChange, 0);
    EXPECT_EQ(quiet.stockChangeText, "-");
    quiet.ApplyBondQuote(Quote(0, 101, "20240506", "133000"), false);
    EXPECT_EQ(quiet.bondPrice, 0);
    EXPECT_DOUBLE_EQ(quiet.bondReference, 101);
    EXPECT_EQ(quiet.bondChangeText, "-");

    // The opening auction clears a bond's quote; another session's quote
    // is never judged.
    SetMoment(8, 27);
    ConvertibleBondRow bond;
    bond.ApplyBondQuote(Quote(102, 101, "20240503", "133000"), true);
    EXPECT_EQ(bond.bondPrice, 0);
    EXPECT_DOUBLE_EQ(bond.bondAsk, 102);
    bond.ApplyBondQuote(Quote(102, 101, "20240503", "133000", 0), false);
    EXPECT_DOUBLE_EQ(bond.bondPrice, 102);
}

TEST(ConvertibleBondRow, MalformedQuoteLeavesTheRowAsItWas)
{
    ClockSourceScope clock(Moment);
    SetMoment(10, 30);
    ConvertibleBondRow row;
    row.conversionPrice = 50;
    row.ApplyBondQuote(Quote(102, 100, "20240506", "102900"), false);
    row.ApplyStockQuote(Quote(35, 34, "20240506", "102900"));
    for (const char* bad : { "", "<item><match>", "not xml at all", "<item><match>1,2</match></item>" }) {
        row.ApplyBondQuote(bad, false);
        row.ApplyStockQuote(bad);
        EXPECT_DOUBLE_EQ(row.bondPrice, 102) << bad;
        EXPECT_DOUBLE_EQ(row.stockPrice, 35) << bad;
    }
}

TEST(ConvertibleBondRow, DepthTextsGiveBidAndAsk)
{
    ConvertibleBondRow row;
    row.conversionPrice = 50;
    row.stockPrice = 50;
    row.ComputeParityAndPremium("99.5,10,99,5", "100,3,100.5,1");
    EXPECT_DOUBLE_EQ(row.bondBid, 99.5);
    EXPECT_DOUBLE_EQ(row.bondAsk, 100);
    EXPECT_NEAR(row.gap, 0.005, 1e-6);
    EXPECT_NEAR(row.premium, 0, 1e-6);
    // Empty depth texts keep what the row had; an empty piece is skipped.
    row.ComputeParityAndPremium("", ",,");
    EXPECT_DOUBLE_EQ(row.bondBid, 99.5);
    EXPECT_DOUBLE_EQ(row.bondAsk, 100);
}

// Each non-empty piece reads as the text readers read a number: a piece that
// does not begin with one, or stops inside an exponent, is 0.
TEST(ConvertibleBondRow, SplitToFloatsReadsEachPieceAsTheTextReaders)
{
    const struct {
        const char* text;
        std::vector<float> numbers;
    } cases[] = {
        { "1.5,,2", { 1.5f, 2.0f } },
        { "1.5e", { 0.0f } },
        { "1e3", { 1000.0f } },
        { "-2.5", { -2.5f } },
        { "abc", { 0.0f } },
        { "", {} },
        { "1.5e,1e3,-2.5,abc", { 0.0f, 1000.0f, -2.5f, 0.0f } },
        { " ,7%", { 0.0f, 7.0f } },
    };
    std::vector<float> numbers { 9.0f };
    for (const auto& c : cases) {
        SplitToFloats(c.text, numbers);
        EXPECT_EQ(numbers, c.numbers) << '"' << c.text << '"';
    }
}
