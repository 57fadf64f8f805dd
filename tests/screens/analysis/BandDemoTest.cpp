// The PER/PBR band page in a page frame against the demo service: the two
// request steps build both charts, lists held for the stock are used without
// a request, the crosshair selects a day and fills the info panes, a late
// reply for another stock fills nothing, failed replies leave the page
// usable, a refused token is renewed once, and the chart draws its bands.
#include "PriceVolumeFixture.h"
#include "support/SmallTexts.h"

#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/html/VCHTMLViewer.h"

#include <algorithm>
#include <map>

namespace {

const char* const kDailyPath = "nydra2-api/api/data/BU1-10001a/2330";
const char* const kPerformancePath = "nydra2-api/api/data/BU25-15026a/2330";

} // namespace

class BandDemo : public AnalysisDemo<AnalyseFluidUI> {
protected:
    VCLabel* NoData() { return dynamic_cast<VCLabel*>(screen->Control("NoDataLabel")); }
    VCButton* Button(const char* prefix, int k)
    {
        return dynamic_cast<VCButton*>(screen->Control(prefix + std::to_string(k)));
    }
    bool RunUntilLoaded() { return RunUntil([&] { return screen->loaded; }); }
    size_t Requests(int32_t id) const { return Count(id); }
};

TEST_F(BandDemo, BothStepsBuildTheChartsAndHeldListsAreNotAskedAgain)
{
    for (const char* name : { "BgPanel", "XPanel", "YPanel", "XLabel", "YLabel", "PerBasePanel", "PerPanel",
                              "PbrBasePanel", "PbrPanel", "PerLabel", "PbrLabel", "InfoButton", "NumLabel",
                              "DateLabel", "NoDataLabel", "PerButton3", "PbrButton3", "DateButton2", "FilterButton2",
                              "LHTMLViewer0", "RHTMLViewer0", "LHTMLViewer1", "RHTMLViewer1" })
        EXPECT_NE(screen->Control(name), nullptr) << name;
    Clear();
    Show("2330");
    EXPECT_EQ(NoData()->Caption, GetText(87));
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(Count(GameCenter::kKLineMessage), 1u);
    EXPECT_EQ(Count(GameCenter::kPerformanceMessage), 1u);
    ASSERT_FALSE(screen->perRows.empty());
    ASSERT_EQ(screen->perRows.size(), screen->pbrRows.size());
    EXPECT_EQ(screen->averageWindow, 60);
    EXPECT_TRUE(Button("DateButton", 0)->Down);
    EXPECT_TRUE(Button("FilterButton", 0)->Down);
    // One year back from the newest bar.
    const int newest = std::stoi(screen->dayRows.back().label);
    EXPECT_GT(std::stoi(screen->perRows.front().label), newest - 10000);
    EXPECT_EQ(screen->perRows.back().label, screen->dayRows.back().label);
    // The demo's PER lies in 8-30: levels near the close, and an axis.
    const FluidRow& last = screen->perRows.back();
    EXPECT_TRUE(last.valid[2]);
    EXPECT_GT(last.multiple[2], 5.0f);
    EXPECT_LT(last.multiple[2], 40.0f);
    EXPECT_GE(screen->perAxis.labels.size(), 2u);
    EXPECT_GT(screen->perAxis.top, last.close);
    EXPECT_LT(screen->perAxis.bottom, last.close);

    // Two years and a longer window rebuild from what is held.
    screen->OnDateButton(Button("DateButton", 1));
    const size_t oneYear = screen->perRows.size();
    EXPECT_GT(oneYear, 0u);
    screen->OnFilterButton(Button("FilterButton", 2));
    EXPECT_EQ(screen->averageWindow, 240);
    EXPECT_FALSE(Button("FilterButton", 0)->Down);

    // Shown again with both lists held: built in the first frame, no request.
    screen->SetVisible(false);
    Clear();
    screen->SetVisible(true);
    screen->Update(0.05f);
    RunFrames(3);
    EXPECT_FALSE(screen->perRows.empty());
    EXPECT_EQ(Count(GameCenter::kKLineMessage), 0u);
    EXPECT_EQ(Count(GameCenter::kPerformanceMessage), 0u);
    EXPECT_TRUE(Button("DateButton", 1)->Down); // the range survives
    EXPECT_EQ(screen->averageWindow, 60);        // the window does not
}

