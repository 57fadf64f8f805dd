// The page frame's watch-list groups: the upload texts written by the JSON
// writer (names that need escaping survive the pool text's round trip), an
// upload that fails puts the pool text back, the delete question and the
// group list.
#include "StockPageFixture.h"

#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"

namespace {

struct GroupsTest : StockPageTest {
    // Two groups and one the upload leaves out; the first is selected and
    // its stock 2317 is the one being deleted.
    void FillGroups(const std::string& firstName, const std::string& firstId)
    {
        page->AddGroup(firstId, firstName, 1, { "2330", "2317", "2454" });
        page->AddGroup("skip", "hidden", 2, { "1101" });
        page->m_groups.back()->skipOnUpload = true;
        page->AddGroup("g3", "第三組", 3, { "2317" });
        page->m_selectedGroupId = firstId;
        page->m_currentCodeCopy = "2317";
    }
};

TEST_F(GroupsTest, UploadTextsKeepTheServiceLayoutWithoutTheDeletedStock)
{
    FillGroups("Tech", "g1");
    const auto texts = page->WriteGroupUpload();
    // Positions count what is written: the skipped group moves no group on,
    // the deleted stock moves no stock on; 2317 stays in the other group.
    EXPECT_EQ(texts.sent, "[{\"name\":\"Tech\",\"stockList\":[{\"stock_no\":\"2330\",\"sort\":\"1\"},"
                          "{\"stock_no\":\"2454\",\"sort\":\"2\"}],\"sort\":\"1\"},"
                          "{\"name\":\"第三組\",\"stockList\":[{\"stock_no\":\"2317\",\"sort\":\"1\"}],\"sort\":\"2\"}]");
    EXPECT_EQ(texts.kept, "{\"pool\":[{\"name\":\"Tech\",\"id\":\"g1\",\"stockList\":[{\"stock_no\":\"2330\",\"sort\":\"1\"},"
                          "{\"stock_no\":\"2454\",\"sort\":\"2\"}],\"sort\":\"1\"},"
                          "{\"name\":\"第三組\",\"id\":\"g3\",\"stockList\":[{\"stock_no\":\"2317\",\"sort\":\"1\"}],"
                          "\"sort\":\"2\"}]}");
}

TEST_F(GroupsTest, DeletingTheOnlyStockWritesAnEmptyListAndKeepsTheId)
{
    page->AddGroup("only", "One", 1, { "2330" });
    page->m_selectedGroupId = "only";
    page->m_currentCodeCopy = "2330";
    const auto texts = page->WriteGroupUpload();
    EXPECT_EQ(texts.sent, "[{\"name\":\"One\",\"stockList\":[],\"sort\":\"1\"}]");
    EXPECT_EQ(texts.kept, "{\"pool\":[{\"name\":\"One\",\"id\":\"only\",\"stockList\":[],\"sort\":\"1\"}]}");
    page->m_groups.clear();
    EXPECT_EQ(page->WriteGroupUpload().sent, "[]");
    EXPECT_EQ(page->WriteGroupUpload().kept, "{\"pool\":[]}");
}

TEST_F(GroupsTest, NamesWithQuotesBackslashesAndChineseSurviveThePoolRoundTrip)
{
    const std::string name = "Tech \"core\" \\ 半導體 }],{";
    const std::string id = "id\"\\/1";
    FillGroups(name, id);
    const auto texts = page->WriteGroupUpload();

    center->LoadStockPool(texts.kept);
    ASSERT_EQ(center->watchlistGroups.Count(), 2u);
    RefPtr<GameCenter::StockGroup> first = center->watchlistGroups.At(0);
    EXPECT_EQ(first->name, name);
    EXPECT_EQ(first->id, id);
    EXPECT_EQ(first->sort, 1);
    EXPECT_EQ(first->symbols, (std::vector<std::string> { "2330", "2454" }));
    RefPtr<GameCenter::StockGroup> second = center->watchlistGroups.At(1);
    EXPECT_EQ(second->name, "第三組");
    EXPECT_EQ(second->symbols, (std::vector<std::string> { "2317" }));

    // The sent array reads back to the same names.
    DataNode sent;
    JsonParser parser(sent);
    ASSERT_TRUE(parser.Parse("{\"a\":" + texts.sent + "}"));
    DataNode* group = sent.FindChild("a");
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->FindChild("name"), nullptr);
    EXPECT_EQ(group->FindChild("name")->value, name);
    EXPECT_EQ(group->FindChild("id"), nullptr);
}

