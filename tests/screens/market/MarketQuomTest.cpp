// The stock-selection market chart on its shipped layout: the scales, the
// 240-day bias, the join by date, the request chain with a rejected token,
// zoom limits, the cursor and one painted frame.
#include "DialogFixture.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/market/MarketQuomUI.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

#include <cmath>
#include <memory>

namespace {

struct MarketQuom : DialogTest {
    std::unique_ptr<GameCenter> center;
    MarketQuomUI* view { nullptr };

    void SetUp() override
    {
        DialogTest::SetUp();
        if (HasFatalFailure())
            return;
        center = std::make_unique<GameCenter>(nullptr, nullptr);
        MainFrameUI::SetDataCenter(center.get());
        view = new MarketQuomUI();
        ASSERT_TRUE(view->Create(false));
        view->SetVisible(true);
        view->Resize(1920, 900);
    }
    void TearDown() override
    {
        if (view)
            view->Release();
        if (manager)
            manager->Update(0);
        MainFrameUI::SetDataCenter(nullptr);
        DialogTest::TearDown();
    }
    bool Send(int32_t id, int64_t p1)
    {
        UIMessage message { id, p1, 0, nullptr, nullptr };
        bool handled = false;
        view->OnMessage(message, handled);
        return handled;
    }
    // `days` joined days; every `gap`-th surprise day lacks its K-line row.
    void FillCenter(int32_t days, int32_t gap = 0)
    {
        center->marketDailyKLine.SetKey(GetText(3002));
        for (int32_t d = 0; d < days; ++d) {
            const std::string date = PrintfDate(d);
            auto surprise = MakeRef<GameCenter::QuomExponentSurpriseIndex>();
            surprise->trading_date = date;
            surprise->longESI = 10 + d % 30;
            center->quomSurpriseIndexes.Add(surprise);
            if (gap && d % gap == gap - 1)
                continue;
            auto bar = MakeRef<GameCenter::MarketChartData>();
            bar->date = date;
            bar->open = 17000 + float(d);
            bar->close = 17000 + float(d) + (d % 2 ? 20 : -20);
            bar->high = std::max(bar->open, bar->close) + 30;
            bar->low = std::min(bar->open, bar->close) - 30;
            bar->cell8 = 10;
            bar->amount = 300 + d; // millions
            center->marketDailyKLine.Add(bar);
            auto profit = MakeRef<GameCenter::NetProfileData>();
            profit->date = date;
            profit->cell3 = 12;
            profit->cell4 = d % 10 ? 10 : 0;
            center->netProfiles.Add(profit);
        }
    }
    static std::string PrintfDate(int32_t d)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%04d%02d%02d", 2022 + d / 300, 1 + (d % 300) / 25, 1 + d % 25);
        return text;
    }
};

TEST_F(MarketQuom, ScalesRoundAsTheWordsSay)
{
    struct Case {
        int32_t longReading;
        float amount;
        int32_t longTop, amountTop;
    };
    // Values no axis can show (a turnover in another unit, a garbled
    // reading) stop at the axes' limit of 10^8 instead of overflowing.
    const Case cases[] = { { 37, 3.2f, 40, 4 },
                           { 40, 4.5f, 40, 6 },
                           { 41, 0.2f, 45, 2 },
                           { 2147483647, 3.5e12f, 100000000, 100000002 } };
    for (const Case& c : cases) {
        std::vector<QuomMarketDay> days(1);
        days[0].longReading = c.longReading;
        days[0].amountHundredMillion = c.amount;
        const QuomAxes axes = MarketQuomUI::AxesOf(days);
        EXPECT_EQ(axes.longTop, c.longTop) << c.longReading;
        EXPECT_EQ(axes.amountTop, c.amountTop) << c.amount;
    }
    // Lows from 14,023 to a greatest high of 18,012.5: span 4,795.
    std::vector<QuomMarketDay> days(3);
    days[0].low = 14023;
    days[0].high = 15000;
    days[1].low = 15000;
    days[1].high = 18012.5f;
    days[2].low = 16000;
    days[2].high = 18012.5f; // a tie: the first is marked
    days[0].bias = -12.5f;
    days[1].bias = 19.2f;
    const QuomAxes axes = MarketQuomUI::AxesOf(days);
    EXPECT_FLOAT_EQ(axes.priceTop, 18413);
    EXPECT_FLOAT_EQ(axes.priceBottom, 13619);
    EXPECT_EQ(axes.highestIndex, 1);
    EXPECT_EQ(axes.lowestIndex, 0);
    EXPECT_FLOAT_EQ(axes.biasTop, 20);
    EXPECT_FLOAT_EQ(axes.biasBottom, -20);
    days[1].high = 4e12f;
    days[1].bias = 1e30f;
    days[2].ratio = std::nanf("");
    const QuomAxes huge = MarketQuomUI::AxesOf(days);
    EXPECT_GT(huge.priceTop, huge.priceBottom);
    EXPECT_FLOAT_EQ(huge.biasTop, 100000001);
}

