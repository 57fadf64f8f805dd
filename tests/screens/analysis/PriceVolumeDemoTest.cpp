// The price-volume page in a page frame against the demo service: the
// registry makes the real pages, today's trades make bins, lists and lines,
// one request serves every window, a late reply for another stock fills
// nothing, failed replies leave the page usable, a refused token is renewed
// and the request sent once more, and the chart draws its bars and keeps
// today's lines inside it.
#include "PriceVolumeFixture.h"

#include "datacenter/records/ShareholdingRecords.h"
#include "globalfunc/PrintfText.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/analysis/AnalysisPages.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "support/PlaceWatch.h"
#include "support/gl/PixelColours.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace {

time_t PriceTestClock() { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); }

const char* const kPriceSumsPath = "nydra2-api/api/realtime/priceVolumeSum/2330";

// A quote with the day's range, as the feed brings it.
void FeedDayQuote(const std::string& code, const std::string& match, const std::string& limits,
                  const std::string& highLow)
{
    std::string content = "{\"tradingSession\":\"0\",\"exchange\":\"TSE\",\"match\":\"" + match +
                          "\",\"bullBearRefPx\":\"" + limits + "\",\"dayHighLow\":\"" + highLow + "\"}";
    std::string quoted;
    for (char c : content) {
        if (c == '"' || c == '\\')
            quoted.push_back('\\');
        quoted.push_back(c);
    }
    GetRealtimeStockStore().DispatchMessage("sub-" + code, GetText(4101) + code, "{\"content\":\"" + quoted + "\"}");
}

} // namespace

class PriceVolumeDemo : public AnalysisDemo<AnalysePriceUI> {
protected:
    VCButton* Period(int k) { return dynamic_cast<VCButton*>(screen->Control("DateTimeButton" + std::to_string(k))); }
    VCLabel* NoData() { return dynamic_cast<VCLabel*>(screen->Control("NoDataLabel")); }
    // Three trades of 2330 at 12.30, 12.35 and 12.50 (limits 13.55 / 11.15,
    // reference 12.35), then the page's quote refresh.
    void Trade()
    {
        LoadEmptyHistory("2330");
        page->m_tickAccumulate = true; // the day's history is in: live trades count
        const std::string limits = "13.55,11.15,12.35";
        FeedDayQuote("2330", "12.35,10,10,12.35,20240506090100,12.30,12.35,1", limits, "12.35,12.35");
        FeedDayQuote("2330", "12.30,20,30,12.35,20240506090200,12.30,12.35,2", limits, "12.35,12.30");
        FeedDayQuote("2330", "12.50,5,35,12.35,20240506090300,12.45,12.50,3", limits, "12.50,12.30");
        page->RefreshQuote();
    }
    // Runs until the price-volume reply arrived and the page rebuilt.
    bool RunUntilSums()
    {
        return RunUntil([&] { return Find(GameCenter::kPriceVolumeSumsMessage) != nullptr && !screen->RebuildPending(); });
    }
};

TEST_F(PriceVolumeDemo, TheRegistryMakesBothPagesAndTheLayoutsHoldTheirControls)
{
    RegisterPriceVolumeScreens();
    for (const char* name : { "AnalysePriceUI", "AnalyseFluidUI" }) {
        std::unique_ptr<CustomUI> made(MakeAnalysisScreen(name, page));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->ClassName(), name);
        EXPECT_EQ(dynamic_cast<AnalysisPlaceholderUI*>(made.get()), nullptr) << name;
    }
    for (const char* name : { "BgPanel", "ItemListPanel", "ChartPanel", "XPanel", "XLabel", "YPanel", "YLabel",
                              "TimeLabel", "NoDataLabel", "Description", "HintViewer", "DetailBasePanel",
                              "ScrollBar", "DateTimeButton0", "DateTimeButton7" })
        EXPECT_NE(screen->Control(name), nullptr) << name;
    EXPECT_EQ(dynamic_cast<VCListBox*>(screen->Control("DetailListBox"))->Columns(), 6);
    EXPECT_EQ(dynamic_cast<VCListBox*>(screen->Control("DistribListBox"))->Columns(), 4);
    EXPECT_FALSE(NoData()->Visible);
    // The chart leaves room for the hour labels above the screen's bottom.
    auto* chart = screen->Control("ChartPanel");
    auto* bg = screen->Control("BgPanel");
    EXPECT_EQ(chart->Top + chart->Height + screen->Control("TimeLabel")->Height, bg->Top + bg->Height);
}

