// The industry page against the local demo service on a fixed Taiwan clock:
// the ranking chain and its refresh, the day tabs, the grids with their
// quiet retry, selections by mouse, faults that keep what was shown, the
// analysis tabs by edition, and the main frame opening the page from a stock.
#include "support/ScreenDemoFixture.h"
#include "support/HostileNumbers.h"
#include "support/DrawnTexts.h"

#include "datacenter/records/SectorRecords.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/NumberFormat.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/controls/VCEdit.h"
#include "platform/linux/StateReport.h"
#include "screens/frame/PageMakers.h"
#include "screens/industry/IndustryPageframeUI.h"
#include "screens/industry/IndustryScreens.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/CMessageBoxUI.h"
#include "ui/ControlBinding.h"
#include "ui/UIManager.h"
#include "support/SmallTexts.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

std::atomic<time_t> g_now { 0 };
time_t FixedNow() { return g_now.load(); }
void SetTaiwanTime(int hour, int minute) { g_now = time_t(TaiwanEpochSeconds(2024, 5, 6, hour, minute, 0)); }

class TestIndustryPage : public IndustryPageframeUI {
public:
    using IndustryPageframeUI::m_restored;
    using IndustryPageframeUI::m_industryRatePanel;
    using IndustryPageframeUI::m_industryListPanel;
    using IndustryPageframeUI::m_conceptPanel;
    using IndustryPageframeUI::m_currentStock;
};

class IndustryPageDemo : public FrameScreenDemo {
protected:
    IndustryPageDemo() { demo.folder = "industry"; }
    void SetUp() override
    {
        SetTaiwanTime(10, 0);
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        center->isTradingDay = true;
        page = new TestIndustryPage();
        ASSERT_TRUE(page->Create(false));
        page->m_restored = true;
    }
    void TearDown() override
    {
        if (page)
            page->Release();
        FrameScreenDemo::TearDown();
    }
    void Show()
    {
        page->SetVisible(true);
        page->m_restored = true;
    }
    // Frames of `seconds` each (the page's countdowns) with replies handed over.
    bool Run(const std::function<bool()>& done) { return RunUntil(page, done); }
    void Frame(float seconds)
    {
        Deliver();
        Forward(page);
        page->Update(seconds);
    }
    std::vector<std::string> Codes() const
    {
        std::vector<std::string> codes;
        page->GetStockList()->GetCodes(codes);
        return codes;
    }
    bool BoxShown()
    {
        for (UI* screen : context->Manager()->Snapshot())
            if (screen->IsVisible() && dynamic_cast<CMessageBoxUI*>(screen))
                return true;
        return false;
    }
    // The member closes an open error box with Return.
    void HideBoxes()
    {
        UIManager* manager = context->Manager();
        if (!BoxShown())
            return;
        manager->HandleInput(UIManager::KeyDown, 0, 0, VKey::Return);
        manager->SendMessage(UIMessageId::KeyDown, VKey::Return, 0);
        for (int i = 0; i < 10; ++i)
            manager->Update(0.1f);
        EXPECT_FALSE(BoxShown());
    }
    // The first show's chain through to the listed stocks of the first sector.
    void ShowAndSettle()
    {
        Show();
        ASSERT_TRUE(Run([&] { return !page->Tiles().empty() && !Codes().empty() && connection->InFlightCount() == 0; }));
    }

    ClockSourceScope clock { FixedNow };
    TestIndustryPage* page { nullptr };
};

TEST_F(IndustryPageDemo, EveryControlTheHandlersUseIsInTheLayout)
{
    const char* names[] = { "FuncButton0", "FuncButton1", "TypeButton0", "TypeButton1", "TypeButton2", "SortButton0",
                            "SortButton1", "SortButton2", "DayButton0", "DayButton1", "DayButton2", "DayButton3",
                            "DayButton4", "IndustryBasePanel", "IndustryListPanel", "HLinePanel", "VLinePanel",
                            "RateLabel", "NameLabel", "DiffLabel", "HintLabel", "TopLabel", "IndustryRatePanel",
                            "ConceptBasePanel", "ConceptPanel", "GroupBasePanel", "GroupPanel", "HLineButton",
                            "FilterEdit", "ClearButton", "ScrollBar0", "ScrollBar3", "SectorListButton", "BgPanel",
                            "BgBasePanel", "StockListPanel", "DescriptionViewer", "AddButton", "PlusButton",
                            "PageButton0", "PageButton1", "PageButton2" };
    for (const char* name : names)
        EXPECT_NE(FindControl(*page, name), nullptr) << name;
    // The ranking row's height comes from the separator template.
    EXPECT_GT(FindControl(*page, "HLinePanel")->Top, page->m_industryListPanel->Top);
}

