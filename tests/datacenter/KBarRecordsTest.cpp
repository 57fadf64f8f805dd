#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"

#include "datacenter/RecordTestSupport.h"
#include "datacenter/marketdata/DataCenterConventions.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonWriter.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextAppend.h"
#include "engine/text/TextParse.h"
#include "net/HTTPRequest.h"
#include "net/LumenfallKBars.h"
#include "net/LumenfallStock.h"
#include "net/RealtimeStockStore.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

namespace {

// A row of `count` cells; cell k holds k + 1000 as text unless `cells` names it.
DataNode Row(size_t count, std::vector<std::pair<size_t, std::string>> cells = {})
{
    DataNode row;
    row.children.resize(count);
    for (size_t k = 0; k < count; ++k) {
        row.children[k].name = "Data";
        row.children[k].value = std::to_string(1000 + k);
    }
    for (const auto& [k, text] : cells) {
        if (k < count)
            row.children[k].value = text;
    }
    return row;
}

std::string ChildText(DataNode& node, const char* key)
{
    DataNode* child = node.FindChild(key);
    return child ? child->value : std::string("<absent>");
}

std::vector<std::string> ChildNames(const DataNode& node)
{
    std::vector<std::string> names;
    for (const DataNode& child : node.children)
        names.push_back(child.name);
    return names;
}

// Display texts for a test's lifetime.
class ScopedTexts {
public:
    ScopedTexts(std::initializer_list<std::pair<int32_t, const char*>> texts)
    {
        for (const auto& [id, text] : texts) {
            auto* preset = new StringPreset;
            preset->id = id;
            preset->Text = preset->TextTC = preset->TextSC = text;
            StringPreset::Table().Add(preset);
            m_added.push_back(preset);
        }
    }
    ~ScopedTexts()
    {
        for (StringPreset* preset : m_added) {
            StringPreset::Table().Remove(preset);
            preset->Release();
        }
    }

private:
    std::vector<StringPreset*> m_added;
};

TEST(CandleChartData, DailyRowNeedsFiftyThreeCellsAndFillsItsColumns)
{
    GameCenter::CandleChartData shortBar;
    shortBar.ParseDailyRow(Row(52));
    EXPECT_EQ(shortBar.date, "");
    EXPECT_EQ(shortBar.open, 0.f);
    EXPECT_EQ(shortBar.equivalent, 0);

    GameCenter::CandleChartData bar;
    bar.ParseDailyRow(Row(53, { { 0, "20240506" }, { 6, "17234.56" }, { 22, "12345.678901" } }));
    EXPECT_EQ(bar.date, "20240506");
    EXPECT_EQ(bar.open, 1003.f);
    EXPECT_EQ(bar.high, 1004.f);
    EXPECT_EQ(bar.low, 1005.f);
    EXPECT_EQ(bar.close, 17234.56f);
    EXPECT_EQ(bar.volume, 1007);
    EXPECT_EQ(bar.cell8, 1008.f);
    EXPECT_EQ(bar.cell9, 1009.f);
    EXPECT_EQ(bar.cell10, 1010.f);
    EXPECT_EQ(bar.cell14, 1014.f);
    EXPECT_EQ(bar.cell19, 1019.f);
    EXPECT_EQ(bar.cell21, 1021.f);
    EXPECT_EQ(bar.amount, 12345.678901);
    EXPECT_EQ(bar.cell23, 1023.f);
    EXPECT_EQ(bar.cell24, 1024.f);
    EXPECT_EQ(bar.cell25, 1025.f);
    EXPECT_EQ(bar.cell26, 1026.f);
    EXPECT_EQ(bar.cell42, 1042);
    EXPECT_EQ(bar.cell43, 1043.f);
    EXPECT_EQ(bar.equivalent, 1049);
    EXPECT_EQ(bar.mainForce, 0); // weekly and monthly rows only
}

TEST(CandleChartData, WeeklyAndMonthlyRowsOneColumnApart)
{
    GameCenter::CandleChartData weekly;
    weekly.ParseWeeklyRow(Row(38));
    EXPECT_EQ(weekly.date, "1000");
    EXPECT_EQ(weekly.open, 1003.f);
    EXPECT_EQ(weekly.cell23, 1010.f);
    EXPECT_EQ(weekly.cell24, 0.f);
    EXPECT_EQ(weekly.cell25, 1011.f);
    EXPECT_EQ(weekly.cell26, 1012.f);
    EXPECT_EQ(weekly.cell10, 1013.f);
    EXPECT_EQ(weekly.cell14, 1017.f);
    EXPECT_EQ(weekly.mainForce, 1022);
    EXPECT_EQ(weekly.selfHedge, 1026);
    EXPECT_EQ(weekly.amount, 1031.0);
    EXPECT_EQ(weekly.cell19, 1035.f);
    EXPECT_EQ(weekly.cell21, 1037.f);
    EXPECT_EQ(weekly.equivalent, 0);

    GameCenter::CandleChartData monthly;
    monthly.ParseMonthlyRow(Row(39, { { 0, "2330" }, { 1, "20240430" } }));
    EXPECT_EQ(monthly.date, "20240430"); // the date is column 1
    EXPECT_EQ(monthly.open, 1004.f);
    EXPECT_EQ(monthly.volume, 1008);
    EXPECT_EQ(monthly.mainForce, 1023);
    EXPECT_EQ(monthly.self, 1026);
    EXPECT_EQ(monthly.amount, 1032.0);
    EXPECT_EQ(monthly.cell21, 1038.f);

    GameCenter::CandleChartData shortMonth;
    shortMonth.ParseMonthlyRow(Row(38));
    EXPECT_EQ(shortMonth.date, "");
    EXPECT_EQ(shortMonth.volume, 0);
}

TEST(MarketChartData, ExtrasOnlyWithAnAcceptedRow)
{
    GameCenter::MarketChartData weekly;
    weekly.ParseWeeklyRow(Row(38));
    EXPECT_EQ(weekly.extra1, 1032);
    EXPECT_EQ(weekly.extra2, 1033);
    EXPECT_EQ(weekly.extra3, 1034);
    EXPECT_EQ(weekly.open, 1003.f);

    GameCenter::MarketChartData shortWeek;
    shortWeek.ParseWeeklyRow(Row(37));
    EXPECT_EQ(shortWeek.extra1, 0);
    EXPECT_EQ(shortWeek.extra3, 0);
    EXPECT_EQ(shortWeek.open, 0.f);

    GameCenter::MarketChartData monthly;
    monthly.ParseMonthlyRow(Row(39));
    EXPECT_EQ(monthly.extra1, 1033);
    EXPECT_EQ(monthly.extra3, 1035);

    GameCenter::MarketChartData daily;
    daily.ParseDailyRow(Row(53));
    EXPECT_EQ(daily.extra1, 0);
    EXPECT_EQ(daily.equivalent, 1049);
}

TEST(CandleChartData, KbarsKeepEveryDigitOfTheRecord)
{
    // The stored-path text writer rounds to six digits; the bar handed to the
    // quote store must read back as the very values the record holds.
    std::string rounded;
    AppendFloatField(rounded, 17234.56f);
    EXPECT_EQ(rounded, "17234.6");

    GameCenter::MarketChartData bar;
    bar.ParseDailyRow(Row(53, { { 0, "20240506" }, { 3, "17234.56" }, { 4, "12345678" }, { 5, "0.0001234" },
                                { 6, "-3.5" }, { 7, "2147483647" }, { 22, "98765432.123456" }, { 49, "-7" } }));
    DataNode node;
    bar.WriteKbar(node);
    EXPECT_EQ(node.name, "kbars");
    EXPECT_EQ(ChildNames(node), (std::vector<std::string> { "date", "open", "high", "low", "close", "volume",
                                                            "mainForce", "foreign", "investment", "selfEmploy",
                                                            "selfHedge", "equivalent", "price" }));
    EXPECT_EQ(ChildText(node, "date"), "20240506");
    EXPECT_EQ(ChildText(node, "open"), "17234.56");
    EXPECT_EQ(ChildText(node, "high"), "12345678");
    EXPECT_EQ(ChildText(node, "close"), "-3.5");
    EXPECT_EQ(ChildText(node, "volume"), "2147483647");
    EXPECT_EQ(ChildText(node, "mainForce"), "0");
    EXPECT_EQ(ChildText(node, "equivalent"), "-7");
    EXPECT_EQ(ChildText(node, "price"), "98765432.123456");
    float low = 0;
    ParseFloatPrefix(ChildText(node, "low"), low);
    EXPECT_EQ(low, bar.low);

    // Round trip over awkward floats and doubles, up to the largest figures
    // the readers take.
    for (float value : { 0.1f, 1.f / 3, 16777217.f, FLT_MIN, 4294967296.f, -4294967296.f, 1e-30f, 0.f }) {
        std::string text;
        float back = -1;
        ParseFloatPrefix(AppendExactFloat(text, value), back);
        EXPECT_EQ(back, value) << text;
    }
    for (double value : { 0.1, 1.0 / 3, 999999999999999.9, DBL_MIN, 1e15, -1e15, 1e-300 }) {
        std::string text;
        double back = -1;
        ParseDoublePrefix(AppendExactDouble(text, value), back);
        EXPECT_EQ(back, value) << text;
    }

    GameCenter::CandleChartData stock;
    DataNode plain;
    stock.WriteKbar(plain);
    EXPECT_EQ(plain.children.size(), 12u); // the stock bar has no "price"
    EXPECT_EQ(ChildText(plain, "open"), "0");
}

// A weekly bar handed to the quote store, as a K-line request with the
// to-feed flag does, reads back with every figure the K-bar reader knows.
TEST(CandleChartData, InjectedBarsReadBackWholeFromTheQuoteStore)
{
    constexpr int32_t kWeeklyDestinationText = 3203;
    {
        ScopedTexts texts { { kWeeklyDestinationText, "/topic/kline-weekly" } };
        GetRealtimeStockStore().ReloadDestinations();
        DataNode reply;
        reply.children.push_back(Row(GameCenter::CandleChartData::kWeeklyCells,
                                     { { 0, "20240503" }, { 3, "580.5" }, { 4, "600" }, { 5, "575" }, { 6, "598" },
                                       { 7, "41234" }, { 22, "-120" }, { 23, "340" }, { 24, "-56" },
                                       { 25, "-1234" }, { 26, "78" } }));
        reply.children.back().name = "Data";
        auto request = RefPtr<HTTPRequest>::Adopt(new HTTPRequest("http://127.0.0.1/", true, false));
        request->userTexts = { "2317", "1" };
        datacenter::Inject<GameCenter::CandleChartData>(
            reply, request.Get(), kWeeklyDestinationText,
            [](GameCenter::CandleChartData& bar, DataNode& row) { bar.ParseWeeklyRow(row); });

        LumenfallKBars bars;
        ASSERT_TRUE(bars.ParseContent(GetRealtimeStockStore().GetOrCreate("2317")->WeeklyKLineText()));
        ASSERT_EQ(bars.Bars().size(), 1u);
        const KBarRecord& bar = bars.Bars()[0];
        EXPECT_EQ(bar.date, "20240503");
        EXPECT_EQ(bar.close, 598.0);
        EXPECT_EQ(bar.volume, 41234);
        EXPECT_EQ(bar.mainForce, -120);
        EXPECT_EQ(bar.foreign, 340);
        EXPECT_EQ(bar.investment, -56);
        EXPECT_EQ(bar.selfEmploy, -1234);
        EXPECT_EQ(bar.selfHedge, 78);
    }
    GetRealtimeStockStore().Clear();
    GetRealtimeStockStore().ReloadDestinations();
}

TEST(CandleChartData, WriteRecordsListsOneObjectPerRecordInListOrder)
{
    RecordList<GameCenter::CandleChartData> list;
    for (const char* day : { "20240502", "20240503" }) {
        auto* bar = new GameCenter::CandleChartData;
        bar->date = day;
        list.Prepend(bar);
    }
    DataNode root;
    WriteRecords(list, root);
    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_EQ(root.children[0].name, "kbars");
    EXPECT_EQ(ChildText(root.children[0], "date"), "20240503");
    EXPECT_EQ(ChildText(root.children[1], "date"), "20240502");
    std::string json;
    AppendJson(root, json, 0);
    EXPECT_EQ(json.find(R"({"kbars":[{"date":"20240503","open":"0",)"), 0u) << json;

    // One record writes an object, none an empty member.
    RecordList<GameCenter::CorporateData> days;
    DataNode none;
    WriteRecords(days, none);
    json.clear();
    AppendJson(none, json, 0);
    EXPECT_EQ(json, R"({"":""})");
    auto* day = new GameCenter::CorporateData;
    day->date = "20240506";
    day->foreign = -12;
    days.Add(day);
    DataNode one;
    WriteRecords(days, one);
    json.clear();
    AppendJson(one, json, 0);
    EXPECT_EQ(json, R"({"kbars":{"date":"20240506","foreign":"-12","investment":"0","selfEmploy":"0",)"
                    R"("selfHedging":"0","mainforceTotal":"0"}})");
}

TEST(TXFCandleData, ThreeRowForms)
{
    GameCenter::TXFCandleData txf;
    txf.ParseTxfRow(Row(13, { { 0, "20240506" } }));
    EXPECT_EQ(txf.date, "20240506");
    EXPECT_EQ(txf.text1, "20240506");
    EXPECT_EQ(txf.text2, "1001");
    EXPECT_EQ(txf.text4, "1003");
    EXPECT_EQ(txf.open, 1004.f);
    EXPECT_EQ(txf.close, 1007.f);
    EXPECT_EQ(txf.cell10, 1009.f);
    EXPECT_EQ(txf.volume, 1010);
    EXPECT_EQ(txf.cell12, 1011.f);
    EXPECT_EQ(txf.cell13, 1012);

    GameCenter::TXFCandleData ztxa;
    ztxa.ParseZtxaRow(Row(14));
    EXPECT_EQ(ztxa.text1, "1001");
    EXPECT_EQ(ztxa.text4, "1004");
    EXPECT_EQ(ztxa.open, 1005.f);
    EXPECT_EQ(ztxa.volume, 1011);
    EXPECT_EQ(ztxa.cell13, 1013);

    GameCenter::TXFCandleData tx;
    tx.ParseTxRow(Row(11, { { 0, "20240506" } }));
    EXPECT_EQ(tx.text1, "20240506");
    EXPECT_EQ(tx.text3, "1002");
    EXPECT_EQ(tx.text4, "");
    EXPECT_EQ(tx.open, 1003.f);
    EXPECT_EQ(tx.volume, 1009);
    EXPECT_EQ(tx.cell12, 0.f);
    EXPECT_EQ(tx.cell13, 0);

    struct Short {
        void (GameCenter::TXFCandleData::*parse)(const DataNode&);
        size_t cells;
    } const shortRows[] = { { &GameCenter::TXFCandleData::ParseTxfRow, 12 },
                            { &GameCenter::TXFCandleData::ParseZtxaRow, 13 },
                            { &GameCenter::TXFCandleData::ParseTxRow, 10 } };
    for (const Short& s : shortRows) {
        GameCenter::TXFCandleData bar;
        (bar.*s.parse)(Row(s.cells));
        EXPECT_EQ(bar.date, "") << s.cells;
        EXPECT_EQ(bar.open, 0.f) << s.cells;
    }
}

TEST(CandleData, PlainCandleAndNonNumbers)
{
    GameCenter::CandleData candle;
    candle.ParseRow(Row(10, { { 3, "abc" }, { 4, "" }, { 5, "1,234" } }));
    EXPECT_EQ(candle.date, "1000");
    EXPECT_EQ(candle.open, 0.f);   // not a number
    EXPECT_EQ(candle.high, 0.f);   // empty: left as constructed
    EXPECT_EQ(candle.low, 1.f);    // the leading number
    EXPECT_EQ(candle.volume, 1007);
    EXPECT_EQ(candle.cell9, 1009.f);

    GameCenter::CandleData shortCandle;
    shortCandle.ParseRow(Row(9));
    EXPECT_EQ(shortCandle.date, "");
}

TEST(MinK, DateJoinsHhmmOnlyAfterADate)
{
    DataNode node = Parsed(R"({"date":"20240506","hhmm":"0901","open":"598.5","volume":"12",)"
                           R"("avgPrice":"599.25","price":"1234567.891"})");
    GameCenter::MinK bar;
    bar.Parse(node);
    EXPECT_EQ(bar.date, "202405060901");
    EXPECT_EQ(bar.open, 598.5f);
    EXPECT_EQ(bar.volume, 12);
    EXPECT_EQ(bar.avgPrice, 599.25f);
    EXPECT_EQ(bar.price, 1234567.891);
    EXPECT_EQ(bar.close, 0.f);

    DataNode noDate = Parsed(R"({"hhmm":"0901","close":"3"})");
    GameCenter::MinK other;
    other.Parse(noDate);
    EXPECT_EQ(other.date, "");
    EXPECT_EQ(other.close, 3.f);
}

TEST(CorporateData, FiftyOneCellsAndSixKbarMembers)
{
    GameCenter::CorporateData shortDay;
    shortDay.ParseRow(Row(50));
    EXPECT_EQ(shortDay.date, "");
    EXPECT_EQ(shortDay.foreign, 0);

    GameCenter::CorporateData day;
    day.ParseRow(Row(51, { { 0, "20240506" }, { 33, "123456789012.5" } }));
    EXPECT_EQ(day.date, "20240506");
    EXPECT_EQ(day.cell3, 1003);
    EXPECT_EQ(day.foreign, 1005);
    EXPECT_EQ(day.cell9, 1009.f);
    EXPECT_EQ(day.investment, 1012);
    EXPECT_EQ(day.cell16, 1016.f);
    EXPECT_EQ(day.selfEmploy, 1019);
    EXPECT_EQ(day.selfHedging, 1023);
    EXPECT_EQ(day.cell25, 1025.f);
    EXPECT_EQ(day.cell33, 123456789012.5);
    EXPECT_EQ(day.cell34, 1034);
    EXPECT_EQ(day.mainforceTotal, 1035);
    EXPECT_EQ(day.cell36, 1036.f);
    EXPECT_EQ(day.cell40, 1040.0);
    EXPECT_EQ(day.cell46, 1046.0);
    EXPECT_EQ(day.cell50, 1050.0);

    DataNode node;
    day.WriteKbar(node);
    EXPECT_EQ(node.name, "kbars");
    EXPECT_EQ(ChildNames(node), (std::vector<std::string> { "date", "foreign", "investment", "selfEmploy",
                                                            "selfHedging", "mainforceTotal" }));
    EXPECT_EQ(ChildText(node, "foreign"), "1005");
    EXPECT_EQ(ChildText(node, "investment"), "1012");
    EXPECT_EQ(ChildText(node, "selfEmploy"), "1019");
    EXPECT_EQ(ChildText(node, "selfHedging"), "1023");
    EXPECT_EQ(ChildText(node, "mainforceTotal"), "1035");
}

TEST(MarketCorporateData, SummaryAndPerIndexRows)
{
    GameCenter::MarketCorporateData summary;
    summary.ParseSummaryRow(Row(7, { { 0, "20240506" }, { 2, "外資" }, { 3, "-123.45" } }));
    EXPECT_EQ(summary.date, "20240506");
    EXPECT_EQ(summary.text1, "外資");
    EXPECT_EQ(summary.cell3, -123.45);
    EXPECT_EQ(summary.cell6, 1006.0);

    GameCenter::MarketCorporateData index;
    index.ParseRow(Row(7, { { 0, "20240506" } }));
    EXPECT_EQ(index.text1, "20240506");

    GameCenter::MarketCorporateData shortRow;
    shortRow.ParseSummaryRow(Row(6));
    EXPECT_EQ(shortRow.date, "");
    EXPECT_EQ(shortRow.cell3, 0.0);
}

TEST(TXFChipsData, SeventeenCells)
{
    GameCenter::TXFChipsData chips;
    chips.ParseRow(Row(17));
    EXPECT_EQ(chips.date, "1000");
    EXPECT_EQ(chips.cell5, 1005);
    EXPECT_EQ(chips.cell12, 1012);
    EXPECT_EQ(chips.cell13, 1013.f);
    EXPECT_EQ(chips.cell15, 1015);
    EXPECT_EQ(chips.cell16, 1016);
    GameCenter::TXFChipsData shortRow;
    shortRow.ParseRow(Row(16));
    EXPECT_EQ(shortRow.cell5, 0);
}

TEST(FundsNetFlowData, KeyIsTheFollowingMinute)
{
    struct Case {
        int32_t hhmm;
        int32_t next;
    } const cases[] = { { 959, 1000 }, { 1330, 1331 }, { 2359, 2400 }, { 1059, 1100 }, { 1058, 1059 }, { 0, 1 },
                        { 975, 1000 }, { INT32_MAX, INT32_MAX } };
    for (const Case& c : cases)
        EXPECT_EQ(GameCenter::FundsNetFlowData::NextMinute(c.hhmm), c.next) << c.hhmm;

    ScopedTexts texts { { 11, "%04d" }, { 68, "比重" }, { 69, "淨額" } };
    GameCenter::FundsNetFlowData minute;
    DataNode node = Parsed(R"({"date":"20240506","hhmm":"0959","比重":"12.5","淨額":"-98765432.5"})");
    minute.ParseMinute(node);
    EXPECT_EQ(minute.timeKey, "202405061000");
    EXPECT_EQ(minute.value68, 12.5f);
    EXPECT_EQ(minute.value69, -98765432.5);

    GameCenter::FundsNetFlowData bare;
    DataNode empty = Parsed(R"({"date":"20240506"})");
    bare.ParseMinute(empty);
    EXPECT_EQ(bare.timeKey, "202405060001");
    EXPECT_EQ(bare.value68, 0.f);
}

TEST(CompareData, KeysOptional)
{
    GameCenter::CompareData point;
    DataNode node = Parsed(R"({"trading_date":"2024-05-06","value4":"1.5","data":"-2"})");
    point.Parse(node);
    EXPECT_EQ(point.trading_date, "2024-05-06");
    EXPECT_EQ(point.value4, 1.5f);
    EXPECT_EQ(point.value5, 0.f);
    EXPECT_EQ(point.data, -2.f);
}

} // namespace
