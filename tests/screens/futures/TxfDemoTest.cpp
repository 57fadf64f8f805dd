// The TXF K-line screen against the local demo service on a real GL
// context: the data-center requests wait for the futures feed, the day bars
// are asked for once per showing, the feed's quote moves the newest bar and
// the intraday series, and a failed trade-detail reply is retried.
#include "DemoCenter.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/core/TaskScheduler.h"
#include "engine/files/iosFileSystem.h"
#include "engine/settings/ServiceSettings.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/display/glesDisplay.h"
#include "net/FeedEnvironment.h"
#include "net/LumenfallFutureStomp.h"
#include "net/NydraStompClient.h"
#include "net/SubscribedStock.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/futures/TxfKLineScreens.h"
#include "support/FeedTicks.h"
#include "support/gl/GLTestContext.h"
#include "support/gl/TestFont.h"

#include <algorithm>
#include <chrono>
#include <functional>

namespace {

const std::string kDemoSettings = std::string(VC_MEDIA_DIR) + "/../demo/client_settings.xml";

class TxfDemo : public DemoCenter {
protected:
    // A second demo service whose feeds run, for the futures feed only (the
    // data center keeps talking to the shared service).
    static PeerProcess& FeedService()
    {
        static std::unique_ptr<PeerProcess> peer = [] {
            unsetenv("VC_DEMO_NO_FEEDS");
            auto p = std::make_unique<PeerProcess>(PeerScript("demo_peer.py"), 120000);
            setenv("VC_DEMO_NO_FEEDS", "1", 1);
            return p;
        }();
        return *peer;
    }
    // The demo's settings with web and feed at the feed service (its feed
    // checks the tokens its own web part gave), or, without feed, the web
    // at the shared service and the feed at a port nobody listens on. Then
    // the member signs in and the data-center token is fetched.
    void Start(bool withFeed)
    {
        int feedPort = 0;
        std::string web = Origin();
        if (withFeed) {
            ASSERT_TRUE(FeedService().Ready()) << "the feed service did not start";
            feedPort = FeedService().Port("http_port");
            web = "http://127.0.0.1:" + std::to_string(feedPort);
        }
        m_web = web;
        DataNode settings;
        ASSERT_TRUE(settings.Load(kDemoSettings));
        settings.Child("WebOrigin").value = web;
        settings.Child("AcademyOrigin").value = web;
        settings.Child("FeedOrigin").value = "ws://127.0.0.1:" + std::to_string(feedPort > 0 ? feedPort : 9);
        char folder[] = "/tmp/vc-txf-settings-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        const std::string path = std::string(folder) + "/" + ServiceSettings::kFileName;
        settings.Save(path, false, false);
        ServiceSettings::Load(path);
        unlink(path.c_str());
        rmdir(folder);
        ASSERT_TRUE(SignIn());
        ASSERT_TRUE(FetchDataToken());
        // The feed connects with the data-center token.
        static std::string token;
        token = center->dataToken;
        SetDataCenterTokenSource([] { return token; });
    }
    // One control GET on the service the web settings point at.
    bool WebControl(const std::string& path)
    {
        auto request = RefPtr<HTTPRequest>::Adopt(new HTTPRequest(m_web + "/" + path, true, false));
        if (!connection->Start(request.Get()))
            return false;
        PumpUntil([&] { return request->status >= HTTPRequest::Done; });
        return request->status == HTTPRequest::Done && request->code == 200;
    }
    bool ArmWebFault(const std::string& path, const std::string& fault)
    {
        m_webArmed = true;
        return WebControl(FaultPath(path, fault));
    }