TEST_F(IndustryPageDemo, FirstShowOnATradingMorningChainsTheRankingsAndRefreshesUntilHalfPastOne)
{
    Show();
    EXPECT_EQ(page->TypeTabIndex(), IndustryPageframeUI::TabIndustry);
    EXPECT_TRUE(page->FuncButton(0)->Down);
    ASSERT_TRUE(Run([&] { return !page->Tiles().empty() && !Codes().empty() && connection->InFlightCount() == 0; }));
    EXPECT_EQ(Count(GameCenter::kSectorLongRankingMessage), 1u);
    EXPECT_EQ(Count(GameCenter::kSectorShortRankingMessage), 1u);
    EXPECT_EQ(Count(GameCenter::kSectorStocksMessage), 1u);
    EXPECT_EQ(page->Tiles().size(), center->sectorLongRankings.Count() + center->sectorShortRankings.Count());
    for (size_t i = 1; i < page->Tiles().size(); ++i)
        EXPECT_GE(page->Tiles()[i - 1]->value, page->Tiles()[i]->value) << i;
    // The top sector is chosen and its listed member stocks fill the list.
    EXPECT_EQ(page->TopCaption(), page->Tiles().front()->name);
    for (const std::string& code : Codes()) {
        auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(code));
        ASSERT_NE(stock, nullptr) << code;
        EXPECT_EQ(stock->IndustryName, page->TopCaption()) << code;
    }
    EXPECT_FALSE(page->RisingRects().empty());
    EXPECT_FALSE(page->FallingRects().empty()); // the demo's money flows out of the falling sectors
    EXPECT_GT(page->RankingCountdown(), 29.0f);

    // Every 30 s again while the session lasts.
    Clear();
    Frame(30.0f);
    ASSERT_TRUE(Run([&] { return Count(GameCenter::kSectorShortRankingMessage) == 1 && connection->InFlightCount() == 0; }));
    EXPECT_EQ(Count(GameCenter::kSectorLongRankingMessage), 1u);
    EXPECT_GT(page->RankingCountdown(), 29.0f);

    // The expiry at 13:30 asks once more and arms nothing after it.
    SetTaiwanTime(13, 30);
    Clear();
    Frame(30.0f);
    EXPECT_LE(page->RankingCountdown(), 0.0f);
    ASSERT_TRUE(PumpUntilIdle());
    for (int i = 0; i < 5; ++i)
        Frame(30.0f);
    ASSERT_TRUE(PumpUntilIdle());
    Forward(page);
    EXPECT_EQ(Count(GameCenter::kSectorLongRankingMessage), 1u);
}

// On the common laptop's screen (1366 x 768) every text of the page is at
// least 9 window pixels tall.
TEST_F(IndustryPageDemo, EveryTextIsAtLeastNinePixelsTallOnALaptopScreen)
{
    ASSERT_NO_FATAL_FAILURE(ShowAndSettle());
    EXPECT_EQ(TextsUnderNinePixelsAt(*display, *context->Manager(), kLaptopWidth, kLaptopHeight), "");
}

