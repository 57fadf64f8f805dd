// The technical chart's request chain against the local demo service (its
// clock fixed at 2024-05-06 10:30 Taiwan time), on a real GL context: the
// day chain's replies arrive in order and build the series, a quote through
// the quote store moves the last close, a switch of symbol leaves none of
// the first symbol's values, expired tokens are renewed or dropped by the
// reply they hit, and failed replies leave the chart with its bars.
#include "support/DrawnTexts.h"
#include "globalfunc/PrintfText.h"
#include "support/ScreenDemoFixture.h"
#include "TechChartFixture.h"

#include "screens/techchart/ViewChartUI.h"
#include "screens/techchart/ViewExpUnitUI.h"
#include "screens/techchart/ViewTxfUnitUI.h"
#include "screens/techchart/ViewUnitUI.h"
#include "support/QuoteFeed.h"

#include "net/NydraStompClient.h"
#include "globalfunc/TaiwanTime.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <set>

namespace {

class TechChartDemo : public FrameScreenDemo {
protected:
    TechChartDemo() { demo.folder = "tech"; }
    void SetUp() override
    {
        FrameScreenDemo::SetUp();
        if (HasFatalFailure())
            return;
        view = new TechView();
        ASSERT_TRUE(view->Create(false));
    }
    void TearDown() override
    {
        if (view)
            view->Release();
        FrameScreenDemo::TearDown();
    }

    // Shows a symbol as subscribed (the feed itself is not part of these
    // tests: quotes come through the quote store).
    void Show(const std::string& code)
    {
        view->SetStock(code, ViewTechUI::kDayPeriod);
        view->SetVisible(true);
        view->m_subscribedId = "sub-" + code;
    }
    // Frames of 50 ms (the screen's countdowns run) until `done`.
    bool RunUntil(const std::function<bool()>& done)
    {
        return PumpUntil([&] {
            Forward();
            context->Manager()->Update(0.05f);
            return done();
        });
    }
    // The fixture's recorder takes every message first and keeps it: the
    // chart gets each one afterwards, as its window would deliver it.
    void Forward()
    {
        const std::vector<Seen>& seen = Messages();
        if (m_forwarded > seen.size())
            m_forwarded = 0; // cleared meanwhile
        for (; m_forwarded < seen.size(); ++m_forwarded) {
            // A copy: a handler may record more messages, which moves the list.
            const Seen s = seen[m_forwarded];
            UIMessage message = s.text.empty() ? UIMessage { s.id, s.p1, s.p2, nullptr, nullptr }
                                               : UIMessage::WithText(s.id, s.text, s.p2);
            bool handled = false;
            view->OnMessage(message, handled);
        }
    }
    // Every message since `forwarded` to each of `screens`, as their window
    // would deliver it.
    template<typename Screens>
    void ForwardTo(const Screens& screens, size_t& forwarded)
    {
        const std::vector<Seen>& seen = Messages();
        if (forwarded > seen.size())
            forwarded = 0; // cleared meanwhile
        for (; forwarded < seen.size(); ++forwarded) {
            // A copy: a handler may record more messages, which moves the list.
            const Seen s = seen[forwarded];
            for (auto* screen : screens) {
                UIMessage message = s.text.empty() ? UIMessage { s.id, s.p1, s.p2, nullptr, nullptr }
                                                   : UIMessage::WithText(s.id, s.text, s.p2);
                bool handled = false;
                screen->OnMessage(message, handled);
            }
        }
    }
    void Clear()
    {
        ClearMessages();
        m_forwarded = 0;
    }
    size_t m_forwarded { 0 };
    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Deliver();
            Forward();
            context->Manager()->Update(0.05f);
            connection->Wait(10);
        }
        Deliver();
    }
    // The chain's reply messages in the order they arrived.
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
    bool RunDayChain()
    {
        Clear();
        const bool done = RunUntil([&] { return Find(GameCenter::kCalendarMessage) && !view->Bars().empty(); });
        if (!done)
            ADD_FAILURE() << "messages: " << Described();
        return done;
    }
    std::string Described() const
    {
        std::string text;
        for (const Seen& s : Messages())
            text += std::to_string(s.id) + "(" + std::to_string(s.p1) + ") ";
        return text;
    }

    TechView* view { nullptr };
};

