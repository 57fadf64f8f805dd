// The Plen realtime chart's request chain against the local demo service,
// on a real GL context: shown on a morning of 2330, its countdowns ask for
// the volume averages, the per-minute buy/sell amounts, the daily K-line and
// the 5- and 30-minute bars, and the replies fill its averages, volume
// ratios and EMA lines; failed daily K-line replies keep what it shows and
// back off. The chart's two other forms walk the same chain.
#include "support/ScreenDemoFixture.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "globalfunc/PrintfText.h"
#include "graphics/controls/VCButton.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/plenchart/AnalysePlenRealtimeChartUI.h"
#include "screens/plenchart/AnalysePlenScoutUI.h"
#include "screens/plenchart/PlenScreens.h"
#include "support/DrawnTexts.h"
#include "support/IntradayEmaLines.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

class RealtimeDemoPage : public ViewPageframeUI {
public:
    using ViewPageframeUI::m_currentCode;
    using ViewPageframeUI::m_largePower;
    using ViewPageframeUI::m_minuteBars;
    using ViewPageframeUI::m_quote;
    using ViewPageframeUI::m_restored;
    using ViewPageframeUI::m_tradingDate;
};

class RealtimeChartDemo : public FrameScreenDemo {
protected:
    RealtimeChartDemo() { demo.folder = "plenrt"; }
    void SetUp() override
    {
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(OpenPage(page));
        page->m_currentCode = "2330";
        page->m_quote.referencePrice = 600;
        page->m_quote.limitUp = 660;
        page->m_quote.limitDown = 540;
        page->m_quote.dayHigh = 606;
        page->m_quote.dayLow = 596;
        page->m_quote.matchValue3 = 600;
        page->m_quote.matchPrice = 603;
        page->m_tradingDate = "2024/05/06 09:30:20";
        for (int m = 0; m < 30; ++m) {
            PageframeMinuteBar bar;
            bar.open = bar.close = 600 + float(m % 5);
            bar.high = bar.close + 1;
            bar.low = bar.close - 1;
            bar.volume = 100; // the demo stock's morning minutes
            bar.seconds = m * 60;
            bar.averagePrice = 601;
            char text[32];
            std::snprintf(text, sizeof text, "2024/05/06 %02d:%02d", 9 + m / 60, m % 60);
            bar.displayText = text;
            std::snprintf(text, sizeof text, "20240506%02d%02d", 9 + m / 60, m % 60);
            bar.timeText = text;
            page->m_minuteBars.push_back(bar);
        }
        page->m_quote.totalVolume = 30 * 100 + 25;
        chart = new AnalysePlenRealtimeChartUI(page);
        ASSERT_TRUE(chart->Create(false));
        chart->Resize(1440, 734);
        chart->SetVisible(true);
    }
    void TearDown() override
    {
        if (chart)
            chart->Release();
        if (page)
            page->Release();
        FrameScreenDemo::TearDown();
    }

    // The ids and results of the replies seen, for a failure's message.
    std::string SeenReplies() const
    {
        std::string text;
        for (const Seen& s : Messages())
            text += std::to_string(s.id) + ":" + std::to_string(s.p1) + " ";
        return text;
    }

    RealtimeDemoPage* page { nullptr };
    AnalysePlenRealtimeChartUI* chart { nullptr };
};

} // namespace

