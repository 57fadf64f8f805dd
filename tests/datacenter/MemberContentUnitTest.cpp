// The watch-list pool text and the update level, without a server.
#include "datacenter/GameCenter.h"
#include "datacenter/records/StockGroup.h"

#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"

#include <gtest/gtest.h>

namespace {

RefPtr<GameCenter::StockGroup> Group(const std::string& name, const std::string& id, int32_t sort,
                                     std::vector<std::string> symbols)
{
    RefPtr<GameCenter::StockGroup> group = MakeRef<GameCenter::StockGroup>();
    group->name = name;
    group->id = id;
    group->sort = sort;
    group->symbols = std::move(symbols);
    return group;
}

TEST(StockPool, WrittenTextReadsBackThroughLoadStockPool)
{
    GameCenter center(nullptr, nullptr);
    // A lone group and a lone symbol are still arrays; awkward names survive.
    center.watchlistGroups.Add(Group("他說\"好\"\\路徑/半導體\n", "7", 0, { "2330" }));
    const std::string lone = GameCenter::WriteStockPool(center.watchlistGroups);
    EXPECT_EQ(lone, R"({"pool":[{"name":"他說\"好\"\\路徑\/半導體\n","id":"7","sort":"0","stockList":[{"stock_no":"2330","sort":"0"}]}]})");

    center.watchlistGroups.Add(Group("空", "8", 1, {}));
    center.watchlistGroups.Add(Group("金融", "9", 2, { "2881", "2882" }));
    const std::string text = GameCenter::WriteStockPool(center.watchlistGroups);
    GameCenter other(nullptr, nullptr);
    other.LoadStockPool(text);
    ASSERT_EQ(other.watchlistGroups.Count(), 3u);
    EXPECT_EQ(other.watchlistGroups.At(0)->name, "他說\"好\"\\路徑/半導體\n");
    EXPECT_EQ(other.watchlistGroups.At(0)->symbols, std::vector<std::string> { "2330" });
    EXPECT_TRUE(other.watchlistGroups.At(1)->symbols.empty());
    EXPECT_EQ(other.watchlistGroups.At(2)->sort, 2);
    EXPECT_EQ(other.watchlistGroups.At(2)->symbols, (std::vector<std::string> { "2881", "2882" }));
    EXPECT_EQ(GameCenter::WriteStockPool(other.watchlistGroups), text);

    GameCenter empty(nullptr, nullptr);
    EXPECT_EQ(GameCenter::WriteStockPool(empty.watchlistGroups), R"({"pool":[]})");
}

TEST(UpdateLevel, OptionalAndForcedAddUp)
{
    struct Case {
        const char* reply;
        int32_t level;
    } const cases[] = {
        { R"({"currentVersion":"6.30.0","updateVersion":"6.29.5"})", 3 },
        { R"({"currentVersion":"6.29.1","updateVersion":"6.30"})", 2 },
        { R"({"currentVersion":"6.29.2","updateVersion":"6.29.1"})", 1 },
        { R"({"currentVersion":"6.29.1","updateVersion":"1.0"})", 0 },
        { R"({"submitVersion":"9.9.9"})", 0 },
        { R"({"currentVersion":"","updateVersion":""})", 0 },
    };
    for (const Case& c : cases) {
        DataNode reply;
        JsonParser parser(reply);
        ASSERT_TRUE(parser.Parse(c.reply));
        EXPECT_EQ(GameCenter::UpdateLevel(reply, "6.29.1"), c.level) << c.reply;
    }
}

} // namespace