TEST_F(PriceVolumeDemo, TodaysTradesMakeBinsListsAndTheQuoteLine)
{
    ClockSourceScope clock(PriceTestClock);
    Show("2330");
    Trade();
    RunFrames(2);
    screen->Rebuild();
    const std::vector<PriceLevelBin>& bins = screen->Bins();
    ASSERT_EQ(bins.size(), 5u);
    EXPECT_EQ(bins.front().priceText, "12.50");
    EXPECT_EQ(bins.back().priceText, "12.30");
    EXPECT_EQ(bins[0].todayVolume, 5);
    EXPECT_EQ(bins[3].todayVolume, 10);
    EXPECT_EQ(bins[4].todayVolume, 20);
    EXPECT_FLOAT_EQ(bins[4].share, 20.0f * 100 / 35);
    EXPECT_FLOAT_EQ(bins[4].width, float(screen->Control("ChartPanel")->Width)); // the largest share
    EXPECT_FLOAT_EQ(bins[2].width, 0.0f);
    // Hour labels 09 to 13 and the end mark.
    ASSERT_EQ(screen->HourLabels().size(), 6u);
    EXPECT_EQ(screen->HourLabels()[0].text, "09");
    EXPECT_EQ(screen->HourLabels()[4].text, "13");
    EXPECT_TRUE(screen->HourLabels()[5].text.empty());
    // The trade list, newest first.
    ASSERT_EQ(screen->Trades().Count(), 3u);
    EXPECT_EQ(*screen->Trades().Cell(0, 0), "09:03:00");
    // The distribution list: rising prices, flags of open, high, low, last.
    const auto& items = dynamic_cast<VCListBox*>(screen->Control("DistribListBox"))->Items;
    ASSERT_EQ(items.size(), 12u);
    EXPECT_EQ(items[0], "0010");  // 12.30: the day low
    EXPECT_EQ(items[1], "g12.30");
    EXPECT_EQ(items[2], "n20");
    EXPECT_EQ(items[4], "1000");  // 12.35: the open
    EXPECT_EQ(items[8], "0101");  // 12.50: the day high and the last price
    EXPECT_EQ(items[9], "r12.50");
}

TEST_F(PriceVolumeDemo, OneRequestServesEveryWindowAndHoveringPrintsNothing)
{
    Show("2330");
    RunFrames(2);
    Clear();
    screen->SelectPeriod(Period(2));
    ASSERT_TRUE(RunUntilSums());
    EXPECT_EQ(Find(GameCenter::kPriceVolumeSumsMessage)->p1, 0);
    ASSERT_FALSE(screen->HistoryLevels().empty());
    RunFrames(2);
    // No trades yet: the bins span the window's levels, all history volume.
    ASSERT_FALSE(screen->Bins().empty());
    int64_t history = 0, today = 0;
    for (const PriceLevelBin& bin : screen->Bins()) {
        history += bin.historyVolume;
        today += bin.todayVolume;
    }
    EXPECT_GT(history, 0);
    EXPECT_EQ(today, 0);
    const size_t fourDays = screen->HistoryLevels().size();

    // Another window is read from the lists the reply filled.
    Clear();
    screen->SelectPeriod(Period(5));
    RunFrames(5);
    EXPECT_EQ(Count(GameCenter::kPriceVolumeSumsMessage), 0u);
    EXPECT_EQ(screen->Period(), 5);
    EXPECT_TRUE(Period(5)->Down);
    EXPECT_FALSE(Period(2)->Down);
    EXPECT_GE(screen->HistoryLevels().size(), fourDays);

    // Hovering a level with volume shows its hint and writes nothing out.
    auto* chart = screen->Control("ChartPanel");
    int32_t y = -1;
    for (const PriceLevelBin& bin : screen->Bins())
        if (bin.historyVolume > 0) {
            y = int32_t(bin.y + bin.height / 2);
            break;
        }
    ASSERT_GE(y, 0);
    testing::internal::CaptureStdout();
    chart->MouseEnterHandler(chart);
    chart->MouseMoveHandler(chart, 10, y);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(printed.empty()) << printed;
    EXPECT_GE(screen->HoveredBin(), 0);
    RunFrames(1);
    EXPECT_TRUE(screen->Control("HintViewer")->Visible);
    chart->MouseLeaveHandler(chart);
    EXPECT_FALSE(screen->Control("HintViewer")->Visible);
}

