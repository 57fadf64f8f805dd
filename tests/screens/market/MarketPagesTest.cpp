// The market page frame, the breadth page's chain and list, the trend chart
// and the calendar's strips on a real GL context with the shipped layouts,
// with the data center's lists filled directly and an injected clock.
#include "DialogFixture.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/RankingRecords.h"
#include "engine/core/CheckedNumber.h"
#include "engine/settings/Profile.h"
#include "engine/tables/EstimatePreset.h"
#include "engine/tables/StockPreset.h"
#include "net/LumenfallStock.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/display/FrameDamage.h"
#include "graphics/display/FrameTarget.h"
#include "graphics/display/Redraw.h"
#include "net/NydraExponentStompClient.h"
#include "net/RealtimeStockStore.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/frame/PlaceholderPageUI.h"
#include "screens/market/ContributionUI.h"
#include "screens/market/BreadthTrend.h"
#include "screens/market/MarketCalendarUI.h"
#include "screens/market/MarketPageframeUI.h"
#include "screens/market/MarketPages.h"
#include "screens/market/RiseFallPageframeUI.h"
#include "screens/market/TopStockUI.h"
#include "screens/market/MarketUI.h"
#include "screens/market/ViewExponentUI.h"
#include "screens/watchlist/SearchUI.h"
#include "support/MediaTables.h"
#include "support/QuoteFeed.h"
#include "support/WindowFrames.h"
#include "ui/ChildHolder.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

#include <limits>
#include <memory>
#include <set>

namespace {

time_t g_pagesNow = 0;
time_t PagesNow() { return g_pagesNow; }
// 2024-05-06 is a Monday.
void SetPagesClock(int hour, int minute, int day = 6)
{
    g_pagesNow = time_t(TaiwanEpochSeconds(2024, 5, day, hour, minute, 0));
}

// A page that counts how often it was loaded and deleted. The counts are
// shared with the makers, which stay registered after the test that made
// them: a later test's frame still makes these pages.
struct PageCounts {
    int created { 0 };
    int deleted { 0 };
};
class CountedPage : public PlaceholderPageUI {
public:
    CountedPage(const std::string& name, std::shared_ptr<PageCounts> counts)
        : PlaceholderPageUI(name), m_counts(std::move(counts))
    {
    }
    ~CountedPage() override { ++m_counts->deleted; }
    void OnCreate(UICreateContext& context) override
    {
        ++m_counts->created;
        PlaceholderPageUI::OnCreate(context);
    }

private:
    std::shared_ptr<PageCounts> m_counts;
};

struct MarketPages : DialogTest {
    std::unique_ptr<GameCenter> center;
    std::unique_ptr<ClockSourceScope> clock;

