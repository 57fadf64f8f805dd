// The browse screen against the local demo service and its broker: its
// requests (warrants and their money flow, the groups' match list, minute
// bars, trade details, buy/sell, the daily K-line) are answered and fill the
// groups; a published quote reaches the title and its trade the list once;
// faulted replies leave what the screen shows and keep it usable.

#include "DialogFixture.h"
#include "../../../datacenter/demo/DemoCenter.h"
#include "../../../net/PeerProcess.h"
#include "../../../net/StompSession.h"
#include "DemoMessage.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/QuoteSideRecords.h"
#include "engine/core/TaskScheduler.h"
#include "engine/tables/FuturePreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/FeedEnvironment.h"
#include "net/HTTPRequest.h"
#include "net/LumenfallStockStomp.h"
#include "net/NydraStockStompClient.h"
#include "net/SubscribedFivePrice.h"
#include "net/RealtimeStockStore.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/stocklist/ViewBrowseUI.h"
#include "ui/CMessageBoxUI.h"
#include "support/FeedTicks.h"
#include "support/SmallTexts.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace {

// The demo's clock: 2024-05-06 10:30 Taiwan time.
time_t BrowseDemoClock() { return 1714962600; }

struct BrowseDemoTest : DialogTest {
    ViewBrowseUI* screen { nullptr };

    static PeerProcess& Demo() { return StockListDemoPeer(); }
    void SetUp() override
    {
        DialogTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(LoadMediaStockTable());
        FuturePreset::Table().Clear();
        FuturePreset::Table().SetKeyColumn(2);
        FuturePreset::Table().RegisterPrototype(new FuturePreset);
        ASSERT_TRUE(FuturePreset::Table().Load(std::string(VC_MEDIA_DIR) + "/future.txt", true));
        GetRealtimeStockStore().Clear();
    }
    void TearDown() override
    {
        // The demo serves the later tests too: no fault kept stays armed.
        if (faulted)
            Control(DemoCenter::kClearFaults);
        if (screen && !screen->IsReleased())
            screen->Release();
        Frame(0);
        if (fivePricePool) {
            NydraStockStompClient::PoolClose(false);
            NydraStockStompClient::PoolDestroy();
            NydraStockStompClient::DeleteAllFivePrice();
            SetFeedScheduler(nullptr);
            SetDataCenterTokenSource(nullptr);
            scheduler.Stop();
        }
        MainFrameUI::SetDataCenter(nullptr);
        center.reset();
        http.reset();
        GetRealtimeStockStore().Clear();
        StockPreset::Table().Clear();
        FuturePreset::Table().Clear();
        DialogTest::TearDown();
    }
    static bool Published(const std::string& destination, StompFrame& message)
    {
        return FirstDemoMessage(Demo().Port("http_port"), destination, message);
    }

    std::unique_ptr<HTTPConnectionImp> http;
    std::unique_ptr<GameCenter> center;
    // Frames (and the best-five pool, when made) until `done` holds; false
    // after the time-out, an upper bound only.
    bool Pump(const std::function<bool()>& done)
    {
        FeedTicks feedTicks; // the time that really passed
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            if (fivePricePool)
                NydraStockStompClient::PoolTick(feedTicks.Next());
            Frame(0.02f);
            if (done())
                return true;
            http->Wait(20);
        }
        return false;
    }
    // A GET of the demo's fault control (this screen's demo, not
    // DemoCenter's); true on status 200.
    bool Control(const std::string& path)
    {
        auto request = RefPtr<HTTPRequest>::Adopt(new HTTPRequest(
            "http://127.0.0.1:" + std::to_string(Demo().Port("http_port")) + "/" + path, true, false));
        if (!http->Start(request.Get()))
            return false;
        faulted = faulted || path.rfind("demo-faults/keep/", 0) == 0;
        Pump([&] { return request->status >= HTTPRequest::Done; });
        return request->status == HTTPRequest::Done && request->code == 200;
    }
    // A data center on the demo, signed in with its data token.
    void SignIn()
    {
        DemoCenter::WriteSettings(Demo().Port("http_port"), VC_DEMO_CLIENT_SETTINGS);
        GameCenter::Platform() = GameCenter::PlatformHooks();
        GameCenter::Platform().isNetworkReachable = [] { return true; };
        http = std::make_unique<HTTPConnectionImp>();
        center = std::make_unique<GameCenter>(nullptr, http.get());
        MainFrameUI::SetDataCenter(center.get());
        ASSERT_TRUE(center->Login(DemoCenter::kAccount, DemoCenter::kPassword, "demo"));
        ASSERT_TRUE(Pump([&] { return center->memberState == GameCenter::SignInComplete; }));
        ASSERT_TRUE(center->RequestDataToken());
        ASSERT_TRUE(Pump([&] { return !center->dataTokenInFlight && !center->dataToken.empty(); }));
        center->isTradingDay = true;
    }
    // The best-five feed pool on the demo's broker, with the data token.
    void OpenFivePricePool()
    {
        static std::string token;
        token = center->dataToken;
        SetDataCenterTokenSource([] { return token; });
        ASSERT_TRUE(scheduler.Start(1));
        SetFeedScheduler(&scheduler);
        NydraStockStompClient::PoolCreate();
        fivePricePool = true;
    }
    bool fivePricePool { false };
    bool faulted { false };
    TaskScheduler scheduler;
};