// What a member reads over each form of the chart with the CDP button down:
// the pivot levels of the daily reply's day before today, highest first,
// the top one in red.
TEST_F(RealtimeChartDemo, ThePivotLevelsReadTheDayBeforeOfTheReply)
{
    RegisterPlenScreens();
    chart->SetVisible(false);
    for (const char* name : { "AnalysePlenRealtimeChartUI", "AnalysePlenChartUI", "AnalysePlenScoutUI" }) {
        SCOPED_TRACE(name);
        std::unique_ptr<AnalysePlenRealtimeChartUI, void (*)(UI*)> form {
            dynamic_cast<AnalysePlenRealtimeChartUI*>(MakeAnalysisScreen(name, page)), [](UI* ui) { ui->Release(); }
        };
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(form->Create(false));
        form->Resize(1440, 734);
        form->SetVisible(true);
        center->dailyKLine.Clear();
        Clear();
        form->OnShow(true);
        ASSERT_TRUE(RunUntil(form.get(), [&] {
            return !form->volumeAverages.empty() && Find(GameCenter::kKLineMessage) &&
                   Find(GameCenter::kMinuteKHistoryMessage);
        })) << SeenReplies();
        auto* cdpButton = dynamic_cast<VCButton*>(form->Control("CdpButton"));
        ASSERT_NE(cdpButton, nullptr);
        cdpButton->Down = true;
        cdpButton->Click();
        form->BuildLegend(); // as the pointer's next minute does
        Settle(form.get());
        const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
        const size_t count = center->dailyKLine.Count();
        ASSERT_GT(count, 2u);
        ASSERT_EQ(center->dailyKLine.At(count - 1)->date, "20240506");
        RefPtr<GameCenter::CandleChartData> day = center->dailyKLine.At(count - 2);
        const double high = day->high, low = day->low, cdp = (high + low + 2 * double(day->close)) / 4;
        const std::string run = frame.Run();
        size_t at = 0;
        for (const std::string& line : { PrintfText("AH: %.2f ", cdp + high - low), PrintfText("CDP: %.2f ", cdp),
                                         PrintfText("AL: %.2f ", cdp - (high - low)) }) {
            at = run.find(line, at);
            ASSERT_NE(at, std::string::npos) << line << " in " << frame.Joined();
            // A name and its figure on one line, however the legend wraps.
            EXPECT_LT(frame.FindPiece(line.substr(0, line.size() - 1)), frame.texts.size()) << line << " split";
        }
        EXPECT_TRUE(IsRisingRed(frame.texts[frame.FindPiece("AH: ")].colour));
        form->SetVisible(false);
    }
}

// The EMA lines of the header: the demo's 30-minute reply spans five days and
// gives a 30EMA within its closes; its 5-minute reply holds today's bars
// only, fewer than the EMA's seed, so no 5EMA is shown (never "5EMA: 0.00").
TEST_F(RealtimeChartDemo, TheHeaderShowsOnlyEmasTheRepliesGive)
{
    Clear();
    chart->OnShow(true);
    ASSERT_TRUE(RunUntil(chart, [&] {
        return std::count_if(Messages().begin(), Messages().end(), [](const Seen& s) {
                   return s.id == GameCenter::kMinuteKHistoryMessage;
               }) >= 2;
    })) << SeenReplies();
    chart->BuildLegend();
    Settle(chart);
    ExpectOnlyTheThirtyMinuteEma(*center, DrawFrameTextColours(*display, *context->Manager()), 23); // the EMA's seed
}