    void SetUp() override
    {
        DialogTest::SetUp();
        if (HasFatalFailure())
            return;
        clock = std::make_unique<ClockSourceScope>(PagesNow);
        SetPagesClock(10, 30);
        center = std::make_unique<GameCenter>(nullptr, nullptr);
        MainFrameUI::SetDataCenter(center.get());
        ASSERT_TRUE(LoadMediaStockTable());
    }
    void TearDown() override
    {
        if (manager)
            manager->Update(0);
        MainFrameUI::SetDataCenter(nullptr);
        GetRealtimeStockStore().Clear();
        StockPreset::Table().Clear();
        clock.reset();
        DialogTest::TearDown();
    }
    template<typename Screen>
    static Screen* Control(UI* screen, const std::string& name)
    {
        VCObject* entry = screen->Controls().FindByName(name);
        return entry ? dynamic_cast<Screen*>(entry->GetComponent()) : nullptr;
    }
    // Listed codes of the shipped stock table, in table order.
    static std::vector<std::string> ListedCodes(size_t count)
    {
        std::vector<std::string> codes;
        for (BasePreset* row = StockPreset::Table().First(nullptr); row && codes.size() < count;
             row = StockPreset::Table().Next()) {
            auto* stock = dynamic_cast<StockPreset*>(row);
            if (stock && (stock->IsListed == 1 || stock->IsListed == 2) && stock->StockNo.size() == 4)
                codes.push_back(stock->StockNo);
        }
        return codes;
    }
    void AddBand(const std::string& key, int32_t count, std::vector<std::pair<int32_t, int32_t>> points = {},
                 std::vector<std::string> codes = {})
    {
        auto record = MakeRef<GameCenter::UpDown>();
        record->key = key;
        record->count = count;
        record->points = std::move(points);
        record->symbols = std::move(codes);
        center->upDowns.Add(record);
    }
};

// -- the page frame

TEST_F(MarketPages, TheFrameShowsThePreselectedPageMakesEachPageOnceAndLeaksNone)
{
    auto shared = std::make_shared<PageCounts>();
    const PageCounts& counts = *shared;
    for (const char* name : { "MarketUI", "MarketBigKUI", "MarketFutureBigKUI", "MarketFutureAfterHoursBigKUI",
                              "MarketZorvaUI", "MarketQuomUI" })
        RegisterMarketPageMaker(name, [shared, name](int32_t) -> CustomUI* { return new CountedPage(name, shared); });
    std::vector<int32_t> detached;
    GetFrameHooks().openDetachedWindow = [&](int32_t type, const std::string&, const std::string&) {
        detached.push_back(type);
    };
    auto* frame = new MarketPageframeUI();
    ASSERT_TRUE(frame->Create(false));
    EXPECT_EQ(counts.created, 0); // the pages exist, none is loaded

    // Preselected while hidden: showing opens the TXF page at once.
    frame->SelectPage(3);
    frame->SetVisible(true);
    ASSERT_NE(frame->ShownPage(), nullptr);
    EXPECT_EQ(frame->ShownPage(), frame->Page(3));
    EXPECT_TRUE(frame->PageButton(3)->Down);
    EXPECT_FALSE(frame->PageButton(0)->Down);
    EXPECT_TRUE(frame->Page(3)->IsVisible());
    EXPECT_EQ(counts.created, 1);
    manager->Update(0.05f);
    EXPECT_EQ(frame->ShownPage(), frame->Page(3));

    // A visible frame switches at its next update, not at once.
    frame->SelectPage(5);
    EXPECT_EQ(frame->ShownPage(), frame->Page(3));
    manager->Update(0.05f);
    EXPECT_EQ(frame->ShownPage(), frame->Page(5));
    EXPECT_FALSE(frame->Page(3)->IsVisible());
    ASSERT_NE(frame->ViewButton(), nullptr);
    EXPECT_TRUE(frame->ViewButton()->Visible); // page 5's button has a hint
    frame->OnViewButton();
    EXPECT_EQ(detached, std::vector<int32_t> { 8 });

    frame->OnPageButton(frame->PageButton(6));
    EXPECT_FALSE(frame->ViewButton()->Visible); // the stock-selection chart has no window of its own
    CustomUI* txf = frame->Page(3);
    frame->OnPageButton(frame->PageButton(3));
    EXPECT_EQ(frame->ShownPage(), txf); // the same screen, not loaded again
    EXPECT_EQ(counts.created, 3);

    frame->SetVisible(false);
    EXPECT_EQ(frame->ShownPage(), nullptr);
    EXPECT_EQ(frame->SelectedPage(), 0);
    EXPECT_FALSE(txf->IsVisible());

    frame->Release();
    manager->Update(0);
    EXPECT_EQ(counts.deleted, 7); // three loaded ones through the manager, four never shown at once
    GetFrameHooks().openDetachedWindow = nullptr;
}

TEST_F(MarketPages, FittingTheFrameEndsThePageAreaAtTheBackgroundsBottom)
{
    auto* frame = new MarketPageframeUI();
    ASSERT_TRUE(frame->Create(false));
    frame->SetVisible(true);
    auto* bg = Control<VisualComponent>(frame, "BgPanel");
    auto* base = Control<VisualComponent>(frame, "BgBasePanel");
    ASSERT_NE(bg, nullptr);
    ASSERT_NE(base, nullptr);
    bg->Height -= 100;
    frame->FitToFrame();
    EXPECT_EQ(base->Top + base->Height, bg->Top + bg->Height);
    int32_t x = 0, y = 0;
    frame->ShownPage()->GetPosition(x, y);
    EXPECT_EQ(y, base->Top);
    frame->Release();
}

// The market frame shown, with the overview's weight-stock board made into
// `opened` when its button asks for it.
MarketPageframeUI* ShowFrameWithWeightStockBoard(TopStockUI*& opened)
{
    RegisterMarketScreens();
    MarketUI::SetTopStockMaker([&opened] { return opened = new TopStockUI(); },
                               [](CustomUI* child, const std::vector<std::string>& symbols) {
                                   static_cast<TopStockUI*>(child)->SetSymbols(symbols);
                               });
    auto* frame = new MarketPageframeUI();
    if (!frame->Create(false)) {
        frame->Release();
        return nullptr;
    }
    frame->SetVisible(true);
    return frame;
}

// The overview's weight-stock list opens at the top of the page area, which
// the main frame's index header shortens: its board ends inside that area,
// so its last rows and its bottom edge are not cut by the window.
TEST_F(MarketPages, TheWeightStockListEndsInsideThePageArea)
{
    TopStockUI* opened = nullptr;
    MarketPageframeUI* frame = ShowFrameWithWeightStockBoard(opened);
    ASSERT_NE(frame, nullptr);
    auto* bg = Control<VisualComponent>(frame, "BgPanel");
    ASSERT_NE(bg, nullptr);
    // The page area under the title bar, the menu and the index header.
    bg->Height = 1024 - 104 - 36 - 56;
    frame->FitToFrame();
    auto* market = dynamic_cast<MarketUI*>(frame->ShownPage());
    ASSERT_NE(market, nullptr);
    market->OnTop50Button(nullptr);
    ASSERT_NE(opened, nullptr);
    auto* board = Control<VisualComponent>(opened, "BgPanel");
    ASSERT_NE(board, nullptr);
    EXPECT_LE(board->Top + board->Height, bg->Top + bg->Height);
    opened->ShowModal(false);
    frame->Release();
    RegisterMarketScreens();
}

// Escape closes the weight-stock board as the other boards close, and the
// overview under it stays.
TEST_F(MarketPages, TheWeightStockBoardClosesOnEscape)
{
    TopStockUI* opened = nullptr;
    MarketPageframeUI* frame = ShowFrameWithWeightStockBoard(opened);
    ASSERT_NE(frame, nullptr);
    frame->FitToFrame();
    Frame(0.016f);
    auto* market = dynamic_cast<MarketUI*>(frame->ShownPage());
    ASSERT_NE(market, nullptr);
    market->OnTop50Button(nullptr);
    ASSERT_NE(opened, nullptr);
    ASSERT_TRUE(opened->IsVisible());
    Back();
    EXPECT_FALSE(opened->IsVisible());
    EXPECT_EQ(frame->ShownPage(), market);
    EXPECT_TRUE(market->IsVisible());
    frame->Release();
    RegisterMarketScreens();
}

// The overview's 更多 in the main frame: the contribution lists' cover fills
// the page's area under the frame's bars and their board lies within it, at
// every window size (the cover reached a window's height below the page's
// top, past the window's bottom).
TEST_F(MarketPages, TheContributionCoverFillsThePageAreaAndTheBoardLiesWithinIt)
{
    RegisterMarketScreens();
    ContributionUI* opened = nullptr;
    MarketUI::SetContributionMaker([&opened] { return opened = new ContributionUI(); });
    Profile profile(documents + "/");
    Profile::Current = &profile;
    auto* frame = new MainFrameUI();
    ASSERT_TRUE(frame->Create(true));
    frame->ChangePage(frame->MenuButton(1)); // 大盤
    // Made on the first 更多 and kept: the window's size changes under it.
    auto open = [&] {
        MarketPageframeUI* overview = nullptr;
        for (const FramePageEntry& entry : frame->Pages())
            if (entry.shown && !overview)
                overview = dynamic_cast<MarketPageframeUI*>(entry.page);
        ASSERT_NE(overview, nullptr);
        auto* market = dynamic_cast<MarketUI*>(overview->ShownPage());
        ASSERT_NE(market, nullptr);
        Click(Control<VisualComponent>(market, "ViewContribButton"));
        Frame(0.05f);
        ASSERT_NE(opened, nullptr);
        ASSERT_TRUE(opened->IsVisible());
    };
    auto close = [&] {
        Click(Control<VisualComponent>(opened, "CancelButton"));
        Frame(0.05f);
        EXPECT_FALSE(opened->IsVisible());
    };
    Frame(0.05f);
    open();
    ASSERT_FALSE(HasFatalFailure());
    close();
    for (const auto& [w, h] : { std::pair<int32_t, int32_t> { 1366, 768 }, { 1280, 683 }, { 1920, 1080 } }) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        manager->Resize(w, h);
        manager->SendMessage(UIMessageId::Resized, 0, 0);
        Frame(0.05f);
        open();
        ASSERT_FALSE(HasFatalFailure());
        const DisplayRect content = frame->GetContentRect(true);
        int32_t x = 0, y = 0, cw = 0, ch = 0;
        opened->GetPosition(x, y);
        opened->GetClientSize(cw, ch);
        EXPECT_EQ(std::vector<int32_t>({ x, y, x + cw, y + ch }),
                  std::vector<int32_t>({ 0, content.top, w, content.bottom }));
        const auto* cover = Control<VisualComponent>(opened, "BasePanel");
        EXPECT_EQ(std::vector<int32_t>({ cover->Left, cover->Top, cover->Left + cover->Width, cover->Top + cover->Height }),
                  std::vector<int32_t>({ 0, content.top, w, content.bottom }));
        // The board with its title and close button lies within the cover.
        const auto* board = Control<VisualComponent>(opened, "BgPanel");
        EXPECT_GE(board->Top, cover->Top);
        EXPECT_LE(board->Top + board->Height, cover->Top + cover->Height);
        const auto* closer = Control<VisualComponent>(opened, "CancelButton");
        EXPECT_GE(closer->Top, cover->Top);
        close();
    }
    frame->Release();
    Frame(0);
    Profile::Current = nullptr;
    RegisterMarketScreens();
}

