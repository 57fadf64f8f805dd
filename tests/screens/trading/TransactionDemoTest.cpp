// The trading screen against the demo service and its broker, on a real GL
// context: the load chain fills the holdings and the day's orders, the
// account topic is subscribed, and the member's orders go the whole road:
// an order confirmed twice fast is placed once, acknowledged (RN) and filled
// (RF) with the holding moved; a working order is changed (RR) and
// cancelled (RC); an order the service turns down on the topic and a
// placing answered with a 500 each show their error and add no order.
#include "support/DrawnTexts.h"
#include "support/FeedTicks.h"
#include "support/ScreenDemoFixture.h"
#include "TakeMessageBox.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "datacenter/records/OrderRecords.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/core/TaskScheduler.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "net/FeedEnvironment.h"
#include "net/HTTPRequest.h"
#include "net/LumenfallStockStomp.h"
#include "net/NydraStockStompClient.h"
#include "net/PeerProcess.h"
#include "net/PlendorStomp.h"
#include "net/RealtimeStockStore.h"
#include "platform/linux/StateReport.h"
#include "screens/trading/TransactionDialogs.h"
#include "screens/trading/TransactionUI.h"
#include "ui/MessageBoxUI.h"
#include "globalfunc/NumberFormat.h"
#include "graphics/controls/VCListBox.h"
#include "support/DrawnTexts.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>

namespace {

const std::string kDemoSettings = std::string(VC_MEDIA_DIR) + "/../demo/client_settings.xml";

// A demo service of this program whose feeds run: the orders its back
// office takes are reported on its broker's account topic, so the screen's
// requests and its feeds go to this one service.
PeerProcess& TradingDemoPeer()
{
    static std::unique_ptr<PeerProcess> peer = [] {
        unsetenv("VC_DEMO_NO_FEEDS");
        auto p = std::make_unique<PeerProcess>(PeerScript("demo_peer.py"), 120000);
        setenv("VC_DEMO_NO_FEEDS", "1", 1);
        return p;
    }();
    return *peer;
}

class TransactionDemo : public FrameScreenDemo {
protected:
    TransactionDemo()
    {
        demo.folder = "trading";
        demo.stringTable = true;
        demo.signIn = false; // at the service with feeds, below
    }
    void SetUp() override
    {
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(TradingDemoPeer().Ready()) << "the demo service with feeds did not start";
        WriteSettings(TradingDemoPeer().Port("http_port"), kDemoSettings);
        ASSERT_TRUE(SignIn());
        ASSERT_FALSE(center->memberInfo.broker_account.empty());
        // One worker per feed pool: a client that waits never holds up another.
        ASSERT_TRUE(scheduler.Start(3));
        SetFeedScheduler(&scheduler);
        PlendorStomp::PoolCreate();
        LumenfallStockStomp::PoolCreate();
        NydraStockStompClient::PoolCreate();
        screen = new TransactionUI();
        screen->SetInitialOrder("2330", 0, -1);
        ASSERT_TRUE(screen->Create(true));
        // The screen takes its messages first, as the window's front screen.
        screen->Activate(true);
    }
    void TearDown() override
    {
        if (screen && !screen->IsReleased())
            screen->Release();
        context->Manager()->Update(0);
        PlendorStomp::PoolClose(false);
        LumenfallStockStomp::PoolClose(false);
        NydraStockStompClient::PoolClose(false);
        PlendorStomp::ClearLastMessages();
        PlendorStomp::PoolDestroy();
        LumenfallStockStomp::PoolDestroy();
        NydraStockStompClient::PoolDestroy();
        SetFeedScheduler(nullptr);
        scheduler.Stop();
        WriteSettings(HttpPort(), kDemoSettings);
        FrameScreenDemo::TearDown();
    }

