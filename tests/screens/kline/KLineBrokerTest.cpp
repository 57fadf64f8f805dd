// The K-line screen with five prices in a page frame against the demo
// service with its broker, through the real best-five feed pool: the rows
// show each best five the broker publishes as it arrives. With the quote feed
// too, the page's own chain (quote, minute bars, large-trade power) runs to
// the power bands the screen draws.
#include "DemoCenter.h"
#include "StockPageFixture.h"
#include "../stocklist/demo/DemoMessage.h"

#include "engine/core/TaskScheduler.h"
#include "datacenter/records/KBarRecords.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/PriceFormat.h"
#include "globalfunc/PrintfText.h"
#include "globalfunc/TaiwanTime.h"
#include "net/FeedEnvironment.h"
#include "net/HTTPRequest.h"
#include "net/LumenfallStock.h"
#include "net/LumenfallStockStomp.h"
#include "net/NydraStockStompClient.h"
#include "net/RealtimeStockStore.h"
#include "net/SubscribedFivePrice.h"
#include "platform/linux/http/HTTPConnectionImp.h"
#include "screens/kline/AnalyseKlineUI.h"
#include "screens/kline/AnalyseUnlistedChartUI.h"
#include "screens/kline/AnalyseUnlistedKlineUI.h"
#include "screens/stocklist/TradeCells.h"
#include "support/DrawnTexts.h"
#include "support/FeedTicks.h"
#include "support/gl/PixelColours.h"
#include "ui/MessageBoxUI.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace {

struct KLineBrokerTest : StockPageTest {
    static PeerProcess& Demo()
    {
        // The service of these tests runs its broker.
        unsetenv("VC_DEMO_NO_FEEDS");
        return StockListDemoPeer();
    }
    void TearDown() override
    {
        if (quotes) {
            LumenfallStockStomp::PoolClose(false);
            LumenfallStockStomp::PoolDestroy();
        }
        if (pool) {
            NydraStockStompClient::PoolClose(false);
            NydraStockStompClient::PoolDestroy();
            NydraStockStompClient::DeleteAllFivePrice();
            SetFeedScheduler(nullptr);
            SetDataCenterTokenSource(nullptr);
            scheduler.Stop();
        }
        StockPageTest::TearDown();
        center.reset();
        http.reset();
        GameCenter::Platform() = GameCenter::PlatformHooks();
    }
    // Frames (and the pool's ticks) until `done` holds; false after the time-out.
    bool Pump(const std::function<bool()>& done)
    {
        FeedTicks feedTicks; // the time that really passed
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            const float seconds = feedTicks.Next();
            if (pool)
                NydraStockStompClient::PoolTick(seconds);
            if (quotes)
                LumenfallStockStomp::PoolTick(seconds);
            Frame(0.02f);
            if (done())
                return true;
            http->Wait(20);
        }
        return false;
    }
    // A data center on the demo with its data token, and the best-five pool
    // (with `withQuotes` the stock quote pool too).
    void SignInAndOpenPool(bool withQuotes = false)
    {
        DemoCenter::WriteSettings(Demo().Port("http_port"),
                                  std::string(VC_MEDIA_DIR) + "/../demo/client_settings.xml");
        GameCenter::Platform() = GameCenter::PlatformHooks();
        GameCenter::Platform().isNetworkReachable = [] { return true; };
        http = std::make_unique<HTTPConnectionImp>();
        center = std::make_unique<GameCenter>(nullptr, http.get());
        MainFrameUI::SetDataCenter(center.get());
        ASSERT_TRUE(center->Login(DemoCenter::kAccount, DemoCenter::kPassword, "demo"));
        ASSERT_TRUE(Pump([&] { return center->memberState == GameCenter::SignInComplete; }));
        ASSERT_TRUE(center->RequestDataToken());
        ASSERT_TRUE(Pump([&] { return !center->dataTokenInFlight && !center->dataToken.empty(); }));
        static std::string token;
        token = center->dataToken;
        SetDataCenterTokenSource([] { return token; });
        ASSERT_TRUE(scheduler.Start(1));
        SetFeedScheduler(&scheduler);
        NydraStockStompClient::PoolCreate();
        pool = true;
        if (withQuotes) {
            LumenfallStockStomp::PoolCreate();
            quotes = true;
        }
    }

    // One GET of the demo's fault control; true on status 200.
    // Frames (and the pool's ticks) for `seconds` of the page's time, `each`
    // called after every one.
    void RunFor(float seconds, const std::function<void()>& each)
    {
        constexpr float kFrame = 0.02f;
        constexpr int kFramesAPump = 200; // well within a pump's time-out
        int frames = int(seconds / kFrame);
        while (frames > 0) {
            int pumped = 0;
            Pump([&] {
                each();
                return ++pumped >= std::min(frames, kFramesAPump);
            });
            frames -= pumped;
        }
    }
    // The boxes `screen` shows, each closed as a member would; called after
    // every frame of RunFor or a pump.
    struct BoxCount {
        CustomUI* screen;
        int told = 0;
        void operator()()
        {
            if (screen->MessageBox() && screen->MessageBox()->IsVisible()) {
                ++told;
                screen->MessageBox()->SetVisible(false);
            }
        }
    };
    // The K-line tab of 2330, shown at the page's size.
    AnalyseKlineUI* OpenKLineTab()
    {
        auto* screen = new AnalyseKlineUI(page);
        if (!screen->Create(false))
            return nullptr;
        screen->Resize(1440, 800);
        page->ShowStock("2330", "");
        screen->SetVisible(true);
        return screen;
    }
    // Pump, for up to three of its time-outs.
    bool PumpLong(const std::function<bool()>& done)
    {
        for (int i = 0; i < 3; ++i)
            if (Pump(done))
                return true;
        return false;
    }
    bool Control(const std::string& path)
    {
        auto request = RefPtr<HTTPRequest>::Adopt(new HTTPRequest(
            "http://127.0.0.1:" + std::to_string(Demo().Port("http_port")) + "/" + path, true, false));
        if (!http->Start(request.Get()))
            return false;
        Pump([&] { return request->status >= HTTPRequest::Done; });
        return request->status == HTTPRequest::Done && request->code == 200;
    }

    std::unique_ptr<HTTPConnectionImp> http;
    TaskScheduler scheduler;
    bool pool { false };
    bool quotes { false };
};

} // namespace

