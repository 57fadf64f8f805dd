// The best-five panel where the program shows it (the browse page, the
// order-entry screen, the K-line side area) on the best-five pool connected
// to a private broker: a best five the broker publishes marks the panel's
// own place for a frame, and that frame draws the published prices and
// volumes; the same best five again draws nothing. The data center's
// requests go unanswered, so what the screens show waits on the feed alone.
#include "StockPageFixture.h"
#include "net/feeds/FeedTestSupport.h"

#include "graphics/display/FrameDamage.h"
#include "graphics/display/Redraw.h"
#include "net/NydraStockStompClient.h"
#include "screens/kline/AnalyseKlineUI.h"
#include "screens/stocklist/ViewBrowseUI.h"
#include "screens/trading/TransactionDialogs.h"
#include "screens/trading/TransactionUI.h"
#include "support/DrawnTexts.h"
#include "ui/CustomUIManager.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

testing::Environment* const g_brokerEnvironment = testing::AddGlobalTestEnvironment(new feed_test::FeedEnvironment);

// 2024-05-06 10:30 Taiwan time: a Monday in the session.
time_t DepthClock() { return 1714962600; }

// The feed's texts reach the screens as the program posts them (their
// handlers mark what changed), counted on the way.
void ForwardText(int id, const std::string& text, int64_t p2, int managerId)
{
    feed_test::CaptureText(id, text, p2, managerId);
    UIMessage message = UIMessage::WithText(id, text, p2);
    message.handlersMarkRedraw = true;
    CustomUIManager::BroadcastMessage(message, managerId);
}

// A best-five body as the feed publishes it.
std::string DepthBody(const std::string& buy, const std::string& sell)
{
    return "{\"content\":\"{\\\"depthBuy\\\":\\\"" + buy + "\\\",\\\"depthSell\\\":\\\"" + sell + "\\\"}\"}";
}

struct DepthBrokerTest : RecordedStockPageTest {
    std::unique_ptr<ClockSourceScope> clock;

    void SetUp() override
    {
        RecordedStockPageTest::SetUp();
        if (HasFatalFailure())
            return;
        clock = std::make_unique<ClockSourceScope>(DepthClock);
        center->isTradingDay = true;
        feed_test::Messages::Get().Clear();
        SetUIBroadcastObserver(ForwardText);
        NydraStockStompClient::PoolCreate();
    }
    void TearDown() override
    {
        NydraStockStompClient::PoolClose(false);
        NydraStockStompClient::PoolDestroy();
        NydraStockStompClient::DeleteAllFivePrice();
        SetUIBroadcastObserver(feed_test::CaptureText);
        RecordedStockPageTest::TearDown();
        clock.reset();
    }
    void Tick(float seconds)
    {
        NydraStockStompClient::PoolTick(seconds);
        Frame(seconds);
    }
    // The texts a whole frame draws inside `panel`, in their order.
    std::vector<std::string> TextsIn(const VisualComponent& panel)
    {
        const DrawnFrame frame = DrawFrameTextColours(*display, *manager);
        std::vector<std::string> inside;
        for (const DrawnText& t : frame.texts)
            if (t.placed && t.x >= panel.Left && t.x < panel.Left + panel.Width && t.y >= panel.Top &&
                t.y < panel.Top + panel.Height)
                inside.push_back(t.text);
        return inside;
    }
};

// A screen showing `code`, made and shown as the program does.
struct DepthPlace {
    const char* name;
    const char* code;
    std::function<UI*(DepthBrokerTest&, const std::string&)> open;
};

// Both sides of one publication, best level first, and the levels the
// panel then draws: volume and price of each, buy side first, then the
// totals (none for an empty book).
struct Publication {
    std::string buy, sell;
    std::vector<std::string> levels;
};

