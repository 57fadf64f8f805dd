// The stock-selection pages against the local demo service: the group page
// routes a tab by its id's prefix, the five-list page by its id, the
// saved-tactics page runs the chosen tactic and keeps it across the
// editor's closing; a drag only scrolls the strip; failed replies leave
// the list as it was, and a refused strategy reply drops the data token.
#include "StockListDrawn.h"
#include "support/ScreenDemoFixture.h"

#include "datacenter/records/QuomRecords.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCButton.h"
#include "screens/quomira/PowerQMPageframeUI.h"
#include "screens/strategy/FilterEditUI.h"
#include "screens/strategy/StrategyScreens.h"
#include "screens/watchlist/ChildScreen.h"
#include "ui/CMessageBoxUI.h"
#include "ui/ControlBinding.h"

#include <cstdlib>

namespace {

template<typename Base>
class TestQMPage : public Base {
public:
    using Base::m_groups;
    using Base::m_stripBar;
};

class QMPagesDemo : public FrameScreenDemo {
protected:
    QMPagesDemo()
    {
        demo.folder = "qmpages";
        demo.stringTable = true;
    }
    void TearDown() override
    {
        if (page)
            page->Release();
        FrameScreenDemo::TearDown();
    }
    template<typename Base>
    TestQMPage<Base>* Open()
    {
        auto* made = new TestQMPage<Base>();
        page = made;
        EXPECT_TRUE(page->Create(true));
        page->SetVisible(true);
        return made;
    }
    // Frames (with the replies handed to the page, as its window would)
    // until the page waits for nothing and nothing is in flight.
    bool Settle()
    {
        return PumpUntil([&] {
            context->Manager()->Update(0.05f);
            Forward(page);
            return page->PendingReply() == 0 && connection->InFlightCount() == 0;
        });
    }
    std::vector<std::string> Codes() const
    {
        std::vector<std::string> codes;
        page->GetStockList()->GetCodes(codes);
        return codes;
    }
    std::vector<std::string> Ids() const
    {
        std::vector<std::string> ids;
        for (const auto& g : page->Groups())
            ids.push_back(g->id);
        return ids;
    }
    // A press and release at tab i's centre, the pointer travelling `travel`
    // pixels in between.
    void Tap(size_t i, int32_t travel = 0)
    {
        const auto& g = page->Groups()[i];
        const int32_t x = g->left + g->width / 2;
        page->OnGroupPress(x, 10);
        page->OnGroupDrag(x - travel, 10);
        page->OnGroupRelease(x - travel, 10);
    }
    void CloseBoxes()
    {
        for (UI* screen : context->Manager()->Snapshot())
            if (screen->IsVisible() && dynamic_cast<CMessageBoxUI*>(screen))
                screen->SetVisible(false);
        context->Manager()->Update(0.05f);
    }

    PowerQMPageframeUI* page { nullptr };
};

TEST(QMPagesText, OnlyWebAddressesGoToTheBrowserAndEmptyCodesAreDropped)
{
    struct Case {
        const char* url;
        bool web;
    };
    for (const Case& c : { Case { "https://www.example.com/a", true }, Case { "http://h", true },
                           Case { "https://", false }, Case { "http://", false }, Case { "file:///etc/passwd", false },
                           Case { "javascript:alert(1)", false }, Case { "mailto:a@b", false },
                           Case { "50290", false }, Case { "", false } }) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(PowerQMPageframeUI::IsWebAddress(c.url), c.web);
    }
    using Codes = std::vector<std::string>;
    EXPECT_EQ(PowerQMPageframeUI::SplitCodes("2330,2317"), (Codes { "2330", "2317" }));
    EXPECT_EQ(PowerQMPageframeUI::SplitCodes(",2330,,2317,"), (Codes { "2330", "2317" }));
    EXPECT_EQ(PowerQMPageframeUI::SplitCodes(""), Codes {});
}

