// The one writer of the watch-list texts and the group-name check.
#include "datacenter/GameCenter.h"
#include "datacenter/records/StockGroup.h"
#include "engine/documents/JsonWriter.h"
#include "engine/settings/Profile.h"
#include "screens/watchlist/AddGroupUI.h"
#include "screens/watchlist/GroupWriter.h"
#include "support/JsonFlood.h"

#include <gtest/gtest.h>

namespace {

// The groups of a data center as "id|name|codes," lines.
std::vector<std::string> GroupLines(GameCenter& center)
{
    std::vector<std::string> lines;
    RefMutexLock lock(center.watchlistGroups.mutex());
    for (const GameCenter::StockGroup* group : center.watchlistGroups.Records()) {
        std::string line = group->id + "|" + group->name + "|";
        for (const std::string& code : group->symbols)
            line += code + ",";
        lines.push_back(line);
    }
    return lines;
}

void FillCenter(GameCenter& center, const std::vector<WatchlistGroupText>& groups)
{
    center.LoadStockPool(WriteWatchlistTexts(groups).kept);
}

TEST(GroupWriterTest, NoGroupWritesAnEmptyArrayAndAnEmptyPool)
{
    const WatchlistTexts texts = WriteWatchlistTexts({});
    EXPECT_EQ(texts.sent, "[]");
    EXPECT_EQ(texts.kept, "{\"pool\":[]}");
    EXPECT_TRUE(WatchlistTextsParse(texts));
}

TEST(GroupWriterTest, BothTextsKeepTheServiceLayout)
{
    const WatchlistTexts texts = WriteWatchlistTexts({ { "A", "7", { "2330", "2317" } }, { "B", "9", {} } });
    EXPECT_EQ(texts.sent, "[{\"name\":\"A\",\"stockList\":[{\"stock_no\":\"2330\",\"sort\":\"1\"},"
                          "{\"stock_no\":\"2317\",\"sort\":\"2\"}],\"sort\":\"1\"},"
                          "{\"name\":\"B\",\"stockList\":[],\"sort\":\"2\"}]");
    EXPECT_EQ(texts.kept, "{\"pool\":[{\"name\":\"A\",\"id\":\"7\",\"stockList\":[{\"stock_no\":\"2330\",\"sort\":\"1\"},"
                          "{\"stock_no\":\"2317\",\"sort\":\"2\"}],\"sort\":\"1\"},"
                          "{\"name\":\"B\",\"id\":\"9\",\"stockList\":[],\"sort\":\"2\"}]}");
}

TEST(GroupWriterTest, NamesAndIdsOfAnyTextRoundTripThroughThePoolText)
{
    // Quotes, backslashes and control characters of a name or id from the
    // service can neither break the text nor add groups.
    const std::vector<std::string> names = {
        "他說\"好\"", "back\\slash", "bell\x07" "tab\t", "line\nfeed", "台積電概念股",
        "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", // a family emoji sequence
        "\"},{\"name\":\"injected\",\"id\":\"x\",\"stockList\":[],\"sort\":\"9\"}",
    };
    std::vector<WatchlistGroupText> groups;
    for (size_t i = 0; i < names.size(); ++i)
        groups.push_back({ names[i], "id\"" + std::to_string(i) + "\\", { "2330" } });
    const WatchlistTexts texts = WriteWatchlistTexts(groups);
    ASSERT_TRUE(WatchlistTextsParse(texts));
    GameCenter center(nullptr, nullptr);
    center.LoadStockPool(texts.kept);
    const std::vector<std::string> lines = GroupLines(center);
    ASSERT_EQ(lines.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(lines[i], "id\"" + std::to_string(i) + "\\|" + names[i] + "|2330,");
}

TEST(GroupWriterTest, JsonEscapeWritesEveryControlCharacterAsAnEscape)
{
    EXPECT_EQ(JsonEscape(std::string("a\x01" "b\x1f" "c\n", 6)), "a\\u0001b\\u001fc\\n");
    EXPECT_EQ(JsonEscape(std::string("\0", 1)), "\\u0000");
}

TEST(GroupWriterTest, TheStockIsPutFirstOrTakenOutOfTheListedGroupsOnly)
{
    GameCenter center(nullptr, nullptr);
    FillCenter(center, { { "Only", "1", { "2330" } },
                         { "Some", "2", { "2317", "2454" } },
                         { "Line\nFeed", "3", { "2881" } },
                         { "Both", "4", { "2330", "2317", "2330" } } });
    const std::vector<WatchlistGroupText> groups = GroupsWithStockChanged(center, "2330", { "2" }, { "1", "4" });
    const WatchlistTexts texts = WriteWatchlistTexts(groups);
    GameCenter after(nullptr, nullptr);
    after.LoadStockPool(texts.kept);
    // The only code unticked leaves an empty group; the ticked group has the
    // stock first and its codes from place 2; the reference writer keeps a
    // line feed of a name.
    EXPECT_EQ(GroupLines(after), (std::vector<std::string> { "1|Only|", "2|Some|2330,2317,2454,",
                                                             "3|Line\nFeed|2881,", "4|Both|2317," }));
    EXPECT_NE(texts.sent.find("{\"stock_no\":\"2330\",\"sort\":\"1\"},{\"stock_no\":\"2317\",\"sort\":\"2\"}"),
              std::string::npos);
    EXPECT_NE(texts.sent.find("\"name\":\"Only\",\"stockList\":[],\"sort\":\"1\""), std::string::npos);
}

TEST(GroupWriterTest, AnUploadThatIsNotSentLeavesThePoolTextAsItWas)
{
    Profile profile("/tmp/");
    Profile::Current = &profile;
    profile.poolDocument = "before";
    WatchlistUpload upload;
    // No data center, then one without a connection.
    EXPECT_FALSE(upload.Send(nullptr, WriteWatchlistTexts({}), "t"));
    GameCenter center(nullptr, nullptr);
    EXPECT_FALSE(upload.Send(&center, WriteWatchlistTexts({ { "A", "1", {} } }), "t"));
    EXPECT_EQ(profile.poolDocument, "before");
    EXPECT_FALSE(upload.Pending());
    // A text that does not parse back is never sent.
    EXPECT_FALSE(upload.Send(&center, WatchlistTexts { "[{", "{\"pool\":[" }, "t"));
    EXPECT_EQ(profile.poolDocument, "before");
    // A refused reply puts the text back; success keeps the new one; a reply
    // to nobody's upload changes nothing.
    upload.Begin();
    profile.poolDocument = "after";
    EXPECT_TRUE(upload.Finish(500));
    EXPECT_EQ(profile.poolDocument, "before");
    upload.Begin();
    profile.poolDocument = "after";
    EXPECT_TRUE(upload.Finish(0));
    EXPECT_EQ(profile.poolDocument, "after");
    EXPECT_FALSE(upload.Finish(500));
    EXPECT_EQ(profile.poolDocument, "after");
    Profile::Current = nullptr;
}

// The most groups a member keeps (20) of the most stocks each (50) write
// texts that read back whole; either text with a flood of empty arrays after
// its list is never sent, and the pool text stays as it was.
TEST(GroupWriterTest, TheMostGroupsOfTheMostStocksReadBackAndAFloodIsNeverSent)
{
    std::vector<WatchlistGroupText> groups;
    for (int g = 0; g < 20; ++g) {
        WatchlistGroupText group { "G" + std::to_string(g), std::to_string(100 + g), {} };
        for (int i = 0; i < 50; ++i)
            group.codes.push_back(std::to_string(1000 + g * 50 + i));
        groups.push_back(std::move(group));
    }
    const WatchlistTexts texts = WriteWatchlistTexts(groups);
    ASSERT_TRUE(WatchlistTextsParse(texts));
    GameCenter center(nullptr, nullptr);
    FillCenter(center, groups);
    const std::vector<std::string> lines = GroupLines(center);
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines.back().substr(0, 8), "119|G19|");
    EXPECT_EQ(lines.back().size(), 8 + 50 * 5u);

    Profile profile("/tmp/");
    Profile::Current = &profile;
    profile.poolDocument = "before";
    WatchlistUpload upload;
    const WatchlistTexts flooded[] = {
        { texts.sent.substr(0, texts.sent.size() - 1) + JsonFlood() + "]", texts.kept },
        { texts.sent, texts.kept.substr(0, texts.kept.size() - 2) + JsonFlood() + "]}" },
    };
    for (const WatchlistTexts& bad : flooded) {
        EXPECT_FALSE(WatchlistTextsParse(bad));
        EXPECT_FALSE(upload.Send(&center, bad, "t"));
        EXPECT_EQ(profile.poolDocument, "before");
        EXPECT_FALSE(upload.Pending());
    }
    Profile::Current = nullptr;
}

TEST(GroupNameCheckTest, OneByteCharactersOtherThanLettersAndDigitsAreRefused)
{
    struct Case {
        const char* name;
        size_t refused;
    };
    const Case cases[] = {
        { "Tech2024", 0 },
        { "Tech 2024", 1 },
        { "semi-con", 1 },
        { "say\"hi\"", 2 },
        { "a\\b", 1 },
        { "\t", 1 },
        { "半導體", 0 },
        { "半導體2330", 0 },
        { "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x92\xBB", 0 }, // emoji with a joiner
        { "\xFF" "ab", 1 }, // a malformed byte is refused and passed over
        { "\xE5\x8D", 2 }, // a sequence cut short: two malformed bytes
        { "\xE5\"\\", 3 }, // a lead byte cannot swallow a quote and a backslash
        { "\x80\x80\x80", 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AddGroupUI::CountRefusedCharacters(c.name), c.refused);
    }
}

} // namespace
