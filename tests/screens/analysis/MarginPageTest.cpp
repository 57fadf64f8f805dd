// The margin and day-trade pages on their shipped layouts: registration,
// the request cycle, the days built from the lists, today's quote on a set
// clock, the wheel, the scales, the summary and the detail cells.
#include "MarginFixture.h"
#include "MarginSample.h"

#include "globalfunc/TaiwanTime.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/pageframe/AnalysisScreens.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

std::string Joined(VCHTMLViewer* viewer)
{
    std::string text;
    for (const std::string& line : viewer->Document)
        text += line;
    return text;
}

TEST_F(MarginPageTest, TheRegistryMakesBothPages)
{
    RegisterAnalysisScreens();
    for (const char* name : { "AnalyseMarginUI", "AnalyseDaytradeUI" }) {
        CustomUI* screen = MakeAnalysisScreen(name, page);
        ASSERT_NE(screen, nullptr);
        EXPECT_NE(dynamic_cast<MarginChartUI*>(screen), nullptr) << name;
        EXPECT_EQ(screen->ClassName(), name);
        delete screen;
    }
}

TEST_F(MarginPageTest, TheCycleAsksKLinesThenCorporateRowsAndBuildsTheDays)
{
    auto* margin = Make<AnalyseMarginUI>();
    page->ShowStock("2330", "");
    margin->SetVisible(true);
    connection.urls.clear();
    margin->Update(0.05f);
    EXPECT_EQ(connection.Count("api/data/BU1-10001a/2330/999"), 1u);
    // The reply: the list is held, the corporate rows are asked next.
    FillKLines(Dates(80));
    EXPECT_TRUE(Send(margin, GameCenter::kKLineMessage, 0, GameCenter::kDailyPeriod));
    margin->Update(0.05f);
    EXPECT_EQ(connection.Count("api/data/BU1-10002a/2330/999"), 1u);
    AddCorporate("20240305", 120, 5000, 300, 40);
    center->corporateData.SetKey("2330");
    EXPECT_TRUE(Send(margin, GameCenter::kCorporateMessage, 0));
    ASSERT_EQ(margin->days.size(), 80u);
    EXPECT_EQ(margin->days.front().dayKey, "2024/01/01");
    EXPECT_EQ(margin->days.back().dayKey, "2024/03/24");
    EXPECT_EQ(margin->days[0].mark, "01");
    EXPECT_EQ(margin->days[28].mark, "02");
    EXPECT_TRUE(margin->days[1].mark.empty());
    const MarginDay& withRow = margin->days[56 + 4];
    EXPECT_EQ(withRow.detailValues[0], 120);
    EXPECT_EQ(withRow.detailValues[1], 100 + 60);
    EXPECT_EQ(withRow.bandValues[0], 5000);
    // Newest day first in the list, five cells a day.
    VCListBox* list = margin->DetailList();
    ASSERT_EQ(list->Items.size(), 80u * 5);
    EXPECT_EQ(list->Items[0], margin->days.back().dayLabel);
    EXPECT_EQ(margin->visibleCount, 60);
    EXPECT_EQ(margin->ScrollBar()->Position, 20);

    // A 401 asks a token; its arrival restarts from the K-lines.
    connection.urls.clear();
    EXPECT_TRUE(Send(margin, GameCenter::kCorporateMessage, 401));
    EXPECT_EQ(connection.Count("auth"), 1u);
    EXPECT_EQ(margin->days.size(), 80u);
    Send(margin, GameCenter::kDataTokenMessage, 0);
    EXPECT_TRUE(margin->requests.Armed(MarginChartUI::KLineStep));
}

TEST_F(MarginPageTest, ListsOfAnotherStockAddNothing)
{
    auto* margin = Make<AnalyseMarginUI>();
    page->ShowStock("2330", "");
    margin->SetVisible(true);
    FillKLines(Dates(20), "2317");
    margin->BuildRows();
    EXPECT_TRUE(margin->days.empty());
    EXPECT_EQ(margin->EmptyLabel()->Caption, GetText(88));
    FillKLines(Dates(20), "2330");
    margin->BuildRows();
    EXPECT_EQ(margin->days.size(), 20u);
    EXPECT_EQ(margin->visibleCount, 20);
}

// A bar with a price no stock trades at (a broken reply's 4294967296 or a
// negative price) makes no day: the price scale keeps to the others and no
// axis label is in the billions.
TEST_F(MarginPageTest, BarsWithPricesNoStockTradesAtMakeNoDay)
{
    auto* margin = Make<AnalyseMarginUI>();
    page->ShowStock("2330", "");
    margin->SetVisible(true);
    FillKLines(Dates(20));
    center->dailyKLine.At(5)->high = 4294967296.0f;
    center->dailyKLine.At(9)->low = -12.5f;
    center->dailyKLine.At(12)->close = std::nanf("");
    margin->BuildRows();
    EXPECT_EQ(margin->days.size(), 17u);
    ASSERT_FALSE(margin->priceLabels.empty());
    for (const auto& label : margin->priceLabels)
        EXPECT_LT(label.text.size(), 7u) << label.text;
}