// -- the index header

// The slots as a connected feed would have filled them.
class SubscribedHeader : public ViewExponentUI {
public:
    void Subscribed(Slot slot, const std::string& id) { m_slots[slot].id = id; }
};

TEST_F(MarketPages, TheHeaderZeroesTheChangeInTheOpeningWindows)
{
    NydraExponentStompClient* client = GetNydraExponentStompClient();
    ASSERT_NE(client, nullptr);
    client->DeleteSubscriptionsLocked();
    auto* header = new SubscribedHeader();
    ASSERT_TRUE(header->Create(false));
    header->SetVisible(true);
    // A subscription the feed answered: the record holds the quote.
    struct Case {
        int hour, minute;
        bool tradingDay;
        const char* tse;
        const char* otc;
    } cases[] = {
        { 8, 30, true, "0.00(0.00%)", "0.00(0.00%)" },
        { 8, 30, false, "+100.50", "0.00(0.00%)" }, // the OTC index zeroes whatever the day
        { 8, 24, true, "+100.50", "+1.50" },
        { 10, 0, true, "+100.50", "+1.50" },
    };
    for (const Case& c : cases) {
        SetPagesClock(c.hour, c.minute);
        center->isTradingDay = c.tradingDay;
        client->OnMessage("sub-2", GetText(3003),
                          R"({"content":"{\"data\":\"20100.50,1,3,5000000000,20240506093000,20000\"}"})");
        client->OnMessage("sub-3", GetText(3006), R"({"content":"{\"data\":\"201.50,1,3,0,20240506093000,200\"}"})");
        header->Subscribed(ViewExponentUI::SlotTse, "sub-2");
        header->Subscribed(ViewExponentUI::SlotOtc, "sub-3");
        EXPECT_TRUE(header->OnIndexQuote(header->FeedSlotAt(ViewExponentUI::SlotTse).id));
        EXPECT_TRUE(header->OnIndexQuote(header->FeedSlotAt(ViewExponentUI::SlotOtc).id));
        const std::string tse = Control<VCLabel>(header, "TSEDecLabel")->Caption;
        const std::string otc = Control<VCLabel>(header, "TWODecLabel")->Caption;
        EXPECT_NE(tse.find(c.tse), std::string::npos) << c.hour << ":" << c.minute << " " << tse;
        EXPECT_NE(otc.find(c.otc), std::string::npos) << c.hour << ":" << c.minute << " " << otc;
        EXPECT_EQ(Control<VCLabel>(header, "TSELabel")->Caption, "20100.50");
    }
    EXPECT_FALSE(header->OnIndexQuote("sub-other"));

    // The daily reset shows "- -" and subscribes again.
    UIMessage reset { UIMessageId::DailyReset, 0, 0, nullptr, nullptr };
    bool handled = false;
    header->OnMessage(reset, handled);
    EXPECT_EQ(Control<VCLabel>(header, "TSELabel")->Caption, "- -");
    EXPECT_EQ(Control<VCLabel>(header, "TXFDecLabel")->Caption, "- -");
    EXPECT_TRUE(header->FeedSlotAt(ViewExponentUI::SlotTse).id.empty());
    header->Release();
    client->DeleteSubscriptionsLocked();
}