TEST_F(MarketQuom, TheBiasStartsOnDay240)
{
    std::vector<QuomMarketDay> days(245);
    for (size_t i = 0; i < days.size(); ++i)
        days[i].close = i < 239 ? 100 : 110;
    MarketQuomUI::ApplyBias(days);
    EXPECT_FLOAT_EQ(days[238].bias, 0);
    // Day 240: 239 closes of 100 and its own 110.
    EXPECT_NEAR(days[239].bias, (110 / ((239 * 100 + 110) / 240.0) - 1) * 100, 1e-3);
    EXPECT_NEAR(days[244].bias, (110 / ((234 * 100 + 6 * 110) / 240.0) - 1) * 100, 1e-3);
}

TEST_F(MarketQuom, DaysWithoutTheirRowsAreLeftOutAndTheYearMarksTheFirstDayOfAYear)
{
    FillCenter(320, 7);
    view->BuildSeries();
    const std::vector<QuomMarketDay>& days = view->Days();
    EXPECT_EQ(days.size(), 320u - 320u / 7);
    ASSERT_FALSE(days.empty());
    EXPECT_EQ(days[0].year, "2022");
    int32_t years = 0;
    for (const QuomMarketDay& d : days)
        years += d.year.empty() ? 0 : 1;
    EXPECT_EQ(years, 2);
    EXPECT_FLOAT_EQ(days[0].reference, days[0].close - 10);
    EXPECT_NEAR(days[0].amountHundredMillion, 3.0f, 1e-4);
    EXPECT_FLOAT_EQ(days[0].ratio, 0); // the column-4 value is not above 0
    EXPECT_FLOAT_EQ(days[1].ratio, 1.2f);
    EXPECT_EQ(view->VisibleCount(), 120);
    auto* bar = dynamic_cast<VCScrollBar*>(FindControl(*view, "ScrollBar"));
    EXPECT_EQ(bar->Max, int32_t(days.size()) - 120);
    EXPECT_EQ(bar->Position, bar->Max); // the newest days in view
    // The day summary escapes nothing it should not and names the switch.
    auto* viewer = dynamic_cast<VCHTMLViewer*>(FindControl(*view, "SubDescriptionViewer0"));
    ASSERT_EQ(viewer->Document.size(), 3u);
    EXPECT_NE(viewer->Document[1].find(days.back().date), std::string::npos);
    EXPECT_NE(viewer->Document[1].find(dynamic_cast<VCButton*>(FindControl(*view, "SwitchButton0"))->Caption),
              std::string::npos);
}

TEST_F(MarketQuom, TheWheelKeepsTheCountBetweenTenAndTheSeriesAndTheRightEdgeInPlace)
{
    FillCenter(200);
    view->BuildSeries();
    auto* bar = dynamic_cast<VCScrollBar*>(FindControl(*view, "ScrollBar"));
    bar->Position = 30; // scrolled back: 50 days right of the window
    view->OnRegionWheel(nullptr, 0, 0, 20);
    EXPECT_EQ(view->VisibleCount(), 100);
    EXPECT_EQ(bar->Position, 50);
    view->OnRegionWheel(nullptr, 0, 0, 500);
    EXPECT_EQ(view->VisibleCount(), 10);
    view->OnRegionWheel(nullptr, 0, 0, -1000);
    EXPECT_EQ(view->VisibleCount(), 200);
    EXPECT_EQ(bar->Position, 0);
    // A short series is shown whole.
    center->quomSurpriseIndexes.Clear();
    center->marketDailyKLine.Clear();
    center->netProfiles.Clear();
    FillCenter(6);
    view->BuildSeries();
    view->OnRegionWheel(nullptr, 0, 0, 3);
    EXPECT_EQ(view->VisibleCount(), 6);
}

