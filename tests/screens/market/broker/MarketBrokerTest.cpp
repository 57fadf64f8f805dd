// The index header's TXF figures and the volume-energy page on feed pools
// connected to a private broker: what the broker publishes is what the
// screens read, on the injected Taiwan clock.
#include "DialogFixture.h"
#include "net/feeds/FeedTestSupport.h"

#include "datacenter/GameCenter.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "net/FeedHolder.h"
#include "net/LumenfallFutureStomp.h"
#include "net/PlendorStomp.h"
#include "net/SubscribedStock.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/market/ViewExponentUI.h"
#include "screens/market/VolumePageframeUI.h"
#include "screens/stocklist/ViewStockUI.h"
#include "ui/CustomUIManager.h"

#include <functional>
#include <memory>
#include <set>

namespace {

testing::Environment* const g_brokerEnvironment = testing::AddGlobalTestEnvironment(new feed_test::FeedEnvironment);

time_t g_brokerNow = 0;
time_t BrokerNow() { return g_brokerNow; }
// 2024-05-06 is a Monday.
void SetBrokerClock(int hour, int minute) { g_brokerNow = time_t(TaiwanEpochSeconds(2024, 5, 6, hour, minute, 0)); }

// Value messages of the pools (the partner feed's 63) go to the screens as
// the program sends them.
void ForwardValue(int id, int64_t p1, int64_t p2, int managerId)
{
    CustomUIManager::Broadcast(id, p1, p2, managerId);
}

// A futures quote body as the feed sends it: the match (price, volume,
// total, value, time, bid, ask, two more) and, when given, the limits and
// reference.
std::string FutureBody(const std::string& price, const std::string& limits)
{
    std::string content = "{\\\"match\\\":\\\"" + price + ",1,100,0,20240506084000," + price + "," + price + ",0,0\\\"";
    if (!limits.empty())
        content += ",\\\"bullBearRefPx\\\":\\\"" + limits + "\\\"";
    return "{\"content\":\"" + content + "}\"}";
}

struct MarketBroker : DialogTest {
    std::unique_ptr<GameCenter> center;
    std::unique_ptr<ClockSourceScope> clock;

    void SetUp() override
    {
        DialogTest::SetUp();
        if (HasFatalFailure())
            return;
        clock = std::make_unique<ClockSourceScope>(BrokerNow);
        SetBrokerClock(10, 0);
        SetUIValueBroadcastObserver(ForwardValue);
        LumenfallFutureStomp::PoolCreate();
        PlendorStomp::PoolCreate();
        center = std::make_unique<GameCenter>(nullptr, nullptr);
        center->isTradingDay = true;
        MainFrameUI::SetDataCenter(center.get());
        ASSERT_TRUE(LoadMediaStockTable());
    }
    void TearDown() override
    {
        Frame(0);
        LumenfallFutureStomp::PoolClose(false);
        LumenfallFutureStomp::PoolDestroy();
        PlendorStomp::PoolClose(false);
        PlendorStomp::ClearLastMessages();
        PlendorStomp::PoolDestroy();
        SetUIValueBroadcastObserver(feed_test::CaptureValue);
        MainFrameUI::SetDataCenter(nullptr);
        center.reset();
        StockPreset::Table().Clear();
        clock.reset();
        DialogTest::TearDown();
    }
    // Frames with both pools ticked until `done`; false after the time-out
    // (an upper bound only).
    bool RunUntil(const std::function<bool()>& done, int timeoutMs = 20000)
    {
        return feed_test::PumpUntil(
            [this](float dt) {
                LumenfallFutureStomp::PoolTick(dt);
                PlendorStomp::PoolTick(dt);
                Frame(dt);
            },
            done, timeoutMs);
    }
    // Lets the SUBSCRIBE frames reach the broker.
    void Settle() { RunUntil([] { return false; }, 300); }
    template<typename Control>
    static Control* Find(UI* screen, const std::string& name)
    {
        VCObject* entry = screen->Controls().FindByName(name);
        return entry ? dynamic_cast<Control*>(entry->GetComponent()) : nullptr;
    }
};

// The header's TXF price and change from the futures pool: "- -" while the
// record has no reference; the change zeroed in the opening windows of a
// trading day (08:25-08:44, after hours 14:45-14:49) and shown otherwise.
TEST_F(MarketBroker, TheHeadersTxfFollowsTheFeedAndItsOpeningWindowsOnTheClock)
{
    auto* header = new ViewExponentUI();
    ASSERT_TRUE(header->Create(false));
    header->SetVisible(true);
    ASSERT_TRUE(RunUntil([&] {
        return !header->FeedSlotAt(ViewExponentUI::SlotTxf).id.empty() &&
               !header->FeedSlotAt(ViewExponentUI::SlotTxfAfterHours).id.empty();
    })) << "the header subscribed no TXF destination";
    Settle();
    const std::string regular = header->FeedSlotAt(ViewExponentUI::SlotTxf).destination;
    const std::string afterHours = header->FeedSlotAt(ViewExponentUI::SlotTxfAfterHours).destination;
    auto* price = Find<VCLabel>(header, "TXFLabel");
    auto* change = Find<VCLabel>(header, "TXFDecLabel");
    auto* session = Find<VCButton>(header, "TXFTitleButton");
    ASSERT_TRUE(price && change && session);
    auto arrived = [](const std::string& destination, bool withReference) {
        SubscribedFuture* record = LumenfallFutureStomp::FindSubscribedFuture(destination);
        double a = 0, b = 0, reference = 0;
        return record && !record->IsEmpty() && (!withReference || record->GetBullBearRefPx(a, b, reference));
    };

    // A match without a reference: no change against zero.
    feed_test::Publisher publisher;
    ASSERT_TRUE(publisher.Ok());
    publisher.Send(regular, FutureBody("17100", ""));
    ASSERT_TRUE(RunUntil([&] { return arrived(regular, false); }));
    EXPECT_TRUE(header->OnFuturesQuote(header->FeedSlotAt(ViewExponentUI::SlotTxf).id));
    EXPECT_EQ(price->Caption, "- -");
    EXPECT_EQ(change->Caption, "- -");

    publisher.Send(regular, FutureBody("17100", "18700,15300,17000"));
    publisher.Send(afterHours, FutureBody("16950", "18700,15300,17000"));
    ASSERT_TRUE(RunUntil([&] { return arrived(regular, true) && arrived(afterHours, true); }));
    struct Case {
        bool afterHours;
        int hour, minute;
        bool tradingDay;
        bool zeroed;
    } cases[] = {
        { false, 8, 24, true, false }, { false, 8, 25, true, true },   { false, 8, 44, true, true },
        { false, 8, 45, true, false }, { false, 8, 30, false, false }, { true, 14, 44, true, false },
        { true, 14, 45, true, true },  { true, 14, 49, true, true },   { true, 14, 50, true, false },
        { true, 14, 47, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.afterHours ? "after hours " : "") << c.hour << ":" << c.minute
                                        << (c.tradingDay ? "" : " (no trading)"));
        SetBrokerClock(c.hour, c.minute);
        center->isTradingDay = c.tradingDay;
        session->Down = c.afterHours;
        header->OnTxfMarketButton(); // shows the session's figures
        EXPECT_EQ(price->Caption, c.afterHours ? "16950.00" : "17100.00");
        if (c.zeroed) {
            EXPECT_EQ(change->Caption, "0.00(0.00%)");
        } else {
            EXPECT_NE(change->Caption.find(c.afterHours ? "50" : "100"), std::string::npos) << change->Caption;
            EXPECT_NE(change->Caption, "0.00(0.00%)");
        }
    }
    header->Release();
}

