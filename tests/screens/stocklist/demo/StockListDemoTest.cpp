// The stock list against the local demo service (tests/net/peers/demo_peer.py)
// and its broker: a long/short content and a warning list published by the
// demo reach their rows through the partner feed client's receive path, and
// bad replies of the list's batched requests (the demo's armed faults) leave
// the rows as they were.
#include "DialogFixture.h"
#include "../../../datacenter/demo/DemoCenter.h"
#include "../../../net/PeerProcess.h"
#include "../../../net/StompSession.h"
#include "DemoMessage.h"
#include "support/DrawnTexts.h"
#include "net/LumenfallStockStomp.h"
#include "globalfunc/NumberFormat.h"
#include "globalfunc/PrintfText.h"
#include "engine/text/StringSplitter.h"
#include "support/QuoteFeed.h"

#include "datacenter/GameCenter.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "globalfunc/TaiwanTime.h"
#include "net/PlendorStomp.h"
#include "datacenter/records/RankingRecords.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/StockRecords.h"
#include "engine/settings/Profile.h"
#include "graphics/controls/VCLabel.h"
#include "net/RealtimeStockStore.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/stocklist/ViewStockUI.h"
#include "ui/CMessageBoxUI.h"
#include "ui/LayoutScaling.h"
#include "graphics/controls/VCCanvas.h"
#include "graphics/display/Redraw.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

// The demo's clock: 2024-05-06 10:30 Taiwan time.
time_t DemoClock() { return 1714962600; }

struct NoOwner : IStockListOwner {
    void ShowStock(const std::string&, const std::string&) override { }
};

struct StockListDemoTest : DialogTest {
    std::unique_ptr<GameCenter> center;
    NoOwner owner;
    ViewStockUI* list { nullptr };

    static PeerProcess& Demo() { return StockListDemoPeer(); }
    void SetUp() override
    {
        DialogTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(LoadMediaStockTable());
        GetRealtimeStockStore().Clear();
        center = std::make_unique<GameCenter>(nullptr, nullptr);
        MainFrameUI::SetDataCenter(center.get());
        list = new ViewStockUI(&owner);
        ASSERT_TRUE(list->Create(false));
        list->Resize(478, 764);
        list->SetVisible(true);
        Frame(0);
    }
    void TearDown() override
    {
        if (list && !list->IsReleased())
            list->Release();
        Frame(0);
        MainFrameUI::SetDataCenter(nullptr);
        center.reset();
        GetRealtimeStockStore().Clear();
        PlendorStomp::ClearLastMessages();
        StockPreset::Table().Clear();
        DialogTest::TearDown();
    }
    MyStockInfo* RowOf(const std::string& code) const
    {
        for (const auto& row : list->Rows())
            if (row->code == code)
                return row.get();
        return nullptr;
    }
    // Moves transfers on and runs frames (which deliver the replies) until
    // `done`, for at most 20 s.
    bool Pump(HTTPConnectionImp& connection, const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            Frame(0);
            if (done())
                return true;
            connection.Wait(20);
        }
        return false;
    }
    // The program's settings pointed at the demo, and `live` signed in there.
    static void UseDemoSettings()
    {
        DemoCenter::WriteSettings(Demo().Port("http_port"), VC_DEMO_CLIENT_SETTINGS);
        GameCenter::Platform() = GameCenter::PlatformHooks();
        GameCenter::Platform().isNetworkReachable = [] { return true; };
    }
    bool SignIn(GameCenter& live, HTTPConnectionImp& connection)
    {
        return live.Login(DemoCenter::kAccount, DemoCenter::kPassword, "demo") &&
               Pump(connection, [&] { return live.memberState == GameCenter::SignInComplete; });
    }
    struct Quote {
        double price { 0 }, reference { 0 };
        long total { 0 };
    };
    // `codes` on the list with the demo's sell/buy and match lists, each
    // stock's quote fed through the quote store as the feed would; the
    // quotes as the demo answered them.
    bool ShowDemoRows(GameCenter& live, HTTPConnectionImp& connection, const std::vector<std::string>& codes,
                      std::map<std::string, Quote>& quotes)
    {
        auto pump = [&](const std::function<bool()>& done) { return Pump(connection, done); };
        if (!SignIn(live, connection) || !live.RequestDataToken() ||
            !pump([&] { return !live.dataTokenInFlight && !live.dataToken.empty(); }))
            return false;
        list->SetStocks(codes);
        if (!live.RequestSellBuyList(codes, false, "ViewStockUI") || !pump([&] { return connection.InFlightCount() == 0; }))
            return false;
        if (!live.RequestMatchList(codes, GameCenter::kSecondMatchListSlot, false, "ViewStockUI") ||
            !pump([&] { return connection.InFlightCount() == 0; }))
            return false;
        for (size_t i = 0; i < live.matches2.Count(); ++i) {
            RefPtr<GameCenter::Match> record = live.matches2.At(i);
            DataNode node;
            size_t position = 0;
            if (!node.ParseXml(record->content, position))
                return false;
            const DataNode* match = node.FindChild("match");
            const DataNode* limits = node.FindChild("bullBearRefPx");
            if (!match || !limits)
                return false;
            const std::vector<std::string> m = StringSplitter(match->value, ',').Pieces();
            const std::vector<std::string> l = StringSplitter(limits->value, ',').Pieces();
            if (m.size() < 3 || l.size() != 3)
                return false;
            quotes[record->symbol] = { std::atof(m[0].c_str()), std::atof(l[2].c_str()), std::atol(m[2].c_str()) };
            if (MyStockInfo* row = RowOf(record->symbol))
                row->feedSubscription = LumenfallStockStomp::IdFor(record->symbol);
            FeedQuoteThroughStore(record->symbol, match->value, limits->value);
        }
        if (quotes.size() != codes.size())
            return false;
        Frames(0.05f, 5);
        return true;
    }
    // The first MESSAGE the demo's broker sends on `destination`.
    static bool Published(const std::string& destination, StompFrame& message)
    {
        return FirstDemoMessage(Demo().Port("http_port"), destination, message);
    }
};

