// The valuation band screen in a page frame against the local demo service
// on a real GL context: the shipped layout, the loading chain and its
// cached rebuild, thirty against thirty-one daily bars, a refused token,
// failed replies, an ETF's series, the band fills and the cursor.
#include "screens/pageframe/StockPageFixture.h"
#include "support/ScreenDemoFixture.h"

#include "datacenter/records/FinancialRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/StringSplitter.h"
#include "globalfunc/PrintfText.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "screens/quomira/AnalyseQMFluidUI.h"
#include "screens/quomira/QuomiraScreens.h"
#include "support/DrawnTexts.h"
#include "ui/ControlBinding.h"

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <functional>

namespace {

// Runs one valuation screen inside a stock page. Tests either drive the load chain through Show
// and RunUntil, or fill the data centre's caches and call the screen's handlers directly.
class QMFluidDemo : public FrameScreenDemo {
protected:
    // Set in the constructor so that both values are in place before FrameScreenDemo::SetUp runs.
    QMFluidDemo() { demo.folder = "qmfluid"; demo.stringTable = true; }
    void SetUp() override
    {
        FrameScreenDemo::SetUp();
        // A fatal assertion only leaves the function it is in, so a failure in the base SetUp has
        // to be looked up here before the page is opened.
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(OpenPage(page));
        screen = new AnalyseQMFluidUI(page);
        ASSERT_TRUE(screen->Create(false));
        screen->Resize(1440, 734);
    }
    // SetUp can stop early, so either pointer may still be null. The screen was built on the page
    // and is released before it, and the base fixture goes last.
    void TearDown() override
    {
        if (screen)
            screen->Release();
        if (page)
            page->Release();
        FrameScreenDemo::TearDown();
    }
    bool RunUntil(const std::function<bool()>& done) { return ScreenDemo::RunUntil(screen, done); }
    // Seen messages are cleared first, so Requests later reports only what this showing caused.
    // Hiding before showing makes a real change of visibility even when the screen is already
    // visible, and that restarts the load chain.
    void Show(const std::string& code)
    {
        Clear();
        page->ShowStock(code, "");
        screen->SetVisible(false);
        screen->SetVisible(true);
    }
    bool Built() { return screen->charts.size() == 3; }
    // Keeps the data messages of the load chain in the order they were seen. Others, such as the
    // token message, are dropped so that they can't upset an exact comparison.
    std::vector<int64_t> Requests()
    {
        std::vector<int64_t> order;
        for (const Seen& s : Messages())
            switch (s.id) {
            case GameCenter::kKLineMessage:
            case GameCenter::kSeasonDividendMessage:
            case GameCenter::kPerformanceMessage:
            case GameCenter::kPerformanceSumMessage:
            case GameCenter::kMonthlyRevenueMessage:
            case GameCenter::kBasicDataMessage:
            case GameCenter::kNetProfileMessage: order.push_back(s.id); break;
            default: break;
            }
        return order;
    }
    VisualComponent* Control(const std::string& name) { return FindControl(*screen, name); }
    // A missing control, or one that is not a label, gives "(none)", which keeps it apart from a
    // label whose caption is empty.
    std::string Caption(const std::string& name)
    {
        auto* label = dynamic_cast<VCLabel*>(Control(name));
        return label ? label->Caption : std::string("(none)");
    }
    // Resets the viewport and clip rectangle so that an earlier paint can't cut this one, then
    // calls the paint handler directly.
    void Paint()
    {
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
        screen->OnPaintCharts(Control("FluidListPanel"));
    }

    StockPage* page { nullptr };
    AnalyseQMFluidUI* screen { nullptr };
};

TEST_F(QMFluidDemo, TheLayoutHoldsEveryNameAndTheRegistryMakesTheScreen)
{
    // The streamed front() is evaluated only when the expectation fails, which means only when the
    // list has an entry.
    EXPECT_TRUE(screen->MissingControls().empty()) << screen->MissingControls().front();
    RegisterQuomiraScreens();
    CustomUI* made = MakeAnalysisScreen("AnalyseQMFluidUI", page);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ClassName(), "AnalyseQMFluidUI");
    // The caller owns what the registry makes, so the test deletes it. The fixture's own screen is
    // a separate object.
    delete made;
    EXPECT_EQ(screen->palette.size(), 6u);
}

