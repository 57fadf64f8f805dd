// The futures chips page and the net buy/sell list screen against the local
// demo service, on a real GL context with their shipped layouts; and every
// layout of the institutional-investor pages with one control missing.
#include "ChipsDemoFixture.h"
#include "DialogFixture.h"

#include "engine/files/iosFileSystem.h"
#include "engine/settings/Profile.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/chips/ChipsScreens.h"
#include "screens/chips/TopLegalUI.h"
#include "screens/chips/ToplegalChipsUI.h"
#include "screens/chips/ToplegalLayoutUI.h"
#include "screens/chips/ToplegalPageframeUI.h"
#include "screens/frame/PageMakers.h"
#include "support/DrawnTexts.h"
#include "ui/ChartPalette.h"
#include "ui/LayoutScaling.h"
#include "ui/UIMessage.h"

#include "ToplegalChipsSample.h"
#include "TopLegalSample.h"

#include <dirent.h>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace {

using Chips = ToplegalChipsUI;

class ToplegalChipsDemo : public ToplegalFrameDemo {
protected:
    ToplegalChipsDemo() : ToplegalFrameDemo("tlchips") { }
    void TearDown() override
    {
        ReleaseFrame();
        if (list)
            list->Release();
        iosFileSystem::Init(documents, VC_MEDIA_DIR, true);
        ToplegalFrameDemo::TearDown();
    }
    void Open(int32_t edition)
    {
        ASSERT_NO_FATAL_FAILURE(ToplegalFrameDemo::Open(edition));
        chips = dynamic_cast<Chips*>(frame->ShownPage());
        ASSERT_NE(chips, nullptr);
    }
    bool RunUntil(CustomUI* screen, const std::function<bool()>& done, int timeoutMs = kReplyTimeoutMs)
    {
        return RunFrameUntil(screen, done, true, timeoutMs);
    }
    // Everything of the chips page from the service.
    bool Loaded() const
    {
        if (chips->Days().empty() || !chips->Days().back().perPresent)
            return false;
        for (int32_t k = 0; k < Chips::kGroups; ++k)
            if (chips->Series(k).empty())
                return false;
        return true;
    }
    void Paint()
    {
        display->Clear(0xFF000000);
        display->BeginFrame();
        context->Manager()->Draw();
        display->EndFrame();
    }
    size_t FirstIndexOf(int32_t id) const
    {
        const std::vector<Seen>& seen = Messages();
        for (size_t i = 0; i < seen.size(); ++i)
            if (seen[i].id == id)
                return i;
        return SIZE_MAX;
    }
    std::string Caption(const char* name) const
    {
        auto* label = dynamic_cast<VCLabel*>(chips->Control(name));
        return label ? label->Caption : std::string("<none>");
    }

    ToplegalLayoutUI* list { nullptr };
    Chips* chips { nullptr };
};

