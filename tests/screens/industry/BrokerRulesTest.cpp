// The broker pages' rules on a small branch table: the grid's hit test, the
// branch search, the favourite and history lists, the caption check and the
// branch chart's window, units and net scale.
#include "engine/tables/BrokerPreset.h"
#include "screens/industry/BrokerRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class BrokerRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        PresetDB& table = BrokerPreset::Table();
        table.Clear();
        table.RegisterPrototype(new BrokerPreset);
        table.ParseHeader("id\ttype\tCodeNo\tName\tKeyword\tType1\tType2\tType3\tType4\tType5\tType6");
        table.SetKeyColumn(2);
        const char* rows[] = {
            "1\t3\t9800\t元大\t\t0\t1\t0\t0\t0\t0",       "2\t3\t9A00\t永豐金\t\t0\t1\t0\t0\t0\t0",
            "3\t3\t9200\t凱基\t\t0\t1\t1\t0\t0\t0",       "4\t3\t1440\t美林\t\t1\t0\t0\t0\t0\t0",
            "5\t3\t1470\t台灣摩根士丹利\t\t1\t0\t0\t0\t0\t0", "6\t3\t1480\t美商高盛\t\t1\t0\t0\t0\t0\t0",
            "7\t3\t8440\t摩根大通\t\t1\t0\t0\t0\t0\t0",   "8\t3\t9100\t群益金鼎\t\t0\t1\t1\t0\t0\t0",
            "9\t3\t1650\tUBS台北\t\t0\t0\t0\t0\t0\t0",    "10\t3\t1560\t港商野村\t\t0\t0\t0\t0\t0\t0",
            "11\t3\t1360\t港商麥格理\t\t0\t0\t0\t0\t0\t0", "12\t3\t5920\t元富\t\t0\t0\t0\t0\t0\t0",
        };
        for (const char* row : rows)
            ASSERT_TRUE(table.ParseRecord(row)) << row;
    }
    void TearDown() override { BrokerPreset::Table().Clear(); }
};

std::vector<std::string> Codes(const std::vector<broker::Branch>& branches)
{
    std::vector<std::string> codes;
    for (const broker::Branch& b : branches)
        codes.push_back(b.code);
    return codes;
}

TEST_F(BrokerRules, TabsListTheirBranchesInTableOrder)
{
    EXPECT_EQ(Codes(broker::BranchesOfTab(0)), (std::vector<std::string> { "1440", "1470", "1480", "8440" }));
    EXPECT_EQ(Codes(broker::BranchesOfTab(2)), (std::vector<std::string> { "9200", "9100" }));
    EXPECT_TRUE(broker::BranchesOfTab(5).empty());
    EXPECT_TRUE(broker::BranchesOfTab(6).empty());
    EXPECT_TRUE(broker::BranchesOfTab(-1).empty());
}

