// The industry-analysis pages against the local demo service: the signal
// page asks for its first kind once, a tap on the chosen tab asks nothing
// and the history button asks again, a drag only scrolls, a refused token
// is fetched and the list asked once more, failed replies keep the list;
// the reading page lists the stocks of the first category not common; a
// list failing for a while on either page is told once and asked again
// until it fills.
#include "StockListDrawn.h"
#include "support/ScreenDemoFixture.h"

#include "datacenter/records/InformationRecords.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCButton.h"
#include "screens/kortiva/PowerKVPageframeUI.h"
#include "ui/CMessageBoxUI.h"
#include "ui/ControlBinding.h"

namespace {

class TestKVPage : public PowerKVPageframeUI {
public:
    using PowerKVPageframeUI::m_groups;
};

class KortivaPagesDemo : public FrameScreenDemo {
protected:
    KortivaPagesDemo()
    {
        demo.folder = "kortivapages";
        demo.stringTable = true;
    }
    void TearDown() override
    {
        if (page)
            page->Release();
        FrameScreenDemo::TearDown();
    }
    template<typename Page>
    Page* Open()
    {
        auto* made = new Page();
        page = made;
        EXPECT_TRUE(page->Create(true));
        page->SetVisible(true);
        return made;
    }
    // Frames until the page waits for nothing and nothing is in flight.
    bool Settle()
    {
        return PumpUntil([&] {
            context->Manager()->Update(0.05f);
            Forward(page);
            return page->PendingReply() == 0 && connection->InFlightCount() == 0 && !Due();
        });
    }
    bool Due() const
    {
        auto* kv = dynamic_cast<PowerKVPageframeUI*>(page);
        return kv && kv->RequestDue();
    }
    std::vector<std::string> Codes() const
    {
        std::vector<std::string> codes;
        page->GetStockList()->GetCodes(codes);
        return codes;
    }
    size_t Stocks() const { return size_t(static_cast<PowerKVPageframeUI*>(page)->StocksAsked()); }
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

} // namespace

TEST_F(KortivaPagesDemo, TheSignalPageAsksEachChosenKindOnceAndKeepsItsListOnFaults)
{
    auto* kv = Open<TestKVPage>();
    for (const char* name : { "GroupPanel", "GroupButton", "LengthLabel", "GroupBasePanel", "HistoryButton",
                              "InfoButton", "ScrollBar", "FuncButton0", "FuncButton1", "StockListPanel" })
        EXPECT_NE(FindControl(*page, name), nullptr) << name;
    for (int i = 0; i < PowerKVPageframeUI::kShownPageButtons; ++i)
        EXPECT_NE(FindControl(*page, "PageButton" + std::to_string(i)), nullptr) << i;
    ASSERT_TRUE(Settle());
    ASSERT_EQ(kv->m_groups.size(), size_t(PowerKVPageframeUI::kBullishKinds));
    EXPECT_EQ(page->SelectedKey(), GetText(2802));
    EXPECT_EQ(Stocks(), 1u);
    const std::vector<std::string> first = Codes();
    ASSERT_FALSE(first.empty());

    // The chosen tab again asks nothing; the history button does.
    Tap(0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Stocks(), 1u);
    kv->OnHistoryClick();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Stocks(), 2u);

    // A drag beyond the threshold selects nothing.
    Tap(2, CustomUI::DragThreshold() + 1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(page->SelectedKey(), GetText(2802));
    Tap(2);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(page->SelectedKey(), GetText(2808));
    EXPECT_EQ(Stocks(), 3u);

    // Bearish kinds: three tabs, the first chosen.
    kv->OnDirectionClick(FindControl(*page, "FuncButton1"));
    ASSERT_TRUE(Settle());
    ASSERT_EQ(kv->m_groups.size(), size_t(PowerKVPageframeUI::kBearishKinds));
    EXPECT_EQ(page->SelectedKey(), GetText(2820));
    const std::vector<std::string> bearish = Codes();
    ASSERT_FALSE(bearish.empty());

    const std::string path = "KortivaApi/dataTransNoAes.do/" + GetText(2820);
    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(ArmFault(path, fault));
        kv->OnHistoryClick();
        ASSERT_TRUE(Settle());
        if (std::string(fault) != "shortrows") {
            EXPECT_EQ(Codes(), bearish);
        }
        CloseBoxes();
    }
    // A refused request fetches the discipline token and asks once more.
    ASSERT_TRUE(ArmFault(path, "unauthorized"));
    const size_t asked = Stocks();
    kv->OnHistoryClick();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Stocks(), asked + 2);
    EXPECT_FALSE(Codes().empty());
    CloseBoxes();
}

TEST_F(KortivaPagesDemo, TheReadingPageListsTheFirstCategoryNotCommon)
{
    EXPECT_TRUE(PowerKVViewPageframeUI::ItemCodes(" 2330, 2317,,2330 ") ==
                (std::vector<std::string> { "2330", "2317" }));
    Open<PowerKVViewPageframeUI>();
    EXPECT_NE(FindControl(*page, "InfoButton"), nullptr);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(PumpUntil([&] {
        context->Manager()->Update(0.05f);
        Forward(page);
        return !Codes().empty() && connection->InFlightCount() == 0;
    }));
    // The demo's first two categories are common: the third one's stocks.
    RefPtr<GameCenter::InformationCategory> third = center->mediaCategories.At(2);
    ASSERT_TRUE(third);
    EXPECT_FALSE(third->commonFlag);
    ASSERT_GT(third->media.Count(), 0u);
    EXPECT_EQ(Codes().front(), PowerKVViewPageframeUI::ItemCodes(third->media.At(0)->stocks).front());
    // Every category common: an empty list.
    for (uint64_t i = 0; i < center->mediaCategories.Count(); ++i)
        center->mediaCategories.At(i)->commonFlag = true;
    EXPECT_TRUE(static_cast<PowerKVViewPageframeUI*>(page)->FillStocks());
    EXPECT_TRUE(Codes().empty());
}

