// Every reader of feed texts reads the largest list a real text holds and
// refuses a text that would build far more nodes than that, keeping what it
// holds: a flood of empty arrays is the cheapest way to make nodes.
#include "RealtimeFixtures.h"

#include "net/LumenfallKBars.h"
#include "net/LumenfallStock.h"
#include "net/SubscribedFivePrice.h"
#include "net/SubscribedStock.h"
#include "support/JsonFlood.h"

#include <functional>

// The realtime environment is registered once for the program, by the
// records test.
namespace feed_caps_test {

using namespace realtime_test;

// 16 MiB of "[]," (5.6 million nodes), as list elements.
std::string Flood() { return "[]" + JsonFlood(); }

// hh:mm:ss of the session, from 09:00:00, `second` seconds in.
std::string SessionTime(size_t second)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02zu%02zu%02zu", 9 + second / 3600, second / 60 % 60, second % 60);
    return text;
}

std::string Join(size_t count, const std::function<std::string(size_t)>& element)
{
    std::string list;
    for (size_t i = 0; i < count; ++i)
        list += (i ? "," : "") + element(i);
    return list;
}

// A trade of the test day, `i` seconds into the session (wrapping at its
// end), with seq i + 1.
std::string Trade(size_t i)
{
    return JsonQuote("100,1," + std::to_string(i + 1) + ",0,20240506" + SessionTime(i % 16200) + ",99.5,100,"
                     + std::to_string(i + 1));
}

// A bar with every member the readers take, at minute `i` of the day.
std::string Bar(size_t i)
{
    char hhmm[32];
    std::snprintf(hhmm, sizeof hhmm, "%02zu%02zu", i / 60 % 24, i % 60);
    return "{\"date\":\"20240506\",\"hhmm\":\"" + std::string(hhmm) + "\",\"open\":\"100\",\"high\":\"101\","
           "\"low\":\"99\",\"close\":\"100.5\",\"volume\":\"" + std::to_string(i + 1) + "\",\"avgPrice\":\"100.2\","
           "\"price\":\"100.5\",\"mainForce\":\"1\",\"foreign\":\"2\",\"investment\":\"3\",\"selfEmploy\":\"4\","
           "\"selfHedge\":\"5\",\"equivalent\":\"6\"}";
}

struct Reader {
    const char* label;
    // The most elements a real text of the reader holds: a day's trades of
    // the busiest stock or contract, a data-center K-line reply handed on
    // (20,000 rows), a bar for every minute of the day.
    size_t realCount;
    std::function<std::string(size_t)> element;
    // Feeds a text with the list in it to a fresh record: the elements the
    // record then holds, or -1 when the text was refused (counted, nothing
    // taken).
    std::function<long(const std::string& list)> read;
};

// The count, or -1 when the reader counted a refusal and took nothing.
long Outcome(uint64_t rejectedBefore, size_t held)
{
    if (RejectedFeedBodies() == rejectedBefore)
        return long(held);
    return held == 0 ? -1 : -2;
}

long StockTicks(const std::string& list)
{
    LumenfallStock stock;
    stock.ParseContent(QuoteContent(MatchAt(13, 30), "", 1));
    stock.SetTickHistory("{\"symbol\":\"2330\",\"match\":[" + list + "]}");
    const uint64_t rejected = RejectedFeedBodies();
    stock.BuildTickList();
    return Outcome(rejected, stock.Ticks().size());
}

long HandedOnBars(const std::string& list)
{
    LumenfallKBars bars;
    const uint64_t rejected = RejectedFeedBodies();
    bars.OnMessage(Envelope("{\"kbars\":{\"data\":[" + list + "]}}"));
    return Outcome(rejected, bars.Bars().size());
}

long FutureTicks(const std::string& list)
{
    SubscribedFuture future;
    future.SetText("{\"match\":[" + list + "],\"kbars\":[" + Join(300, Bar) + "]}");
    const uint64_t rejected = RejectedFeedBodies();
    future.RebuildRows();
    const long ticks = Outcome(rejected, future.Ticks().size());
    return ticks < 0 || future.Bars().size() == 300 ? ticks : -3;
}

long FuturePushedBars(const std::string& list)
{
    SubscribedFuture future;
    const uint64_t rejected = RejectedFeedBodies();
    if (!future.ParseContent("[" + list + "]"))
        CountRejectedFeedBody(); // this reader leaves the counting to its caller
    return Outcome(rejected, future.Bars().size());
}

TEST(FeedCapsTest, TheLargestRealListIsReadAndAFloodIsRefusedKeepingWhatWasHeld)
{
    const Reader readers[] = {
        { "stock tick history", 100000, Trade, StockTicks },
        { "K-bars handed on", 20000, Bar, HandedOnBars },
        { "futures trade history", 100000, Trade, FutureTicks },
        { "futures bars pushed", 1440, Bar, FuturePushedBars },
    };
    for (const Reader& r : readers) {
        SCOPED_TRACE(r.label);
        EXPECT_EQ(r.read(Join(r.realCount, r.element)), long(r.realCount));
        EXPECT_EQ(r.read(Flood()), -1);
    }
}

// The message bodies and single records: a flood beside the content is
// refused as a whole, with the record as it was.
TEST(FeedCapsTest, BodiesAndRecordsRefuseAFloodAndKeepTheirValues)
{
    SubscribedFivePrice depth;
    ASSERT_TRUE(depth.OnMessage(Envelope("{\"depthBuy\":\"10,1\",\"depthSell\":\"11,2\"}")));
    LumenfallStock stock;
    ASSERT_TRUE(stock.ParseBuySell("{\"sell\":\"3\",\"buy\":\"4\",\"total\":\"7\"}"));
    struct Case {
        const char* label;
        std::function<bool()> feed;
    } cases[] = {
        { "envelope", [&] { return depth.OnMessage("{\"content\":\"{}\",\"x\":[" + Flood() + "]}"); } },
        { "content", [&] { return depth.OnMessage(Envelope("{\"depthBuy\":\"1,1\",\"x\":[" + Flood() + "]}")); } },
        { "buy/sell body", [&] { return stock.ParseBuySell("{\"sell\":\"1\",\"x\":[" + Flood() + "]}"); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const uint64_t rejected = RejectedFeedBodies();
        EXPECT_FALSE(c.feed());
        EXPECT_EQ(RejectedFeedBodies() - rejected, 1u);
    }
    EXPECT_EQ(depth.DepthBuy(), "10,1");
    int32_t buy = 0, sell = 0;
    ASSERT_TRUE(stock.GetBuySell(buy, sell));
    EXPECT_EQ(buy, 4);
    EXPECT_EQ(sell, 3);
}

} // namespace feed_caps_test