// What a member reads on the river chart of 2330: the newest close of the
// daily reply over the price-earnings band, the five band prices from cheap
// to dear, the quarters oldest to newest along the axis, and the history's
// averages from the performance reply.
TEST_F(QMFluidDemo, TheBandsReadTheRepliesInOrder)
{
    Show("2330");
    // Waits for the charts and for the projection's caption, because having three charts does not
    // show that the labels are filled.
    ASSERT_TRUE(RunUntil([&] { return Built() && !Caption("PELabel").empty(); }));
    Settle(screen);
    const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
    // The expected close is read from the cached reply, so the drawn text is compared with the
    // data and not with a number fixed here.
    RefPtr<GameCenter::CandleChartData> newest = center->dailyKLine.FindByName("20240506");
    ASSERT_TRUE(newest);
    const size_t line = frame.FindPiece(PrintfText("股價 %.2f 本益比 60 日均 ", double(newest->close)));
    ASSERT_LT(line + 1, frame.texts.size()) << frame.Joined();
    std::vector<double> prices;
    // The piece drawn right after the price line holds the five band prices joined by slashes.
    const StringSplitter pieces(frame.texts[line + 1].text, '/');
    for (const std::string& piece : pieces.Pieces())
        prices.push_back(std::atof(piece.c_str()));
    ASSERT_EQ(prices.size(), 5u) << frame.texts[line + 1].text;
    for (size_t k = 1; k < prices.size(); ++k)
        EXPECT_LT(prices[k - 1], prices[k]) << frame.texts[line + 1].text;
    // The search starts at the price line, so quarter labels drawn earlier don't count. A smaller
    // index means drawn earlier.
    const size_t first = frame.Find("23Q01", line), last = frame.Find("23Q04", line);
    EXPECT_LT(first, last) << frame.Joined();
    EXPECT_EQ(frame.After("歷史平均EPS"), "104.18") << frame.Joined();
    EXPECT_EQ(frame.After("歷史平均本益比"), "11.13") << frame.Joined();
}