// Five days draw at the width a day has in the opening window of 120, from
// the left, not five bars over the whole chart; the cursor finds the newest
// day where it stands.
TEST_F(MarketQuom, AFewDaysKeepADaysWidthAndStandAtTheLeft)
{
    FillCenter(5);
    view->BuildSeries();
    ASSERT_EQ(view->VisibleCount(), 5);
    VisualComponent* chart = FindControl(*view, "ChartPanel");
    ASSERT_NE(chart, nullptr);
    const float width = float(chart->Width);
    ASSERT_GT(width, 300);
    EXPECT_GT(view->BarWidth(), 0);
    EXPECT_LE(view->BarWidth(), width / 120 + 0.01f);
    view->OnChartDoubleClick(nullptr, int32_t(view->BarWidth() * 4.5f), 20);
    ASSERT_TRUE(view->CursorActive());
    EXPECT_EQ(view->CursorIndex(), 4);
    auto* viewer = dynamic_cast<VCHTMLViewer*>(FindControl(*view, "SubDescriptionViewer0"));
    ASSERT_NE(viewer, nullptr);
    EXPECT_NE(viewer->Document[1].find(view->Days()[4].date), std::string::npos);
    // A wheel step keeps the bound.
    view->OnRegionWheel(nullptr, 0, 0, 2);
    EXPECT_LE(view->BarWidth(), width / 120 + 0.01f);
}

TEST_F(MarketQuom, DoubleClickTogglesTheCursorAndItFollowsTheMouse)
{
    FillCenter(60);
    view->BuildSeries();
    EXPECT_EQ(view->VisibleCount(), 60);
    const float w = view->BarWidth();
    view->OnChartDoubleClick(nullptr, int32_t(w * 10.5f), 20);
    EXPECT_TRUE(view->CursorActive());
    EXPECT_EQ(view->CursorIndex(), 10);
    view->OnChartMouseMove(nullptr, int32_t(w * 20.5f), 20);
    EXPECT_EQ(view->CursorIndex(), 20);
    auto* viewer = dynamic_cast<VCHTMLViewer*>(FindControl(*view, "SubDescriptionViewer0"));
    EXPECT_NE(viewer->Document[1].find(view->Days()[20].date), std::string::npos);
    display->BeginFrame();
    view->PaintPriceChart(FindControl(*view, "ChartPanel"));
    view->PaintAmountChart(FindControl(*view, "VolumePanel"));
    display->EndFrame();
    view->OnChartDoubleClick(nullptr, 0, 0);
    EXPECT_FALSE(view->CursorActive());
    EXPECT_NE(viewer->Document[1].find(view->Days().back().date), std::string::npos);
}

TEST_F(MarketQuom, TheChainTakesOnlyTheMarketsOwnKLineAndA401WaitsForTheToken)
{
    FillCenter(5);
    center->marketDailyKLine.SetKey("OTC99"); // the OTC K-line screen's rows
    view->SetVisible(false);
    view->SetVisible(true);
    EXPECT_EQ(center->netProfiles.Count(), 0u); // showing asks for it again
    view->Update(0.01f); // surprise list held: the K-line step is next
    EXPECT_GT(view->TimerValue(MarketQuomUI::TimerKLine), 0);
    view->Update(0.01f);
    // The OTC rows do not count: the screen asked for its own.
    EXPECT_EQ(center->marketDailyKLine.Key(), GetText(3002));
    EXPECT_LE(view->TimerValue(MarketQuomUI::TimerNetProfit), 0);
    EXPECT_TRUE(Send(GameCenter::kMarketKLineMessage, 401));
    EXPECT_LE(view->TimerValue(MarketQuomUI::TimerNetProfit), 0);
    EXPECT_FALSE(Send(GameCenter::kDataTokenMessage, 0));
    EXPECT_GT(view->TimerValue(MarketQuomUI::TimerKLine), 0);
    EXPECT_TRUE(Send(GameCenter::kMarketKLineMessage, 0));
    EXPECT_GT(view->TimerValue(MarketQuomUI::TimerNetProfit), 0);
    EXPECT_TRUE(Send(GameCenter::kNetProfileMessage, 500)); // an error box; the series stays
    EXPECT_TRUE(view->Days().empty());
    // Showing again returns to switch 0 and 120 days.
    view->OnSwitchButton(FindControl(*view, "SwitchButton2"));
    EXPECT_EQ(view->ChosenSwitch(), 2);
    view->SetVisible(false);
    view->SetVisible(true);
    EXPECT_EQ(view->ChosenSwitch(), 0);
    EXPECT_EQ(view->VisibleCount(), 120);
}

} // namespace
