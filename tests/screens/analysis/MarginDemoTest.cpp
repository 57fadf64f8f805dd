// The margin and day-trade pages in a page frame against the local demo
// service (its clock fixed at 2024-05-06 10:30 Taiwan time), on a real GL
// context: each page's request cycle builds its days with averages, margin
// figures and day-trade ratios; failed replies leave each page with what it
// showed; a drawn frame shows the candles in their colours.
#include "DialogFixture.h"
#include "screens/pageframe/StockPageFixture.h"
#include "support/ScreenDemoFixture.h"

#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/analysis/MarginPages.h"
#include "support/DrawnLegend.h"
#include "support/ListFit.h"
#include "ui/LayoutScaling.h"
#include "support/PaintMarks.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

class MarginDemo : public FrameScreenDemo {
protected:
    MarginDemo()
    {
        demo.folder = "margin";
        demo.palette = true;
        demo.stringTable = true; // the page tests before these empty the texts
    }
    void SetUp() override
    {
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(OpenPage(page));
        margin = new AnalyseMarginUI(page);
        daytrade = new AnalyseDaytradeUI(page);
        for (MarginChartUI* screen : Screens()) {
            ASSERT_TRUE(screen->Create(false));
            screen->Resize(1440, 800);
        }
    }
    void TearDown() override
    {
        for (MarginChartUI* screen : Screens())
            if (screen)
                screen->Release();
        if (page)
            page->Release();
        FrameScreenDemo::TearDown();
    }
    std::vector<MarginChartUI*> Screens() { return { margin, daytrade }; }

    void Show(MarginChartUI* screen, const std::string& code)
    {
        page->ShowStock(code, "");
        screen->SetVisible(false);
        screen->SetVisible(true);
    }

    StockPage* page { nullptr };
    AnalyseMarginUI* margin { nullptr };
    AnalyseDaytradeUI* daytrade { nullptr };
};

TEST_F(MarginDemo, TheMarginPageBuildsItsDaysFromTheService)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    Clear();
    Show(margin, "2330");
    ASSERT_TRUE(RunUntil(margin, [&] { return margin->days.size() > 30; }));
    ASSERT_NE(Find(GameCenter::kKLineMessage), nullptr);
    ASSERT_NE(Find(GameCenter::kCorporateMessage), nullptr);
    EXPECT_EQ(Find(GameCenter::kCorporateMessage)->p1, 0);
    EXPECT_GT(margin->days.size(), 500u); // the demo's walk since its origin
    const MarginDay& last = margin->days.back();
    EXPECT_GT(last.ma5, 0);
    EXPECT_GT(last.ma60, 0);
    EXPECT_GT(last.bandValues[0], 0) << "financing balance";
    EXPECT_GT(last.bandValues[1], 0) << "short balance";
    EXPECT_GT(last.detailValues[1], 0) << "day-trade volume";
    for (int32_t k = 0; k < AnalyseMarginUI::kBands; ++k)
        EXPECT_GT(margin->bandMax[k], margin->bandMin[k]) << k;
    EXPECT_EQ(margin->DetailList()->Items.size(), 5 * size_t(std::count_if(margin->days.begin(), margin->days.end(),
                                                                             [](const MarginDay& d) {
                                                                                 return d.fromDataSet;
                                                                             })));
    std::string summary;
    for (const std::string& line : margin->Description()->Document)
        summary += line;
    EXPECT_NE(summary.find("MA60"), std::string::npos) << summary;

    // Failed replies leave the page with its days.
    const size_t days = margin->days.size();
    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU1-10002a/2330", fault));
        center->corporateData.Clear();
        Clear();
        margin->requests.Arm(MarginChartUI::KLineStep);
        ASSERT_TRUE(RunUntil(margin, [&] { return Find(GameCenter::kCorporateMessage) != nullptr; }));
        for (int i = 0; i < 5; ++i) {
            Deliver();
            Forward(margin);
            margin->Update(0.05f);
        }
        EXPECT_GE(margin->days.size(), days / 2);
        EXPECT_GT(margin->days.back().close, 0.0f);
    }
}