TEST_F(QMPagesDemo, TheLayoutsHoldEveryControlTheHandlersUse)
{
    struct Case {
        std::string layout;
        bool edit;
        bool urlHint;
    };
    for (const Case& c : { Case { "powerqmpageframeui.xml", false, true },
                           Case { "powerqmfilterpageframeui.xml", true, true },
                           Case { "powerqmfivepageframeui.xml", false, false } }) {
        SCOPED_TRACE(c.layout);
        if (c.layout == "powerqmpageframeui.xml")
            Open<PowerQMPageframeUI>();
        else if (c.edit)
            Open<PowerQMFilterPageframeUI>();
        else
            Open<PowerQMFivePageframeUI>();
        ASSERT_EQ(page->LayoutFileName(), c.layout);
        for (const char* name : { "GroupPanel", "GroupButton", "UpdateLabel", "InfoButton", "ScrollBar", "BgPanel",
                                  "BgBasePanel", "StockListPanel", "DescriptionViewer", "AddButton" })
            EXPECT_NE(FindControl(*page, name), nullptr) << name;
        EXPECT_EQ(FindControl(*page, "EditButton") != nullptr, c.edit);
        for (int i = 0; i < PowerQMPageframeUI::kShownPageButtons; ++i)
            EXPECT_NE(FindControl(*page, "PageButton" + std::to_string(i)), nullptr) << i;
        EXPECT_FALSE(FindControl(*page, "GroupButton")->Visible);
        EXPECT_FALSE(FindControl(*page, "UpdateLabel")->Visible);
        const std::string hint = FindControl(*page, "InfoButton")->Hint;
        EXPECT_EQ(PowerQMPageframeUI::IsWebAddress(hint), c.urlHint) << hint;
        if (!c.urlHint) {
            EXPECT_FALSE(GetText(std::atoi(hint.c_str())).empty()) << hint;
        }
        ASSERT_TRUE(Settle());
        CloseBoxes();
        page->Release();
        page = nullptr;
    }
}

TEST_F(QMPagesDemo, TheGroupPageAsksByTheIdsPrefixAndListsTheReply)
{
    auto* qm = Open<PowerQMPageframeUI>();
    ASSERT_TRUE(Settle());
    // Every tab's id is one the demo answers with a stock list.
    EXPECT_EQ(Ids(), (std::vector<std::string> { "AV_O_70", "AV_O_71", "NYDS0501" }));
    ASSERT_NE(page->SelectedGroup(), nullptr);
    EXPECT_EQ(page->SelectedKey(), "AV_O_70");
    EXPECT_EQ(page->SelectedGroup()->marker, "1");
    const std::vector<std::string> first = Codes();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, PowerQMPageframeUI::SplitCodes(center->stockListSymbols));

    // A drag longer than the click tolerance only scrolls the strip.
    const int32_t tolerance = CustomUI::DragThreshold();
    Tap(2, tolerance + 1);
    EXPECT_EQ(page->SelectedKey(), "AV_O_70");
    EXPECT_EQ(page->PressedGroup(), nullptr);
    EXPECT_EQ(page->PendingReply(), 0);
    Tap(2, tolerance);
    EXPECT_EQ(page->SelectedKey(), "NYDS0501");
    EXPECT_TRUE(qm->m_groups[2]->selected);
    EXPECT_FALSE(qm->m_groups[0]->selected);
    EXPECT_EQ(page->PendingReply(), PowerQMPageframeUI::kStrategySignalsReply);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(Codes().empty());
    EXPECT_NE(Codes(), first);

    // A tap on the chosen tab asks nothing again.
    ClearMessages();
    Tap(2);
    EXPECT_EQ(page->PendingReply(), 0);
    EXPECT_EQ(connection->InFlightCount(), 0u);

    // Ids of another prefix, or shorter than one, ask nothing.
    for (const char* id : { "ABC", "AV_", "XYZW_1" }) {
        SCOPED_TRACE(id);
        PageframeGroup other;
        other.id = id;
        page->SelectGroup(&other);
        EXPECT_EQ(page->PendingReply(), 0);
        EXPECT_EQ(other.marker, "1");
        EXPECT_EQ(connection->InFlightCount(), 0u);
    }
}