    void SetUp() override
    {
        DemoCenter::SetUp();
        if (HasFatalFailure())
            return;
        ctx = GLTestContext::Get();
        ASSERT_NE(ctx, nullptr) << "no GL context (run under Xvfb): " << GLTestContext::Error();
        display = std::make_unique<glesDisplay>();
        ASSERT_TRUE(display->Init());
        display->SetSurfaceSize(ctx->Width(), ctx->Height());
        display->AddFont(std::make_unique<TestFont>());
        CurrentDisplay = display.get();
        char pattern[] = "/tmp/vc-txf-demo-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        documents = pattern;
        iosFileSystem::Init(documents, VC_MEDIA_DIR, true);
        MainFrameUI::SetDataCenter(center.get());
        ASSERT_TRUE(scheduler.Start(1));
        SetFeedScheduler(&scheduler);
        LumenfallFutureStomp::PoolCreate();
    }
    void TearDown() override
    {
        if (view)
            view->Release();
        Deliver();
        if (m_webArmed)
            WebControl(kClearFaults);
        LumenfallFutureStomp::PoolClose(false);
        LumenfallFutureStomp::PoolDestroy();
        SetFeedScheduler(nullptr);
        SetDataCenterTokenSource(nullptr);
        scheduler.Stop();
        DemoCenter::WriteSettings(HttpPort(), kDemoSettings);
        MainFrameUI::SetDataCenter(nullptr);
        DemoCenter::TearDown();
        CurrentDisplay = nullptr;
        display.reset();
        if (!documents.empty())
            std::system(("rm -rf '" + documents + "'").c_str());
    }
    void Open()
    {
        view = new MarketFutureBigKUI(MarketFutureBigKUI::kRegularCode);
        ASSERT_TRUE(view->Create(false));
        view->SetVisible(true);
    }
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
    // Frames with the feed pool polled, until `done` holds.
    bool RunUntil(const std::function<bool()>& done, int timeoutMs = 60000, float step = 0.05f)
    {
        // The feed's heart-beat watch counts the seconds it is given: a pump
        // that comes round faster than a frame must not age the connection
        // faster than the server's clock.
        FeedTicks feedTicks;
        return PumpUntil(
            [&] {
                LumenfallFutureStomp::PoolTick(feedTicks.Next());
                Forward();
                view->Update(step);
                return done();
            },
            timeoutMs);
    }
    void Period(int32_t type)
    {
        view->PeriodButton(type)->ClickHandler(view->PeriodButton(type));
    }

    // The K-line screen of one session, made anew and shown, with the
    // messages of before forgotten.
    void OpenSession(bool night)
    {
        if (view)
            view->Release();
        view = night ? new MarketFutureAfterHoursBigKUI(MarketFutureBigKUI::kAfterHoursCode)
                     : new MarketFutureBigKUI(MarketFutureBigKUI::kRegularCode);
        ASSERT_TRUE(view->Create(false));
        view->SetVisible(true);
        ClearMessages();
        m_forwarded = 0;
    }

