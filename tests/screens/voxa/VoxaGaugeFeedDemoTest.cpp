// The sentiment page's gauge on the partner feed pool connected to the demo
// service's broker: the page subscribes "/topic/sentiment/star" (a name the
// broker itself cannot carry; the demo's feed path renames it), and the
// shares of each published body move the gauge's marker and labels.
#include "PartnerFeedFixture.h"

#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/text/TextParse.h"
#include "net/PlendorStomp.h"
#include "screens/voxa/PowerVoxaPageframeUI.h"

#include <cmath>
#include <functional>

namespace {

struct VoxaGaugeFeedDemo : PartnerFeedTest {
    PowerVoxaPageframeUI* power { nullptr };

    void SetUp() override
    {
        PartnerFeedTest::SetUp();
        if (HasFatalFailure())
            return;
        page->SetVisible(false);
        power = new PowerVoxaPageframeUI();
        ASSERT_TRUE(power->Create(true));
        power->SetVisible(true);
    }
    void ReleaseScreens() override
    {
        if (power)
            power->Release();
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