TEST_F(BandDemo, DaysRunOldestToNewestAndAverageTheDaysBefore)
{
    Show("2330");
    ASSERT_TRUE(RunUntilLoaded());
    // The service answers newest first, so the data center's daily list runs
    // from the oldest bar to the newest.
    std::vector<std::string> dates;
    {
        RefMutexLock lock(center->dailyKLine.mutex());
        for (const GameCenter::CandleChartData* bar : center->dailyKLine.Records())
            dates.push_back(bar->date);
    }
    ASSERT_GT(dates.size(), 500u);
    EXPECT_TRUE(std::is_sorted(dates.begin(), dates.end()));
    std::sort(dates.begin(), dates.end());
    const std::string& newest = dates.back();
    auto yearsBack = [&](int years) {
        const int threshold = std::stoi(newest) - 10000 * years;
        return size_t(std::count_if(dates.begin(), dates.end(),
                                    [&](const std::string& d) { return std::stoi(d) > threshold; }));
    };

    // One year: the columns run from a year back to the newest day, left to right.
    ASSERT_TRUE(Button("DateButton", 0)->Down);
    ASSERT_FALSE(screen->perRows.empty());
    EXPECT_EQ(screen->perRows.size(), yearsBack(1));
    EXPECT_EQ(screen->perRows.back().label, newest);
    for (size_t i = 1; i < screen->perRows.size(); ++i)
        ASSERT_LT(screen->perRows[i - 1].label, screen->perRows[i].label) << i;
    auto* per = screen->Control("PerPanel");
    auto* date = dynamic_cast<VCLabel*>(screen->Control("XLabel"));
    per->DoubleClickHandler(per, 0, per->Width + 5, 20);
    EXPECT_EQ(date->Caption, newest);
    screen->OnChartMouseMove(int32_t(screen->columnOffset + 1), 20);
    EXPECT_EQ(date->Caption, dates[dates.size() - yearsBack(1)]);
    per->DoubleClickHandler(per, 0, 5, 5);

    // The newest day's middle PER level is the mean daily PER of the 60
    // trading days up to it.
    std::map<std::string, float> dailyPer;
    for (const FluidRow& day : screen->dayRows)
        dailyPer[day.label] = day.value[0];
    double sum = 0;
    int used = 0;
    for (auto it = dailyPer.rbegin(); it != dailyPer.rend() && std::distance(dailyPer.rbegin(), it) < 60; ++it)
        if (it->second > 0) {
            sum += it->second;
            ++used;
        }
    ASSERT_GT(used, 0);
    EXPECT_NEAR(screen->perRows.back().multiple[2], sum / used, 1e-3 * sum / used);

    // Two and three years keep twice and three times as much.
    screen->OnDateButton(Button("DateButton", 1));
    EXPECT_EQ(screen->perRows.size(), yearsBack(2));
    screen->OnDateButton(Button("DateButton", 2));
    EXPECT_EQ(screen->perRows.size(), yearsBack(3));
    EXPECT_EQ(screen->perRows.back().label, newest);
}

TEST_F(BandDemo, TheCrosshairSelectsADayAndFillsTheInfoPanes)
{
    Show("2330");
    ASSERT_TRUE(RunUntilLoaded());
    ASSERT_GT(screen->perRows.size(), 10u);
    auto* per = screen->Control("PerPanel");
    auto* viewer = dynamic_cast<VCHTMLViewer*>(screen->Control("LHTMLViewer0"));
    EXPECT_FALSE(viewer->Visible);
    // Moving without the crosshair changes nothing.
    screen->OnChartMouseMove(10, 10);
    EXPECT_EQ(screen->selectedIndex, -1);
    // A double click right of the last column takes the last day.
    per->DoubleClickHandler(per, 0, per->Width + 5, 20);
    EXPECT_TRUE(screen->crosshairOn);
    EXPECT_EQ(screen->selectedIndex, int32_t(screen->perRows.size()) - 1);
    EXPECT_TRUE(viewer->Visible);
    screen->Update(0.05f);
    ASSERT_EQ(viewer->Document.size(), 3u);
    EXPECT_EQ(viewer->Document[0], "<b>");
    EXPECT_NE(viewer->Document[1].find(GetText(2388, double(screen->perRows.back().close))), std::string::npos);
    EXPECT_EQ(dynamic_cast<VCLabel*>(screen->Control("XLabel"))->Caption, screen->perRows.back().label);
    // Each chart marks the close on its own axis.
    EXPECT_GE(screen->crossYPer, 0);
    EXPECT_GE(screen->crossYPbr, 0);
    // Moving picks the column under the pointer.
    screen->OnChartMouseMove(int32_t(screen->columnStep * 3.5f + screen->columnOffset), 5);
    EXPECT_EQ(screen->selectedIndex, 3);
    // The next double click ends it and hides the panes.
    per->DoubleClickHandler(per, 0, 5, 5);
    EXPECT_FALSE(screen->crosshairOn);
    EXPECT_FALSE(viewer->Visible);
}

TEST_F(BandDemo, ListsHeldForAnotherStockFillNothing)
{
    Show("2330");
    ASSERT_TRUE(RunUntilLoaded());
    // The page shows 2317 while its lists still hold 2330's rows.
    page->ShowStock("2317", "");
    center->dailyKLine.SetKey("2330");
    center->performance.SetKey("2330");
    Send(ViewPageframeUI::MsgStockShown);
    EXPECT_TRUE(screen->perRows.empty());
    Send(GameCenter::kPerformanceMessage, 0);
    EXPECT_TRUE(screen->perRows.empty());
    EXPECT_TRUE(screen->dayRows.empty());
}