    // Frames of the window with the feeds and transfers moved on, until
    // `done`; false after the time-out (an upper bound only). Each frame
    // takes the time that really passed: the feeds measure the server's
    // heart-beats by it.
    bool Run(const std::function<bool()>& done, int timeoutMs = 30000)
    {
        using Clock = std::chrono::steady_clock;
        const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        FeedTicks feedTicks;
        while (Clock::now() < end) {
            const float seconds = feedTicks.Next();
            PlendorStomp::PoolTick(seconds);
            LumenfallStockStomp::PoolTick(seconds);
            NydraStockStompClient::PoolTick(seconds);
            context->Manager()->Update(seconds);
            if (done())
                return true;
            connection->Wait(10);
        }
        return false;
    }
    void Click(VisualComponent* control)
    {
        ASSERT_NE(control, nullptr);
        const int32_t x = control->Left + control->Width / 2;
        const int32_t y = control->Top + control->Height / 2;
        UIManager* manager = context->Manager();
        manager->HandleInput(UIManager::PointerMove, x, y);
        manager->HandleInput(UIManager::LeftDown, x, y);
        manager->HandleInput(UIManager::LeftUp, x, y);
    }
    template<typename T = VisualComponent>
    static T* ControlOf(UI* ui, const char* name)
    {
        VCObject* entry = ui->Controls().FindByName(name);
        return entry ? dynamic_cast<T*>(entry->GetComponent()) : nullptr;
    }
    // The screen hidden and shown again, in front.
    void ShowAgain()
    {
        screen->SetVisible(false);
        screen->SetVisible(true);
        screen->Activate(true);
    }
    // Arms a fault at the service with feeds; true when it took it.
    bool ArmTradingFault(const std::string& path, const std::string& fault)
    {
        // A reading of the day's orders after an order that was taken, still
        // to come or on its way, would take the fault meant for the next step.
        if (!Run([&] { return !screen->RefreshingOrders() && connection->InFlightCount() == 0; }))
            return false;
        const std::string url = "http://127.0.0.1:" + std::to_string(TradingDemoPeer().Port("http_port")) + "/" +
                                FaultPath(path, fault);
        auto request = RefPtr<HTTPRequest>::Adopt(new HTTPRequest(url, true, false));
        if (!connection->Start(request.Get()))
            return false;
        PumpUntil([&] { return request->status >= HTTPRequest::Done; });
        return request->status == HTTPRequest::Done && request->code == 200;
    }
    std::string TakeMessageBox() { return ::TakeMessageBox(*screen); }
    // Confirms an order of `units` at the price in the price field, pressing
    // the dialog's Ok `presses` times; false when the dialog did not show.
    bool Confirm(int32_t units, int presses = 1)
    {
        ControlOf<VCEdit>(screen, "NumberEdit")->SetText(std::to_string(units));
        Click(ControlOf(screen, "ConfirmButton"));
        TransactionOrderUI* dialog = screen->GetOrderDialog();
        if (!dialog || !dialog->IsVisible())
            return false;
        for (int i = 0; i < presses; ++i)
            Click(ControlOf(dialog, "OkButton"));
        return true;
    }
    const trading::OrderRow* OrderOf(const std::string& oid) const
    {
        for (const auto& row : screen->Orders())
            if (row->oid == oid)
                return row.get();
        return nullptr;
    }
    int32_t SharesOf(const std::string& code) const
    {
        for (const auto& row : screen->Holdings())
            if (row->code == code)
                return row->shares;
        return 0;
    }
    // The order ids of the data center's order list.
    std::set<std::string> OrderIds() const
    {
        std::set<std::string> ids;
        for (const auto& row : screen->Orders())
            ids.insert(row->oid);
        return ids;
    }
    std::string NewOrderId(const std::set<std::string>& before) const
    {
        for (const auto& row : screen->Orders())
            if (!before.count(row->oid))
                return row->oid;
        return std::string();
    }

    // The broker's subscriptions to `destination` (the demo's
    // demo-broker/destinations), or -1 when it did not answer.
    int BrokerSubscriptions(const std::string& destination)
    {
        const std::string url =
            "http://127.0.0.1:" + std::to_string(TradingDemoPeer().Port("http_port")) + "/demo-broker/destinations";
        auto request = RefPtr<HTTPRequest>::Adopt(new HTTPRequest(url, true, false));
        if (!connection->Start(request.Get()))
            return -1;
        Run([&] { return request->status >= HTTPRequest::Done; }, kReplyTimeoutMs);
        DataNode tree;
        if (request->status != HTTPRequest::Done || !ParseCappedJson(std::string(request->ReplyText()), tree, 100000))
            return -1;
        const DataNode* found = tree.FindChild(destination.c_str());
        return found ? std::atoi(found->value.c_str()) : 0;
    }
    // Whether a client of the account pool has a SUBSCRIBE of `destination`
    // out, confirmed or not.
    static bool PoolSubscribed(const std::string& destination)
    {
        RefMutexLock hold(PlendorPool().Lock());
        for (const auto& client : PlendorPool().Clients()) {
            const std::vector<std::string> live = client->LiveDestinations();
            if (std::find(live.begin(), live.end(), destination) != live.end())
                return true;
        }
        return false;
    }