// A moving average no figure can be (NaN, an infinity, what 1e308 becomes
// in a float, the largest float) stretches no label off the chart: every
// scale label stays within the chart's height.
TEST_F(MarginPageTest, AMovingAverageNoFigureCanBeKeepsTheScaleLabelsOnTheChart)
{
    auto* margin = Make<AnalyseMarginUI>();
    page->ShowStock("2330", "");
    margin->SetVisible(true);
    const float hostile[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              float(std::strtod("1e308", nullptr)), std::numeric_limits<float>::max() };
    for (float value : hostile) {
        SCOPED_TRACE(value);
        FillKLines(Dates(20));
        center->dailyKLine.At(19)->cell23 = value;
        center->dailyKLine.At(18)->cell25 = value;
        margin->BuildRows();
        ASSERT_EQ(margin->days.size(), 20u);
        ASSERT_FALSE(margin->priceLabels.empty());
        const int32_t height = margin->Control("ChartPanel")->Height;
        for (const auto& label : margin->priceLabels) {
            EXPECT_GE(label.offset, 0) << label.text;
            EXPECT_LE(label.offset, height) << label.text;
        }
    }
}

TEST_F(MarginPageTest, TheWheelNeverShowsMoreSlotsThanDays)
{
    auto* margin = Make<AnalyseMarginUI>();
    page->ShowStock("2330", "");
    margin->SetVisible(true);
    struct Case {
        int days, visible;
        float delta;
        int wantVisible, wantPosition;
    } cases[] = {
        { 200, 60, 5, 55, 145 },   // the newest day stays at the right edge
        { 200, 60, 55, 10, 190 },  // never below ten
        { 7, 7, -5, 7, 0 },        // never more than the days
        { 7, 7, 5, 7, 0 },
        { 200, 60, -300, 200, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        FillKLines(Dates(c.days));
        margin->visibleCount = 60;
        margin->BuildRows();
        ASSERT_EQ(margin->visibleCount, c.visible);
        margin->OnRegionWheel(nullptr, 10, 10, c.delta);
        EXPECT_EQ(margin->visibleCount, c.wantVisible);
        EXPECT_EQ(margin->ScrollBar()->Position, c.wantPosition);
        EXPECT_LE(margin->FirstVisible() + margin->VisibleBars(), c.days);
        // The crosshair far right selects nothing past the days.
        margin->OnDoubleClick(100000, 10);
        EXPECT_LT(margin->crossBar, margin->VisibleBars());
    }
}

TEST_F(MarginPageTest, BandRangesAndRatioMaxima)
{
    struct Band {
        int32_t max, min, wantMax, wantMin;
    } bands[] = { { 13, 10, 14, 10 }, { 14, 10, 14, 10 }, { 0, 999999999, 0, 0 }, { 5, 5, 5, 5 } };
    for (const Band& b : bands) {
        int32_t max = b.max, min = b.min;
        AnalyseMarginUI::SettleBandRange(max, min);
        EXPECT_EQ(max, b.wantMax);
        EXPECT_EQ(min, b.wantMin);
    }
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Ratio {
        std::vector<float> ratios;
        int32_t want;
    } ratios[] = { { { 12.7f, 9.3f }, 12 }, { { 13.2f }, 14 }, { { 0.5f, 0.9f }, 0 }, { { inf, 3.5f, nan }, 4 } };
    for (const Ratio& r : ratios)
        EXPECT_EQ(AnalyseDaytradeUI::RatioMax(r.ratios), r.want);
}

TEST_F(MarginPageTest, QuarterKeysOfTheReportedQuarter)
{
    struct Case {
        int month, day;
        const char* key;
    } cases[] = { { 5, 15, "202304" }, { 5, 16, "202401" }, { 8, 14, "202401" }, { 11, 15, "202403" },
                  { 3, 31, "202303" }, { 8, 15, "202402" } };
    for (const Case& c : cases)
        EXPECT_EQ(AnalyseDaytradeUI::QuarterKey(2024, c.month, c.day), c.key) << c.month << "/" << c.day;
}

TEST_F(MarginPageTest, DayTradeFiguresAndTheirCells)
{
    auto* daytrade = Make<AnalyseDaytradeUI>();
    page->ShowStock("2330", "");
    daytrade->SetVisible(true);
    FillKLines({ "20240102", "20240103", "20240104" });
    // The middle day has no volume; the first quarter row has no capital.
    {
        RefPtr<GameCenter::CandleChartData> middle = center->dailyKLine.At(1);
        middle->volume = 0;
    }
    auto quarter = MakeRef<GameCenter::PerformanceData>();
    quarter->date = "202303";
    quarter->cells[32].value = 5000000;
    center->performance.Add(quarter);
    center->performance.SetKey("2330");
    daytrade->BuildRows();
    ASSERT_EQ(daytrade->days.size(), 3u);
    const DaytradeDay& first = daytrade->days[0];
    EXPECT_FLOAT_EQ(first.dayTradeRatio, 100.0f * 100 / 1000);
    EXPECT_FLOAT_EQ(first.amplitude, 0);
    EXPECT_FLOAT_EQ(first.capitalRatio, float(100.0 * 1000 / 5000000));
    EXPECT_FALSE(std::isfinite(daytrade->days[1].dayTradeRatio));
    EXPECT_GT(daytrade->days[2].amplitude, 0);
    // Newest first: the middle day's ratio shows "-", not a number.
    VCListBox* list = daytrade->DetailList();
    ASSERT_EQ(list->Items.size(), 15u);
    EXPECT_EQ(list->Items[5 + 2], "-");
    EXPECT_EQ(list->Items[10 + 4], "0.00"); // the first day has no amplitude
    EXPECT_EQ(daytrade->ratioMax, 10);
    // The band title takes the layout's two-number format.
    EXPECT_NE(Joined(daytrade->TitleViewer()).find("102.00"), std::string::npos) << Joined(daytrade->TitleViewer());

    // An ETF code asks its dividends with the performance rows.
    center->performance.Clear();
    connection.urls.clear();
    page->ShowStock("0050", "");
    Send(daytrade, ViewPageframeUI::MsgStockShown);
    FillKLines(Dates(40), "0050");
    for (int i = 0; i < 3; ++i)
        daytrade->Update(0.05f);
    EXPECT_EQ(connection.Count("BU25-15026a/0050/99"), 1u);
    EXPECT_EQ(connection.Count("BU1-10028a/0050/99"), 1u);
}

TEST_F(MarginPageTest, TheSummaryLine)
{
    MarginChartDay p, d;
    p.close = 10;
    p.ma20 = 0;
    d.dayLabel = "05/06";
    d.open = 10;
    d.close = 12;
    d.high = 12.5f;
    d.low = 9.5f;
    d.ma20 = 12.5f;
    const std::string up = MarginChartUI::SummaryLine(d, &p);
    EXPECT_NE(up.find("#e13b3b\">+2.00(+20.00%)"), std::string::npos) << up;
    EXPECT_NE(up.find("MA20 " + GetText(3) + "12.50"), std::string::npos) << up;
    EXPECT_EQ(up.find("MA5"), std::string::npos);
    // A change that prints as zero is flat on either side of zero: no sign,
    // white, no arrow.
    for (const float before : { 12.0f, 12.004f, 11.996f }) {
        p.close = before;
        const std::string flat = MarginChartUI::SummaryLine(d, &p);
        EXPECT_NE(flat.find("#ffffff\">0.00(0.00%)</font>"), std::string::npos) << before << flat;
    }
    p.close = 12.006f;
    const std::string down = MarginChartUI::SummaryLine(d, &p);
    EXPECT_NE(down.find("#31a931\">-0.01(-0.05%)" + GetText(2) + "</font>"), std::string::npos) << down;
    // Without a previous close: the change has no percentage.
    p.close = 0;
    const std::string noBase = MarginChartUI::SummaryLine(d, &p);
    EXPECT_NE(noBase.find("+12.00" + GetText(1) + "</font>"), std::string::npos) << noBase;
    EXPECT_EQ(noBase.find("inf"), std::string::npos);
    EXPECT_EQ(MarginChartUI::SummaryLine(d, nullptr).find("<font color=\"#"), std::string::npos);

    MarginDay band;
    band.fromDataSet = true;
    band.bandValues[1] = -350;
    const std::string title = AnalyseMarginUI::BandTitle(1, band);
    EXPECT_NE(title.find("#31a931\">350</font>"), std::string::npos) << title;
    band.fromDataSet = false;
    EXPECT_EQ(AnalyseMarginUI::BandTitle(1, band), GetText(602));
}

// Today's quote on a set clock, in two machine zones: merged from 09:00
// Taiwan time only, into a new day that recomputes its averages.
TEST_F(MarginPageTest, TodaysQuoteMergesFromNineTaiwanTime)
{
    auto* margin = Make<AnalyseMarginUI>();
    page->ShowStock("2330", "");
    margin->SetVisible(true);
    const char* savedZone = std::getenv("TZ");
    const std::string saved = savedZone ? savedZone : "";
    for (const char* zone : { "UTC", "America/New_York" }) {
        SCOPED_TRACE(zone);
        setenv("TZ", zone, 1);
        tzset();
        for (bool afterOpen : { false, true }) {
            static bool s_after;
            s_after = afterOpen;
            ClockSourceScope clock([] {
                return time_t(TaiwanEpochSeconds(2024, 5, 6, s_after ? 10 : 8, s_after ? 0 : 50, 0));
            });
            FeedQuote("2330", afterOpen ? "107,5,4321,104,20240506100000,106,107" : "107,5,4321,104,20240506085000,106,107",
                      "");
            FillKLines(Dates(25));
            margin->BuildRows();
            ASSERT_EQ(margin->days.size(), afterOpen ? 26u : 25u);
            if (!afterOpen)
                continue;
            const MarginDay& today = margin->days.back();
            EXPECT_EQ(today.dayKey, "2024/05/06");
            EXPECT_FALSE(today.fromDataSet);
            EXPECT_FLOAT_EQ(today.close, 107);
            EXPECT_EQ(today.volume, 4321);
            double sum = 0;
            for (size_t i = 21; i < 26; ++i)
                sum += margin->days[i].close;
            EXPECT_FLOAT_EQ(today.ma5, float(sum / 5));
            EXPECT_FLOAT_EQ(today.ma60, 0);
            // The day from the quote is in the chart, not in the list.
            EXPECT_EQ(margin->DetailList()->Items.size(), 25u * 5);
        }
    }
    if (savedZone)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// The bands on the GL context: a day's bar in the band colour up to its
// height, nothing above it, and the scale labels of each band.
TEST_F(MarginPageTest, BandBarsStandInTheirBands)
{
    auto* margin = Make<AnalyseMarginUI>();
    page->ShowStock("2330", "");
    margin->SetVisible(true);
    FillMarginSample(*center, "2330", 100);
    margin->BuildRows();
    VisualComponent* chart = margin->Control("ChartPanel");
    VisualComponent* bands = margin->Control("BigPanel");
    chart->Width = bands->Width = 200;
    bands->Left = 8;
    bands->Top = 8;
    bands->Height = 200;
    margin->OnRegionWheel(nullptr, 0, 0, float(margin->visibleCount - 10));
    ASSERT_EQ(margin->visibleCount, 10);
    margin->slotWidth = 20;
    margin->Rescale();
    for (int32_t k = 0; k < AnalyseMarginUI::kBands; ++k)
        ASSERT_GT(margin->bandMax[k], margin->bandMin[k]) << k;
    display->Clear(0xFF000000);
    display->BeginFrame();
    display->SetViewport(nullptr);
    display->SetClipRect(nullptr);
    margin->PaintBands(bands);
    display->EndFrame();
    const int32_t dateHeight = margin->Control("DateLabel")->Height;
    const int32_t title = margin->Control("LargeNameLabel")->Height;
    const int32_t m = (200 - dateHeight) / 3, h = m - title;
    int tall = 0;
    for (int32_t i = 0; i < 10; ++i) {
        const MarginDay& d = margin->days[size_t(margin->FirstVisible() + i)];
        const int64_t r = (int64_t(d.bandValues[2]) - margin->bandMin[2]) * h / (margin->bandMax[2] - margin->bandMin[2]);
        const int x = 8 + int(margin->SlotCentre(i)) + 3;
        const int bottom = 8 + 2 * m + title + h;
        if (r >= 3) {
            const uint32_t pixel = ctx->ReadPixel(x, bottom - 1);
            EXPECT_NEAR(int(pixel & 255), 17, 4) << i;
            EXPECT_NEAR(int((pixel >> 8) & 255), 169, 4) << i;
            EXPECT_NEAR(int((pixel >> 16) & 255), 209, 4) << i;
            ++tall;
        }
        if (r + 3 < h) {
            EXPECT_NE(ctx->ReadPixel(x, bottom - int(r) - 3) & 0xFFFFFF, 0xD1A911u) << i;
        }
    }
    EXPECT_GT(tall, 0);
}

TEST_F(MarginPageTest, AMatchWithoutADateMakesNoDay)
{
    auto* margin = Make<AnalyseMarginUI>();
    page->ShowStock("2330", "");
    margin->SetVisible(true);
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 0, 0)); });
    FeedQuote("2330", "107,5,4321,104,garbage,106,107", "");
    FillKLines(Dates(5));
    margin->BuildRows();
    EXPECT_EQ(margin->days.size(), 5u);
    for (const MarginDay& d : margin->days)
        EXPECT_NE(d.dayKey, "0000/00/00");
}

} // namespace