    GLTestContext* ctx { nullptr };
    std::unique_ptr<glesDisplay> display;
    std::string documents;
    TaskScheduler scheduler;
    MarketFutureBigKUI* view { nullptr };
    size_t m_forwarded { 0 };
    std::string m_web;
    bool m_webArmed { false };
};

TEST_F(TxfDemo, WithoutTheFuturesFeedNoRequestIsSent)
{
    Start(false);
    ASSERT_FALSE(HasFatalFailure());
    Open();
    RunUntil([] { return false; }, 1500);
    EXPECT_TRUE(view->quoteSubscriptionId.empty());
    for (int32_t id : { GameCenter::kTxfDailyKLineMessage, GameCenter::kTxfMinuteKHistoryMessage,
                        GameCenter::kTxfDetailsFailedMessage })
        EXPECT_EQ(Count(id), 0u) << id;
    EXPECT_EQ(connection->InFlightCount(), 0u);
}

TEST_F(TxfDemo, DayBarsOncePerShowingAndTheQuoteMovesTheNewestBar)
{
    Start(true);
    ASSERT_FALSE(HasFatalFailure());
    Open();
    Period(MarketFutureBigKUI::PeriodDay);
    ASSERT_TRUE(RunUntil([&] { return view->bars.size() > 20; }));
    EXPECT_EQ(Count(GameCenter::kTxfDailyKLineMessage), 1u);
    EXPECT_LT(view->bars.front().longLabel, view->bars.back().longLabel);
    Period(MarketFutureBigKUI::PeriodWeek);
    ASSERT_TRUE(RunUntil([&] { return view->bars.size() > 10 && Count(GameCenter::kTxfWeeklyKLineMessage) == 1; }));
    Period(MarketFutureBigKUI::PeriodDay);
    RunUntil([] { return false; }, 500);
    EXPECT_GT(view->bars.size(), 20u);
    EXPECT_EQ(Count(GameCenter::kTxfDailyKLineMessage), 1u); // from the list at hand

    // The feed's quote: the newest day bar closes at the last price, and the
    // feed's minute bars make the intraday series.
    ASSERT_TRUE(RunUntil([&] { return !view->feedTime.empty() && !view->intradayMinutes.empty(); }));
    EXPECT_EQ(view->bars.back().longLabel, view->feedTime.substr(0, 10));
    EXPECT_FLOAT_EQ(view->bars.back().close, view->lastPrice);
    EXPECT_GT(view->totalVolume, 0);
    EXPECT_GT(view->intradayMinutes.back().minuteSlot, 0);
}

// The trade list reads oldest first (its last row on top): asked again, the
// session's details replace the trades listed, so the list keeps one row a
// trade in time order and never starts the morning over under the
// afternoon.
TEST_F(TxfDemo, TradeDetailsAskedAgainKeepTheListInTimeOrder)
{
    Start(true);
    ASSERT_FALSE(HasFatalFailure());
    Open();
    ASSERT_TRUE(RunUntil([&] { return view->tickListBuilt && view->MatchList()->Items.size() >= 8; }));
    const size_t replies = Count(FeedMessage::kFutureDetails);
    ASSERT_GE(replies, 1u);
    view->asks.Arm(MarketFutureBigKUI::AskDetails, 0.01f); // the screen's own re-ask, as after a failed reply
    ASSERT_TRUE(RunUntil([&] { return Count(FeedMessage::kFutureDetails) > replies; }));
    RunUntil([] { return true; });
    const std::vector<std::string>& cells = view->MatchList()->Items;
    ASSERT_GE(cells.size(), 8u);
    std::vector<std::string> times;
    for (size_t i = 0; i < cells.size(); i += 4)
        times.push_back(cells[i]);
    EXPECT_TRUE(std::is_sorted(times.begin(), times.end())) << times.front() << " .. " << times.back();
    EXPECT_EQ(std::adjacent_find(times.begin(), times.end()), times.end()) << "a trade listed twice";
}

TEST_F(TxfDemo, AFailedTradeDetailReplyIsRetriedAfterFiveSeconds)
{
    Start(true);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(ArmWebFault("nydra2-api/api/futures/txf/details", "status500"));
    Open();
    ASSERT_TRUE(RunUntil([&] { return Count(GameCenter::kTxfDetailsFailedMessage) == 1; }));
    Forward();
    EXPECT_NEAR(view->asks.Countdown(MarketFutureBigKUI::AskDetails), MarketFutureBigKUI::kRetry, 0.2f);
    EXPECT_TRUE(view->detailsRequested);
    // Five seconds later the request goes again and its details arrive.
    ASSERT_TRUE(RunUntil([&] { return view->tickListBuilt; }, 60000, 0.5f));
    EXPECT_EQ(Count(GameCenter::kTxfDetailsFailedMessage), 1u);
}

} // namespace