    TaskScheduler scheduler;
    TransactionUI* screen { nullptr }; // the manager's
};

// The two lists as the member reads them after the load chain, each figure
// under its heading: the demo account's first orders of the day (O001, a
// buy of 2330 of 5 units less 1, filled 2 and 1 at the day's price and half
// a dollar under it; O002, a sale of 1 unit of 2317 filled at its price),
// the side in its colour; and the holdings, each the position of the reply
// moved by the fills of the order list, at the live price, the profit and
// its rate in their sign's colour, and their totals.
TEST_F(TransactionDemo, TheHoldingsAndOrdersListsReadEachFigureUnderItsHeading)
{
    ASSERT_TRUE(Run([&] {
        return screen->AccountSubscribed() && screen->Holdings().size() >= 2 && screen->Orders().size() >= 2 &&
               screen->Quote().limitUp > 0;
    }));
    // A few quote rounds more: every holding is priced by the feed.
    const size_t quotes = Count(QuoteMessage::kQuote);
    ASSERT_TRUE(Run([&] { return Count(QuoteMessage::kQuote) > quotes + 2; }));
    const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
    using C = CellWant;
    struct Position {
        std::string code, name;
        int32_t shares;
        double cost, price;
    };
    std::map<std::string, Position> positions;
    {
        RefMutexLock lock(center->inventory.mutex());
        for (GameCenter::InventoryData* r : center->inventory.Records())
            positions[r->stock_code] = { r->stock_code, r->stock_name, r->amt, r->amt_cost, r->price };
    }
    ASSERT_TRUE(positions.count("2330") && positions.count("2317"));
    auto money = [](double v) {
        std::string text;
        FormatDecimal(0, text, v);
        return text;
    };
    // A column's left and right edges in a list of its heading.
    auto edges = [](const VCListBox& list) {
        std::vector<int32_t> e { list.Left };
        for (int32_t w : list.ColumnWidths)
            e.push_back(e.back() + w);
        return e;
    };
    // Each heading, then each row of (column, cell) from `first`, in its
    // column and in heading order.
    auto readsUnder = [&](const VCListBox& list, const std::vector<int32_t>& columns,
                          const std::vector<std::string>& headings, const std::string& first,
                          const std::vector<std::pair<size_t, CellWant>>& cells) {
        for (size_t c = 0; c < headings.size(); ++c) {
            // The heading on the list's own header band.
            size_t at = frame.Find(headings[c]);
            while (at < frame.texts.size() &&
                   (frame.texts[at].y < list.Top - 2 || frame.texts[at].y >= list.Top + list.HeaderHeight))
                at = frame.Find(headings[c], at + 1);
            ASSERT_LT(at, frame.texts.size()) << headings[c];
            EXPECT_GE(frame.texts[at].x, columns[c]) << headings[c];
            EXPECT_LT(frame.texts[at].x, columns[c + 1]) << headings[c];
        }
        size_t at = frame.Find(first);
        while (at < frame.texts.size() && frame.texts[at].x < columns.front())
            at = frame.Find(first, at + 1);
        ASSERT_LT(at, frame.texts.size()) << first << " in " << frame.Joined();
        const std::vector<DrawnText> line = LineCellsLeftToRight(frame.texts, at, columns.front(), 6, columns.back());
        std::vector<CellWant> wants;
        for (const auto& cell : cells)
            wants.push_back(cell.second);
        EXPECT_TRUE(RowReads(line, 0, wants));
        EXPECT_EQ(line.size(), cells.size());
        for (size_t k = 0; k < cells.size() && k < line.size(); ++k) {
            EXPECT_GE(line[k].x, columns[cells[k].first]) << line[k].text;
            EXPECT_LT(line[k].x, columns[cells[k].first + 1]) << line[k].text;
        }
    };

    // The orders, on the prices the reply's positions carry (the demo's day).
    auto* orders = ControlOf<VCListBox>(screen, "RequestListBox");
    ASSERT_TRUE(orders && orders->ColumnWidths.size() == 10u);
    const std::vector<int32_t> orderColumns = edges(*orders);
    const std::vector<std::string> orderHeadings = { "買賣", "操作", "代號", "名稱", "委託股數",
                                                     "委託價", "成交金額", "成交股數", "未成交", "成交進度" };
    const double p1 = positions["2330"].price, p2 = positions["2317"].price;
    // An order's price as its new order's request names it: a limit
    // order's price, any other the market's text.
    auto priceOf = [&](const std::string& oid) {
        RefPtr<GameCenter::OrderData> order = center->orders.FindByName(oid);
        RefPtr<GameCenter::Requests> placed = order ? order->requests.At(0) : RefPtr<GameCenter::Requests>();
        return placed && placed->ot == "L" ? GetText(9, placed->px) : GetText(147);
    };
    // O001 can still be changed (4 units, 3 filled), not cancelled.
    auto* change = ControlOf<VCButton>(screen, "EditButton");
    ASSERT_NE(change, nullptr);
    {
        SCOPED_TRACE("orders");
        readsUnder(*orders, orderColumns, orderHeadings, GetText(651),
                   { { 0, { GetText(651), C::kRise } }, { 1, { change->Caption, C::kFlat } },
                     { 2, { "2330", C::kFlat } }, { 3, { "台積電", C::kFlat } }, { 4, { "4000", C::kFlat } },
                     { 5, { priceOf("O001"), C::kFlat } }, { 6, { money(3000 * p1 - 500), C::kFlat } },
                     { 7, { "3000", C::kFlat } }, { 8, { "1000", C::kFlat } } });
        readsUnder(*orders, orderColumns, orderHeadings, GetText(652),
                   { { 0, { GetText(652), C::kFall } }, { 2, { "2317", C::kFlat } }, { 3, { "鴻海", C::kFlat } },
                     { 4, { "1000", C::kFlat } }, { 5, { priceOf("O002"), C::kFlat } },
                     { 6, { money(1000 * p2), C::kFlat } }, { 7, { "1000", C::kFlat } },
                     { 8, { "0", C::kFlat } } });
    }
    // Every order row moves its stock's position by what it filled: a buy
    // adds its shares and their amount, a sale takes them off.
    auto figure = [](std::string text) {
        text.erase(std::remove(text.begin(), text.end(), ','), text.end());
        return std::atof(text.c_str());
    };
    size_t rows = 0;
    for (size_t i = 0; i < frame.texts.size(); ++i) {
        const DrawnText& t = frame.texts[i];
        const bool buy = t.text == GetText(651), sale = t.text == GetText(652);
        if ((!buy && !sale) || t.x < orderColumns[0] || t.x >= orderColumns[1] || t.y < orders->Top)
            continue;
        ++rows;
        const std::vector<DrawnText> row = LineCellsLeftToRight(frame.texts, i, orderColumns.front(), 6,
                                                                orderColumns.back());
        ASSERT_GE(row.size(), 8u);
        const DrawnText& symbol = row[row.size() - 7];
        ASSERT_TRUE(positions.count(symbol.text)) << symbol.text;
        Position& p = positions[symbol.text];
        p.shares += int32_t(figure(row[row.size() - 2].text)) * (buy ? 1 : -1);
        p.cost += figure(row[row.size() - 3].text) * (buy ? 1 : -1);
    }
    EXPECT_EQ(rows, screen->Orders().size()) << "every order drawn";

    auto* holdings = ControlOf<VCListBox>(screen, "StockListBox");
    ASSERT_TRUE(holdings && holdings->ColumnWidths.size() == 9u);
    const std::vector<int32_t> holdingColumns = edges(*holdings);
    const std::vector<std::string> holdingHeadings = { "代號", "名稱", "股數", "均價", "成本",
                                                       "現價", "市值", "損益", "報酬率%" };
    auto sign = [](double v) { return v > 0 ? C::kRise : v < 0 ? C::kFall : C::kFlat; };
    double totalCost = 0, totalValue = 0;
    for (const char* code : { "2330", "2317" }) {
        SCOPED_TRACE(code);
        const Position& p = positions[code];
        // The price the feed gave, as drawn under 現價.
        size_t at = frame.Find(code);
        while (at < frame.texts.size() && frame.texts[at].x >= holdingColumns.back())
            at = frame.Find(code, at + 1);
        const std::vector<DrawnText> line =
            LineCellsLeftToRight(frame.texts, at, holdingColumns.front(), 6, holdingColumns.back());
        ASSERT_EQ(line.size(), 9u) << frame.Joined();
        const double price = std::atof(line[5].text.c_str());
        ASSERT_GT(price, 0) << line[5].text;
        const double value = price * p.shares, profit = value - p.cost;
        totalCost += p.cost;
        totalValue += value;
        readsUnder(*holdings, holdingColumns, holdingHeadings, code,
                   { { 0, { p.code, C::kFlat } }, { 1, { p.name, C::kFlat } }, { 2, { money(p.shares), C::kFlat } },
                     { 3, { GetText(9, p.cost / p.shares), C::kFlat } }, { 4, { money(p.cost), C::kFlat } },
                     { 5, { GetText(9, price), C::kFlat } }, { 6, { money(value), C::kFlat } },
                     { 7, { money(profit), sign(profit) } }, { 8, { GetText(9, profit / p.cost * 100), sign(profit) } } });
    }
    // The totals row: cost, value, profit and rate under their headings.
    auto* totals = ControlOf<VCListBox>(screen, "TotalListBox");
    ASSERT_NE(totals, nullptr);
    const double profit = totalValue - totalCost;
    const size_t at = frame.Find(money(totalCost));
    ASSERT_LT(at, frame.texts.size()) << frame.Joined();
    const std::vector<DrawnText> line =
        LineCellsLeftToRight(frame.texts, at, holdingColumns[4], 6, holdingColumns.back());
    EXPECT_TRUE(RowReads(line, 0,
                         { { money(totalCost), C::kFlat }, { money(totalValue), C::kFlat },
                           { money(profit), sign(profit) }, { GetText(9, profit / totalCost * 100), sign(profit) } }));
    const size_t columnOf[4] = { 4, 6, 7, 8 };
    for (size_t k = 0; k < 4 && k < line.size(); ++k) {
        EXPECT_GE(line[k].x, holdingColumns[columnOf[k]]) << line[k].text;
        EXPECT_LT(line[k].x, holdingColumns[columnOf[k] + 1]) << line[k].text;
    }
}

TEST_F(TransactionDemo, OrdersArePlacedFilledChangedCancelledAndRefusedThroughTheAccountTopic)
{
    // The chain: pools, positions, the day's orders, then the account topic;
    // the quote gives the day's limits.
    ASSERT_TRUE(Run([&] {
        return screen->AccountSubscribed() && !screen->Holdings().empty() && !screen->Orders().empty() &&
               screen->Quote().limitUp > 0 && screen->Quote().limitDown > 0;
    })) << "topic " << screen->AccountTopic() << " holdings " << screen->Holdings().size() << " orders "
        << screen->Orders().size() << " limit-up " << screen->Quote().limitUp;
    EXPECT_EQ(screen->AccountTopic(), "/topic/account." + center->memberInfo.broker_account);
    EXPECT_EQ(TakeMessageBox(), "");
    // A quote round more, so that the broker has the topic's subscription
    // before the first order is reported on it.
    const double firstUp = screen->Quote().limitUp;
    size_t quotes = Count(QuoteMessage::kQuote);
    ASSERT_TRUE(Run([&] { return Count(QuoteMessage::kQuote) > quotes + 2; }));
    EXPECT_EQ(screen->Quote().limitUp, firstUp);
    EXPECT_EQ(screen->Exchange(), "tse");

    // A buy at the limit-up price, Ok pressed twice fast: one order, taken
    // and filled whole, and the holding grows by its shares.
    const int32_t heldBefore = SharesOf("2330");
    const size_t checksBefore = center->orderChecks.Count();
    std::set<std::string> before = OrderIds();
    Click(ControlOf(screen, "BullButton"));
    ASSERT_TRUE(Confirm(2, 2));
    EXPECT_TRUE(screen->OrderInFlight());
    std::string oid;
    ASSERT_TRUE(Run([&] {
        oid = NewOrderId(before);
        const trading::OrderRow* row = OrderOf(oid);
        return !screen->OrderInFlight() && row && row->filled == 2;
    })) << "no fill of the new order " << oid << ": filled " << (OrderOf(oid) ? OrderOf(oid)->filled : -1) << " in flight " << screen->OrderInFlight() << " acknowledged "
        << center->orderChecks.Count() - checksBefore << " queued " << screen->QueuedAccountMessages()
        << " subscribed " << screen->AccountSubscribed() << " last body "
        << PlendorStomp::GetLastMessage(screen->AccountTopic());
    EXPECT_EQ(center->orderChecks.Count(), checksBefore + 1);
    EXPECT_EQ(screen->Orders().size(), before.size() + 1);
    EXPECT_EQ(SharesOf("2330"), heldBefore + 2000);
    EXPECT_FALSE(OrderOf(oid)->canCancel);
    EXPECT_FALSE(OrderOf(oid)->canChange);
    EXPECT_EQ(TakeMessageBox(), "");

    // A buy of 3 units at the limit-down price keeps working; its price is
    // raised one tick, then it is cancelled.
    ASSERT_LT(screen->Quote().limitDown, screen->Quote().refPrice);
    before = OrderIds();
    Click(ControlOf(screen, "BearButton"));
    ASSERT_TRUE(Confirm(3));
    ASSERT_TRUE(Run([&] {
        oid = NewOrderId(before);
        return !screen->OrderInFlight() && OrderOf(oid);
    }));
    const trading::OrderRow working = *OrderOf(oid);
    EXPECT_EQ(working.quantity, 3);
    EXPECT_EQ(working.filled, 0);
    EXPECT_TRUE(working.canCancel);
    EXPECT_TRUE(working.canChange);

    screen->OpenEditDialog(working);
    TransactionEditUI* edit = screen->GetEditDialog();
    ASSERT_TRUE(edit->IsVisible());
    edit->SelectType(ControlOf<VCButton>(edit, "TypeButton1"));
    edit->OnStepUp();
    ASSERT_TRUE(edit->OkEnabled());
    const double raised = edit->NewPrice();
    EXPECT_GT(raised, working.price);
    Click(ControlOf(edit, "OkButton"));
    ASSERT_TRUE(Run([&] { return !screen->OrderInFlight() && OrderOf(oid) && std::fabs(OrderOf(oid)->price - raised) < 0.001; }))
        << "price " << (OrderOf(oid) ? OrderOf(oid)->price : -1) << " wanted " << raised << " in flight "
        << screen->OrderInFlight() << " box " << TakeMessageBox() << " edit shown " << edit->IsVisible()
        << " body " << PlendorStomp::GetLastMessage(screen->AccountTopic());
    EXPECT_EQ(OrderOf(oid)->quantity, 3);

    screen->OpenDeleteDialog(*OrderOf(oid));
    ASSERT_TRUE(screen->GetDeleteDialog()->IsVisible());
    Click(ControlOf(screen->GetDeleteDialog(), "OkButton"));
    ASSERT_TRUE(Run([&] { return !screen->OrderInFlight() && OrderOf(oid) && OrderOf(oid)->closed; }));
    EXPECT_FALSE(OrderOf(oid)->canCancel);
    EXPECT_EQ(TakeMessageBox(), "");

    // A sale of more shares than held: the service turns the order down on
    // the topic; the member is told and no order is added.
    before = OrderIds();
    Click(ControlOf(screen, "TypeButton1"));
    Click(ControlOf(screen, "BearButton"));
    ASSERT_TRUE(Confirm(499));
    ASSERT_TRUE(Run([&] {
        return !screen->OrderInFlight() && screen->MessageBox() && screen->MessageBox()->IsVisible();
    }));
    // The state report names the screen and the refusal it shows.
    const std::string refusal = GetText(1093, std::string("01"));
    const std::string report = StateReportText(context->Manager());
    EXPECT_NE(report.find(" TransactionUI"), std::string::npos) << report;
    EXPECT_NE(report.find("message: " + refusal), std::string::npos) << report;
    EXPECT_EQ(TakeMessageBox(), refusal);
    EXPECT_EQ(OrderIds(), before);
    Click(ControlOf(screen, "TypeButton0"));

    // A placing answered with a 500: its error, the entry free again, no
    // order, nothing sent twice.
    const size_t checks = center->orderChecks.Count();
    ASSERT_TRUE(ArmTradingFault("HarvelixApi/dataTrans.do/HVX_O_09", "status500"));
    Click(ControlOf(screen, "BullButton"));
    ASSERT_TRUE(Confirm(1));
    std::string failed;
    ASSERT_TRUE(Run([&] {
        failed = TakeMessageBox();
        return !screen->OrderInFlight() && !failed.empty();
    }));
    EXPECT_EQ(center->orderChecks.Count(), checks);
    EXPECT_EQ(OrderIds(), before);

    // An empty answer to a placing fails the same way.
    ASSERT_TRUE(ArmTradingFault("HarvelixApi/dataTrans.do/HVX_O_09", "empty"));
    Click(ControlOf(screen, "BullButton"));
    ASSERT_TRUE(Confirm(1));
    failed.clear();
    ASSERT_TRUE(Run([&] {
        failed = TakeMessageBox();
        return !screen->OrderInFlight() && !failed.empty();
    }));
    EXPECT_EQ(center->orderChecks.Count(), checks);
    EXPECT_EQ(OrderIds(), before);

    // Shown again with a truncated day's transactions: the failure is told
    // and the rows stay as they were.
    ASSERT_TRUE(ArmTradingFault("HarvelixApi/dataTrans.do/HVX_O_10", "truncated"));
    ShowAgain();
    std::string chainError;
    ASSERT_TRUE(Run([&] {
        chainError = TakeMessageBox();
        return !chainError.empty();
    }));
    EXPECT_TRUE(OrderOf(oid) && OrderOf(oid)->closed);
    EXPECT_FALSE(screen->AccountSubscribed());

    // And with an empty one.
    ASSERT_TRUE(ArmTradingFault("HarvelixApi/dataTrans.do/HVX_O_10", "empty"));
    ShowAgain();
    chainError.clear();
    ASSERT_TRUE(Run([&] {
        chainError = TakeMessageBox();
        return !chainError.empty();
    }));
    EXPECT_TRUE(OrderOf(oid) && OrderOf(oid)->closed);
    EXPECT_FALSE(screen->AccountSubscribed());

    // Shown again with a trade-state token the service no longer takes: the
    // state is refused, a new token fetched and the state asked for once
    // more; the day comes with the orders placed above.
    center->tradeStateToken = "stale";
    ShowAgain();
    ASSERT_TRUE(Run([&] { return screen->AccountSubscribed() && OrderOf(oid) && OrderOf(oid)->closed; }));
    EXPECT_NE(center->tradeStateToken, "stale");
    EXPECT_EQ(SharesOf("2330"), heldBefore + 2000);
    EXPECT_EQ(TakeMessageBox(), "");
}

// The day's orders the service lists are limit orders: each reads its price
// under 委託價, not 市價.
TEST_F(TransactionDemo, TheDaysOrdersReadTheirPricesUnderTheirTypes)
{
    ASSERT_TRUE(Run([&] { return OrderOf("O001") && OrderOf("O002"); }))
        << "orders " << screen->Orders().size();
    VisualComponent* ordersPanel = ControlOf(screen, "RequestPanel");
    VisualComponent* rowLabel = ControlOf(screen, "RequestLabel");
    ASSERT_TRUE(ordersPanel && rowLabel && ordersPanel->PaintHandler);
    rowLabel->Left -= ordersPanel->Left;
    rowLabel->Top -= ordersPanel->Top;
    ordersPanel->Left = 0;
    ordersPanel->Top = 0;
    ordersPanel->Height = std::max(ordersPanel->Height, int32_t(1000));
    std::vector<DrawnText> texts;
    {
        // On a surface of the design size: the rows below the test
        // context's small one are recorded too.
        PlacedTextRecorder recorder(texts);
        int32_t width = 0, height = 0;
        display->GetSurfaceSize(width, height);
        display->SetSurfaceSize(1920, 1024);
        display->BeginFrame();
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
        ordersPanel->PaintHandler(ordersPanel);
        display->EndFrame();
        display->SetSurfaceSize(width, height);
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
    }
    // A row's cells: the texts drawn within its height, in drawing order.
    auto cells = [&](const trading::OrderRow& row) {
        std::vector<std::string> out;
        for (const DrawnText& t : texts)
            if (t.y >= rowLabel->Top + row.top && t.y < rowLabel->Top + row.top + row.height)
                out.push_back(t.text);
        return out;
    };
    const std::string market = GetText(147);
    for (const char* oid : { "O001", "O002" }) {
        const trading::OrderRow& row = *OrderOf(oid);
        ASSERT_GT(row.price, 0) << oid;
        const std::vector<std::string> drawn = cells(row);
        EXPECT_EQ(std::count(drawn.begin(), drawn.end(), GetText(9, row.price)), 1)
            << oid << ": " << ::testing::PrintToString(drawn);
        EXPECT_EQ(std::count(drawn.begin(), drawn.end(), market), 0) << oid;
    }
}

// The page's 買進 for a stock the account does not hold (the demo's pools
// are 2330, 2317 and 2603): the screen is ready to buy it on its market,
// with no box; only a sale of it is told the stock is not in the inventory.
TEST_F(TransactionDemo, AStockNotHeldIsBoughtWithoutTheInventoryBoxAndOnlyItsSaleIsRefused)
{
    ASSERT_TRUE(Run([&] { return screen->AccountSubscribed() && !screen->Holdings().empty(); }));
    EXPECT_EQ(TakeMessageBox(), "");
    const struct {
        const char* code;
        const char* exchange;
    } stocks[] = { { "2454", "tse" }, { "3105", "otc" } };
    for (const auto& stock : stocks) {
        SCOPED_TRACE(stock.code);
        // As the page's buy button opens the screen again.
        screen->SetInitialOrder(stock.code, 0, 0);
        ShowAgain();
        ASSERT_TRUE(Run([&] { return screen->AccountSubscribed() && screen->CurrentCode() == stock.code; }));
        EXPECT_EQ(TakeMessageBox(), "");
        EXPECT_EQ(screen->Side(), 0);
        EXPECT_TRUE(ControlOf(screen, "ConfirmButton")->Enabled);
        EXPECT_EQ(screen->Exchange(), stock.exchange);
        ASSERT_TRUE(Confirm(1, 0));
        EXPECT_EQ(screen->GetOrderDialog()->Value(3).substr(0, 4), stock.code);
        screen->GetOrderDialog()->Close(UI::ResultCancel);
        screen->Activate(true);

        Click(ControlOf(screen, "TypeButton1"));
        EXPECT_EQ(TakeMessageBox(), GetText(980));
        EXPECT_FALSE(ControlOf(screen, "ConfirmButton")->Enabled);
        Click(ControlOf(screen, "TypeButton0"));
        EXPECT_EQ(TakeMessageBox(), "");
        EXPECT_TRUE(ControlOf(screen, "ConfirmButton")->Enabled);
    }
}

TEST_F(TransactionDemo, TheServiceGetsExactlyTheConfirmedOrderOrNone)
{
    ASSERT_TRUE(Run([&] {
        return screen->AccountSubscribed() && !screen->Orders().empty() && screen->Quote().limitUp > 0 &&
               screen->Quote().limitDown > 0;
    }));
    EXPECT_EQ(TakeMessageBox(), "");
    TransactionOrderUI* dialog = screen->GetOrderDialog();
    const std::string changed = GetText(1098);
    const size_t checks = center->orderChecks.Count();
    const std::set<std::string> before = OrderIds();

    // A price outside the day's limits is refused before any dialog.
    char price[32];
    std::snprintf(price, sizeof price, "%.2f", screen->Quote().limitUp + 50);
    ControlOf<VCEdit>(screen, "PriceEdit")->SetText(price);
    ControlOf<VCEdit>(screen, "NumberEdit")->SetText("1");
    Click(ControlOf(screen, "ConfirmButton"));
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_EQ(TakeMessageBox(), GetText(1095, screen->Quote().limitDown, screen->Quote().limitUp));

    // The account state answers while the dialog is open: it closes unsent.
    Click(ControlOf(screen, "BearButton"));
    ASSERT_TRUE(Confirm(3, 0));
    // (The fixture's recorder takes every broadcast the active dialog
    // leaves; in the program the trading screen is next in line, so the
    // reply is handed on to it as the manager would.)
    const size_t states = Count(TransactionUI::kAccountStateMessage);
    ASSERT_TRUE(center->RequestTransactions(false, std::string()));
    ASSERT_TRUE(Run([&] { return Count(TransactionUI::kAccountStateMessage) > states; }));
    ASSERT_EQ(Find(TransactionUI::kAccountStateMessage)->p1, GameCenter::ResultOk);
    context->Manager()->SendMessage(TransactionUI::kAccountStateMessage, GameCenter::ResultOk, 0, screen);
    EXPECT_FALSE(dialog->IsVisible());
    Click(ControlOf(dialog, "OkButton"));
    EXPECT_EQ(TakeMessageBox(), changed);
    // And a change of stock does the same.
    Click(ControlOf(screen, "BearButton"));
    ASSERT_TRUE(Confirm(3, 0));
    screen->SelectStock("2317");
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_EQ(TakeMessageBox(), changed);
    screen->SelectStock("2330");
    EXPECT_EQ(center->orderChecks.Count(), checks);

    // Confirmed with a double click on both buttons: one order, exactly the
    // dialog's, listed under the day's orders once the service took it; the
    // service's list holds no other new order, so nothing above reached it.
    Click(ControlOf(screen, "BearButton"));
    const double down = screen->Quote().limitDown;
    ControlOf<VCEdit>(screen, "NumberEdit")->SetText("3");
    Click(ControlOf(screen, "ConfirmButton"));
    Click(ControlOf(screen, "ConfirmButton"));
    ASSERT_TRUE(dialog->IsVisible());
    EXPECT_EQ(dialog->Value(5), "3000");
    EXPECT_EQ(dialog->Value(7), GetText(9, down));
    Click(ControlOf(dialog, "OkButton"));
    Click(ControlOf(dialog, "OkButton"));
    std::string oid;
    ASSERT_TRUE(Run([&] {
        oid = NewOrderId(before);
        return !screen->OrderInFlight() && OrderOf(oid);
    }));
    EXPECT_EQ(center->orderChecks.Count(), checks + 1);
    EXPECT_EQ(OrderIds().size(), before.size() + 1);
    const trading::OrderRow* row = OrderOf(oid);
    EXPECT_EQ(row->side, 0);
    EXPECT_EQ(row->symbol, "2330");
    EXPECT_EQ(row->orderType, "L");
    EXPECT_EQ(row->quantity, 3);
    EXPECT_NEAR(row->price, down, 0.001);
    // The day's orders as drawn, top to bottom: each row's side in its own
    // colour, a buy in red and a sell in green.
    VisualComponent* ordersPanel = ControlOf(screen, "RequestPanel");
    VisualComponent* rowLabel = ControlOf(screen, "RequestLabel");
    ASSERT_TRUE(ordersPanel && rowLabel && ordersPanel->PaintHandler);
    // On the test display's small surface: the list at its top left.
    rowLabel->Left -= ordersPanel->Left;
    rowLabel->Top -= ordersPanel->Top;
    ordersPanel->Left = 0;
    ordersPanel->Top = 0;
    const int width = ctx->Width(), height = ctx->Height();
    std::vector<const trading::OrderRow*> drawn;
    for (const auto& order : screen->Orders())
        if (order->top >= 0 && rowLabel->Top + order->top + order->height <= std::min(height, ordersPanel->Height))
            drawn.push_back(order.get());
    std::sort(drawn.begin(), drawn.end(), [](auto* a, auto* b) { return a->top < b->top; });
    std::string sides;
    for (const trading::OrderRow* order : drawn)
        sides += order->side == 0 ? 'r' : 'g';
    ASSERT_NE(sides.find('r'), std::string::npos);
    ASSERT_NE(sides.find('g'), std::string::npos);
    // A fresh test display draws nothing of its first picture: twice.
    for (int pass = 0; pass < 2; ++pass) {
        display->Clear(0xFF000000);
        display->BeginFrame();
        ordersPanel->PaintHandler(ordersPanel);
        display->EndFrame();
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
    }
    const std::vector<uint8_t> pixels = ctx->ReadRect(0, 0, width, height);
    // Each row's lines read in the colour of its side.
    std::string colours;
    for (const trading::OrderRow* order : drawn) {
        int red = 0, green = 0;
        for (int y = rowLabel->Top + order->top; y < rowLabel->Top + order->top + order->height; ++y)
            for (int x = 0; x < width; ++x) {
                const uint8_t* p = &pixels[size_t(y * width + x) * 4];
                red += p[0] > 180 && p[1] < 110 && p[2] < 110;
                green += p[1] > 130 && p[0] < 110 && p[2] < 110;
            }
        colours += red > green ? 'r' : green > red ? 'g' : '-';
    }
    EXPECT_EQ(colours, sides);

    const std::string report = StateReportText(context->Manager());
    EXPECT_NE(report.find("screen-state: TransactionUI order-fn=N order-side=B order-code=2330 order-kind=L "
                          "order-price=" + GetText(9, down) + " order-units=3\n"),
              std::string::npos)
        << report;
    EXPECT_EQ(report.find(center->memberInfo.broker_account), std::string::npos) << report;
    EXPECT_EQ(TakeMessageBox(), "");
}

// The close button ends the screen's subscriptions on the program and the
// broker alike: the account topic once it is subscribed, and once its
// SUBSCRIBE is out but the screen has not yet taken it (the pools confirm a
// subscription on the next ask). A fence subscribed after the close on the
// same connection shows the broker has had every frame sent before it.
TEST_F(TransactionDemo, ClosingTheScreenEndsItsAccountSubscription)
{
    const std::string topic = "/topic/account." + center->memberInfo.broker_account;
    const std::string fence = "/topic/account.fence";
    struct Case {
        const char* what;
        std::function<bool()> ready;
    } cases[] = {
        { "subscribed", [&] { return screen->AccountSubscribed(); } },
        { "in flight", [&] { return PoolSubscribed(topic) && !screen->AccountSubscribed(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!screen->IsVisible()) {
            screen->SetVisible(true);
            screen->Activate(true);
        }
        ASSERT_TRUE(Run(c.ready)) << "topic " << screen->AccountTopic();
        Click(ControlOf(screen, "CloseButton"));
        ASSERT_FALSE(screen->IsVisible());
        EXPECT_EQ(PlendorPool().HolderCount(topic), 0u);
        EXPECT_FALSE(PoolSubscribed(topic));

        FeedHolder fenceHolder;
        std::string fenceId;
        ASSERT_TRUE(Run([&] { return PlendorStomp::PoolSubscribe(fence, fenceId, fenceHolder); }));
        ASSERT_TRUE(Run([&] { return BrokerSubscriptions(fence) > 0; }));
        EXPECT_EQ(BrokerSubscriptions(topic), 0);
        // The frames run meanwhile did not ask for it again.
        EXPECT_FALSE(PoolSubscribed(topic));
        fenceHolder.ReleaseAll();
        ASSERT_TRUE(Run([&] { return BrokerSubscriptions(fence) == 0; }));
    }
}

} // namespace