TEST_F(KLineBrokerTest, TheFivePriceRowsFollowTheBestFivePublishedOnTheBroker)
{
    ASSERT_TRUE(Demo().Ready()) << "the demo service did not start";
    SignInAndOpenPool();
    if (HasFatalFailure())
        return;
    auto* screen = new AnalyseKlineUI(page);
    ASSERT_TRUE(screen->Create(false));
    page->ShowStock("2330", "");
    screen->SetVisible(true);
    // The rows shown are the record the pool keeps from the broker's frames.
    auto shownMatchesRecord = [&] {
        SubscribedFivePrice* record = NydraStockStompClient::FindFivePrice("2330");
        if (!record)
            return false;
        std::vector<DepthLevel> buy, sell;
        record->GetDepthBuy(buy);
        record->GetDepthSell(sell);
        const FivePricePanel& depth = screen->Side().depth;
        auto same = [](const std::vector<DepthLevel>& a, const std::vector<DepthLevel>& b) {
            if (a.size() != b.size())
                return false;
            for (size_t i = 0; i < a.size(); ++i)
                if (a[i].price != b[i].price || a[i].volume != b[i].volume)
                    return false;
            return true;
        };
        return !buy.empty() && same(buy, depth.depthBuy) && same(sell, depth.depthSell);
    };
    EXPECT_TRUE(Pump([&] { return screen->Side().FivePriceId() == "sub-2330" && shownMatchesRecord(); }))
        << "no best five of 2330 reached the rows: '" << screen->Side().FivePriceId() << "'";
    EXPECT_EQ(screen->Side().depth.depthBuy.size(), 5u);
    EXPECT_GT(screen->Side().depth.depthBuyTotal, 0);
    // Each later publication is shown as it arrives: emptied here, the rows
    // fill again only from the next one.
    for (int update = 0; update < 2; ++update) {
        screen->Side().depth.Clear();
        EXPECT_TRUE(Pump([&] { return !screen->Side().depth.Empty(); })) << "no further best five " << update;
        EXPECT_TRUE(shownMatchesRecord()) << update;
    }
    screen->Release();
}

// The page asks the power minutes by its edition: edition 1 the large-trade
// power, the others the group figures; the reply is message 223.
struct PowerSource {
    int32_t edition;
    const char* path;
};
constexpr int32_t kPowerReplyMessage = 223;

