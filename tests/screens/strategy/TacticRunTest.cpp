// Running a tactic: the catalogue from the display texts, the kinds table,
// feed bodies, the one-after-another run and its intersection, refreshes.
#include "screens/strategy/TacticRun.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

TacticTextSource Texts(const std::map<int32_t, std::string>& texts)
{
    // The map is captured by copy, so the source stays valid after the temporary map passed in is
    // gone. An unknown id gives an empty string, the same as an id without a text.
    return [texts](int32_t id) {
        auto it = texts.find(id);
        return it == texts.end() ? std::string() : it->second;
    };
}

TEST(TacticRun, CatalogueSkipsIdsWithoutATextOrACodeAndKeepsTheFirstOfAKey)
{
    // 6302, 6702 and 6362 hold lists of ids, the others a name and a code. From "6304,6306,9000"
    // only 6304 stays: 6306 has no code and 9000 has no text.
    const TacticTextSource text = Texts({
        { 6591, "寶藏股,11" }, { 6592, "多方警示,12" }, { 6302, "6304,6306,9000" }, { 6304, "突破,101" },
        { 6306, "no code" }, { 6702, "6310" }, { 6310, "again,101" }, { 6596, "空方寶藏,21" },
        { 6597, "空方警示,22" }, { 6362, "6364" }, { 6364, "跌破,201" },
    });
    const std::vector<ConditionEntry> entries = BuildConditionCatalogue(text);
    std::vector<int32_t> ids;
    for (const ConditionEntry& e : entries)
        ids.push_back(e.textId);
    EXPECT_EQ(ids, std::vector<int32_t>({ 6591, 6592, 6304, 6310, 6596, 6597, 6364 }));
    EXPECT_EQ(entries[2].name, "突破");
    EXPECT_EQ(entries[2].code, 101);
    EXPECT_EQ(entries[6].side, 1);
    const tactic_texts::ConditionMaps maps = BuildConditionMapsFrom(text);
    // 6304 and 6310 share code 101. The map by code keeps the first, 6304, while the map by text
    // id holds both, so going from 6310 to its code and back ends at 6304.
    EXPECT_EQ(tactic_texts::ConditionMaps::Find(maps.byCode, "101"), "6304");
    EXPECT_EQ(tactic_texts::ConditionMaps::Find(maps.byTextId, "6310"), "101");
    EXPECT_EQ(tactic_texts::ConditionMaps::Find(maps.byTextId, "6306"), "");
}

TEST(TacticRun, KindsByTextIdRange)
{
    struct Case {
        int32_t textId;
        ConditionKind kind;
        int32_t message;
    } const cases[] = {
        { 6501, ConditionKind::PartnerList, 257 }, { 6699, ConditionKind::PartnerList, 257 },
        { 6575, ConditionKind::PoolOrStrategy, 0 }, { 6585, ConditionKind::List118, 257 },
        { 6591, ConditionKind::Treasure, 261 }, { 6592, ConditionKind::LongAlerts, 309 },
        { 6596, ConditionKind::Treasure121, 262 }, { 6597, ConditionKind::ShortAlerts, 309 },
        { 6304, ConditionKind::Topic, 63 }, { 6770, ConditionKind::Topic, 63 },
        { 6731, ConditionKind::Ranking, 267 }, { 6763, ConditionKind::Ranking, 277 },
        { 6755, ConditionKind::SignalType, 278 }, { 6757, ConditionKind::SignalType, 279 },
        { 6732, ConditionKind::None, 0 }, { 6400, ConditionKind::None, 0 },
    };
    for (const Case& c : cases) {
        const ConditionKindInfo info = ConditionKindOf(c.textId);
        EXPECT_EQ(info.kind, c.kind) << c.textId;
        EXPECT_EQ(info.message, c.message) << c.textId;
        // Only these two kinds can be traced back from the message. Others share one: 257 serves
        // 6501, 6699 and 6585, and 309 both alert kinds.
        if (c.kind == ConditionKind::Ranking || c.kind == ConditionKind::SignalType) {
            EXPECT_EQ(RankingTextIdOfMessage(c.message), c.textId);
        }
    }
    EXPECT_EQ(RankingTextIdOfMessage(280), 0);
}