TEST_F(BrokerRules, GridCellsAreHitInsideTheirEdgesOnly)
{
    // Four branches in cells 100 x 40 from x = 8: two rows.
    struct Case {
        int32_t x, y, scroll, cell;
    } cases[] = {
        { 9, 1, 0, 0 },    { 107, 39, 0, 0 }, { 109, 20, 0, 1 }, { 250, 20, 0, 2 }, { 50, 60, 0, 3 },
        { 108, 20, 0, -1 }, // the border of cells 0 and 1
        { 50, 40, 0, -1 },  // the border of rows 0 and 1
        { 8, 20, 0, -1 },   // the grid's left edge
        { 150, 60, 0, -1 }, // the second row's second cell is empty
        { 50, 10, 30, -1 }, // scrolled by 30: row 1 starts on y 10
        { 50, 11, 30, 3 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(broker::HitGridCell(4, 8, 100, 40, c.scroll, c.x, c.y), c.cell) << c.x << "," << c.y;
    EXPECT_EQ(broker::HitGridCell(4, 8, 0, 40, 0, 9, 1), -1);
}

TEST_F(BrokerRules, SearchMatchesACodePrefixOrANamePart)
{
    EXPECT_EQ(broker::SearchBranches("14", true), (std::vector<std::string> { "1440 美林", "1470 台灣摩根士丹利",
                                                                              "1480 美商高盛" }));
    EXPECT_EQ(broker::SearchBranches("9A", true), (std::vector<std::string> { "9A00 永豐金" }));
    EXPECT_TRUE(broker::SearchBranches("9a", true).empty()); // codes are compared byte for byte
    EXPECT_EQ(broker::SearchBranches("摩根", true),
              (std::vector<std::string> { "1470 台灣摩根士丹利", "8440 摩根大通" }));
    // ASCII letters of a name match in either case in the dialog, exactly on the page.
    EXPECT_EQ(broker::SearchBranches("ubS", true), (std::vector<std::string> { "1650 UBS台北" }));
    EXPECT_TRUE(broker::SearchBranches("ubS", false).empty());
    EXPECT_EQ(broker::SearchBranches("UBS", false), (std::vector<std::string> { "1650 UBS台北" }));
    EXPECT_TRUE(broker::SearchBranches("", true).empty());
    EXPECT_TRUE(broker::SearchBranches("14400", true).empty());
}

TEST_F(BrokerRules, ProfileListsShowTheNewestTenKnownCodes)
{
    const std::vector<std::string> twelve { "9800", "9A00", "9200", "1440", "1470", "1480",
                                            "8440", "9100", "1650", "1560", "1360", "5920" };
    // Newest first; the two oldest are not shown.
    EXPECT_EQ(Codes(broker::NewestBranches(twelve, broker::kShownCodes)),
              (std::vector<std::string> { "5920", "1360", "1560", "1650", "9100", "8440", "1480", "1470", "1440",
                                          "9200" }));
    // Edited by hand: codes are trimmed, and one the table lacks takes no place.
    const std::vector<std::string> edited { " 9800\r", "0000", "9200 " };
    EXPECT_EQ(Codes(broker::NewestBranches(edited, broker::kShownCodes)),
              (std::vector<std::string> { "9200", "9800" }));
    EXPECT_EQ(broker::NewestBranches(edited, 10)[0].name, "凱基");
}

TEST_F(BrokerRules, FavouritesCountOnlyBranchesOfTheTable)
{
    std::vector<std::string> favourites { "9800 ", "0000" };
    EXPECT_TRUE(broker::IsFavourite(favourites, "9800"));
    EXPECT_FALSE(broker::IsFavourite(favourites, "0000")); // not a branch of the table
    EXPECT_FALSE(broker::IsFavourite(favourites, "9200"));
    EXPECT_FALSE(broker::AddCode(favourites, "9800"));
    EXPECT_TRUE(broker::AddCode(favourites, "9200"));
    EXPECT_EQ(favourites.back(), "9200");
    EXPECT_TRUE(broker::RemoveCode(favourites, "9800"));
    EXPECT_FALSE(broker::RemoveCode(favourites, "9800"));
    EXPECT_EQ(favourites, (std::vector<std::string> { "0000", "9200" }));
}

TEST_F(BrokerRules, HistoryKeepsTheNewestTenWithoutRepeats)
{
    std::vector<std::string> history { "9800", "9A00", "9200", "1440", "1470", "1480", "8440", "9100", "1650", "1560" };
    broker::RecordHistory(history, "5920");
    ASSERT_EQ(history.size(), 10u);
    EXPECT_EQ(history.front(), "9A00"); // the oldest went
    EXPECT_EQ(history.back(), "5920");
    broker::RecordHistory(history, "1440");
    ASSERT_EQ(history.size(), 10u);
    EXPECT_EQ(history.back(), "1440");
    EXPECT_EQ(std::count(history.begin(), history.end(), "1440"), 1);
    EXPECT_EQ(history.front(), "9A00");
}

TEST_F(BrokerRules, OnlyABranchCaptionNamesABroker)
{
    EXPECT_EQ(broker::BranchCodeOfCaption("9800 元大"), "9800");
    EXPECT_EQ(broker::BranchCodeOfCaption("9A00 永豐金"), "9A00");
    EXPECT_EQ(broker::BranchCodeOfCaption("0050 元大台灣50"), ""); // the ETF page's caption
    EXPECT_EQ(broker::BranchCodeOfCaption("半導體"), "");
    EXPECT_EQ(broker::BranchCodeOfCaption(""), "");
}

TEST_F(BrokerRules, ChartWindowUnitsAndNetScale)
{
    EXPECT_EQ(broker::FirstRequestedBar(120), 0u);
    EXPECT_EQ(broker::FirstRequestedBar(121), 1u);
    EXPECT_EQ(broker::FirstRequestedBar(500), 380u);
    EXPECT_EQ(broker::FirstRequestedBar(0), 0u);
    EXPECT_EQ(broker::SharesToUnits(1999), 1);
    EXPECT_EQ(broker::SharesToUnits(999), 0);
    EXPECT_EQ(broker::SharesToUnits(4294967295u), 4294967);
    // No trade in the window: no scale; trades whose nets are all 0: a scale of 0.
    EXPECT_EQ(broker::NetScale({ { 0, 0 }, { 0, 0 } }), broker::kNoTrades);
    EXPECT_EQ(broker::NetScale({}), broker::kNoTrades);
    EXPECT_EQ(broker::NetScale({ { 5, 5 }, { 0, 0 } }), 0);
    EXPECT_EQ(broker::NetScale({ { 9, 2 }, { 1, 12 }, { 0, 0 } }), 11);
}

TEST_F(BrokerRules, TheCursorDateBoxStaysWithinTheChart)
{
    // A chart from x 8, 600 wide; a box 120 wide.
    struct Case {
        float cursorX;
        int32_t left;
    } cases[] = {
        { 300.0f, 248 }, // centred
        { 5.0f, 8 },     // the first bar: held at the chart's left edge
        { 595.0f, 488 }, // the last bar: its right edge on the chart's
        { 60.0f, 8 },    // exactly half a box in: still at the edge
        { 61.9f, 9 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(broker::CursorBoxLeft(8, 600, c.cursorX, 120), c.left) << c.cursorX;
    // A chart narrower than the box keeps it at the chart's left edge.
    EXPECT_EQ(broker::CursorBoxLeft(8, 100, 90.0f, 120), 8);
}

} // namespace