// The ranking list under the treemaps as drawn from the demo's long and
// short rankings, for each figure a sort button picks (amount, ratio,
// change in %): the left column the sectors from the largest figure down,
// the right one from the smallest up, each row's figure, name and change
// with its percentage left to right, the change red for a rise and green
// for a fall, the figure and the name in neither.
TEST_F(IndustryPageDemo, TheRankingListReadsEachSectorsFiguresInOrderAndColour)
{
    ASSERT_NO_FATAL_FAILURE(ShowAndSettle());
    struct Want {
        float value;
        std::string valueText, name, changeText;
        int sign;
    };
    for (int32_t kind = 0; kind < IndustryPageframeUI::kSortButtons; ++kind) {
        SCOPED_TRACE(kind);
        page->OnSortButton(page->SortButton(kind));
        std::vector<Want> wants;
        // The amounts in one unit for the screen, the largest's.
        double largest = 0;
        for (const RecordList<GameCenter::Industry>* list : { &center->sectorLongRankings, &center->sectorShortRankings })
            for (size_t i = 0; i < list->Count(); ++i)
                largest = std::max(largest, std::fabs(double(list->At(i)->value60)));
        for (const RecordList<GameCenter::Industry>* list : { &center->sectorLongRankings, &center->sectorShortRankings })
            for (size_t i = 0; i < list->Count(); ++i) {
                const GameCenter::Industry& r = *list->At(i);
                const float value = kind == 0 ? r.value60 : kind == 1 ? r.value68 : r.value160;
                Want want { value, "", r.name, "", r.value152 > 0 ? CellWant::kRise : r.value152 < 0 ? CellWant::kFall : CellWant::kFlat };
                if (kind == 0)
                    FormatAmountInUnitOf(want.valueText, 2, true, value, largest);
                else
                    want.valueText = GetText(70, value);
                want.changeText = GetText(9, double(r.value152)) + "(" + GetText(70, r.value160) + ")";
                wants.push_back(want);
            }
        ASSERT_GE(wants.size(), 6u);
        std::stable_sort(wants.begin(), wants.end(), [](const Want& a, const Want& b) { return a.value > b.value; });
        const DrawnFrame drawn = DrawFrameTextColours(*display, *context->Manager());
        // The left column's rows, then the right column's from the smallest.
        std::vector<const Want*> order;
        for (const Want& want : wants)
            order.push_back(&want);
        const size_t column = order.size();
        for (auto it = wants.rbegin(); it != wants.rend(); ++it)
            order.push_back(&*it);
        size_t from = 0, read[2] = { 0, 0 };
        int32_t columnLeft[2] = { 0, 0 };
        for (size_t k = 0; k < order.size(); ++k) {
            const Want& want = *order[k];
            const size_t side = k < column ? 0 : 1;
            SCOPED_TRACE(std::to_string(side) + " " + want.name);
            size_t at = from;
            // A long name may come out shortened in the test's small layout.
            while (at + 1 < drawn.texts.size() &&
                   !(drawn.texts[at].text == want.valueText && ReadsAsName(drawn.texts[at + 1].text, want.name)))
                ++at;
            if (at + 1 >= drawn.texts.size())
                at = drawn.texts.size();
            if (at >= drawn.texts.size()) {
                // Past the list's end in this column: the other column next.
                if (side == 0 && k + 1 < column) {
                    k = column - 1;
                    continue;
                }
                break;
            }
            EXPECT_TRUE(RowReads(drawn, at, { { want.valueText, CellWant::kFlat }, { drawn.texts[at + 1].text, CellWant::kFlat },
                                             { want.changeText, want.sign } }))
                << drawn.Joined();
            if (read[side]++ == 0)
                columnLeft[side] = drawn.texts[at].x;
            else
                EXPECT_EQ(drawn.texts[at].x, columnLeft[side]);
            from = at + 3;
        }
        EXPECT_GE(read[0], 4u) << drawn.Joined();
        EXPECT_GE(read[1], 4u) << drawn.Joined();
        EXPECT_GT(columnLeft[1], columnLeft[0]);
    }
}

// The ranking's amounts read in one unit, the largest's, all the way down:
// scrolled to its end, the sectors of the smallest amounts (below a tenth
// of 億 in the demo) keep the unit of the top.
TEST_F(IndustryPageDemo, TheRankingsAmountsReadInOneUnitToItsEnd)
{
    ASSERT_NO_FATAL_FAILURE(ShowAndSettle());
    page->OnSortButton(page->SortButton(0));
    auto* scroll = dynamic_cast<VCScrollBar*>(FindControl(*page, "ScrollBar3"));
    ASSERT_NE(scroll, nullptr);
    double largest = 0;
    for (const auto& tile : page->Tiles())
        largest = std::max(largest, std::fabs(double(tile->value)));
    size_t read = 0, small = 0;
    for (const int32_t position : { 0, scroll->Max / 2, scroll->Max }) {
        scroll->Position = position;
        const DrawnFrame drawn = DrawFrameTextColours(*display, *context->Manager());
        for (const auto& tile : page->Tiles()) {
            // The ranking's row: the figure just left of the name on its line
            // (a treemap tile holds the name alone).
            size_t at = drawn.Find(tile->name, 1);
            while (at < drawn.texts.size() && !(drawn.texts[at - 1].x < drawn.texts[at].x &&
                                                std::abs(drawn.texts[at - 1].y - drawn.texts[at].y) <= 3))
                at = drawn.Find(tile->name, at + 1);
            if (at >= drawn.texts.size())
                continue; // not in the ranking at this position
            std::string want;
            FormatAmountInUnitOf(want, 2, true, tile->value, largest);
            EXPECT_EQ(drawn.texts[at - 1].text, want) << tile->name << " at " << position;
            ++read;
            small += std::fabs(tile->value) < 1e7;
        }
    }
    EXPECT_GE(read, 8u);
    EXPECT_GT(small, 0u) << "no small amount was drawn";
}