// The volume page shows the partner pool's kept body in its first frame
// when another screen holds the topic already, and each later body as it
// arrives.
TEST_F(MarketBroker, TheVolumePageFillsFromTheKeptBodyInItsFirstFrame)
{
    FeedHolder other; // another screen on the same topic
    std::string otherId;
    ASSERT_TRUE(RunUntil([&] {
        PlendorStomp::PoolSubscribe(VolumePageframeUI::kTopic, otherId, other);
        return !otherId.empty();
    }));
    Settle();
    feed_test::Publisher publisher;
    ASSERT_TRUE(publisher.Ok());
    publisher.Send(VolumePageframeUI::kTopic,
                   R"({"stocks":[{"stockNo":"2330","power":"98"},{"stockNo":"2317","power":"80"}]})");
    ASSERT_TRUE(RunUntil([] { return !PlendorStomp::GetLastMessage(VolumePageframeUI::kTopic).empty(); }));

    auto* page = new VolumePageframeUI();
    ASSERT_TRUE(page->Create(false));
    page->SetVisible(true);
    auto codes = [&] {
        std::vector<std::string> listed;
        if (ViewStockUI* list = page->GetStockList())
            list->GetCodes(listed);
        return std::set<std::string>(listed.begin(), listed.end());
    };
    Frame(0.016f);
    EXPECT_FALSE(page->SubscriptionId().empty());
    EXPECT_EQ(codes(), (std::set<std::string> { "2330", "2317" }));

    // The next body replaces the list through the feed's message.
    publisher.Send(VolumePageframeUI::kTopic, R"({"stocks":[{"stockNo":"2454","power":"99"}]})");
    ASSERT_TRUE(RunUntil([&] { return codes() == std::set<std::string> { "2454" }; }))
        << codes().size() << " codes listed";
    page->Release();
    Frame(0);
    PlendorStomp::PoolUnsubscribe(VolumePageframeUI::kTopic, other);
}

// The volume page is a page of the Plen product: its tab row offers that
// product's screens, each once, in one row ending at the last tab.
TEST_F(MarketBroker, TheVolumePageOffersThePlenProductsTabs)
{
    auto* page = new VolumePageframeUI();
    ASSERT_TRUE(page->Create(false));
    page->SetVisible(true);
    Frame(0.016f);
    const std::vector<std::pair<std::string, std::string>> expected = {
        { "AnalysePlenChartUI", "走勢" }, { "AnalysePlenScoutUI", "斥候" },  { "AnalysePlenInductionUI", "歸納" },
        { "AnalysePlenKamaUI", "KAMA" },  { "AnalysePriceUI", "價量" },      { "AnalyseKlineUI", "K線" },
        { "AnalyseLegalUI", "法人" },     { "AnalyseMarginUI", "融資券" },   { "AnalyseMainforceUI", "主力" },
        { "AnalyseChipsUI", "籌碼" },     { "AnalyseReportUI", "財報" },     { "AnalyseFinanceUI", "財務" },
        { "AnalyseCalendarUI", "行事曆" }, { "AnalyseSupervisorUI", "董監" },
    };
    std::vector<std::pair<std::string, std::string>> shown;
    int32_t right = -1;
    for (int i = 0; i < 14; ++i) {
        auto* tab = Find<VCButton>(page, "PageButton" + std::to_string(i));
        ASSERT_NE(tab, nullptr) << i;
        EXPECT_TRUE(tab->Visible) << i;
        shown.emplace_back(tab->Hint, tab->Caption);
        if (i > 0 && i < 13) {
            EXPECT_EQ(tab->Left, right) << "tab " << i << " against the one before it";
        }
        right = tab->Left + tab->Width;
    }
    EXPECT_EQ(shown, expected);
    page->Release();
    Frame(0);
}

} // namespace
