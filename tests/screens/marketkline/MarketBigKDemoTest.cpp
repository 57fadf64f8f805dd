// The market K-line screen's requests against the local demo service, on a
// real GL context: the day, week and month K-lines and the institutional
// series of both indices, the minute history through the screen's timers,
// and failed replies that leave the screen with the bars it had.
#include "support/ScreenDemoFixture.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/tables/RecordList.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCButton.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/marketkline/MarketBigKUI.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

class MarketBigKDemo : public FrameScreenDemo {
protected:
    MarketBigKDemo()
    {
        demo.folder = "bigk";
        demo.stockTable = false;
        demo.stringTable = true; // the legends' texts
        demo.profile = false;
    }
    void SetUp() override
    {
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
    }
    void TearDown() override
    {
        if (view)
            view->Release();
        FrameScreenDemo::TearDown();
    }
    void Open(int32_t code)
    {
        view = new MarketBigKUI(code);
        ASSERT_TRUE(view->Create(false));
        view->SetVisible(true);
    }
    // The recorder takes every message first; the screen gets each one
    // afterwards, as its window would deliver it.
    void Forward()
    {
        const std::vector<Seen>& seen = Messages();
        if (m_forwarded > seen.size())
            m_forwarded = 0;
        for (; m_forwarded < seen.size(); ++m_forwarded) {
            // A copy: a handler may record more messages, which moves the list.
            const Seen s = seen[m_forwarded];
            UIMessage message = s.text.empty() ? UIMessage { s.id, s.p1, s.p2, nullptr, nullptr }
                                               : UIMessage::WithText(s.id, s.text, s.p2);
            bool handled = false;
            view->OnMessage(message, handled);
        }
    }
    bool RunUntil(const std::function<bool()>& done)
    {
        return PumpUntil([&] {
            Forward();
            view->Update(0.05f);
            return done();
        });
    }
    void Period(int32_t type)
    {
        ClearMessages();
        m_forwarded = 0;
        view->PeriodButton(type)->ClickHandler(view->PeriodButton(type));
    }

    MarketBigKUI* view { nullptr };
    size_t m_forwarded { 0 };
};

TEST_F(MarketBigKDemo, DayWeekAndMonthBarsOfBothIndices)
{
    for (int32_t code : { MarketBigKUI::kTseCode, MarketBigKUI::kOtcCode }) {
        SCOPED_TRACE(code);
        if (view)
            view->Release();
        Open(code);
        for (int32_t type : { MarketBigKUI::PeriodDay, MarketBigKUI::PeriodWeek, MarketBigKUI::PeriodMonth }) {
            SCOPED_TRACE(type);
            Period(type);
            ASSERT_TRUE(RunUntil([&] { return !view->bars.empty(); }));
            EXPECT_GT(view->bars.size(), 20u);
            EXPECT_LE(view->bars.size(), 1000u);
            EXPECT_LT(view->bars.front().date, view->bars.back().date);
            EXPECT_GT(view->bars.back().close, 0);
            EXPECT_GT(view->kScale.priceTop, view->kScale.priceBottom);
        }
        // Back to day: rebuilt at once from the list at hand, no request.
        Period(MarketBigKUI::PeriodDay);
        EXPECT_FALSE(view->bars.empty());
    }
}

TEST_F(MarketBigKDemo, MinuteHistoryThroughTheTimers)
{
    Open(MarketBigKUI::kTseCode);
    ASSERT_TRUE(RunUntil([&] { return !view->bars.empty(); }));
    EXPECT_EQ(view->loadedPeriodType, MarketBigKUI::PeriodMinute);
    EXPECT_EQ(view->bars.back().date.size(), 12u);
}