TEST_F(StockListDemoTest, PublishedLongShortAndWarningTopicsReachTheirRows)
{
    ASSERT_TRUE(Demo().Ready()) << "the demo service did not start";
    ClockSourceScope clock(DemoClock);
    StompFrame longShort, warning;
    ASSERT_TRUE(Published("/topic/cowbear.2330", longShort));
    ASSERT_TRUE(Published("/topic/warning01", warning));
    // The warning list names real stocks; the list shows the first of them.
    DataNode root;
    JsonParser parser(root);
    ASSERT_TRUE(parser.Parse(warning.body));
    DataNode* first = root.FindChild("stocks");
    ASSERT_NE(first, nullptr) << warning.body;
    DataNode* code = first->FindChild("stockNo");
    DataNode* time = first->FindChild("time");
    ASSERT_TRUE(code && time) << warning.body;
    const std::string warned = code->value;

    list->SetStocks({ "2330", warned });
    list->SubscribeLongShortTopics();
    list->EnableWarningTopics();
    MyStockInfo* tsmc = RowOf("2330");
    MyStockInfo* row = RowOf(warned);
    ASSERT_TRUE(tsmc && row);
    // The pools have no connection here: the ids the partner client would
    // have handed out, and its receive path with the demo's bodies.
    tsmc->longShortSubscription = "sub-901";
    list->WarningTopics()[0]->subscription = "sub-902";
    PlendorStomp partner;
    partner.OnMessage("sub-901", "/topic/cowbear.2330", longShort.body);
    partner.OnMessage("sub-902", "/topic/warning01", warning.body);
    Frame(0.016f); // the messages
    Frame(0.016f); // the warning lines

    EXPECT_TRUE(tsmc->longShortReceived);
    EXPECT_FALSE(tsmc->attackText.empty()) << longShort.body;
    EXPECT_GE(tsmc->attackValue, 1);
    EXPECT_NE(longShort.body.find("\\\"attack_m\\\":\\\"" + tsmc->attackText + "\\\""), std::string::npos);
    ASSERT_EQ(row->warnings.size(), 1u);
    EXPECT_EQ(row->warnings[0].rfind(GetText(2001), 0), 0u);
    EXPECT_NE(row->warnings[0].find(time->value), std::string::npos);
}