TEST_F(IndustryPageDemo, ANonTradingDayAsksOnceAndNeverRefreshes)
{
    center->isTradingDay = false;
    ShowAndSettle();
    EXPECT_LE(page->RankingCountdown(), 0.0f);
    Clear();
    for (int i = 0; i < 3; ++i)
        Frame(30.0f);
    ASSERT_TRUE(PumpUntilIdle());
    EXPECT_EQ(Count(GameCenter::kSectorLongRankingMessage), 0u);
}

TEST_F(IndustryPageDemo, ADayTabAsksForTheSummariesUnlessAllFourHoldRows)
{
    ShowAndSettle();
    Clear();
    page->OnDayButton(page->DayButton(2));
    ASSERT_TRUE(Run([&] { return Count(GameCenter::kSectorSummaryMessage) == 1 && connection->InFlightCount() == 0; }));
    EXPECT_EQ(page->DayTab(), 2);
    EXPECT_EQ(page->Tiles().size(), center->sectorSummaries[1].Count());

    // All four held: no request, the tiles come from the 10-day list.
    Clear();
    page->OnDayButton(page->DayButton(3));
    EXPECT_EQ(page->Tiles().size(), center->sectorSummaries[2].Count());
    Frame(0.05f); // the requests go out on the page's update
    ASSERT_TRUE(PumpUntilIdle());
    EXPECT_EQ(Count(GameCenter::kSectorSummaryMessage), 0u);
    EXPECT_EQ(Count(GameCenter::kSectorStocksMessage), 1u); // the chosen sector's stocks only
    // The 20-day list empty: asked again even for the 10-day tab.
    center->sectorSummaries[3].Clear();
    page->OnDayButton(page->DayButton(3));
    Frame(0.05f);
    EXPECT_GT(connection->InFlightCount(), 0u);
    ASSERT_TRUE(Run([&] { return connection->InFlightCount() == 0 && Count(GameCenter::kSectorSummaryMessage) == 1; }));
    // A short ranking reply outside the today tab builds nothing.
    const size_t tiles = page->Tiles().size();
    UIMessage reply { GameCenter::kSectorShortRankingMessage, 0, 0, nullptr, nullptr };
    bool handled = false;
    page->OnMessage(reply, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(page->Tiles().size(), tiles);

    // The sub-sectors clear every list: with a day tab the old tiles stay
    // until the summaries arrive.
    Clear();
    page->OnFuncButton(page->FuncButton(1));
    EXPECT_EQ(center->sectorLongRankings.Count(), 0u);
    EXPECT_EQ(page->Tiles().size(), tiles);
    ASSERT_TRUE(Run([&] { return Count(GameCenter::kSectorSummaryMessage) == 1 && connection->InFlightCount() == 0; }));
    EXPECT_EQ(page->FuncTabIndex(), IndustryPageframeUI::SubSectors);
}

TEST_F(IndustryPageDemo, FaultsLeaveThePageWithWhatItShowed)
{
    ShowAndSettle();
    const size_t tiles = page->Tiles().size();
    const std::string caption = page->TopCaption();
    for (const char* path : { "nydra2-api/api/realtime/mainSectorLongRanking", "nydra2-api/api/realtime/mainSectorShortRanking" })
        for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
            const size_t shownTiles = page->Tiles().size();
            const std::string shownCaption = page->TopCaption();
            const std::vector<std::string> codes = Codes();
            ASSERT_TRUE(ArmFault(path, fault)) << fault;
            Clear();
            Frame(30.0f); // the refresh
            ASSERT_TRUE(Run([&] { return connection->InFlightCount() == 0; })) << path << " " << fault;
            Settle(page);
            HideBoxes();
            EXPECT_FALSE(page->Tiles().empty()) << path << " " << fault;
            EXPECT_FALSE(Codes().empty()) << path << " " << fault;
            // Cut rows are rows of a reply the service gave: the page takes
            // them; the other faults leave it as it was.
            if (std::string(fault) != "shortrows") {
                EXPECT_EQ(page->Tiles().size(), shownTiles) << path << " " << fault;
                EXPECT_EQ(page->TopCaption(), shownCaption) << path << " " << fault;
                EXPECT_EQ(Codes(), codes) << path << " " << fault;
            }
            EXPECT_GT(page->RankingCountdown(), 0.0f) << path << " " << fault; // the refresh goes on
        }
    // The next good replies build the same page again.
    Clear();
    Frame(30.0f);
    // (Once a box was shown the page sits before the recorder and takes the
    // replies first: the page's own state tells they came.)
    ASSERT_TRUE(Run([&] { return connection->InFlightCount() == 0; }));
    Settle(page);
    EXPECT_EQ(page->Tiles().size(), tiles);
    EXPECT_EQ(page->TopCaption(), caption);
}