// Menu button 3's frame makes the chips page as its first page; after a show
// the index K-line comes first, then the TXF chips, then the net profit; the
// four groups independently.
TEST_F(ToplegalChipsDemo, FirstPageLoadsItsChainFromTheService)
{
    RegisterChipsScreens();
    std::unique_ptr<CustomUI> made(MakeRegisteredPage("ToplegalPageframeUI"));
    ASSERT_NE(dynamic_cast<ToplegalPageframeUI*>(made.get()), nullptr);
    made.reset();

    for (int32_t edition : { 3, 0 }) {
        SCOPED_TRACE(edition);
        if (frame) {
            frame->Release();
            frame = nullptr;
            Deliver();
        }
        center->marketDailyKLine.Clear();
        center->txfChips.Clear();
        center->netProfiles.Clear();
        Clear();
        ASSERT_NO_FATAL_FAILURE(Open(edition));
        EXPECT_EQ(chips->ClassName(), "ToplegalChipsUI");
        EXPECT_TRUE(frame->PageButton(0)->Down);
        ASSERT_TRUE(RunUntil(chips, [&] { return Loaded(); }));
        EXPECT_LT(FirstIndexOf(GameCenter::kMarketKLineMessage), FirstIndexOf(GameCenter::kTxfChipsMessage));
        EXPECT_LT(FirstIndexOf(GameCenter::kTxfChipsMessage), FirstIndexOf(GameCenter::kNetProfileMessage));
        EXPECT_EQ(center->marketDailyKLine.Key(), "Y9999");
        // Oldest day first; the demo's market PER lies between 10 and 25.
        const auto& days = chips->Days();
        EXPECT_GT(days.size(), 20u);
        for (size_t i = 1; i < days.size(); ++i)
            EXPECT_LT(days[i - 1].date, days[i].date);
        for (const Chips::ChipsDay& day : days) {
            ASSERT_TRUE(day.perPresent) << day.date;
            EXPECT_GE(day.per, 10.0f);
            EXPECT_LE(day.per, 25.0f);
        }
        for (int32_t k = 0; k < Chips::kGroups; ++k)
            EXPECT_EQ(chips->Series(k).size(), size_t(Chips::kGroupDays)) << k;
        EXPECT_EQ(chips->ChipsList()->Items.size(), 12u);
        EXPECT_EQ(Caption("TXFUpdateLabel"),
                  days.back().date.substr(4) + dynamic_cast<VCLabel*>(chips->Control("TXFUpdateLabel"))->Hint);
        EXPECT_EQ(Caption("LatestPERLabel"), PrintfText("%.02f", double(days.back().per)));
        Paint();
        // Laid out again in place (a window resize): the page stays on the
        // frame's page area.
        frame->MoveTo(0, 40);
        frame->FitToFrame();
        frame->FitToFrame();
        ASSERT_GT(frame->PageArea()->Top, 0);
        EXPECT_EQ(chips->Control("BgPanel")->Top, frame->PageArea()->Top);
        EXPECT_EQ(chips->Control("SepPanel0")->Top, frame->PageArea()->Top);
        frame->SwitchPage(frame->PageButton(1));
        auto* ranking = dynamic_cast<TopLegalUI*>(frame->ShownPage());
        ASSERT_NE(ranking, nullptr);
        const int32_t below = ranking->ListPanel(TopLegalUI::ForeignList)->Top - frame->PageArea()->Top;
        frame->MoveTo(0, 80);
        frame->FitToFrame();
        frame->FitToFrame();
        EXPECT_EQ(ranking->ListPanel(TopLegalUI::ForeignList)->Top - frame->PageArea()->Top, below);
        frame->SwitchPage(frame->PageButton(0));
    }
}

// Days come only from K-line days with a TXF chips row; month labels on the
// first day of each new month; "+" on the second, fourth and sixth values;
// a ratio of 0 shows "-"; a net profit over 0 or less is a PER of 0.
TEST_F(ToplegalChipsDemo, DayEntriesPositionsAndLabelsFromTheLists)
{
    ASSERT_NO_FATAL_FAILURE(Open(0));
    FillToplegalChipsSample(*center, 12);
    // Drop the chips row of one day (the list is newest first).
    const std::vector<std::string> dates = ToplegalChipsDates(12);
    const std::string dropped = dates[3];
    std::vector<RefPtr<GameCenter::TXFChipsData>> rows;
    for (size_t i = 0; i < center->txfChips.Count(); ++i)
        if (center->txfChips.At(i)->date != dropped)
            rows.push_back(center->txfChips.At(i));
    center->txfChips.Clear();
    for (auto& row : rows)
        center->txfChips.Add(row);
    RefPtr<GameCenter::TXFChipsData> newest = center->txfChips.At(0);
    newest->cell5 = 5;
    newest->cell6 = 6;
    newest->cell7 = -7;
    newest->cell8 = 0;
    newest->cell9 = 9;
    newest->cell10 = -10;
    newest->cell13 = 0;
    chips->RebuildRetail();
    const auto& days = chips->Days();
    ASSERT_EQ(days.size(), 11u);
    for (const auto& day : days)
        EXPECT_NE(day.date, dropped);
    // 12 weekdays back from 2024/05/06 start in April: the first May day
    // carries the label, the first day none.
    EXPECT_TRUE(days.front().monthLabel.empty());
    int labelled = 0;
    for (const auto& day : days)
        if (!day.monthLabel.empty()) {
            EXPECT_EQ(day.monthLabel, "0502"); // the 1st is the day without a chips row
            ++labelled;
        }
    EXPECT_EQ(labelled, 1);
    const std::vector<std::string>& items = chips->ChipsList()->Items;
    ASSERT_EQ(items.size(), 12u);
    const std::vector<std::string> values = { items[1], items[3], items[5], items[7], items[9], items[11] };
    EXPECT_EQ(values, (std::vector<std::string> { "5", "+6", "-7", "0", "9", "-10" }));
    EXPECT_EQ(Caption("LastRetailLabel"), "-");
    EXPECT_EQ(Caption("RetailLongLabel"), "-");
    EXPECT_EQ(Caption("RetailShortLabel"), "-");

    // Net profit: the newest day's earnings 0, one day without a row.
    RefPtr<GameCenter::NetProfileData> zero = center->netProfiles.FindByName(days.back().date);
    zero->cell4 = 0;
    std::vector<RefPtr<GameCenter::NetProfileData>> profits;
    for (size_t i = 0; i < center->netProfiles.Count(); ++i)
        if (center->netProfiles.At(i)->date != days[2].date)
            profits.push_back(center->netProfiles.At(i));
    center->netProfiles.Clear();
    for (auto& p : profits)
        center->netProfiles.Add(p);
    chips->RebuildPer();
    EXPECT_TRUE(days.back().perPresent);
    EXPECT_EQ(days.back().per, 0.0f);
    EXPECT_FALSE(days[2].perPresent);
    EXPECT_EQ(Caption("LatestPERLabel"), "0.00");
    EXPECT_EQ(chips->PerScales().bottom, 0);
    Paint();
}