// Replies of the list's batched requests from the demo, good and faulted:
// a fault (an error status, an empty, truncated or cut-short reply) changes
// no row and leaves the list usable.
TEST_F(StockListDemoTest, BadRepliesOfTheBatchedRequestsLeaveTheRows)
{
    ASSERT_TRUE(Demo().Ready()) << "the demo service did not start";
    ClockSourceScope clock(DemoClock);
    UseDemoSettings();
    HTTPConnectionImp connection;
    GameCenter live(nullptr, &connection);
    MainFrameUI::SetDataCenter(&live);
    auto pump = [&](const std::function<bool()>& done) { return Pump(connection, done); };
    // Until nothing is in flight, then a few more rounds: a finished
    // transfer's reply is handled and posted on a later round.
    auto settle = [&] {
        const bool idle = pump([&] { return connection.InFlightCount() == 0; });
        for (int i = 0; i < 5; ++i) {
            connection.Wait(20);
            Frame(0);
        }
        return idle;
    };
    // The member closes the error box a failed reply shows.
    auto closeBoxes = [&] {
        auto open = [&] {
            for (UI* screen : manager->Snapshot())
                if (screen->IsVisible() && dynamic_cast<CMessageBoxUI*>(screen))
                    return true;
            return false;
        };
        if (!open())
            return;
        Frames(0.05f, 4); // faded in
        Key(VKey::Return);
        Frames(0.1f, 10); // faded out
    };
    ASSERT_TRUE(SignIn(live, connection));
    ASSERT_TRUE(live.RequestDataToken());
    ASSERT_TRUE(pump([&] { return !live.dataTokenInFlight && !live.dataToken.empty(); }));

    list->SetStocks({ "2330", "2317" });
    MyStockInfo* tsmc = RowOf("2330");
    ASSERT_NE(tsmc, nullptr);
    tsmc->matchTime = "2024/05/06 10:30:00"; // the day the minute bars are kept for
    const std::vector<std::string> codes { "2330", "2317" };
    auto sellBuy = [&] { return live.RequestSellBuyList(codes, false, "ViewStockUI"); };
    auto minuteBars = [&] { return live.RequestMinuteBarsOfSymbols(codes, "ViewStockUI", false); };
    auto matches = [&] { return live.RequestMatchList(codes, GameCenter::kSecondMatchListSlot, false, "ViewStockUI"); };

    // Good replies first.
    ASSERT_TRUE(sellBuy() && settle());
    ASSERT_TRUE(minuteBars() && settle());
    ASSERT_TRUE(matches() && settle());
    int32_t buy = 0, sell = 0;
    ASSERT_TRUE(GetRealtimeStockStore().GetOrCreate("2330")->GetBuySell(buy, sell));
    ASSERT_GT(buy + sell, 0);
    ASSERT_TRUE(tsmc->minuteBarsLoaded);
    const size_t bars = tsmc->bars.size();
    ASSERT_GT(bars, 0u);
    const float lastClose = tsmc->bars.back().close;

    const struct {
        const char* path;
        std::function<bool()> send;
    } requests[] = { { "nydra2-api/api/stock/sellBuy/2330", sellBuy },
                     { "nydra2-api/api/stock/mks/2330", minuteBars },
                     { "nydra2-api/api/stock/match/2330", matches } };
    for (const auto& request : requests)
        for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
            SCOPED_TRACE(std::string(request.path) + " " + fault);
            ASSERT_TRUE(DemoCenter::SendControl(connection, DemoCenter::FaultPath(request.path, fault), pump));
            ASSERT_TRUE(request.send());
            ASSERT_TRUE(settle());
            int32_t b = 0, s = 0;
            GetRealtimeStockStore().GetOrCreate("2330")->GetBuySell(b, s);
            EXPECT_EQ(b, buy);
            EXPECT_EQ(s, sell);
            EXPECT_EQ(tsmc->bars.size(), bars);
            ASSERT_FALSE(tsmc->bars.empty());
            EXPECT_EQ(tsmc->bars.back().close, lastClose);
            EXPECT_EQ(list->Rows().size(), 2u);
            closeBoxes();
        }
    // The list is still whole and usable: its rows lay out and pick.
    list->LayoutRows();
    list->SelectStock("2317");
    EXPECT_EQ(list->FindMarkedRow(), RowOf("2317"));
    DemoCenter::SendControl(connection, DemoCenter::kClearFaults, pump);
    MainFrameUI::SetDataCenter(center.get());
    GameCenter::Platform() = GameCenter::PlatformHooks();
}

// A page of the main window as the warning and strategy pages will be: the
// page frame's own stock list, filled by the loaders from the demo's list
// topic and its strategy service.
class LoaderPage : public ViewPageframeUI {
public:
    std::string ClassName() const override { return "LoaderPage"; }
    std::string LayoutFileName() const override { return "viewpageframeui.xml"; }
};