TEST_F(IndustryPageDemo, TheConceptListRetriesQuietlyAfterOneErrorBox)
{
    ASSERT_TRUE(ArmFault("nydra2-api/api/sc/concept", "status500"));
    Show();
    page->OnTypeButton(page->TypeButton(IndustryPageframeUI::TabConcept));
    ASSERT_TRUE(Run([&] { return Count(GameCenter::kConceptsMessage) == 1; }));
    Frame(0);
    EXPECT_TRUE(BoxShown());
    EXPECT_NEAR(page->ConceptCountdown(), IndustryPageframeUI::kListRetry, 0.1f);
    EXPECT_TRUE(page->ConceptCells().empty());
    EXPECT_TRUE(page->TopCaption().empty()); // no symbol request before the list
    HideBoxes();
    // A second failure while shown: no box, the same quiet retry.
    UIMessage failed { GameCenter::kConceptsMessage, 500, 0, nullptr, nullptr };
    bool handled = false;
    page->OnMessage(failed, handled);
    EXPECT_TRUE(handled);
    Frame(0);
    EXPECT_FALSE(BoxShown()) << "one box per showing";
    EXPECT_NEAR(page->ConceptCountdown(), IndustryPageframeUI::kListRetry, 0.1f);
    // The retry after that fills the grid, and the concept tab being shown,
    // the first concept's stocks are listed.
    Clear();
    Frame(5.0f);
    ASSERT_TRUE(Run([&] { return !page->ConceptCells().empty() && !Codes().empty(); }));
    EXPECT_EQ(page->TopCaption(), page->ConceptCells().front().name);
}

// One HTTP 500 on the first sector's stocks, then on a day tab's
// summaries: one box each time, and the page asks again by itself until its
// stock list, then its tiles, fill.
TEST_F(IndustryPageDemo, AServerErrorIsToldOnceThenThePageFills)
{
    ASSERT_TRUE(ArmFault("nydra2-api/api/realtime/mainSectorStock", "status500"));
    Show();
    EXPECT_TRUE(ToldOnceThenFilled(page, [&] { return !page->Tiles().empty() && !Codes().empty(); }));
    ASSERT_TRUE(FinishRound(page));
    for (auto& summary : center->sectorSummaries)
        summary.Clear();
    ASSERT_TRUE(ArmFault("nydra2-api/api/realtime/mainSectorSummary", "status500"));
    Clear();
    page->OnDayButton(page->DayButton(2));
    EXPECT_TRUE(ToldOnceThenFilled(page, [&] {
        return center->sectorSummaries[1].Count() > 0 && page->Tiles().size() == center->sectorSummaries[1].Count();
    }));
}

