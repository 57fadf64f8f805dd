// The institutional-investor ranking rows: quote fill, sort cycle, list
// building from the stock table and the page frame by edition.
#include "TopLegalSample.h"
#include "screens/chips/TopLegalUI.h"

#include <gtest/gtest.h>

namespace {

// One quote in the string forms SetTopLegalQuote takes, with the row fields expected from it;
// change is just the beginning of the text.
struct QuoteCase {
    const char* match;
    const char* limits;
    const char* state;
    uint32_t colour;
    const char* change;
};

// The state runs from "5" at the upper limit down to "1" at the lower, with "3" at the reference.
// White stands for both limits and for no change, so the colour alone can't tell these apart. For
// 105 against 100 the change is 5, or 5 percent.
TEST(TopLegalRows, FillQuoteLimitStates)
{
    // limits up 110, down 90, reference 100
    const QuoteCase cases[] = {
        { "110.00,1,10,109.5", "110,90,100", "5", LegalRankRow::kWhite, "+10.00(+10.00%)" },
        { "105.00,1,10,104.5", "110,90,100", "4", LegalRankRow::kUp, "+5.00(+5.00%)" },
        { "100.00,1,10,100", "110,90,100", "3", LegalRankRow::kWhite, "0.00(0.00%)" },
        { "95.00,1,10,95.5", "110,90,100", "2", LegalRankRow::kDown, "-5.00(-5.00%)" },
        { "90.00,1,10,90.5", "110,90,100", "1", LegalRankRow::kWhite, "-10.00(-10.00%)" },
    };
    for (const QuoteCase& c : cases) {
        // Each case overwrites the same stock's quote, while the row is new each time, so no field
        // carries over.
        SetTopLegalQuote("2330", c.match, c.limits);
        LegalRankRow row;
        row.code = "2330";
        LegalRankRow::FillQuote(row);
        SCOPED_TRACE(c.match);
        EXPECT_TRUE(row.quoteFilled);
        EXPECT_EQ(row.limitState, c.state);
        EXPECT_EQ(row.colour, c.colour);
        // rfind with position 0 matches at the start or not at all, so text after the expected
        // prefix is allowed.
        EXPECT_EQ(row.changeText.rfind(c.change, 0), 0u) << row.changeText;
        // The volume comes from the third match field, the total of 10, not from the second, which
        // is 1.
        EXPECT_EQ(row.volume, 10);
    }
}

TEST(TopLegalRows, FillQuoteWithoutReferenceShowsDash)
{
    // Empty limits leave no reference to divide by: the row still counts as filled, but the
    // percentage stays 0.
    SetTopLegalQuote("2330", "50.00,1,10,50", "");
    LegalRankRow row;
    row.code = "2330";
    LegalRankRow::FillQuote(row);
    EXPECT_TRUE(row.quoteFilled);
    EXPECT_FLOAT_EQ(row.changePercent, 0);
    EXPECT_NE(row.changeText.find("(-)"), std::string::npos) << row.changeText;
}

TEST(TopLegalRows, NoMatchLeavesRowEmpty)
{
    // The store is shared between tests, so the reset makes sure no earlier match for this stock
    // remains.
    GetRealtimeStockStore().GetOrCreate("2317")->Reset();
    LegalRankRow row;
    row.code = "2317";
    LegalRankRow::FillQuote(row);
    EXPECT_FALSE(row.quoteFilled);
    EXPECT_TRUE(row.priceText.empty());
}

// Every field gets a different number, so the key returned shows which field a column sorts by.
TEST(TopLegalRows, SortKeysByVariant)
{
    LegalRankRow row;
    row.changePercent = 1;
    row.value = 2;
    row.valueA = 3;
    row.valueB = 4;
    row.valueC = 5;
    row.valueD = 6;
    row.volume = 7;
    row.valueE = 8;
    row.valueF = 9;
    row.amountValue = 10;
    const int32_t ratio = TopLegalUI::MForceRatioList, buy = TopLegalUI::MForceBuyList;
    // Rows are the trust list, the ratio list and the buy list. The last two differ only in column
    // 2, where the buy list takes amountValue (10) instead of valueA (3).
    const double expected[3][6] = { { 1, 2, 3, 4, 5, 6 }, { 1, 2, 3, 7, 8, 9 }, { 1, 2, 10, 7, 8, 9 } };
    for (int32_t c = 0; c < 6; ++c) {
        EXPECT_EQ(TopLegalUI::SortKey(row, 1, TopLegalUI::ITrustList, c), expected[0][c]);
        EXPECT_EQ(TopLegalUI::SortKey(row, 3, ratio, c), expected[1][c]);
        EXPECT_EQ(TopLegalUI::SortKey(row, 3, buy, c), expected[2][c]);
    }
    // The default key (no arrow): value A, or the amount for the D102 list.
    EXPECT_EQ(TopLegalUI::SortKey(row, 1, TopLegalUI::ITrustList, -1), 3);
    EXPECT_EQ(TopLegalUI::SortKey(row, 3, buy, -1), 10);
}

} // namespace