TEST(TacticRun, FeedBodiesListStocksThenDataAndSkipElementsWithoutACode)
{
    std::string codes;
    // The element without a stockNo is passed over without failing the body, and the codes of
    // "data" follow those of "stocks".
    ASSERT_TRUE(TopicStockCodes(R"({"stocks":[{"stockNo":"2330"},{"x":1}],"data":[{"stockNo":"2317"}]})", codes));
    EXPECT_EQ(codes, "2330,2317");
    EXPECT_FALSE(TopicStockCodes("", codes));
    EXPECT_FALSE(TopicStockCodes(R"({"stocks":[)", codes));
}

TEST(TacticRun, IntersectionKeepsTheFirstResultsOrderAndDuplicates)
{
    struct Case {
        std::vector<std::string> results;
        std::vector<std::string> combined;
    } const cases[] = {
        { { "2330,2317,2330,2454", "2454,2330", "2330,2454,9999" }, { "2330", "2330", "2454" } },
        { { "2330,2317", "" }, {} }, // an empty second result empties the list
        { { "2330,2317" }, { "2330", "2317" } }, // one query shows its own
        { {}, {} },
    };
    // In the first case 2317 drops out because the second result lacks it, and 9999 never enters
    // because the first result lacks it. Both 2330 entries of the first result stay.
    for (const Case& c : cases) {
        std::vector<ConditionQuery> queries(c.results.size());
        for (size_t i = 0; i < c.results.size(); ++i)
            queries[i].result = c.results[i];
        EXPECT_EQ(CombineResults(queries), c.combined);
    }
}

TEST(TacticRun, RunsOneQueryAfterAnotherAndRefreshesOnlyInTradingHours)
{
    // A topic condition finds its topic in the text at its own id + 1, here 6305 for 6304.
    const TacticTextSource text = Texts({ { 6305, "/topic/infantry" } });
    TacticRun run;
    // Start asks for the first condition only. sendPending says that a query is to be sent and
    // pendingTextId which one; the test clears the flag itself where a query would have been sent.
    run.Start({ { 0, 6591, 11 }, { 0, 6304, 101 }, { 1, 6581, 31 } }, text);
    EXPECT_TRUE(run.sendPending);
    EXPECT_EQ(run.pendingTextId, 6591);
    EXPECT_TRUE(run.queries[0].refresh);
    EXPECT_EQ(run.queries[1].topic, "/topic/infantry");
    EXPECT_EQ(run.queries[1].subscription, "1");
    // Message 64 mid-run: the topic query is subscribed now and may answer first.
    run.Resubscribe();
    EXPECT_EQ(run.queries[1].subscription, "");
    // A result for a text id that is not in the run is not taken.
    EXPECT_FALSE(run.Deliver(9999, "1"));
    EXPECT_TRUE(run.Deliver(6304, "2330,2317"));
    // The early answer is kept, but 6591 and 6581 have none yet.
    EXPECT_FALSE(run.finished);
    run.sendPending = false;
    EXPECT_TRUE(run.Deliver(6591, "2317,2330,2454"));
    EXPECT_TRUE(run.sendPending);
    // 6304 already has its result, so the run passes over it and goes straight to 6581.
    EXPECT_EQ(run.pendingTextId, 6581);
    EXPECT_TRUE(run.Deliver(6581, "2330,2317"));
    ASSERT_TRUE(run.finished);
    // The order is that of the first condition, 6591, not of the first answer to arrive. 2454
    // drops out because neither of the other results has it.
    EXPECT_EQ(run.combined, std::vector<std::string>({ "2317", "2330" }));
    // A new feed body for a finished run changes the list at once.
    EXPECT_TRUE(run.Deliver(6304, "2330"));
    EXPECT_EQ(run.combined, std::vector<std::string>({ "2330" }));
    // The refresh: due after 60 s, sent only in trading hours.
    run.sendPending = false;
    EXPECT_FALSE(run.Tick(59, true));
    // 59 + 1 reaches the 60 s, but outside trading hours nothing is sent. The missed turn is not
    // made up either, as the next tick within hours still gives false.
    EXPECT_FALSE(run.Tick(1, false)); // after 13:35: not fetched again
    EXPECT_FALSE(run.Tick(10, true));
    EXPECT_TRUE(run.Deliver(6591, "2330"));
    EXPECT_FALSE(run.Tick(30, true));
    // Two ticks of 30 s make up the 60 s since the last result of 6591, so it is asked for again.
    EXPECT_TRUE(run.Tick(30, true)); // within trading hours
    EXPECT_EQ(run.pendingTextId, 6591);
}