TEST_F(TechChartDemo, TheDayChainArrivesInOrderAndAQuoteMovesTheLastClose)
{
    Show("2330");
    ASSERT_TRUE(RunDayChain()) << "the day chain did not finish";
    EXPECT_EQ(ChainReplies(), (std::vector<int32_t> { 154, 155, 157, 166, 146, 180 }));
    for (const Seen& s : Messages())
        if (s.id >= GameCenter::kPriceVolumeDaysMessage && s.id <= GameCenter::kCalendarMessage) {
            EXPECT_EQ(s.p1, 0) << "message " << s.id;
        }
    EXPECT_GT(view->Bars().size(), 200u);
    EXPECT_EQ(center->indicators.Key(), "2330");
    EXPECT_EQ(center->calendar.Key(), "2330");
    const ChartBar& last = view->Bars().back();
    EXPECT_GT(last.close, 0.0f);
    EXPECT_GT(last.ma20, 0.0f); // the indicators ran
    EXPECT_LT(view->Bars().front().dateKey, last.dateKey);
    EXPECT_TRUE(std::any_of(view->Bars().begin(), view->Bars().end(),
                            [](const ChartBar& bar) { return !bar.eventCodes.empty(); }))
        << "no calendar event reached a bar";

    {
        // As drawn: the legend names the newest day and reads its open,
        // then its high, from the day bars' reply.
        const std::vector<DrawnText> drawn = DrawColouredFrame(*display, *context->Manager());
        const std::string day = last.dateKey.substr(4, 2) + "/" + last.dateKey.substr(6, 2);
        size_t at = std::string::npos;
        for (size_t i = 0; i < drawn.size() && at == std::string::npos; ++i)
            if (drawn[i].text.rfind(day + " ", 0) == 0)
                at = i;
        ASSERT_NE(at, std::string::npos) << "no legend of " << day;
        ASSERT_LT(at + 3, drawn.size());
        EXPECT_EQ(drawn[at + 1].text, PrintfText("%.2f", double(last.open)));
        EXPECT_EQ(drawn[at + 3].text, PrintfText("%.2f", double(last.high)));
    }
    // A quote of the demo's day through the store, announced with the
    // subscription; the client's clock on the same day.
    ClockSourceScope clock([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
    const float moved = last.close + 1.0f;
    char match[96];
    std::snprintf(match, sizeof match, "%.2f,5,9000,%.2f,20240506103000,%.2f,%.2f", double(moved),
                  double(last.close), double(moved - 0.5f), double(moved));
    TechChartTest::FeedQuote("2330", match);
    UIMessage quote = UIMessage::WithText(QuoteMessage::kQuote, "sub-2330", 0);
    bool handled = false;
    view->OnMessage(quote, handled);
    context->Manager()->Update(0.05f);
    EXPECT_FLOAT_EQ(view->Bars().back().close, moved);
    EXPECT_EQ(view->Bars().back().dateText2, "2024/05/06");

    // A quote for another subscription changes nothing.
    UIMessage other = UIMessage::WithText(QuoteMessage::kQuote, "sub-2317", 0);
    view->OnMessage(other, handled);
    context->Manager()->Update(0.05f);
    EXPECT_FLOAT_EQ(view->Bars().back().close, moved);
}

TEST_F(TechChartDemo, WeekMonthAndMinuteChainsBuildTheirSeries)
{
    Show("2330");
    const struct {
        int32_t period;
        int32_t lastReply, p2; // the reply that ends the chain
    } chains[] = {
        { ViewTechUI::kWeekPeriod, GameCenter::kCandlesMessage, GameCenter::kWeeklyPeriod },
        { ViewTechUI::kMonthPeriod, GameCenter::kCandlesMessage, GameCenter::kMonthlyPeriod },
        { 2, GameCenter::kMinuteKHistoryMessage, 0 },
        // The 1-minute bars ask for the minutes' funds flow after they are built.
        { 0, GameCenter::kSellBuyMinutesMessage, 0 },
    };
    for (const auto& chain : chains) {
        SCOPED_TRACE(chain.period);
        Clear();
        view->SelectPeriod(view->PeriodButton(chain.period));
        view->m_minuteTimers[chain.period < ViewTechUI::kMinutePeriods ? chain.period : 0] = 0.1f;
        ASSERT_TRUE(RunUntil([&] {
            const Seen* reply = Find(chain.lastReply);
            return reply && (chain.p2 == 0 || reply->p2 == chain.p2) && !view->Bars().empty();
        })) << Described();
        EXPECT_EQ(Find(chain.lastReply)->p1, 0);
        EXPECT_EQ(view->PeriodIndex(), chain.period);
        EXPECT_GT(view->Bars().back().close, 0.0f);
        // However short the series (the 5-minute one is today's 18 bars), a
        // bar is no wider than in the opening window of 120.
        ASSERT_NE(view->m_chartPanel, nullptr);
        EXPECT_LE(view->BarWidth(), float(view->m_chartPanel->Width) / 120 + 0.01f) << view->Bars().size() << " bars";
        // The narrow bars' time labels stand apart, the first one too, held
        // inside the chart's left edge.
        std::set<std::string> labels;
        for (const ChartBar& bar : view->Bars())
            if (!bar.axisLabel.empty())
                labels.insert(bar.axisLabel);
        // (left, length): a label's text is centred in its box, so only two
        // of one length tell their boxes' distance.
        std::vector<std::pair<int32_t, size_t>> lefts;
        for (const DrawnText& t : DrawColouredFrame(*display, *context->Manager()))
            if (t.placed && labels.count(t.text))
                lefts.emplace_back(t.x, t.text.size());
        EXPECT_FALSE(lefts.empty());
        std::sort(lefts.begin(), lefts.end());
        for (size_t k = 1; k < lefts.size(); ++k)
            if (lefts[k].second == lefts[k - 1].second) {
                EXPECT_GE(lefts[k].first - lefts[k - 1].first, view->m_dateLabel->Width) << "time labels over each other";
            }
    }
    // The 1-minute bars' keys are minutes of the demo's day.
    EXPECT_EQ(view->Bars().back().dateKey.substr(0, 8), "20240506");
}

TEST_F(TechChartDemo, ASwitchOfSymbolKeepsNoneOfTheFirstSymbolsValues)
{
    Show("2330");
    ASSERT_TRUE(RunDayChain());
    const float close2330 = view->Bars().back().close;
    Show("2317");
    EXPECT_TRUE(view->Bars().empty());
    ASSERT_TRUE(RunDayChain());
    EXPECT_EQ(center->indicators.Key(), "2317");
    EXPECT_EQ(center->calendar.Key(), "2317");
    EXPECT_NE(view->Bars().back().close, close2330);
    // Every bar's values and events come from 2317's own lists.
    std::set<std::string> eventDays;
    {
        RefMutexLock lock(center->calendar.mutex());
        for (const GameCenter::CalendarData* event : center->calendar.Records()) {
            std::string digits;
            for (char c : event->text3)
                if (c >= '0' && c <= '9')
                    digits += c;
            eventDays.insert(digits);
        }
    }
    for (const ChartBar& bar : view->Bars()) {
        RefPtr<GameCenter::IndicatorData> own = center->indicators.FindByName(bar.dateKey);
        EXPECT_EQ(bar.indicatorValue, own ? own->cell6 : 0) << bar.dateKey;
        if (!bar.eventCodes.empty()) {
            EXPECT_TRUE(eventDays.count(bar.dateKey)) << bar.dateKey;
        }
    }
}

TEST_F(TechChartDemo, AnExpiredTokenOnTheCalendarIsRenewedOnAKLineDropped)
{
    ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU1-10036a/2330", "unauthorized"));
    Show("2330");
    Clear();
    ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kCalendarMessage) != nullptr; }));
    EXPECT_EQ(Find(GameCenter::kCalendarMessage)->p1, 401);
    EXPECT_TRUE(center->dataTokenInFlight) << "the calendar's 401 asks for a token at once";
    ASSERT_TRUE(PumpUntil([&] { return !center->dataTokenInFlight && !center->dataToken.empty(); }));

    ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU1-10001a/2317", "unauthorized"));
    Show("2317");
    Clear();
    ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kKLineMessage) != nullptr; }));
    EXPECT_EQ(Find(GameCenter::kKLineMessage)->p1, 401);
    EXPECT_TRUE(center->dataToken.empty()) << "a K-line's 401 drops the token";
    EXPECT_FALSE(center->dataTokenInFlight) << "and leaves fetching it to the data center";
}

