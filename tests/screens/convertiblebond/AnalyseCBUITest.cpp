// The convertible-bond analysis screen and its compact form on their shipped
// layouts, owned by a page frame on a real GL display, with the shipped
// texts: the controls and kinds, the loading chain's requests (recorded,
// never answered) and token routes, the bars with the bond's own prices and
// today's bar, the input, and the description cards of both variants.
#include "StockPageFixture.h"

#include "datacenter/records/BondRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "engine/tables/ConvertibleBondPreset.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/HTTPConnection.h"
#include "net/HTTPRequest.h"
#include "net/LumenfallStock.h"
#include "net/RealtimeStockStore.h"
#include "screens/convertiblebond/AnalyseCBCards.h"
#include "screens/convertiblebond/AnalyseCBUI.h"
#include "screens/convertiblebond/ConvertibleBondScreens.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "screens/stocklist/MyStockInfo.h"
#include "support/MediaTables.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The time the screens read as now. Since CbClock looks it up at each call, a test moves the clock
// by assigning to it, as the nine o'clock test does, without installing a new source.
time_t g_cbNow = 0;
time_t CbClock() { return g_cbNow; }
// Takes a Taiwan wall-clock time, so that the hour a test writes is the market's hour whatever the
// time zone of the machine.
time_t CbAt(int year, int month, int day, int hour, int minute)
{
    return time_t(TaiwanEpochSeconds(year, month, day, hour, minute, 0));
}

// Day i of the test candles: 2024-01-01 onwards, 28 days a month.
std::string CbDay(int32_t i)
{
    char text[32];
    // Index 0 gives 20240101, 27 gives 20240128, 28 gives 20240201 and 99 gives 20240416. The
    // dates rise strictly and stay real up to index 335; 336 would write month 13.
    std::snprintf(text, sizeof text, "2024%02d%02d", 1 + i / 28, 1 + i % 28);
    return text;
}

// The cards are vectors of fragments; they are joined with nothing in between, so a search may
// also match text that runs across two fragments.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines)
        all += line;
    return all;
}

} // namespace

// The tests play the server: they fill the center's lists by hand or leave them empty, then send
// the screen the message that a reply would cause. Time moves only through Update, so countdowns
// can be compared exactly.
struct AnalyseCBTest : StockPageTest {
    UrlRecorder connection;
    StockPage* cbPage { nullptr };
    AnalyseCBUI* screen { nullptr };
    std::unique_ptr<ClockSourceScope> clock;