TEST_F(KLineBrokerTest, ThePagesMinuteBarsAskForLargeTradePowerAndTheBandsDrawIt)
{
    ASSERT_TRUE(Demo().Ready()) << "the demo service did not start";
    // The demo's day: 2024-05-06, 10:30 Taiwan time.
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    SignInAndOpenPool(true);
    if (HasFatalFailure())
        return;
    auto* screen = new AnalyseKlineUI(page);
    ASSERT_TRUE(screen->Create(false));
    screen->Resize(1440, 800);
    page->ShowStock("2330", "");
    screen->SetVisible(true);
    VisualComponent* panel = screen->Control("BigPanel");
    ASSERT_NE(panel, nullptr);
    const PowerSource sources[] = { { 1, "nydra2-api/api/realtime/largeTradingPower/2330/" },
                                    { 0, "nydra2-api/api/realtime/voxa/sellBuyGroup/2330/" } };
    for (const PowerSource& source : sources) {
        SCOPED_TRACE(source.path);
        center->edition = source.edition;
        // Quote (exchange and trading date), today's minute bars, then the
        // power minutes: all asked by the page itself, message 26 tells the
        // screen. The next edition's request goes out on the page's timer.
        const int replies = listener->counts[kPowerReplyMessage];
        if (replies > 0)
            page->m_seriesTimers[ViewPageframeUI::TimerLargePower] = 0.01f;
        ASSERT_TRUE(Pump([&] {
            return listener->counts[kPowerReplyMessage] > replies && !screen->powerMinutes.empty();
        })) << "the chain stopped: exchange '" << page->m_exchange << "', bars " << page->MinuteBars().size()
            << ", power " << page->LargePowerSeries().size();
        const std::vector<PageframeLargePower>& minutes = screen->powerMinutes;
        EXPECT_EQ(minutes.size(), page->LargePowerSeries().size());
        // The demo's minutes run from 09:00 to 10:29.
        EXPECT_GE(minutes.size(), 60u);
        EXPECT_LE(minutes.back().seconds, 5400);
        EXPECT_GT(screen->powerScales[0], 0);
        for (int32_t band = 0; band < AnalyseKlineUI::kPowerBands; ++band)
            EXPECT_FALSE(screen->PowerHeaderText(band).empty()) << band;
        // What the member reads over each band: the newest minute's figure
        // with its sign and no padding, red above 0, green below.
        {
            const DrawnFrame frame = DrawFrameTextColours(*display, *manager);
            const PageframeLargePower& newest = minutes.back();
            const int32_t figures[AnalyseKlineUI::kPowerBands] = {
                newest.amount1, AnalyseKlineUI::PowerChange(minutes, minutes.size() - 1, source.edition),
                newest.amount2, newest.amount3
            };
            const int32_t names[AnalyseKlineUI::kPowerBands][2] = { { 164, 161 }, { 165, 161 }, { 164, 162 },
                                                                    { 164, 163 } };
            for (int32_t band = 0; band < AnalyseKlineUI::kPowerBands; ++band) {
                SCOPED_TRACE(band);
                const size_t at = frame.FindPiece(GetText(names[band][0]) + GetText(names[band][1]));
                ASSERT_LT(at + 1, frame.texts.size()) << frame.Joined();
                const DrawnText& number = frame.texts[at + 1];
                const int32_t n = figures[band];
                EXPECT_EQ(number.text, std::to_string(n)) << frame.Joined();
                if (n > 0) {
                    EXPECT_TRUE(IsRisingRed(number.colour)) << std::hex << number.colour;
                } else if (n < 0) {
                    EXPECT_TRUE(IsFallingGreen(number.colour)) << std::hex << number.colour;
                }
            }
        }

        // The bands in the test surface: the minute of the largest first
        // amount reaches the band's edge in red above the middle (green below).
        panel->Left = 60;
        panel->Top = 0;
        panel->Width = 190;
        panel->Height = 250;
        size_t peak = 0;
        for (size_t k = 0; k < minutes.size(); ++k)
            if (std::abs(int64_t(minutes[k].amount1)) > std::abs(int64_t(minutes[peak].amount1)))
                peak = k;
        ASSERT_NE(minutes[peak].amount1, 0);
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
        for (int frame = 0; frame < 2; ++frame) { // the context's first frame reads back nothing
            display->Clear(0xFF000000);
            display->BeginFrame();
            screen->PaintTradingPower(panel);
            display->EndFrame();
        }
        VisualComponent* header = screen->Control("LargeNameLabel");
        const float headerHeight = header ? float(header->Height) : 0.0f;
        const float half = (float(panel->Height) * 0.25f - headerHeight) / 2;
        const float mid = float(panel->Top) + headerHeight + half;
        const bool up = minutes[peak].amount1 > 0;
        const int y = int(up ? mid - half * 0.75f : mid + half * 0.75f);
        const int x = int(float(panel->Left) + float(minutes[peak].seconds) * float(panel->Width) / 16200.0f);
        const uint32_t want = up ? gltest::Rgb(225, 59, 59) : gltest::Rgb(49, 169, 49);
        bool lit = false;
        for (int dx = -1; dx <= 1 && !lit; ++dx)
            lit = gltest::Near(ctx->ReadPixel(x + dx, y), want);
        EXPECT_TRUE(lit) << "no " << (up ? "red" : "green") << " segment at " << x << "," << y << ": " << std::hex
                         << ctx->ReadPixel(x, y);
        // Past the newest minute nothing is drawn on the band's upper edge.
        const int after =
            int(float(panel->Left) + float(minutes.back().seconds + 600) * float(panel->Width) / 16200.0f);
        EXPECT_TRUE(gltest::Near(ctx->ReadPixel(after, y), gltest::Rgb(0, 0, 0)));

        // Failed power replies: the bands keep the minutes they showed and
        // the screen still paints.
        const std::vector<PageframeLargePower> shown = screen->powerMinutes;
        for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
            SCOPED_TRACE(fault);
            ASSERT_TRUE(Control("demo-faults/arm/" + std::string(source.path) + fault));
            const int before = listener->counts[kPowerReplyMessage];
            page->m_seriesTimers[ViewPageframeUI::TimerLargePower] = 0.01f;
            ASSERT_TRUE(Pump([&] { return listener->counts[kPowerReplyMessage] > before; }));
            for (int frame = 0; frame < 5; ++frame)
                Pump([] { return true; });
            ASSERT_EQ(screen->powerMinutes.size(), shown.size());
            EXPECT_EQ(screen->powerMinutes.back().amount1, shown.back().amount1);
            display->BeginFrame();
            screen->PaintTradingPower(panel);
            display->EndFrame();
        }
    }

    // The trade list: the day's trades the page's match details bring, each
    // listed once, the newest on top. (The demo's feed at its fixed clock
    // publishes no further trade.)
    const tradecells::TradeList& trades = screen->Side().trades;
    const LumenfallStock* store = GetRealtimeStockStore().GetOrCreate("2330");
    ASSERT_TRUE(Pump([&] { return trades.Count() > 0 && trades.Count() == store->Ticks().size(); }))
        << trades.Count() << " listed of " << store->Ticks().size();
    const std::string newest(store->Ticks().back().TimeText());
    ASSERT_GE(newest.size(), 19u);
    EXPECT_EQ(*trades.Cell(0, 0), newest.substr(11, 8));
    const std::string oldest(store->Ticks().front().TimeText());
    EXPECT_EQ(*trades.Cell(trades.Count() - 1, 0), oldest.substr(11, 8));
    // More refreshes without a new trade list nothing twice.
    screen->RefreshTicks();
    screen->RefreshTicks();
    EXPECT_EQ(trades.Count(), store->Ticks().size());
    screen->Release();
}