TEST_F(StockListDemoTest, APageLoadsTheDemosWarningAndStrategyListsWithTheirHistories)
{
    ASSERT_TRUE(Demo().Ready()) << "the demo service did not start";
    ClockSourceScope clock(DemoClock);
    Profile profile(documents + "/");
    Profile::Current = &profile;
    auto* page = new LoaderPage();
    ASSERT_TRUE(page->Create(false));
    ViewStockUI* pageList = page->GetStockList();
    ASSERT_NE(pageList, nullptr);

    // The warning list the partner feed publishes: one row per stock, its
    // alerts newest first, each with one mark more than the one before.
    StompFrame warnings;
    ASSERT_TRUE(Published("/topic/longShortWarning", warnings));
    pageList->LoadWarningStocks(warnings.body);
    ASSERT_FALSE(pageList->Rows().empty()) << warnings.body;
    for (const auto& row : pageList->Rows()) {
        ASSERT_FALSE(row->signalHistory.empty()) << row->code;
        EXPECT_EQ(row->alertCount, int32_t(row->signalHistory.size()));
        EXPECT_TRUE(row->listKind == 16 || row->listKind == 32) << row->code;
        EXPECT_EQ(row->signalHistory.front().beans.size(), row->signalHistory.size());
        EXPECT_FALSE(row->signalHistory.front().message.empty());
        EXPECT_TRUE(row->signalHistory.front().firstOfDay);
    }
    EXPECT_FALSE(pageList->Label(ViewStockUI::NoDataLabel)->Visible);

    // The strategy service: a graded strategy's history and today's match.
    UseDemoSettings();
    HTTPConnectionImp connection;
    GameCenter live(nullptr, &connection);
    MainFrameUI::SetDataCenter(&live);
    auto pump = [&](const std::function<bool()>& done) { return Pump(connection, done); };
    auto settle = [&] { return pump([&] { return connection.InFlightCount() == 0; }); };
    ASSERT_TRUE(SignIn(live, connection));
    ASSERT_TRUE(live.RequestVoxaToken("LoaderPage"));
    ASSERT_TRUE(pump([&] { return !live.voxaToken.empty(); }));
    ASSERT_TRUE(live.RequestJokerStrategyHistory("907", false, "LoaderPage"));
    ASSERT_TRUE(pump([&] { return live.strategyHistory.Count() > 0; }));
    std::string symbols;
    for (size_t i = 0; i < live.strategyHistory.Count(); ++i)
        symbols += std::string(symbols.empty() ? "" : ",") + "\"" + live.strategyHistory.At(i)->symbol + "\"";
    ASSERT_TRUE(live.RequestCowbearMatch("{\"symbols\":[" + symbols + "]}", true, false, "LoaderPage"));
    ASSERT_TRUE(pump([&] { return live.cowbearMatchText.size() > 11; }));

    pageList->LoadVoxaPowerList(true);
    ASSERT_FALSE(pageList->Rows().empty());
    size_t entries = 0;
    for (const auto& row : pageList->Rows()) {
        EXPECT_TRUE(row->voxaRow);
        EXPECT_EQ(row->longShortTopic, "/topic/cowbear." + row->code);
        EXPECT_NE(pageList->longShortCodes.find("\"" + row->code + "\""), std::string::npos);
        ASSERT_FALSE(row->signalHistory.empty());
        EXPECT_TRUE(row->signalHistory.front().firstOfDay);
        EXPECT_EQ(row->alertDate, row->signalHistory.front().date);
        entries += row->signalHistory.size();
    }
    EXPECT_LE(entries, live.strategyHistory.Count());
    // The list starts its match chain with the loaded codes: the power
    // match goes to the demo and comes back.
    EXPECT_FLOAT_EQ(pageList->matchChain.Countdown(ViewStockUI::PowerMatchStep), 0.1f);
    pageList->SetVisible(true);
    Frames(0.05f, 4);
    EXPECT_LE(pageList->matchChain.Countdown(ViewStockUI::PowerMatchStep), 0);
    ASSERT_TRUE(settle());

    // Faulted match replies: the list keeps a usable state, with its no-data
    // label when nothing is left to show.
    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(DemoCenter::SendControl(connection, DemoCenter::FaultPath("voxaApi/api/cowbear/match/" +
                                                                                  live.strategyHistory.At(0)->symbol,
                                                                              fault),
                                            pump));
        ASSERT_TRUE(live.RequestCowbearMatch("{\"symbols\":[" + symbols + "]}", true, false, "LoaderPage"));
        ASSERT_TRUE(settle());
        Frames(0.05f, 2);
        live.cowbearMatchText = live.cowbearMatchText.substr(0, live.cowbearMatchText.size() / 2);
        pageList->LoadVoxaPowerData();
        pageList->LayoutRows();
        EXPECT_EQ(pageList->Label(ViewStockUI::NoDataLabel)->Visible, pageList->Rows().empty());
    }
    DemoCenter::SendControl(connection, DemoCenter::kClearFaults, pump);
    page->Release();
    Frame(0);
    MainFrameUI::SetDataCenter(center.get());
    GameCenter::Platform() = GameCenter::PlatformHooks();
    Profile::Current = nullptr;
}

