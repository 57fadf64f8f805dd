// The stock detail page against the local demo service on a real GL
// context, opened through the main frame's hand-over: the daily chain's
// replies arrive in order and build the series, a second run with every list
// filled asks for nothing but the match, a 401 on the K-line stops the chain
// until the token reply, failed replies leave the page with its bars, and a
// minute period failing for a while is told once and asked again until it
// draws.
#include "support/ScreenDemoFixture.h"
#include "DetailFixture.h"

#include "graphics/html/VCHTMLViewer.h"
#include "screens/frame/PageMakers.h"
#include "support/LegendPrices.h"
#include "ui/MessageBoxUI.h"

#include <algorithm>
#include <functional>

namespace {

class DetailDemo : public FrameScreenDemo {
protected:
    DetailDemo()
    {
        demo.folder = "detail";
        demo.profile = false;
    }
    void SetUp() override
    {
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        view = new OpenDetail();
        ASSERT_TRUE(view->Create(false));
    }
    void TearDown() override
    {
        if (view)
            view->Release();
        FrameScreenDemo::TearDown();
    }

    // Hands the code over as the main frame does and shows the page as
    // subscribed (quotes are not part of these tests).
    void Open(const std::string& code)
    {
        static_cast<IDetailPage*>(view)->ReceivePageData(code, 10);
        view->SetVisible(true);
        view->m_subscriptionId = "sub-" + code;
    }
    // The recorder takes every message first; the page gets each afterwards.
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
            context->Manager()->Update(0.05f);
            return done();
        });
    }
    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Deliver();
            Forward();
            context->Manager()->Update(0.05f);
            connection->Wait(10);
        }
        Deliver();
        Forward();
    }
    void Clear()
    {
        ClearMessages();
        m_forwarded = 0;
    }
    std::vector<int32_t> ChainReplies() const
    {
        const int32_t chain[] = { GameCenter::kKLineMessage, GameCenter::kCandlesMessage,
                                  GameCenter::kCorporateMessage, GameCenter::kIndicatorDataMessage,
                                  GameCenter::kPriceVolumeDaysMessage, GameCenter::kCalendarMessage };
        std::vector<int32_t> ids;
        for (const Seen& s : Messages())
            if (std::find(std::begin(chain), std::end(chain), s.id) != std::end(chain))
                ids.push_back(s.id);
        return ids;
    }
    bool RunDailyChain()
    {
        Clear();
        return RunUntil([&] { return Find(GameCenter::kCalendarMessage) && !view->Bars().empty(); });
    }

    OpenDetail* view { nullptr };
    size_t m_forwarded { 0 };
};

TEST_F(DetailDemo, TheDailyChainRunsInOrderAndAFilledOneAsksOnlyForTheMatch)
{
    Open("2330");
    ASSERT_TRUE(RunDailyChain());
    EXPECT_EQ(ChainReplies(), (std::vector<int32_t> { 154, 155, 157, 166, 146, 180 }));
    EXPECT_GT(view->Bars().size(), 200u);
    const ChartBar& last = view->Bars().back();
    EXPECT_GT(last.close, 0.0f);
    EXPECT_GT(last.ma20, 0.0f); // the indicators ran
    EXPECT_TRUE(std::any_of(view->Bars().begin(), view->Bars().end(),
                            [](const ChartBar& bar) { return !bar.marks.empty(); }))
        << "no price-volume day reached a bar";

    // Every list is filled now: the chain reaches the rebuild without a
    // reply of its own (the match is asked every time; its answer goes to
    // the quote store).
    const size_t bars = view->Bars().size();
    Clear();
    view->OnPeriodButton(view->m_periodButtons[ViewDetailUI::kDayPeriod]);
    EXPECT_TRUE(view->Bars().empty());
    RunFrames(8);
    EXPECT_EQ(ChainReplies(), std::vector<int32_t> {});
    EXPECT_EQ(view->Bars().size(), bars);
}

// The legend over the chart reads the newest day's open, high, low and
// close of the K-line reply, each under its own heading.
TEST_F(DetailDemo, TheLegendShowsTheNewestDaysPricesUnderTheirHeadings)
{
    Open("2330");
    ASSERT_TRUE(RunDailyChain());
    const LegendPrices legend(view->m_legendViewers[0]->Document);
    const std::vector<float>& shown = legend.prices;
    const std::string& plain = legend.text;
    ASSERT_EQ(shown.size(), 4u) << plain;

    const std::string day = view->Bars().back().dateKey.substr(0, 8);
    EXPECT_EQ(day, "20240506");
    EXPECT_EQ(legend.day, "05/06") << plain;
    RefPtr<GameCenter::CandleChartData> newest = center->dailyKLine.FindByName(day);
    ASSERT_TRUE(newest) << day;
    EXPECT_FLOAT_EQ(shown[0], newest->open) << plain;
    EXPECT_FLOAT_EQ(shown[1], newest->high) << plain;
    EXPECT_FLOAT_EQ(shown[2], newest->low) << plain;
    EXPECT_FLOAT_EQ(shown[3], newest->close) << plain;
    EXPECT_GE(shown[1], std::max(shown[0], shown[3])) << plain;
    EXPECT_LE(shown[2], std::min(shown[0], shown[3])) << plain;
}