// The TSE and OTC screens share the index lists: a reply the TSE screen
// asked for that comes in while the OTC screen is shown keys the list by
// its own index, and the OTC screen neither takes it nor keeps it.
TEST_F(MarketBigKDemo, ALateReplyForTheOtherIndexIsNotTaken)
{
    Open(MarketBigKUI::kOtcCode);
    struct Case {
        int32_t period;
        RecordList<GameCenter::MarketChartData>* list;
        bool (GameCenter::*send)(const std::string&, int32_t, bool, bool, const std::string&);
    } const cases[] = {
        { MarketBigKUI::PeriodWeek, &center->marketWeeklyKLine, &GameCenter::RequestMarketWeeklyKLine },
        { MarketBigKUI::PeriodMonth, &center->marketMonthlyKLine, &GameCenter::RequestMarketMonthlyKLine },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period);
        Period(c.period);
        ASSERT_TRUE(RunUntil([&] { return !view->bars.empty(); }));
        const std::string newest = view->bars.back().date;
        const float close = view->bars.back().close;
        const size_t count = view->bars.size();
        ClearMessages();
        m_forwarded = 0;
        ASSERT_TRUE((center.get()->*c.send)("Y9999", 60, false, false, "MarketBigKUI"));
        ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kMarketKLineMessage) != nullptr; }));
        Forward();
        EXPECT_EQ(c.list->Key(), "Y9999");
        ASSERT_EQ(view->bars.size(), count);
        EXPECT_EQ(view->bars.back().date, newest);
        EXPECT_EQ(view->bars.back().close, close);
        // Shown again, the period asks for its own index anew.
        Period(MarketBigKUI::PeriodDay);
        ASSERT_TRUE(RunUntil([&] { return !view->bars.empty(); }));
        Period(c.period);
        ASSERT_TRUE(RunUntil([&] { return !view->bars.empty(); }));
        EXPECT_EQ(c.list->Key(), "OTC99");
        EXPECT_EQ(view->bars.back().close, close);
    }
}

TEST_F(MarketBigKDemo, FailedRepliesKeepTheBars)
{
    Open(MarketBigKUI::kTseCode);
    Period(MarketBigKUI::PeriodDay);
    ASSERT_TRUE(RunUntil([&] { return !view->bars.empty(); }));
    const size_t bars = view->bars.size();
    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU1-12181a/Y9999", fault));
        center->marketWeeklyKLine.Clear();
        center->marketWeeklyKLine.SetKey(view->symbol);
        Period(MarketBigKUI::PeriodWeek);
        ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kMarketKLineMessage) != nullptr; }));
        Forward();
        // The screen stays usable: the day bars come back from the list.
        Period(MarketBigKUI::PeriodDay);
        EXPECT_EQ(view->bars.size(), bars);
    }
}

// The 1-minute bars as the member reads them in the volume pane's legend at
// 10:30: each bar's 成交金額 is that minute's own turnover of the reply (the
// demo's minute "price", its traded value, which its index tape's
// time-share rows add up to), never 0.00 beside one bar holding the day.
TEST_F(MarketBigKDemo, EachMinuteBarsLegendReadsItsOwnTurnover)
{
    const std::string zero = GetText(138, 0.0);
    ASSERT_FALSE(zero.empty()) << "no display texts";
    const std::string lead = zero.substr(0, zero.find("0.00"));
    for (int32_t code : { MarketBigKUI::kTseCode, MarketBigKUI::kOtcCode }) {
        SCOPED_TRACE(code);
        if (view)
            view->Release();
        Open(code);
        ASSERT_TRUE(RunUntil([&] { return view->bars.size() >= 90; })) << view->bars.size();
        ASSERT_EQ(view->minuteIndex, 0) << "the 1-minute bars";
        const RecordList<GameCenter::MinK>& reply = center->minuteBars[0];
        ASSERT_EQ(reply.Key(), view->symbol);
        ASSERT_EQ(reply.Count(), 90u); // 09:01 to 10:30
        double sum = 0, largest = 0;
        for (size_t i = 0; i < reply.Count(); ++i) {
            RefPtr<GameCenter::MinK> minute = reply.At(i);
            ASSERT_TRUE(minute);
            ASSERT_EQ(view->bars[i].date, minute->date);
            view->pendingLegendBar = int32_t(i); // the cursor's pick, built at the next frame
            view->Update(0.0f);
            std::string legend;
            for (const std::string& line : view->Description(1)->Document)
                legend += line;
            const size_t at = legend.find(lead);
            ASSERT_NE(at, std::string::npos) << legend;
            const double drawn = std::strtod(legend.c_str() + at + lead.size(), nullptr);
            EXPECT_EQ(legend.substr(at, GetText(138, minute->price / 1e8).size()), GetText(138, minute->price / 1e8))
                << minute->date;
            EXPECT_GE(drawn, 0.01) << minute->date << " " << legend;
            sum += drawn;
            largest = std::max(largest, drawn);
        }
        // No bar holds the day: the largest minute is a small part of it.
        EXPECT_LT(largest, sum / 10);
    }
}

