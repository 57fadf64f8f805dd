// The main-force page and the dividend calculator on their shipped layouts
// in a page frame on a real GL context: scales, zoom, cursor, the plan's
// rules and the pickers.
#include "screens/pageframe/StockPageFixture.h"

#include "datacenter/records/FinancialRecords.h"
#include "engine/core/CheckedNumber.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/HTTPConnection.h"
#include "net/HTTPRequest.h"
#include "screens/analysis/AnalysisPages.h"
#include "screens/analysis/MainForceScreens.h"
#include "screens/pageframe/AnalysisScreens.h"

#include <cmath>
#include <limits>

namespace {

struct MainForceTest : RecordedStockPageTest {

    void SetUp() override
    {
        RecordedStockPageTest::SetUp();
        if (HasFatalFailure())
            return;
    }
    void TearDown() override
    {
        RecordedStockPageTest::TearDown();
    }
    template<typename Screen>
    Screen* Make()
    {
        auto* screen = new Screen(page);
        if (!screen->Create(false))
            ADD_FAILURE() << "the screen did not load its layout";
        screen->Resize(1440, 734);
        return screen;
    }
    // `n` weekday-free dates from 2024-01-01 (28 a month), newest first as
    // the data center keeps them.
    void FillBars(int n, const std::string& key = "2330")
    {
        center->dailyKLine.Clear();
        center->indicators.Clear();
        for (int i = 0; i < n; ++i) {
            char text[32];
            std::snprintf(text, sizeof text, "%04d%02d%02d", 2024 + i / 336, 1 + (i / 28) % 12, 1 + i % 28);
            auto bar = MakeRef<GameCenter::CandleChartData>();
            bar->date = text;
            bar->close = 100.0f + float(i % 7);
            center->dailyKLine.Prepend(bar.Detach());
            auto row = MakeRef<GameCenter::IndicatorData>();
            row->cell0 = text;
            row->cell5 = (i % 2 ? 1 : -1) * (i % 9);
            row->cell6 = 3;
            row->cell8 = 0.5f; // the chips page's 5- and 20-day concentration
            row->cell10 = 2.5f;
            center->indicators.Add(row.Detach());
        }
        center->dailyKLine.SetKey(key);
        center->indicators.SetKey(key);
    }
};

TEST(MainForceScales, ForeignAxisAndBarScale)
{
    struct { float lo, hi; int32_t top, bottom; } foreign[] = { { 0.2f, 3.7f, 4, 0 }, { -1.5f, 2.2f, 3, -1 },
                                                                { 5, 5, 9, 5 } };
    for (const auto& c : foreign) {
        int32_t top = 0, bottom = 0;
        AnalyseMainforceUI::ForeignScale(c.lo, c.hi, top, bottom);
        EXPECT_EQ(top, c.top) << c.lo << " " << c.hi;
        EXPECT_EQ(bottom, c.bottom) << c.lo << " " << c.hi;
    }
    EXPECT_EQ(AnalyseMainforceUI::BarScale(0, 0), 0);
    EXPECT_EQ(AnalyseMainforceUI::BarScale(-5, 2), 8);
    EXPECT_EQ(AnalyseMainforceUI::BarScale(0, 8), 8);
    // The seeds of an empty window saturate instead of overflowing.
    EXPECT_GT(AnalyseMainforceUI::BarScale(999999999, -999999999), 0);
}

TEST(MainForceScales, WheelZoomCount)
{
    EXPECT_EQ(AnalyseMainforceUI::ZoomedCount(8, 5, 8), 8);
    EXPECT_EQ(AnalyseMainforceUI::ZoomedCount(12, 5, 100), 10);
    EXPECT_EQ(AnalyseMainforceUI::ZoomedCount(45, -15, 100), 60);
    EXPECT_EQ(AnalyseMainforceUI::ZoomedCount(45, -1000, 100), 100);
}

TEST_F(MainForceTest, RegistryMakesBothScreens)
{
    RegisterAnalysisScreens();
    std::unique_ptr<CustomUI> a(MakeAnalysisScreen("AnalyseMainforceUI", page));
    std::unique_ptr<CustomUI> b(MakeAnalysisScreen("AnalyseCalculateUI", page));
    EXPECT_NE(dynamic_cast<AnalyseMainforceUI*>(a.get()), nullptr);
    EXPECT_NE(dynamic_cast<AnalyseCalculateUI*>(b.get()), nullptr);
}

TEST_F(MainForceTest, DaysZoomAndCursor)
{
    auto* screen = Make<AnalyseMainforceUI>();
    page->ShowStock("2330", "");
    screen->SetVisible(true);
    FillBars(100);
    screen->BuildDays();
    ASSERT_EQ(screen->days.size(), 100u);
    EXPECT_EQ(screen->days.front().axisLabel, "01");
    EXPECT_EQ(screen->days.front().creditValue, 0);
    EXPECT_EQ(screen->days.back().dayLabel, "04/16");
    EXPECT_EQ(screen->VisibleCount(), 45);
    EXPECT_EQ(screen->WindowStart(), 55);
    // The list: newest first, zero cells read back as zero.
    ASSERT_EQ(screen->DataList()->Items.size(), 500u);
    EXPECT_EQ(screen->DataList()->Items[0], "04/16");
    // The indicator row's cells 8 and 10 are no foreign holding: the two
    // foreign columns hold no figure, and there is no foreign scale.
    for (size_t k = 0; k < 500; k += 5) {
        EXPECT_EQ(screen->DataList()->Items[k + 3], kNoNumberText) << k;
        EXPECT_EQ(screen->DataList()->Items[k + 4], kNoNumberText) << k;
    }
    EXPECT_EQ(screen->foreignTop, 0);
    EXPECT_EQ(screen->foreignBottom, 0);
    // A wheel of -15 keeps the right edge.
    screen->OnRegionWheel(nullptr, 0, 0, -15);
    EXPECT_EQ(screen->VisibleCount(), 60);
    EXPECT_EQ(screen->WindowStart(), 40);
    // The cursor: a double click turns it on and shows the three boxes.
    const float sw = screen->slotWidth;
    screen->OnChartDoubleClick(int32_t(sw * 2.5f), 10);
    EXPECT_TRUE(screen->cursorMode);
    EXPECT_EQ(screen->cursorIndex, 2);
    ASSERT_NE(screen->Viewer(0), nullptr);
    EXPECT_TRUE(screen->Viewer(0)->Visible);
    // In the gap between two slots the left one; left of the first, the first.
    screen->OnChartMouseMove(int32_t(sw * 3.95f), 10);
    EXPECT_EQ(screen->cursorIndex, 3);
    screen->OnChartMouseMove(0, 10);
    EXPECT_EQ(screen->cursorIndex, 0);
    screen->OnChartDoubleClick(5, 5);
    EXPECT_FALSE(screen->cursorMode);
    EXPECT_FALSE(screen->Viewer(0)->Visible);
    screen->Release();
}

// Foreign holdings past 32 bits, or infinite, have no place on the foreign
// axis: those points are left out, and a scale whose span fits no 32-bit
// number shows its grid labels as "—" and draws no line.
TEST_F(MainForceTest, ForeignValuesThatCannotBeDrawnAreLeftOut)
{
    auto* screen = Make<AnalyseMainforceUI>();
    page->ShowStock("2330", "");
    screen->SetVisible(true);
    auto* label = dynamic_cast<VCLabel*>(screen->Control("LNumLabel"));
    VisualComponent* panel = screen->Control("ForienerPanel");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(panel, nullptr);
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float first, second; // the first two days' foreign values; the rest hold 0.5 and 2.5
        int32_t top, bottom;
        const char* lowestLabel;
    } const cases[] = {
        { 3e9f, -inf, 4, 0, "0" },
        { std::nanf(""), 1e30f, 4, 0, "0" },
        { 2e9f, -2e9f, 0, 0, "\xE2\x80\x94" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        FillBars(20);
        screen->BuildDays();
        // No reply carries the figures: the days are given them here.
        for (MainforceDay& day : screen->days) {
            day.foreignValue1 = 0.5f;
            day.foreignValue2 = 2.5f;
        }
        screen->days[0].foreignValue1 = c.first;
        screen->days[1].foreignValue2 = c.second;
        screen->visibleCount = 20;
        screen->Rescale();
        EXPECT_EQ(screen->foreignTop, c.top);
        EXPECT_EQ(screen->foreignBottom, c.bottom);
        label->Caption.clear();
        display->BeginFrame();
        screen->PaintForeignChart(panel);
        display->EndFrame();
        EXPECT_EQ(label->Caption, c.lowestLabel) << "the lowest grid label";
    }
}

TEST_F(MainForceTest, ListsOfAnotherStockAreNotRead)
{
    auto* screen = Make<AnalyseMainforceUI>();
    page->ShowStock("2330", "");
    screen->SetVisible(true);
    FillBars(50, "2303");
    screen->BuildDays();
    EXPECT_TRUE(screen->days.empty());
    screen->Release();
}

TEST_F(MainForceTest, RefusedTokenAsksOnce)
{
    auto* screen = Make<AnalyseMainforceUI>();
    page->ShowStock("2330", "");
    screen->SetVisible(true);
    connection.urls.clear();
    for (int i = 0; i < 3; ++i) {
        UIMessage message { GameCenter::kIndicatorDataMessage, 401, 0, nullptr, nullptr };
        bool handled = false;
        screen->OnMessage(message, handled);
        EXPECT_TRUE(handled);
    }
    EXPECT_LE(connection.urls.size(), 1u);
    screen->Release();
}

std::vector<DividendBar> MonthBars(int32_t from, int32_t months, std::initializer_list<int32_t> days, float close)
{
    std::vector<DividendBar> bars;
    int32_t y = from / 100, m = from % 100;
    for (int32_t i = 0; i < months; ++i) {
        for (int32_t d : days)
            bars.push_back({ y * 10000 + m * 100 + d, close });
        if (++m > 12) {
            m = 1;
            ++y;
        }
    }
    return bars;
}

TEST(DividendPlanRules, FirstTargetAndMissedDays)
{
    struct { int32_t first; int32_t bought; } cases[] = { { 20230110, 20230115 }, { 20230120, 20230215 },
                                                         { 20231220, 20240115 } };
    for (const auto& c : cases) {
        std::vector<DividendBar> bars = { { c.first, 10 } };
        for (int32_t d : { 20230115, 20230215, 20240115 })
            if (d > c.first)
                bars.push_back({ d, 10 });
        DividendPlan plan = AnalyseCalculateUI::RunPlan(bars, {}, 1000, 15, 3, 10);
        ASSERT_FALSE(plan.rows.empty()) << c.first;
        EXPECT_EQ(plan.rows.front().date, c.bought) << c.first;
    }
    // The 31st of April buys on May's first bar; the next target is May 31st.
    std::vector<DividendBar> bars = { { 20230403, 10 }, { 20230428, 10 }, { 20230502, 10 }, { 20230530, 10 },
                                      { 20230531, 10 } };
    DividendPlan plan = AnalyseCalculateUI::RunPlan(bars, {}, 1000, 31, 1, 10);
    ASSERT_EQ(plan.rows.size(), 2u);
    EXPECT_EQ(plan.rows[0].date, 20230502);
    EXPECT_EQ(plan.rows[1].date, 20230531);
}

TEST(DividendPlanRules, TruncationKeepAndEntitlement)
{
    DividendPlan plan = AnalyseCalculateUI::RunPlan(MonthBars(202201, 30, { 10, 20 }, 10), {}, 1000.5, 15, 2, 10);
    EXPECT_EQ(plan.rows.size(), 24u);
    EXPECT_EQ(plan.texts.size(), 96u);
    EXPECT_EQ(plan.invested, 24000);
    EXPECT_EQ(plan.rows.back().date, 20240620);
    // A purchase on the entitlement date does not receive the dividend.
    std::vector<DividendEvent> events = { { 20230120, 20230215, 2.0f } };
    DividendPlan on = AnalyseCalculateUI::RunPlan({ { 20230120, 10 } }, events, 1000, 20, 1, 10);
    ASSERT_EQ(on.rows.size(), 1u);
    EXPECT_FLOAT_EQ(on.dividends, 0);
    DividendPlan before = AnalyseCalculateUI::RunPlan({ { 20230119, 10 } }, events, 1000, 19, 1, 10);
    EXPECT_FLOAT_EQ(before.dividends, 200);
    // Paid after the last purchase: entitled, never reinvested.
    EXPECT_FLOAT_EQ(before.entitled[0], 200);
    EXPECT_FLOAT_EQ(before.reinvested[0], 0);
    // Bars without a date or price buy nothing and never hang the walk.
    DividendPlan bad = AnalyseCalculateUI::RunPlan({ { 0, 10 }, { 20230101, 0 }, { 20230115, 10 } }, {}, 1000, 15, 1, 10);
    EXPECT_EQ(bad.rows.size(), 1u);
}

// The same rules as an independent computation (tests/screens/analysis/
// dividend_plan_check.py prints these figures for this fixture).
TEST(DividendPlanRules, MatchesIndependentComputation)
{
    std::vector<DividendBar> bars;
    for (int32_t i = 0; i < 30; ++i) {
        const int32_t y = 2022 + i / 12, m = 1 + i % 12;
        bars.push_back({ y * 10000 + m * 100 + 5, 50.0f + float(i % 5) });
        bars.push_back({ y * 10000 + m * 100 + 18, 52.0f + float(i % 3) });
    }
    std::vector<DividendEvent> events = { { 20220710, 20220805, 1.5f }, { 20230710, 20230805, 2.0f },
                                          { 20240110, 20240220, 0.5f } };
    DividendPlan plan = AnalyseCalculateUI::RunPlan(bars, events, 5000, 15, 2, 53.0f);
    EXPECT_EQ(plan.rows.size(), 24u);
    EXPECT_EQ(plan.invested, 120000);
    EXPECT_NEAR(plan.gains, 28.4901f, 0.01f);
    EXPECT_NEAR(plan.dividends, 3113.9468f, 0.01f);
    EXPECT_NEAR(plan.reinvested[0], 283.0861f, 0.01f);
    EXPECT_NEAR(plan.reinvested[1], 3135.3118f, 0.01f);
    EXPECT_NEAR(plan.priceGain[1], 12.3674f, 0.01f);
    EXPECT_NEAR(plan.entitled[1], 3135.3118f, 0.01f);
    EXPECT_EQ(plan.horizonInvested[0], 60000);
}

TEST_F(MainForceTest, CalculatorPickersAndResults)
{
    auto* screen = Make<AnalyseCalculateUI>();
    page->ShowStock("2330", "");
    screen->SetVisible(true);
    auto* dayButton = dynamic_cast<VCButton*>(screen->Control("DayButton"));
    auto* dayList = dynamic_cast<VCListBox*>(screen->Control("DayListBox"));
    ASSERT_TRUE(dayButton && dayList);
    screen->OnDayButton();
    EXPECT_TRUE(dayList->Visible);
    dayList->RowIndex = 1;
    screen->OnDayListPress(dayList->ItemWidth + 1);
    EXPECT_EQ(dayButton->Caption, dayList->Items[6]);
    EXPECT_FALSE(dayList->Visible);
    // A row past the last item changes nothing and leaves the list shown.
    screen->OnDayButton();
    const std::string before = dayButton->Caption;
    dayList->RowIndex = 6;
    screen->OnDayListPress(4 * dayList->ItemWidth + 1);
    EXPECT_EQ(dayButton->Caption, before);
    EXPECT_TRUE(dayList->Visible);
    // A zero column width changes nothing.
    const int32_t width = dayList->ItemWidth;
    dayList->ItemWidth = 0;
    dayList->ColumnWidths.assign(dayList->ColumnWidths.size(), 0);
    dayList->RowIndex = 0;
    screen->OnDayListPress(10);
    EXPECT_EQ(dayButton->Caption, before);
    dayList->ItemWidth = width;

    // No bars: every rate is "-", never nan or inf.
    center->dailyKLine.Clear();
    auto* money = dynamic_cast<VCEdit*>(screen->Control("MoneyEdit"));
    ASSERT_NE(money, nullptr);
    money->Text = "10000";
    screen->Compute();
    for (const char* name : { "TotalPayRatePanel", "CashYieldPanel", "RetryRatePanel" })
        EXPECT_EQ(screen->Control(name)->Hint, "-") << name;
    // Above the bound: the error box and nothing else.
    screen->Control("TotalPayRatePanel")->Hint = "kept";
    money->Text = "1e12";
    screen->Compute();
    EXPECT_EQ(screen->Control("TotalPayRatePanel")->Hint, "kept");
    screen->Release();
}

} // namespace