TEST_F(QMPagesDemo, FailedRepliesLeaveTheListAsItWasAndARefusedStrategyDropsTheToken)
{
    auto* qm = Open<PowerQMPageframeUI>();
    ASSERT_TRUE(Settle());
    const std::vector<std::string> before = Codes();
    ASSERT_FALSE(before.empty());
    for (const char* fault : { "status500", "empty", "truncated", "garbled" }) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(ArmFault("AltavoApi/dataTransNoAes.do/AV_O_70", fault));
        page->SelectGroup(qm->m_groups[0].get());
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Codes(), before);
        CloseBoxes();
    }
    // Short rows are still a list: whatever codes they hold are listed.
    ASSERT_TRUE(ArmFault("AltavoApi/dataTransNoAes.do/AV_O_70", "shortrows"));
    page->SelectGroup(qm->m_groups[0].get());
    ASSERT_TRUE(Settle());
    CloseBoxes();

    // 401 on the stock-selection list keeps the data token; on a strategy
    // reply it drops it.
    ASSERT_TRUE(ArmFault("AltavoApi/dataTransNoAes.do/AV_O_70", "unauthorized"));
    page->SelectGroup(qm->m_groups[0].get());
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(center->dataToken.empty());
    ASSERT_TRUE(ArmFault("nydra2-api//api/strategy/NYDS0501", "unauthorized"));
    page->SelectGroup(qm->m_groups[2].get());
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(center->dataToken.empty());
    CloseBoxes();
}

// A tab's list (or the saved tactics themselves) failing for a while: the
// member is told once, the page asks again after a longer wait each time
// (before, only at the member's next choice), and lists the stocks once
// the service answers, with no click.
TEST_F(QMPagesDemo, AFailingListIsToldOnceThenTheStocksFill)
{
    // The saved-tactics page runs the demo member's own first tactic.
    enum Kind { Group, Five, Tactics, TacticsRun };
    struct Case {
        Kind kind;
        const char* path;
    } const cases[] = {
        { Group, "AltavoApi/dataTransNoAes.do/AV_O_70" },
        { Five, "AltavoApi/stringTransNoAes.do/AV_O_99" },
        { Tactics, "AltavoApi/dataTransNoAes.do/AV_O_102" },
        { TacticsRun, "AltavoApi/dataTransNoAes.do/AV_O_63" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(KeepFault(c.path, "status500"));
        PowerQMFilterPageframeUI* filter = nullptr;
        if (c.kind == Group)
            Open<PowerQMPageframeUI>();
        else if (c.kind == Five)
            Open<PowerQMFivePageframeUI>();
        else
            filter = Open<PowerQMFilterPageframeUI>();
        const RequestChain& ask = c.kind == Tactics ? filter->TacticsAsk() : page->ListAsk();
        int told = 0;
        const BoxFrames frames(*this, page, told, [&] {
            context->Manager()->Update(0.05f);
            Forward(page);
        });
        // 15 s of frames: asked again after 2 s, 4 and 8, told once.
        frames(300);
        EXPECT_GE(ask.FailuresInRow(), 3);
        EXPECT_EQ(told, 1);
        EXPECT_TRUE(Codes().empty());
        ASSERT_TRUE(ClearFaults());
        // The next ask may be 16 s away.
        EXPECT_TRUE(frames(400, [&] { return !Codes().empty(); }));
        EXPECT_EQ(told, 1);
        const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *context->Manager());
        const std::vector<std::string> onScreen = CodesOf(ExpectListDrawn(drawn, *page->GetStockList()));
        const std::vector<std::string> listed = Codes();
        ASSERT_GE(listed.size(), onScreen.size());
        EXPECT_EQ(onScreen, std::vector<std::string>(listed.begin(), listed.begin() + onScreen.size()));
        page->Release();
        page = nullptr;
    }
}

TEST_F(QMPagesDemo, TheFiveListPageAsksItsThreeListsById)
{
    auto* five = Open<PowerQMFivePageframeUI>();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Ids(), (std::vector<std::string> { "2star", "3star", "new" }));
    const int32_t replies[] = { PowerQMPageframeUI::kList99Reply, PowerQMPageframeUI::kList100Reply,
                                PowerQMPageframeUI::kStockTextReply };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        page->GetStockList()->SetStocks({});
        page->SelectGroup(five->m_groups[i].get());
        EXPECT_EQ(page->PendingReply(), replies[i]);
        ASSERT_TRUE(Settle());
        EXPECT_FALSE(Codes().empty());
    }
    // The remembered tab survives hiding.
    Tap(1);
    ASSERT_TRUE(Settle());
    page->SetVisible(false);
    page->SetVisible(true);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(page->SelectedKey(), "3star");
}