TEST_F(TechChartDemo, FailedRepliesLeaveTheChartWithItsBars)
{
    Show("2330");
    ASSERT_TRUE(RunDayChain());
    const size_t bars = view->Bars().size();
    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        SCOPED_TRACE(fault);
        center->corporateData.Clear();
        ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU1-10002a/2330", fault));
        Clear();
        view->m_dataFeed.ArmStage(ViewTechUI::StageCorporate);
        ASSERT_TRUE(RunUntil([&] { return Find(GameCenter::kCorporateMessage) != nullptr; }));
        RunFrames(20); // the rest of the chain, if it goes on
        EXPECT_EQ(view->Bars().size(), bars);
        view->RebuildBars();
        EXPECT_EQ(view->Bars().size(), bars);
        EXPECT_GT(view->Bars().back().close, 0.0f);
    }
}

} // namespace

// Three stock tiles of the watch-list grid on demo stocks: each asks for
// its mode's bars itself, the replies reach it through the quote store, and
// failed replies leave it with the bars it had.
namespace {

class OpenUnit : public ViewUnitUI {
public:
    using ViewUnitUI::m_asks;
    using ViewUnitUI::m_chartPanel;
    using ViewUnitUI::m_subscriptionId;
};

class StockTileDemo : public TechChartDemo {
protected:
    static constexpr int kTiles = 3;
    void SetUp() override
    {
        TechChartDemo::SetUp();
        if (HasFatalFailure())
            return;
        clock = std::make_unique<ClockSourceScope>([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
        view->SetVisible(false);
        // The 5-minute tile's stock moves in its newest bar at 10:30.
        const char* codes[kTiles] = { "2330", "2603", "2454" };
        for (int i = 0; i < kTiles; ++i) {
            stocks[i].code = codes[i];
            // An earlier day's trade: the store record is not empty, and no
            // bar of today is added to the demo's.
            FeedQuoteThroughStore(codes[i], "101,1,500,99,20240503133000,0,0");
            tiles[i] = new OpenUnit();
            tiles[i]->SetStock(&stocks[i]);
            ASSERT_TRUE(tiles[i]->Create(false));
            tiles[i]->Resize(400, 320);
            tiles[i]->MoveTo(i * 420, 0);
        }
    }
    void TearDown() override
    {
        for (OpenUnit* tile : tiles)
            if (tile)
                tile->Release();
        clock.reset();
        TechChartDemo::TearDown();
    }
    // Shown in `mode`, as subscribed (no broker here: the store messages
    // carry the subscription id of the code).
    void ShowTile(int i, int32_t mode)
    {
        tiles[i]->SetVisible(true);
        tiles[i]->SelectDateMode(mode);
        tiles[i]->m_subscriptionId = "sub-" + stocks[i].code;
    }
    void ForwardToTiles() { ForwardTo(tiles, m_tileForwarded); }
    bool RunTilesUntil(const std::function<bool()>& done)
    {
        return PumpUntil([&] {
            ForwardToTiles();
            context->Manager()->Update(0.05f);
            return done();
        });
    }
    void RunTileFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Deliver();
            ForwardToTiles();
            context->Manager()->Update(0.05f);
            connection->Wait(10);
        }
    }
    std::string TileStates() const
    {
        std::string text;
        for (const OpenUnit* tile : tiles)
            text += std::to_string(tile->Bars().size()) + " bars, mode " + std::to_string(tile->GetDateMode()) + "; ";
        return text + (Find(GameCenter::kSellBuyMinutesMessage) ? "funds replied" : "no funds reply");
    }
    // Draws tile i alone at the context's size and counts, in its newest
    // slot's column, the pixels of the candle colour its last bar calls for
    // (red rising, green falling, white flat) and of the other two.
    std::pair<int, int> NewestCandlePixels(int i)
    {
        // The others out of the way: visibility would give back their holds.
        OpenUnit* tile = tiles[i];
        for (int k = 0; k < kTiles; ++k)
            tiles[k]->MoveTo(k == i ? 0 : 4000, 0);
        tile->Resize(ctx->Width(), ctx->Height());
        // The whole context, as the program's window sets it.
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
        for (int frame = 0; frame < 2; ++frame) {
            display->Clear(0xFF000000);
            display->BeginFrame();
            context->Manager()->Update(0.01f);
            context->Manager()->Draw();
            display->EndFrame();
        }
        const ChartBar& last = tile->Bars().back();
        const int kind = last.close > last.open ? 0 : last.close < last.open ? 1 : 2;
        const VisualComponent* chart = tile->m_chartPanel;
        const int x = chart->Left + int((float(tile->VisibleBars()) - 0.5f) * tile->BarWidth());
        int wanted = 0, other = 0;
        for (int y = chart->Top; y < chart->Top + chart->Height; ++y) {
            const uint32_t p = ctx->ReadPixel(x, y);
            const int r = int(p & 255), g = int((p >> 8) & 255), b = int((p >> 16) & 255);
            const bool colours[3] = { r > 200 && g < 90, g > 140 && r < 90, r > 230 && g > 230 && b > 230 };
            // White beside a rising or falling candle may be the legend's
            // text over a short series' newest slot, near the chart's left.
            for (int c = 0; c < 3; ++c)
                if (c == kind || c != 2)
                    (c == kind ? wanted : other) += colours[c] ? 1 : 0;
        }
        for (int k = 0; k < kTiles; ++k)
            tiles[k]->MoveTo(k * 420, 0);
        tile->Resize(400, 320);
        return { wanted, other };
    }
    bool AllFilled()
    {
        return std::all_of(std::begin(tiles), std::end(tiles), [](OpenUnit* t) { return !t->Bars().empty(); });
    }
    std::unique_ptr<ClockSourceScope> clock;
    StockInfo stocks[kTiles];
    OpenUnit* tiles[kTiles] {};
    size_t m_tileForwarded { 0 };
};

TEST_F(StockTileDemo, ThreeTilesFillTheirBarsFromTheirOwnRequests)
{
    ShowTile(0, ViewUnitUI::DayMode);
    ShowTile(1, ViewUnitUI::Minute5);
    ShowTile(2, ViewUnitUI::Minute1);
    Clear();
    ASSERT_TRUE(RunTilesUntil([&] { return AllFilled() && Find(GameCenter::kSellBuyMinutesMessage); }))
        << TileStates();
    EXPECT_EQ(Find(GameCenter::kKLineMessage)->p1, 0);
    EXPECT_EQ(Find(GameCenter::kMinuteKHistoryMessage)->p1, 0);
    EXPECT_GT(tiles[0]->Bars().size(), 200u);
    EXPECT_EQ(tiles[0]->Bars().back().dateText2.substr(0, 4), "2024");
    // 09:00 to 10:30 of the demo's day.
    EXPECT_EQ(tiles[1]->Bars().size(), 18u);
    EXPECT_EQ(tiles[2]->Bars().size(), 90u);
    EXPECT_EQ(tiles[1]->Bars().back().dateKey.substr(0, 8), "20240506");
    // The day tile has no other stock's bars.
    EXPECT_NE(tiles[0]->Bars().back().close, tiles[1]->Bars().back().close);
    ForwardToTiles();
    context->Manager()->Update(0.05f);
    EXPECT_TRUE(std::any_of(tiles[2]->Bars().begin(), tiles[2]->Bars().end(),
                            [](const ChartBar& bar) { return bar.screenValue7 != 0; }))
        << "no buy/sell row reached a 1-minute bar";
    // The 5-minute tile's 18 bars keep the width a bar has in the opening
    // window of sixty, as the longer series do.
    for (int i = 0; i < kTiles; ++i)
        EXPECT_LE(tiles[i]->BarWidth(), float(tiles[i]->m_chartPanel->Width) / 60 + 0.01f) << "tile " << i;
    // Each tile paints its newest candle, in the colour of its direction.
    for (int i = 0; i < kTiles; ++i) {
        const auto [wanted, other] = NewestCandlePixels(i);
        EXPECT_GT(wanted, 0) << "tile " << i;
        // A flat candle is a line of one pixel, which the averages of a
        // flat stretch of the day cross in its column.
        const ChartBar& last = tiles[i]->Bars().back();
        if (last.close != last.open) {
            EXPECT_EQ(other, 0) << "tile " << i;
        }
    }

    // The week of the same tile, and another code's reply leaves it be.
    const size_t minuteBars = tiles[1]->Bars().size();
    tiles[0]->SelectDateMode(ViewUnitUI::WeekMode);
    Clear();
    ASSERT_TRUE(RunTilesUntil([&] { return !tiles[0]->Bars().empty(); })) << TileStates();
    EXPECT_GT(tiles[0]->Bars().size(), 50u);
    EXPECT_EQ(tiles[1]->Bars().size(), minuteBars);
}

// A tile's minute history that keeps failing is told once and asked again
// with a backoff, and the tile draws its bars once the service answers.
TEST_F(StockTileDemo, AFailingMinuteHistoryIsToldOnceThenFilled)
{
    ShowTile(1, ViewUnitUI::Minute5);
    EXPECT_TRUE(ToldOnceWhileFailingThenFilled(tiles[1], "nydra2-api/api/stock/mkHistory/5/2603",
                                               GameCenter::kMinuteKHistoryMessage, 3,
                                               [&] { return !tiles[1]->Bars().empty(); }));
}

TEST_F(StockTileDemo, FailedRepliesLeaveATileWithItsBars)
{
    ShowTile(0, ViewUnitUI::DayMode);
    ShowTile(1, ViewUnitUI::Minute5);
    ShowTile(2, ViewUnitUI::DayMode);
    Clear();
    ASSERT_TRUE(RunTilesUntil([&] { return AllFilled(); })) << TileStates();
    const std::vector<ChartBar> day = tiles[0]->Bars(), minutes = tiles[1]->Bars(), other = tiles[2]->Bars();
    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        SCOPED_TRACE(fault);
        // A reply of the step before still on its way would take this step's fault.
        ASSERT_TRUE(RunTilesUntil([&] { return Idle(); }));
        // The day tile asks again only without a stored text.
        GetRealtimeStockStore().GetOrCreate("2330")->SetDailyKLineText("");
        ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU1-10001a/2330", fault));
        ASSERT_TRUE(ArmFault("nydra2-api/api/stock/mkHistory/5/2603", fault));
        tiles[0]->m_asks.Arm(ViewUnitUI::DayMode, ViewUnitUI::kRequestSoon);
        tiles[1]->m_asks.Arm(ViewUnitUI::Minute5, ViewUnitUI::kRequestSoon);
        Clear();
        ASSERT_TRUE(RunTilesUntil([&] {
            return Find(GameCenter::kKLineMessage) && Find(GameCenter::kMinuteKHistoryMessage);
        })) << TileStates();
        RunTileFrames(10);
        for (OpenUnit* tile : tiles)
            tile->RebuildSeries();
        EXPECT_EQ(tiles[0]->Bars().size(), day.size());
        EXPECT_EQ(tiles[0]->Bars().back().close, day.back().close);
        EXPECT_EQ(tiles[1]->Bars().size(), minutes.size());
        EXPECT_EQ(tiles[1]->Bars().back().close, minutes.back().close);
        EXPECT_EQ(tiles[2]->Bars().size(), other.size());
        EXPECT_EQ(tiles[2]->Bars().back().close, other.back().close);
    }
}

} // namespace