// One HTTP 500 on the first bars of a period (the day K-line, the minute
// history the page opens with): one box, and the page asks again by itself
// until its chart holds bars.
TEST_F(MarketBigKDemo, AServerErrorIsToldOnceThenTheBarsFill)
{
    struct Case {
        const char* path;
        int32_t period;
    } const cases[] = {
        { "nydra2-api/api/data/BU1-10001a/Y9999", MarketBigKUI::PeriodDay },
        { "nydra2-api/api/stock/mkHistory", MarketBigKUI::PeriodMinute },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        if (view)
            view->Release();
        Open(MarketBigKUI::kTseCode);
        ASSERT_TRUE(FinishRound(view));
        center->marketDailyKLine.Clear();
        for (auto& list : center->minuteBars)
            list.Clear();
        ASSERT_TRUE(ArmFault(c.path, "status500"));
        Period(c.period == MarketBigKUI::PeriodDay ? MarketBigKUI::PeriodWeek : MarketBigKUI::PeriodDay);
        Period(c.period);
        EXPECT_TRUE(ToldOnceThenFilled(view, [&] { return !view->bars.empty(); }));
    }
}

// A past week's and month's bar read the traded value of their days as the
// day bars give each (the week of 04/29 to 05/03 and April, on the demo's
// Monday).
TEST_F(MarketBigKDemo, AWeeksAndAMonthsTurnoverIsItsDays)
{
    Open(MarketBigKUI::kTseCode);
    Period(MarketBigKUI::PeriodDay);
    ASSERT_TRUE(RunUntil([&] { return !view->bars.empty(); }));
    struct Case {
        int32_t period;
        const char *first, *last;
    } const cases[] = { { MarketBigKUI::PeriodWeek, "20240429", "20240503" },
                        { MarketBigKUI::PeriodMonth, "20240401", "20240430" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        double days = 0;
        int counted = 0;
        for (size_t i = 0; i < center->marketDailyKLine.Count(); ++i) {
            RefPtr<GameCenter::MarketChartData> day = center->marketDailyKLine.At(i);
            if (day && day->date >= c.first && day->date <= c.last) {
                days += day->amount / 100.0; // millions to hundred millions
                ++counted;
            }
        }
        ASSERT_GE(counted, 5);
        Period(c.period);
        ASSERT_TRUE(RunUntil([&] { return !view->bars.empty() && view->bars.back().date >= c.last; }));
        const auto bar = std::find_if(view->bars.begin(), view->bars.end(),
                                      [&](const BigKBar& b) { return b.date == c.last; });
        ASSERT_NE(bar, view->bars.end());
        view->pendingLegendBar = int32_t(bar - view->bars.begin());
        view->Update(0.0f);
        std::string legend;
        for (const std::string& line : view->Description(1)->Document)
            legend += line;
        EXPECT_NE(legend.find(GetText(138, days)), std::string::npos) << legend;
    }
}

} // namespace