TEST_F(GroupsTest, AnUploadThatCannotBeSentPutsThePoolTextBack)
{
    // This data center has no connection: nothing goes out.
    profile->poolDocument = "{\"pool\":[]}";
    FillGroups("Tech", "g1");
    page->UploadGroups();
    EXPECT_EQ(profile->poolDocument, "{\"pool\":[]}");
    Frame(0.1f);
    EXPECT_EQ(listener->counts[MainFrameUI::MsgGroupsUploaded], 0);
    ASSERT_NE(page->MessageBox(), nullptr);
    EXPECT_TRUE(page->MessageBox()->IsVisible());
}

TEST_F(GroupsTest, TheUploadReplyKeepsOrUndoesThePoolText)
{
    struct Case {
        int64_t result;
        const char* pool;
        int reloads;
    };
    for (const Case& c : { Case { 0, "after", 1 }, Case { 500, "before", 0 }, Case { 9039, "before", 0 } }) {
        SCOPED_TRACE(c.result);
        listener->counts.clear();
        // An upload out: the pool text already the new one.
        profile->poolDocument = "before";
        page->m_upload.Begin();
        profile->poolDocument = "after";
        EXPECT_TRUE(Deliver(GameCenter::kUploadGroupsMessage, c.result));
        EXPECT_EQ(profile->poolDocument, c.pool);
        Frame(0.1f);
        EXPECT_EQ(listener->counts[MainFrameUI::MsgGroupsUploaded], c.reloads);
        ASSERT_NE(page->MessageBox(), nullptr);
        EXPECT_TRUE(page->MessageBox()->IsVisible()); // "FINISH" or the error
        page->MessageBox()->SetVisible(false);
    }
    // A reply to an upload this page did not send changes no pool text.
    profile->poolDocument = "theirs";
    // It is not taken either: it goes on to the screen that sent it.
    EXPECT_FALSE(Deliver(GameCenter::kUploadGroupsMessage, 500));
    EXPECT_EQ(profile->poolDocument, "theirs");
}

TEST_F(GroupsTest, DeleteKeyAsksOnlyOnTheWatchlistPageWithACurrentStock)
{
    FillGroups("Tech", "g1");
    EXPECT_TRUE(Deliver(UIMessageId::KeyDown, VKey::Delete));
    EXPECT_EQ(page->QueuedMessageBoxes(), 0u);
    EXPECT_TRUE(page->MessageBox() == nullptr || !page->MessageBox()->IsVisible());
    page->ShowStock("2317", "");
    EXPECT_TRUE(Deliver(UIMessageId::KeyDown, VKey::Delete));
    ASSERT_NE(page->MessageBox(), nullptr);
    EXPECT_TRUE(page->MessageBox()->IsVisible());
    // Cancel uploads nothing; Ok uploads (here it cannot be sent, so the
    // pool text stays as it was).
    profile->poolDocument = "before";
    MessageBoxRequest request;
    request.title = "DELETE_STOCK";
    page->OnMessageBoxResult(request, UI::ResultCancel);
    page->OnMessageBoxResult(request, UI::ResultOk);
    request.title = "other";
    page->OnMessageBoxResult(request, UI::ResultOk);
    EXPECT_EQ(profile->poolDocument, "before");
}

TEST_F(GroupsTest, GroupListPressesBelowTheLastRowChangeNothing)
{
    FillGroups("Tech", "g1");
    page->m_groupListBox->RowIndex = 3;
    page->EditSelectedGroup(page->m_groupListBox);
    EXPECT_EQ(page->SelectedGroup(), nullptr);
    page->m_groupListBox->Show();
    page->m_groupListBox->RowIndex = 2;
    page->EditSelectedGroup(page->m_groupListBox);
    ASSERT_EQ(page->SelectedGroup(), page->m_groups[2].get());
    EXPECT_EQ(page->m_selectedGroupId, "g3");
    EXPECT_TRUE(page->SelectedGroup()->selected);
    EXPECT_FALSE(page->m_groupListBox->Visible);
    EXPECT_EQ(StockPage::RememberedGroupId(), "g3");
    EXPECT_EQ(page->GetStockList()->Rows().size(), 1u);
}

} // namespace