// The grid's market row and chart mode against the demo: the index tile's
// market K-lines and minute bars, the TXF tile's K-line list, and a stock
// cell's day of minute bars, each asked for by the screen itself; failed
// replies leave each with what it showed. The feeds themselves are not part
// of these tests (no broker): the screens are shown as subscribed.
namespace {

template<typename Base>
class OpenMarketScreen : public Base {
public:
    using Base::m_subscriptionId;
};
template<typename Base>
class OpenTimedTile : public OpenMarketScreen<Base> {
public:
    using Base::m_asks;
};
using DemoIndexTile = OpenTimedTile<ViewExpUnitUI>;
using DemoTxfTile = OpenTimedTile<ViewTxfUnitUI>;
using DemoCell = OpenMarketScreen<ViewChartUI>;

class MarketRowDemo : public TechChartDemo {
protected:
    void SetUp() override
    {
        TechChartDemo::SetUp();
        if (HasFatalFailure())
            return;
        clock = std::make_unique<ClockSourceScope>([] { return time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 30, 0)); });
        view->SetVisible(false);
        taiex = new DemoIndexTile();
        taiex->SetIndex(ViewExpUnitUI::kTaiex);
        otc = new DemoIndexTile();
        otc->SetIndex(ViewExpUnitUI::kOtc);
        txf = new DemoTxfTile();
        txf->SetFuture(ViewTxfUnitUI::kTxf);
        stock.code = "2330";
        stock.matchTime = "2024/05/06 10:30:00";
        FeedQuoteThroughStore("2330", "101,1,500,99,20240506103000,0,0");
        cell = new DemoCell();
        cell->SetStock(&stock);
        int x = 0;
        for (CustomUI* screen : std::initializer_list<CustomUI*> { taiex, otc, txf, cell }) {
            ASSERT_TRUE(screen->Create(false));
            screen->Resize(400, 320);
            screen->MoveTo(x, 0);
            screen->SetVisible(true);
            x += 420;
        }
        taiex->SelectDateMode(ViewUnitUI::DayMode);
        otc->SelectDateMode(ViewUnitUI::Minute5);
        txf->SelectDateMode(ViewUnitUI::DayMode);
        taiex->m_subscriptionId = "sub-2";
        otc->m_subscriptionId = "sub-3";
        txf->m_subscriptionId = "sub-100001";
        cell->m_subscriptionId = "sub-2330";
    }
    void TearDown() override
    {
        for (CustomUI* screen : std::initializer_list<CustomUI*> { taiex, otc, txf, cell })
            if (screen)
                screen->Release();
        clock.reset();
        TechChartDemo::TearDown();
    }
    void ForwardToScreens()
    {
        ForwardTo(std::initializer_list<CustomUI*> { taiex, otc, txf, cell }, m_screenForwarded);
    }
    bool RunScreensUntil(const std::function<bool()>& done)
    {
        return PumpUntil([&] {
            ForwardToScreens();
            context->Manager()->Update(0.05f);
            return done();
        });
    }
    bool AllFilled() const
    {
        return !taiex->Bars().empty() && !otc->Bars().empty() && !txf->Bars().empty() && !cell->Bars().empty();
    }
    std::string States() const
    {
        return std::to_string(taiex->Bars().size()) + " " + std::to_string(otc->Bars().size()) + " " +
               std::to_string(txf->Bars().size()) + " " + std::to_string(cell->Bars().size()) + "; " + Described();
    }
    std::unique_ptr<ClockSourceScope> clock;
    StockInfo stock;
    DemoIndexTile* taiex { nullptr };
    DemoIndexTile* otc { nullptr };
    DemoTxfTile* txf { nullptr };
    DemoCell* cell { nullptr };
    size_t m_screenForwarded { 0 };
};

} // namespace