TEST_F(MarketPages, TheHeaderShowsADashForAnIndexItCannotDrawAndNoNegativeZero)
{
    NydraExponentStompClient* client = GetNydraExponentStompClient();
    ASSERT_NE(client, nullptr);
    client->DeleteSubscriptionsLocked();
    SetPagesClock(10, 0);
    center->isTradingDay = true;
    auto* header = new SubscribedHeader();
    ASSERT_TRUE(header->Create(false));
    header->SetVisible(true);
    header->Subscribed(ViewExponentUI::SlotTse, "sub-2");
    // index, previous close: what the value and the change labels show.
    struct Case {
        const char* value;
        const char* close;
        const char* shown;
        const char* change;
    } cases[] = {
        { "NaN", "-2147483649", kNoNumberText, kNoNumberText },
        { "-12.5", "20000", kNoNumberText, kNoNumberText },
        { "1e308", "20000", kNoNumberText, kNoNumberText },
        { "2147483649", "20000", kNoNumberText, kNoNumberText },
        { "20100.50", "-2147483649", "20100.50", kNoNumberText },
        { "20100.50", "1e308", "20100.50", kNoNumberText },
        { "20100.50", "inf", "20100.50", kNoNumberText },
        { "20100.50", "20000", "20100.50", "+100.50" },
        // A move too small for its percentage: no "-0.00%".
        { "15444.49", "15444.95", "15444.49", "-0.46(0.00%)" },
        { "15444.50", "15444.49", "15444.50", "+0.01(+0.00%)" },
        { "15244.49", "15444.49", "15244.49", "-200.00(-1.29%)" },
    };
    for (const Case& c : cases) {
        client->OnMessage("sub-2", GetText(3003),
                          std::string(R"({"content":"{\"data\":\")") + c.value + ",1,3,0,20240506093000," + c.close +
                              R"(\"}"})");
        EXPECT_TRUE(header->OnIndexQuote(header->FeedSlotAt(ViewExponentUI::SlotTse).id));
        const std::string change = Control<VCLabel>(header, "TSEDecLabel")->Caption;
        EXPECT_EQ(Control<VCLabel>(header, "TSELabel")->Caption, c.shown) << c.value << " " << c.close;
        if (c.change == std::string(kNoNumberText))
            EXPECT_EQ(change, kNoNumberText) << c.value << " " << c.close;
        else
            EXPECT_NE(change.find(c.change), std::string::npos) << c.value << " " << c.close << " " << change;
        EXPECT_EQ(change.find("-0.00"), std::string::npos) << change;
    }
    header->Release();
    client->DeleteSubscriptionsLocked();
}

// Index ticks that arrive while a dialog covers the header (the search
// dialog, a message box) are drawn only where the figures changed, and there
// under the dialog's cover as a whole frame draws them: dimmed like the rest
// of the window.
TEST_F(MarketPages, IndexTicksUnderADialogAreDrawnDimmedAsAWholeFrameDraws)
{
    NydraExponentStompClient* client = GetNydraExponentStompClient();
    ASSERT_NE(client, nullptr);
    SetPagesClock(10, 0);
    center->isTradingDay = true;
    Profile profile(documents + "/");
    Profile::Current = &profile;
    struct ProfileGone {
        ~ProfileGone() { Profile::Current = nullptr; }
    } profileGone; // on a failed assertion too
    const int32_t w = ctx->Width(), h = ctx->Height();
    const int64_t window = int64_t(w) * h;
    manager->Resize(w, h);
    for (const bool searchDialog : { true, false }) {
        SCOPED_TRACE(searchDialog ? "the search dialog" : "a message box");
        client->DeleteSubscriptionsLocked();
        auto* header = new SubscribedHeader();
        ASSERT_TRUE(header->Create(true));
        header->SetVisible(true);
        header->Subscribed(ViewExponentUI::SlotTse, "sub-2");
        const auto tick = [&](const char* index) {
            client->OnMessage("sub-2", GetText(3003),
                              std::string(R"({"content":"{\"data\":\")") + index +
                                  R"(,1,3,0,20240506093000,20000\"}"})");
            manager->Update(0.05f); // delivers what the feed posted
        };
        tick("20100.50");
        ChildHolder<SearchUI> search(header);
        if (searchDialog) {
            ASSERT_NE(search.Get(), nullptr);
            search.Get()->ShowModal(true);
        } else {
            ASSERT_TRUE(header->ShowMessageBox("text", "title", 0, nullptr, true));
        }
        for (int i = 0; i < 40; ++i) // past the box's fade
            manager->Update(0.05f);

        // Frames as the window draws them: into its own picture, partly once it holds one.
        FrameTarget target;
        FrameDamage damage;
        const auto frame = [&] {
            bool fresh = false;
            EXPECT_TRUE(target.Bind(w, h, fresh));
            if (fresh)
                damage.Forget();
            const std::vector<DamageBox> boxes = damage.Frame(w, h, [&] {
                display->Clear(0xFF000000);
                display->BeginFrame();
                manager->Draw();
                display->EndFrame();
            });
            target.Present();
            int64_t area = 0;
            for (const DamageBox& box : boxes)
                area += int64_t(box.right - box.left) * (box.bottom - box.top);
            return area;
        };
        EXPECT_EQ(frame(), window);
        for (int i = 0; i < 5 && frame() != 0; ++i) { } // texts new to the atlas draw once more
        EXPECT_EQ(frame(), 0) << "the still dialog keeps changing";
        auto* figure = Control<VCLabel>(header, "TSELabel");
        ASSERT_NE(figure, nullptr);
        ASSERT_GT(figure->Width, 0);
        ASSERT_GT(figure->Height, 0);
        const auto pixels = [&] { return ctx->ReadRect(figure->Left, figure->Top, figure->Width, figure->Height); };
        const auto brightest = [](const std::vector<uint8_t>& rgba) {
            uint8_t most = 0;
            for (size_t i = 0; i < rgba.size(); i += 4)
                most = std::max({ most, rgba[i], rgba[i + 1], rgba[i + 2] });
            return most;
        };
        for (const char* index : { "20188.88", "19999.99", "20100.50" }) {
            SCOPED_TRACE(index);
            tick(index);
            ASSERT_EQ(figure->Caption, index);
            const int64_t drawn = frame();
            EXPECT_GT(drawn, 0) << "the tick drew nothing";
            EXPECT_LT(drawn, window / 2) << "a tick drew the window";
            const std::vector<uint8_t> partly = pixels();
            damage.Forget();
            EXPECT_EQ(frame(), window);
            const std::vector<uint8_t> whole = pixels();
            EXPECT_TRUE(partly == whole) << "the partly drawn figure differs from a whole frame's";
            // Under a black cover of alpha 0x60 no channel reaches 0xA0.
            EXPECT_LT(brightest(partly), 0xA0) << "the figure is drawn over the cover";
            EXPECT_GT(brightest(whole), 0x20) << "the figure does not show";
        }
        header->Release();
        manager->Update(0);
    }
    client->DeleteSubscriptionsLocked();
}