    void SetUp() override
    {
        StockPageTest::SetUp();
        // An ASSERT that fails inside the base SetUp only leaves that function, so the failure has
        // to be looked for here before its objects are used.
        if (HasFatalFailure())
            return;
        // Later than each candle date in use: the longest series, 100 candles, ends on 2024-04-16.
        g_cbNow = CbAt(2024, 6, 3, 12, 0);
        clock = std::make_unique<ClockSourceScope>(CbClock);
        ASSERT_TRUE(LoadMediaStringTable());
        ASSERT_TRUE(LoadMediaBondTable());
        // The base fixture's page gives way to a StockPage. Both pointers then name the same
        // object: Stock writes through cbPage, while Make hands page to the screens, so page must
        // be re-pointed before Make runs.
        page->Release();
        cbPage = new StockPage();
        page = cbPage;
        ASSERT_TRUE(page->Create(false));
        page->SetVisible(true);
        page->m_restored = true;
        center = std::make_unique<GameCenter>(nullptr, &connection);
        // With a token already stored, the first URL recorded in the chain test is the candle
        // request.
        center->dataToken = "token";
        MainFrameUI::SetDataCenter(center.get());
        // The hooks are shared by the whole process, so TearDown puts default ones back.
        GameCenter::Platform().isNetworkReachable = [] { return true; };
        screen = Make(false);
        ASSERT_NE(screen, nullptr);
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp stopped early, hence the null test. The screen goes before
        // the bond table is cleared, because its currentBond points at an entry of that table.
        if (screen)
            screen->Release();
        GameCenter::Platform() = GameCenter::PlatformHooks();
        // The store is global as well; without the reset, the quote parsed by the test of today's
        // bar would still be there for later tests.
        GetRealtimeStockStore().GetOrCreate("9999")->Reset();
        ConvertibleBondPreset::Table().Clear();
        StringPreset::Table().Clear();
        clock.reset();
        StockPageTest::TearDown();
    }
    // Gives a created and sized screen, or nullptr after releasing one whose Create failed. The
    // caller has to release the result; TearDown does so only for the one kept in screen.
    AnalyseCBUI* Make(bool compact)
    {
        AnalyseCBUI* made = compact ? new AnalyseCBMiniUI(page) : new AnalyseCBUI(page);
        if (!made->Create(false)) {
            made->Release();
            return nullptr;
        }
        made->Resize(1440, 734);
        return made;
    }
    // Changes the page's stock without telling the screen, so tests call this before the screen is
    // shown. The bond given here is the one the screen selects first.
    void Stock(const std::string& code, const std::string& bond)
    {
        cbPage->m_currentCode = code;
        cbPage->m_currentStock = std::make_unique<MyStockInfo>();
        cbPage->m_currentStock->code = code;
        cbPage->m_currentStock->bondCodes = bond;
        cbPage->m_currentStock->price = 50;
        cbPage->m_currentStock->refPrice = 49;
    }
    // The entry is handed to the table and must not be deleted by the test. The returned pointer
    // serves to set further fields, and is of no use once TearDown has cleared the table.
    ConvertibleBondPreset* AddBond(const std::string& id, const std::string& stock)
    {
        auto* bond = new ConvertibleBondPreset();
        bond->cbId = id;
        bond->stockId = stock;
        bond->name = "債" + id;
        ConvertibleBondPreset::Table().Add(bond);
        return bond;
    }
    // Replaces the daily candles with n rising ones, each 1 above the one before: candle 3 opens
    // at 103, closes at 103.5, and ranges from 102 to 105.
    void Candles(int32_t n, const std::string& key)
    {
        center->dailyKLine.Clear();
        for (int32_t i = 0; i < n; ++i) {
            auto* c = new GameCenter::CandleChartData();
            c->date = CbDay(i);
            c->open = 100.0f + float(i);
            c->close = 100.5f + float(i);
            c->high = 102.0f + float(i);
            c->low = 99.0f + float(i);
            c->volume = 1000 + i;
            center->dailyKLine.Add(c);
        }
        // The key says whose rows these are. The screen checks it for the bond's candles, where
        // rows under another bond's key are left unused.
        center->dailyKLine.SetKey(key);
    }
    // Fills the three lists that the chain would otherwise request, all under one key. Only day 0
    // gets a corporate and an indicator row, so later bars show what a day without such rows
    // reads.
    void FillAll(const std::string& key, int32_t candles)
    {
        Candles(candles, key);
        center->corporateData.Clear();
        auto* corp = new GameCenter::CorporateData();
        corp->date = CbDay(0);
        corp->cell47 = 10;
        corp->cell29 = 5;
        corp->cell49 = 40;
        corp->cell37 = 7;
        center->corporateData.Add(corp);
        center->corporateData.SetKey(key);
        center->indicators.Clear();
        auto* ind = new GameCenter::IndicatorData();
        ind->cell0 = CbDay(0);
        center->indicators.Add(ind);
        center->indicators.SetKey(key);
    }
    // Returns the screen's handled flag: true for the list replies it consumes, false for the
    // token messages, which it acts on but leaves unhandled. p1 carries the result, 0 for success
    // or a status such as 401.
    bool Send(int32_t id, int64_t p1 = 0)
    {
        UIMessage message { id, p1, 0, nullptr, nullptr };
        bool handled = false;
        screen->OnMessage(message, handled);
        return handled;
    }
    // Hiding first makes the second call a real change from hidden to shown, even if the screen
    // was visible already.
    void Show()
    {
        screen->SetVisible(false);
        screen->SetVisible(true);
    }
    // Each frame is 0.05 seconds, so a countdown of 0.1 runs out in two frames and one of 5
    // seconds would need a hundred.
    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
            screen->Update(0.05f);
    }
};

