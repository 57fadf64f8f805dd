// The robot page against the local demo service: shown, it runs the long
// chain of six lists and lists every group's stocks; the short chain of
// seven with the sets of the two signal-type lists; choosing the side again
// mid-chain takes the chain over instead of running a second one; a failed
// or unreadable reply stops the chain and leaves the list as it was; a list
// failing for a while is told once and the chain run again until it ends.
#include "support/ScreenDemoFixture.h"
#include "DialogFixture.h"
#include "StockListDrawn.h"
#include "StockPageFixture.h"
#include "TabRowCheck.h"

#include "engine/files/iosFileSystem.h"
#include "support/DrawnTexts.h"
#include "support/MediaTables.h"
#include "engine/settings/Profile.h"
#include "graphics/controls/VCButton.h"
#include "screens/strategy/AIPageframeUI.h"
#include "ui/CMessageBoxUI.h"
#include "ui/ControlBinding.h"
#include "ui/LayoutScaling.h"

#include <algorithm>
#include <map>

namespace {

using Tagged = std::map<std::string, std::vector<int32_t>>;

class RobotPageDemo : public FrameScreenDemo {
protected:
    RobotPageDemo()
    {
        demo.folder = "robot";
        // The groups are display texts; a screen test before may have
        // emptied the table.
        demo.stringTable = true;
    }
    void AttachCenter() override
    {
        center->SetEdition(1);
        FrameScreenDemo::AttachCenter();
    }
    void SetUp() override
    {
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        page = new AIPageframeUI();
        ASSERT_TRUE(page->Create(true));
        page->SetVisible(true);
    }
    void TearDown() override
    {
        if (page)
            page->Release();
        FrameScreenDemo::TearDown();
    }
    // Frames until no chain waits, none is due and nothing is in flight.
    bool Settle()
    {
        return PumpUntil([&] {
            context->Manager()->Update(0.05f);
            for (int32_t side = 0; side < AIPageframeUI::kSides; ++side) {
                const float due = page->Countdown(side);
                if (page->AwaitedReply(side) != 0 || (due > 0 && due < 1))
                    return false;
            }
            return connection->InFlightCount() == 0;
        });
    }
    void CloseBoxes()
    {
        UIManager* manager = context->Manager();
        auto open = [&] {
            for (UI* screen : manager->Snapshot())
                if (screen->IsVisible() && dynamic_cast<CMessageBoxUI*>(screen))
                    return true;
            return false;
        };
        if (!open())
            return;
        for (int i = 0; i < 4; ++i)
            manager->Update(0.05f);
        manager->HandleInput(UIManager::KeyDown, 0, 0, VKey::Return);
        manager->SendMessage(UIMessageId::KeyDown, VKey::Return, 0);
        for (int i = 0; i < 10; ++i)
            manager->Update(0.1f);
        EXPECT_FALSE(open());
    }
    void Side(int32_t side) { page->OnSideRelease(FindControl(*page, "FuncButton" + std::to_string(side))); }
    Tagged Rows() const
    {
        Tagged rows;
        for (const auto& row : page->GetStockList()->Rows())
            EXPECT_TRUE(rows.emplace(row->code, row->tagTextIds).second) << "two rows of " << row->code;
        return rows;
    }
    // What the side's groups hold in the data center now, as the list tags it.
    Tagged Expected(int32_t side) const
    {
        const AIPageframeUI::TypeSets types =
            AIPageframeUI::SplitTypes(center->cowbearType206Symbols, center->cowbearType202Symbols);
        Tagged rows;
        for (int32_t id : AIPageframeUI::GroupIds(side))
            for (const std::string& code : page->GroupCodes(*center, id, types))
                if (StockPreset::Table().FindByKey(code))
                    rows[code].push_back(id);
        return rows;
    }

    AIPageframeUI* page { nullptr };
};

TEST_F(RobotPageDemo, ShownThePageRunsTheLongChainAndListsEveryGroup)
{
    ASSERT_TRUE(Settle());
    for (auto* list : { &center->sectorMoneyFlowLongSymbols, &center->taiexLongSymbols, &center->techLongSymbols,
                        &center->strongStockSymbols, &center->tpexVolumeLongSymbols,
                        &center->volumeKeltnerLongSymbols })
        EXPECT_FALSE(list->empty());
    const Tagged rows = Rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows, Expected(AIPageframeUI::LongSide));
    // The chain's own replies were the page's; its last one came once.
    EXPECT_EQ(Count(GameCenter::kVolumeKeltnerLongMessage), 0u);