// In the smallest window (1280 x 683) each position stands in the list's
// second column beside its name: the columns kept their design widths while
// the list shrank, so every figure was drawn past the list's right edge and
// the member saw the names alone (at 1920 x 1080 the two widths agree).
TEST_F(ToplegalChipsDemo, InTheSmallestWindowEachPositionIsDrawnWithinTheList)
{
    ASSERT_NO_FATAL_FAILURE(Open(0));
    FillToplegalChipsSample(*center, 12);
    chips->RebuildRetail();
    const int32_t width = 1280, height = 683;
    const float scale = float(width) / float(DesignSize::Width);
    display->SetTextScale(scale, scale);
    display->ClearTextCache();
    chips->Resize(width, height);
    const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager(), width, height);
    display->SetTextScale(1, 1);
    display->ClearTextCache();
    const VCListBox* list = chips->ChipsList();
    ASSERT_NE(list, nullptr);
    ASSERT_LT(list->Width, 292) << "the list is not laid out for the smaller window";
    const std::vector<std::string>& items = list->Items;
    ASSERT_EQ(items.size(), 12u);
    for (size_t row = 0; row + 1 < items.size(); row += 2) {
        const size_t name = frame.Find(items[row]);
        ASSERT_LT(name, frame.texts.size()) << items[row];
        const size_t figure = frame.Find(items[row + 1], name + 1);
        ASSERT_LT(figure, frame.texts.size()) << items[row] << " " << items[row + 1];
        const int32_t left = frame.texts[name].x, at = frame.texts[figure].x;
        EXPECT_GT(at, left + list->Width / 4) << items[row] << " " << items[row + 1];
        EXPECT_LT(at, left + list->Width - list->TextPadding) << items[row] << " " << items[row + 1]
                                                              << " drawn past the list's " << list->Width << " px";
    }
}