TEST_F(BandDemo, FailedRepliesLeaveThePageUsable)
{
    for (const char* path : { kDailyPath, kPerformancePath }) {
        for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
            SCOPED_TRACE(std::string(path) + " " + fault);
            center->dailyKLine.Clear();
            center->performance.Clear();
            ASSERT_TRUE(ArmFault(path, fault));
            Clear();
            Show("2330");
            const int32_t reply = path == kDailyPath ? GameCenter::kKLineMessage : GameCenter::kPerformanceMessage;
            ASSERT_TRUE(RunUntil([&] { return Find(reply) != nullptr; }));
            RunFrames(5);
            if (Find(reply)->p1 != 0) {
                // Shown once, then "no data", never "loading" for good.
                EXPECT_EQ(NoData()->Caption, GetText(88));
            }
            // Whatever arrived, the page still draws and takes input.
            Paint([&] { screen->PaintChart(screen->Control("PerPanel")); });
            screen->OnChartDoubleClick(5, 5);
            screen->OnChartDoubleClick(5, 5);
            screen->SetVisible(false);
        }
    }
}

TEST_F(BandDemo, AnEmptyOrBrokenKLineReplyKeepsTheBarsHeld)
{
    Show("2330");
    ASSERT_TRUE(RunUntilLoaded());
    const size_t held = center->dailyKLine.Count();
    ASSERT_GT(held, 30u);
    for (const char* fault : { "empty", "truncated", "status500" }) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(ArmFault(kDailyPath, fault));
        Clear();
        ASSERT_TRUE(center->RequestDailyKLine("2330", 999, false, false, "AnalyseFluidUI"));
        ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kKLineMessage) != nullptr; }));
        EXPECT_NE(Find(GameCenter::kKLineMessage)->p1, 0);
        EXPECT_EQ(center->dailyKLine.Count(), held);
        EXPECT_EQ(center->dailyKLine.Key(), "2330");
        EXPECT_FALSE(screen->perRows.empty()); // the chart keeps what it showed
    }
}

TEST_F(BandDemo, ARefusedTokenIsRenewedAndTheStepsSentOnceMore)
{
    ASSERT_TRUE(ArmFault(kPerformancePath, "unauthorized"));
    Clear();
    Show("2330");
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(Count(GameCenter::kPerformanceMessage), 2u);
    ASSERT_NE(Find(GameCenter::kDataTokenMessage), nullptr);
    EXPECT_FALSE(screen->perRows.empty());
    // A token reply nobody waited for sends nothing.
    Clear();
    Send(GameCenter::kDataTokenMessage, 0);
    RunFrames(5);
    EXPECT_EQ(Count(GameCenter::kKLineMessage), 0u);
}

TEST_F(BandDemo, TheChartDrawsItsBandsOnThePanel)
{
    Show("2330");
    ASSERT_TRUE(RunUntilLoaded());
    auto* per = screen->Control("PerPanel");
    per->Left = 20;
    per->Top = 20;
    per->Width = 200;
    per->Height = 200;
    screen->BuildBandRows();
    ASSERT_FALSE(screen->perRows.empty());
    Paint([&] {}); // the context's first frame reads back nothing
    Paint([&] { screen->PaintChart(per); });
    // In the middle column, between levels 1 and 2 lies band 1's colour.
    const size_t i = screen->perRows.size() / 2;
    const FluidRow& row = screen->perRows[i];
    ASSERT_TRUE(row.valid[1] && row.valid[2]);
    const BandAxis& axis = screen->perAxis;
    const float mid = (row.value[1] + row.value[2]) / 2;
    const int y = int(20 + (axis.top - mid) * 200 / (axis.top - axis.bottom));
    const int x = int(20 + (float(i) + 0.25f) * screen->columnStep + screen->columnOffset);
    const ColorRGBA& c = screen->perColours[1];
    const uint32_t pixel = ctx->ReadPixel(x, y);
    EXPECT_NEAR(int(pixel & 0xFF), int(c.r * 255), 3) << std::hex << pixel;
    EXPECT_NEAR(int((pixel >> 8) & 0xFF), int(c.g * 255), 3) << std::hex << pixel;
    EXPECT_NEAR(int((pixel >> 16) & 0xFF), int(c.b * 255), 3) << std::hex << pixel;
}

// On the common laptop's screen (1366 x 768) every text of the band page is
// at least 9 window pixels tall, the quarters under the charts too.
TEST_F(BandDemo, EveryTextIsAtLeastNinePixelsTallOnALaptopScreen)
{
    Show("2330");
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(TextsUnderNinePixelsAt(*display, *context->Manager(), kLaptopWidth, kLaptopHeight), "");
    // Two quarters a few days apart: the later gives way, the axis never
    // runs them together.
    screen->BuildBandRows();
    ASSERT_GT(screen->perRows.size(), 4u);
    std::string& moved = screen->perRows[screen->perRows.size() - 2].quarterLabel;
    screen->perRows.back().quarterLabel = "25Q09";
    moved = "25Q08";
    const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
    EXPECT_TRUE(frame.Has("25Q08")) << frame.Joined();
    EXPECT_FALSE(frame.Has("25Q09")) << frame.Joined();
}