TEST_F(PriceVolumeDemo, AReplyForTheStockBeforeFillsNothing)
{
    Show("2330");
    RunFrames(2);
    screen->SelectPeriod(Period(3));
    ASSERT_TRUE(RunUntilSums());
    ASSERT_FALSE(screen->HistoryLevels().empty());
    // The page moves on; the lists still hold 2330's windows.
    Show("2317");
    for (auto& list : center->priceVolumeSums)
        list.SetKey("2330");
    Clear();
    EXPECT_TRUE(Send(GameCenter::kPriceVolumeSumsMessage, 0));
    EXPECT_TRUE(screen->HistoryLevels().empty());
    EXPECT_EQ(screen->Period(), 3); // the window survives the change of stock
}

TEST_F(PriceVolumeDemo, FailedRepliesLeaveThePageUsableWithItsBins)
{
    ClockSourceScope clock(PriceTestClock);
    Show("2330");
    Trade();
    RunFrames(2);
    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        SCOPED_TRACE(fault);
        for (auto& list : center->priceVolumeSums)
            list.Clear();
        ASSERT_TRUE(ArmFault(kPriceSumsPath, fault));
        Clear();
        screen->SelectPeriod(Period(1));
        ASSERT_TRUE(RunUntilSums());
        RunFrames(2);
        // Today's bins stay; a failure says "no data" rather than loading.
        EXPECT_GE(screen->Bins().size(), 5u);
        if (Find(GameCenter::kPriceVolumeSumsMessage)->p1 != 0) {
            EXPECT_EQ(NoData()->Caption, GetText(88));
        }
        screen->SelectPeriod(Period(0));
        RunFrames(2);
    }
}

// A past window's sums failing for a while: the member is told once, the
// page asks again after a longer wait each time (before, only at the
// member's next choice), and draws the window's levels once the service
// answers, with no click.
TEST_F(PriceVolumeDemo, FailingSumsAreToldOnceThenTheLevelsFill)
{
    Show("2330");
    RunFrames(2);
    ASSERT_TRUE(KeepFault(kPriceSumsPath, "status500"));
    screen->SelectPeriod(Period(3));
    int told = 0;
    const auto frames = [&](int count, const std::function<bool()>& done) {
        for (int frame = 0; frame < count; ++frame) {
            RunFrames(1);
            CloseCounted(screen->MessageBox(), told);
            if (done())
                return true;
        }
        return false;
    };
    // 15 s of frames: asked again after 2 s, 4 and 8, told once.
    frames(300, [] { return false; });
    EXPECT_GE(screen->SumsAsk().FailuresInRow(), 3);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(screen->HistoryLevels().empty());
    ASSERT_TRUE(ClearFaults());
    // The next ask may be 16 s away.
    EXPECT_TRUE(frames(400, [&] { return !screen->HistoryLevels().empty(); }));
    EXPECT_EQ(told, 1);
}

TEST_F(PriceVolumeDemo, ARefusedTokenIsRenewedAndTheRequestSentOnce)
{
    Show("2330");
    RunFrames(2);
    ASSERT_TRUE(ArmFault(kPriceSumsPath, "unauthorized"));
    Clear();
    screen->SelectPeriod(Period(4));
    ASSERT_TRUE(RunUntil([&] { return Count(GameCenter::kPriceVolumeSumsMessage) >= 2; }));
    EXPECT_EQ(Messages().front().id == GameCenter::kPriceVolumeSumsMessage ? Messages().front().p1 : 401, 401);
    ASSERT_NE(Find(GameCenter::kDataTokenMessage), nullptr);
    RunFrames(5);
    EXPECT_EQ(Count(GameCenter::kPriceVolumeSumsMessage), 2u);
    EXPECT_FALSE(screen->HistoryLevels().empty());
    // A later token reply sends nothing more.
    Send(GameCenter::kDataTokenMessage, 0);
    RunFrames(5);
    EXPECT_EQ(Count(GameCenter::kPriceVolumeSumsMessage), 2u);
}

TEST_F(PriceVolumeDemo, TheChartDrawsTodaysBarsAndTheNoDataText)
{
    ClockSourceScope clock(PriceTestClock);
    auto* chart = screen->Control("ChartPanel");
    Show("2330");
    RunFrames(2);
    // No bins: the no-data text over the chart.
    chart->Left = 40;
    chart->Top = 10;
    chart->Width = 200;
    chart->Height = 200;
    auto* label = screen->Control("NoDataLabel");
    std::vector<std::pair<int32_t, int32_t>> drawn;
    Paint([&] {
        DrawnPlaces places(label);
        screen->PaintChart(chart);
        drawn = places.Places();
    });
    EXPECT_EQ(drawn, (std::vector<std::pair<int32_t, int32_t>> { { 40, 10 } }));

    Trade();
    RunFrames(2);
    screen->Rebuild();
    ASSERT_EQ(screen->Bins().size(), 5u);
    Paint([&] { screen->PaintChart(chart); });
    // The 12.30 bin (the bottom one, 40 px tall) has the widest bar: the
    // ground colour of today's part in the middle of its band.
    const PriceLevelBin& low = screen->Bins().back();
    const uint32_t pixel = ctx->ReadPixel(40 + 100, int(10 + low.y + low.height / 2));
    EXPECT_EQ(pixel & 0xFFFFFF, 0x473331u) << std::hex << pixel;
    // 12.40 has no volume: no bar.
    const PriceLevelBin& empty = screen->Bins()[2];
    EXPECT_NE(ctx->ReadPixel(40 + 10, int(10 + empty.y + empty.height / 2)) & 0xFFFFFF, 0x473331u);
}

