// The partner strategy page and the treasure page against the demo service:
// each list group's request fills the stock list through its reply, a
// failing reply (500, empty, truncated) leaves the list as it was, and a
// list failing for a while is told once and asked again until it fills.
#include "StockListDrawn.h"
#include "support/ScreenDemoFixture.h"

#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCListBox.h"
#include "screens/plenchart/PowerPlenPageframeUI.h"
#include "screens/plenchart/TreasurePageframeUI.h"
#include "ui/ControlBinding.h"

namespace {

class DemoPlenPage : public PowerPlenPageframeUI {
public:
    using PowerPlenPageframeUI::m_restored;
};

class DemoTreasurePage : public TreasurePageframeUI {
public:
    using TreasurePageframeUI::m_restored;
};

std::vector<std::string> Codes(ViewPageframeUI& page)
{
    std::vector<std::string> codes;
    page.GetStockList()->GetCodes(codes);
    return codes;
}

} // namespace

class PlenPagesDemo : public FrameScreenDemo {
protected:
    PlenPagesDemo() { demo.stringTable = true; }
    void TearDown() override
    {
        if (plen)
            plen->Release();
        if (treasure)
            treasure->Release();
        FrameScreenDemo::TearDown();
    }
    // The page shown; its first update restores its selection.
    template<typename Page>
    void Show(Page*& page)
    {
        page = new Page();
        ASSERT_TRUE(page->Create(false));
        page->SetVisible(true);
    }
    // Frames and replies until the page's list holds rows.
    bool Filled(UI* page, ViewPageframeUI& frame)
    {
        return RunUntil(page, [&] { return !Codes(frame).empty(); });
    }
    DemoPlenPage* plen { nullptr };
    DemoTreasurePage* treasure { nullptr };
};

TEST_F(PlenPagesDemo, EachListGroupFillsTheListAndAFailedReplyKeepsIt)
{
    ASSERT_NO_FATAL_FAILURE(Show(plen));
    plen->Update(0.05f);
    auto* kinds = dynamic_cast<VCListBox*>(FindControl(*plen, "GroupListBox"));
    ASSERT_NE(kinds, nullptr);
    kinds->RowIndex = 1;
    plen->EditSelectedGroup(kinds);
    ASSERT_EQ(plen->RememberedKey(), "PN_O_20");
    ASSERT_TRUE(Filled(plen, *plen)) << "PN_O_20";
    auto pick = [&](size_t i) {
        const PageframeGroup& g = *plen->Groups()[i];
        plen->OnGroupPress(g.left + g.width / 2, 10);
        plen->OnGroupRelease(g.left + g.width / 2, 10);
    };
    // The pool, the strategy signals and the partner's list 118.
    for (size_t group : { 3u, 4u, 5u }) {
        SCOPED_TRACE(plen->Groups()[group]->id);
        plen->GetStockList()->Clear();
        Clear();
        pick(group);
        EXPECT_TRUE(Filled(plen, *plen));
    }
    const std::vector<std::string> shown = Codes(*plen);
    for (const char* fault : { "status500", "empty", "truncated" }) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(ArmFault("PlendorApi/dataTransNoAes.do/PN_O_21", fault));
        Clear();
        pick(1);
        ASSERT_TRUE(RunUntil(plen, [&] { return Find(PowerPlenPageframeUI::kStockListReply) != nullptr; }));
        Settle(plen);
        EXPECT_EQ(Codes(*plen), shown);
        pick(5); // back, so that the next pick is a change
        Settle(plen);
    }
}

TEST_F(PlenPagesDemo, TheTreasureListsAndTheirHistoryFillTheList)
{
    ASSERT_NO_FATAL_FAILURE(Show(treasure));
    ASSERT_TRUE(Filled(treasure, *treasure)) << "list 1 after the restore";
    const std::vector<std::string> first = Codes(*treasure);
    treasure->OnFuncClick(FindControl(*treasure, "FuncButton1"));
    ASSERT_TRUE(RunUntil(treasure, [&] { return !Codes(*treasure).empty() && Codes(*treasure) != first; }));
    const size_t second = Codes(*treasure).size();
    auto* history = dynamic_cast<VCButton*>(FindControl(*treasure, "HistoryButton"));
    ASSERT_NE(history, nullptr);
    history->Down = true;
    Clear();
    treasure->OnHistoryClick();
    ASSERT_TRUE(RunUntil(treasure, [&] { return center->treasureStocks3.Count() > 0 && Codes(*treasure).size() > second; }));
    // A failing list reply keeps the rows.
    const std::vector<std::string> merged = Codes(*treasure);
    ASSERT_TRUE(ArmFault("PlendorApi/dataTransNoAes.do/PN_O_120", "status500"));
    Clear();
    treasure->Update(TreasurePageframeUI::kSoon);
    treasure->OnHistoryClick(); // history stays down: both lists asked again
    ASSERT_TRUE(RunUntil(treasure, [&] { return Find(TreasurePageframeUI::kFirstReply) != nullptr; }));
    Settle(treasure);
    EXPECT_EQ(Codes(*treasure), merged);
}