// The list's match replies come again every minute in trading hours, mostly
// with the same figures: such a reply, with the end of its wait, draws no
// frame; one that changes a shown row's mark does.
TEST_F(StockListDemoTest, AMatchReplyDrawsOnlyWhenItChangesARow)
{
    ASSERT_TRUE(Demo().Ready()) << "the demo service did not start";
    ClockSourceScope clock(DemoClock);
    Profile profile(documents + "/");
    Profile::Current = &profile;
    auto* page = new LoaderPage();
    ASSERT_TRUE(page->Create(false));
    ViewStockUI* pageList = page->GetStockList();
    ASSERT_NE(pageList, nullptr);
    UseDemoSettings();
    HTTPConnectionImp connection;
    GameCenter live(nullptr, &connection);
    MainFrameUI::SetDataCenter(&live);
    auto pump = [&](const std::function<bool()>& done) { return Pump(connection, done); };
    auto settle = [&] { return pump([&] { return connection.InFlightCount() == 0; }); };
    ASSERT_TRUE(SignIn(live, connection));
    ASSERT_TRUE(live.RequestVoxaToken("LoaderPage"));
    ASSERT_TRUE(pump([&] { return !live.voxaToken.empty(); }));
    ASSERT_TRUE(live.RequestJokerStrategyHistory("907", false, "LoaderPage"));
    ASSERT_TRUE(pump([&] { return live.strategyHistory.Count() > 0; }));
    std::string symbols;
    for (size_t i = 0; i < live.strategyHistory.Count(); ++i)
        symbols += std::string(symbols.empty() ? "" : ",") + "\"" + live.strategyHistory.At(i)->symbol + "\"";
    ASSERT_TRUE(live.RequestCowbearMatch("{\"symbols\":[" + symbols + "]}", true, false, "LoaderPage"));
    ASSERT_TRUE(pump([&] { return live.cowbearMatchText.size() > 11; }));
    // The chain's turn: power, long/short and grade matches, one after another.
    const auto runChain = [&] {
        for (int i = 0; i < 6; ++i) {
            Frames(0.05f, 4);
            ASSERT_TRUE(settle());
        }
    };
    pageList->SetVisible(true);
    Frame(0);
    // In trading hours of a trading day the chain comes again every period.
    ASSERT_TRUE(live.RequestDataToken());
    ASSERT_TRUE(pump([&] { return !live.dataTokenInFlight && !live.dataToken.empty(); }));
    ASSERT_TRUE(live.RequestIsTradingDay(false, "LoaderPage"));
    ASSERT_TRUE(pump([&] { return live.isTradingDay; }));
    pageList->LoadVoxaPowerList(true);
    runChain();
    MyStockInfo* longRow = nullptr;
    for (const auto& row : pageList->Rows())
        if (row->code == "1514")
            longRow = row.get();
    ASSERT_NE(longRow, nullptr);
    ASSERT_TRUE(longRow->shown);
    ASSERT_EQ(longRow->matchSide, 1) << "the demo matches 1514 long";

    // Whether the chain's next turn, a period later, marks the window.
    const auto nextTurnMarks = [&] {
        const float wait = pageList->matchChain.Countdown(ViewStockUI::PowerMatchStep);
        EXPECT_GT(wait, 0) << "the match chain does not come again in trading hours";
        const uint64_t before = RedrawGeneration();
        Frame(wait);
        runChain();
        return RedrawGeneration() != before;
    };
    EXPECT_FALSE(nextTurnMarks()) << "the same figures again drew the window";
    EXPECT_EQ(longRow->matchSide, 1);
    // The row showed no match: the reply's match is drawn.
    longRow->matchSide = 0;
    EXPECT_TRUE(nextTurnMarks()) << "a changed match was not drawn";
    EXPECT_EQ(longRow->matchSide, 1);
    EXPECT_FALSE(nextTurnMarks());

    MainFrameUI::SetDataCenter(center.get());
    page->Release();
    Frame(0);
    GameCenter::Platform() = GameCenter::PlatformHooks();
    Profile::Current = nullptr;
}

// The partner's treasure lists and volume surges of the demo, through the
// data center's requests, into the list's rows.
TEST_F(StockListDemoTest, TreasureListsAndSurgesOfTheDemoFillTheList)
{
    ASSERT_TRUE(Demo().Ready()) << "the demo service did not start";
    ClockSourceScope clock(DemoClock);
    UseDemoSettings();
    HTTPConnectionImp connection;
    GameCenter live(nullptr, &connection);
    MainFrameUI::SetDataCenter(&live);
    ASSERT_TRUE(SignIn(live, connection));
    ASSERT_TRUE(live.RequestTreasureStocks(false, "ViewStockUI"));
    ASSERT_TRUE(Pump(connection, [&] { return live.treasureStocks1.Count() > 0; }));
    ASSERT_TRUE(live.RequestTreasureStocks121(false, "ViewStockUI"));
    ASSERT_TRUE(Pump(connection, [&] { return live.treasureStocks2.Count() > 0; }));
    ASSERT_TRUE(live.RequestEnergySurgeFeed("ViewStockUI"));
    ASSERT_TRUE(Pump(connection, [&] { return live.energySurgeFeed.Count() > 0; }));

    list->LoadTreasureStocks(3);
    ASSERT_FALSE(list->Rows().empty());
    for (const auto& row : list->Rows()) {
        EXPECT_TRUE(row->listKind == 1 || row->listKind == 2) << row->code;
        EXPECT_EQ(row->alertDate, "2024/05/06") << row->code;
        EXPECT_EQ(row->alertTime.size(), 5u) << row->alertTime;
        EXPECT_EQ(row->signalHistory.size(), 1u);
    }
    list->LoadPlenSignals("{\"stocks\":[]}", true);
    EXPECT_FALSE(list->Rows().empty());
    for (const auto& row : list->Rows())
        EXPECT_FALSE(row->signalHistory.empty()) << row->code;
    MainFrameUI::SetDataCenter(center.get());
    GameCenter::Platform() = GameCenter::PlatformHooks();
}