// The cursor: a double click shows it on the day under the pointer, moving
// follows, left of the first day picks the first, beyond the last leaves it;
// another double click hides it and the labels show the last day again.
TEST_F(ToplegalChipsDemo, DayCursorFollowsThePointer)
{
    ASSERT_NO_FATAL_FAILURE(Open(0));
    FillToplegalChipsSample(*center, 10);
    chips->RebuildRetail();
    chips->RebuildPer();
    const auto& days = chips->Days();
    ASSERT_EQ(days.size(), 10u);
    const int32_t width = chips->Control("RetailPanel")->Width;
    const float w = float(width) / 10;
    chips->OnChartMouseMove(int32_t(w * 2.5f), 5);
    EXPECT_FALSE(chips->CursorShown()); // moving alone shows nothing
    chips->OnChartDoubleClick(0, int32_t(w * 3.5f), 5);
    ASSERT_TRUE(chips->CursorShown());
    EXPECT_EQ(chips->CursorIndex(), 3);
    EXPECT_EQ(chips->CursorX(), int32_t(3.5f * w));
    EXPECT_EQ(Caption("XLabel"), days[3].date);
    EXPECT_EQ(Caption("TXFUpdateLabel").substr(0, 4), days[3].date.substr(4));
    chips->OnChartMouseMove(-20, 5);
    EXPECT_EQ(chips->CursorIndex(), 0);
    chips->OnChartMouseMove(width + 3, 5);
    EXPECT_EQ(chips->CursorIndex(), 0);
    // A rebuild keeps a cursor on an earlier day where it is.
    chips->RebuildRetail();
    EXPECT_EQ(Caption("TXFUpdateLabel").substr(0, 4), days[0].date.substr(4));
    Paint();
    chips->OnChartDoubleClick(0, int32_t(w * 5.5f), 5);
    EXPECT_FALSE(chips->CursorShown());
    EXPECT_EQ(Caption("TXFUpdateLabel").substr(0, 4), days.back().date.substr(4));
}

// Faults of every request of the chips page: the page keeps what it showed
// and retries as it should; short rows leave it usable. A cleared fault and a new show load everything again.
TEST_F(ToplegalChipsDemo, FaultsKeepThePageAndRetry)
{
    ASSERT_NO_FATAL_FAILURE(Open(0));
    ASSERT_TRUE(RunUntil(chips, [&] { return Loaded(); }));
    const size_t days = chips->Days().size();
    struct Step {
        const char* path;
        int32_t message;
        int32_t retryTimer; // armed after a failure, -1 for none
        float retry;
    } steps[] = {
        { "nydra2-api/api/data/BU1-10001a", GameCenter::kMarketKLineMessage, -1, 0 },
        { "nydra2-api/api/data/BU1-10012a", GameCenter::kTxfChipsMessage, Chips::TxfChipsTimer, 5.0f },
        { "nydra2-api/api/data/BU1-10017a", GameCenter::kNetProfileMessage, Chips::NetProfitTimer, 5.0f },
        { "nydra2-api/api/data/BU1-10003a", GameCenter::kMarketCorporateSeriesMessage, Chips::ForeignTimer, 5.5f },
    };
    for (const Step& step : steps) {
        for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
            SCOPED_TRACE(testing::Message() << step.path << " " << fault);
            FillToplegalChipsSample(*center, days);
            chips->RebuildRetail();
            chips->RebuildPer();
            for (int32_t list : { 0, 1, 2, 3 })
                chips->RebuildGroupSeries(list);
            ASSERT_TRUE(ArmFault(step.path, fault));
            Clear();
            // The daily reset runs the whole chain again.
            UIMessage reset { UIMessageId::DailyReset, 0, 0, nullptr, nullptr };
            bool handled = false;
            chips->OnMessage(reset, handled);
            ASSERT_TRUE(RunUntil(chips, [&] { return Find(step.message) != nullptr; }));
            Forward(chips, true);
            bool failed = false;
            for (const Seen& seen : Messages())
                failed = failed || (seen.id == step.message && seen.p1 != 0);
            if (std::string(fault) != "shortrows") {
                // A failed reply (an empty body reads as one too) keeps the lists.
                EXPECT_EQ(chips->Days().size(), days);
                for (int32_t k = 0; k < Chips::kGroups; ++k)
                    EXPECT_FALSE(chips->Series(k).empty()) << k;
            }
            if (failed && step.retryTimer >= 0) {
                EXPECT_NEAR(chips->TimerOf(step.retryTimer), step.retry, 0.06f);
            } else if (failed) {
                EXPECT_EQ(chips->TimerOf(Chips::TxfChipsTimer), 0.0f); // the chain stops
            }
            if (std::string(fault) == "status500") {
                EXPECT_TRUE(failed);
            }
            Paint();
            PumpUntilIdle();
        }
    }
    // Cleared faults: showing the page again loads everything.
    center->marketDailyKLine.Clear();
    center->txfChips.Clear();
    center->netProfiles.Clear();
    frame->SwitchPage(frame->PageButton(1));
    frame->SwitchPage(frame->PageButton(0));
    ASSERT_TRUE(RunUntil(chips, [&] { return Loaded() && chips->Days().size() == days; }));
}