TEST_F(PriceVolumeDemo, TodaysLinesStayInsideTheChartWhenWindowLevelsLieOffTheGrid)
{
    // 00878 trades on 0.05 steps while the bins of its range step by 0.10:
    // half of the window's levels lie off the grid and follow it, the last
    // of them in mid-range.
    ClockSourceScope clock(PriceTestClock);
    const std::string code = "00878";
    Show(code);
    RunFrames(2);
    FeedDayQuote(code, "1.00,1,1,1.00,20240506103000,1.00,1.00,1", "0,0,0", "0,0");
    page->RefreshQuote();
    ASSERT_EQ(Ask([&] { return center->RequestMinuteKHistory(1, code, false, false, "test"); },
                  GameCenter::kMinuteKHistoryMessage),
              0);
    page->BuildMinuteBars();
    ASSERT_GE(page->MinuteBars().size(), 10u);
    Clear();
    screen->SelectPeriod(Period(1));
    ASSERT_TRUE(RunUntilSums());
    ASSERT_FALSE(screen->HistoryLevels().empty());
    // The day's range and reference as the feed brings them.
    float high = 0, low = 1e9f;
    for (const PageframeMinuteBar& bar : page->MinuteBars()) {
        high = std::max(high, bar.high);
        low = std::min(low, bar.low);
    }
    const float reference = page->MinuteBars().front().open;
    const float last = page->MinuteBars().back().close;
    FeedDayQuote(code, PrintfText("%.2f,1,100,%.2f,20240506103000,%.2f,%.2f,2", last, last, last, last),
                 PrintfText("%.2f,%.2f,%.2f", reference * 1.1f, reference * 0.9f, reference),
                 PrintfText("%.2f,%.2f", high, low));
    page->RefreshQuote();
    RunFrames(2);
    screen->Rebuild();
    ASSERT_FALSE(screen->PriceLine().empty());
    ASSERT_GT(screen->Bins().size(), 2u);
    EXPECT_EQ(screen->Bins().back().height, 0); // a level off the grid

    auto* chart = screen->Control("ChartPanel");
    chart->Left = 90; // right of the price labels
    chart->Top = 60;
    chart->Width = 160;
    chart->Height = 120;
    screen->Rebuild(); // the bins fill the panel's new height
    // A fresh test display draws nothing of its first picture (the test
    // above draws the no-data text first): the chart is drawn twice.
    Paint([&] { screen->PaintChart(chart); });
    Paint([&] { screen->PaintChart(chart); });
    // The hour labels sit under the panel, the price labels left of it; the
    // average line (white) runs over the price line where they meet.
    const int label = screen->Control("TimeLabel")->Height;
    const std::vector<uint8_t> pixels = ctx->ReadRect(0, 0, 256, 256);
    const uint32_t lineColours[] = { gltest::Rgb(225, 59, 59), gltest::Rgb(49, 169, 49), gltest::Rgb(255, 255, 255) };
    // The line runs on to the latest minute, inside the panel.
    const int lastX = chart->Left + int(float(screen->PriceLine().back().seconds) * float(chart->Width) / 16200.0f);
    int inside = 0, outside = 0, latest = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const uint8_t* p = &pixels[size_t(y * 256 + x) * 4];
            const uint32_t colour = 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
            bool line = false;
            for (uint32_t c : lineColours)
                line = line || gltest::Near(colour, c, 8);
            if (!line)
                continue;
            if (x >= chart->Left && x <= chart->Left + chart->Width && y >= chart->Top &&
                y <= chart->Top + chart->Height) {
                ++inside;
                latest += std::abs(x - lastX) <= 1;
            } else if (y < chart->Top - label || y > chart->Top + chart->Height + label)
                ++outside;
        }
    EXPECT_GT(inside, 0);
    EXPECT_GT(latest, 0);
    EXPECT_EQ(outside, 0);
}
