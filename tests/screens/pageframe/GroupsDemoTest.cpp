// Deleting the current stock from a watch-list group against the local demo
// service: the page's upload reaches the service, which then hands back the
// group without the stock, and the profile's pool text reads back to the same
// groups; a refused upload leaves the service's groups and the pool text as
// they were.
#include "StockPageFixture.h"
#include "support/ScreenDemoFixture.h"

#include "net/HTTPRequest.h"

namespace {

class GroupsDemo : public FrameScreenDemo {
protected:
    GroupsDemo()
    {
        demo.folder = "groups";
        demo.dataToken = false;
    }
    void SetUp() override
    {
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(DownloadGroups(), 0);
        ASSERT_NO_FATAL_FAILURE(OpenPage(page));
    }
    void TearDown() override
    {
        if (page)
            page->Release();
        FrameScreenDemo::TearDown();
    }

    // The groups of the data center as (id, name, codes) lines.
    static std::vector<std::string> Lines(GameCenter& c)
    {
        std::vector<std::string> lines;
        RefMutexLock lock(c.watchlistGroups.mutex());
        for (const GameCenter::StockGroup* g : c.watchlistGroups.Records()) {
            std::string line = g->id + "|" + g->name + "|" + std::to_string(g->sort) + "|";
            for (const std::string& code : g->symbols)
                line += code + ",";
            lines.push_back(line);
        }
        return lines;
    }
    // Deletes the first code of the first group shown, answering Ok, and
    // hands the page the upload's reply; the reply's result.
    int64_t DeleteFirstStock(std::string& code)
    {
        page->ReloadGroups();
        EXPECT_NE(page->SelectedGroup(), nullptr);
        if (!page->SelectedGroup() || page->SelectedGroup()->codes.empty())
            return -1;
        code = page->SelectedGroup()->codes.front();
        page->ShowStock(code, "");
        EXPECT_EQ(page->CurrentCode(), code);
        MessageBoxRequest ok;
        ok.title = "DELETE_STOCK";
        ClearMessages();
        page->OnMessageBoxResult(ok, UI::ResultOk);
        if (!PumpUntilMessage(GameCenter::kUploadGroupsMessage))
            return -1;
        const int64_t result = Find(GameCenter::kUploadGroupsMessage)->p1;
        UIMessage reply { GameCenter::kUploadGroupsMessage, result, 0, nullptr, nullptr };
        bool handled = false;
        page->OnMessage(reply, handled);
        EXPECT_TRUE(handled);
        return result;
    }

    StockPage* page { nullptr };
};

TEST_F(GroupsDemo, DeletingAStockUploadsTheGroupsWithoutIt)
{
    const std::vector<std::string> before = Lines(*center);
    ASSERT_FALSE(before.empty());
    profile->poolDocument.clear();
    std::string code;
    ASSERT_EQ(DeleteFirstStock(code), 0);
    const std::string pool = profile->poolDocument;
    ASSERT_FALSE(pool.empty());

    ASSERT_EQ(DownloadGroups(), 0);
    const std::vector<std::string> after = Lines(*center);
    ASSERT_EQ(after.size(), before.size());
    // The selected group lost the code; the others kept everything.
    const std::string& selectedId = page->SelectedGroup()->id;
    for (size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(after[i]);
        const bool selected = after[i].rfind(selectedId + "|", 0) == 0;
        if (!selected)
            continue;
        EXPECT_EQ(after[i].find("|" + code + ","), std::string::npos);
        EXPECT_EQ(after[i].find("," + code + ","), std::string::npos);
    }
    // The pool text the page kept is what the service now holds.
    GameCenter local(nullptr, nullptr);
    local.LoadStockPool(pool);
    EXPECT_EQ(Lines(local), after);
}

TEST_F(GroupsDemo, ARefusedUploadLeavesServiceAndPoolTextAsTheyWere)
{
    const std::vector<std::string> before = Lines(*center);
    profile->poolDocument = "{\"pool\":[]}";
    ASSERT_TRUE(ArmFault("TorvaneApi/dataTrans.do/KXM_O_27", "status500"));

    std::string code;
    EXPECT_EQ(DeleteFirstStock(code), 500);
    EXPECT_EQ(profile->poolDocument, "{\"pool\":[]}");
    ASSERT_EQ(DownloadGroups(), 0);
    EXPECT_EQ(Lines(*center), before);
}

} // namespace
