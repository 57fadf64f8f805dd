// The K-line screen's week and month bars against the local demo service at
// a fixed clock of its own (a Monday and a Wednesday, one suite each: the
// service starts once a program): the newest bar counts the quote's day
// once, the days before it from the record and that day from the quote.
#include "DialogFixture.h"
#include "StockPageFixture.h"
#include "support/QuoteFeed.h"
#include "support/ScreenDemoFixture.h"

#include "datacenter/records/KBarRecords.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/kline/AnalyseKUI.h"
#include "screens/pageframe/AnalysisScreens.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

class KLineWeekDemo : public FrameScreenDemo {
protected:
    KLineWeekDemo() { demo.folder = "kline-week"; }
    // Before the service starts: the suite's moment, "YYYY-MM-DD hh:mm".
    static void StartAt(const char* clock) { setenv("VC_DEMO_CLOCK", clock, 1); }
    void SetUp() override
    {
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(OpenPage(page));
        RegisterKLineScreens();
        kline = dynamic_cast<AnalyseKUI*>(MakeAnalysisScreen("AnalyseKUI", page));
        ASSERT_NE(kline, nullptr);
        ASSERT_TRUE(kline->Create(false));
        kline->Resize(1440, 800);
    }
    void TearDown() override
    {
        if (kline)
            kline->Release();
        if (page)
            page->Release();
        FrameScreenDemo::TearDown();
    }
    bool RunUntil(const std::function<bool()>& done)
    {
        return PumpUntil([&] {
            ScreenDemo::Forward(kline, true);
            kline->Update(0.05f);
            return done();
        });
    }

    // The stock's week or month bar at the demo's clock, with the quote the
    // feed would bring for its daily bar of the day (the day's volume so
    // far): its volume legend reads the period's days, that day once.
    void CheckNewestPeriodCountsTheDayOnce(int32_t period)
    {
        int year = 0, month = 0, day = 0, hour = 0, minute = 0;
        const std::string clock = Service().Text("clock");
        ASSERT_EQ(std::sscanf(clock.c_str(), "%d-%d-%d %d:%d", &year, &month, &day, &hour, &minute), 5) << clock;
        const char* wanted = std::getenv("VC_DEMO_CLOCK");
        if (!wanted || clock != wanted)
            GTEST_SKIP() << "the service started at " << clock << " (run this suite alone)";
        s_now = time_t(TaiwanEpochSeconds(year, month, day, hour, minute, 0));
        ClockSourceScope at([] { return s_now; });
        Clear();
        page->ShowStock("2330", "");
        kline->SetVisible(true);
        ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kCalendarDatesBMessage) && !kline->bars.empty(); }));

        char today[9];
        std::snprintf(today, sizeof today, "%04d%02d%02d", year, month, day);
        RefPtr<GameCenter::CandleChartData> quoteDay = center->dailyKLine.FindByName(today);
        ASSERT_TRUE(quoteDay) << "no daily bar of " << today;
        // The period's days as the daily reply serves them, the quote's day
        // among them.
        int64_t expected = 0;
        int days = 0;
        for (size_t i = 0; i < center->dailyKLine.Count(); ++i) {
            RefPtr<GameCenter::CandleChartData> bar = center->dailyKLine.At(i);
            int y = 0, m = 0, d = 0;
            if (!bar || std::sscanf(bar->date.c_str(), "%4d%2d%2d", &y, &m, &d) != 3 || bar->date > today)
                continue;
            const bool same = period == AnalyseKUI::kWeekPeriod
                                  ? y == year && WeekOfYear(y, m, d) == WeekOfYear(year, month, day)
                                  : y == year && m == month;
            if (same) {
                expected += bar->volume;
                ++days;
            }
        }
        ASSERT_GE(days, 1);

        char match[96];
        std::snprintf(match, sizeof match, "%.2f,1,%d,%.2f,%s%02d%02d00,%.2f,%.2f", double(quoteDay->close),
                      quoteDay->volume, double(quoteDay->open), today, hour, minute, double(quoteDay->close),
                      double(quoteDay->close));
        FeedQuoteThroughStore("2330", match);

        Clear();
        kline->SelectPeriod(kline->PeriodButton(period));
        RecordList<GameCenter::CandleChartData>& list =
            period == AnalyseKUI::kWeekPeriod ? center->weeklyKLine : center->monthlyKLine;
        ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kCandlesMessage) && list.Count() > 0; }));
        ASSERT_TRUE(RunUntil([&] { return !kline->bars.empty() && kline->bars.size() >= list.Count(); }));
        kline->Update(0.05f);

        char date[11];
        std::snprintf(date, sizeof date, "%04d/%02d/%02d", year, month, day);
        EXPECT_EQ(kline->bars.back().dateText2, date);
        auto* viewer = dynamic_cast<VCHTMLViewer*>(kline->Control("SubDescriptionViewer1"));
        ASSERT_NE(viewer, nullptr);
        std::string legend;
        for (const std::string& line : viewer->Document)
            legend += line;
        const std::string figure = GetText(122, std::to_string(expected));
        const size_t found = legend.find(figure);
        const bool whole = found != std::string::npos &&
                           (found + figure.size() == legend.size() || !std::isdigit(legend[found + figure.size()]));
        EXPECT_TRUE(whole) << "want " << figure << " (" << days << " days) in: " << legend;
    }

    static inline time_t s_now = 0; // the program's clock: the demo's
    StockPage* page { nullptr };
    AnalyseKUI* kline { nullptr };
};

// The week's first day: the record's newest week is the one before, and the
// week's bar is the quote's alone.
class KLineWeekDemoOnMonday : public KLineWeekDemo {
protected:
    static void SetUpTestSuite() { StartAt("2024-05-06 10:30"); }
};

// Two days of the week before the quote's: the record holds them, the
// quote adds the third.
class KLineWeekDemoOnWednesday : public KLineWeekDemo {
protected:
    static void SetUpTestSuite() { StartAt("2024-05-08 10:30"); }
};

TEST_F(KLineWeekDemoOnMonday, TheWeeksVolumeCountsTheQuotesDayOnce)
{
    CheckNewestPeriodCountsTheDayOnce(AnalyseKUI::kWeekPeriod);
}

TEST_F(KLineWeekDemoOnMonday, TheMonthsVolumeCountsTheQuotesDayOnce)
{
    CheckNewestPeriodCountsTheDayOnce(AnalyseKUI::kMonthPeriod);
}

TEST_F(KLineWeekDemoOnWednesday, TheWeeksVolumeCountsTheQuotesDayOnce)
{
    CheckNewestPeriodCountsTheDayOnce(AnalyseKUI::kWeekPeriod);
}

TEST_F(KLineWeekDemoOnWednesday, TheMonthsVolumeCountsTheQuotesDayOnce)
{
    CheckNewestPeriodCountsTheDayOnce(AnalyseKUI::kMonthPeriod);
}

} // namespace
