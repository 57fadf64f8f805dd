// The add-to-groups dialog against the local demo service: its upload is what
// the next download returns, and a refused, empty, truncated or garbled reply
// leaves the ticks, the groups and the pool text as they were.
#include "support/ScreenDemoFixture.h"

#include "datacenter/records/StockGroup.h"
#include "engine/tables/StockPreset.h"
#include "screens/watchlist/AddStockUI.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "ui/MessageBoxUI.h"
#include "ui/UIMessage.h"

#include <cstdlib>

namespace {

class AddStockDemo : public ScreenDemo {
protected:
    AddStockDemo()
    {
        demo.folder = "addstock";
        demo.stringTable = true;
        demo.dataToken = false;
    }
    void SetUp() override
    {
        ScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(DownloadGroups(), 0);
        dialog = new AddStockUI();
        ASSERT_TRUE(dialog->Create(false));
        dialog->SetCenter(center.get());
    }
    void TearDown() override
    {
        if (dialog)
            dialog->Release();
        ScreenDemo::TearDown();
    }

    std::vector<std::string> Lines(GameCenter& c)
    {
        std::vector<std::string> lines;
        RefMutexLock lock(c.watchlistGroups.mutex());
        for (const GameCenter::StockGroup* g : c.watchlistGroups.Records()) {
            std::string line = g->id + "|" + g->name + "|";
            for (const std::string& code : g->symbols)
                line += code + ",";
            lines.push_back(line);
        }
        return lines;
    }
    void Show(const std::string& code)
    {
        dialog->SetStock(code);
        dialog->SetVisible(true);
    }
    void Toggle(size_t row)
    {
        VisualComponent* list = dialog->Controls().FindByName("ItemListPanel")->GetComponent();
        const AddStockRow& r = *dialog->Rows()[row];
        const int32_t x = list->Left + r.width / 2, y = list->Top + r.top + r.height / 2;
        dialog->PressList(x, y);
        dialog->ReleaseList(x, y);
    }
    // Ok, then the upload's reply handed to the dialog; its result.
    int64_t ConfirmAndAnswer()
    {
        ClearMessages();
        dialog->Confirm();
        return AnswerUpload(dialog);
    }

    AddStockUI* dialog { nullptr };
};

TEST_F(AddStockDemo, TickingTwoAndUntickingOneIsWhatTheNextDownloadReturns)
{
    // The demo member's groups: "自選股" holds 2330, "金融股" does not.
    const std::vector<std::string> before = Lines(*center);
    ASSERT_EQ(before.size(), 2u);
    // A third group without the stock, through an upload of its own.
    Show("2881");
    ASSERT_EQ(dialog->Rows().size(), 2u);
    Toggle(0); // 自選股 takes 2881
    ASSERT_EQ(ConfirmAndAnswer(), 0);
    EXPECT_FALSE(dialog->IsVisible());
    Deliver();
    EXPECT_NE(Find(kWatchlistGroupsChanged), nullptr);
    ASSERT_EQ(DownloadGroups(), 0);

    Show("2317");
    const auto& rows = dialog->Rows();
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_TRUE(rows[0]->held);
    Toggle(0); // untick: out of 自選股
    Toggle(1); // tick: into 金融股
    profile->poolDocument.clear();
    ASSERT_EQ(ConfirmAndAnswer(), 0);
    const std::string pool = profile->poolDocument;
    ASSERT_EQ(DownloadGroups(), 0);
    EXPECT_EQ(Lines(*center), (std::vector<std::string> { "1|自選股|2881,2330,2454,", "2|金融股|2317,2881,2882," }));
    GameCenter local(nullptr, nullptr);
    local.LoadStockPool(pool);
    EXPECT_EQ(Lines(local), Lines(*center));
}

TEST_F(AddStockDemo, AFailedReplyKeepsTicksGroupsAndPoolText)
{
    const std::vector<std::string> before = Lines(*center);
    for (const char* fault : { "status500", "empty", "truncated", "garbled" }) {
        SCOPED_TRACE(fault);
        // The service is shared with the other tests: the row may hold the
        // stock or not.
        Show("2317");
        const bool held = dialog->Rows()[1]->held;
        Toggle(1);
        ASSERT_NE(dialog->Rows()[1]->ticked, held);
        profile->poolDocument = "{\"pool\":[]}";
        ASSERT_TRUE(ArmFault("TorvaneApi/dataTrans.do/KXM_O_27", fault));
        EXPECT_NE(ConfirmAndAnswer(), 0);
        EXPECT_TRUE(dialog->IsVisible());
        EXPECT_NE(dialog->Rows()[1]->ticked, held);
        EXPECT_EQ(profile->poolDocument, "{\"pool\":[]}");
        if (dialog->MessageBox())
            dialog->MessageBox()->SetVisible(false);
        dialog->SetVisible(false);
        ASSERT_EQ(DownloadGroups(), 0);
        EXPECT_EQ(Lines(*center), before);
    }
}

} // namespace