TEST_F(MarketRowDemo, TilesAndCellFillFromTheirOwnRequestsAndKeepThemThroughFailures)
{
    Clear();
    ASSERT_TRUE(RunScreensUntil([&] { return AllFilled(); })) << States();
    EXPECT_EQ(center->marketDailyKLine.Key(), GetText(3002));
    EXPECT_GT(taiex->Bars().size(), 200u);
    EXPECT_GT(taiex->Bars().back().amount, 0.0); // in units of 10^8
    EXPECT_EQ(otc->Bars().back().dateText2.substr(0, 10), "2024/05/06");
    EXPECT_GT(txf->Bars().size(), 20u);
    // The cell's bars of 09:00 to 10:30, placed by seconds after 09:00.
    ASSERT_GT(cell->Bars().size(), 60u);
    EXPECT_GE(cell->Bars().front().timeOffset, 0);
    EXPECT_LE(cell->Bars().back().timeOffset, 5400);

    const std::vector<ChartBar> day = taiex->Bars(), minutes = otc->Bars(), line = cell->Bars();
    for (const char* fault : { "status500", "empty", "truncated", "shortrows" }) {
        SCOPED_TRACE(fault);
        // A reply of the step before still on its way would take this step's fault.
        ASSERT_TRUE(RunScreensUntil([&] { return Idle(); }));
        GetRealtimeStockStore().GetOrCreate(GetText(3002))->SetDailyKLineText("");
        ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU1-10001a/" + GetText(3002), fault));
        ASSERT_TRUE(ArmFault("nydra2-api/api/stock/mkHistory/5/" + GetText(3005), fault));
        ASSERT_TRUE(ArmFault("nydra2-api/api/stock/mk/2330", fault));
        taiex->m_asks.Arm(ViewUnitUI::DayMode, ViewUnitUI::kRequestSoon);
        otc->m_asks.Arm(ViewUnitUI::Minute5, ViewUnitUI::kRequestSoon);
        cell->SetStock(&stock);
        cell->m_subscriptionId = "sub-2330";
        Clear();
        ASSERT_TRUE(RunScreensUntil([&] {
            return Find(GameCenter::kMarketKLineMessage) && Find(GameCenter::kMinuteKHistoryMessage) &&
                   Find(GameCenter::kMinuteKBarsMessage);
        })) << States();
        for (int i = 0; i < 10; ++i) {
            Deliver();
            ForwardToScreens();
            context->Manager()->Update(0.05f);
            connection->Wait(10);
        }
        taiex->RebuildSeries();
        otc->RebuildSeries();
        cell->BuildBars();
        EXPECT_EQ(taiex->Bars().size(), day.size());
        EXPECT_EQ(otc->Bars().size(), minutes.size());
        EXPECT_EQ(cell->Bars().size(), line.size());
    }
}