// The lecturer's bond signals, the partner's strategy lists with their
// signal history and a broker's latest top-10 lists, each from the demo.
TEST_F(StockListDemoTest, LecturerBondsStrategyListsAndBrokerTopsOfTheDemoFillTheList)
{
    ASSERT_TRUE(Demo().Ready()) << "the demo service did not start";
    ClockSourceScope clock(DemoClock);
    ASSERT_TRUE(LoadMediaBondTable());
    UseDemoSettings();
    HTTPConnectionImp connection;
    GameCenter live(nullptr, &connection);
    MainFrameUI::SetDataCenter(&live);
    auto pump = [&](const std::function<bool()>& done) { return Pump(connection, done); };
    ASSERT_TRUE(SignIn(live, connection));

    // Today's bond signals: one row per stock of a shipped bond, the bond
    // named under it; unmatched signals are dimmed, and hidden on request.
    ASSERT_TRUE(live.RequestLecturerToken("ViewStockUI"));
    ASSERT_TRUE(pump([&] { return !live.lecturerToken.empty(); }));
    ASSERT_TRUE(live.RequestLecturerToday("cb01", "ViewStockUI", false));
    ASSERT_TRUE(pump([&] { return live.strategyHistory.Count() > 0; }));
    list->LoadZWStocks(true);
    ASSERT_FALSE(list->Rows().empty());
    EXPECT_EQ(list->skippedEntries, 0);
    size_t dimmed = 0;
    for (const auto& row : list->Rows()) {
        SCOPED_TRACE(row->code);
        ASSERT_EQ(row->bonds.size(), 1u);
        const auto* bond =
            dynamic_cast<ConvertibleBondPreset*>(ConvertibleBondPreset::Table().FindByKey(row->bondCodes));
        ASSERT_NE(bond, nullptr);
        EXPECT_EQ(bond->stockId, row->code);
        EXPECT_EQ(row->bonds[0].bondId, bond->cbId);
        EXPECT_EQ(row->bonds[0].name, bond->name);
        EXPECT_TRUE(row->bonds[0].listed);
        EXPECT_EQ(row->alertDate, "2024/05/06");
        EXPECT_TRUE(row->shown);
        dimmed += row->dimmed;
    }
    EXPECT_GT(dimmed, 0u);
    list->LoadZWStocks(false);
    for (const auto& row : list->Rows())
        EXPECT_EQ(row->shown, !row->dimmed) << row->code;

    // The partner's lists name their stocks by "stock_no": the data
    // center's reader takes it, and the list loader shows every listed one.
    ASSERT_TRUE(live.RequestVoxaToken("ViewStockUI"));
    ASSERT_TRUE(pump([&] { return !live.voxaToken.empty(); }));
    for (const char* id : { "PN_O_101", "PN_O_102", "PN_O_118" }) {
        SCOPED_TRACE(id);
        live.strategyStocks.Clear();
        ASSERT_TRUE(live.RequestPlenStockList(id, false, "ViewStockUI", 0));
        ASSERT_TRUE(pump([&] { return live.strategyStocks.Count() > 0; }));
        ASSERT_TRUE(pump([&] { return connection.InFlightCount() == 0; }));
        list->LoadSignalHistory(false, false, false, -1);
        ASSERT_EQ(list->Rows().size(), live.strategyStocks.Count());
        for (size_t i = 0; i < live.strategyStocks.Count(); ++i)
            EXPECT_EQ(list->Rows()[i]->code, live.strategyStocks.At(i)->symbol);
    }
    // A discipline strategy's five days of signals and its stocks: in
    // history mode each stock once, its signals in time order, each day
    // starting with a separator; in date mode
    // the stocks of the strategy's day; in list mode its stocks in order.
    ASSERT_TRUE(live.RequestDisciplineToken("ViewStockUI"));
    ASSERT_TRUE(pump([&] { return !live.disciplineToken.empty(); }));
    live.strategyHistory.Clear();
    ASSERT_TRUE(live.RequestLogicStrategyHistory("D1", 5, false, "ViewStockUI"));
    ASSERT_TRUE(pump([&] { return live.strategyHistory.Count() > 0; }));
    live.strategyStocks.Clear();
    ASSERT_TRUE(live.RequestLogicStrategy("D1", false, "ViewStockUI"));
    ASSERT_TRUE(pump([&] { return live.strategyStocks.Count() > 0; }));
    list->LoadSignalHistory(false, true, false, -1);
    ASSERT_FALSE(list->Rows().empty());
    EXPECT_EQ(list->skippedEntries, 0);
    size_t entries = 0;
    for (const auto& row : list->Rows()) {
        ASSERT_FALSE(row->signalHistory.empty()) << row->code;
        EXPECT_TRUE(row->signalHistory.front().firstOfDay);
        for (size_t i = 1; i < row->signalHistory.size(); ++i) {
            const auto& before = row->signalHistory[i - 1];
            const auto& entry = row->signalHistory[i];
            EXPECT_LT(before.date + before.time, entry.date + entry.time) << row->code;
            EXPECT_EQ(entry.firstOfDay, entry.date != before.date) << row->code;
        }
        entries += row->signalHistory.size();
    }
    EXPECT_EQ(entries, live.strategyHistory.Count());
    // The page asks for one day when it shows the strategy's day.
    live.strategyHistory.Clear();
    ASSERT_TRUE(live.RequestLogicStrategyHistory("D1", 1, false, "ViewStockUI"));
    ASSERT_TRUE(pump([&] { return live.strategyHistory.Count() > 0; }));
    list->LoadSignalHistory(true, false, false, 0);
    ASSERT_FALSE(list->Rows().empty());
    for (const auto& row : list->Rows()) {
        EXPECT_EQ(row->alertDate, "2024/05/06") << row->code;
        EXPECT_EQ(row->signalHistory.size(), 1u);
    }
    list->LoadSignalHistory(false, false, false, -1);
    EXPECT_EQ(list->Rows().size(), live.strategyStocks.Count());

    // A broker's latest top 10: bought stocks in red, sold in green.
    ASSERT_TRUE(live.RequestDataToken());
    ASSERT_TRUE(pump([&] { return !live.dataTokenInFlight && !live.dataToken.empty(); }));
    ASSERT_TRUE(live.RequestBrokerLatestTop10("9A00 永豐金", false, "ViewStockUI"));
    ASSERT_TRUE(pump([&] { return !live.brokerRankings.lists[0].empty(); }));
    std::vector<ViewStockUI::BrokerEntry> tops;
    for (int side = 0; side < 2; ++side)
        for (const auto& entry : live.brokerRankings.lists[side])
            tops.push_back({ entry.symbol, entry.total });
    ASSERT_EQ(tops.size(), 20u);
    list->LoadBrokerStocks(tops);
    ASSERT_FALSE(list->Rows().empty());
    for (const auto& row : list->Rows()) {
        const auto top = std::find_if(tops.begin(), tops.end(), [&](const auto& t) { return t.code == row->code; });
        ASSERT_NE(top, tops.end());
        SCOPED_TRACE(row->code + " " + std::to_string(top->netShares));
        EXPECT_EQ(row->brokerColor, top->netShares > 0 ? 0x3b3be1u : 0x31a931u);
        EXPECT_EQ(row->brokerText.rfind(GetText(top->netShares > 0 ? 52 : 53), 0), 0u);
        EXPECT_NE(row->brokerText.find(GetText(16, std::abs(top->netShares / 1000))), std::string::npos);
    }
    ConvertibleBondPreset::Table().Clear();
    MainFrameUI::SetDataCenter(center.get());
    GameCenter::Platform() = GameCenter::PlatformHooks();
}