TEST_F(DetailDemo, WeeklyMonthlyAndMinuteChainsBuildTheirSeries)
{
    Open("2330");
    const struct {
        int32_t period;
        int32_t lastReply, p2; // the reply that ends the chain
    } chains[] = {
        { ViewDetailUI::kWeekPeriod, GameCenter::kCandlesMessage, GameCenter::kWeeklyPeriod },
        { ViewDetailUI::kMonthPeriod, GameCenter::kCandlesMessage, GameCenter::kMonthlyPeriod },
        { 2, GameCenter::kMinuteKHistoryMessage, 0 },
        // The 1-minute bars ask for the minutes' net flow once built.
        { 0, GameCenter::kSellBuyMinutesMessage, 0 },
    };
    for (const auto& chain : chains) {
        SCOPED_TRACE(chain.period);
        Clear();
        view->OnPeriodButton(view->m_periodButtons[chain.period]);
        ASSERT_TRUE(RunUntil([&] {
            const Seen* reply = Find(chain.lastReply);
            return reply && (chain.p2 == 0 || reply->p2 == chain.p2) && !view->Bars().empty();
        }));
        EXPECT_EQ(Find(chain.lastReply)->p1, 0);
        EXPECT_EQ(view->PeriodIndex(), chain.period);
        EXPECT_GT(view->Bars().back().close, 0.0f);
    }
    // The 1-minute bars are minutes of the demo's day; the net flow reached
    // some of them.
    EXPECT_EQ(view->Bars().back().dateKey.substr(0, 8), "20240506");
    EXPECT_TRUE(std::any_of(view->Bars().begin(), view->Bars().end(),
                            [](const ChartBar& bar) { return bar.screenValue7 != 0; }))
        << "no minute took its net flow";
}

TEST_F(DetailDemo, A401OnTheKLineStopsTheChainUntilTheTokenReply)
{
    ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU1-10001a/2330", "unauthorized"));
    Open("2330");
    Clear();
    ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kKLineMessage) != nullptr; }));
    EXPECT_EQ(Find(GameCenter::kKLineMessage)->p1, 401);
    EXPECT_TRUE(center->dataToken.empty()) << "a K-line's 401 drops the token";
    RunFrames(10);
    EXPECT_EQ(ChainReplies(), std::vector<int32_t> { GameCenter::kKLineMessage }) << "the chain waits";
    EXPECT_TRUE(view->Bars().empty());

    // The token reply presses the period again and the chain runs through.
    Clear();
    ASSERT_TRUE(center->RequestDataToken(false, std::string()));
    ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kCalendarMessage) && !view->Bars().empty(); }));
    EXPECT_EQ(ChainReplies().front(), GameCenter::kKLineMessage);
}

// One HTTP 500 on the daily K-line: the member is told once, and after Ok
// the page asks again by itself and draws its bars, with no second box.
TEST_F(DetailDemo, AServerErrorIsToldOnceAndTheDayListIsAskedAgainUntilThePageFills)
{
    ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU1-10001a/2330", "status500"));
    Open("2330");
    Clear();
    MessageBoxUI* box = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        box = view->MessageBox();
        return box && box->IsVisible();
    }));
    EXPECT_NE(box->Request().text.find("500"), std::string::npos) << box->Request().text;
    EXPECT_TRUE(view->Bars().empty());
    int boxes = 0;
    CloseCounted(box, boxes);
    ASSERT_TRUE(RunUntil([&] {
        CloseCounted(box, boxes);
        return !view->Bars().empty();
    }));
    RunFrames(10);
    EXPECT_EQ(boxes, 1) << "told more than once";
    RefPtr<GameCenter::CandleChartData> newest = center->dailyKLine.FindByName(view->Bars().back().dateKey);
    ASSERT_TRUE(newest);
    EXPECT_FLOAT_EQ(view->Bars().back().close, newest->close);
}

TEST_F(DetailDemo, FailedRepliesLeaveThePageWithItsBars)
{
    Open("2330");
    ASSERT_TRUE(RunDailyChain());
    const size_t bars = view->Bars().size();
    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        SCOPED_TRACE(fault);
        center->corporateData.Clear();
        ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU1-10002a/2330", fault));
        Clear();
        view->m_dataFeed.ArmStage(ViewDetailUI::StageCorporate);
        ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kCorporateMessage) != nullptr; }));
        RunFrames(20);
        EXPECT_EQ(view->Bars().size(), bars);
        view->RebuildBars();
        EXPECT_EQ(view->Bars().size(), bars);
        EXPECT_GT(view->Bars().back().close, 0.0f);
    }
}

// A minute period's bars failing for a while: the member is told once, the
// page asks again after a longer wait each time (before, a box came with
// every failed reply, asked again at once) and draws the bars with their
// legend once the service answers, with no click.
TEST_F(DetailDemo, FailingMinuteBarsAreToldOnceThenDrawn)
{
    Open("2330");
    ASSERT_TRUE(RunDailyChain());
    ASSERT_TRUE(KeepFault("nydra2-api/api/stock/mkHistory", "status500"));
    Clear();
    view->OnPeriodButton(view->m_periodButtons[2]);
    int told = 0;
    const BoxFrames frames(*this, view, told, [&] {
        Forward();
        context->Manager()->Update(BoxFrames::kSeconds);
    });
    ASSERT_TRUE(frames.ToldOnceThenShown(view->m_dataFeed.MinuteAsk(), [&] { return !view->Bars().empty(); }));
    EXPECT_EQ(view->Bars().back().dateKey.substr(0, 8), "20240506");
    const LegendPrices legend(view->m_legendViewers[0]->Document);
    ASSERT_EQ(legend.prices.size(), 4u) << legend.text;
    EXPECT_FLOAT_EQ(legend.prices[3], view->Bars().back().close) << legend.text;
}

} // namespace
