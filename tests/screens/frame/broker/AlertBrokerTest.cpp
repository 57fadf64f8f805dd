// The frame's alert topics subscribe through the partner feed pool, and an
// alert body published on the broker reaches its list and its message.
#include "DialogFixture.h"
#include "screens/frame/ListenerScreen.h"
#include "net/feeds/FeedTestSupport.h"

#include "datacenter/GameCenter.h"
#include "net/PlendorStomp.h"
#include "screens/frame/MainFrameUI.h"

#include <map>

namespace {

testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new feed_test::FeedEnvironment);

// Feed messages go to the screens as the program sends them.
void Forward(int id, int64_t p1, int64_t p2, int managerId)
{
    CustomUIManager::Broadcast(id, p1, p2, managerId);
}

struct AlertBrokerTest : DialogTest {
    void SetUp() override
    {
        DialogTest::SetUp();
        if (HasFatalFailure())
            return;
        SetUIValueBroadcastObserver(Forward);
        PlendorStomp::PoolCreate();
        center = std::make_unique<GameCenter>(nullptr, nullptr);
        center->edition = 1;
        MainFrameUI::SetDataCenter(center.get());
        frame = new MainFrameUI();
        ASSERT_TRUE(frame->Create(true));
        Frame(0);
    }
    void TearDown() override
    {
        if (frame && !frame->IsReleased())
            frame->Release();
        Frame(0);
        PlendorStomp::PoolClose(false);
        PlendorStomp::ClearLastMessages();
        PlendorStomp::PoolDestroy();
        SetUIValueBroadcastObserver(feed_test::CaptureValue);
        MainFrameUI::SetDataCenter(nullptr);
        center.reset();
        DialogTest::TearDown();
    }
    // Frames with the feed pool ticked until `done`.
    bool RunUntil(const std::function<bool()>& done, int timeoutMs = 20000)
    {
        return feed_test::PumpUntil(
            [this](float dt) {
                PlendorStomp::PoolTick(dt);
                Frame(dt);
            },
            done, timeoutMs);
    }
    std::unique_ptr<GameCenter> center;
    MainFrameUI* frame { nullptr };
};

TEST_F(AlertBrokerTest, EnabledTopicsSubscribeAndPublishedAlertsReachTheirLists)
{
    auto* listener = new Listener();
    ASSERT_TRUE(listener->Create(true));
    frame->EnableAlertStream2();
    frame->EnableAlertStream4();
    ASSERT_TRUE(RunUntil([&] {
        return !frame->TopicId(MainFrameUI::TopicInfantry).empty()
            && !frame->TopicId(MainFrameUI::TopicInfantryShort).empty()
            && !frame->TopicId(MainFrameUI::TopicVolumeEnergy).empty();
    }));
    // Streams not enabled stay unsubscribed.
    EXPECT_TRUE(frame->TopicId(MainFrameUI::TopicLongShort).empty());
    EXPECT_TRUE(frame->TopicId(MainFrameUI::TopicDailyVE1).empty());
    RunUntil([] { return false; }, 300); // the SUBSCRIBE frames reach the broker

    feed_test::Publisher publisher;
    ASSERT_TRUE(publisher.Ok());
    publisher.Send("/topic/infantry", R"({"stocks":[{"stockNo":"2330","time":"10:31","price":"601","spreadType":"1"}]})");
    ASSERT_TRUE(RunUntil([&] { return frame->FindAlertByCode("2330") != nullptr; }));
    EXPECT_EQ(frame->FindAlertByCode("2330")->time, "10:31");
    Frame(0); // the frame's message reaches the screens at the next update
    EXPECT_GE(listener->counts[MainFrameUI::MsgInfantry], 1);

    publisher.Send("/topic/volumeEnergy", R"({"stocks":[{"stockNo":"2603","price":"180"}]})");
    ASSERT_TRUE(RunUntil([&] { return frame->FindAlertByCode5("2603") != nullptr; }));
    Frame(0);
    EXPECT_GE(listener->counts[MainFrameUI::MsgVolumeEnergy], 1);

    // A closed feed empties the ids; the next frames subscribe again.
    PlendorStomp::PoolClose(true);
    ASSERT_TRUE(RunUntil([&] { return listener->counts[MainFrameUI::MsgPartnerClosed] >= 1; }));
    ASSERT_TRUE(RunUntil([&] { return !frame->TopicId(MainFrameUI::TopicInfantry).empty(); }));
    EXPECT_EQ(frame->Alerts(MainFrameUI::ListInfantry).size(), 1u); // content kept

    // Signing out switches every stream off and gives its topics back.
    EXPECT_EQ(PlendorPool().HolderCount("/topic/infantry"), 1u);
    frame->ResetAlerts();
    EXPECT_TRUE(frame->TopicId(MainFrameUI::TopicInfantry).empty());
    EXPECT_EQ(PlendorPool().HolderCount("/topic/infantry"), 0u);
    Frames(0.05f, 3);
    EXPECT_TRUE(frame->TopicId(MainFrameUI::TopicInfantry).empty());
    listener->Release();
}

} // namespace
