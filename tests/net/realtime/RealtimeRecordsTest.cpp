// The records of the index, futures, best-five and K-bar feeds.
#include "RealtimeFixtures.h"

#include "net/LumenfallKBars.h"
#include "net/SubscribedExponent.h"
#include "net/SubscribedFivePrice.h"
#include "net/SubscribedStock.h"

namespace {

using namespace realtime_test;

::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new RealtimeEnvironment);

TEST(SubscriptionTest, BodiesWithoutUsableContentChangeNothing)
{
    SubscribedFivePrice record;
    ASSERT_TRUE(record.OnMessage(Envelope("{\"depthBuy\":\"10,1\",\"depthSell\":\"11,2\"}")));
    struct Case {
        const char* label;
        std::string body;
        bool result;
        bool counted;
    } cases[] = {
        { "no content", "{\"other\":\"x\"}", true, false },
        { "empty content", "{\"content\":\"\"}", true, false },
        { "not JSON", "content: depthBuy", false, true },
        { "truncated", "{\"content\":\"{\\\"depthBuy\\\":\\\"9,9\\\"", false, true },
        { "content not JSON", Envelope("depthBuy=1,1"), false, true },
    };
    for (const Case& c : cases) {
        uint64_t before = RejectedFeedBodies();
        EXPECT_EQ(record.OnMessage(c.body), c.result) << c.label;
        EXPECT_EQ(record.DepthBuy(), "10,1") << c.label;
        EXPECT_EQ(record.DepthSell(), "11,2") << c.label;
        EXPECT_EQ(RejectedFeedBodies() - before, c.counted ? 1u : 0u) << c.label;
    }
}

TEST(SubscriptionTest, DepthTextsPairNumbersAndDropTheUnpairedLast)
{
    SubscribedFivePrice record;
    ASSERT_TRUE(record.ParseContent("{\"depthBuy\":\"10.5,3,,10,7,9.5\",\"depthSell\":\"\"}"));
    std::vector<DepthLevel> levels { { 1, 1 } };
    record.GetDepthBuy(levels);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_FLOAT_EQ(levels[0].price, 10.5f);
    EXPECT_FLOAT_EQ(levels[0].volume, 3);
    EXPECT_FLOAT_EQ(levels[1].price, 10);
    EXPECT_FLOAT_EQ(levels[1].volume, 7);
    record.GetDepthSell(levels);
    EXPECT_TRUE(levels.empty());
}

TEST(ExponentTest, RowListDecodesAndTicksFollowWithoutRepeatingATime)
{
    SubscribedExponent index;
    std::string list = "[[\"20240506090000\",\"20000.5\",\"100\",\"1\",\"2\",\"1\"],[\"20240506090005\",\"20001\",\"90\",\"1\",\"2\",\"2\"]]";
    ASSERT_TRUE(index.ParseContent("{\"details\":\"" + PackRowList(list) + "\",\"previousClose\":\"19900\"}"));
    ASSERT_EQ(index.Rows().size(), 2u);
    EXPECT_EQ(index.Rows()[0], "20240506090000,20000.5,100,1,2,1");
    EXPECT_TRUE(index.Text().empty());
    EXPECT_FALSE(index.RowsChanged());

    // Same time as the last row: nothing added. A new time: row n = 3.
    ASSERT_TRUE(index.ParseContent("{\"data\":\"20001,90,1,2,20240506090005,19900\"}"));
    EXPECT_EQ(index.Rows().size(), 2u);
    ASSERT_TRUE(index.ParseContent("{\"data\":\"20010,95,1,2,20240506090010,19900\"}"));
    ASSERT_EQ(index.Rows().size(), 3u);
    EXPECT_EQ(index.Rows()[2], "20240506090010,20010,95,1,2,3");
    EXPECT_TRUE(index.RowsChanged());

    double value = 0, change = 0, percent = 0, fourth = 0;
    int32_t second = 0;
    std::string time;
    ASSERT_TRUE(index.GetQuote(value, change, percent, second, fourth, time));
    EXPECT_DOUBLE_EQ(value, 20010);
    EXPECT_DOUBLE_EQ(change, 110);
    EXPECT_NEAR(percent, 110 * 100.0 / 19900, 1e-9);
    EXPECT_EQ(time, "20240506090010");

    // A new list replaces the rows.
    ASSERT_TRUE(index.ParseContent("{\"details\":\"" + PackRowList("[[\"a\",\"1\"]]") + "\"}"));
    ASSERT_EQ(index.Rows().size(), 1u);
    EXPECT_EQ(index.Rows()[0], "a,1");
    EXPECT_TRUE(index.Data().empty());
}