// Trade details that keep failing: the page tells the member once and asks
// again after a longer wait each time; once the service answers, the trade
// list fills with no click.
TEST_F(KLineBrokerTest, FailingTradeDetailsAreToldOnceThenTheTradesFill)
{
    ASSERT_TRUE(Demo().Ready()) << "the demo service did not start";
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    SignInAndOpenPool(true);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(Control("demo-faults/keep/nydra2-api/api/stock/matchDetailsTag/status500"));
    AnalyseKlineUI* screen = OpenKLineTab();
    ASSERT_TRUE(screen);
    BoxCount boxes { page };
    // 15 s of frames: the page asks again after 2 s, 4 and 8, and says so
    // once (a box every 5 s before).
    RunFor(15, std::ref(boxes));
    EXPECT_GE(page->m_detailsChain.FailuresInRow(), 3);
    EXPECT_EQ(boxes.told, 1);
    ASSERT_TRUE(Control("demo-faults/clear"));
    const tradecells::TradeList& trades = screen->Side().trades;
    const LumenfallStock* store = GetRealtimeStockStore().GetOrCreate("2330");
    // The next ask may be 16 s away.
    ASSERT_TRUE(PumpLong([&] {
        boxes();
        return trades.Count() > 0 && trades.Count() == store->Ticks().size();
    })) << trades.Count() << " listed of " << store->Ticks().size();
    EXPECT_EQ(boxes.told, 1);
    screen->Release();
}

