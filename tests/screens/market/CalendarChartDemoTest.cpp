// The market calendar's intraday chart against the local demo service, on a
// real GL context: a day without points draws its grid and its no-data text
// with no scale beside them (no "0" prices, no "00" money-flow limits).
#include "support/ScreenDemoFixture.h"

#include "screens/analysis/AnalyseRealtimeChartUI.h"
#include "screens/analysis/AnalysisPages.h"
#include "screens/market/MarketCalendarUI.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class OpenedCalendar : public MarketCalendarUI {
public:
    using ViewPageframeUI::m_restored;
};

class CalendarChartDemo : public FrameScreenDemo {
protected:
    CalendarChartDemo()
    {
        demo.folder = "calendarchart";
    }
    void TearDown() override
    {
        if (page)
            page->Release();
        page = nullptr;
        Deliver();
        FrameScreenDemo::TearDown();
    }

    OpenedCalendar* page { nullptr };
};

TEST_F(CalendarChartDemo, AChartWithoutPointsDrawsNoScale)
{
    // The page with the program's intraday screens; its first frame opens
    // its chart tab.
    RegisterIntradayScreens();
    ASSERT_NO_FATAL_FAILURE(OpenPage(page));
    page->m_restored = false;
    ASSERT_TRUE(RunUntil(page, [&] { return page->m_restored && page->ShownAnalysisScreen(); }));
    auto* chart = dynamic_cast<AnalyseRealtimeChartUI*>(page->ShownAnalysisScreen());
    ASSERT_NE(chart, nullptr) << page->ShownAnalysisScreen()->ClassName();
    // The chart's frames run beside the page's, as the program runs them.
    auto frames = [&](const std::function<bool()>& done) {
        return RunUntil(page, [&] {
            chart->Update(0.05f);
            return done();
        });
    };
    ASSERT_TRUE(frames([&] { return !chart->priceLabels.empty(); }));
    EXPECT_TRUE(chart->series.empty());
    EXPECT_TRUE(chart->flows.empty());
    // The grid keeps its eleven rows; none has a text.
    ASSERT_EQ(chart->priceLabels.size(), size_t(AnalyseRealtimeChartUI::kPriceLabels));
    for (const auto& label : chart->priceLabels)
        EXPECT_EQ(label.first, "") << label.second;
    EXPECT_EQ(chart->FlowBandLabels(), std::vector<std::string>());
    EXPECT_EQ(chart->NetFlowLabels(), std::vector<std::string>());
}

} // namespace