TEST_F(RealtimeChartDemo, TheCountdownsAskForEveryListAndFailedDailyBarsBackOff)
{
    Clear();
    chart->OnShow(true);
    ASSERT_TRUE(RunUntil(chart, [&] {
        return !chart->volumeAverages.empty() && Find(GameCenter::kSellBuyMinutesMessage) &&
               Find(GameCenter::kKLineMessage) && chart->ema5Requested && chart->ema30Requested &&
               Find(GameCenter::kMinuteKHistoryMessage);
    })) << "averages " << chart->volumeAverages.size() << " " << SeenReplies();
    for (int32_t id : { int32_t(AnalysePlenRealtimeChartUI::kVolumeAverageMessage), GameCenter::kSellBuyMinutesMessage,
                        GameCenter::kKLineMessage, GameCenter::kMinuteKHistoryMessage })
        EXPECT_EQ(Find(id)->p1, 0) << id;
    ASSERT_EQ(chart->minutes.size(), 30u);
    EXPECT_GT(chart->minutes[5].volumeRatio, 0) << "the averages give the minutes their ratios";
    EXPECT_GT(chart->cumVolumeAxisMax, 0);
    EXPECT_GE(chart->minuteVolumeAxisMax, 4);
    // The averages are the stock's own: its minutes of 100 lots stand at
    // least a quarter of the volume strip high, not flat under a floor of
    // another scale.
    EXPECT_LT(chart->minuteVolumeAxisMax, 4 * 100);

    // Failed daily bars: the screen keeps its minutes and asks again later
    // each time; the next stock starts afresh.
    const std::string daily = "nydra2-api/api/data/BU1-10001a/2330";
    float previous = 0;
    for (const char* fault : { "status500", "empty", "truncated" }) {
        SCOPED_TRACE(fault);
        center->dailyKLine.Clear();
        ASSERT_TRUE(ArmFault(daily, fault));
        Clear();
        chart->dailyKTimer = 0.01f;
        ASSERT_TRUE(RunUntil(chart, [&] { return Find(GameCenter::kKLineMessage) != nullptr; }));
        EXPECT_NE(Find(GameCenter::kKLineMessage)->p1, 0);
        const float wait = chart->asks[AnalysePlenRealtimeChartUI::DailyKAsk].Countdown(0);
        EXPECT_GT(wait, previous) << "a longer wait each time";
        previous = wait;
        EXPECT_EQ(chart->minutes.size(), 30u);
    }

    chart->SetVisible(false);
    std::unique_ptr<AnalysePlenRealtimeChartUI, void (*)(UI*)> forms[] = {
        { new AnalysePlenChartUI(page), [](UI* ui) { ui->Release(); } },
        { new AnalysePlenScoutUI(page), [](UI* ui) { ui->Release(); } },
    };
    for (auto& form : forms) {
        SCOPED_TRACE(form->ClassName());
        ASSERT_TRUE(form->Create(false));
        form->Resize(1440, 734);
        form->SetVisible(true);
        center->dailyKLine.Clear(); // else the form before leaves it the bars
        Clear();
        form->OnShow(true);
        EXPECT_TRUE(RunUntil(form.get(), [&] {
            return !form->volumeAverages.empty() && Find(GameCenter::kSellBuyMinutesMessage) &&
                   Find(GameCenter::kKLineMessage) && Find(GameCenter::kMinuteKHistoryMessage);
        })) << SeenReplies();
        for (int32_t id : { int32_t(AnalysePlenRealtimeChartUI::kVolumeAverageMessage),
                            GameCenter::kSellBuyMinutesMessage, GameCenter::kKLineMessage,
                            GameCenter::kMinuteKHistoryMessage }) {
            const Seen* seen = Find(id);
            ASSERT_NE(seen, nullptr) << id;
            EXPECT_EQ(seen->p1, 0) << id;
        }
        ASSERT_EQ(form->minutes.size(), 30u);
        EXPECT_GT(form->minutes[5].volumeRatio, 0);
        form->SetVisible(false);
    }
}