// The session's estimated volume failing for a while: the page tells the
// member once and asks again after a longer wait each time (a box every 60 s
// before), and the header reads the estimate soon after the service
// answers, well before the next minute's ask.
TEST_F(KLineBrokerTest, AFailingEstimatedVolumeIsToldOnceThenShown)
{
    ASSERT_TRUE(Demo().Ready()) << "the demo service did not start";
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    SignInAndOpenPool(true);
    if (HasFatalFailure())
        return;
    center->isTradingDay = true;
    ASSERT_TRUE(Control("demo-faults/keep/nydra2-api/api/strategy/estimate/volume/status500"));
    AnalyseKlineUI* screen = OpenKLineTab();
    ASSERT_TRUE(screen);
    BoxCount boxes { page };
    RunFor(15, std::ref(boxes));
    EXPECT_GE(page->m_estimateChain.FailuresInRow(), 3);
    EXPECT_EQ(boxes.told, 1);
    EXPECT_EQ(page->HeaderText().find("預估"), std::string::npos);
    ASSERT_TRUE(Control("demo-faults/clear"));
    // The next ask is at most 16 s away.
    for (int second = 0; second < 20 && page->HeaderText().find("預估") == std::string::npos; ++second)
        RunFor(1, std::ref(boxes));
    EXPECT_NE(page->HeaderText().find("預估"), std::string::npos) << page->HeaderText();
    EXPECT_EQ(boxes.told, 1);
    screen->Release();
}

// Today's minute bars failing for a while: the page tells the member once
// and asks again after a longer wait each time (a box every 15 s before),
// and builds the bars once the service answers.
TEST_F(KLineBrokerTest, FailingMinuteBarsAreToldOnceThenBuilt)
{
    ASSERT_TRUE(Demo().Ready()) << "the demo service did not start";
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    SignInAndOpenPool(true);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(Control("demo-faults/keep/nydra2-api/api/stock/mkHistory/1/2330/status500"));
    AnalyseKlineUI* screen = OpenKLineTab();
    ASSERT_TRUE(screen);
    BoxCount boxes { page };
    RunFor(20, std::ref(boxes));
    EXPECT_FALSE(page->m_barsBuilt);
    EXPECT_GE(page->m_minuteBarsChain.FailuresInRow(), 3);
    EXPECT_EQ(boxes.told, 1);
    ASSERT_TRUE(Control("demo-faults/clear"));
    ASSERT_TRUE(PumpLong([&] {
        boxes();
        return page->m_barsBuilt;
    })) << "the minute bars never came once the fault was gone";
    EXPECT_EQ(boxes.told, 1);
    screen->Release();
}

