#include "datacenter/records/InformationRecords.h"

#include "datacenter/RecordTestSupport.h"
#include "engine/documents/DataNode.h"

#include <gtest/gtest.h>

namespace {

TEST(InformationCategory, CommonFlagIsSetOnlyByTheTextOne)
{
    struct Case {
        const char* json;
        bool flag;
    } const cases[] = {
        { R"({"id":"3","name":"盤後解析","commonFlag":"1"})", true },
        { R"({"id":"3","commonFlag":"true"})", false },
        { R"({"id":"3","commonFlag":"0"})", false },
        { R"({"id":"3","commonFlag":"11"})", false },
        { R"({"id":"3","commonFlag":1})", true },
        { R"({"id":"3"})", true }, // absent: keeps the start value
    };
    for (const Case& c : cases) {
        DataNode node = Parsed(c.json);
        RefPtr<GameCenter::InformationCategory> category = MakeRef<GameCenter::InformationCategory>();
        category->Parse(node);
        EXPECT_EQ(category->id, "3") << c.json;
        EXPECT_EQ(category->commonFlag, c.flag) << c.json;
    }
}

TEST(InformationCategory, ResetMediaForgetsItemsAndPages)
{
    RefPtr<GameCenter::InformationCategory> category = MakeRef<GameCenter::InformationCategory>();
    RefPtr<GameCenter::InformationView> item = MakeRef<GameCenter::InformationView>();
    item->id = "m1";
    category->media.Add(item);
    category->totalPage = 4;
    category->page = 2;
    category->ResetMedia();
    EXPECT_EQ(category->media.Count(), 0u);
    EXPECT_EQ(category->totalPage, 0);
    EXPECT_EQ(category->page, 0);
    // The item outlives the list while someone still holds it.
    EXPECT_EQ(item->id, "m1");
}

TEST(InformationView, ReadsEveryKeyAndTheSixImagesInOrder)
{
    DataNode node = Parsed(R"({"id":"m7","categoryId":"3","title":"台積電法說會重點","content":"<p>毛利率</p>",)"
                           R"("lecturer":"林老師","headshotImage":"h.png","videoThumbnail":"t.jpg",)"
                           R"("mediaLink":"https://example.invalid/v/7","originalLink":"o","startTime":"2024/05/06 20:00",)"
                           R"("stocks":"2330,2454","type":"2","mediaType":"1x","point":"30","isPermission":"1",)"
                           R"("image":"a.png","image3":"d.png","image6":"ignored.png"})");
    GameCenter::InformationView view;
    view.Parse(node);
    EXPECT_EQ(view.id, "m7");
    EXPECT_EQ(view.categoryId, "3");
    EXPECT_EQ(view.title, "台積電法說會重點");
    EXPECT_EQ(view.content, "<p>毛利率</p>");
    EXPECT_EQ(view.lecturer, "林老師");
    EXPECT_EQ(view.headshotImage, "h.png");
    EXPECT_EQ(view.videoThumbnail, "t.jpg");
    EXPECT_EQ(view.mediaLink, "https://example.invalid/v/7");
    EXPECT_EQ(view.originalLink, "o");
    EXPECT_EQ(view.startTime, "2024/05/06 20:00");
    EXPECT_EQ(view.stocks, "2330,2454");
    EXPECT_EQ(view.type, 2);
    EXPECT_EQ(view.mediaType, 1);
    EXPECT_EQ(view.point, 30);
    EXPECT_TRUE(view.isPermission);
    const std::array<std::string, 6> images { "a.png", "", "", "d.png", "", "" };
    EXPECT_EQ(view.images, images);
    EXPECT_EQ(view.page, 0);
}

TEST(InformationView, PermissionReadsALeadingNumber)
{
    struct Case {
        const char* json;
        bool before;
        bool after;
    } const cases[] = {
        { R"({"isPermission":"1"})", false, true },
        { R"({"isPermission":"0"})", true, false },
        { R"({"isPermission":"yes"})", true, false },
        { R"({"isPermission":""})", false, false }, // empty: unchanged
        { R"({"isPermission":""})", true, true },
        { R"({"other":"1"})", true, true }, // absent: unchanged
    };
    for (const Case& c : cases) {
        DataNode node = Parsed(c.json);
        GameCenter::InformationView view;
        view.isPermission = c.before;
        view.Parse(node);
        EXPECT_EQ(view.isPermission, c.after) << c.json << " from " << c.before;
    }
}

TEST(InformationView, ParsingAgainUpdatesInPlaceAndKeepsAbsentKeys)
{
    GameCenter::InformationView view;
    DataNode first = Parsed(R"({"id":"m1","title":"old","image2":"b.png","point":"5"})");
    view.Parse(first);
    DataNode second = Parsed(R"({"id":"m1","title":"new"})");
    view.Parse(second);
    EXPECT_EQ(view.title, "new");
    EXPECT_EQ(view.images[2], "b.png");
    EXPECT_EQ(view.point, 5);
}

TEST(TorvaneDaily, ReadsTextsAndLeavesPagingAlone)
{
    DataNode node = Parsed(R"({"id":"r9","researchTime":"2024/05/06","title":"半導體週報","link":"https://example.invalid/r/9",)"
                           R"("image":"r.png","tags":"AI,伺服器","stocks":"2330","isEnd":"true","totalPage":"7","page":"2"})");
    GameCenter::TorvaneDaily daily;
    daily.Parse(node);
    EXPECT_EQ(daily.id, "r9");
    EXPECT_EQ(daily.researchTime, "2024/05/06");
    EXPECT_EQ(daily.title, "半導體週報");
    EXPECT_EQ(daily.link, "https://example.invalid/r/9");
    EXPECT_EQ(daily.image, "r.png");
    EXPECT_EQ(daily.tags, "AI,伺服器");
    EXPECT_EQ(daily.stocks, "2330");
    EXPECT_FALSE(daily.isEnd);
    EXPECT_EQ(daily.totalPage, 0);
    EXPECT_EQ(daily.page, 0);

    DataNode partial = Parsed(R"({"title":"更新"})");
    daily.Parse(partial);
    EXPECT_EQ(daily.id, "r9");
    EXPECT_EQ(daily.title, "更新");
}

} // namespace