TEST_F(IndustryPageDemo, TheGridFilterAndAClickOnACellListItsStocks)
{
    Show();
    ASSERT_TRUE(Run([&] { return center->groupShares.Count() > 0 && !page->GroupCells().empty(); }));
    page->OnTypeButton(page->TypeButton(IndustryPageframeUI::TabGroup));
    ASSERT_TRUE(Run([&] { return !Codes().empty() && connection->InFlightCount() == 0; }));
    const size_t all = page->GroupCells().size();
    auto* filter = dynamic_cast<VCEdit*>(FindControl(*page, "FilterEdit"));
    ASSERT_NE(filter, nullptr);
    filter->SetText("no such group");
    Frame(0.05f);
    EXPECT_TRUE(page->GroupCells().empty());
    EXPECT_TRUE(page->TopCaption().empty());
    EXPECT_TRUE(Codes().empty());
    page->OnClearFilter();
    Frame(0.05f);
    ASSERT_EQ(page->GroupCells().size(), all);
    ASSERT_TRUE(Run([&] { return !Codes().empty() && connection->InFlightCount() == 0; }));

    // Press and release on the second cell: it is selected and its stocks listed.
    VisualComponent* grid = FindControl(*page, "GroupPanel");
    VisualComponent* cell = FindControl(*page, "HLineButton");
    ASSERT_TRUE(grid && cell);
    const int32_t x = cell->Left + cell->Width + cell->Width / 2 - grid->Left;
    const int32_t y = page->m_conceptPanel->Top + cell->Height / 2 - grid->Top;
    Clear();
    grid->MouseDownHandler(grid, 1, x, y);
    grid->MouseUpHandler(grid, 1, x, y);
    EXPECT_TRUE(page->GroupCells()[1].selected);
    EXPECT_EQ(page->TopCaption(), page->GroupCells()[1].name);
    ASSERT_TRUE(Run([&] { return Count(GameCenter::kGroupSharesSymbolsMessage) == 1 && connection->InFlightCount() == 0; }));
    // Pressed on one cell, released on another: nothing.
    Clear();
    grid->MouseDownHandler(grid, 1, x - cell->Width, y);
    grid->MouseUpHandler(grid, 1, x, y);
    EXPECT_EQ(connection->InFlightCount(), 0u);
    EXPECT_TRUE(page->GroupCells()[1].selected);
}

TEST_F(IndustryPageDemo, TreemapAndRankingClicksSelectTheTileUnderBothPressAndRelease)
{
    ShowAndSettle();
    const auto& tiles = page->Tiles();
    ASSERT_FALSE(page->FallingRects().empty());
    VisualComponent* map = page->m_industryRatePanel;
    // The top-left falling rectangle is the most negative sector.
    const TreemapRect& f = page->FallingRects().front();
    const int32_t fx = map->Width / 2 + int32_t((f.x0 + f.x1) / 2), fy = int32_t((f.y0 + f.y1) / 2);
    EXPECT_EQ(page->HitTestTreemap(fx, fy), int32_t(tiles.size()) - 1);
    const TreemapRect& r = page->RisingRects().front();
    const int32_t rx = int32_t((r.x0 + r.x1) / 2), ry = int32_t((r.y0 + r.y1) / 2);

    // Pressed on one tile, released on another: nothing.
    Clear();
    page->OnTreemapDown(rx, ry);
    page->OnTreemapUp(fx, fy);
    EXPECT_EQ(connection->InFlightCount(), 0u);
    EXPECT_EQ(page->TopCaption(), tiles.front()->name);
    // Pressed on the falling tile, released there: chosen and asked for.
    page->OnTreemapDown(fx, fy);
    page->OnTreemapUp(fx, fy);
    EXPECT_EQ(page->TopCaption(), tiles.back()->name);
    EXPECT_EQ(page->SelectedName(), tiles.back()->name);
    ASSERT_TRUE(Run([&] { return Count(GameCenter::kSectorStocksMessage) == 1 && connection->InFlightCount() == 0; }));
    // A press on no rectangle keeps the last pressed tile on the treemap...
    page->OnTreemapDown(-5, -5);
    page->OnTreemapUp(fx, fy);
    Frame(0.05f);
    EXPECT_GT(connection->InFlightCount(), 0u);
    ASSERT_TRUE(PumpUntilIdle());
    // ...but not on the ranking list.
    VisualComponent* list = page->m_industryListPanel;
    const int32_t lx = 20, ly = tiles.front()->rowHeight / 2;
    page->OnRankingListDown(lx, list->Height + 50);
    page->OnRankingListUp(lx, ly);
    EXPECT_EQ(connection->InFlightCount(), 0u);
    page->OnRankingListDown(lx, ly);
    page->OnRankingListUp(lx, ly);
    EXPECT_EQ(page->TopCaption(), tiles.front()->name);
    // The right column lists the smallest value first.
    EXPECT_EQ(page->HitTestRankingList(list->Left + list->Width / 2 + 20, list->Top + ly), int32_t(tiles.size()) - 1);
    ASSERT_TRUE(PumpUntilIdle());
}