TEST(ExponentTest, RowListThatDoesNotInflateKeepsTheRecord)
{
    SubscribedExponent index;
    ASSERT_TRUE(index.ParseContent("{\"details\":\"" + PackRowList("[[\"a\",\"1\"]]") + "\",\"data\":\"1,2,3,4,t,5\"}"));

    // Four MiB is the cap: 8 MiB of zeros compress to some 8 KiB.
    std::string bomb = "[[\"" + std::string(size_t(8) << 20, '0') + "\"]]";
    std::vector<uint8_t> packed;
    ASSERT_TRUE(GzipDeflate(bomb.data(), uint32_t(bomb.size()), packed));
    std::string truncated = PackRowList("[[\"b\",\"2\"],[\"c\",\"3\"]]");
    truncated.resize(truncated.size() / 2);
    const std::string refused[] = {
        Base64Encode(packed.data(), uint32_t(packed.size())),
        truncated,
        "bm90IGd6aXA=", // "not gzip"
    };
    for (const std::string& details : refused) {
        uint64_t before = RejectedFeedBodies();
        EXPECT_FALSE(index.OnMessage(Envelope("{\"details\":\"" + details + "\"}")));
        EXPECT_EQ(RejectedFeedBodies() - before, 1u);
        ASSERT_EQ(index.Rows().size(), 1u);
        EXPECT_EQ(index.Rows()[0], "a,1");
        EXPECT_EQ(index.Data(), "1,2,3,4,t,5");
        EXPECT_TRUE(index.Text().empty());
    }
}

class FuturesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetTaiwanClock(10, 0);
        // An empty history loads the record.
        future.SetText("{\"x\":\"1\"}");
        future.RebuildRows();
        ASSERT_FALSE(future.NotLoaded());
    }
    void TearDown() override { SetTaiwanClock(10, 0); }

    void Send(const std::string& match, int seq, int session = 0)
    {
        ASSERT_TRUE(future.ParseContent("{\"tradingSession\":\"" + std::to_string(session) + "\",\"seq\":\""
                                        + std::to_string(seq) + "\",\"match\":\"" + match + "\"}"));
    }
    static std::string FutureMatch(int day, int hour, int minute)
    {
        return MatchAt(hour, minute, 0, "20000,1,500,0", "19999,20000,0,0", day);
    }

    SubscribedFuture future;
};

TEST_F(FuturesTest, MatchKeepsItsSeqAndRegularHoursTakeTicksFrom0845To1345)
{
    Send(FutureMatch(6, 9, 0), 15);
    EXPECT_EQ(future.Match(), FutureMatch(6, 9, 0) + ",15");
    ASSERT_EQ(future.Ticks().size(), 1u);
    EXPECT_EQ(future.Ticks()[0].seq, 15);
    EXPECT_EQ(future.Ticks()[0].time, "2024/05/06 09:00:00");
    double price = 0, value3 = 0, bid = 0, ask = 0;
    int32_t volume = 0, total = 0, extra1 = -1, extra2 = -1;
    std::string time;
    EXPECT_TRUE(future.GetMatch(price, volume, total, value3, time, bid, ask, extra1, extra2));
    EXPECT_EQ(extra1, 0);

    struct Case {
        int day, hour, minute;
        bool taken;
    } cases[] = {
        { 6, 8, 44, false }, { 6, 8, 45, true }, { 6, 13, 45, true }, { 6, 13, 46, false },
        { 6, 14, 0, false }, { 5, 10, 0, false }, { 6, 7, 0, false },
    };
    int seq = 100;
    for (const Case& c : cases) {
        size_t before = future.Ticks().size();
        Send(FutureMatch(c.day, c.hour, c.minute), ++seq);
        EXPECT_EQ(future.Ticks().size() - before, c.taken ? 1u : 0u) << c.day << " " << c.hour << ":" << c.minute;
    }
}

TEST_F(FuturesTest, AfterHoursSessionRunsAcrossMidnight)
{
    struct Case {
        int clockHour;
        int day, hour, minute;
        bool taken;
    } cases[] = {
        { 16, 6, 15, 30, true },  // evening of the same day
        { 16, 5, 15, 30, false }, // yesterday's evening
        { 16, 6, 10, 0, false },  // day hours are not after hours
        { 4, 6, 4, 59, true },    // small hours, same day
        { 4, 6, 5, 1, false },    // after 05:00
        { 10, 6, 4, 0, false },   // small hours, read during the day
    };
    int seq = 0;
    for (const Case& c : cases) {
        SetTaiwanClock(c.clockHour, 0);
        size_t before = future.Ticks().size();
        Send(FutureMatch(c.day, c.hour, c.minute), ++seq, 2);
        EXPECT_EQ(future.Ticks().size() - before, c.taken ? 1u : 0u) << c.clockHour << " / " << c.hour << ":" << c.minute;
    }
}

TEST_F(FuturesTest, SequenceOrderComparesLowSixDigitsFirst)
{
    struct Case {
        int seq;
        bool taken;
    } cases[] = {
        { 5, true }, { 5, false }, { 4, false }, { 1000004, false }, { 1000006, true }, { 2000006, true }, { 7, true },
    };
    for (const Case& c : cases) {
        size_t before = future.Ticks().size();
        Send(FutureMatch(6, 9, 30), c.seq);
        EXPECT_EQ(future.Ticks().size() - before, c.taken ? 1u : 0u) << c.seq;
    }
}