// An index tick that changes one figure of the header draws that figure's
// place alone, without looking over the rest of the window, and there as a
// whole frame draws it; the same tick again draws nothing.
TEST_F(MarketPages, AnIndexTickDrawsOnlyTheFigureItChanged)
{
    NydraExponentStompClient* client = GetNydraExponentStompClient();
    ASSERT_NE(client, nullptr);
    SetPagesClock(10, 0);
    center->isTradingDay = true;
    const int32_t w = ctx->Width(), h = ctx->Height();
    const int64_t window = int64_t(w) * h;
    manager->Resize(w, h);
    client->DeleteSubscriptionsLocked();
    auto* header = new SubscribedHeader();
    ASSERT_TRUE(header->Create(true));
    header->SetVisible(true);
    header->Subscribed(ViewExponentUI::SlotTse, "sub-2");
    const auto tick = [&](const char* index) {
        client->OnMessage("sub-2", GetText(3003),
                          std::string(R"({"content":"{\"data\":\")") + index +
                              R"(,1,3,0,20240506093000,20000\"}"})");
        manager->Update(0.05f); // delivers what the feed posted
    };
    tick("20100.50");
    WindowFrames frames(w, h, [&] {
        display->Clear(0xFF000000);
        display->BeginFrame();
        manager->Draw();
        display->EndFrame();
    });
    bool surveyed = false;
    EXPECT_EQ(frames.Frame(&surveyed), window);
    frames.Settle();
    auto* figure = Control<VCLabel>(header, "TSELabel");
    ASSERT_NE(figure, nullptr);
    const auto pixels = [&] { return ctx->ReadRect(0, 0, w, h); };
    for (const char* index : { "20188.88", "19999.99", "20100.50" }) {
        SCOPED_TRACE(index);
        tick(index);
        ASSERT_EQ(figure->Caption, index);
        const int64_t painted = frames.Frame(&surveyed);
        EXPECT_FALSE(surveyed) << "a tick looked over the whole window";
        EXPECT_GT(painted, 0) << "the tick drew nothing";
        // The figure, its change and the estimate beside it, in their tiles.
        const int64_t tile = int64_t(DamageTiles::kSide) * DamageTiles::kSide;
        EXPECT_LE(painted, tile * ((figure->Width + 2) / DamageTiles::kSide + 2) * 6) << "a tick drew past its figures";
        const std::vector<uint8_t> partly = pixels();
        frames.Forget();
        EXPECT_EQ(frames.Frame(&surveyed), window);
        EXPECT_TRUE(partly == pixels()) << "the partly drawn header differs from a whole frame's";
        // The same tick again changes nothing and marks nothing.
        const uint64_t before = RedrawGeneration();
        tick(index);
        EXPECT_EQ(RedrawGeneration(), before) << "the same figures drew the window";
    }
    header->Release();
    manager->Update(0);
    client->DeleteSubscriptionsLocked();
}

TEST_F(MarketPages, TheTurnoverEstimateNeedsATableRowAndATurnover)
{
    NydraExponentStompClient* client = GetNydraExponentStompClient();
    client->DeleteSubscriptionsLocked();
    ASSERT_TRUE(EstimatePreset::LoadDefault());
    auto* header = new SubscribedHeader();
    ASSERT_TRUE(header->Create(false));
    header->SetVisible(true);
    header->Subscribed(ViewExponentUI::SlotTse, "sub-2");
    auto* estimate = Control<VCLabel>(header, "TSEstimateLabel");
    ASSERT_NE(estimate, nullptr);
    struct Case {
        const char* time;
        const char* amount;
        bool shown;
    } cases[] = { { "20240506093000", "5000000000", true },
                  { "20240506093000", "0", false },   // no turnover yet
                  { "20240506083000", "5000000000", false } }; // no row before the open
    for (const Case& c : cases) {
        client->OnMessage("sub-2", GetText(3003),
                          std::string(R"({"content":"{\"data\":\"20100.50,1,3,)") + c.amount + "," + c.time +
                              R"(,20000\"}"})");
        header->OnIndexQuote(header->FeedSlotAt(ViewExponentUI::SlotTse).id);
        EXPECT_EQ(!estimate->Caption.empty(), c.shown) << c.time << " " << c.amount;
        if (c.shown) {
            EXPECT_EQ(estimate->Caption.rfind(estimate->Hint + "\n", 0), 0u);
        }
    }
    header->Release();
    client->DeleteSubscriptionsLocked();
    EstimatePreset::Table().Clear();
}

// -- the trend chart