// Both pages as the member reads them: the chosen group's caption and its
// stocks top to bottom in the list's order, rises red and falls green; on
// the treasure page the second list, once picked, in place of the first.
TEST_F(PlenPagesDemo, EachPageDrawsThePickedListsStocks)
{
    ASSERT_NO_FATAL_FAILURE(Show(plen));
    plen->Update(0.05f);
    auto* kinds = dynamic_cast<VCListBox*>(FindControl(*plen, "GroupListBox"));
    ASSERT_NE(kinds, nullptr);
    kinds->RowIndex = 1;
    plen->EditSelectedGroup(kinds);
    ASSERT_TRUE(Filled(plen, *plen));
    {
        const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *context->Manager());
        ASSERT_NE(plen->SelectedGroup(), nullptr);
        EXPECT_NE(DrawnAt(drawn, plen->SelectedGroup()->name), std::string::npos) << plen->SelectedGroup()->name;
        const std::vector<std::string> onScreen = CodesOf(ExpectListDrawn(drawn, *plen->GetStockList()));
        const std::vector<std::string> listed = Codes(*plen);
        ASSERT_GE(listed.size(), onScreen.size());
        EXPECT_EQ(onScreen, std::vector<std::string>(listed.begin(), listed.begin() + onScreen.size()));
    }
    plen->Release();
    plen = nullptr;

    ASSERT_NO_FATAL_FAILURE(Show(treasure));
    ASSERT_TRUE(Filled(treasure, *treasure));
    const std::vector<std::string> first = Codes(*treasure);
    treasure->OnFuncClick(FindControl(*treasure, "FuncButton1"));
    ASSERT_TRUE(RunUntil(treasure, [&] { return !Codes(*treasure).empty() && Codes(*treasure) != first; }));
    const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *context->Manager());
    const std::vector<std::string> onScreen = CodesOf(ExpectListDrawn(drawn, *treasure->GetStockList()));
    const std::vector<std::string> second = Codes(*treasure);
    ASSERT_GE(second.size(), onScreen.size());
    EXPECT_EQ(onScreen, std::vector<std::string>(second.begin(), second.begin() + onScreen.size()));
}

// A list failing for a while: the member is told once, the page asks it
// again after a longer wait each time (before, only at the member's next
// choice, or on the treasure page's refresh inside the session) and lists
// its stocks once the service answers, with no click.
TEST_F(PlenPagesDemo, AFailingListIsToldOnceThenTheStocksFill)
{
    struct Case {
        const char* page;
        const char* path;
    };
    const Case cases[] = {
        { "plen", "PlendorApi/dataTransNoAes.do/PN_O_20" },
        { "treasure", "PlendorApi/dataTransNoAes.do/PN_O_120" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(KeepFault(c.path, "status500"));
        Clear();
        StrategyPageframeUI* shown = nullptr;
        if (std::string(c.page) == "plen") {
            ASSERT_NO_FATAL_FAILURE(Show(plen));
            plen->Update(0.05f);
            auto* kinds = dynamic_cast<VCListBox*>(FindControl(*plen, "GroupListBox"));
            ASSERT_NE(kinds, nullptr);
            kinds->RowIndex = 1;
            plen->EditSelectedGroup(kinds);
            ASSERT_EQ(plen->RememberedKey(), "PN_O_20");
            shown = plen;
        } else {
            ASSERT_NO_FATAL_FAILURE(Show(treasure));
            shown = treasure;
        }
        int told = 0;
        const BoxFrames frames(*this, shown, told, [&] {
            Forward(shown);
            shown->Update(BoxFrames::kSeconds);
        });
        ViewStockUI& list = *shown->GetStockList();
        ASSERT_TRUE(frames.ToldOnceThenShown(shown->ListAsk(), [&] { return !OnScreenCodes(list).empty(); }));
        const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *context->Manager());
        EXPECT_EQ(CodesOf(ExpectListDrawn(drawn, list)), OnScreenCodes(list));
        shown->Release();
        plen = nullptr;
        treasure = nullptr;
    }
}
