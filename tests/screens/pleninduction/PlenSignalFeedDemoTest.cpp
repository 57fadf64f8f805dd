// The Plen induction screen's signal list on the partner feed pool connected
// to the demo service's broker: the eight topics of its stock are subscribed
// from its update, the published bodies become rows, a closed pool is
// subscribed again, and a signal family filters the rows.
#include "PartnerFeedFixture.h"

#include "net/PlendorStomp.h"
#include "screens/pleninduction/AnalysePlenInductionUI.h"

#include <functional>

namespace {

struct PlenSignalFeedDemo : PartnerFeedTest {
    AnalysePlenInductionUI* screen { nullptr };

    void SetUp() override
    {
        PartnerFeedTest::SetUp();
        if (HasFatalFailure())
            return;
        page->ShowStock("2330", "");
        screen = new AnalysePlenInductionUI(page);
        ASSERT_TRUE(screen->Create(true));
        screen->Resize(1440, 800);
        screen->SetVisible(true);
    }
    void ReleaseScreens() override
    {
        if (screen)
            screen->Release();
    }
    bool AllSubscribed() const
    {
        for (const auto& slot : screen->topics)
            if (slot.id.empty())
                return false;
        return true;
    }
    bool AllBodies() const
    {
        for (const auto& slot : screen->topics)
            if (slot.body.empty())
                return false;
        return true;
    }
};

TEST_F(PlenSignalFeedDemo, PublishedTopicsBecomeRowsAClosedPoolIsAskedAgainAndAFamilyFilters)
{
    ASSERT_TRUE(RunUntil([&] { return AllSubscribed() && AllBodies() && !screen->shownPoints.empty(); }))
        << "the demo's induction topics did not reach the list: " << screen->topics[0].destination << " id "
        << screen->topics[0].id << " rows " << screen->shownPoints.size();
    EXPECT_EQ(screen->topics[0].destination, "/topic/turnoverKamaDaily.2330");
    // Rows of the topics' sources, dated from the demo's session.
    size_t fromTopics = 0;
    for (const PlenTradePoint& row : screen->shownPoints)
        if (row.category != AnalysePlenInductionUI::kEnergySurgeCategory) {
            ++fromTopics;
            EXPECT_EQ(row.date.size(), 10u);
            EXPECT_FALSE(row.name.empty());
        }
    EXPECT_GT(fromTopics, 0u);
    EXPECT_FALSE(screen->noneLabel->Visible);

    // A closed pool: every topic is subscribed again from the update.
    UIMessage closed { FeedMessage::kPartnerError, 0, 0, nullptr, nullptr };
    bool handled = false;
    screen->OnMessage(closed, handled);
    EXPECT_FALSE(AllSubscribed());
    ASSERT_TRUE(RunUntil([&] { return AllSubscribed(); }));

    // Family 1's first strategy: the turnover kama's long rows only.
    screen->SelectLogButton(screen->logButtons[1]);
    EXPECT_EQ(screen->signalFilter, 1);
    for (const PlenTradePoint& row : screen->shownPoints) {
        EXPECT_EQ(row.category, AnalysePlenInductionUI::kTurnoverKamaCategory);
        EXPECT_EQ(row.direction, "l");
    }
    screen->SelectLogButton(screen->logButtons[0]);
    EXPECT_GE(screen->shownPoints.size(), fromTopics);
}

} // namespace