TEST_F(MarketPages, TheTrendScaleAndMinutesFollowThePoints)
{
    struct Case {
        std::vector<std::pair<int32_t, int32_t>> points; // of "up8"
        int32_t scale;
        size_t minutes;
    } cases[] = {
        { {}, 4, 0 },
        { { { 900, 3 }, { 901, 12 }, { 902, 1 } }, 16, 3 },
        { { { 859, 99 }, { 1345, 99 }, { 1000, 7 } }, 8, 61 }, // before 09:00 and after 13:30: no entry
        { { { 1330, 8 } }, 12, 271 },
    };
    for (const Case& c : cases) {
        center->upDowns.Clear();
        AddBand("up8", 1, c.points);
        market::BreadthTrend trend;
        trend.Build(center.get(), true);
        EXPECT_EQ(trend.Scale(), c.scale);
        EXPECT_EQ(trend.SeriesAt(market::BreadthTrend::Rise2).size(), c.minutes);
        EXPECT_EQ(trend.SeriesAt(market::BreadthTrend::Fall2).size(), c.minutes);
    }
    // The cumulative bands: "up4" counts in both rising series, "down8" in both falling ones.
    center->upDowns.Clear();
    AddBand("up4", 1, { { 901, 2 } });
    AddBand("up2", 1, { { 901, 3 } });
    AddBand("down8", 1, { { 901, 5 } });
    AddBand("up1", 1, { { 905, 40 } });
    market::BreadthTrend trend;
    trend.Build(center.get(), true);
    EXPECT_EQ(trend.SeriesAt(market::BreadthTrend::Rise2)[1], 5);
    EXPECT_EQ(trend.SeriesAt(market::BreadthTrend::Rise4)[1], 2);
    EXPECT_EQ(trend.SeriesAt(market::BreadthTrend::Fall2)[1], 5);
    EXPECT_EQ(trend.SeriesAt(market::BreadthTrend::Fall4)[1], 5);
    EXPECT_EQ(trend.SeriesAt(market::BreadthTrend::Rise2).size(), 6u); // the neutral band's minute counts
    EXPECT_EQ(trend.Scale(), 8);
}

// -- the breadth page

struct BreadthPage : MarketPages {
    RiseFallPageframeUI* page { nullptr };
    void SetUp() override
    {
        MarketPages::SetUp();
        if (HasFatalFailure())
            return;
        page = new RiseFallPageframeUI();
        ASSERT_TRUE(page->Create(false));
    }
    void TearDown() override
    {
        if (page)
            page->Release();
        MarketPages::TearDown();
    }
    void Reply(int32_t id, int32_t result)
    {
        UIMessage message { id, result, 0, nullptr, nullptr };
        bool handled = false;
        page->OnMessage(message, handled);
        EXPECT_TRUE(handled);
    }
    std::vector<std::string> ListCodes()
    {
        std::vector<std::string> codes;
        page->GetStockList()->GetCodes(codes);
        return codes;
    }
};

TEST_F(BreadthPage, TheNamedBandListsItsFirstFiftyCodesAndAShownCodeSurvivesTheNextList)
{
    const std::vector<std::string> codes = ListedCodes(70);
    ASSERT_EQ(codes.size(), 70u);
    for (const char* key : market::kBandKeys)
        AddBand(key, 5);
    center->upDowns.FindByName("down2")->symbols = codes;
    center->upDowns.FindByName("down2")->count = 70;
    page->SetGroupName("down2");
    page->SetVisible(true);
    manager->Update(0.01f);
    EXPECT_TRUE(page->GroupButton(3)->Down);
    EXPECT_FALSE(page->GroupButton(11)->Down);
    const std::vector<std::string> listed = ListCodes();
    ASSERT_EQ(listed.size(), RiseFallPageframeUI::kMaxListed);
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()),
              std::set<std::string>(codes.begin(), codes.begin() + 50));

    // A quote of a listed code stays through the next code-list reply.
    FeedQuoteThroughStore(codes[0], "100,1,10,0,20240506103000,99,101");
    ASSERT_FALSE(GetRealtimeStockStore().GetOrCreate(codes[0])->IsEmpty());
    Reply(GameCenter::kUpDownListMessage, 0);
    manager->Update(0.01f);
    EXPECT_FALSE(GetRealtimeStockStore().GetOrCreate(codes[0])->IsEmpty());
    EXPECT_EQ(ListCodes().size(), RiseFallPageframeUI::kMaxListed);

    // Without a name the strongest rising band is chosen.
    page->SetGroupName(std::string());
    page->BuildGroups();
    EXPECT_TRUE(page->GroupButton(11)->Down);
}

TEST_F(BreadthPage, TheChainRepeatsOnlyInTradingHours)
{
    struct Case {
        int hour, minute;
        bool tradingDay;
        float count;
    } cases[] = { { 10, 0, true, 60 }, { 10, 0, false, 0 }, { 8, 59, true, 0 }, { 13, 31, true, 60 },
                  { 13, 32, true, 0 } };
    for (const Case& c : cases) {
        SetPagesClock(c.hour, c.minute);
        center->isTradingDay = c.tradingDay;
        page->SetVisible(false);
        page->SetVisible(true);
        EXPECT_EQ(page->CountTimer(), c.count) << c.hour << ":" << c.minute;
        EXPECT_EQ(page->TrendTimer(), 0);
        EXPECT_FLOAT_EQ(page->ListTimer(), 0.1f); // the list is asked for in any case
    }
    // The chain: counts, then the trend points, then the code lists.
    Reply(GameCenter::kUpDownCountMessage, 0);
    EXPECT_FLOAT_EQ(page->TrendTimer(), 0.1f);
    Reply(GameCenter::kUpDownTrendlineMessage, 0);
    EXPECT_FLOAT_EQ(page->ListTimer(), 0.1f);
    // A failed reply arms nothing.
    page->SetVisible(false);
    page->SetVisible(true);
    manager->Update(0.2f);
    Reply(GameCenter::kUpDownCountMessage, 500);
    EXPECT_EQ(page->TrendTimer(), 0);
}