// Each list of the chart failing for a while (the volume averages, the
// buy/sell minutes, the 30-minute averages, the daily bars; before, the
// bars had a fixed wait of their own): the member is told once, the
// chart asks again after a longer wait each time, and fills once the
// service answers, with no click and no next bar.
TEST_F(RealtimeChartDemo, AFailingListIsToldOnceThenFilled)
{
    for (const PageframeMinuteBar& bar : page->m_minuteBars) {
        PageframeLargePower power;
        power.timeText = bar.timeText;
        power.seconds = bar.seconds;
        page->m_largePower.push_back(power);
    }
    struct Case {
        const char* path;
        AnalysePlenRealtimeChartUI::Ask ask;
        std::function<bool()> filled;
    };
    const Case cases[] = {
        { "PlendorApi/dataTransNoAes.do/PN_O_126", AnalysePlenRealtimeChartUI::VolumeAverageAsk,
          [&] { return !chart->volumeAverages.empty(); } },
        { "nydra2-api/api/zentrik/sellBuyMinutes", AnalysePlenRealtimeChartUI::FlowAsk,
          [&] {
              return std::any_of(chart->bigOrderMinutes.begin(), chart->bigOrderMinutes.end(),
                                 [](const BigOrderMinute& m) { return m.amount != 0; });
          } },
        { "nydra2-api/api/stock/mkHistory/30/2330", AnalysePlenRealtimeChartUI::Ema30Ask,
          [&] { return !chart->ema30Points.empty(); } },
        { "nydra2-api/api/data/BU1-10001a/2330", AnalysePlenRealtimeChartUI::DailyKAsk,
          [&] { return chart->cdpLevels[0] != 0; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        chart->SetVisible(false);
        center->fundsNetFlows.Clear();
        center->dailyKLine.Clear();
        chart->cdpLevels.fill(0);
        ASSERT_TRUE(KeepFault(c.path, "status500"));
        chart->SetVisible(true);
        int told = 0;
        const auto frames = [&](int count, const std::function<bool()>& done) {
            for (int frame = 0; frame < count; ++frame) {
                Deliver();
                Forward(chart);
                chart->Update(0.05f);
                connection->Wait(10);
                CloseCounted(chart->MessageBox(), told);
                if (done())
                    return true;
            }
            return false;
        };
        // 15 s of frames: asked again after 2 s, 4 and 8, told once.
        frames(300, [] { return false; });
        EXPECT_GE(chart->asks[c.ask].FailuresInRow(), 3);
        EXPECT_EQ(told, 1);
        ASSERT_TRUE(ClearFaults());
        // The next ask may be 16 s away.
        EXPECT_TRUE(frames(400, c.filled)) << "the chart never filled once the fault was gone";
        EXPECT_EQ(told, 1);
    }
}

// The price axis of a stock shown after another at a higher price, with the
// CDP levels on: the chart hidden while the page moves on to the next
// stock, then shown, reads the new stock's range at once; the levels of the
// stock before (from the demo's daily reply) widen it no longer.
TEST_F(RealtimeChartDemo, TheNextStocksPriceAxisReadsItsOwnRange)
{
    auto* cdpButton = dynamic_cast<VCButton*>(chart->Control("CdpButton"));
    ASSERT_NE(cdpButton, nullptr);
    Clear();
    chart->OnShow(true);
    ASSERT_TRUE(RunUntil(chart, [&] { return Find(GameCenter::kKLineMessage) && !chart->minutes.empty(); }))
        << SeenReplies();
    cdpButton->Down = true;
    cdpButton->Click();
    ASSERT_GT(chart->cdpLevels[0], 0) << "the daily reply gives the levels";
    // The axis's top label as drawn, as a number.
    auto drawnTop = [&] {
        Settle(chart);
        const DrawnFrame frame = DrawFrameTextColours(*display, *context->Manager());
        EXPECT_FALSE(chart->priceLabels.empty());
        const std::string top = chart->priceLabels.empty() ? std::string() : chart->priceLabels.front().text;
        EXPECT_TRUE(frame.Has(top)) << top << " in " << frame.Joined();
        return std::atof(top.c_str());
    };
    EXPECT_GE(drawnTop(), 606);

    chart->SetVisible(false);
    chart->OnShow(false);
    page->m_currentCode = "2303";
    page->m_quote.referencePrice = 48;
    page->m_quote.limitUp = 52.8;
    page->m_quote.limitDown = 43.2;
    page->m_quote.dayHigh = 48.5;
    page->m_quote.dayLow = 47.5;
    page->m_quote.matchValue3 = 48;
    page->m_quote.matchPrice = 48.2;
    for (size_t m = 0; m < page->m_minuteBars.size(); ++m) {
        PageframeMinuteBar& bar = page->m_minuteBars[m];
        bar.open = bar.close = 48 + 0.1f * float(m % 5);
        bar.high = bar.close + 0.05f;
        bar.low = bar.close - 0.05f;
        bar.averagePrice = 48.1f;
    }
    chart->SetVisible(true);
    chart->OnShow(true);
    chart->Update(0.01f); // before any reply for the new stock
    const double top = drawnTop();
    EXPECT_GE(top, 48.5);
    EXPECT_LE(top, 52.8) << "the axis of the stock before";
}