// What a member reads on both pages of 2330: the legend of the newest day
// of the daily reply, and the table newest first with the corporate
// reply's figures of a day, a rise in red and a fall in green.
TEST_F(MarginDemo, TheLegendsAndTablesReadTheRepliesNewestFirst)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    struct Row {
        const char* day;
        std::vector<const char*> cells;
        std::vector<int> signs; // +1 red, -1 green, 0 any
    };
    const struct {
        MarginChartUI* screen;
        Row row;
    } cases[] = {
        // Financing change, day trades, short change, offsets.
        { margin, { "05/02", { "507", "5198", "-32", "1773" }, { 1, 1, -1, 1 } } },
        // Day-trade volume, its share, of capital, the day's range.
        { daytrade, { "05/06", { "1598", "32.08", "0.82", "0.85" }, { 0, 0, 0, 1 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen->ClassName());
        Clear();
        Show(c.screen, "2330");
        ASSERT_TRUE(RunUntil(c.screen, [&] { return c.screen->DayCount() > 30; }));
        Settle(c.screen);
        const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
        RefPtr<GameCenter::CandleChartData> newest = center->dailyKLine.FindByName("20240506");
        RefPtr<GameCenter::CandleChartData> before = center->dailyKLine.FindByName("20240503");
        ASSERT_TRUE(newest && before);
        EXPECT_TRUE(LegendReadsBar(frame, "05/06", *newest, before.Get()));
        const size_t table = frame.Find("日期"); // the table's first heading
        const size_t days[3] = { frame.Find("05/06", table), frame.Find("05/03", table), frame.Find("05/02", table) };
        EXPECT_LT(days[0], days[1]) << frame.Joined();
        EXPECT_LT(days[1], days[2]) << frame.Joined();
        const size_t at = frame.Find(c.row.day, table);
        ASSERT_LT(at + c.row.cells.size(), frame.texts.size()) << frame.Joined();
        for (size_t k = 0; k < c.row.cells.size(); ++k) {
            const DrawnText& cell = frame.texts[at + 1 + k];
            EXPECT_EQ(cell.text, c.row.cells[k]) << k;
            if (c.row.signs[k] > 0) {
                EXPECT_TRUE(IsRisingRed(cell.colour)) << k << " " << std::hex << cell.colour;
            } else if (c.row.signs[k] < 0) {
                EXPECT_TRUE(IsFallingGreen(cell.colour)) << k << " " << std::hex << cell.colour;
            }
        }
        c.screen->SetVisible(false);
    }
}

TEST_F(MarginDemo, TheDaytradePageAsksPerformanceAndFillsItsRatios)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    Clear();
    Show(daytrade, "2330");
    ASSERT_TRUE(RunUntil(daytrade, [&] { return daytrade->days.size() > 30; }));
    ASSERT_NE(Find(GameCenter::kPerformanceMessage), nullptr);
    EXPECT_EQ(Find(GameCenter::kPerformanceMessage)->p1, 0);
    EXPECT_EQ(Find(GameCenter::kEtfDividendMessage), nullptr);
    const DaytradeDay& day = daytrade->days[daytrade->days.size() - 2];
    EXPECT_GT(day.dayTradeRatio, 0);
    EXPECT_LT(day.dayTradeRatio, 100);
    EXPECT_GT(day.capitalRatio, 0) << "the quarter's capital was found";
    EXPECT_GT(daytrade->ratioMax, 0);

    // The table's amplitude column: a range above nothing in red (a fall,
    // which the demo's days never show, in green), as its cell reads.
    VCListBox* table = daytrade->DetailList();
    ASSERT_NE(table, nullptr);
    const size_t columns = 5, amplitude = 4;
    ASSERT_EQ(table->Items.size(), daytrade->days.size() * columns);
    int rises = 0;
    display->BeginFrame();
    for (size_t i = amplitude; i < table->Items.size(); i += columns) {
        const std::string cell = table->Items[i];
        const double value = std::atof(cell.c_str());
        if (value == 0)
            continue;
        VCHandlerArgs args;
        args.Index = int32_t(i);
        args.Rect = { 0, 0, 100, 20 };
        table->Canvas.Font.TextColor = VCColor { 1, 1, 1, 1 };
        daytrade->PaintDetailCell(table, args);
        const VCColor c = table->Canvas.Font.TextColor;
        if (value > 0) {
            EXPECT_TRUE(c.r > 0.8f && c.g < 0.3f) << cell;
            ++rises;
        } else {
            EXPECT_TRUE(c.g > 0.6f && c.r < 0.3f) << cell;
        }
    }
    display->EndFrame();
    EXPECT_GT(rises, 0);

    // Failed performance replies leave the page with its days.
    const size_t days = daytrade->days.size();
    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU25-15026a/2330", fault));
        center->performance.Clear();
        Clear();
        daytrade->requests.Arm(MarginChartUI::KLineStep);
        ASSERT_TRUE(RunUntil(daytrade, [&] { return Find(GameCenter::kPerformanceMessage) != nullptr; }));
        for (int i = 0; i < 5; ++i) {
            Deliver();
            Forward(daytrade);
            daytrade->Update(0.05f);
        }
        EXPECT_EQ(daytrade->days.size(), days);
    }

    // An ETF asks its dividends too.
    Clear();
    Show(daytrade, "0050");
    ASSERT_TRUE(RunUntil(daytrade, [&] { return Find(GameCenter::kEtfDividendMessage) != nullptr; }));
}

