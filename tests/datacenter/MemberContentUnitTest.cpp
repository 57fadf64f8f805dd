// The watch-list pool text, the update level and the update-list outcomes,
// without a server.
#include "datacenter/GameCenter.h"
#include "datacenter/records/InformationRecords.h"
#include "datacenter/records/StockGroup.h"

#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "net/HTTPConnection.h"
#include "net/HTTPRequest.h"
#include "net/UiRecorder.h"
#include "ui/UIManager.h"
#include "ui/UIMessage.h"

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

TEST(StockPoolText, WrittenTextReadsBackThroughLoadStockPool)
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

// Keeps the last request it was handed, so a test can finish it.
class HoldingConnection : public HTTPConnection {
public:
    bool Start(HTTPRequest* request) override
    {
        last = RefPtr<HTTPRequest>(request);
        return HTTPConnection::Start(request);
    }
    RefPtr<HTTPRequest> last;
};

TEST(UpdateList, DownloadStoresTheTextAndAFailureKeepsIt)
{
    UiRecorder recorder;
    UIManager::SetCurrent(&recorder.Manager());
    HoldingConnection connection;
    GameCenter center(nullptr, &connection);
    const std::string history = "[{\"version\":\"6.29.1\",\"content\":\"修正\"}]";

    struct Case {
        int status;
        int code;
        int32_t result;
        const char* text;
    } const cases[] = {
        { HTTPRequest::Done, 200, 0, history.c_str() },
        { HTTPRequest::TimedOut, 408, HTTPRequest::TimedOut, history.c_str() },
        { HTTPRequest::Failed, 404, HTTPRequest::Failed, history.c_str() },
        { HTTPRequest::Cancelled, 0, HTTPRequest::Cancelled, history.c_str() },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(center.RequestUpdateList());
        ASSERT_TRUE(connection.last);
        if (c.status == HTTPRequest::Done)
            connection.SetReplyText(connection.last.Get(), history.data(), history.size());
        else
            connection.SetReplyText(connection.last.Get(), "<html>", 6);
        connection.Finish(connection.last.Get(), c.status, c.code);
        std::vector<UiRecorder::Seen> seen = recorder.Take();
        ASSERT_EQ(seen.size(), 3u) << c.status;
        EXPECT_EQ(seen[0].id, UIMessageId::Busy);
        EXPECT_EQ(seen[0].p1, 1);
        EXPECT_EQ(seen[1].id, UIMessageId::Busy);
        EXPECT_EQ(seen[1].p1, 0);
        EXPECT_EQ(seen[2].id, GameCenter::kUpdateListMessage);
        EXPECT_EQ(seen[2].p1, c.result) << c.status;
        EXPECT_EQ(center.updateListText, c.text) << c.status;
    }
    UIManager::SetCurrent(nullptr);
}

TEST(MediaList, UnknownCategorySendsNothingAndALoadedPageAnswersAtOnce)
{
    UiRecorder recorder;
    UIManager::SetCurrent(&recorder.Manager());
    HoldingConnection connection;
    GameCenter center(nullptr, &connection);
    RefPtr<GameCenter::InformationCategory> category = MakeRef<GameCenter::InformationCategory>();
    category->id = "12";
    category->page = 2;
    center.mediaCategories.Add(category);

    EXPECT_FALSE(center.RequestMediaList("99", 1, 20, "", "t", true));
    EXPECT_TRUE(recorder.Take().empty());
    EXPECT_FALSE(center.RequestMediaList("12", 2, 20, "", "t", true));
    std::vector<UiRecorder::Seen> seen = recorder.Take();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].id, GameCenter::kMediaListMessage);
    EXPECT_EQ(seen[0].p1, 0);
    EXPECT_FALSE(connection.last);
    EXPECT_TRUE(center.RequestMediaList("12", 3, 20, "", "t", false));
    ASSERT_TRUE(connection.last);
    connection.ReleaseAll();
    UIManager::SetCurrent(nullptr);
}

} // namespace