// The watch list as a member reads it: the sort buttons in their order
// over the rows, and each row's figures in their places, as the demo's match
// and buy/sell replies give them (the feed brings the same quote): a rise
// and a net buy in red, a fall and a net sell in green.
TEST_F(StockListDemoTest, EachRowReadsTheDemosFiguresInTheirPlacesAndColours)
{
    ASSERT_TRUE(Demo().Ready()) << "the demo service did not start";
    ClockSourceScope clock(DemoClock);
    UseDemoSettings();
    HTTPConnectionImp connection;
    GameCenter live(nullptr, &connection);
    MainFrameUI::SetDataCenter(&live);
    const std::vector<std::string> codes { "2330", "2317", "2603", "2454", "1101" };
    std::map<std::string, Quote> quotes;
    ASSERT_TRUE(ShowDemoRows(live, connection, codes, quotes));
    const DrawnFrame frame = DrawFrameTextColours(*display, *manager);
    EXPECT_TRUE(RowReads(frame, frame.Find("漲跌幅"),
                         { { "漲跌幅" }, { "成交量" }, { "買賣差" }, { "期貨" }, { "EPS" }, { "本益比" } }));
    auto sign = [](double v) { return v > 0 ? CellWant::kRise : v < 0 ? CellWant::kFall : CellWant::kFlat; };
    size_t from = 0, rises = 0, falls = 0;
    for (const std::string& code : codes) {
        SCOPED_TRACE(code);
        const MyStockInfo* row = RowOf(code);
        ASSERT_NE(row, nullptr);
        const size_t name = frame.Find(row->name, from);
        ASSERT_LT(name, frame.texts.size()) << frame.Joined();
        const size_t index = size_t(&code - &codes[0]);
        const size_t next = index + 1 == codes.size() ? frame.texts.size() : frame.Find(RowOf(codes[index + 1])->name, name);
        const Quote& q = quotes[code];
        const double change = std::round((q.price - q.reference) * 100) / 100;
        const double percent = std::round(change / q.reference * 10000) / 100;
        const std::string changeText = change > 0   ? PrintfText("+%.2f(+%.2f%%)▲", change, percent)
                                       : change < 0 ? PrintfText("%.2f(%.2f%%)▼", change, percent)
                                                    : std::string("0.00(0.00%)");
        rises += change > 0;
        falls += change < 0;
        // The price over its change, in the change's colour, right of the name.
        const size_t price = frame.Find(PrintfText("%.2f ", q.price), name);
        ASSERT_LT(price, next) << frame.Joined();
        EXPECT_TRUE(RowReads(frame, price,
                             { { PrintfText("%.2f ", q.price), sign(change) },
                               { changeText, sign(change), CellWant::kNextLine } }));
        EXPECT_GT(frame.texts[price].x, frame.texts[name].x);
        // The day's volume in lots under them, in neither colour.
        const size_t volume = frame.Find(std::to_string(q.total) + "張", price);
        ASSERT_LT(volume, next) << frame.Joined();
        EXPECT_TRUE(RowReads(frame, volume, { { std::to_string(q.total) + "張", CellWant::kFlat } }));
        EXPECT_GT(frame.texts[volume].y, frame.texts[price + 1].y);
        // 買賣差: the net of the demo's buy and sell amounts, left of the price.
        double buy = 0, sell = 0;
        ASSERT_TRUE(GetRealtimeStockStore().GetOrCreate(code)->GetBuySellAmount(buy, sell));
        std::string amount;
        FormatAmountWithUnit(amount, 2, false, std::fabs(buy - sell));
        const std::string funds = (buy > sell ? "買超 " : buy < sell ? "賣超 " : "資金 ") + amount;
        const size_t flow = frame.Find(funds, name);
        ASSERT_LT(flow, next) << funds << " in " << frame.Joined();
        EXPECT_TRUE(RowReads(frame, flow, { { funds, buy == sell ? CellWant::kFlat : sign(buy - sell) } }));
        EXPECT_LT(frame.texts[flow].x, frame.texts[price].x);
        from = name + 1;
    }
    EXPECT_GT(rises, 0u);
    EXPECT_GT(falls, 0u);
    MainFrameUI::SetDataCenter(center.get());
    GameCenter::Platform() = GameCenter::PlatformHooks();
}

