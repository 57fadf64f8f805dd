#include "datacenter/records/FinancialRecords.h"

#include "datacenter/RecordTestSupport.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "d" then "1.5", "2.5", ... of the given count.
std::vector<std::string> Numbered(size_t count)
{
    std::vector<std::string> cells { "20240331" };
    for (size_t i = 1; i < count; ++i)
        cells.push_back(std::to_string(i) + ".5");
    return cells;
}

TEST(PerformanceData, RowLengthsDecideWhatIsRead)
{
    GameCenter::PerformanceData fresh;
    EXPECT_TRUE(fresh.Column(1).empty);
    EXPECT_FALSE(fresh.Column(48).empty);

    GameCenter::PerformanceData shortRow;
    shortRow.ParseRow(CellRow(Numbered(121)));
    EXPECT_EQ(shortRow.date, "");
    EXPECT_DOUBLE_EQ(shortRow.Column(1).value, 0);

    std::vector<std::string> cells = Numbered(122);
    cells[9] = "0.1"; // a 32-bit column
    cells[8] = "0.1";
    cells[20] = "";
    GameCenter::PerformanceData partial;
    partial.ParseRow(CellRow(cells));
    EXPECT_EQ(partial.date, "20240331");
    EXPECT_DOUBLE_EQ(partial.Column(8).value, 0.1);
    EXPECT_DOUBLE_EQ(partial.Column(9).value, static_cast<double>(0.1f));
    EXPECT_TRUE(partial.Column(20).empty);
    EXPECT_FALSE(partial.Column(121).empty);
    EXPECT_DOUBLE_EQ(partial.Column(121).value, 121.5);
    EXPECT_TRUE(partial.Column(122).empty);
    EXPECT_DOUBLE_EQ(partial.Column(122).value, 0);

    GameCenter::PerformanceData full;
    full.ParseRow(CellRow(Numbered(133)));
    EXPECT_DOUBLE_EQ(full.Column(132).value, 132.5);
    EXPECT_FALSE(full.Column(132).empty);
}

TEST(PerformanceSumAndMonthlyRevenue, OptionalTails)
{
    GameCenter::PerformanceSumData sum;
    sum.ParseRow(CellRow(Numbered(72)));
    EXPECT_DOUBLE_EQ(sum.Column(61), 61.5);
    EXPECT_DOUBLE_EQ(sum.Column(62), 0);
    sum.ParseRow(CellRow(Numbered(73)));
    EXPECT_DOUBLE_EQ(sum.Column(72), 72.5);

    GameCenter::MonthlyRevenue revenue;
    revenue.ParseRow(CellRow({ "202404", "2360000000", "", "12.5", "null", "3", "99" }));
    EXPECT_DOUBLE_EQ(revenue.cell1.value, 2360000000.0);
    EXPECT_TRUE(revenue.cell2.empty);
    EXPECT_FLOAT_EQ(revenue.cell3.value, 12.5f);
    EXPECT_TRUE(revenue.cell4.isNull);
    EXPECT_FALSE(revenue.cell4.empty);
    EXPECT_DOUBLE_EQ(revenue.cell6.value, 99);

    GameCenter::MonthlyRevenue six;
    six.ParseRow(CellRow({ "202404", "1", "2", "3", "4", "5" }));
    EXPECT_DOUBLE_EQ(six.cell6.value, 0);
    EXPECT_FALSE(six.cell6.empty);
    EXPECT_FLOAT_EQ(six.cell5.value, 5);
}

TEST(SeasonDividendData, GroupsAndNullFlags)
{
    std::vector<std::string> cells = Numbered(33);
    cells[14] = "null"; // group 1, offset 5
    cells[6] = ""; // group 0, offset 5
    cells[31] = "7"; // group 3, offset 6 (int)
    GameCenter::SeasonDividendData dividend;
    dividend.ParseRow(CellRow(cells));
    EXPECT_FLOAT_EQ(dividend.cell5[1].value, 0);
    EXPECT_TRUE(dividend.cell5[1].isNull);
    EXPECT_FALSE(dividend.cell5[1].empty);
    EXPECT_TRUE(dividend.cell5[0].empty);
    EXPECT_FALSE(dividend.cell5[0].isNull);
    EXPECT_EQ(dividend.cell6[3].value, 7);
    EXPECT_EQ(dividend.text0[2], "17.5");
    EXPECT_FLOAT_EQ(dividend.cell7[3].value, 32.5f);

    GameCenter::SeasonDividendData shortRow;
    shortRow.ParseRow(CellRow(Numbered(32)));
    EXPECT_EQ(shortRow.date, "");
}