// The emerging-board time-share screen on the demo's emerging stock: the
// page's quote (exchange "ES") hides the limit-range toggle, its minute bars
// fill the chart and the daily bars give the pivots; failed daily replies
// say so, keep the levels and minutes shown and are asked again by
// themselves.
TEST_F(KLineBrokerTest, AnEmergingStocksTimeShareTakesItsMinutesAndPivotsFromTheDemo)
{
    ASSERT_TRUE(Demo().Ready()) << "the demo service did not start";
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    SignInAndOpenPool(true);
    if (HasFatalFailure())
        return;
    auto* chart = new AnalyseUnlistedChartUI(page);
    ASSERT_TRUE(chart->Create(false));
    chart->Resize(1440, 800);
    page->ShowStock("7402", "");
    chart->SetVisible(true);
    ASSERT_TRUE(Pump([&] { return page->m_exchange == "ES" && !chart->ticks.empty() && chart->pivotCDP > 0; }))
        << "exchange '" << page->m_exchange << "', minutes " << chart->ticks.size() << ", CDP " << chart->pivotCDP
        << ", daily " << center->dailyKLine.Key() << "/" << center->dailyKLine.Count() << ", replies "
        << listener->counts[GameCenter::kKLineMessage] << ", timer " << chart->pivotRequest.Countdown(AnalyseUnlistedChartUI::DailyBarsStep);
    EXPECT_FALSE(chart->ModeButton()->Visible);
    EXPECT_GT(chart->pivotAH, chart->pivotNH);
    EXPECT_GT(chart->pivotNH, chart->pivotCDP);
    EXPECT_GT(chart->pivotCDP, chart->pivotNL);
    EXPECT_GT(chart->pivotNL, chart->pivotAL);
    // The demo's emerging stock trades from 09:00: minutes up to 10:30.
    EXPECT_GE(chart->ticks.size(), 60u);
    // With the CDP button down the member reads the levels over the chart:
    // those of the daily reply's day before today, highest first, the top
    // one red and the bottom one green.
    {
        ASSERT_NE(chart->CdpButton(), nullptr);
        chart->CdpButton()->Down = true;
        chart->CdpButton()->Click();
        chart->UpdateQuoteText();
        const DrawnFrame frame = DrawFrameTextColours(*display, *manager);
        RefPtr<GameCenter::CandleChartData> day = center->dailyKLine.FindByName("20240503");
        ASSERT_TRUE(day);
        ASSERT_TRUE(center->dailyKLine.FindByName("20240506"));
        const double high = day->high, low = day->low, cdp = (high + low + 2 * double(day->close)) / 4;
        const std::string run = frame.Run();
        size_t at = 0;
        for (const std::string& line :
             { PrintfText("AH: %.2f ", cdp + high - low), PrintfText("NH: %.2f ", 2 * cdp - low),
               PrintfText("CDP: %.2f ", cdp), PrintfText("NL: %.2f ", 2 * cdp - high),
               PrintfText("AL: %.2f ", cdp - (high - low)) }) {
            at = run.find(line, at);
            ASSERT_NE(at, std::string::npos) << line << " in " << frame.Joined();
        }
        EXPECT_TRUE(IsRisingRed(frame.texts[frame.FindPiece("AH: ")].colour));
        EXPECT_TRUE(IsFallingGreen(frame.texts[frame.FindPiece("AL: ")].colour));
        chart->CdpButton()->Down = false;
        chart->CdpButton()->Click();
    }

    const float cdp = chart->pivotCDP;
    const size_t minutes = chart->ticks.size();
    for (const char* fault : { "status500", "empty", "truncated" }) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(Control("demo-faults/arm/nydra2-api/api/data/BU1-10001a/7402/" + std::string(fault)));
        center->dailyKLine.Clear();
        chart->pivotRequest.Arm(AnalyseUnlistedChartUI::DailyBarsStep, 0.01f);
        ASSERT_TRUE(Pump([&] { return chart->MessageBox() && chart->MessageBox()->IsVisible(); }))
            << "a failed daily reply said nothing";
        chart->MessageBox()->SetVisible(false);
        EXPECT_FLOAT_EQ(chart->pivotCDP, cdp);
        EXPECT_GE(chart->ticks.size(), minutes);
        EXPECT_GT(chart->pivotRequest.Countdown(AnalyseUnlistedChartUI::DailyBarsStep), 0) << "asked again later";
        // Asked again by itself: the bars come with no click.
        ASSERT_TRUE(Pump([&] { return center->dailyKLine.Count() > 0; })) << "the daily bars never came again";
        EXPECT_FALSE(chart->MessageBox()->IsVisible());
        Frame(0.02f);
    }

    // A daily list that keeps failing: told once, asked again after a
    // longer wait each time, and the levels follow once the service answers.
    ASSERT_TRUE(Control("demo-faults/keep/nydra2-api/api/data/BU1-10001a/7402/status500"));
    center->dailyKLine.Clear();
    chart->pivotRequest.Arm(AnalyseUnlistedChartUI::DailyBarsStep, 0.01f);
    BoxCount boxes { chart };
    // 15 s of frames: asked again after 2 s, 4 and 8, and said once.
    RunFor(15, std::ref(boxes));
    EXPECT_GE(chart->pivotRequest.FailuresInRow(), 3);
    EXPECT_EQ(boxes.told, 1);
    ASSERT_TRUE(Control("demo-faults/clear"));
    ASSERT_TRUE(PumpLong([&] {
        boxes();
        return center->dailyKLine.Count() > 0;
    })) << "the daily bars never came once the fault was gone";
    EXPECT_EQ(boxes.told, 1);
    EXPECT_FLOAT_EQ(chart->pivotCDP, cdp);
    chart->SetVisible(false);
    chart->Release();

    // Its K-line screen lists the day's trades in five cells each, once.
    auto* kline = new AnalyseUnlistedKlineUI(page);
    ASSERT_TRUE(kline->Create(false));
    kline->Resize(1440, 800);
    kline->SetVisible(true);
    const LumenfallStock* store = GetRealtimeStockStore().GetOrCreate("7402");
    const tradecells::TradeList& trades = kline->Side().trades;
    ASSERT_TRUE(Pump([&] { return trades.Count() > 0 && trades.Count() == store->Ticks().size(); }))
        << trades.Count() << " listed of " << store->Ticks().size();
    EXPECT_EQ(trades.Cells().size(), 5 * trades.Count());
    const std::string newest(store->Ticks().back().TimeText());
    ASSERT_GE(newest.size(), 19u);
    EXPECT_EQ(*trades.Cell(0, 0), newest.substr(11, 8));
    kline->Release();
}

namespace {

CellWant::Sign AgainstReference(double price, double reference)
{
    if (std::fabs(price - reference) < 0.0001)
        return CellWant::kFlat;
    return price > reference ? CellWant::kRise : CellWant::kFall;
}

// Lots with their thousands grouped by commas.
std::string GroupedLots(const std::string& digits)
{
    const size_t dot = std::min(digits.find('.'), digits.size());
    std::string whole = digits.substr(0, dot);
    for (size_t at = whole.size(); at > 3; at -= 3)
        whole.insert(at - 3, ",");
    return whole + digits.substr(dot);
}

// A best-five volume as the ladder writes it: whole lots grouped, an
// emerging stock's shares as lots with decimals, none as "- -".
std::string DepthVolume(float volume, bool emerging)
{
    const int32_t v = int32_t(volume + 0.5f);
    if (v <= 0)
        return "- -";
    return GroupedLots(emerging ? tradecells::SharesAsLots(v) : std::to_string(v));
}

struct SideCase {
    const char* code;
    bool emerging; // the emerging board's screen: both lists shown, five cells a trade
};

} // namespace