TEST_F(BrowseDemoTest, TheDemoFillsTheScreenAndItsFaultsLeaveWhatItShows)
{
    ASSERT_TRUE(Demo().Ready()) << "the demo service did not start";
    ClockSourceScope clock(BrowseDemoClock);
    StompFrame quote;
    ASSERT_TRUE(Published(GetText(4101) + "2330", quote));

    SignIn();
    if (HasFatalFailure())
        return;
    GameCenter& live = *center;
    HTTPConnectionImp& connection = *http;
    auto pump = [&](const std::function<bool()>& done) { return Pump(done); };
    auto closeBoxes = [&] {
        for (int round = 0; round < 3; ++round) {
            bool open = false;
            for (UI* s : manager->Snapshot())
                open = open || (s->IsVisible() && dynamic_cast<CMessageBoxUI*>(s));
            if (!open)
                return;
            Frames(0.05f, 4);
            Key(VKey::Return);
            Frames(0.1f, 10);
        }
    };

    screen = new ViewBrowseUI();
    ASSERT_TRUE(screen->Create(false));
    screen->SetVisible(true);
    screen->SetStocks("2330", { "2330", "2317", "2454", "2303", "2603" });
    // The quote pool has no connection here: the id it would hand out, and
    // the demo's published quote through the store's receive path.
    screen->Stock().subscribedSymbol = LumenfallStockStomp::IdFor("2330");
    GetRealtimeStockStore().DispatchMessage("sub-2330", GetText(4101) + "2330", quote.body);
    ASSERT_TRUE(pump([&] { return !screen->Stock().exchange.empty(); }));
    EXPECT_GT(screen->Stock().price, 0);
    EXPECT_NE(screen->TitleDocument().find(screen->Stock().priceText), std::string::npos);
    {
        // The title reads the name once, then the code.
        std::string shown;
        for (HTMLItem* item : screen->TitleViewer()->GetDocument()->GetItems())
            shown += item->Text;
        const std::string& name = screen->Stock().name;
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(shown.find(name), 0u) << shown;
        EXPECT_EQ(shown.find(name, name.size()), std::string::npos) << shown;
        EXPECT_NE(shown.find("2330"), std::string::npos) << shown;
    }

    // Warrants (244) build the six groups; their match list (199) prices
    // the rows; the money flow (245) names the warrant groups' amounts.
    ASSERT_TRUE(pump([&] {
        if (screen->Groups().size() != size_t(ViewBrowseUI::kGroupCount))
            return false;
        // Stocks and stock futures are in the demo's match list.
        for (int32_t g : { 0, 4 })
            for (const auto& row : screen->Groups()[size_t(g)]->rows)
                if (row->price <= 0)
                    return false;
        return !screen->Groups()[0]->rows.empty() && !screen->Groups()[4]->rows.empty();
    })) << screen->Groups().size() << " groups; warrants " << live.warrants.Count() << "; matches "
         << live.matches.Count() << " " << (screen->Groups().size() > 2 ? screen->Groups()[2]->rows.size() : 0)
         << " " << screen->MatchListText().substr(0, 200) << " " << [&] {
                std::string out;
                for (const auto& g : screen->Groups())
                    for (const auto& row : g->rows)
                        out += row->symbol + "=" + std::to_string(row->price) + " ";
                for (uint64_t i = 0; i < live.matches.Count(); ++i)
                    out += "[" + live.matches.At(i)->symbol + "] " + live.matches.At(i)->content.substr(0, 300);
                return out;
            }();
    // The shipped table's classification and business group of 2330.
    EXPECT_EQ(screen->Groups()[0]->title, "晶圓代工");
    EXPECT_FALSE(screen->Groups()[0]->rows.empty());
    EXPECT_EQ(screen->Groups()[1]->title, "台積電集團");
    EXPECT_FALSE(screen->Groups()[1]->rows.empty());
    EXPECT_FALSE(screen->Groups()[2]->rows.empty());
    EXPECT_FALSE(screen->Groups()[4]->rows.empty()); // CDF
    auto* flowLabel = dynamic_cast<VCLabel*>(DialogTest::ControlOf(screen, "GroupNameLabel2"));
    ASSERT_NE(flowLabel, nullptr);
    // The demo's money flow covers some stocks: the label names the amount
    // exactly when the list holds the shown stock.
    ASSERT_TRUE(pump([&] { return live.warrantMoneyFlows.Count() > 0; }));
    Frames(0.02f, 3);
    const bool flows = bool(live.warrantMoneyFlows.FindByName("2330"));
    EXPECT_EQ(flowLabel->Caption.size() > flowLabel->Hint.size(), flows) << flowLabel->Caption;
    // Minute bars reach the store (message 49) and the screen charts them.
    ASSERT_TRUE(pump([&] { return screen->Stock().minuteBarsLoaded; }));
    Frames(0.02f, 3);
    const size_t points = screen->Points().size();
    EXPECT_GT(points, 1u);
    const double price = screen->Stock().price;
    const size_t warrants = screen->Groups()[2]->rows.size();
    // On the common laptop's screen every text, the groups' sort marks too,
    // is at least 9 window pixels tall.
    EXPECT_EQ(TextsUnderNinePixelsAt(*display, *manager, kLaptopWidth, kLaptopHeight), "");

    // One published trade twice: listed once.
    manager->PostText(46, LumenfallStockStomp::IdFor("2330"), 0);
    Frames(0.02f, 3);
    const size_t before = screen->TradeCount();
    GetRealtimeStockStore().DispatchMessage("sub-2330", GetText(4101) + "2330", quote.body);
    GetRealtimeStockStore().DispatchMessage("sub-2330", GetText(4101) + "2330", quote.body);
    Frames(0.02f, 3);
    EXPECT_LE(screen->TradeCount(), before + 1);

    // Faulted replies: what the screen shows stays, and it stays usable.
    const struct {
        const char* path;
        std::function<void()> ask;
    } requests[] = {
        { "nydra2-api/api/warrant/iss/symbol/2330", [&] { live.RequestWarrants("2330", "ViewBrowseUI", false); } },
        { "nydra2-api/api/realtime/warrantMoneyFlowAll", [&] { live.RequestWarrantMoneyFlow("ViewBrowseUI", false); } },
        { "nydra2-api/api/stock/mks/2330", [&] { live.RequestMinuteKBars("2330", true, false, "ViewBrowseUI"); } },
    };
    for (const auto& request : requests)
        for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
            SCOPED_TRACE(std::string(request.path) + " " + fault);
            ASSERT_TRUE(DemoCenter::SendControl(connection, DemoCenter::FaultPath(request.path, fault), pump));
            request.ask();
            pump([&] { return connection.InFlightCount() == 0; });
            Frames(0.02f, 5);
            closeBoxes();
            EXPECT_EQ(screen->Points().size(), points);
            EXPECT_EQ(screen->Stock().price, price);
            EXPECT_FALSE(screen->TitleDocument().empty());
            ASSERT_EQ(screen->Groups().size(), size_t(ViewBrowseUI::kGroupCount));
            EXPECT_LE(screen->Groups()[2]->rows.size(), warrants);
        }
    screen->ShowNext();
    EXPECT_EQ(screen->CurrentCode(), "2317");
    DemoCenter::SendControl(connection, DemoCenter::kClearFaults, pump);
    MainFrameUI::SetDataCenter(nullptr);
    GameCenter::Platform() = GameCenter::PlatformHooks();
}