// Faults of every request of the ranking pages: a failed reply leaves the
// page's rows as they were (the data center keeps its lists), short rows
// leave it usable.
TEST_F(ToplegalChipsDemo, RankingPagesKeepTheirRowsOnFaults)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    ASSERT_TRUE(center->RequestBondStrategyToken(std::string()));
    ASSERT_TRUE(PumpUntilMessage(GameCenter::kBondStrategyTokenMessage));
    ASSERT_NO_FATAL_FAILURE(Open(3));
    struct Step {
        const char* path;
        int32_t message;
        int32_t page;
        int32_t list;
        std::function<bool(GameCenter&)> ask;
    } steps[] = {
        { "nydra2-api/api/data/BU1-10004b", GameCenter::kLegalRankingsMessage, 1, TopLegalUI::ForeignList,
          [](GameCenter& c) {
              c.ClearLegalRankings(); // the table is asked for once a day
              return c.RequestLegalRankings(true, "TopLegalUI");
          } },
        { "nydra2-api/api/strategy/NYDS-10024b", GameCenter::kNetSellBuyInSharesMessage, 3, TopLegalUI::ForeignIList,
          [](GameCenter& c) { return c.RequestNetSellBuyInShares(true, "TopLegalUI"); } },
        { "nydra2-api/api/strategy/NYDS-10025b", GameCenter::kNetSellBuyInShares2Message, 3, TopLegalUI::ITrustList,
          [](GameCenter& c) { return c.RequestNetSellBuyInShares2(true, "TopLegalUI"); } },
        { "MarlowenApi/api/logic/broker/strategy/D101", 318, 4, TopLegalUI::MForceRatioList,
          [](GameCenter& c) { return c.RequestBrokerStrategyD101("TopLegalUI", true); } },
        { "MarlowenApi/api/logic/broker/strategy/D102", 319, 4, TopLegalUI::MForceBuyList,
          [](GameCenter& c) { return c.RequestBrokerStrategyD102("TopLegalUI", true); } },
    };
    for (const Step& step : steps) {
        frame->SwitchPage(frame->PageButton(step.page));
        auto* ranking = dynamic_cast<TopLegalUI*>(frame->ShownPage());
        ASSERT_NE(ranking, nullptr) << step.page;
        SkipRecorded();
        ASSERT_TRUE(RunUntil(ranking, [&] { return !ranking->List(step.list).empty(); })) << step.path;
        for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
            SCOPED_TRACE(testing::Message() << step.path << " " << fault);
            PumpUntilIdle();
            const size_t rows = ranking->List(step.list).size();
            ASSERT_TRUE(ArmFault(step.path, fault));
            Clear();
            ASSERT_TRUE(step.ask(*center));
            ASSERT_TRUE(RunUntil(ranking, [&] { return Find(step.message) != nullptr; }));
            Forward(ranking, true);
            const bool failed = Find(step.message)->p1 != 0;
            if (std::string(fault) == "status500") {
                EXPECT_TRUE(failed);
            }
            if (failed) {
                EXPECT_EQ(ranking->List(step.list).size(), rows);
            }
            Paint();
            // Back to the service's full lists for the next fault.
            if (!failed || ranking->List(step.list).empty()) {
                Clear();
                ASSERT_TRUE(step.ask(*center));
                ASSERT_TRUE(RunUntil(ranking, [&] { return Find(step.message) != nullptr; }));
                Forward(ranking, true);
            }
        }
    }
}

// A hidden page ignores replies; a 401 drops the token and the token's reply
// arms every timer again (the index K-line after 0.22 s).
// The data token failing for a while after a refused index K-line: the
// member is told once (before, every fetch the data center made again
// opened a box), and the page loads with no click once the token comes.
TEST_F(ToplegalChipsDemo, AFailingTokenIsToldOnceThenThePageLoads)
{
    ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU1-10001a", "unauthorized"));
    ASSERT_TRUE(KeepFault("nydra2-api/auth", "status500"));
    ASSERT_NO_FATAL_FAILURE(Open(0));
    int told = 0;
    const BoxFrames frames(*this, chips, told, [&] {
        center->Tick(0.05f);
        Forward(chips, true);
        frame->Update(0.05f);
        chips->Update(0.05f);
    });
    // 15 s of frames: fetched again after 2 s, 4 and 8.
    frames(300);
    EXPECT_GE(Count(GameCenter::kDataTokenMessage), 3u);
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(Loaded());
    ASSERT_TRUE(ClearFaults());
    // The next fetch may be 16 s away.
    EXPECT_TRUE(frames(500, [&] { return Loaded(); }));
    EXPECT_EQ(told, 1);
}