// The texts `which` draws under 9 window pixels tall in a window of
// `width` x `height`, as the program scales texts and lays a screen out on a
// resize; "" when none is.
std::string TextsUnderNinePixels(ShapeDisplay& display, UIManager& manager, ViewStockUI& which, int32_t width,
                                 int32_t height, int32_t& drawn)
{
    const Letterbox box = Letterbox::Of(width, height, false);
    const float textScale = float(width) / float(DesignSize::Width);
    display.SetTextScale(textScale, textScale);
    display.ClearTextCache();
    which.Resize(ScaleSize(478, box.ratioX), ScaleSize(764, box.ratioY));
    which.LayoutRows();
    const DrawnFrame frame = DrawFrameTextColours(display, manager, width, height);
    display.SetTextScale(1, 1);
    display.ClearTextCache();
    int32_t x = 0, y = 0, w = 0, h = 0;
    which.GetPosition(x, y);
    which.GetClientSize(w, h);
    std::string small;
    drawn = 0;
    for (const DrawnText& text : frame.texts) {
        if (text.x < x || text.x >= x + w || text.y < y || text.y >= y + h)
            continue;
        ++drawn;
        if (text.pixels < float(kSmallestTextPixels))
            small += PrintfText("\"%s\" %.1f px, ", text.text.c_str(), double(text.pixels));
    }
    return small;
}

// On the common laptop's screen (1366 x 768) every text of the list is drawn
// at least 9 window pixels tall: the rows with their mini charts' prices and
// funds, the headings too.
TEST_F(StockListDemoTest, EveryTextOfTheListIsAtLeastNinePixelsTallOnALaptopScreen)
{
    ASSERT_TRUE(Demo().Ready()) << "the demo service did not start";
    ClockSourceScope clock(DemoClock);
    UseDemoSettings();
    HTTPConnectionImp connection;
    GameCenter live(nullptr, &connection);
    MainFrameUI::SetDataCenter(&live);
    const std::vector<std::string> codes { "2330", "2317", "2603", "2454", "1101" };
    std::map<std::string, Quote> quotes;
    ASSERT_TRUE(ShowDemoRows(live, connection, codes, quotes));
    int32_t drawn = 0;
    EXPECT_EQ(TextsUnderNinePixels(*display, *manager, *list, 1366, 768, drawn), "") << "the quote list";
    // The headings, each row's name, code, price, change, volume and funds.
    EXPECT_GE(drawn, 6 + 6 * int32_t(codes.size()));
    MainFrameUI::SetDataCenter(center.get());
    GameCenter::Platform() = GameCenter::PlatformHooks();
}

} // namespace
