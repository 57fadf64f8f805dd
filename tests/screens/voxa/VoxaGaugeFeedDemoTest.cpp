// The sentiment page's gauge on the partner feed pool connected to the demo
// service's broker: the page subscribes "/topic/sentiment/star" (a name the
// broker itself cannot carry; the demo's feed path renames it), and the
// shares of each published body move the gauge's marker and labels.
#include "StockPageFixture.h"

#include "engine/core/TaskScheduler.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/settings/ServiceSettings.h"
#include "engine/text/TextParse.h"
#include "net/FeedEnvironment.h"
#include "net/PeerProcess.h"
#include "net/PlendorStomp.h"
#include "screens/voxa/PowerVoxaPageframeUI.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

struct VoxaGaugeFeedDemo : StockPageTest {
    std::unique_ptr<PeerProcess> demo;
    TaskScheduler scheduler;
    PowerVoxaPageframeUI* power { nullptr };

    void SetUp() override
    {
        StockPageTest::SetUp();
        if (HasFatalFailure())
            return;
        unsetenv("VC_DEMO_NO_FEEDS");
        demo = std::make_unique<PeerProcess>(PeerScript("demo_peer.py"), 120000);
        ASSERT_TRUE(demo->Ready()) << "the demo service did not start";
        const std::string settings = documents + "/feed-settings.xml";
        FILE* f = std::fopen(settings.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fprintf(f, "<Settings>\n<FeedOrigin>ws://127.0.0.1:%d</FeedOrigin>\n</Settings>\n",
                     demo->Port("http_port"));
        std::fclose(f);
        ASSERT_TRUE(ServiceSettings::Load(settings));
        ASSERT_TRUE(scheduler.Start(1));
        SetFeedScheduler(&scheduler);
        PlendorStomp::PoolCreate();
        page->SetVisible(false);
        power = new PowerVoxaPageframeUI();
        ASSERT_TRUE(power->Create(true));
        power->SetVisible(true);
    }
    void TearDown() override
    {
        if (power)
            power->Release();
        Frame(0);
        PlendorStomp::PoolClose(false);
        PlendorStomp::ClearLastMessages();
        PlendorStomp::PoolDestroy();
        SetFeedScheduler(nullptr);
        scheduler.Stop();
        demo.reset();
        StockPageTest::TearDown();
    }
    // Frames with the pool ticked until `done`; false after the time-out
    // (an upper bound only).
    bool RunUntil(const std::function<bool()>& done, int timeoutMs = 60000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            PlendorStomp::PoolTick(0.016f);
            Frame(0.016f);
            if (done())
                return true;
            usleep(2000);
        }
        return false;
    }
};

TEST_F(VoxaGaugeFeedDemo, PublishedSharesMoveTheGauge)
{
    const std::string topic = PowerVoxaPageframeUI::kSentimentTopic;
    std::string body;
    ASSERT_TRUE(RunUntil([&] {
        body = PlendorStomp::GetLastMessage(topic);
        return !body.empty() && power->RedValue() > 0;
    })) << "the demo's gauge body did not reach the page: " << body;
    // The body is the object inside "content", unescaped, as the page reads it.
    const std::string start = "{\"content\":\"";
    ASSERT_EQ(body.compare(0, start.size(), start), 0) << body;
    DataNode shares;
    JsonParser parser(shares);
    ASSERT_TRUE(parser.Parse(body.substr(start.size(), body.size() - start.size() - 2))) << body;
    float up = 0, down = 0;
    ASSERT_NE(shares.FindChild("up_p"), nullptr);
    ASSERT_NE(shares.FindChild("down_p"), nullptr);
    ParseFloatPrefix(shares.FindChild("up_p")->value, up);
    ParseFloatPrefix(shares.FindChild("down_p")->value, down);
    EXPECT_NEAR(up + down, 100.0f, 0.02f);
    // The page shows the last body it was given: a later round may already
    // have changed the shares, so the gauge is checked against the body
    // the pool holds now.
    ASSERT_TRUE(RunUntil([&] {
        body = PlendorStomp::GetLastMessage(topic);
        DataNode now;
        JsonParser reader(now);
        float red = 0;
        if (!reader.Parse(body.substr(start.size(), body.size() - start.size() - 2)) || !now.FindChild("up_p"))
            return false;
        ParseFloatPrefix(now.FindChild("up_p")->value, red);
        return std::fabs(power->RedValue() - red) < 0.01f;
    }));
    EXPECT_NEAR(power->GreenShare() + power->RedValue(), 100.0f, 0.02f);
}

} // namespace