// Each page as the member reads it: the chosen tab's caption on the strip
// and the list's stocks drawn top to bottom in the order of the reply,
// rises red and falls green.
TEST_F(QMPagesDemo, EachPageDrawsTheChosenListInTheRepliesOrder)
{
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        if (kind == 0)
            Open<PowerQMPageframeUI>();
        else if (kind == 1)
            Open<PowerQMFilterPageframeUI>();
        else
            Open<PowerQMFivePageframeUI>();
        ASSERT_TRUE(Settle());
        CloseBoxes();
        ASSERT_NE(page->SelectedGroup(), nullptr);
        const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *context->Manager());
        EXPECT_NE(DrawnAt(drawn, page->SelectedGroup()->name), std::string::npos) << page->SelectedGroup()->name;
        const std::vector<std::string> onScreen = CodesOf(ExpectListDrawn(drawn, *page->GetStockList()));
        const std::vector<std::string> listed = Codes();
        ASSERT_GE(listed.size(), onScreen.size());
        EXPECT_EQ(onScreen, std::vector<std::string>(listed.begin(), listed.begin() + onScreen.size()));
        if (kind == 0) {
            const std::vector<std::string> replied = PowerQMPageframeUI::SplitCodes(center->stockListSymbols);
            ASSERT_GE(replied.size(), onScreen.size());
            EXPECT_EQ(onScreen, std::vector<std::string>(replied.begin(), replied.begin() + onScreen.size()));
        }
        page->Release();
        page = nullptr;
    }
}

TEST_F(QMPagesDemo, ClosingTheTacticsEditorKeepsTheChosenTacticWhileItsIdRemains)
{
    RegisterStrategyScreens(); // the editor's maker, as the shell registers it
    const char* conditions = R"([{ "id":"c7","val":"5"}])";
    ASSERT_EQ(Ask([&] { return center->SaveQuomTactics("", "低本益比", conditions, false, "t"); }, 136), 0);
    auto* filter = Open<PowerQMFilterPageframeUI>();
    ASSERT_TRUE(Settle());
    ASSERT_GE(filter->m_groups.size(), 2u);
    const std::string firstId = filter->m_groups[0]->id;
    const std::string secondId = filter->m_groups[1]->id;
    EXPECT_EQ(page->SelectedKey(), firstId);
    // The demo's tactic run lists its stocks.
    EXPECT_FALSE(Codes().empty());

    Tap(1);
    EXPECT_EQ(page->PendingReply(), PowerQMPageframeUI::kTacticsRunReply);
    ASSERT_TRUE(Settle());

    auto closeEditor = [&] {
        static_cast<PowerQMFilterPageframeUI*>(page)->OpenGroupEdit();
        FilterEditUI* editor = page->Children().GetFilterEditUI();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->IsVisible());
        ASSERT_TRUE(Settle());
        editor->SetVisible(false);
        EXPECT_TRUE(static_cast<PowerQMFilterPageframeUI*>(page)->TacticsRefreshDue());
        // The next frame asks for the tactics; their reply rebuilds the
        // tabs and runs the chosen one.
        ASSERT_TRUE(PumpUntil([&] {
            context->Manager()->Update(0.05f);
            Forward(page);
            return !static_cast<PowerQMFilterPageframeUI*>(page)->TacticsRefreshDue() && page->PendingReply() == 0 &&
                   connection->InFlightCount() == 0;
        }));
    };
    closeEditor();
    EXPECT_EQ(page->SelectedKey(), secondId);
    ASSERT_NE(page->SelectedGroup(), nullptr);
    EXPECT_EQ(page->SelectedGroup()->id, secondId);

    // The chosen tactic is deleted meanwhile: the first is taken.
    ASSERT_EQ(Ask([&] { return center->DeleteQuomTactics(secondId, false, "t"); }, 137), 0);
    closeEditor();
    EXPECT_EQ(page->SelectedKey(), firstId);
    EXPECT_EQ(Ids(), (std::vector<std::string> { firstId }));
}

} // namespace