namespace {

TEST_F(TxfDemo, EveryPeriodOfBothSessionsComesFromTheDemo)
{
    Start(true);
    ASSERT_FALSE(HasFatalFailure());
    for (bool night : { false, true }) {
        SCOPED_TRACE(night ? "after hours" : "regular");
        OpenSession(night);
        ASSERT_FALSE(HasFatalFailure());
        // Minute bars of the first button through the countdown, then day,
        // week and month bars.
        ASSERT_TRUE(RunUntil([&] { return !view->bars.empty(); }));
        EXPECT_EQ(view->loadedPeriodType, MarketFutureBigKUI::PeriodMinute);
        EXPECT_EQ(view->bars.back().date.size(), 12u);
        for (int32_t type : { MarketFutureBigKUI::PeriodDay, MarketFutureBigKUI::PeriodWeek,
                              MarketFutureBigKUI::PeriodMonth }) {
            SCOPED_TRACE(type);
            Period(type);
            ASSERT_TRUE(RunUntil([&] { return view->bars.size() > 5; }));
            EXPECT_GT(view->bars.back().close, 0);
            EXPECT_GT(view->kScale.priceTop, view->kScale.priceBottom);
        }
        // The session's quote and minute bars from its own destinations.
        ASSERT_TRUE(RunUntil([&] { return !view->feedTime.empty() && !view->realtimeBars.empty(); }));
    }
}

// What a member reads of each session once its history, trades and quote
// are in: the header's open inside the day's range, no minute bar with a
// negative volume after the quote is merged (a bar's volume is the quote's
// total less the bars before it), and only the index future's prices in the
// trade list.
TEST_F(TxfDemo, TheOpenVolumesAndTradesOfEachSessionAreItsOwn)
{
    Start(true);
    ASSERT_FALSE(HasFatalFailure());
    for (bool night : { false, true }) {
        SCOPED_TRACE(night ? "after hours" : "regular");
        OpenSession(night);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(RunUntil([&] {
            return !view->bars.empty() && view->tickListBuilt && !view->feedTime.empty() &&
                   !view->MatchList()->Items.empty() && view->bars.back().longLabel.size() > 10 &&
                   view->feedTime.compare(0, 10, view->bars.back().longLabel, 0, 10) == 0;
        }));
        RunUntil([] { return true; });
        EXPECT_GT(view->openPrice, 0);
        EXPECT_GE(view->openPrice, view->dayLow);
        EXPECT_LE(view->openPrice, view->dayHigh);
        for (const FutureBigKBar& bar : view->bars)
            EXPECT_GE(bar.volume, 0) << bar.longLabel;
        const float reference = view->referencePrice;
        ASSERT_GT(reference, 0);
        const std::vector<std::string>& cells = view->MatchList()->Items;
        for (size_t i = 1; i < cells.size(); i += 4) {
            const float price = std::strtof(cells[i].c_str(), nullptr);
            EXPECT_TRUE(price > reference * 0.9f && price < reference * 1.1f) << cells[i - 1] << " " << cells[i];
        }
    }
}

// Failed and broken replies of the day bars leave the screen with the bars
// it showed.
// The shown minute button's bars failing for a while: the member is told
// once, the screen asks again after a longer wait each time (before, a box
// every 5 s), and draws the bars once the service answers, with no click.
TEST_F(TxfDemo, FailingMinuteBarsAreToldOnceThenDrawn)
{
    Start(true);
    ASSERT_FALSE(HasFatalFailure());
    Open();
    Period(MarketFutureBigKUI::PeriodMinute);
    const std::string path = "nydra2-api/api/futures/txfMkHistory/" +
                             std::to_string(MarketFutureBigKUI::kMinuteCounts[view->minuteIndex]);
    m_webArmed = true;
    ASSERT_TRUE(WebControl("demo-faults/keep/" + path + "/status500"));
    for (auto& list : center->minuteBars)
        list.Clear();
    view->bars.clear();
    int told = 0;
    int frames = 0;
    const auto closeBox = [&] {
        if (view->MessageBox() && view->MessageBox()->IsVisible()) {
            ++told;
            view->MessageBox()->SetVisible(false);
        }
    };
    // The requests wait for the futures feed: from the first failure on,
    // 15 s of frames: asked again after 2 s, 4 and 8, told once.
    ASSERT_TRUE(RunUntil([&] {
        closeBox();
        const Seen* failed = Find(GameCenter::kTxfMinuteKHistoryMessage);
        return failed && failed->p1 == 500;
    }));
    RunUntil([&] {
        closeBox();
        return ++frames >= 300;
    });
    EXPECT_GE(view->asks.FailuresInRow(), 3);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(view->bars.empty());
    ASSERT_TRUE(WebControl(kClearFaults));
    // The next ask may be 16 s away.
    frames = 0;
    EXPECT_TRUE(RunUntil([&] {
        closeBox();
        return !view->bars.empty() || ++frames >= 400;
    }));
    EXPECT_FALSE(view->bars.empty());
    EXPECT_EQ(told, 1);
}

TEST_F(TxfDemo, FailedRepliesKeepTheBars)
{
    Start(true);
    ASSERT_FALSE(HasFatalFailure());
    Open();
    Period(MarketFutureBigKUI::PeriodWeek);
    // With the quote in: on the week's first day it opens the week's bar
    // (the records end with the week before).
    ASSERT_TRUE(RunUntil([&] { return view->bars.size() > 5 && view->totalVolume > 0; }));
    RunUntil([] { return false; }, 200);
    const size_t weeks = view->bars.size();
    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(ArmWebFault("nydra2-api/api/data/BU25-304988a/TXF", fault));
        center->txfDailyKLine.Clear();
        center->txfDailyKLine.SetKey(view->seriesKey);
        ClearMessages();
        m_forwarded = 0;
        Period(MarketFutureBigKUI::PeriodDay);
        ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kTxfDailyKLineMessage) != nullptr; }));
        RunUntil([] { return false; }, 200);
        Period(MarketFutureBigKUI::PeriodWeek);
        EXPECT_EQ(view->bars.size(), weeks);
    }
}

} // namespace
