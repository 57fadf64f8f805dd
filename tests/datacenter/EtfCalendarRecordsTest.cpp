#include "datacenter/records/EtfCalendarRecords.h"

#include "datacenter/RecordTestSupport.h"
#include "engine/documents/DataNode.h"

#include <gtest/gtest.h>

namespace {

// The first row of a {"Data":[[...]]} reply.
DataNode FirstRow(const std::string& cells)
{
    DataNode root = Parsed("{\"Data\":[" + cells + "]}");
    DataNode* row = root.FindChild("Data");
    EXPECT_NE(row, nullptr) << cells;
    return row ? *row : DataNode();
}

TEST(EtfRecords, FlagsAreSetOnlyByTheTextOne)
{
    struct Case {
        const char* json;
        bool hot;
        bool captain;
    } const cases[] = {
        { R"({"etf_id":"0050","etf_name":"Top 50","is_hot":"1","is_captain_choose":"1"})", true, true },
        { R"({"etf_id":"0056","is_hot":"true","is_captain_choose":"01"})", false, false },
        { R"({"etf_id":"00878","is_hot":1,"is_captain_choose":"0"})", true, false },
        { R"({"etf_id":"006208"})", false, false },
    };
    for (const Case& c : cases) {
        DataNode node = Parsed(c.json);
        GameCenter::EtfStock etf;
        etf.Parse(node);
        EXPECT_EQ(etf.is_hot, c.hot) << c.json;
        EXPECT_EQ(etf.is_captain_choose, c.captain) << c.json;
        EXPECT_EQ(etf.RecordKey(), etf.etf_id);
    }
    DataNode named = Parsed(R"({"etf_id":"0050","etf_name":"Top 50"})");
    GameCenter::EtfStock etf;
    etf.is_hot = true;
    etf.Parse(named);
    EXPECT_EQ(etf.etf_name, "Top 50");
    EXPECT_TRUE(etf.is_hot); // an absent key leaves the flag
}

TEST(EtfRecords, ConstituentsAreRefilledInOrderAndKeepEmptySymbols)
{
    DataNode node = Parsed(R"({"sort":"3","list":[{"stock_code":"2330"},{"name":"no code"},{"stock_code":"2317"}]})");
    GameCenter::EtfEquity equity;
    equity.list.Add(new GameCenter::Stock); // from an earlier parse
    equity.Parse(node);
    ASSERT_EQ(equity.list.Count(), 3u);
    EXPECT_EQ(equity.list.At(0)->symbol, "2330");
    EXPECT_EQ(equity.list.At(1)->symbol, "");
    EXPECT_EQ(equity.list.At(2)->symbol, "2317");
    EXPECT_EQ(equity.sort, "3");

    // A lone element, and no "sort": the old sort stays.
    DataNode lone = Parsed(R"({"list":{"stock_code":"0050"}})");
    equity.Parse(lone);
    ASSERT_EQ(equity.list.Count(), 1u);
    EXPECT_EQ(equity.list.At(0)->symbol, "0050");
    EXPECT_EQ(equity.sort, "3");
}

TEST(EtfRecords, HoldingRowsNeedTheirMinimumCells)
{
    GameCenter::ETF_ShareHolding holding;
    holding.ParseRow(FirstRow(R"(["0050","2330","TSMC","20240503","x","y","47.5","1,200","abc"])"));
    EXPECT_EQ(holding.text0, "0050");
    EXPECT_EQ(holding.text5, "y");
    EXPECT_FLOAT_EQ(holding.cell6, 47.5f);
    EXPECT_FLOAT_EQ(holding.cell7, 1.f);
    EXPECT_FLOAT_EQ(holding.cell8, 0.f);

    GameCenter::ETF_ShareHolding shortRow;
    shortRow.ParseRow(FirstRow(R"(["0050","2330","TSMC","20240503","x","y","47.5","12"])"));
    EXPECT_EQ(shortRow.text0, "");
    EXPECT_FLOAT_EQ(shortRow.cell6, 0.f);

    GameCenter::StockFundHoldings fund;
    fund.ParseRow(FirstRow(R"(["F01","Fund A","1200","-3",null,"2.5"])"));
    EXPECT_EQ(fund.text1, "Fund A");
    EXPECT_EQ(fund.cell2, 1200);
    EXPECT_EQ(fund.cell3, -3);
    EXPECT_FLOAT_EQ(fund.cell4, 0.f); // a null cell keeps the start value
    EXPECT_FLOAT_EQ(fund.cell5, 2.5f);

    GameCenter::StockFundHoldings fiveCells;
    fiveCells.ParseRow(FirstRow(R"(["F01","Fund A","1200","-3","1"])"));
    EXPECT_EQ(fiveCells.text0, "");
    EXPECT_EQ(fiveCells.cell2, 0);
}

TEST(CalendarRecord, TwoRowFormsMapTheirColumns)
{
    DataNode row = FirstRow(R"(["2024-05-06","2330","TSMC","Dividend","a","b"])");
    GameCenter::CalendarData event;
    event.ParseEventRow(row);
    EXPECT_EQ(event.text1, "2024-05-06");
    EXPECT_EQ(event.text2, "2330");
    EXPECT_EQ(event.text3, "TSMC");
    EXPECT_EQ(event.text4, "Dividend");
    EXPECT_EQ(event.text5, "a");
    EXPECT_EQ(event.text6, "b");
    EXPECT_EQ(event.kind, -1); // the replies set it

    GameCenter::CalendarData corporate;
    corporate.ParseRow(row);
    EXPECT_EQ(corporate.text1, "2330");
    EXPECT_EQ(corporate.text2, "TSMC");
    EXPECT_EQ(corporate.text3, "2024-05-06");
    EXPECT_EQ(corporate.text4, "Dividend");
    EXPECT_EQ(corporate.text6, "b");

    DataNode five = FirstRow(R"(["2024-05-06","2330","TSMC","Dividend","a"])");
    GameCenter::CalendarData shortEvent, shortCorporate;
    shortEvent.ParseEventRow(five);
    shortCorporate.ParseRow(five);
    for (const GameCenter::CalendarData* c : { &shortEvent, &shortCorporate }) {
        EXPECT_EQ(c->text1, "");
        EXPECT_EQ(c->text3, "");
        EXPECT_EQ(c->text4, "");
        EXPECT_EQ(c->kind, -1);
    }
}

TEST(InventoryRecord, PoolAndPosition)
{
    GameCenter::InventoryData pool;
    DataNode empty;
    pool.ParsePool(empty);
    EXPECT_TRUE(pool.isPool);
    EXPECT_EQ(pool.stock_code, "");

    DataNode poolNode = Parsed(R"({"stock_code":"2330","stock_name":"TSMC","market_type":"2"})");
    GameCenter::InventoryData named;
    named.ParsePool(poolNode);
    EXPECT_EQ(named.stock_code, "2330");
    EXPECT_EQ(named.stock_name, "TSMC");
    EXPECT_EQ(named.market_type, 2);

    DataNode position = Parsed(R"({"stock_code":"2317","stock_name":"Hon Hai","inventory_date":"20240506",)"
                               R"("price":"152.5","chg":"1,5","amt":"12,000","amt_chg":"1,000","amt_cost":"1,830,000.5",)"
                               R"("avg_cost":"152.5","ur_profit":"-1,234,567","ur_profit_chg":"2,000.25",)"
                               R"("ur_profit_rate":"3.5","sh_rate":"0.1","tatal_assets_rate":"12.5","new_sh":"7",)"
                               R"("emptied":"1","sh_reason":"4"})");
    pool.ParsePosition(position);
    EXPECT_TRUE(pool.isPool); // a position parse leaves the pool mark
    EXPECT_EQ(pool.stock_code, "2317");
    EXPECT_EQ(pool.inventory_date, "20240506");
    EXPECT_DOUBLE_EQ(pool.price, 152.5);
    EXPECT_FLOAT_EQ(pool.chg, 1.f); // no separator removal for "chg"
    EXPECT_EQ(pool.amt, 12000);
    EXPECT_EQ(pool.amt_chg, 1); // nor for "amt_chg"
    EXPECT_DOUBLE_EQ(pool.amt_cost, 1830000.5);
    EXPECT_DOUBLE_EQ(pool.ur_profit, -1234567.0);
    EXPECT_DOUBLE_EQ(pool.ur_profit_chg, 2000.25);
    EXPECT_FLOAT_EQ(pool.tatal_assets_rate, 12.5f);
    EXPECT_EQ(pool.emptied, 1);
    EXPECT_EQ(pool.sh_reason, 4);
    EXPECT_EQ(pool.filledShares, 0);
    EXPECT_DOUBLE_EQ(pool.filledCost, 0.0);

    GameCenter::InventoryData fresh;
    fresh.ParsePosition(position);
    EXPECT_FALSE(fresh.isPool);
}

TEST(MatchRecord, SymbolAndContent)
{
    DataNode root = Parsed(R"({"data":[{"symbol":"TXFE4","price":"17000"}]})");
    DataNode* element = root.FindChild("data");
    ASSERT_NE(element, nullptr);
    GameCenter::Match whole;
    whole.Parse(*element);
    EXPECT_EQ(whole.symbol, "TXFE4");
    EXPECT_NE(whole.content.find("<price>17000</price>"), std::string::npos);
    EXPECT_EQ(whole.content2, "");

    GameCenter::Match cut;
    cut.Parse(*element, 3);
    EXPECT_EQ(cut.symbol, "TXF");

    DataNode noSymbol = Parsed(R"({"price":"1"})");
    GameCenter::Match bare;
    bare.Parse(noSymbol, 3);
    EXPECT_EQ(bare.symbol, "");
}

} // namespace