// One HTTP 500 on the market's investor-group list: one box, and the page
// asks again by itself until every group's series is drawn.
TEST_F(ToplegalChipsDemo, AFailedGroupListIsToldOnceThenThePageLoads)
{
    ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU1-10003a/X9999/7", "status500"));
    ASSERT_NO_FATAL_FAILURE(Open(0));
    EXPECT_TRUE(ToldOnceThenFilled(chips, [&] { return Loaded(); }));
}

TEST_F(ToplegalChipsDemo, HiddenPageIgnoresRepliesAndTokenReplyRearms)
{
    ASSERT_NO_FATAL_FAILURE(Open(0));
    FillToplegalChipsSample(*center, 8);
    chips->RebuildRetail();
    const size_t days = chips->Days().size();
    UIMessage token { GameCenter::kDataTokenMessage, 0, 0, nullptr, nullptr };
    bool handled = false;
    frame->SwitchPage(frame->PageButton(1));
    ASSERT_FALSE(chips->IsVisible());
    FillToplegalChipsSample(*center, 3);
    UIMessage chipsReply { GameCenter::kTxfChipsMessage, 0, 0, nullptr, nullptr };
    chips->OnMessage(chipsReply, handled);
    EXPECT_FALSE(handled);
    EXPECT_EQ(chips->Days().size(), days);
    frame->SwitchPage(frame->PageButton(0));
    chips->Update(1.0f); // the shown page's timers all run out (nothing asked: no matter)
    for (int32_t k = 0; k < Chips::kTimers; ++k)
        EXPECT_EQ(chips->TimerOf(k), 0.0f) << k;
    chips->OnMessage(token, handled);
    EXPECT_NEAR(chips->TimerOf(Chips::IndexKLineTimer), 0.22f, 1e-5);
    EXPECT_EQ(chips->TimerOf(Chips::TxfChipsTimer), 0.0f);
    EXPECT_NEAR(chips->TimerOf(Chips::BankTimer), 0.65f, 1e-5);
    // One failed group reply asks for all four again.
    UIMessage groupFailed { GameCenter::kMarketCorporateSeriesMessage, 500, 0, nullptr, nullptr };
    chips->OnMessage(groupFailed, handled);
    const float retries[] = { 5.5f, 5.55f, 5.6f, 5.65f };
    for (int32_t k = 0; k < Chips::kGroups; ++k)
        EXPECT_NEAR(chips->TimerOf(Chips::ForeignTimer + k), retries[k], 1e-5);
    // A list index outside 0 to 3 rebuilds nothing.
    UIMessage other { GameCenter::kMarketCorporateSeriesMessage, 0, -1, nullptr, nullptr };
    chips->OnMessage(other, handled);
}