    Side(AIPageframeUI::ShortSide);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(center->cowbearType206Symbols.empty());
    EXPECT_FALSE(center->cowbearType202Symbols.empty());
    EXPECT_FALSE(center->volumeKeltnerShortSymbols.empty());
    const Tagged shortRows = Rows();
    EXPECT_EQ(shortRows, Expected(AIPageframeUI::ShortSide));
    // The demo gives both signal types to some stocks: all three sets fill.
    for (int32_t set : { int32_t(AIPageframeUI::OnlyType206), int32_t(AIPageframeUI::OnlyType202),
                         int32_t(AIPageframeUI::BothTypes) }) {
        size_t tagged = 0;
        for (const auto& [code, tags] : shortRows)
            tagged += size_t(std::count(tags.begin(), tags.end(), set));
        EXPECT_GT(tagged, 0u) << set;
    }
    for (const auto& row : page->GetStockList()->Rows())
        EXPECT_EQ(row->listKind, AIPageframeUI::ShortSide);
}

// The side the member picks is the one drawn: its button highlighted, the
// other not, and only stocks of its own lists on the rows.
TEST_F(RobotPageDemo, ThePickedSideDrawsItsOwnStocks)
{
    ASSERT_TRUE(Settle());
    std::vector<uint32_t> pickedColours;
    for (int32_t side : { int32_t(AIPageframeUI::ShortSide), int32_t(AIPageframeUI::LongSide) }) {
        SCOPED_TRACE(side);
        Side(side);
        ASSERT_TRUE(Settle());
        const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *context->Manager());
        const Tagged expected = Expected(side);
        const std::vector<DrawnListRow> rows = ExpectListDrawn(drawn, *page->GetStockList());
        ASSERT_FALSE(rows.empty());
        for (const DrawnListRow& row : rows)
            EXPECT_TRUE(expected.count(row.code)) << row.code << " is of the other side";
        auto caption = [&](int32_t s) {
            return dynamic_cast<VCButton*>(FindControl(*page, "FuncButton" + std::to_string(s)))->Caption;
        };
        const std::string picked = caption(side), other = caption(1 - side);
        const size_t at = DrawnAt(drawn, picked), otherAt = DrawnAt(drawn, other);
        ASSERT_NE(at, std::string::npos) << picked;
        ASSERT_NE(otherAt, std::string::npos) << other;
        // Each side button not picked is drawn in its side's colour; the
        // picked one in the one colour of a pick, whichever side it is.
        EXPECT_NE(drawn[at].colour, drawn[otherAt].colour) << picked << " is drawn as the side not picked";
        pickedColours.push_back(drawn[at].colour);
    }
    ASSERT_EQ(pickedColours.size(), 2u);
    EXPECT_EQ(pickedColours[0], pickedColours[1]) << std::hex << pickedColours[0] << " " << pickedColours[1];
}

TEST_F(RobotPageDemo, TheTabRowShowsEachTabOnceWithTheOpenOneDown)
{
    ASSERT_TRUE(Settle());
    ASSERT_FALSE(Rows().empty());
    page->ShowStock(page->GetStockList()->Rows().front()->code, std::string());
    ExpectOneRowOfTabs(*page);
}

TEST_F(RobotPageDemo, ChoosingTheRunningSideAgainTakesItsChainOverNeverRunsTwo)
{
    ASSERT_TRUE(Settle());
    ClearMessages();
    Side(AIPageframeUI::LongSide);
    ASSERT_TRUE(PumpUntil([&] {
        context->Manager()->Update(0.05f);
        return page->AwaitedReply(AIPageframeUI::LongSide) == GameCenter::kTechLongMessage;
    }));
    Side(AIPageframeUI::LongSide); // mid-chain: starts again from the first list
    ASSERT_TRUE(Settle());
    // The reply the first run still waited for reached nobody on the page,
    // and only one run came to its end.
    EXPECT_EQ(Count(GameCenter::kTechLongMessage), 1u);
    EXPECT_EQ(Count(GameCenter::kVolumeKeltnerLongMessage), 0u);
    EXPECT_EQ(Rows(), Expected(AIPageframeUI::LongSide));
}