// The publications in turn on `place`'s stock: each marks a redraw exactly
// when it changes what the panel draws, inside the panel's place alone, and
// the panel then draws its levels.
void ShowsOnlyChanges(DepthBrokerTest& test, const DepthPlace& place, const std::vector<Publication>& publications,
                      feed_test::Publisher& publisher)
{
    SCOPED_TRACE(place.name);
    UI* screen = place.open(test, place.code);
    ASSERT_NE(screen, nullptr);
    struct Release {
        UI* screen;
        ~Release() { screen->Release(); }
    } release { screen };
    VisualComponent* panel = DialogTest::ControlOf(screen, "FivePricePanel");
    ASSERT_NE(panel, nullptr);
    const std::string id = std::string("sub-") + place.code;
    const auto tick = [&test](float seconds) { test.Tick(seconds); };
    // The screen subscribes and the broker holds the subscription.
    ASSERT_TRUE(feed_test::PumpUntil(tick, [&] { return feed_test::BrokerSubscriptionIds(tick).count(id) > 0; },
                                     120000))
        << "the broker holds no " << id;
    // At rest an update marks nothing: what marks next is the feed's.
    test.Frame(0);
    const uint64_t rest = RedrawGeneration();
    test.manager->Update(0);
    ASSERT_EQ(RedrawGeneration(), rest) << "the screen does not rest";

    std::vector<std::string> shown = test.TextsIn(*panel);
    for (const Publication& p : publications) {
        SCOPED_TRACE(p.buy + " / " + p.sell);
        const auto arrivals = [&] { return feed_test::Messages::Get().Count(FeedMessage::kFivePrice, id); };
        const size_t arrived = arrivals();
        const uint64_t before = RedrawGeneration();
        publisher.Send(NydraStockStompClient::Destination(place.code), DepthBody(p.buy, p.sell));
        // Only the pool runs until the message comes; one update delivers it.
        ASSERT_TRUE(feed_test::PumpUntil([](float seconds) { NydraStockStompClient::PoolTick(seconds); },
                                         [&] { return arrivals() > arrived; }));
        test.manager->Update(0);
        const bool marked = RedrawGeneration() != before;
        std::vector<DamageBox> boxes;
        const bool boxed = RedrawWithinSince(before, boxes);
        const std::vector<std::string> drawn = test.TextsIn(*panel);
        EXPECT_EQ(marked, drawn != shown) << (marked ? "drawn again as it was: " : "not drawn: ")
                                          << testing::PrintToString(drawn);
        if (marked) {
            EXPECT_TRUE(boxed) << "the best five drew the whole window";
            for (const DamageBox& box : boxes) // the panel's place, with a pixel of room each side
                EXPECT_TRUE(box.left >= panel->Left - 1 && box.top >= panel->Top - 1 &&
                            box.right <= panel->Left + panel->Width + 1 &&
                            box.bottom <= panel->Top + panel->Height + 1)
                    << "a mark outside the panel: " << box.left << "," << box.top << " to " << box.right << ","
                    << box.bottom;
        }
        if (!p.levels.empty()) {
            const auto first = std::find(drawn.begin(), drawn.end(), p.levels.front());
            EXPECT_EQ(std::vector<std::string>(first, drawn.end()), p.levels) << testing::PrintToString(drawn);
        }
        shown = drawn;
    }
}

TEST_F(DepthBrokerTest, APublishedBestFiveDrawsThePanelAndTheSameOneAgainDrawsNothing)
{
    const DepthPlace places[] = {
        { "browse page", "2330",
          [](DepthBrokerTest&, const std::string& code) -> UI* {
              auto* screen = new ViewBrowseUI();
              if (!screen->Create(true))
                  return nullptr;
              screen->SetVisible(true);
              screen->SetStocks(code, { code });
              return screen;
          } },
        { "order entry", "2317",
          [](DepthBrokerTest&, const std::string& code) -> UI* {
              auto* screen = new TransactionUI();
              screen->SetInitialOrder(code, 0, 0);
              if (!screen->Create(true))
                  return nullptr;
              screen->SetVisible(true);
              return screen;
          } },
        { "K-line side area", "2454",
          [](DepthBrokerTest& test, const std::string& code) -> UI* {
              auto* screen = new AnalyseKlineUI(test.page);
              if (!screen->Create(true))
                  return nullptr;
              screen->Resize(1440, 800);
              test.page->ShowStock(code, "");
              screen->SetVisible(true);
              return screen;
          } },
    };
    // An empty book on the empty panel, a first best five, the same again,
    // one volume changed, and the book emptied.
    const std::vector<std::string> first {
        "12", "101.50", "340", "101.00", "7", "102.00", "1,234", "102.50", "1,241", "352",
    };
    const std::vector<Publication> publications = {
        { "", "", {} },
        { "101.5,12,101,340", "102,7,102.5,1234", first },
        { "101.5,12,101,340", "102,7,102.5,1234", first },
        { "101.5,12,101,345", "102,7,102.5,1234",
          { "12", "101.50", "345", "101.00", "7", "102.00", "1,234", "102.50", "1,241", "357" } },
        { "", "", {} },
    };
    feed_test::Publisher publisher;
    ASSERT_TRUE(publisher.Ok());
    for (const DepthPlace& place : places) {
        ShowsOnlyChanges(*this, place, publications, publisher);
        Frame(0);
    }
}

} // namespace