TEST_F(AnalyseCBTest, BothLayoutsHoldEveryControlAndEveryKindStaysInRange)
{
    // A second screen on the same page; TearDown does not know it, so the test releases it itself.
    AnalyseCBUI* compact = Make(true);
    ASSERT_NE(compact, nullptr);
    for (AnalyseCBUI* s : { screen, compact }) {
        for (const std::string& name : AnalyseCBUI::RequiredControls())
            EXPECT_NE(FindControl(*s, name), nullptr) << s->ClassName() << " lacks " << name;
        auto* kinds = dynamic_cast<VCListBox*>(FindControl(*s, "FuncListBox"));
        ASSERT_NE(kinds, nullptr);
        EXPECT_LE(kinds->Items.size(), size_t(AnalyseCBUI::kKinds));
        // A layout may leave entries of kindButtons null, so they are skipped here.
        for (VCButton* b : s->kindButtons)
            if (b) {
                const int32_t kind = AnalyseCBUI::KindOfHint(b->Hint);
                EXPECT_GE(kind, 2) << b->Hint;
                EXPECT_LE(kind, 14) << b->Hint;
            }
        // A round trip: the button found for kind 13 must have a Hint that reads as 13 again. The
        // result is used as an index at once, so it must not be negative or lead to a null entry.
        EXPECT_EQ(AnalyseCBUI::KindOfHint(s->kindButtons[size_t(s->FindKindButton(13))]->Hint), 13);
        EXPECT_EQ(s->FindKindButton(0), 0); // no button of kind 0: the first
    }
    EXPECT_EQ(screen->BarsPerView(), 60);
    EXPECT_EQ(compact->BarsPerView(), 30);
    EXPECT_EQ(compact->ClassName(), "AnalyseCBMiniUI");
    EXPECT_EQ(compact->LayoutFileName(), "analysecbminiui.xml");
    compact->Release();

    // Hints that are not numbers select kind 0; numbers are held to 0-14.
    const struct {
        const char* hint;
        int32_t kind;
    } hints[] = { { "7 KD", 7 }, { "KD", 0 }, { "", 0 }, { "99", 14 }, { "-3", 0 }, { "14", 14 } };
    for (const auto& h : hints)
        EXPECT_EQ(AnalyseCBUI::KindOfHint(h.hint), h.kind) << h.hint;

    RegisterConvertibleBondScreens();
    for (const char* name : { "AnalyseCBUI", "AnalyseCBMiniUI" }) {
        // The factory knows these names only after the registration above. The screens are merely
        // constructed, Create is never called on them, and the test deletes them directly.
        CustomUI* made = MakeAnalysisScreen(name, page);
        ASSERT_NE(made, nullptr) << name;
        EXPECT_EQ(made->ClassName(), name);
        delete made;
    }
}

TEST_F(AnalyseCBTest, TheChainRequestsInOrderAndRoutesRefusals)
{
    AddBond("99991", "9999");
    Stock("9999", "99991");
    Show();
    Run(2);
    // Two frames pass and still there is just one request: each step waits for the reply to the
    // one before it.
    ASSERT_EQ(connection.urls.size(), 1u);
    EXPECT_NE(connection.urls[0].find("BU1-10001a/9999"), std::string::npos) << connection.urls[0];
    // The candle list is still empty here; the message with result 0 is enough to move the chain
    // to its next step.
    EXPECT_TRUE(Send(GameCenter::kKLineMessage, 0));
    Run(2);
    EXPECT_EQ(connection.Count("BU1-10002a/9999"), 1u);
    EXPECT_TRUE(Send(GameCenter::kCorporateMessage, 0));
    Run(2);
    EXPECT_EQ(connection.Count("BU1-12189a/9999"), 1u);
    EXPECT_TRUE(Send(GameCenter::kIndicatorDataMessage, 0));
    // A single frame, because the rebuild is carried out in the update after the one that marks it
    // pending, as the test of the cached lists shows.
    screen->Update(0.05f);
    EXPECT_TRUE(screen->chain.rebuildPending);

    // 401 on the candles drops the token; on the indicator rows it asks for one.
    EXPECT_TRUE(Send(GameCenter::kKLineMessage, 401));
    EXPECT_TRUE(center->dataToken.empty());
    // Counted after the refused candles, so that the growth below can come only from the refused
    // indicator rows.
    const size_t before = connection.urls.size();
    EXPECT_TRUE(Send(GameCenter::kIndicatorDataMessage, 401));
    EXPECT_GT(connection.urls.size(), before);
    // A stored token restarts the chain at the candles; the bond-strategy
    // token re-arms the cards five seconds later.
    screen->chain.Stop(BondLoadChain::kCandles);
    EXPECT_FALSE(Send(GameCenter::kDataTokenMessage, 0));
    EXPECT_GT(screen->chain.Countdown(BondLoadChain::kCandles), 0.0f);
    EXPECT_FALSE(Send(GameCenter::kBondStrategyTokenMessage, 0));
    // No Update runs between the message and this check, so the full five seconds are still there.
    EXPECT_FLOAT_EQ(screen->chain.Countdown(BondLoadChain::kLast), 5.0f);

    // A hidden screen ignores every message.
    screen->SetVisible(false);
    // The five seconds armed above would otherwise remain and hide whether the hidden screen
    // reacted.
    screen->chain.Stop(BondLoadChain::kLast);
    EXPECT_FALSE(Send(GameCenter::kBondStrategyTokenMessage, 0));
    EXPECT_EQ(screen->chain.Countdown(BondLoadChain::kLast), 0.0f);
}

