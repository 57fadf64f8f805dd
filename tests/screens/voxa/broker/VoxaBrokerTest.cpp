// The sentiment page's gauge on the partner feed pool connected to a
// private broker: the page subscribes "/topic/sentiment/star" on its own
// update, each published body moves the gauge, and after the pool closed
// (64) or the daily reset it subscribes again and follows the next body.
#include "DialogFixture.h"
#include "net/feeds/FeedTestSupport.h"

#include "datacenter/GameCenter.h"
#include "globalfunc/TaiwanTime.h"
#include "net/PlendorStomp.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/voxa/PowerVoxaPageframeUI.h"
#include "ui/CustomUIManager.h"

#include <functional>
#include <memory>

namespace {

// The namespace-scope initialiser registers the environment before main runs, and googletest owns
// the pointer from then on, so nothing here deletes it.
testing::Environment* const g_brokerEnvironment = testing::AddGlobalTestEnvironment(new feed_test::FeedEnvironment);

// The time VoxaNow reports. It moves only when assigned, so the page sees a standing clock.
time_t g_voxaNow = 0;
time_t VoxaNow() { return g_voxaNow; }

void ForwardValue(int id, int64_t p1, int64_t p2, int managerId) { CustomUIManager::Broadcast(id, p1, p2, managerId); }

// The content field is a JSON text inside a JSON text, hence the doubled escapes: "62.00" and
// "38.00" give {"content":"{\"up_p\":\"62.00\",\"down_p\":\"38.00\"}"}. The arguments go in
// unescaped, so pass plain numbers.
std::string GaugeBody(const char* up, const char* down)
{
    return std::string("{\"content\":\"{\\\"up_p\\\":\\\"") + up + "\\\",\\\"down_p\\\":\\\"" + down + "\\\"}\"}";
}

struct VoxaBroker : DialogTest {
    std::unique_ptr<GameCenter> center;
    std::unique_ptr<ClockSourceScope> clock;

    void SetUp() override
    {
        DialogTest::SetUp();
        // A fatal failure in the base SetUp ends only that function, so it has to be checked
        // before building on it.
        if (HasFatalFailure())
            return;
        g_voxaNow = time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 0, 0));
        clock = std::make_unique<ClockSourceScope>(VoxaNow);
        SetUIValueBroadcastObserver(ForwardValue);
        PlendorStomp::PoolCreate();
        center = std::make_unique<GameCenter>(nullptr, nullptr);
        center->voxaToken = "token"; // the page asks for none
        MainFrameUI::SetDataCenter(center.get());
        ASSERT_TRUE(LoadMediaStockTable());
    }
    void TearDown() override
    {
        Frame(0);
        PlendorStomp::PoolClose(false);
        PlendorStomp::ClearLastMessages();
        PlendorStomp::PoolDestroy();
        SetUIValueBroadcastObserver(feed_test::CaptureValue);
        // The raw pointer is withdrawn before the center it points to is destroyed.
        MainFrameUI::SetDataCenter(nullptr);
        center.reset();
        StockPreset::Table().Clear();
        clock.reset();
        DialogTest::TearDown();
    }
    // Ticks the pool before the frame with the same dt, so what the pool delivers can be seen by
    // the page in the same step. False means the timeout passed first.
    bool RunUntil(const std::function<bool()>& done, int timeoutMs = 20000)
    {
        return feed_test::PumpUntil(
            [this](float dt) {
                PlendorStomp::PoolTick(dt);
                Frame(dt);
            },
            done, timeoutMs);
    }
    // The condition never holds, so this runs for the full 300 ms. A subscription id on the page
    // does not prove that the broker has registered the topic, and a body published before that
    // would be lost.
    void Settle() { RunUntil([] { return false; }, 300); }
};

TEST_F(VoxaBroker, TheGaugeFollowsPublishedBodiesAndSubscribesAgainAfterAClose)
{
    auto* page = new PowerVoxaPageframeUI();
    ASSERT_TRUE(page->Create(false));
    page->SetVisible(true);
    ASSERT_TRUE(RunUntil([&] { return !page->SubscriptionId().empty(); })) << "the page subscribed no gauge topic";
    Settle();
    EXPECT_FLOAT_EQ(page->GreenShare(), 50.f);

    feed_test::Publisher publisher;
    ASSERT_TRUE(publisher.Ok());
    publisher.Send(PowerVoxaPageframeUI::kSentimentTopic, GaugeBody("62.00", "38.00"));
    // down_p drives the green share and up_p the red value. Comparing floats with == works because
    // 38 is exactly representable.
    ASSERT_TRUE(RunUntil([&] { return page->GreenShare() == 38.f; })) << page->GreenShare();
    EXPECT_FLOAT_EQ(page->RedValue(), 62.f);

    // The pool closes (64): the next update subscribes again.
    PlendorStomp::PoolClose(true);
    Frame(0.016f);
    ASSERT_TRUE(RunUntil([&] { return !page->SubscriptionId().empty(); }));
    Settle();
    publisher.Send(PowerVoxaPageframeUI::kSentimentTopic, GaugeBody("30.00", "70.00"));
    ASSERT_TRUE(RunUntil([&] { return page->GreenShare() == 70.f; })) << page->GreenShare();

    // The daily reset: back to half, then the topic again.
    manager->SendMessage(PowerVoxaPageframeUI::kDailyReset, 0, 0);
    ASSERT_TRUE(RunUntil([&] { return !page->SubscriptionId().empty(); }));
    Settle();
    // Zero differs from both the 70 before and the half of the reset, so reaching it proves that
    // this body arrived.
    publisher.Send(PowerVoxaPageframeUI::kSentimentTopic, GaugeBody("0", "0"));
    ASSERT_TRUE(RunUntil([&] { return page->GreenShare() == 0.f; }));
    EXPECT_LE(page->RedValue(), 0.f);
    page->Release();
    Frame(0);
}

} // namespace
