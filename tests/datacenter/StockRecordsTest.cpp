/*
 * Feeds small JSON texts through the Parse methods of the stock, strategy-history, group and Quom
 * records and compares the fields they leave. Parsed turns a text into a DataNode tree, a record
 * reads its keys from that tree, and the expectations pin down which key wins when several could
 * fill one field. Missing, null and non-numeric values are tested beside good ones, because
 * records are also parsed over old contents. The group test drives its edit state by hand, without
 * JSON. The bond test adds entries to the shared StringPreset table and has to take them out
 * again.
 */
#include "datacenter/records/QuomRecords.h"
#include "datacenter/records/StockGroup.h"
#include "datacenter/records/StockRecords.h"

#include "datacenter/RecordTestSupport.h"
#include "engine/documents/DataNode.h"
#include "engine/tables/StringPreset.h"

#include <gtest/gtest.h>

namespace {

// The rank of the key decides, not its place in the JSON: "symbol" beats "stockNo", which beats
// "stock_no". The second case puts "stock_no" last and still gets 2317. Key names are
// case-sensitive, so "Symbol" and "SORT" in the last case are ignored. A quoted "null" is plain
// text for the symbol, but gives 0 for the number.
TEST(StockRecord, LaterSymbolKeyWinsAndNullsKeepStartValues)
{
    struct Case {
        const char* json;
        const char* symbol;
        int32_t sort;
    } const cases[] = {
        { R"({"stock_no":"1101","stockNo":"2317","symbol":"2330","sort":"3"})", "2330", 3 },
        { R"({"stockNo":"2317","stock_no":"1101"})", "2317", 0 },
        { R"({"stock_no":"1101","sort":null})", "1101", 0 },
        { R"({"symbol":"null","sort":"null"})", "null", 0 },
        { R"({"Symbol":"2330","sort":"","SORT":"9"})", "", 0 },
    };
    for (const Case& c : cases) {
        DataNode node = Parsed(c.json);
        // A new record for each case, so an empty symbol or a sort of 0 cannot be left over from
        // the case before.
        GameCenter::Stock stock;
        stock.Parse(node);
        EXPECT_EQ(stock.symbol, c.symbol) << c.json;
        EXPECT_EQ(stock.sort, c.sort) << c.json;
    }
}

TEST(StockRecord, StrategyAndTreasureStocks)
{
    DataNode node = Parsed(
        R"({"symbol":"2330","datetime":"2024-05-02 10:01","price":"598.5","change":"-3","change_range":"-0.5%"})");
    GameCenter::StrategyStock picked;
    picked.Parse(node);
    EXPECT_EQ(picked.symbol, "2330");
    EXPECT_EQ(picked.datetime, "2024-05-02 10:01");
    EXPECT_FLOAT_EQ(picked.price, 598.5f);
    EXPECT_FLOAT_EQ(picked.change, -3.f);
    // The text is "-0.5%": the number is read up to the percent sign and is not divided by 100.
    EXPECT_FLOAT_EQ(picked.change_range, -0.5f);

    DataNode treasure = Parsed(R"({"stockNo":"2603","time":"0930","pxSpread":"1.5","pxSpreadRate":"2.1",)"
                               R"("close":"70","close_price":"71.5","value3":"3","value4":"x","sort":"9"})");
    GameCenter::TreasureStock stock;
    stock.Parse(treasure);
    EXPECT_EQ(stock.symbol, "2603");
    EXPECT_EQ(stock.time, "0930");
    EXPECT_FLOAT_EQ(stock.close, 71.5f); // "close_price" is read after "close"
    EXPECT_FLOAT_EQ(stock.value3, 3.f);
    // "x" holds no number, so the field reads 0.
    EXPECT_FLOAT_EQ(stock.value4, 0.f);
    EXPECT_EQ(stock.sort, 0); // not read

    // Without "close_price" the value from "close" has to survive, so an absent later key must not
    // overwrite the earlier one with 0.
    DataNode onlyClose = Parsed(R"({"close":"70"})");
    GameCenter::TreasureStock closeOnly;
    closeOnly.Parse(onlyClose);
    EXPECT_FLOAT_EQ(closeOnly.close, 70.f);
}

TEST(StockRecord, SurgeLogsAndMatches)
{
    DataNode surge = Parsed(R"({"stockNo":"3008","triggerTime":"09:05:00","triggerPrice":"2500",)"
                            R"("pxSpread":null,"pxSpreadRate":"1.2"})");
    GameCenter::EnergySurgeLog log;
    log.Parse(surge);
    // The record key of a surge log is its stock symbol, here taken from "stockNo".
    EXPECT_EQ(log.RecordKey(), "3008");
    EXPECT_EQ(log.triggerTime, "09:05:00");
    EXPECT_FLOAT_EQ(log.triggerPrice, 2500.f);
    EXPECT_FLOAT_EQ(log.pxSpread, 0.f);
    EXPECT_FLOAT_EQ(log.pxSpreadRate, 1.2f);

    // The id array becomes one text joined by commas, without brackets: [3,7,12] gives "3,7,12".
    // An empty array and a missing one both give an empty text.
    struct Case {
        const char* json;
        const char* ids;
    } const cases[] = {
        { R"({"symbol":"2330","strategy_ids":[3,7,12]})", "3,7,12" },
        { R"({"symbol":"2330","strategy_ids":[5]})", "5" },
        { R"({"symbol":"2330","strategy_ids":[]})", "" },
        { R"({"symbol":"2330"})", "" },
    };
    for (const Case& c : cases) {
        DataNode node = Parsed(c.json);
        GameCenter::MatchLongShort match;
        match.Parse(node);
        EXPECT_EQ(match.text, "2330") << c.json;
        EXPECT_EQ(match.strategyIds, c.ids) << c.json;
    }

    // None of these flags counts as a match: the comparison is with exactly "Y", so lower case,
    // longer words and the empty text all read as false.
    for (const char* flag : { "N", "y", "yes", "true", "YY", "" }) {
        DataNode node = Parsed(std::string(R"({"symbol":"2330","strategy_id":"12","current_match":")") + flag + "\"}");
        StrategyMatchEntry entry;
        // Set to true first, so that false afterwards proves the parser wrote the flag and did not
        // just leave a start value.
        entry.current_match = true;
        ParseStrategyMatchEntry(entry, node);
        EXPECT_FALSE(entry.current_match) << flag;
        EXPECT_EQ(entry.strategy_id, 12);
    }
    DataNode yes = Parsed(R"({"current_match":"Y"})");
    StrategyMatchEntry entry;
    ParseStrategyMatchEntry(entry, yes);
    EXPECT_TRUE(entry.current_match);
}

// A key is the time part followed directly by the symbol, with no separator. "datetime" wins over
// the other time keys. Parse otherwise joins "date" and "hhmm", as in 20240502 + 1330 + 2330, and
// drops an "hhmm" that has no date. ParseBasic ignores "date", and ParseSignal falls back to
// "triggerTime" only without a date. ParseBondSignal ends the key with "cbSymbol" and does not put
// "symbol" in its place when that is missing.
TEST(StrategyHistory, KeysOfTheFiveShapes)
{
    using History = GameCenter::StrategyHistory;
    struct Case {
        // A pointer to member lets one table drive all five parsers, which share this signature.
        void (History::*parse)(DataNode&);
        const char* json;
        const char* key;
        const char* symbol;
    } const cases[] = {
        { &History::ParseBasic, R"({"datetime":"20240502","symbol":"2330"})", "202405022330", "2330" },
        { &History::ParseBasic, R"({"date":"20240502","symbol":"2330"})", "2330", "2330" },
        { &History::Parse, R"({"date":"20240502","hhmm":"1330","symbol":"2330"})", "2024050213302330", "2330" },
        { &History::Parse, R"({"datetime":"D","date":"X","hhmm":"Y","symbol":"S"})", "DS", "S" },
        { &History::Parse, R"({"hhmm":"1330","symbol":"2330"})", "2330", "2330" },
        { &History::Parse, R"({"triggerTime":"T"})", "", "" },
        { &History::ParseSignal, R"({"triggerTime":"09:01","symbol":"2603"})", "09:012603", "2603" },
        { &History::ParseSignal, R"({"date":"0502","triggerTime":"09:01","symbol":"2603"})", "05022603", "2603" },
        { &History::ParseRebot, R"({"tradingDay":"20240502","stockNo":"2317","symbol":"X"})", "202405022317", "2317" },
        { &History::ParseBondSignal, R"({"datetime":"D","symbol":"2330","cbSymbol":"23301"})", "D23301", "2330" },
        { &History::ParseBondSignal, R"({"datetime":"D","symbol":"2330"})", "D", "2330" },
    };
    for (const Case& c : cases) {
        DataNode node = Parsed(c.json);
        History history;
        (history.*c.parse)(node);
        EXPECT_EQ(history.key, c.key) << c.json;
        EXPECT_EQ(history.symbol, c.symbol) << c.json;
    }
}

TEST(StrategyHistory, FieldsOfTheSignalShapes)
{
    // One node goes through both ParseSignal and Parse below, because the two take the same field
    // from different keys.
    DataNode signal = Parsed(R"({"datetime":"D","symbol":"2330","id":"1","strategy_id":"905","name":"N",)"
                             R"("price":"600","closePrice":"598","pxSpread":"-2","pxSpreadRate":"-0.3",)"
                             R"("change_range":"1.5","type":"4","attack_m":"2.5","volume_p":"1.1","volume":"12000",)"
                             R"("star":"3.5","dollar":"8","current_match":"Y"})");
    GameCenter::StrategyHistory history;
    history.ParseSignal(signal);
    EXPECT_EQ(history.id, "905"); // "strategy_id" is read after "id"
    // ParseSignal takes the price from "closePrice" and keeps "price" as the price at the signal.
    // The change range splits the same way: "pxSpreadRate" is the current one, "change_range" the
    // one at the signal.
    EXPECT_FLOAT_EQ(history.price, 598.f);
    EXPECT_FLOAT_EQ(history.signalPrice, 600.f);
    EXPECT_FLOAT_EQ(history.change, -2.f);
    EXPECT_FLOAT_EQ(history.change_range, -0.3f);
    EXPECT_FLOAT_EQ(history.signalChangeRange, 1.5f);
    EXPECT_EQ(history.type, 4);
    EXPECT_EQ(history.volume, 12000);
    EXPECT_FLOAT_EQ(history.star, 3.5f);
    EXPECT_EQ(history.dollar, 8);
    EXPECT_FALSE(history.current_match); // only Parse reads the flag

    GameCenter::StrategyHistory parsed;
    parsed.Parse(signal);
    // Parse has no such split: "price" and "change_range" go straight into the main fields, giving
    // 600 and 1.5 where ParseSignal gave 598 and -0.3.
    EXPECT_FLOAT_EQ(parsed.price, 600.f);
    EXPECT_FLOAT_EQ(parsed.change_range, 1.5f);
    EXPECT_FLOAT_EQ(parsed.attack_m, 2.5f);
    // Parse leaves the volume at 0 although the node holds 12000.
    EXPECT_EQ(parsed.volume, 0);
    EXPECT_TRUE(parsed.current_match);

    // The robot shape has its own names: "rebot_type" becomes the id, "rebot_title" the name and
    // "close" the price.
    DataNode robot = Parsed(R"({"tradingDay":"20240502","stockNo":"2317","rebot_type":"R2","rebot_title":"Robot",)"
                            R"("close":"101.5","pxSpread":"1","pxSpreadRate":"1"})");
    GameCenter::StrategyHistory rebot;
    rebot.ParseRebot(robot);
    EXPECT_EQ(rebot.id, "R2");
    EXPECT_EQ(rebot.name, "Robot");
    EXPECT_FLOAT_EQ(rebot.price, 101.5f);
}

// The bond reply names its price columns by display text, so the keys come from StringPreset
// entries and not from fixed names. The entries must be in the table before ParseBondSignal runs.
TEST(StrategyHistory, BondSignalPricesUnderDisplayTextKeys)
{
    struct Text {
        int32_t id;
        const char* key;
    } const texts[] = { { 10058, "收盤價" }, { 10059, "漲跌" }, { 10060, "漲跌幅" } };
    // Remembers what was added, so the end of the test can remove exactly these entries.
    std::vector<StringPreset*> added;
    for (const Text& t : texts) {
        auto* preset = new StringPreset;
        preset->id = t.id;
        preset->TextTC = t.key;
        preset->Text = t.key;
        StringPreset::Table().Add(preset);
        added.push_back(preset);
    }
    // The plain "price" of 1 is a decoy: the expected 105.5 can come only from the key with the
    // display text.
    DataNode node = Parsed(R"({"date":"0502","hhmm":"0901","symbol":"2330","cbSymbol":"23301",)"
                           R"("strategy_name":"CB","price":"1","收盤價":"105.5","漲跌":"-0.5","漲跌幅":"-0.47"})");
    GameCenter::StrategyHistory bond;
    bond.ParseBondSignal(node);
    // "0502" + "0901" + "23301": date, time, then the bond symbol in place of the stock symbol.
    EXPECT_EQ(bond.key, "0502090123301");
    EXPECT_EQ(bond.cbSymbol, "23301");
    EXPECT_EQ(bond.name, "CB");
    EXPECT_FLOAT_EQ(bond.price, 105.5f);
    EXPECT_FLOAT_EQ(bond.change, -0.5f);
    EXPECT_FLOAT_EQ(bond.change_range, -0.47f);
    // The table is shared by the whole process, so entries left behind would reach later tests.
    // The checks above are EXPECT and not ASSERT, so a failed one still gets here. An entry leaves
    // the table before its reference is released.
    for (StringPreset* preset : added) {
        StringPreset::Table().Remove(preset);
        preset->Release();
    }
}

TEST(StockGroup, ParseFillsSymbolsInOrder)
{
    DataNode node = Parsed(R"({"name":"自選一","id":"g1","sort":"2","stockList":[)"
                           R"({"stockNo":"2330","sort":"5"},{"symbol":"2317"},{"sort":"1"},{"stock_no":"0050"}]})");
    GameCenter::StockGroup group;
    // An old entry, to show that Parse replaces the list and does not append to it.
    group.symbols = { "old" };
    group.Parse(node);
    EXPECT_EQ(group.RecordKey(), "g1");
    EXPECT_EQ(group.name, "自選一");
    EXPECT_EQ(group.sort, 2);
    // The third element has no symbol key and still takes a place as an empty text, so positions
    // match the reply.
    EXPECT_EQ(group.symbols, (std::vector<std::string> { "2330", "2317", "", "0050" }));

    DataNode bare = Parsed(R"({"id":"g2","sort":null})");
    GameCenter::StockGroup fresh;
    fresh.name = "stale";
    fresh.symbols = { "stale" };
    fresh.Parse(bare);
    EXPECT_EQ(fresh.sort, 0); // an unreadable sort reads as 0
    EXPECT_EQ(fresh.name, ""); // a missing name reads as empty
    EXPECT_TRUE(fresh.symbols.empty());
}

TEST(StockGroup, EditStateSequences)
{
    GameCenter::StockGroup group;
    group.name = "Tech";
    group.symbols = { "2330", "2317" };
    EXPECT_FALSE(group.IsModified()); // nothing pending

    group.pendingName = "Tech";
    // Both pending fields are filled together, since IsModified compares both once either one is
    // set. With both empty, as above, there is no edit to compare.
    group.pendingSymbols = { "2330", "2317" };
    EXPECT_FALSE(group.IsModified()); // the same name and symbols

    // Joined together, both lists read "23302317", so the comparison has to go symbol by symbol.
    group.pendingSymbols = { "23", "302317" };
    EXPECT_TRUE(group.IsModified()); // the same characters, other symbols

    group.pendingSymbols = { "2317", "2330" };
    EXPECT_TRUE(group.IsModified()); // order matters

    group.pendingSymbols = { "2330", "2317" };
    group.pendingName = "Chips";
    EXPECT_TRUE(group.IsModified());

    group.pendingName.clear();
    group.pendingSymbols.clear();
    // The deleted mark is enough by itself, with no pending name or symbols.
    group.deleted = true;
    EXPECT_TRUE(group.IsModified());

    // Sets every part of the edit state, so the reset has something to clear in each.
    group.editMark = true;
    group.pendingName = "x";
    group.pendingSymbols = { "1101" };
    group.ResetEditState();
    EXPECT_FALSE(group.IsModified());
    EXPECT_FALSE(group.deleted);
    EXPECT_FALSE(group.editMark);
    EXPECT_TRUE(group.stocksLoaded);
    EXPECT_TRUE(group.pendingName.empty());
    EXPECT_TRUE(group.pendingSymbols.empty());

    // A new name alone: the empty pending list differs from the loaded symbols.
    group.pendingName = "Tech";
    EXPECT_TRUE(group.IsModified());
    GameCenter::StockGroup empty;
    empty.name = "A";
    empty.pendingName = "A";
    // Here the empty pending list equals the empty symbol list, so the unchanged name makes no
    // edit.
    EXPECT_FALSE(empty.IsModified());
}

TEST(QuomRecords, StockTacticsAndConditions)
{
    DataNode stockNode = Parsed(R"({"stockNo":"2330","sort":"1","RO":"2","PER":"15.5","rebot1":"1","rebot7":"7",)"
                                R"("industryId":"24","facial":"10","PE5":"20.5","net_worth_ratio1":"0.3","EPS":null})");
    GameCenter::QuomStock stock;
    stock.Parse(stockNode);
    EXPECT_EQ(stock.RecordKey(), "2330");
    // This JSON has no such key, and the field then reads -1, which keeps it apart from a real 0.
    EXPECT_EQ(stock.unfilled, -1);
    EXPECT_EQ(stock.sort, 1);
    EXPECT_EQ(stock.RO, 2);
    EXPECT_FLOAT_EQ(stock.PER, 15.5f);
    EXPECT_FLOAT_EQ(stock.EPS, 0.f);
    // Numbered keys count from 1 and the arrays from 0: "rebot7" lands in rebot[6], "PE5" in
    // PE[4].
    EXPECT_EQ(stock.rebot[0], 1);
    EXPECT_EQ(stock.rebot[6], 7);
    EXPECT_EQ(stock.industryId, "24");
    EXPECT_FLOAT_EQ(stock.PE[4], 20.5f);
    EXPECT_FLOAT_EQ(stock.net_worth_ratio[0], 0.3f);

    DataNode tacticNode = Parsed(R"({"id":"t1","title":"Value","condition":[)"
                                 R"({"id":"c1","title":"PER","sort":"2","data_limit":"0,15","category":"A"},)"
                                 R"({"id":"c2","show_data":"0"},{"id":"c3","show_data":"1"},{"id":"c4","show_data":"11"}]})");
    GameCenter::QuomTactics tactic;
    // A leftover condition and list key, which Parse must clear before it fills the list.
    tactic.conditions.Add(new GameCenter::QuomFilterCondition);
    tactic.conditions.SetKey("stale");
    tactic.Parse(tacticNode);
    EXPECT_EQ(tactic.title, "Value");
    ASSERT_EQ(tactic.conditions.Count(), 4u);
    EXPECT_EQ(tactic.conditions.Key(), "");
    // Holds its own reference to the condition, which the last check relies on after the list has
    // been emptied.
    auto first = tactic.conditions.At(0);
    EXPECT_EQ(first->id, "c1");
    EXPECT_EQ(first->sort, 2);
    EXPECT_EQ(first->data_limit, "0,15");
    EXPECT_TRUE(first->show_data); // absent: stays true
    EXPECT_FALSE(tactic.conditions.FindByName("c2")->show_data);
    EXPECT_TRUE(tactic.conditions.FindByName("c3")->show_data);
    // Only exactly "1" turns the flag on; "11" reads as false.
    EXPECT_FALSE(tactic.conditions.FindByName("c4")->show_data);

    // A reply without "condition" empties the list and does not keep the earlier four.
    DataNode noConditions = Parsed(R"({"id":"t1"})");
    tactic.Parse(noConditions);
    EXPECT_EQ(tactic.conditions.Count(), 0u);
    EXPECT_EQ(first->id, "c1"); // a held condition outlives the clear
}

} // namespace
