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
#include "engine/tables/FuturePreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCLabel.h"
#include "net/LumenfallStockStomp.h"
#include "net/RealtimeStockStore.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/stocklist/ViewBrowseUI.h"
#include "ui/CMessageBoxUI.h"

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
        if (screen && !screen->IsReleased())
            screen->Release();
        Frame(0);
        MainFrameUI::SetDataCenter(nullptr);
        GetRealtimeStockStore().Clear();
        StockPreset::Table().Clear();
        FuturePreset::Table().Clear();
        DialogTest::TearDown();
    }
    static bool Published(const std::string& destination, StompFrame& message)
    {
        return FirstDemoMessage(Demo().Port("http_port"), destination, message);
    }
};

TEST_F(BrowseDemoTest, TheDemoFillsTheScreenAndItsFaultsLeaveWhatItShows)
{
    ASSERT_TRUE(Demo().Ready()) << "the demo service did not start";
    ClockSourceScope clock(BrowseDemoClock);
    StompFrame quote;
    ASSERT_TRUE(Published(GetText(4101) + "2330", quote));

    DemoCenter::WriteSettings(Demo().Port("http_port"), VC_DEMO_CLIENT_SETTINGS);
    GameCenter::Platform() = GameCenter::PlatformHooks();
    GameCenter::Platform().isNetworkReachable = [] { return true; };
    HTTPConnectionImp connection;
    GameCenter live(nullptr, &connection);
    MainFrameUI::SetDataCenter(&live);
    auto pump = [&](const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            Frame(0.02f);
            if (done())
                return true;
            connection.Wait(20);
        }
        return false;
    };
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
    ASSERT_TRUE(live.Login(DemoCenter::kAccount, DemoCenter::kPassword, "demo"));
    ASSERT_TRUE(pump([&] { return live.memberState == GameCenter::SignInComplete; }));
    ASSERT_TRUE(live.RequestDataToken());
    ASSERT_TRUE(pump([&] { return !live.dataTokenInFlight && !live.dataToken.empty(); }));
    live.isTradingDay = true;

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

} // namespace
