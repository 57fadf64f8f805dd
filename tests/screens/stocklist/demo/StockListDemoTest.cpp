// The stock list against the local demo service (tests/net/peers/demo_peer.py)
// and its broker: a long/short content and a warning list published by the
// demo reach their rows through the partner feed client's receive path, and
// bad replies of the list's batched requests (the demo's armed faults) leave
// the rows as they were.
#include "DialogFixture.h"
#include "../../../net/PeerProcess.h"
#include "../../../net/StompSession.h"

#include "datacenter/GameCenter.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "globalfunc/TaiwanTime.h"
#include "net/PlendorStomp.h"
#include "net/RealtimeStockStore.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/stocklist/ViewStockUI.h"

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

    static PeerProcess& Demo()
    {
        static PeerProcess peer(PeerScript("demo_peer.py"), 120000);
        return peer;
    }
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
    // The first MESSAGE the demo's broker sends on `destination`.
    static bool Published(const std::string& destination, StompFrame& message)
    {
        StompSession s("ws://127.0.0.1:" + std::to_string(Demo().Port("http_port")) +
                       "/nydra2-realtime/portfolio/websocket");
        if (!s.Connected())
            return false;
        s.Send(StompFrame { "CONNECT", { "accept-version", "1.1" }, "" });
        StompFrame connected;
        if (!s.Next("CONNECTED", connected, 20000))
            return false;
        s.Send(StompFrame { "SUBSCRIBE", { "id", "sub-1", "destination", destination }, "" });
        return s.Next("MESSAGE", message, 30000);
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

} // namespace