// Both pages as the member reads them: the signal page's chosen kind on the
// strip and its stocks top to bottom in the list's order, then the bearish
// kinds once that direction is picked; the reading page's first row is the
// first stock of the first category that is not common.
TEST_F(KortivaPagesDemo, BothPagesDrawTheirStocksUnderTheChosenKind)
{
    auto* kv = Open<TestKVPage>();
    ASSERT_TRUE(Settle());
    for (int direction = 0; direction < 2; ++direction) {
        SCOPED_TRACE(direction);
        if (direction == 1) {
            kv->OnDirectionClick(FindControl(*page, "FuncButton1"));
            ASSERT_TRUE(Settle());
            ASSERT_EQ(page->SelectedKey(), GetText(2820));
        }
        const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *context->Manager());
        EXPECT_NE(DrawnAt(drawn, page->SelectedGroup()->name), std::string::npos) << page->SelectedGroup()->name;
        const std::vector<std::string> onScreen = CodesOf(ExpectListDrawn(drawn, *page->GetStockList()));
        const std::vector<std::string> listed = Codes();
        ASSERT_GE(listed.size(), onScreen.size());
        EXPECT_EQ(onScreen, std::vector<std::string>(listed.begin(), listed.begin() + onScreen.size()));
    }
    page->Release();
    page = nullptr;

    Open<PowerKVViewPageframeUI>();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(PumpUntil([&] {
        context->Manager()->Update(0.05f);
        Forward(page);
        return !Codes().empty() && connection->InFlightCount() == 0;
    }));
    RefPtr<GameCenter::InformationCategory> third = center->mediaCategories.At(2);
    ASSERT_TRUE(third && third->media.Count() > 0);
    const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *context->Manager());
    const std::vector<std::string> onScreen = CodesOf(ExpectListDrawn(drawn, *page->GetStockList()));
    ASSERT_FALSE(onScreen.empty());
    EXPECT_EQ(onScreen.front(), PowerKVViewPageframeUI::ItemCodes(third->media.At(0)->stocks).front());
}

namespace {

// The chosen kind's stocks failing for a while: the member is told once,
// the page asks again after a longer wait each time (before, each kind was
// asked once and the list waited for the member's next choice), and lists
// the stocks once the service answers, with no click.
TEST_F(KortivaPagesDemo, AFailingKindIsToldOnceThenTheStocksFill)
{
    ASSERT_TRUE(KeepFault("KortivaApi/dataTransNoAes.do/" + GetText(2802), "status500"));
    Open<TestKVPage>();
    int told = 0;
    const BoxFrames frames(*this, page, told, [&] {
        context->Manager()->Update(0.05f);
        Forward(page);
    });
    // 15 s of frames: asked again after 2 s, 4 and 8, told once.
    frames(300);
    EXPECT_GE(page->ListAsk().FailuresInRow(), 3);
    EXPECT_GE(Stocks(), 4u);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(Codes().empty());
    ASSERT_TRUE(ClearFaults());
    // The next ask may be 16 s away.
    EXPECT_TRUE(frames(400, [&] { return !Codes().empty(); }));
    EXPECT_EQ(told, 1);
    const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *context->Manager());
    const std::vector<std::string> onScreen = CodesOf(ExpectListDrawn(drawn, *page->GetStockList()));
    const std::vector<std::string> listed = Codes();
    ASSERT_FALSE(onScreen.empty());
    ASSERT_GE(listed.size(), onScreen.size());
    EXPECT_EQ(onScreen, std::vector<std::string>(listed.begin(), listed.begin() + onScreen.size()));
}

// The reading page's categories or their items failing for a while: the
// member is told once, the page asks again after a longer wait each time
// (before, it waited until it was shown again) and lists the stocks once
// the service answers, with no click.
TEST_F(KortivaPagesDemo, AFailingReadingListIsToldOnceThenTheStocksFill)
{
    for (const char* txid : { "KXM_O_16", "KXM_O_12" }) {
        SCOPED_TRACE(txid);
        center->mediaCategories.Clear();
        ASSERT_TRUE(KeepFault(std::string("TorvaneApi/dataTrans.do/") + txid, "status500"));
        Open<PowerKVViewPageframeUI>();
        int told = 0;
        const BoxFrames frames(*this, page, told, [&] {
            context->Manager()->Update(BoxFrames::kSeconds);
            Forward(page);
        });
        ASSERT_TRUE(frames.ToldOnceThenShown(page->ListAsk(), [&] { return !Codes().empty(); }));
        RefPtr<GameCenter::InformationCategory> third = center->mediaCategories.At(2);
        ASSERT_TRUE(third && third->media.Count() > 0);
        const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *context->Manager());
        const std::vector<std::string> onScreen = CodesOf(ExpectListDrawn(drawn, *page->GetStockList()));
        ASSERT_FALSE(onScreen.empty());
        EXPECT_EQ(onScreen.front(), PowerKVViewPageframeUI::ItemCodes(third->media.At(0)->stocks).front());
        page->Release();
        page = nullptr;
    }
}

} // namespace