TEST_F(BreadthPage, ZeroCountsDrawNoBarsAndAPressedBarSelectsOnlyOnItsOwnRelease)
{
    for (const char* key : market::kBandKeys)
        AddBand(key, 0);
    page->SetVisible(true);
    EXPECT_EQ(page->MaxGroupCount(), 0);
    manager->Draw(); // no division by the zero maximum, no share of zero totals
    VisualComponent* panel = page->GroupPanel();
    ASSERT_NE(panel, nullptr);
    const int32_t slot = panel->Width / RiseFallPageframeUI::kBands;
    const int32_t y = panel->Top + panel->Height / 2;
    auto middle = [&](int32_t i) { return panel->Left + i * slot + slot / 2; };
    EXPECT_EQ(page->HitTestGroup(middle(11), y), -1); // the selected band
    EXPECT_EQ(page->HitTestGroup(middle(2), y), 2);
    page->OnPressGroupPanel(middle(2), y);
    page->OnReleaseGroupPanel(middle(4), y);
    EXPECT_TRUE(page->GroupButton(11)->Down);
    page->OnPressGroupPanel(middle(2), y);
    page->OnReleaseGroupPanel(middle(2), y);
    EXPECT_TRUE(page->GroupButton(2)->Down);
    EXPECT_EQ(page->GroupName(), "down4");
}

// Band counts from a hostile reply, past 32 bits (clamped by the reader) and
// below zero: the page draws without overflow, the band below zero and the
// totals past 32 bits show a dash.
TEST_F(BreadthPage, CountsPastThirtyTwoBitsOrBelowZeroShowADash)
{
    const int32_t most = std::numeric_limits<int32_t>::max(), least = std::numeric_limits<int32_t>::min();
    int32_t b = 0;
    for (const char* key : market::kBandKeys) {
        AddBand(key, b < 2 || b == 7 ? most : b == 8 ? least : 10, { { 930, most }, { 931, least } });
        ++b;
    }
    page->SetVisible(true);
    manager->Draw();
    for (const char* name : { "RateBearLabel", "RateBullLabel" }) {
        const std::string caption = Control<VCLabel>(page, name)->Caption;
        EXPECT_NE(caption.find(kNoNumberText), std::string::npos) << name << " " << caption;
        EXPECT_EQ(caption.find('-'), std::string::npos) << name << " " << caption;
    }
}

// The bar chart and the split bar on the screen: with every count 0 no pixel
// takes a band's colour; one counted band shows its bar and fills the split
// bar (the read would see them).
TEST_F(BreadthPage, ZeroCountsLightNoBarPixelsAndLeaveTheSplitBarEmpty)
{
    auto rgb = [](int r, int g, int b) { return 0xFF000000u | uint32_t(b) << 16 | uint32_t(g) << 8 | uint32_t(r); };
    auto near = [](uint32_t actual, uint32_t expected) {
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(int((actual >> shift) & 255) - int((expected >> shift) & 255)) > 30)
                return false;
        return true;
    };
    const uint32_t fall = rgb(49, 169, 49), rise = rgb(225, 59, 59);
    VisualComponent* panel = page->GroupPanel();
    VisualComponent* split = Control<VisualComponent>(page, "RatePanel");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(split, nullptr);
    struct Case {
        int32_t counted; // the band with a count of 10, or -1
    } cases[] = { { -1 }, { 2 }, { 9 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counted);
        center->upDowns.Clear();
        int32_t band = 0;
        for (const char* key : market::kBandKeys)
            AddBand(key, band++ == c.counted ? 10 : 0);
        page->SetVisible(true);
        page->BuildGroups();
        // Both in the 256-pixel test surface.
        panel->Left = 0;
        panel->Top = 0;
        panel->Width = 240;
        panel->Height = 180;
        split->Left = 0;
        split->Top = 200;
        split->Width = 240;
        split->Height = 14;
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
        display->Clear(0xFF000000);
        display->BeginFrame();
        page->OnPaintGroupPanel(panel);
        display->EndFrame();
        const int32_t slot = 240 / RiseFallPageframeUI::kBands;
        for (int32_t i = 0; i < RiseFallPageframeUI::kBands; ++i) {
            const uint32_t colour = i < RiseFallPageframeUI::kBands / 2 ? fall : rise;
            const uint32_t pixel = ctx->ReadPixel(i * slot + slot / 2, 90);
            EXPECT_EQ(near(pixel, colour), i == c.counted) << "band " << i << " " << std::hex << pixel;
        }
        const bool falling = c.counted >= 0 && c.counted < RiseFallPageframeUI::kBands / 2;
        const bool rising = c.counted >= RiseFallPageframeUI::kBands / 2;
        for (int32_t x : { 10, 120, 230 }) {
            const uint32_t pixel = ctx->ReadPixel(x, 207);
            EXPECT_EQ(near(pixel, fall), falling) << x << " " << std::hex << pixel;
            EXPECT_EQ(near(pixel, rise), rising) << x << " " << std::hex << pixel;
        }
    }
}

// -- the calendar

TEST_F(MarketPages, TodaysSelectionFollowsTheDatesAroundToday)
{
    auto groups = [](std::vector<std::string> keys) {
        std::vector<market::CalendarGroup> out;
        for (const std::string& key : keys) {
            out.emplace_back();
            out.back().key = key;
        }
        return out;
    };
    struct Case {
        std::vector<std::string> keys;
        int32_t index;
    } cases[] = {
        { { "20240503", "20240506", "20240508" }, 1 }, // today
        { { "20240502", "20240503", "20240508" }, 1 }, // the last date before today
        { { "20240507", "20240508" }, 0 },             // all after today: the first
        { { "20240502", "20240503" }, -1 },            // all before today
        { { "20240508" }, -1 },                        // a single date that is not today
    };
    for (const Case& c : cases)
        EXPECT_EQ(market::TodayGroupIndex(groups(c.keys), "20240506"), c.index) << c.keys.front();
}