// The net buy/sell list (no screen opens it): made directly, it asks for
// both data sets and lists the investment trusts' buy side; switching type
// or filter rebuilds at once from the data center.
TEST_F(ToplegalChipsDemo, NetBuySellListFromTheService)
{
    list = new ToplegalLayoutUI();
    ASSERT_TRUE(list->Create(false));
    list->Resize(1440, 734);
    list->SetVisible(true);
    ASSERT_TRUE(RunUntil(list, [&] {
        return !list->List().empty() && center->netBuyInShares.Count() > 0 && center->netBuyInShares2.Count() > 0;
    }));
    EXPECT_EQ(list->TypeIndex(), ToplegalLayoutUI::TrustSet);
    EXPECT_EQ(list->FilterIndex(), ToplegalLayoutUI::BuySide);
    // Codes missing from the stock table give no row.
    auto listed = [](const RecordList<GameCenter::NetSellBuyInShares>& source) {
        size_t n = 0;
        for (size_t i = 0; i < source.Count(); ++i)
            n += StockPreset::Table().FindByKey(source.At(i)->cell0) != nullptr;
        return n;
    };
    EXPECT_EQ(list->List().size(), listed(center->netBuyInShares2));
    const size_t asked = Count(GameCenter::kNetSellBuyInSharesMessage) + Count(GameCenter::kNetSellBuyInShares2Message);
    list->OnTypeButton(list->TypeButton(1));
    EXPECT_EQ(list->TypeIndex(), ToplegalLayoutUI::ForeignSet);
    EXPECT_TRUE(list->TypeButton(1)->Down);
    EXPECT_FALSE(list->TypeButton(0)->Down);
    EXPECT_EQ(list->List().size(), listed(center->netBuyInShares));
    list->OnFilterButton(list->FilterButton(1));
    EXPECT_EQ(list->List().size(), listed(center->netSellInShares));
    EXPECT_EQ(Count(GameCenter::kNetSellBuyInSharesMessage) + Count(GameCenter::kNetSellBuyInShares2Message), asked);
    if (!list->List().empty()) {
        const LegalRankRow& row = *list->List().front();
        RefPtr<GameCenter::NetSellBuyInShares> record;
        for (size_t i = 0; !record && i < center->netSellInShares.Count(); ++i)
            if (center->netSellInShares.At(i)->cell0 == row.code)
                record = center->netSellInShares.At(i);
        ASSERT_TRUE(record);
        EXPECT_EQ(row.valueA, record->cell5);
        EXPECT_EQ(row.valueB, record->cell8);
        EXPECT_EQ(row.valueC, record->cell6);
        EXPECT_EQ(row.valueD, record->cell7);
    }
    Paint();
}

// Rows: codes missing from the stock table are left out; the scroll maximum
// lets the last row into view; only drawn rows subscribe; a row scrolled out
// is not drawn any more.
TEST_F(ToplegalChipsDemo, NetBuySellRowsScrollAndDraw)
{
    list = new ToplegalLayoutUI();
    ASSERT_TRUE(list->Create(false));
    list->Resize(1440, 734);
    list->SetVisible(true);
    const std::vector<std::string> codes = TopLegalCodes(40);
    auto fill = [&](size_t n) {
        center->netBuyInShares2.Clear();
        for (size_t i = 0; i < n; ++i) {
            auto record = MakeRef<GameCenter::NetSellBuyInShares>();
            record->cell0 = i == 1 ? std::string("ZZ99") : codes[i];
            record->cell5 = float(i);
            center->netBuyInShares2.Add(record.Detach());
        }
        // Something in the foreign sets, so that the timers build rather than ask.
        if (center->netBuyInShares.Count() == 0) {
            auto record = MakeRef<GameCenter::NetSellBuyInShares>();
            record->cell0 = codes[0];
            center->netBuyInShares.Add(record.Detach());
        }
    };
    VisualComponent* panel = list->ListPanel();
    ASSERT_NE(panel, nullptr);
    fill(3);
    list->BuildRows();
    ASSERT_EQ(list->List().size(), 2u);
    EXPECT_EQ(list->ScrollBar()->Max, 0); // fewer rows than fill the panel
    fill(40);
    list->BuildRows();
    ASSERT_EQ(list->List().size(), 39u);
    const int32_t h = list->List().front()->height;
    ASSERT_GT(h, 0);
    EXPECT_EQ(list->ScrollBar()->Max, 39 * h - panel->Height);
    Paint();
    EXPECT_TRUE(list->List().front()->drawn);
    EXPECT_FALSE(list->List().back()->drawn);
    list->ScrollBar()->Position = list->ScrollBar()->Max;
    Paint();
    EXPECT_FALSE(list->List().front()->drawn);
    EXPECT_TRUE(list->List().back()->drawn);
    list->Update(0.05f);
    EXPECT_TRUE(list->List().front()->subscriptionId.empty());
}

// -- every layout with one control missing ---------------------------------