TEST_F(AnalyseCBTest, CachedListsPassInOneUpdateAndTheBarsTakeTheBondsPricesByDate)
{
    AddBond("99991", "9999");
    Stock("9999", "99991");
    // The lists already carry the stock's key, so the three steps pass without a request: the
    // first update goes through them all and marks the rebuild, the second builds the bars.
    FillAll("9999", 40);
    Show();
    screen->Update(0.05f);
    EXPECT_TRUE(connection.urls.empty());
    EXPECT_TRUE(screen->chain.rebuildPending);
    screen->Update(0.05f);
    ASSERT_EQ(screen->bars.size(), 40u);
    // Fewer bars than a view: all shown, nothing to scroll.
    EXPECT_EQ(screen->visibleBarCount, 40);
    EXPECT_EQ(screen->scrollBar0->Max, 0);
    const BondBar& first = screen->bars.front();
    EXPECT_EQ(first.dateText, "2024-01-01");
    EXPECT_EQ(first.dateText2, "2024/01/01");
    // Day 0 is the only one with a corporate row and gives 10 + 5 - 40 = -25; the next bar has no
    // row and reads 0.
    EXPECT_EQ(first.institutionalSum, 10 + 5 - 40);
    EXPECT_EQ(first.screenValue8, 0);
    EXPECT_EQ(screen->bars[1].institutionalSum, 0);
    // The rebuild arms the bond candles, asked for once the stock's are there.
    Run(3);
    EXPECT_EQ(connection.Count("BU1-10001a/99991"), 1u);

    center->bondKLine.Clear();
    // Candles for days 3 and 5 only, closing at 103 + 3 = 106 and 103 + 5 = 108. Matching by
    // position would put them on bars 0 and 1; matching by date leaves bar 4 at 0.
    for (int32_t i : { 3, 5 }) {
        auto* c = new GameCenter::CandleChartData();
        c->date = CbDay(i);
        c->open = 101;
        c->close = 103 + float(i);
        c->high = 110;
        c->low = 99;
        c->volume = 7;
        center->bondKLine.Add(c);
    }
    center->bondKLine.SetKey("99991");
    EXPECT_TRUE(Send(GameCenter::kBondKLineMessage, 0));
    EXPECT_FLOAT_EQ(screen->bars[3].bondClose, 106);
    EXPECT_FLOAT_EQ(screen->bars[5].bondClose, 108);
    EXPECT_EQ(screen->bars[5].bondVolume, 7);
    EXPECT_EQ(screen->bars[4].bondClose, 0.0f);

    // Another bond's candles are not this bond's.
    center->bondKLine.SetKey("88888");
    // Cleared by hand, so that the 106 would show up again if the candles under the foreign key
    // were taken. The message still counts as handled.
    screen->bars[3].bondClose = 0;
    EXPECT_TRUE(Send(GameCenter::kBondKLineMessage, 0));
    EXPECT_EQ(screen->bars[3].bondClose, 0.0f);
}