// One HTTP 500 on the TXF tile's day K-line: one box, and the tile asks
// again by itself until it draws its bars.
// An index tile's day bars failing for a while: told once, asked again
// with a backoff (before, the day mode waited for ever), then drawn.
TEST_F(MarketRowDemo, AFailingIndexTileIsToldOnceThenFilled)
{
    GetRealtimeStockStore().GetOrCreate(GetText(3002))->SetDailyKLineText("");
    center->marketDailyKLine.Clear();
    ASSERT_TRUE(KeepFault("nydra2-api/api/data/BU1-10001a/" + GetText(3002), "status500"));
    taiex->m_asks.Arm(ViewUnitUI::DayMode, ViewUnitUI::kRequestSoon);
    int told = 0;
    const BoxFrames frames(*this, taiex, told, [&] {
        ForwardToScreens();
        taiex->Update(0.05f);
    });
    // 15 s of frames: asked again after 2 s, 4 and 8, told once.
    frames(300);
    EXPECT_GE(taiex->m_asks.FailuresInRow(), 3);
    EXPECT_EQ(told, 1);
    ASSERT_TRUE(ClearFaults());
    // The next ask may be 16 s away.
    EXPECT_TRUE(frames(400, [&] { return !taiex->Bars().empty(); }));
    EXPECT_EQ(told, 1);
}