// The daily K-line and the trade details failing for a while: the member is
// told once of each, the screen asks again by itself after a longer wait
// each time, and once the service answers the trade list fills with no
// click.
TEST_F(BrowseDemoTest, FailingDailyBarsAndTradeDetailsAreToldOnceThenTheTradesFill)
{
    ASSERT_TRUE(Demo().Ready()) << "the demo service did not start";
    ClockSourceScope clock(BrowseDemoClock);
    StompFrame quote;
    ASSERT_TRUE(Published(GetText(4101) + "2330", quote));
    SignIn();
    if (HasFatalFailure())
        return;
    auto pump = [&](const std::function<bool()>& done) { return Pump(done); };
    for (const char* path : { "nydra2-api/api/stock/matchDetailsTag", "nydra2-api/api/data/BU1-10001a/2330" })
        ASSERT_TRUE(Control(std::string("demo-faults/keep/") + path + "/status500"));
    screen = new ViewBrowseUI();
    ASSERT_TRUE(screen->Create(false));
    screen->SetVisible(true);
    screen->SetStocks("2330", { "2330", "2317" });
    screen->Stock().subscribedSymbol = LumenfallStockStomp::IdFor("2330");
    GetRealtimeStockStore().DispatchMessage("sub-2330", GetText(4101) + "2330", quote.body);
    int boxes = 0;
    const auto closeBox = [&] {
        if (screen->MessageBox() && screen->MessageBox()->IsVisible()) {
            ++boxes;
            screen->MessageBox()->SetVisible(false);
        }
    };
    // 15 s of frames (asked again after 2 s, 4 and 8): one box of each.
    constexpr int kFrames = 750;
    for (int pumped = 0; pumped < kFrames;) {
        const int from = pumped;
        pump([&] {
            closeBox();
            return ++pumped - from >= 200;
        });
    }
    EXPECT_TRUE(screen->Stock().minuteBarsLoaded);
    // At most the quote's own trade.
    EXPECT_LE(screen->TradeCount(), 1u);
    EXPECT_EQ(boxes, 2);
    EXPECT_GE(screen->matchDetailsAsk.FailuresInRow(), 3);
    ASSERT_TRUE(Control(DemoCenter::kClearFaults));
    // The next ask may be 16 s away.
    bool filled = false;
    for (int i = 0; i < 3 && !filled; ++i)
        filled = pump([&] {
            closeBox();
            return screen->TradeCount() > 1;
        });
    EXPECT_TRUE(filled) << "the trades never came once the fault was gone";
    EXPECT_EQ(boxes, 2);
    MainFrameUI::SetDataCenter(nullptr);
    GameCenter::Platform() = GameCenter::PlatformHooks();
}

