// The pushed pools as the strategy pages keep them: the codes read from a
// pool body, the kept body, and which topic a message 63 is for.
#include "net/PlendorStomp.h"
#include "screens/strategy/PoolTopic.h"

#include <gtest/gtest.h>

namespace {

TEST(PoolTopic, CodesOfABodyKeepTheFeedsOrderAndNothingElse)
{
    struct Case {
        const char* body;
        std::vector<std::string> codes;
    };
    const Case cases[] = {
        { R"({"stocks":[{"stockNo":"2330","type":"long30"},{"stockNo":"2317"}]})", { "2330", "2317" } },
        // A stock listed twice by the pool counts twice.
        { R"({"stocks":[{"stockNo":"2330"},{"stockNo":"2454"},{"stockNo":"2330"}]})", { "2330", "2454", "2330" } },
        // An element without "stockNo", or one that is no object, adds nothing.
        { R"({"stocks":[{"price":"10"},{"stockNo":"2303"},7,"2330"]})", { "2303" } },
        { R"({"stocks":[]})", {} },
        { R"({"other":[{"stockNo":"2330"}]})", {} },
        { "", {} },
        { "not json", {} },
        { R"({"stocks":[{"stockNo":"2330"})", {} }, // cut short
    };
    for (const Case& c : cases)
        EXPECT_EQ(PoolTopic::CodesOf(c.body), c.codes) << c.body;
}

TEST(PoolTopic, ABodyIsKeptAsItCameAndAnEmptyOneKeepsTheOneBefore)
{
    PoolTopic topic("/topic/poolFilter");
    const std::string body = R"({"stocks":[{"stockNo":"2330","time":"2024\/05\/06 10:30"}]})";
    EXPECT_TRUE(topic.KeepBody(body));
    EXPECT_EQ(topic.body, body); // not unescaped
    EXPECT_FALSE(topic.KeepBody(""));
    EXPECT_EQ(topic.body, body);
    // Codes are read anew from each body: a later empty one empties them.
    topic.ReadCodes(body);
    EXPECT_EQ(topic.codes, std::vector<std::string> { "2330" });
    topic.ReadCodes("");
    EXPECT_TRUE(topic.codes.empty());
}

TEST(PoolTopic, AMessageFindsTheFirstTopicWithItsIdAndOnlyThat)
{
    PoolTopicSet topics({ "/topic/rebot.1", "/topic/rebot.2", "/topic/rebot.3" });
    EXPECT_EQ(topics.Find(0), -1); // nothing subscribed: no id matches
    topics[0].subscription = PoolTopic::SubscriptionName(12);
    topics[2].subscription = PoolTopic::SubscriptionName(5);
    EXPECT_EQ(topics[0].subscription, "sub-12");
    EXPECT_EQ(topics.Find(12), 0);
    EXPECT_EQ(topics.Find(5), 2);
    EXPECT_EQ(topics.Find(1), -1);  // another screen's topic
    EXPECT_EQ(topics.Find(-5), -1);
    EXPECT_EQ(topics.Find(125), -1); // "sub-125" is not "sub-12"
    topics.ResetIds();
    EXPECT_EQ(topics.Find(12), -1);
    EXPECT_EQ(topics[0].destination, "/topic/rebot.1");
}

TEST(PoolTopic, WithoutAFeedClientNothingIsSubscribedAndTheBodyIsTheFeedsLast)
{
    PlendorStomp::ClearLastMessages();
    PoolTopicSet topics({ "/topic/poolFilter" });
    EXPECT_FALSE(topics.Subscribe(0));
    EXPECT_TRUE(topics[0].subscription.empty());
    EXPECT_EQ(topics.LastBody(0), "");
    PlendorStomp partner;
    partner.OnMessage("sub-3", "/topic/poolFilter", R"({"stocks":[]})");
    EXPECT_EQ(topics.LastBody(0), R"({"stocks":[]})");
    EXPECT_EQ(topics.LastBody(1), ""); // no such topic
    topics.Release();
    PlendorStomp::ClearLastMessages();
}


// 16 MiB of ",[]": 5.6 million nodes if read.
std::string PoolFlood()
{
    std::string flood;
    flood.reserve(size_t(16) << 20);
    for (size_t i = 0; i < (size_t(16) << 20) / 3; ++i)
        flood += ",[]";
    return flood;
}

// A pool of every stock of the market is read; a flood after it is refused
// as a body that does not read.
TEST(PoolTopic, AWholeMarketPoolIsReadAndAFloodIsRefused)
{
    std::string stocks;
    for (int i = 0; i < 4000; ++i)
        stocks += std::string(i ? "," : "") + R"({"stockNo":")" + std::to_string(1000 + i)
                  + R"(","time":"2024/05/06 10:30","type":"long30","price":"600","pxSpread":"1.5",)"
                    R"("pxSpreadRate":"0.2"})";
    const std::vector<std::string> codes = PoolTopic::CodesOf(R"({"stocks":[)" + stocks + "]}");
    ASSERT_EQ(codes.size(), 4000u);
    EXPECT_EQ(codes.back(), "4999");
    EXPECT_TRUE(PoolTopic::CodesOf(R"({"stocks":[)" + stocks + PoolFlood() + "]}").empty());
}

} // namespace