TEST_F(IndustryPageDemo, AnalysisTabsFollowTheEdition)
{
    Show();
    for (int32_t edition = 0; edition < GameCenter::kEditionCount; ++edition) {
        page->ApplyEdition(edition);
        EXPECT_EQ(page->TabClass(1), IndustryPageframeUI::kEditionScreens[edition][0]) << edition;
        EXPECT_EQ(page->TabClass(2), IndustryPageframeUI::kEditionScreens[edition][1]) << edition;
        EXPECT_TRUE(FindControl(*page, "PageButton1")->Visible) << edition;
        EXPECT_TRUE(FindControl(*page, "PageButton2")->Visible) << edition;
    }
    // Index 5 with a stock without bonds: the chart tab alone, left of tab 0.
    page->m_currentStock.reset(page->MakeStockInfo("2330", 0));
    ASSERT_NE(page->m_currentStock, nullptr);
    page->m_currentStock->bondCodes.clear();
    page->ApplyEdition(5);
    VisualComponent* first = FindControl(*page, "PageButton0");
    VisualComponent* chart = FindControl(*page, "PageButton2");
    EXPECT_FALSE(FindControl(*page, "PageButton1")->Visible);
    EXPECT_EQ(chart->Left, first->Left - chart->Width);
    // An index outside 0-6 keeps the screens.
    page->ApplyEdition(9);
    EXPECT_EQ(page->TabClass(2), IndustryPageframeUI::kEditionScreens[5][1]);
}

TEST_F(IndustryPageDemo, TheMainFrameOpensThePageOnAStocksSubSector)
{
    RegisterPageframeScreens();
    RegisterIndustryScreens();
    ASSERT_TRUE(HasPageMaker("IndustryPageframeUI"));
    auto* frame = new MainFrameUI();
    ASSERT_TRUE(frame->Create(true));
    frame->OpenStockIndustry("2330");
    IndustryPageframeUI* shown = nullptr;
    for (const FramePageEntry& entry : frame->Pages())
        if (entry.shown)
            shown = dynamic_cast<IndustryPageframeUI*>(entry.page);
    ASSERT_NE(shown, nullptr) << "menu button 2 still opens a placeholder";
    EXPECT_EQ(shown->FuncTabIndex(), IndustryPageframeUI::SubSectors);
    EXPECT_EQ(shown->TopCaption(), "晶圓代工");
    EXPECT_EQ(std::string(frame->GetPendingClassification()), "");
    ASSERT_TRUE(PumpUntil([&] {
        Forward(shown);
        shown->Update(0.05f);
        std::vector<std::string> codes;
        shown->GetStockList()->GetCodes(codes);
        return std::find(codes.begin(), codes.end(), "2330") != codes.end() && connection->InFlightCount() == 0;
    }));
    EXPECT_EQ(shown->TopCaption(), "晶圓代工");
    const std::string report = StateReportText(context->Manager());
    EXPECT_NE(report.find("IndustryPageframeUI"), std::string::npos) << report;
    EXPECT_EQ(report.find("placeholder:IndustryPageframeUI"), std::string::npos) << report;
    frame->Release();
}

// Under hostile numbers in every reply (NaN, infinities, 1e308, values past
// 32 bits) the page shows its sectors and stocks with no garbage number:
// what cannot be read is no figure, not the largest float or a 32-bit limit.
TEST_F(IndustryPageDemo, HostileNumbersDrawNoGarbage)
{
    for (const char* service : { "nydra2-api", "setharyApi", "PlendorApi", "voxaApi", "MarlowenApi" })
        ASSERT_TRUE(KeepFault(service, "hostilenumbers")) << service;
    ASSERT_NO_FATAL_FAILURE(ShowAndSettle());
    const std::vector<std::string> drawn = DrawFrameTexts(*display, *context->Manager());
    EXPECT_FALSE(drawn.empty());
    EXPECT_EQ(GarbageNumbers(drawn), std::vector<std::string>());
}

} // namespace