TEST_F(AnalyseCBTest, TodaysBarComesFromNineOClockAndMeetsASameDayMilestone)
{
    ConvertibleBondPreset* bond = AddBond("99991", "9999");
    bond->listingDate = "2024/05/07"; // an older table's form reads the same
    Stock("9999", "99991");
    // The candles end on 2024-01-03, so a bar of 2024-05-07 can come only from the live quote.
    Candles(3, "9999");
    screen->SetVisible(true);
    LumenfallStock* quote = GetRealtimeStockStore().GetOrCreate("9999");
    ASSERT_NE(quote, nullptr);
    // Minutes since midnight: 539 is 8:59 and 540 is 9:00. The quote is the same both times, so
    // only the clock decides between 3 bars and 4.
    for (int minute : { 8 * 60 + 59, 9 * 60 }) {
        g_cbNow = CbAt(2024, 5, 7, minute / 60, minute % 60);
        ASSERT_TRUE(quote->ParseContent(
            "{\"dayHighLow\":\"110,101\",\"match\":\"106.5,3,4321,104,20240507090000,106,107\"}"));
        // Called directly, without the loading chain, so the bars reflect just the candles, the
        // quote and the clock of this moment.
        screen->BuildBars();
        EXPECT_EQ(screen->bars.size(), minute < 9 * 60 ? 3u : 4u) << minute;
    }
    // The last pass of the loop ran at 9:00, so the newest bar is the one made from the quote: the
    // match of 106.5 is its close and the day's high of 110 its high.
    const BondBar& today = screen->bars.back();
    EXPECT_EQ(today.dateText, "2024-05-07");
    EXPECT_FLOAT_EQ(today.close, 106.5f);
    EXPECT_FLOAT_EQ(today.high, 110);
    screen->BuildDescriptionCards();
    ASSERT_EQ(screen->currentBond, bond);
    // The milestone is compared with a bar as text, so 2024/05/07 from the table must have been
    // rewritten as 2024-05-07 to meet it.
    EXPECT_EQ(screen->milestones.listingDate, today.dateText);
}

TEST_F(AnalyseCBTest, InputZoomsSelectsAndChoosesBondsAndKinds)
{
    AddBond("99991", "9999");
    AddBond("99992", "9999");
    Stock("9999", "99991");
    FillAll("9999", 100);
    Show();
    ASSERT_EQ(screen->bondTabs.size(), 2u);
    EXPECT_TRUE(screen->bondTabs[0].selected);
    // Tabs are laid out from right to left: the first bond's tab has the larger x.
    EXPECT_GT(screen->bondTabs[0].x, screen->bondTabs[1].x);
    Run(2);
    ASSERT_EQ(screen->bars.size(), 100u);
    EXPECT_EQ(screen->visibleBarCount, 60);

    // Zoom: 12 in view, a delta of 5 gives 10, never fewer; the newest bar
    // in view stays.
    screen->visibleBarCount = 12;
    screen->scrollBar0->Max = 88;
    screen->scrollBar0->Position = 50;
    screen->OnRegionWheel(screen->chartPanel, 0, 0, 5);
    EXPECT_EQ(screen->visibleBarCount, 10);
    EXPECT_EQ(screen->scrollBar0->Position, 52);
    // Zooming out is capped at the number of bars; with all 100 in view the scroll range is 100 -
    // 100 = 0.
    screen->OnRegionWheel(screen->chartPanel, 0, 0, -500);
    EXPECT_EQ(screen->visibleBarCount, 100);
    EXPECT_EQ(screen->scrollBar0->Max, 0);

    // A double click selects the bar under the pointer by index.
    const int32_t x = int32_t(screen->barWidth * 41.5f);
    screen->OnChartDoubleClick(x, 10);
    EXPECT_TRUE(screen->selectionActive);
    EXPECT_EQ(screen->selectedOffset, 41);
    // The click only notes the bar; the next Update takes it up and sets the field back to -1.
    EXPECT_EQ(screen->pendingLegendBar, 41);
    screen->Update(0.01f);
    EXPECT_EQ(screen->pendingLegendBar, -1);
    // A second double click on the selected bar ends the selection.
    screen->OnChartDoubleClick(x, 10);
    EXPECT_FALSE(screen->selectionActive);

    // A press between two tabs unselects both and keeps the bond.
    screen->OnBondTabPress(screen->bondTabs[0].x, 5);
    EXPECT_FALSE(screen->bondTabs[0].selected);
    EXPECT_FALSE(screen->bondTabs[1].selected);
    EXPECT_EQ(screen->selectedBondId, "99991");
    // Another bond: its prices are cleared and it is asked for again.
    screen->subscribedBond = "99991";
    screen->bars[3].bondClose = 9;
    screen->OnBondTabPress(screen->bondTabs[1].x + 4, 5);
    EXPECT_EQ(screen->selectedBondId, "99992");
    EXPECT_TRUE(screen->subscribedBond.empty());
    EXPECT_EQ(screen->bars[3].bondClose, 0.0f);
    EXPECT_FLOAT_EQ(screen->chain.Countdown(BondLoadChain::kBondCandles), 0.1f);
    EXPECT_FLOAT_EQ(screen->chain.Countdown(BondLoadChain::kLast), 0.1f);

    // The kind list: a press below its last line closes it unchanged.
    screen->OnKindSelectClick();
    EXPECT_TRUE(screen->funcListBox->Visible);
    screen->funcListBox->RowIndex = -1;
    // The list sets the kind of the upper panel and the buttons that of the lower one; a RowIndex
    // of -1 stands for no line chosen and leaves the kind at 0.
    screen->OnKindListChoose();
    EXPECT_EQ(screen->upperPanelKind, 0);
    EXPECT_FALSE(screen->funcListBox->Visible);
    screen->OnKindSelectClick();
    screen->funcListBox->RowIndex = 8;
    screen->OnKindListChoose();
    EXPECT_EQ(screen->upperPanelKind, 8);
    EXPECT_EQ(screen->funcSelectButton->Caption, screen->funcListBox->Items[8]);
    // A kind button sets the lower kind from its Hint.
    VCButton* macd = screen->kindButtons[size_t(screen->FindKindButton(8))];
    screen->OnKindButtonClick(macd);
    EXPECT_EQ(screen->lowerPanelKind, 8);
    EXPECT_TRUE(macd->Down);
}