// One frame on the GL context: an up day's body in the rising red, a down
// day's in the falling green, the crosshair inside the chart.
TEST_F(MarginDemo, CandlesAreDrawnInTheirColours)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    Clear();
    Show(margin, "2330");
    ASSERT_TRUE(RunUntil(margin, [&] { return margin->days.size() > 30; }));
    VisualComponent* chart = margin->Control("ChartPanel");
    ASSERT_NE(chart, nullptr);
    chart->Left = 8;
    chart->Top = 8;
    chart->Width = 200;
    chart->Height = 200;
    // Ten days in view, each 20 pixels wide.
    margin->OnRegionWheel(nullptr, 0, 0, float(margin->visibleCount - 10));
    ASSERT_EQ(margin->visibleCount, 10);
    margin->slotWidth = 20;
    margin->Rescale();
    margin->OnDoubleClick(10000, 0); // right of every bar: nothing
    EXPECT_FALSE(margin->crosshairOn);
    margin->OnDoubleClick(105, 50);
    ASSERT_TRUE(margin->crosshairOn);
    EXPECT_EQ(margin->crossBar, 5);
    EXPECT_GE(margin->crossX, 0);
    EXPECT_LE(margin->crossX, chart->Width);
    display->Clear(0xFF000000);
    display->BeginFrame();
    display->SetViewport(nullptr);
    display->SetClipRect(nullptr);
    margin->PaintChart(chart);
    display->EndFrame();
    const int32_t first = margin->FirstVisible();
    int checked = 0;
    for (int32_t i = 0; i < 10; ++i) {
        const MarginDay& d = margin->days[size_t(first + i)];
        if (std::fabs(d.close - d.open) * 200 / (margin->priceTop - margin->priceBottom) < 4)
            continue;
        const int x = 8 + int(margin->SlotCentre(i)) + 4;
        const int y = 8 + int(margin->PriceY((d.open + d.close) / 2, 200));
        const uint32_t pixel = ctx->ReadPixel(x, y);
        const int r = pixel & 255, g = (pixel >> 8) & 255;
        if (d.close > d.open)
            EXPECT_TRUE(r > 200 && g < 80) << i << " " << std::hex << pixel;
        else
            EXPECT_TRUE(g > 150 && r < 80) << i << " " << std::hex << pixel;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// The band titles are drawn through the one title viewer: a still page's
// frame marks no redraw, and the viewer still shows its own document after.
TEST_F(MarginDemo, TheBandsDrawTheirTitlesWithoutMarkingARedraw)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    Clear();
    Show(margin, "2330");
    ASSERT_TRUE(RunUntil(margin, [&] { return margin->days.size() > 30; }));
    VisualComponent* bands = margin->Control("BigPanel");
    auto* title = dynamic_cast<VCHTMLViewer*>(margin->Control("LargeNameLabel"));
    ASSERT_TRUE(bands && bands->PaintHandler && title);
    display->Clear(0xFF000000);
    display->BeginFrame();
    display->SetViewport(nullptr);
    display->SetClipRect(nullptr);
    const uint64_t marked = RedrawsMarkedPainting(*bands);
    display->EndFrame();
    EXPECT_EQ(marked, 0u);
    EXPECT_EQ(title->GetDocument(), title->OwnDocument());
}

} // namespace

// In the windows members use, each table draws every row's last figure
// within the list (at 1366 the day-trade table's amplitudes were cut at its
// edge).
TEST_F(MarginDemo, EachTablesLastColumnIsDrawnWithinTheListAtEveryWindowSize)
{
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    for (MarginChartUI* screen : Screens()) {
        Show(screen, "2330");
        ASSERT_TRUE(RunUntil(screen, [&] { return screen->DetailList() && !screen->DetailList()->Items.empty(); }));
        for (const auto& [w, h] : { std::pair<int32_t, int32_t> { 1366, 768 }, { 1280, 683 }, { 1920, 1080 } }) {
            SCOPED_TRACE(screen->ClassName() + " at " + std::to_string(w) + "x" + std::to_string(h));
            const float scale = float(w) / float(DesignSize::Width);
            display->SetTextScale(scale, scale);
            display->ClearTextCache();
            screen->Resize(w, h);
            const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager(), w, h);
            int drawn = 0;
            EXPECT_EQ(LastCellsPastTheList(*display, frame, *screen->DetailList(), drawn), "");
            EXPECT_GT(drawn, 10);
        }
        display->SetTextScale(1, 1);
        display->ClearTextCache();
        screen->SetVisible(false);
    }
}
