/*
 * Parses small JSON objects into price marks, averages and short-sell log entries and compares the
 * resulting fields. Each case turns its text into a DataNode and hands it to one parse method of a
 * record, so neither a connection nor a table takes part. Members named by their key are joined
 * into the record's text, and a missing or unreadable number reads as zero.
 */
#include "datacenter/records/ServiceRecords.h"

#include "datacenter/RecordTestSupport.h"
#include "engine/documents/DataNode.h"

#include <gtest/gtest.h>

namespace {

TEST(HighLow, MarkAndKLineMarkReadAbsentMembersAsEmpty)
{
    DataNode mark = Parsed(R"({"type":"H","date":"20240506","high":"612.5","low":"590"})");
    GameCenter::HighLow record;
    record.ParseMark(mark);
    EXPECT_EQ(record.text, "H20240506");
    EXPECT_FLOAT_EQ(record.high, 612.5f);
    EXPECT_FLOAT_EQ(record.low, 590.f);

    // The record is used a second time on purpose: the 612.5 and 590 left from the first parse
    // must be overwritten with zero.
    DataNode bare = Parsed(R"({"date":"20240506"})");
    record.ParseMark(bare);
    EXPECT_EQ(record.text, "20240506");
    EXPECT_EQ(record.high, 0.f);
    EXPECT_EQ(record.low, 0.f);

    // The high of 9 is there to show that this parse takes the icon and date but no price.
    DataNode kline = Parsed(R"({"icon":"B","date":"20240503","high":"9"})");
    GameCenter::HighLow k;
    k.ParseKLineMark(kline);
    EXPECT_EQ(k.text, "B20240503");
    EXPECT_EQ(k.high, 0.f);
}

TEST(HighLow, MatchTakesHighAndLowByTheFirstMarksType)
{
    // Six members stand before the marks, so two marks make eight and a single one makes seven,
    // which is refused with the text left empty.
    const char* members = R"("symbol":"2330","a":"1","b":"2","c":"3","d":"4","e":"5")";
    struct Case {
        const char* marks;
        bool read;
        float high, low;
    } const cases[] = {
        { R"("m1":{"type":"H","high":"610","low":"1"},"m2":{"type":"L","high":"2","low":"580"})", true, 610, 580 },
        { R"("m1":{"type":"L","high":"1","low":"585"},"m2":{"type":"H","high":"615","low":"2"})", true, 615, 585 },
        { R"("m1":{"high":"1"},"m2":{"type":"H"})", true, 0, 0 },
        { R"("m1":{"type":"H","high":"610"})", false, 0, 0 }, // seven members
    };
    for (const Case& c : cases) {
        DataNode node = Parsed(std::string("{") + members + "," + c.marks + "}");
        GameCenter::HighLow record;
        EXPECT_EQ(record.ParseMatch(node), c.read) << c.marks;
        EXPECT_EQ(record.text, c.read ? "2330" : "") << c.marks;
        EXPECT_FLOAT_EQ(record.high, c.high) << c.marks;
        EXPECT_FLOAT_EQ(record.low, c.low) << c.marks;
    }
}

TEST(EmaData, DailyAndMinuteKeys)
{
    // Both averages are present, so a daily parse that took the plain one would give 1 instead of
    // 598.25.
    DataNode daily = Parsed(R"({"date":"20240506","ema23":"598.25","ema":"1"})");
    GameCenter::EmaData day;
    day.ParseDaily(daily);
    EXPECT_EQ(day.text, "20240506");
    EXPECT_FLOAT_EQ(day.ema, 598.25f);

    DataNode minute = Parsed(R"({"date":"20240506","hhmm":"0935","ema":"601.5x"})");
    GameCenter::EmaData five;
    five.ParseMinutes(minute);
    EXPECT_EQ(five.text, "202405060935");
    EXPECT_FLOAT_EQ(five.ema, 601.5f);
}

// The status is narrowed to a signed byte: 257 is 0x101 and leaves 1, while 255 is 0xFF and reads
// as -1.
TEST(ShortSellBuyLog, StatusKeepsTheLowByte)
{
    struct Case {
        const char* json;
        const char* text;
        int32_t strategyId;
        int8_t status;
    } const cases[] = {
        { R"({"date":"20240506","hhmm":"1002","strategy_id":"905","status":"1"})", "202405061002", 905, 1 },
        { R"({"date":"20240506","status":"257"})", "20240506", 0, 1 },
        { R"({"hhmm":"0901","strategy_id":"x","status":"-1"})", "0901", 0, -1 },
        { R"({"status":"255"})", "", 0, -1 },
    };
    for (const Case& c : cases) {
        DataNode node = Parsed(c.json);
        GameCenter::ShortSellBuyLog log;
        log.Parse(node);
        EXPECT_EQ(log.text, c.text) << c.json;
        EXPECT_EQ(log.strategyId, c.strategyId) << c.json;
        EXPECT_EQ(log.status, c.status) << c.json;
    }
}

} // namespace