// The card functions work from their arguments alone, the current time included, so no page,
// display or clock is needed; only the text table is loaded, as the labels come from it.
struct AnalyseCBCardsTest : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(LoadMediaStringTable()); }
    void TearDown() override { StringPreset::Table().Clear(); }
    // struct tm counts years from 1900 and months from 0. The weekday and the other remaining
    // fields stay 0.
    static tm At(int year, int month, int day, int hour, int minute, int second)
    {
        tm t {};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_sec = second;
        return t;
    }
};

TEST_F(AnalyseCBCardsTest, TheWaitingPeriodRunsThreeCalendarMonths)
{
    GameCenter::ConvertibleBond_ZW record;
    // The stored figure, returned once the period is over; until then the result is 0.
    record.float10041 = 12.5f;
    // The end moment itself still gives 0: from 2023-11-20 the period ends at 2024-02-20 00:00:00,
    // and one second later the value is 12.5. Three months from 2023-11-30 would be February 30,
    // which in the leap year 2024 rolls over to March 1.
    const struct {
        const char* date;
        tm now;
        float value;
    } cases[] = {
        { "2023-11-20", At(2024, 2, 20, 0, 0, 0), 0 },
        { "2023-11-20", At(2024, 2, 20, 0, 0, 1), 12.5f },
        { "2023-10-15", At(2024, 1, 14, 23, 59, 59), 0 },
        { "2023-10-15", At(2024, 1, 15, 0, 0, 1), 12.5f },
        { "2023-11-30", At(2024, 2, 29, 12, 0, 0), 0 },
        { "2023-11-30", At(2024, 3, 1, 0, 0, 0), 0 },
        { "2023-11-30", At(2024, 3, 1, 0, 0, 1), 12.5f },
        { "2023-11", At(2020, 1, 1, 0, 0, 0), 12.5f }, // too short: the stored value
    };
    for (const auto& c : cases) {
        record.text10010 = c.date;
        EXPECT_FLOAT_EQ(cbcards::WaitingValue(record, c.now), c.value) << c.date << " " << c.now.tm_mon + 1 << "/"
                                                                      << c.now.tm_mday;
    }
}