TEST(TacticRun, AConditionWithoutAResultHoldsTheRun)
{
    TacticRun run;
    // 6400 is of kind None, so no answer comes for it. The run stops there unfinished instead of
    // showing the stocks of 6591 alone.
    run.Start({ { 0, 6591, 11 }, { 0, 6400, 5 } }, Texts({}));
    EXPECT_TRUE(run.Deliver(6591, "2330"));
    EXPECT_EQ(run.pendingTextId, 6400);
    EXPECT_FALSE(run.finished);
    TacticRun none;
    // With no condition there is nothing to wait for, so the run is finished at once with an empty
    // list.
    none.Start({}, Texts({}));
    EXPECT_TRUE(none.finished);
    EXPECT_TRUE(none.combined.empty());
}

// The program's own texts: every listed condition has a name and a code,
// and no condition's parameter (its id + 1) is one of the id lists.
TEST(TacticRun, TheProgramsConditionTextsAreComplete)
{
    std::ifstream in(std::string(VC_MEDIA_DIR) + "/string.txt");
    ASSERT_TRUE(in) << VC_MEDIA_DIR;
    std::map<int32_t, std::string> texts;
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> columns;
        std::istringstream row(line);
        for (std::string column; std::getline(row, column, '\t');)
            columns.push_back(column);
        // The digit check keeps std::stoi from throwing on lines that do not start with an id. The
        // cast is needed because std::isdigit is undefined for negative char values, which bytes
        // of non-ASCII text can be.
        if (columns.size() > 3 && !columns[0].empty() && std::isdigit(static_cast<unsigned char>(columns[0][0])))
            texts[std::stoi(columns[0])] = columns[3];
    }
    const TacticTextSource text = Texts(texts);
    // The ids whose texts are lists of condition ids. If a condition's id + 1 were one of them,
    // the list would be read as that condition's parameter.
    const std::set<int32_t> lists = { 6302, 6702, 6730, 6362, 6722, 6750 };
    size_t count = 0;
    for (int32_t side = 0; side < 2; ++side) {
        for (int32_t id : ConditionTextIds(side, text)) {
            ++count;
            EXPECT_EQ(lists.count(id + 1), 0u) << id;
            const std::string definition = text(id);
            const size_t comma = definition.find(',');
            // Stops the test here, since the sum below must not be made with npos.
            ASSERT_NE(comma, std::string::npos) << id;
            EXPECT_GT(std::atoi(definition.c_str() + comma + 1), 0) << id;
            if (ConditionKindOf(id).kind == ConditionKind::Topic) {
                EXPECT_EQ(text(id + 1).rfind("/topic/", 0), 0u) << id;
            }
        }
    }
    // The catalogue leaves out ids without a name or a code, so equal counts mean that none of the
    // listed conditions was dropped.
    EXPECT_EQ(BuildConditionCatalogue(text).size(), count);
    EXPECT_FALSE(text(8203).empty());
}


// 16 MiB of ",[]": 5.6 million nodes if read.
std::string TopicFlood()
{
    std::string flood;
    flood.reserve(size_t(16) << 20);
    // Each piece starts with a comma, so the flood can follow an array element and the body stays
    // valid JSON. 5,592,405 pieces of three bytes come to one byte less than the 16 MiB reserved.
    for (size_t i = 0; i < (size_t(16) << 20) / 3; ++i)
        flood += ",[]";
    return flood;
}

TEST(TacticRun, AWholeMarketTopicIsReadAndAFloodIsRefused)
{
    std::string stocks;
    for (int i = 0; i < 4000; ++i)
        stocks += std::string(i ? "," : "") + R"({"stockNo":")" + std::to_string(1000 + i)
                  + R"(","time":"2024/05/06 10:30","price":"600","type":"long30"})";
    std::string codes;
    ASSERT_TRUE(TopicStockCodes(R"({"data":[)" + stocks + "]}", codes));
    // The codes run from 1000 to 4999, four digits and a comma each, without a comma after the
    // last: 19,999 characters.
    EXPECT_EQ(codes.size(), 4000u * 5 - 1);
    EXPECT_FALSE(TopicStockCodes(R"({"data":[)" + stocks + TopicFlood() + "]}", codes));
    // codes still held the 4000 codes of the call before, so a refusal has to empty it as well as
    // return false.
    EXPECT_TRUE(codes.empty());
}

} // namespace