// The data token failing for a while after a refused reply: the member is
// told once (before, every failed fetch opened a box), and the screen fills
// with no click once the token comes. The index tile drops the refused
// token and the data center fetches another after 2 s, 4 and 8; the cell
// fetches one itself at each poll it finds refused, every 15 s.
TEST_F(MarketRowDemo, AFailingTokenIsToldOnceThenTheTileAndTheCellFill)
{
    struct Case {
        const char* name;
        CustomUI* screen;
        std::string refusedPath;
        int frames; // while failing: three failed fetches at least
        std::function<void()> ask;
        std::function<bool()> filled;
    };
    const Case cases[] = {
        { "index tile", taiex, "nydra2-api/api/data/BU1-10001a/" + GetText(3002), 300,
          [&] {
              GetRealtimeStockStore().GetOrCreate(GetText(3002))->SetDailyKLineText("");
              center->marketDailyKLine.Clear();
              taiex->m_asks.Arm(ViewUnitUI::DayMode, ViewUnitUI::kRequestSoon);
          },
          [&] { return !taiex->Bars().empty(); } },
        { "cell", cell, "nydra2-api/api/stock/mk/2330", 700,
          [&] {
              cell->SetStock(&stock);
              cell->m_subscriptionId = "sub-2330";
          },
          [&] {
              cell->BuildBars();
              return !cell->Bars().empty();
          } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(KeepFault("nydra2-api/auth", "status500"));
        ASSERT_TRUE(KeepFault(c.refusedPath, "unauthorized"));
        // The case before told every screen of its failures.
        for (CustomUI* screen : std::initializer_list<CustomUI*> { taiex, otc, txf, cell })
            if (UI* box = screen->MessageBox())
                box->SetVisible(false);
        c.ask();
        Clear();
        int told = 0;
        const BoxFrames frames(*this, c.screen, told, [&] {
            center->Tick(0.05f);
            ForwardToScreens();
            c.screen->Update(0.05f);
        });
        frames(c.frames);
        size_t failed = 0;
        for (const Seen& s : Messages())
            failed += s.id == GameCenter::kDataTokenMessage && s.p1 == 500;
        EXPECT_GE(failed, 3u);
        EXPECT_EQ(told, 1);
        ASSERT_NE(c.screen->MessageBox(), nullptr);
        EXPECT_NE(c.screen->MessageBox()->Request().text.find("500"), std::string::npos)
            << c.screen->MessageBox()->Request().text;
        EXPECT_FALSE(c.filled());
        ASSERT_TRUE(ClearFaults());
        // The next fetch or poll may be 16 s away.
        EXPECT_TRUE(frames(400, c.filled)) << States();
        EXPECT_EQ(told, 1);
        EXPECT_FALSE(center->dataToken.empty());
    }
}

TEST_F(MarketRowDemo, ATxfTileServerErrorIsToldOnceThenFilled)
{
    ASSERT_TRUE(ArmFault("nydra2-api/api/data/BU25-304988a/TXF", "status500"));
    center->txfDailyKLine.Clear();
    ScreenDemo::Clear();
    EXPECT_TRUE(ToldOnceThenFilled(txf, [&] { return !txf->Bars().empty(); }));
}