TEST_F(MarketPages, CalendarEventsKeepTheirCodeAndTextWhateverTheTextHolds)
{
    const std::vector<std::string> types { "休市", "除權息" };
    std::vector<market::CalendarEvent> events {
        { "2330", "現金股利 3.5, 股票股利 0", "20240506", 1 },
        { "1234567890", "ten, characters", "20240507", 1 },
        { "2317", "null", "20240506", 1 },  // no text: left out
        { "2454", "x", "20240506", -1 },     // no known type
        { "9999", "x", "20240506", 0 },      // refused by the stock table
        { "2317", "法說會", "20240506", 1 }, // same date, same type, later in the list
    };
    auto listed = [](const std::string& code) { return code != "9999"; };
    auto title = [](const std::string& key) { return key.substr(4); };
    const std::vector<market::CalendarGroup> groups = market::BuildCalendarGroups(events, types, listed, title);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].key, "20240506");
    ASSERT_EQ(groups[0].cells[1].size(), 2u);
    EXPECT_EQ(groups[0].cells[1][0].code, "2330");
    EXPECT_EQ(groups[0].cells[1][0].text, "現金股利 3.5, 股票股利 0");
    EXPECT_EQ(groups[0].cells[1][1].code, "2317");
    EXPECT_TRUE(groups[0].cells[0].empty());
    EXPECT_EQ(groups[1].cells[1][0].code, "1234567890");
    EXPECT_EQ(groups[1].title, "0507");
}

// Newest first, as the service's rows end up, with today near the strip's
// end: the strip is scrolled as far as it reaches, begins with a whole tab
// and shows today's tab whole, also once its scrolling has settled.
TEST_F(MarketPages, TodaysTabIsShownWholeAndTheStripBeginsWithAWholeTab)
{
    const std::vector<std::string> codes = ListedCodes(1);
    ASSERT_EQ(codes.size(), 1u);
    for (int day = 30; day >= 4; day -= 2) {
        auto row = MakeRef<GameCenter::CalendarData>();
        row->text1 = codes[0];
        row->text2 = "event";
        row->text3 = "202405" + std::string(day < 10 ? "0" : "") + std::to_string(day);
        row->text4 = "x";
        row->kind = 1;
        center->calendarByDate.Add(row);
    }
    auto* page = new MarketCalendarUI();
    ASSERT_TRUE(page->Create(false));
    page->SetVisible(true);
    manager->Update(0.01f);
    ASSERT_EQ(page->DateGroups().size(), 14u);
    const market::CalendarGroup& today = page->DateGroups()[12];
    ASSERT_EQ(today.key, "20240506");
    EXPECT_TRUE(today.selected);
    auto* bar = dynamic_cast<VCScrollBar*>(FindControl(*page, "ScrollBar3"));
    VisualComponent* strip = page->GroupPanel();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(strip, nullptr);
    ASSERT_GT(today.width, 0);
    ASSERT_LT(strip->Width, 14 * today.width) << "the strip must scroll for this case";
    for (int frame = 0; frame < 200; ++frame)
        manager->Update(0.02f);
    EXPECT_GE(bar->Position, 0);
    EXPECT_LE(bar->Position, bar->Max);
    EXPECT_EQ(bar->Position % today.width, 0) << bar->Position << " of tabs " << today.width;
    EXPECT_GE(today.left, bar->Position);
    EXPECT_LE(today.left + today.width, bar->Position + strip->Width);
    page->Release();
}

TEST_F(MarketPages, ADragOnTheDateStripSelectsNothingAndATapSelects)
{
    const std::vector<std::string> codes = ListedCodes(4);
    ASSERT_EQ(codes.size(), 4u);
    for (int day = 3; day <= 9; ++day) {
        auto row = MakeRef<GameCenter::CalendarData>();
        row->text1 = codes[size_t(day) % codes.size()];
        row->text2 = "event";
        row->text3 = "202405" + std::string(day < 10 ? "0" : "") + std::to_string(day);
        row->text4 = "x";
        row->kind = day % 2;
        center->calendarByDate.Add(row);
    }
    auto* page = new MarketCalendarUI();
    ASSERT_TRUE(page->Create(false));
    page->SetVisible(true);
    manager->Update(0.01f);
    ASSERT_EQ(page->DateGroups().size(), 7u);
    EXPECT_TRUE(page->DateGroups()[3].selected); // 05-06 is today
    ASSERT_EQ(page->Types().size(), 1u);
    std::vector<std::string> listed;
    page->GetStockList()->GetCodes(listed);
    EXPECT_EQ(listed, std::vector<std::string> { codes[6 % 4] });

    VisualComponent* strip = page->GroupPanel();
    ASSERT_NE(strip, nullptr);
    const int32_t y = strip->Height / 2;
    // Where a tab is now (the strip may have scrolled), relative to the strip.
    auto xOf = [&](int32_t index) {
        for (int32_t x = 1; x < strip->Width; ++x)
            if (page->GroupAt(strip->Left + x, strip->Top + y) == index)
                return x + 5;
        return -1;
    };
    // Today's tab leads the strip: the dates after it are the ones in view.
    // A drag of more than 10 pixels that ends on the pressed tab selects nothing.
    int32_t x = xOf(4);
    ASSERT_GE(x, 0);
    page->OnPressGroups(x, y);
    page->OnDragGroups(x + 30, y);
    page->OnDragGroups(x, y);
    page->OnReleaseGroups(x, y);
    EXPECT_TRUE(page->DateGroups()[3].selected);
    EXPECT_FALSE(page->DateGroups()[4].selected);
    // A release on another tab than the pressed one selects nothing either.
    x = xOf(4);
    page->OnPressGroups(x, y);
    page->OnReleaseGroups(xOf(5), y);
    EXPECT_FALSE(page->DateGroups()[5].selected);
    EXPECT_TRUE(page->DateGroups()[3].selected);
    // A tap selects, and the date's types and stocks follow.
    x = xOf(4);
    page->OnPressGroups(x, y);
    page->OnReleaseGroups(x, y);
    EXPECT_TRUE(page->DateGroups()[4].selected);
    EXPECT_FALSE(page->DateGroups()[3].selected);
    listed.clear();
    page->GetStockList()->GetCodes(listed);
    EXPECT_EQ(listed, std::vector<std::string> { codes[7 % 4] });
    page->Release();
}

} // namespace