// The depth rows follow the published best five through the real feed pool;
// a group header pressed on one column cycles its order, first, reverse,
// then as created.
TEST_F(BrowseDemoTest, TheDepthFollowsThePublishedBestFiveAndHeadersCycleTheirOrder)
{
    ASSERT_TRUE(Demo().Ready()) << "the demo service did not start";
    ClockSourceScope clock(BrowseDemoClock);
    SignIn();
    if (HasFatalFailure())
        return;
    OpenFivePricePool();
    if (HasFatalFailure())
        return;

    screen = new ViewBrowseUI();
    ASSERT_TRUE(screen->Create(false));
    screen->SetVisible(true);
    screen->SetStocks("2330", { "2330", "2317", "2454", "2303", "2603" });
    auto shownMatchesRecord = [&] {
        SubscribedFivePrice* record = NydraStockStompClient::FindFivePrice("2330");
        if (!record)
            return false;
        std::vector<DepthLevel> buy, sell;
        record->GetDepthBuy(buy);
        record->GetDepthSell(sell);
        const auto same = [](const std::vector<DepthLevel>& a, const std::vector<DepthLevel>& b) {
            if (a.size() != b.size())
                return false;
            for (size_t i = 0; i < a.size(); ++i)
                if (a[i].price != b[i].price || a[i].volume != b[i].volume)
                    return false;
            return true;
        };
        return !buy.empty() && same(buy, screen->Depth().depthBuy) && same(sell, screen->Depth().depthSell);
    };
    ASSERT_TRUE(Pump([&] { return screen->FivePriceSubscription() == "sub-2330" && shownMatchesRecord(); }))
        << "no best five of 2330 reached the depth: '" << screen->FivePriceSubscription() << "'";
    EXPECT_EQ(screen->Depth().depthBuy.size(), 5u);
    EXPECT_GT(screen->Depth().depthBuyTotal, 0);
    EXPECT_GE(screen->Depth().depthMaximum, int32_t(screen->Depth().depthBuy[0].volume));
    // Each later publication is shown as it arrives: emptied here, the
    // depth fills again only from the next one.
    for (int update = 0; update < 2; ++update) {
        screen->Depth().Clear();
        ASSERT_TRUE(Pump([&] { return !screen->Depth().Empty(); })) << "the demo published no further best five";
        EXPECT_TRUE(shownMatchesRecord()) << update;
    }

    // The first group's header: rows by volume, then reversed, then in
    // the order they were made. The groups are built once the quote names
    // the stock's market.
    StompFrame quote;
    ASSERT_TRUE(Published(GetText(4101) + "2330", quote));
    screen->Stock().subscribedSymbol = LumenfallStockStomp::IdFor("2330");
    GetRealtimeStockStore().DispatchMessage("sub-2330", GetText(4101) + "2330", quote.body);
    ASSERT_TRUE(Pump([&] {
        if (screen->Groups().size() != size_t(ViewBrowseUI::kGroupCount) || screen->Groups()[0]->rows.size() < 3)
            return false;
        for (const auto& row : screen->Groups()[0]->rows)
            if (row->price <= 0) // priced by the demo's match list
                return false;
        return true;
    }));
    ViewBrowseUI::BrowseGroup& group = *screen->Groups()[0];
    auto symbols = [&] {
        std::vector<std::string> out;
        for (const auto& row : group.rows)
            out.push_back(row->symbol);
        return out;
    };
    auto* strip = dynamic_cast<VCListBox*>(DialogTest::ControlOf(screen, "GroupListBox0"));
    ASSERT_NE(strip, nullptr);
    ASSERT_GT(strip->ColumnWidths.size(), 2u);
    const int32_t priceX = strip->ColumnWidths[0] + strip->ColumnWidths[1] / 2;
    screen->OnGroupHeaderPress(0, priceX);
    EXPECT_EQ(group.sortColumn, ViewBrowseUI::BrowseGroup::PriceColumn);
    EXPECT_EQ(group.sortState, ViewBrowseUI::BrowseGroup::FirstOrder);
    const std::vector<std::string> first = symbols();
    auto prices = [&] {
        std::vector<double> out;
        for (const auto& row : group.rows)
            out.push_back(row->price);
        return out;
    };
    const std::vector<double> descending = prices();
    EXPECT_TRUE(std::is_sorted(descending.rbegin(), descending.rend())) << first.front();
    screen->OnGroupHeaderPress(0, priceX);
    EXPECT_EQ(group.sortState, ViewBrowseUI::BrowseGroup::ReverseOrder);
    const std::vector<std::string> reverse = symbols();
    const std::vector<double> ascending = prices();
    EXPECT_TRUE(std::is_sorted(ascending.begin(), ascending.end()));
    EXPECT_NE(first, reverse);
    screen->OnGroupHeaderPress(0, priceX);
    EXPECT_EQ(group.sortState, ViewBrowseUI::BrowseGroup::CreationOrder);
    screen->OnGroupHeaderPress(0, priceX);
    EXPECT_EQ(group.sortState, ViewBrowseUI::BrowseGroup::FirstOrder);
    EXPECT_EQ(symbols(), first);
}

} // namespace