TEST_F(QMFluidDemo, AStockWalksTheChainThenRebuildsFromTheCacheInOneUpdate)
{
    Show("2330");
    ASSERT_TRUE(RunUntil([&] { return Built() && !Caption("PELabel").empty(); }));
    const std::vector<int64_t> expected { GameCenter::kKLineMessage, GameCenter::kSeasonDividendMessage,
                                          GameCenter::kPerformanceMessage, GameCenter::kPerformanceSumMessage,
                                          GameCenter::kMonthlyRevenueMessage, GameCenter::kBasicDataMessage };
    // The whole vector is compared, so a repeated, extra or reordered request fails as well as a
    // missing one.
    EXPECT_EQ(Requests(), expected);
    const ValuationChart& pe = *screen->charts[0];
    ASSERT_FALSE(pe.points.empty());
    EXPECT_FALSE(pe.axisLabels.empty());
    EXPECT_LT(pe.axisMin, pe.axisMax);
    // One year of days, window 60 by default, the first button down.
    EXPECT_EQ(screen->window, 60);
    EXPECT_TRUE(dynamic_cast<VCButton*>(Control("DateButton0"))->Down);
    EXPECT_TRUE(dynamic_cast<VCButton*>(Control("FilterButton0"))->Down);
    // The charts are stacked: the second begins where the first ends.
    EXPECT_EQ(screen->charts[1]->top, pe.height);
    bool tagged = false;
    for (const ValuationPoint& p : pe.points)
        tagged = tagged || p.tag.find('Q') != std::string::npos;
    EXPECT_TRUE(tagged);
    // The projection is shown in numbers or "-", never as inf or nan.
    for (const char* name : { "EPSLabel", "PELabel", "PEGLabel", "FuncNumLabel", "PegLabel0", "PegLabel4" }) {
        const std::string text = Caption(name);
        EXPECT_EQ(text.find("inf"), std::string::npos) << name << " " << text;
        EXPECT_EQ(text.find("nan"), std::string::npos) << name << " " << text;
    }
    EXPECT_FALSE(dynamic_cast<VCEdit*>(Control("EarningEdit"))->Text.empty());
    // Another window and three years.
    screen->OnFilterButton(Control("FilterButton2"));
    EXPECT_EQ(screen->window, 240);
    // Taken before the date button is pressed, so the three-year count has a one-year count to be
    // compared with.
    const size_t oneYear = screen->charts[0]->points.size();
    screen->OnDateButton(Control("DateButton2"));
    ASSERT_TRUE(Built());
    EXPECT_GT(screen->charts[0]->points.size(), oneYear);
    EXPECT_LT(oneYear, 270u);
    EXPECT_EQ(screen->dateChoice, 2);
    // The member's rate reprices only the PEG prices; any text gives a number.
    auto* edit = dynamic_cast<VCEdit*>(Control("EarningEdit"));
    const std::string pe0 = Caption("PELabel");
    // The texts are a word, nothing, a number too large for a double, and a number with a trailing
    // letter. Each must leave a finite rate, and PE must stay put because it is the close over
    // earnings and has no rate in it.
    for (const char* typed : { "abc", "", "1e999", "5x" }) {
        edit->Text = typed;
        screen->OnEarningChanged();
        EXPECT_TRUE(std::isfinite(screen->rate)) << typed;
        EXPECT_EQ(Caption("PELabel"), pe0);
    }
    Paint();

    // Everything is cached: the restart and the chain run in one update.
    Clear();
    screen->SetVisible(false);
    screen->SetVisible(true);
    // A single update is enough because each step finds its data in the cache and no reply has to
    // be awaited.
    screen->Update(0.05f);
    EXPECT_TRUE(Built());
    // The window was 240 before the screen was hidden, so 60 shows that a restart also resets the
    // member's choices.
    EXPECT_EQ(screen->window, 60);
    // Lets the queue run dry and delivers what came in, so a request sent by that update would be
    // seen before the list is checked for being empty.
    PumpUntilIdle();
    Deliver();
    EXPECT_TRUE(Requests().empty());

    // Thirty-one daily bars pass; thirty are asked for again.
    auto keep = [&](size_t n) {
        // The lock is held across the loop so that the count and the removal refer to the same
        // state of the list. Bars are taken from the front by their date, which is also their
        // name.
        RefMutexLock lock(center->dailyKLine.mutex());
        while (center->dailyKLine.Count() > n)
            center->dailyKLine.TakeByName(center->dailyKLine.At(0)->date);
    };
    // The limit is strict: 31 bars count as loaded and send nothing, while 30 count as too few and
    // the daily bars are requested again.
    keep(31);
    Clear();
    screen->SetVisible(false);
    screen->SetVisible(true);
    screen->Update(0.05f);
    EXPECT_TRUE(Requests().empty());
    keep(30);
    screen->SetVisible(false);
    screen->SetVisible(true);
    screen->Update(0.05f);
    ASSERT_TRUE(PumpUntilMessage(GameCenter::kKLineMessage));
}

TEST_F(QMFluidDemo, ARefusedTokenAsksForOneAndResumesFromTheDailyBars)
{
    Show("2330");
    ASSERT_TRUE(RunUntil([&] { return Built(); }));
    Clear();
    // A made-up reply with code 401 stands for the refusal, so the service itself need not reject
    // anything.
    UIMessage refused { GameCenter::kMonthlyRevenueMessage, 401, 0, nullptr, nullptr };
    bool handled = false;
    screen->OnMessage(refused, handled);
    EXPECT_TRUE(handled);
    ASSERT_TRUE(PumpUntilMessage(GameCenter::kDataTokenMessage));
    Deliver();
    // Hands the delivered token reply to the screen, which then arms the daily bars step; the
    // countdown below shows it.
    ScreenDemo::Forward(screen);
    EXPECT_GT(screen->loadChain.Countdown(AnalyseQMFluidUI::BarsStep), 0.0f);
    // The charts from the first load are dropped, otherwise Built would be true without the chain
    // having run again.
    screen->charts.clear();
    screen->Update(0.05f);
    EXPECT_TRUE(Built());
    // A failed performance reply shows nothing and stops there.
    UIMessage failed { GameCenter::kPerformanceMessage, 500, 0, nullptr, nullptr };
    // The flag is still true from the refused token, so it is reset to make the next check mean
    // something.
    handled = false;
    screen->OnMessage(failed, handled);
    EXPECT_TRUE(handled);
    // A countdown of 0 means that the step after the performance reply was not armed.
    EXPECT_EQ(screen->loadChain.Countdown(AnalyseQMFluidUI::PerformanceSumStep), 0.0f);
}