TEST_F(RobotPageDemo, AFailedOrUnreadableReplyEndsTheChainAndKeepsTheList)
{
    ASSERT_TRUE(Settle());
    const Tagged before = Rows();
    ASSERT_FALSE(before.empty());
    for (const char* fault : { "status500", "empty", "truncated", "garbled" }) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(ArmFault("nydra2-api/api/zentrik/taiexLong", fault));
        Side(AIPageframeUI::LongSide);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Rows(), before);
        CloseBoxes();
    }
    // A refused token is dropped (and fetched again later); the list stays.
    ASSERT_TRUE(ArmFault("nydra2-api/api/zentrik/taiexLong", "unauthorized"));
    Side(AIPageframeUI::LongSide);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Rows(), before);
}

// A list of the chain failing for a while: the member is told once, the
// page runs the chain again after a longer wait each time (before, only at
// the member's next choice, or each minute inside the session) and lists
// every group's stocks once the service answers, with no click.
TEST_F(RobotPageDemo, AFailingListIsToldOnceThenTheStocksFill)
{
    ASSERT_TRUE(Settle());
    const Tagged expected = Expected(AIPageframeUI::LongSide);
    ASSERT_FALSE(expected.empty());
    ASSERT_TRUE(KeepFault("nydra2-api/api/zentrik/taiexLong", "status500"));
    page->GetStockList()->Clear();
    Side(AIPageframeUI::LongSide);
    int told = 0;
    const BoxFrames frames(*this, page, told, [&] {
        context->Manager()->Update(BoxFrames::kSeconds);
    });
    ASSERT_TRUE(frames.ToldOnceThenShown(page->SideAsk(AIPageframeUI::LongSide), [&] { return !Rows().empty(); }));
    EXPECT_EQ(Rows(), expected);
    const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *context->Manager());
    const std::vector<DrawnListRow> rows = ExpectListDrawn(drawn, *page->GetStockList());
    ASSERT_FALSE(rows.empty());
    for (const DrawnListRow& row : rows)
        EXPECT_TRUE(expected.count(row.code)) << row.code;
}

} // namespace

// Each group's cell stands as clear of the grid's right edge as of its left and
// its caption leaves room beside it, at the design size and in the smaller
// windows members use (the right column ran under the grid's edge).
TEST_F(RobotPageDemo, EachGroupsCellStandsClearOfTheGridsEdgeAtEveryWindowSize)
{
    ASSERT_TRUE(Settle());
    UIManager& manager = *context->Manager();
    const VisualComponent* grid = FindControl(*page, "BrokerListPanel");
    ASSERT_NE(grid, nullptr);
    for (const auto& [w, h] : { std::pair<int32_t, int32_t> { 1920, 1024 }, { 1366, 768 }, { 1280, 683 } }) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const float scale = float(w) / float(DesignSize::Width);
        display->SetTextScale(scale, scale);
        display->ClearTextCache();
        manager.Resize(w, h);
        page->Resize(w, h);
        page->FitToFrame(); // as the main frame does on a new window size
        const DrawnFrame frame = DrawFrameTextColours(*display, manager, w, h);
        const VisualComponent* cell = FindControl(*page, "LongButton");
        ASSERT_NE(cell, nullptr);
        ASSERT_FALSE(page->Items().empty());
        // Room beside a caption: a quarter of the cell's height.
        const int32_t room = cell->Height / 4;
        const int32_t margin = cell->Left - grid->Left;
        for (const auto& item : page->Items()) {
            const int32_t left = cell->Left + item.x, right = left + cell->Width;
            // The cells stand as far from the grid's right edge as from its left.
            EXPECT_LE(right + margin, grid->Left + grid->Width) << item.caption << " runs to the grid's edge";
            const size_t at = frame.Find(item.caption);
            ASSERT_LT(at, frame.texts.size()) << item.caption;
            // A centred caption: as much room at its right as at its left.
            EXPECT_GE(frame.texts[at].x - left, room) << item.caption << " touches its cell's edge";
        }
    }
    display->SetTextScale(1, 1);
    display->ClearTextCache();
}