// The side lists of the K-line tab as a member reads them, from the demo's
// feeds and match details: the best five's headings 買量 買價 賣價 賣量 left
// to right, on each level's line its bid volume and price then its ask
// price and volume, a price above the reference red, below it green, at it
// neither (white on its colour at a limit), and the totals under the
// ladder; the trade list's headings 時間 買進 賣出 成交 單量 (大單), the
// trades newest first, each bid, ask and price coloured against the
// reference and the volume red where it traded at the ask, green at the bid.
TEST_F(KLineBrokerTest, TheSideListsReadEachFigureUnderItsHeadingInItsColour)
{
    ASSERT_TRUE(Demo().Ready()) << "the demo service did not start";
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    SignInAndOpenPool(true);
    if (HasFatalFailure())
        return;
    for (const SideCase& side : { SideCase { "2330", false }, SideCase { "7402", true } }) {
        SCOPED_TRACE(side.code);
        AnalyseSideKUI* screen = side.emerging ? static_cast<AnalyseSideKUI*>(new AnalyseUnlistedKlineUI(page))
                                               : static_cast<AnalyseSideKUI*>(new AnalyseKlineUI(page));
        ASSERT_TRUE(screen->Create(false));
        // Under the test page's own texts, as a page puts its analysis
        // screens under its header.
        screen->Resize(1440, 800);
        screen->MoveTo(0, 200);
        page->ShowStock(side.code, "");
        screen->SetVisible(true);
        const LumenfallStock* store = GetRealtimeStockStore().GetOrCreate(side.code);
        const tradecells::TradeList& trades = screen->Side().trades;
        std::vector<DepthLevel> bids, asks;
        // The ladder shows the record the pool keeps from the broker.
        auto ready = [&] {
            SubscribedFivePrice* record = NydraStockStompClient::FindFivePrice(side.code);
            if (!record || page->Quote().referencePrice <= 0 || trades.Count() == 0 ||
                trades.Count() != store->Ticks().size())
                return false;
            record->GetDepthBuy(bids);
            record->GetDepthSell(asks);
            const FivePricePanel& depth = screen->Side().depth;
            auto same = [](const std::vector<DepthLevel>& a, const std::vector<DepthLevel>& b) {
                if (a.size() != b.size())
                    return false;
                for (size_t i = 0; i < a.size(); ++i)
                    if (a[i].price != b[i].price || a[i].volume != b[i].volume)
                        return false;
                return true;
            };
            return !bids.empty() && same(bids, depth.depthBuy) && same(asks, depth.depthSell);
        };
        ASSERT_TRUE(Pump(ready)) << "reference " << page->Quote().referencePrice << ", " << trades.Count()
                                 << " trades listed of " << store->Ticks().size();
        const ViewPageframeUI::QuoteCopy quote = page->Quote();
        const double reference = quote.referencePrice;
        // At a limit the price is white on its colour: equal to it on the
        // main board, reaching it on the emerging one.
        auto priceSign = [&](double price) {
            const bool atLimit =
                side.emerging
                    ? (price > reference && price >= quote.limitUp) || (price < reference && price <= quote.limitDown)
                    : std::fabs(price - quote.limitUp) < 0.0001 || std::fabs(price - quote.limitDown) < 0.0001;
            return atLimit ? CellWant::kFlat : AgainstReference(price, reference);
        };

        // The best five.
        {
            const DrawnFrame drawn = DrawFrameTextColours(*display, *manager);
            const size_t titles = drawn.Find("買量");
            ASSERT_LT(titles + 4, drawn.texts.size()) << drawn.Joined();
            const int32_t left = drawn.texts[titles].x - 2;
            EXPECT_TRUE(RowReads(LineCellsLeftToRight(drawn.texts, titles, left),
                                 0, { { "買量" }, { "買價" }, { "賣價" }, { "賣量" } }));
            ASSERT_EQ(bids.size(), asks.size());
            // The bids' column is drawn first, then the asks'.
            const size_t firstBid = drawn.Find(DepthVolume(bids[0].volume, side.emerging), titles);
            ASSERT_LT(firstBid, drawn.texts.size()) << drawn.Joined();
            auto priceCell = [&](const DepthLevel& level) {
                return level.price > 0 ? CellWant { PrintfText("%.02f", level.price), priceSign(level.price) }
                                       : CellWant { "- -", CellWant::kFlat };
            };
            int32_t buyTotal = 0, sellTotal = 0;
            for (size_t i = 0; i < bids.size(); ++i) {
                SCOPED_TRACE(i);
                buyTotal += int32_t(bids[i].volume + 0.5f);
                sellTotal += int32_t(asks[i].volume + 0.5f);
                EXPECT_TRUE(RowReads(LineCellsLeftToRight(drawn.texts, firstBid + 2 * i, left, 4), 0,
                                     { { DepthVolume(bids[i].volume, side.emerging), CellWant::kFlat },
                                       priceCell(bids[i]),
                                       priceCell(asks[i]),
                                       { DepthVolume(asks[i].volume, side.emerging), CellWant::kFlat } }))
                    << drawn.Joined();
            }
            const size_t totals = firstBid + 4 * bids.size();
            EXPECT_TRUE(RowReads(LineCellsLeftToRight(drawn.texts, totals, left, 4), 0,
                                 { { DepthVolume(float(buyTotal), side.emerging), CellWant::kFlat },
                                   { DepthVolume(float(sellTotal), side.emerging), CellWant::kFlat } }))
                << drawn.Joined();
        }

        // The trade list.
        if (auto* kline = dynamic_cast<AnalyseKlineUI*>(screen))
            kline->SelectView(kline->ViewButton(1));
        const DrawnFrame drawn = DrawFrameTextColours(*display, *manager);
        const size_t heading = drawn.Find("買進");
        ASSERT_LT(heading, drawn.texts.size()) << drawn.Joined();
        ASSERT_GT(heading, 0u);
        const int32_t left = drawn.texts[heading - 1].x - 2;
        std::vector<CellWant> headings { { "時間" }, { "買進" }, { "賣出" }, { "成交" }, { "單量" } };
        if (!side.emerging)
            headings.push_back({ "大單" });
        EXPECT_TRUE(RowReads(LineCellsLeftToRight(drawn.texts, heading, left), 0, headings)) << drawn.Joined();
        const std::vector<StockTick>& ticks = store->Ticks();
        auto quoteCell = [&](double value) {
            if (value > 0)
                return CellWant { TradedPriceText(value), priceSign(value) };
            return CellWant { value < 0 ? std::string("- -") : GetText(tradecells::kMarketPriceText), CellWant::kFlat };
        };
        size_t from = heading + 1, read = 0;
        for (size_t row = 0; row < std::min<size_t>(ticks.size(), 8); ++row) {
            const StockTick& tick = ticks[ticks.size() - 1 - row];
            SCOPED_TRACE(std::string(tick.TimeText()));
            const size_t at = drawn.Find(std::string(tick.TimeText().substr(11, 8)), from);
            if (at >= drawn.texts.size())
                break;
            int volumeSign = CellWant::kFlat;
            if (tick.bid <= 0 && tick.ask <= 0)
                volumeSign = AgainstReference(tick.price, reference);
            else if (std::fabs(tick.ask - tick.price) != std::fabs(tick.price - tick.bid))
                volumeSign = std::fabs(tick.ask - tick.price) < std::fabs(tick.price - tick.bid) ? CellWant::kRise
                                                                                                 : CellWant::kFall;
            std::vector<CellWant> cells { { std::string(tick.TimeText().substr(11, 8)), CellWant::kFlat },
                                          quoteCell(tick.bid),
                                          quoteCell(tick.ask),
                                          { TradedPriceText(tick.price), priceSign(tick.price) },
                                          { side.emerging ? tradecells::SharesAsLots(tick.volume)
                                                          : std::to_string(tick.volume),
                                            volumeSign } };
            // A time is wider than its heading and starts left of it.
            const std::vector<DrawnText> line = LineCellsLeftToRight(drawn.texts, at, drawn.texts[at].x, 4);
            // The order's size where it has one, in the volume's colour.
            if (line.size() > cells.size() && !side.emerging) {
                const std::string size = line[cells.size()].text;
                EXPECT_TRUE(size == GetText(tradecells::kBigOrderText) || size == GetText(161)) << size;
                cells.push_back({ size, volumeSign });
            }
            EXPECT_TRUE(RowReads(line, 0, cells)) << drawn.Joined();
            EXPECT_EQ(line.size(), cells.size());
            from = at + 1;
            ++read;
        }
        EXPECT_GE(read, 5u) << drawn.Joined();
        screen->SetVisible(false);
        screen->Release();
        Frame(0.02f);
    }
}