TEST_F(QMFluidDemo, FailedRepliesLeaveTheScreenUsable)
{
    Show("2330");
    ASSERT_TRUE(RunUntil([&] { return Built(); }));
    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        for (const char* path : { "nydra2-api/api/data/BU25-15026a/2330", "nydra2-api/api/data/BU25-14681a/2330" }) {
            SCOPED_TRACE(std::string(fault) + " " + path);
            ASSERT_TRUE(ArmFault(path, fault));
            // Only the two caches that the faulted paths fill are emptied. Both are then requested
            // again while the earlier steps still come from the cache.
            center->performance.Clear();
            center->basics.Clear();
            Clear();
            screen->SetVisible(false);
            screen->SetVisible(true);
            const bool basics = std::string(path).find("14681a") != std::string::npos;
            // Waits for the reply that belongs to the faulted path. Clear has removed older
            // messages, so an earlier reply can't end the wait.
            ASSERT_TRUE(RunUntil([&] {
                return Find(basics ? GameCenter::kBasicDataMessage : GameCenter::kPerformanceMessage) != nullptr;
            }));
            Settle(screen);
            screen->Update(0.05f);
            Paint();
            // A fault may still leave enough data for charts. Only when there are none must the
            // screen tell the member so.
            if (screen->charts.empty()) {
                EXPECT_FALSE(Caption("NoDataLabel").empty());
            }
        }
    }
}

TEST_F(QMFluidDemo, AnEtfGoesFromTheDailyBarsStraightToTheNetProfitRows)
{
    Show("0050");
    ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kNetProfileMessage) != nullptr; }));
    // Lets the screen settle before the list is compared, so that a statement request following
    // the net profit rows would be caught.
    Settle(screen);
    const std::vector<int64_t> expected { GameCenter::kKLineMessage, GameCenter::kNetProfileMessage };
    EXPECT_EQ(Requests(), expected);
    // The projection panel stays as the restart left it: a fund has no statements.
    EXPECT_EQ(Caption("PELabel"), "-");
    if (screen->days.empty()) {
        EXPECT_EQ(Caption("NoDataLabel"), GetText(AnalyseQMFluidUI::kNoDataText));
    }
    Paint();
}

// Two years of days from the 1st to the 28th of each month.
std::vector<std::string> SyntheticDates(int32_t years)
{
    std::vector<std::string> dates;
    // Stopping at day 28 keeps each date valid in every month without calendar rules. Two years
    // give 2 * 12 * 28 = 672 dates, already in ascending order.
    for (int32_t y = 2022; y < 2022 + years; ++y)
        for (int32_t m = 1; m <= 12; ++m)
            for (int32_t d = 1; d <= 28; ++d) {
                // Large enough for any three int values: at most 11 characters each plus the
                // terminator is 34.
                char text[40];
                std::snprintf(text, sizeof text, "%04d%02d%02d", int(y), int(m), int(d));
                dates.push_back(text);
            }
    return dates;
}