// The objects of a layout file, each with its name and its text.
struct LayoutObject {
    std::string name;
    size_t begin, end;
};
std::vector<LayoutObject> ObjectsOf(const std::string& xml)
{
    std::vector<LayoutObject> out;
    const std::regex name("<Name>([^<]*)</Name>");
    size_t at = 0;
    for (;;) {
        const size_t begin = xml.find("    <Object>", at);
        if (begin == std::string::npos)
            break;
        const size_t close = xml.find("    </Object>\n", begin);
        if (close == std::string::npos)
            break;
        const size_t end = close + std::string("    </Object>\n").size();
        std::smatch m;
        const std::string text = xml.substr(begin, end - begin);
        if (std::regex_search(text, m, name))
            out.push_back({ m[1], begin, end });
        at = end;
    }
    return out;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each layout loses one control at a time (a copy of media with that file
// changed); its screen is made, laid out, shown, fed and drawn.
TEST_F(ToplegalChipsDemo, LayoutsWithAControlMissing)
{
    const std::string media = documents + "/media-copy";
    ASSERT_EQ(mkdir(media.c_str(), 0700), 0);
    DIR* dir = opendir(VC_MEDIA_DIR);
    ASSERT_NE(dir, nullptr);
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        ASSERT_EQ(symlink((std::string(VC_MEDIA_DIR) + "/" + name).c_str(), (media + "/" + name).c_str()), 0);
    }
    closedir(dir);
    iosFileSystem::Init(documents, media, true);
    FillTopLegalSample(*center, 12);
    FillToplegalChipsSample(*center, 20);

    using Make = std::function<CustomUI*()>;
    struct Layout {
        const char* file;
        std::vector<Make> makers;
    } layouts[] = {
        { "toplegalchipsui.xml", { [] { return new ToplegalChipsUI(); } } },
        { "toplegallayoutui.xml", { [] { return new ToplegalLayoutUI(); } } },
        { "toplegalui.xml", { [] { return new TopLegalUI(0, 0); }, [] { return new TopLegalUI(3, 0); } } },
        { "ToplegalPageframeUI.xml", { [] { return new ToplegalPageframeUI(); } } },
    };
    size_t tried = 0;
    for (const Layout& layout : layouts) {
        const std::string source = ReadFile(std::string(VC_MEDIA_DIR) + "/" + layout.file);
        const std::vector<LayoutObject> objects = ObjectsOf(source);
        ASSERT_GT(objects.size(), 5u) << layout.file;
        const std::string target = media + "/" + layout.file;
        for (const LayoutObject& object : objects) {
            SCOPED_TRACE(testing::Message() << layout.file << " without " << object.name);
            unlink(target.c_str());
            std::ofstream(target, std::ios::binary)
                << source.substr(0, object.begin) + source.substr(object.end);
            for (const Make& make : layout.makers) {
                CustomUI* screen = make();
                ASSERT_TRUE(screen->Create(false));
                screen->Resize(1440, 734);
                screen->SetVisible(true);
                for (int i = 0; i < 3; ++i)
                    screen->Update(0.2f);
                if (auto* page = dynamic_cast<ToplegalChipsUI*>(screen)) {
                    page->RebuildRetail();
                    page->RebuildPer();
                    page->RebuildGroupSeries(0);
                    page->OnChartDoubleClick(0, 30, 10);
                    page->OnChartMouseMove(60, 10);
                } else if (auto* net = dynamic_cast<ToplegalLayoutUI*>(screen)) {
                    net->OnTypeButton(net->TypeButton(1));
                    net->OnFilterButton(net->FilterButton(1));
                    net->BuildRows();
                } else if (auto* ranking = dynamic_cast<TopLegalUI*>(screen)) {
                    ranking->SetRankMode(1);
                    ranking->SetPeriod(2);
                    ranking->OnFSortButton(ranking->SortButton('F', 0));
                } else if (auto* pages = dynamic_cast<ToplegalPageframeUI*>(screen)) {
                    pages->SwitchPage(pages->PageButton(1));
                    pages->OnFuncButton(pages->FuncButton(1));
                    pages->OnDateButton(pages->DateButton(2));
                    pages->SwitchPage(pages->PageButton(0));
                }
                Paint();
                screen->SetVisible(false);
                screen->Release();
                Deliver();
                ++tried;
            }
        }
    }
    EXPECT_GT(tried, 100u);
}

} // namespace
