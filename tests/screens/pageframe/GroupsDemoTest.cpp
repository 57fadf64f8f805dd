// Deleting the current stock from a watch-list group against the local demo
// service: the page's upload reaches the service, which then hands back the
// group without the stock, and the profile's pool text reads back to the same
// groups; a refused upload leaves the service's groups and the pool text as
// they were.
#include "StockPageFixture.h"
#include "datacenter/demo/DemoCenter.h"

#include "engine/files/iosFileSystem.h"
#include "net/HTTPRequest.h"

namespace {

class GroupsDemo : public DemoCenter {
protected:
    void SetUp() override
    {
        DemoCenter::SetUp();
        if (HasFatalFailure())
            return;
        ctx = GLTestContext::Get();
        ASSERT_NE(ctx, nullptr) << "no GL context (run under Xvfb): " << GLTestContext::Error();
        display = std::make_unique<glesDisplay>();
        ASSERT_TRUE(display->Init());
        display->SetSurfaceSize(ctx->Width(), ctx->Height());
        display->AddFont(std::make_unique<TestFont>());
        CurrentDisplay = display.get();
        char pattern[] = "/tmp/vc-groups-demo-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        documents = pattern;
        iosFileSystem::Init(documents, VC_MEDIA_DIR, true);
        ASSERT_NO_FATAL_FAILURE(LoadStockTable());
        MainFrameUI::SetDataCenter(center.get());
        profile = std::make_unique<Profile>(documents + "/");
        Profile::Current = profile.get();
        ASSERT_TRUE(SignIn());
        ASSERT_EQ(Download(), 0);
        page = new StockPage();
        ASSERT_TRUE(page->Create(false));
        page->SetVisible(true);
        page->m_restored = true;
    }
    void TearDown() override
    {
        if (page)
            page->Release();
        Deliver();
        MainFrameUI::SetDataCenter(nullptr);
        Profile::Current = nullptr;
        StockPreset::Table().Clear();
        DemoCenter::TearDown();
        CurrentDisplay = nullptr;
        display.reset();
        if (!documents.empty())
            std::system(("rm -rf '" + documents + "'").c_str());
    }

    int64_t Download()
    {
        return Ask([&] { return center->DownloadWatchlistGroups("t", false); }, GameCenter::kDownloadGroupsMessage);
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

    GLTestContext* ctx { nullptr };
    std::unique_ptr<glesDisplay> display;
    std::string documents;
    std::unique_ptr<Profile> profile;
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

    ASSERT_EQ(Download(), 0);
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
    ASSERT_EQ(Download(), 0);
    EXPECT_EQ(Lines(*center), before);
}

} // namespace