TEST_F(QMFluidDemo, AnEtfBuildsFromNetProfitRowsAndTheBandsAreFilledBetweenTheirLines)
{
    page->ShowStock("0050", "");
    center->dailyKLine.Clear();
    center->netProfiles.Clear();
    const std::vector<std::string> dates = SyntheticDates(2);
    for (size_t i = 0; i < dates.size(); ++i) {
        auto bar = MakeRef<GameCenter::CandleChartData>();
        bar->date = dates[i];
        bar->close = 100.0f + 10.0f * std::sin(float(i) / 20.0f);
        center->dailyKLine.Add(bar);
        // Skips the indices 7, 57, 107 and so on, which leaves bars that have no matching row.
        if (i % 50 == 7)
            continue; // a day without a net-profit row is left out
        auto row = MakeRef<GameCenter::NetProfileData>();
        row->date = dates[i];
        row->cell3 = 1500;
        row->cell4 = 100 + 10 * std::cos(double(i) / 30.0);
        row->cell5 = 1000;
        center->netProfiles.Add(row);
    }
    center->dailyKLine.SetKey("0050");
    center->netProfiles.SetKey("0050");
    // Sets one year and the 60-day window explicitly, since this test never shows the screen and
    // so does not go through a restart.
    screen->OnDateButton(Control("DateButton0"));
    screen->OnFilterButton(Control("FilterButton0"));
    screen->BuildEtfSeries();
    ASSERT_TRUE(Built());
    // For 672 dates the skipped days are (672 + 42) / 50 = 14, the last at index 657, so 658
    // remain. Both years are counted although the one-year button is down.
    EXPECT_EQ(screen->days.size(), dates.size() - (dates.size() + 42) / 50);
    // No day of the price-sales chart is drawable; the first 59 days have no average.
    for (const ValuationPoint& p : screen->charts[2]->points)
        EXPECT_FALSE(p.valid[0]);
    EXPECT_EQ(screen->charts[2]->zoneText, "");
    EXPECT_FALSE(screen->charts[0]->zoneText.empty());
    EXPECT_FLOAT_EQ(screen->days[0].values[3], 1.0f);
    EXPECT_EQ(screen->days[0].values[6], 0.0f);

    // A small plot on the 256 x 256 context.
    VisualComponent* plot = Control("FluidPanel");
    VisualComponent* list = Control("FluidListPanel");
    list->Left = 0;
    list->Top = 0;
    plot->Left = 20;
    plot->Top = 20;
    plot->Width = 200;
    plot->Height = 200;
    // The charts are built again after the panels change size, so that the day step and scales
    // used below belong to the 200 x 200 plot.
    screen->BuildCharts();
    ASSERT_TRUE(Built());
    const ValuationChart& chart = *screen->charts[0];
    const size_t j = chart.points.size() / 2;
    const ValuationPoint& p = chart.points[j];
    // The pixel check needs real lines here; the middle of the series is well past the days that
    // lack an average.
    ASSERT_TRUE(p.valid[1] && p.valid[2]);
    const float span = chart.axisMax - chart.axisMin;
    // Maps a value to a screen row: axisMax falls on the plot's top at 20 and axisMin on its
    // bottom at 220.
    auto Y = [&](float v) { return 20.0f + (chart.axisMax - v) * 200.0f / span; };
    display->Clear(0xFF000000);
    display->BeginFrame();
    Paint();
    display->EndFrame();
    EXPECT_GT(screen->drawCalls, 2);
    // The column is the centre of day j, hence the half step. The row read next lies midway
    // between two lines, where the fill shows and not a line's own stroke.
    const int32_t x = int32_t(20.0f + (float(j) + 0.5f) * screen->dayStep);
    const uint32_t inside = ctx->ReadPixel(x, int32_t((Y(p.values[2]) + Y(p.values[3])) / 2));
    // Band pair 1 (lines 2 and 3) takes palette entry 1.
    const ColorRGBA want = screen->palette[1];
    // The lowest byte of the pixel is red, then green, then blue. The tolerance of 12 in 255
    // absorbs rounding and blending.
    EXPECT_NEAR(int32_t(inside & 0xFF), int32_t(want.r * 255), 12) << std::hex << inside;
    EXPECT_NEAR(int32_t((inside >> 8) & 0xFF), int32_t(want.g * 255), 12) << std::hex << inside;
    EXPECT_NEAR(int32_t((inside >> 16) & 0xFF), int32_t(want.b * 255), 12) << std::hex << inside;

    // The cursor at the plot's edges: left of it the first day, right of it the last.
    screen->HitTestDay(-15);
    EXPECT_EQ(screen->selectedDay, 0);
    EXPECT_TRUE(screen->cursorShown);
    // The cursor snaps to the centre of the chosen day, half a step in, and does not stay at the
    // pointer's -15.
    EXPECT_FLOAT_EQ(screen->cursorX, 0.5f * screen->dayStep);
    EXPECT_EQ(Caption("XLabel"), chart.points[0].label);
    screen->HitTestDay(215);
    EXPECT_EQ(screen->selectedDay, int32_t(chart.points.size()) - 1);
    // The pointer position is relative to the list panel and the plot starts at 20, so 120 means
    // 100 inside the plot.
    screen->OnListPointerMove(20 + 100, 5);
    const int32_t middle = screen->selectedDay;
    EXPECT_NEAR(float(middle), 100.0f / screen->dayStep, 1.0f);
    // A double click with the cursor shown returns to the last day.
    screen->OnListDoubleClick(0, 0);
    EXPECT_FALSE(screen->cursorShown);
    EXPECT_EQ(screen->selectedDay, int32_t(chart.points.size()) - 1);
    // Without the cursor, moving does nothing.
    screen->OnListPointerMove(30, 5);
    EXPECT_EQ(screen->selectedDay, int32_t(chart.points.size()) - 1);
    display->BeginFrame();
    // Selecting a day and painting once more runs the drawing code with a day other than the last
    // one.
    screen->SelectDay(3);
    Paint();
    display->EndFrame();
}

} // namespace