TEST_F(AnalyseCBCardsTest, BothVariantsEscapeTheirTextsAndWriteAmountsWithUnits)
{
    ConvertibleBondPreset bond;
    bond.name = "A<B&C";
    // The table's conversion price of 40 differs from the record's 50 below, so the parity tells
    // which one a card used: variant A gives 55 / 50 * 100 = 110.00, variant B gives 55 / 40 * 100
    // = 137.50.
    bond.conversionPrice = 40;
    bond.premiumRate = 3.5f;
    bond.conversionShares = 250000;
    bond.issueAmount14399 = 1500000;
    bond.issuePrice14399 = 101;
    bond.amount = 5;
    bond.tcri = "4<";
    bond.listingDate = "2024-05-07";
    bond.startStopingConversion = "x&y";
    GameCenter::ConvertibleBond_ZW record;
    record.text10001 = "99991";
    record.float10055 = 50;
    record.text10010 = "2023-11-20 <b>";
    record.text10053 = "2029-01-01";
    record.int10040 = 3;
    cbcards::CardInputs in;
    in.stockPrice = 55;
    in.referencePrice = 54;
    in.now = At(2024, 6, 3, 10, 0, 0);

    std::vector<std::string> a = cbcards::VariantA(bond, record, in);
    ASSERT_EQ(a.size(), 38u); // no live match: no live-price line
    EXPECT_EQ(a.front(), "<b>");
    EXPECT_EQ(a.back(), "</b>");
    const std::string all = Joined(a);
    EXPECT_NE(all.find(": A&lt;B&amp;C</font><br>"), std::string::npos) << all;
    EXPECT_NE(all.find("(Parity) 110.00<br>"), std::string::npos);
    // The unit follows the size of the amount: 1500000 is written as 15.00 with text 36, while the
    // 10000 set further down becomes 1000.00 with text 35.
    EXPECT_NE(all.find(": 15.00" + GetText(36) + "<br>"), std::string::npos) << all;
    EXPECT_NE(all.find(": 250.00<br>"), std::string::npos);
    EXPECT_NE(all.find("2023-11-20 &lt;b&gt;"), std::string::npos);
    EXPECT_NE(all.find(": 2029-01-01<br>"), std::string::npos);
    EXPECT_NE(all.find(": x&amp;y<br>"), std::string::npos);
    EXPECT_NE(all.find("<img src=\"hline.png\" /><br>"), std::string::npos);
    // Searching from position 1 skips the opening tag; a further match would mean that the tag
    // inside the record's date text was not escaped.
    EXPECT_EQ(all.find("<b>", 1), std::string::npos);

    // A live price of 0 shows "-"; a price with a trailing price gives the premium.
    in.livePrice = 0;
    // A live price of 0 counts as present but without a trade, so the card grows from 38 fragments
    // to 40.
    a = cbcards::VariantA(bond, record, in);
    ASSERT_EQ(a.size(), 40u);
    EXPECT_EQ(a[16], GetText(10071) + ": -<br>");
    in.livePrice = 120;
    in.secondTrailing = 121;
    record.int10040 = 0;
    bond.issueAmount14399 = 10000;
    const std::string priced = Joined(cbcards::VariantA(bond, record, in));
    EXPECT_NE(priced.find(GetText(10071) + ": 120.00<br>"), std::string::npos);
    // The premium is taken from the trailing price and not from the live 120: 121 / 110 - 1 =
    // 10.00%, where 120 would give 9.09%.
    EXPECT_NE(priced.find(GetText(10012) + ": 10.00%<br>"), std::string::npos) << priced;
    EXPECT_NE(priced.find(": 1000.00" + GetText(35) + "<br>"), std::string::npos) << priced;

    const std::vector<std::string> b = cbcards::VariantB(bond, in);
    ASSERT_EQ(b.size(), 39u);
    const std::string table = Joined(b);
    EXPECT_NE(table.find("(Parity) 137.50<br>"), std::string::npos) << table;
    EXPECT_NE(table.find(": 5" + GetText(36) + GetText(10118)), std::string::npos);
    EXPECT_NE(table.find(GetText(10110) + GetText(10118)), std::string::npos); // no broker
    EXPECT_NE(table.find("TCRI: 4&lt;<br>"), std::string::npos);
    EXPECT_NE(table.find(GetText(10010) + ": 2024-05-07<br>"), std::string::npos);
    // The conversion price's premium: the live price of 120.00 over the
    // parity of 137.50 shown above it, not the table's rate of the close.
    EXPECT_NE(table.find(GetText(10012) + "-12.73%)<br>"), std::string::npos) << table;
    // A negative live price means there is none, so variant B falls back to the table's
    // premiumRate of 3.5.
    in.livePrice = -1;
    const std::string closed = Joined(cbcards::VariantB(bond, in));
    EXPECT_NE(closed.find(GetText(10012) + "3.50%)<br>"), std::string::npos) << closed;
}