TEST(BasicAndSmallRecords, ColumnsAndDefaults)
{
    std::vector<std::string> cells = Numbered(30);
    cells[24] = "";
    GameCenter::BasicData basic;
    basic.ParseRow(CellRow(cells));
    EXPECT_FLOAT_EQ(basic.cell24, 10.0f);
    EXPECT_EQ(basic.text0, "20240331");
    EXPECT_DOUBLE_EQ(basic.cell6, 6.5);
    EXPECT_EQ(basic.text23, "23.5");
    EXPECT_EQ(basic.cell28, 28);
    cells[24] = "12.5";
    basic.ParseRow(CellRow(cells));
    EXPECT_FLOAT_EQ(basic.cell24, 12.5f);

    GameCenter::ETF_DividendData etf;
    etf.ParseRow(CellRow({ "20240418", "cash", "x", "2024Q1", "1.25", "", "0.5", "20240516" }));
    EXPECT_EQ(etf.text1, "cash");
    EXPECT_EQ(etf.text7, "20240516");
    EXPECT_FLOAT_EQ(etf.cell4.value, 1.25f);
    EXPECT_TRUE(etf.cell5.empty);
    EXPECT_FLOAT_EQ(etf.cell6.value, 0.5f);

    GameCenter::SupervisorData supervisor;
    supervisor.ParseRow(CellRow({ "202404", "1", "2", "3", "4" }));
    EXPECT_EQ(supervisor.date, "");
    supervisor.ParseRow(CellRow({ "202404", "1", "2", "3", "4", "5" }));
    EXPECT_EQ(supervisor.cell5, 5);

    GameCenter::NetProfileData profit;
    profit.ParseRow(CellRow({ "2023", "Q4", "skip", "1.5", "2.5", "3.5" }));
    EXPECT_EQ(profit.text1, "Q4");
    EXPECT_DOUBLE_EQ(profit.cell5, 3.5);

    GameCenter::CapitalExpenditure capex;
    capex.ParseRow(CellRow({ "2023" }));
    EXPECT_EQ(capex.date, "");
    capex.ParseRow(CellRow({ "2023", "" }));
    EXPECT_TRUE(capex.cell1.empty);
}

TEST(QuomKeyedRecords, KeysAreOptional)
{
    DataNode node;
    JsonParser parser(node);
    ASSERT_TRUE(parser.Parse(R"({"stockNo":"2330","stockName":"TSMC","PER":"22.5","PEG":"1.1","ROE":null,"YoY_data":"x"})"));
    GameCenter::QuomCompareData compare;
    compare.Parse(node);
    EXPECT_EQ(compare.stockNo, "2330");
    EXPECT_FLOAT_EQ(compare.Value("PER"), 22.5f);
    EXPECT_FLOAT_EQ(compare.Value("PEG"), 1.1f);
    EXPECT_FLOAT_EQ(compare.Value("ROE"), 0);
    EXPECT_FLOAT_EQ(compare.Value("YoY_data"), 0);

    DataNode index;
    JsonParser indexParser(index);
    ASSERT_TRUE(indexParser.Parse(R"({"trading_date":"2024-05-06","longESI":"12","shortESI":"-3"})"));
    GameCenter::QuomExponentSurpriseIndex surprise;
    surprise.Parse(index);
    EXPECT_EQ(surprise.trading_date, "2024-05-06");
    EXPECT_EQ(surprise.longESI, 12);
    EXPECT_EQ(surprise.shortESI, -3);
}

} // namespace