TEST(FuturesHistoryTest, MatchesBetweenHistoryAndRebuildFollowInArrivalOrder)
{
    SetTaiwanClock(10, 0);
    SubscribedFuture future;
    auto match = [](int minute, int seq) {
        return MatchAt(9, minute, 0, "20000,1,500,0", "19999,20000,0,0") + "," + std::to_string(seq);
    };
    // Before the first history nothing is taken.
    future.ParseContent("{\"tradingSession\":\"0\",\"match\":\"" + match(1, 1) + "\"}");
    EXPECT_TRUE(future.Ticks().empty());

    future.SetText("{\"match\":[\"" + match(2, 2) + "\",\"" + match(3, 3) + "\"],"
                   "\"kbars\":[{\"hhmm\":\"0902\",\"close\":\"1\"},{\"hhmm\":\"0903\",\"close\":\"2\"}]}");
    future.ParseContent("{\"match\":\"" + match(4, 4) + "\"}");
    future.ParseContent("{\"match\":\"" + match(5, 5) + "\"}");
    EXPECT_EQ(future.Pending().size(), 2u);
    future.RebuildRows();
    ASSERT_EQ(future.Ticks().size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(future.Ticks()[i].seq, i + 2);
    EXPECT_TRUE(future.Pending().empty());

    // A pushed bar of a held minute replaces it; a new minute is appended.
    ASSERT_TRUE(future.ParseContent("[{\"hhmm\":\"0903\",\"close\":\"9\"},{\"hhmm\":\"0904\",\"close\":\"3\"}]"));
    ASSERT_EQ(future.Bars().size(), 3u);
    EXPECT_DOUBLE_EQ(future.Bars()[1].close, 9);
    EXPECT_EQ(future.Bars()[2].hhmm, "0904");
}

// A history asked for again is the whole session so far: it takes the place
// of the trades held, oldest first, whichever way the service lists them.
TEST(FuturesHistoryTest, AHistoryAskedAgainReplacesTheTradesInTimeOrder)
{
    SetTaiwanClock(10, 0);
    SubscribedFuture future;
    auto match = [](int minute, int seq) {
        return "\"" + MatchAt(9, minute, 0, "20000,1,500,0", "19999,20000,0,0") + "," + std::to_string(seq) + "\"";
    };
    future.SetText("{\"match\":[" + match(2, 2) + "," + match(3, 3) + "]}");
    future.RebuildRows();
    ASSERT_EQ(future.Ticks().size(), 2u);
    future.SetText("{\"match\":[" + match(4, 4) + "," + match(3, 3) + "," + match(2, 2) + "]}");
    future.RebuildRows();
    ASSERT_EQ(future.Ticks().size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(future.Ticks()[i].seq, i + 2);
}

TEST(KBarsTest, ArrayAndObjectFormsGiveTheSameBarsInTaiwanTime)
{
    const std::string bars = "[{\"date\":\"20240506\",\"hhmm\":\"0901\",\"open\":\"10\",\"close\":\"11\",\"volume\":\"7\",\"foreign\":\"-3\"},"
                             "{\"date\":\"20240506\",\"hhmm\":\"1330\",\"close\":\"12\"}]";
    for (const char* zone : { "UTC", "America/New_York", "Asia/Taipei" }) {
        ZoneGuard guard(zone);
        LumenfallKBars bare, keyed, reply;
        EXPECT_TRUE(bare.ParseContent(bars));
        LumenfallKBars::ParseText(keyed, "{\"kbars\":" + bars + "}");
        // A data-center reply's whole body, as the minute-bar request hands it on.
        EXPECT_TRUE(reply.ParseContent("{\"kbars\":{\"data\":" + bars + "}}"));
        ASSERT_EQ(bare.Bars().size(), 2u) << zone;
        ASSERT_EQ(keyed.Bars().size(), 2u) << zone;
        ASSERT_EQ(reply.Bars().size(), 2u) << zone;
        EXPECT_EQ(reply.Bars()[1].time, keyed.Bars()[1].time) << zone;
        // The minute-history reply's plain body, as the store keeps it.
        LumenfallKBars plain;
        LumenfallKBars::ParseText(plain, "{\"data\":" + bars + "}");
        ASSERT_EQ(plain.Bars().size(), 2u) << zone;
        EXPECT_EQ(plain.Bars()[1].time, keyed.Bars()[1].time) << zone;
        // 09:01 in Taiwan is 01:01 UTC.
        EXPECT_EQ(bare.Bars()[0].time, 1714957260) << zone;
        EXPECT_EQ(keyed.Bars()[1].time, 1714973400) << zone;
        EXPECT_EQ(bare.Bars()[0].foreign, -3);
        EXPECT_EQ(bare.Bars()[0].volume, keyed.Bars()[0].volume);
    }
    LumenfallKBars broken;
    uint64_t before = RejectedFeedBodies();
    EXPECT_TRUE(broken.ParseContent("[{\"date\":\"20240506\""));
    EXPECT_TRUE(broken.Bars().empty());
    EXPECT_EQ(RejectedFeedBodies() - before, 1u);
}

} // namespace
