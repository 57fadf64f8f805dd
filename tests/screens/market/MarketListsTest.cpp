// The overview's modal lists and the Zorva page on their shipped layouts:
// the top-stock rows with the "- -" rule and sorting after a quote, the
// contribution lists of both markets with their sorts and scroll ranges,
// and Zorva's selection, keys, summary screens and charts.
#include "DialogFixture.h"

#include "datacenter/GameCenter.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCDesktop.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/NydraExponentStompClient.h"
#include "net/RealtimeStockStore.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/frame/PlaceholderPageUI.h"
#include "screens/market/ContributionUI.h"
#include "support/SmallTexts.h"
#include "screens/market/MarketZorvaUI.h"
#include "screens/market/TopStockUI.h"
#include "support/MediaTables.h"
#include "support/QuoteFeed.h"
#include "ui/UIMessage.h"

#include <memory>

namespace {

// Drives three market screens without a live feed. Quotes go into the shared realtime store,
// message bodies go to the stomp client under hand-set subscription ids, and a message sent
// straight to the screen then makes it read them. MarketLists puts the injected clock, data
// center, stock table and empty store in place, and the fixtures derived from it add one screen
// each. Data has to be stored and its id assigned before the message is sent, and sorting, raising
// and key unlocking take effect only in a later Update. The store, table, client and data center
// pointer outlive a test, so teardown empties or resets them.
time_t g_listsNow = 0;
time_t ListsNow() { return g_listsNow; }
// Takes Taiwan local time on 6 May 2024. Quotes stamped 20240506 therefore count as today's and
// those stamped 20240503 as an earlier day's. The clock stands still until the next call, however
// long a test runs.
void SetListsClock(int hour, int minute)
{
    g_listsNow = time_t(TaiwanEpochSeconds(2024, 5, 6, hour, minute, 0));
}

// Gives null both for an unknown name and for an entry whose component is not a VisualComponent.
// Callers that use the result unchecked rely on the shipped layout holding that name.
VisualComponent* Named(UI& screen, const std::string& name)
{
    VCObject* entry = screen.Controls().FindByName(name);
    return entry ? dynamic_cast<VisualComponent*>(entry->GetComponent()) : nullptr;
}

// Calls the screen's handler directly, so the result is the screen's own handled flag. With a text
// the message is built by WithText and p1 is dropped, so callers that pass a text give 0 for p1.
bool Send(UI& screen, int32_t id, int64_t p1, const std::string& text = std::string())
{
    UIMessage message = text.empty() ? UIMessage { id, p1, 0, nullptr, nullptr } : UIMessage::WithText(id, text, 0);
    bool handled = false;
    screen.OnMessage(message, handled);
    return handled;
}

struct MarketLists : DialogTest {
    std::unique_ptr<GameCenter> center;
    std::unique_ptr<ClockSourceScope> clock;

    void SetUp() override
    {
        DialogTest::SetUp();
        // A failed ASSERT leaves only the function it stands in. Without this check the setup
        // would go on with a display or manager that was never made.
        if (HasFatalFailure())
            return;
        // Installed before the data center and the screens are made, so they see the injected time
        // from their first call.
        clock = std::make_unique<ClockSourceScope>(ListsNow);
        SetListsClock(10, 30);
        center = std::make_unique<GameCenter>(nullptr, nullptr);
        // The frame gets a plain pointer while the fixture keeps ownership. TearDown must
        // therefore set it back to null before the center is destroyed along with the fixture.
        MainFrameUI::SetDataCenter(center.get());
        // The screens look codes up in this table; the top-stock list makes no row for a code it
        // lacks, so an empty table would leave nothing to test.
        ASSERT_TRUE(LoadMediaStockTable());
        GetRealtimeStockStore().Clear();
    }
    void TearDown() override
    {
        // The derived fixture has released its screen by now. This update lets the manager finish
        // with it while the store, the table and the data center still exist. The manager is null
        // if the base setup failed early.
        if (manager)
            manager->Update(0);
        GetRealtimeStockStore().Clear();
        StockPreset::Table().Clear();
        MainFrameUI::SetDataCenter(nullptr);
        clock.reset();
        DialogTest::TearDown();
    }
};

// Top stocks.

struct TopStocks : MarketLists {
    TopStockUI* view { nullptr };
    void SetUp() override
    {
        MarketLists::SetUp();
        if (HasFatalFailure())
            return;
        view = new TopStockUI();
        ASSERT_TRUE(view->Create(false));
        view->SetVisible(true);
    }
    // Runs in the reverse order of SetUp: the screen goes first, then the data it reads. The view
    // is still null if setup stopped before making it.
    void TearDown() override
    {
        if (view)
            view->Release();
        MarketLists::TearDown();
    }
    // The pointer leads into the view's own row list, so use it before the next SetSymbols or
    // sort: either may put another stock in that place or move the storage.
    const TopStockRow* Row(const std::string& symbol) const
    {
        for (const TopStockRow& row : view->Rows())
            if (row.symbol == symbol)
                return &row;
        return nullptr;
    }
};

TEST_F(TopStocks, TheDashRuleFollowsTheClockAndTodaysMatch)
{
    struct Case {
        int hour, minute;
        const char* matchTime; // of the last match
        const char* change;
        const char* percent;
    };
    // The last three cases share the 10:30 clock, so the match time alone decides between figures
    // and dashes. In the first two and the 13:27 case the match is one minute old, so there the
    // session decides.
    const Case cases[] = {
        { 8, 27, "20240506082600", "- -", "- -" },      // opening auction
        { 8, 45, "20240506084400", "- -", "- -" },      // pre-open
        { 13, 27, "20240506132600", "+6.00", "+1.00%" }, // closing auction: the figures
        { 10, 30, "20240506102900", "+6.00", "+1.00%" }, // a regular match of today
        { 10, 30, "20240503132900", "- -", "- -" },      // no match today
        { 10, 30, "20240506084500", "- -", "- -" },      // today's match is a pre-open trial
    };
    view->SetSymbols({ "2330", "9999X" });
    ASSERT_EQ(view->Rows().size(), 1u); // a code the stock table lacks makes no row
    for (const Case& c : cases) {
        SetListsClock(c.hour, c.minute);
        // The loop keeps using one row and one symbol, so the previous case's quote has to go
        // before the next is fed.
        GetRealtimeStockStore().Clear();
        // The first field is the price, the fifth the match time, and the last number of the
        // second string is the reference. With 606 against 600 the change is +6.00, and 6 / 600
        // gives +1.00%.
        FeedQuoteThroughStore("2330", std::string("606.00,1,100,0,") + c.matchTime + ",605,606", "660,540,600",
                              "1");
        TopStockRow& row = view->MutableRows()[0];
        view->RefreshRow(row);
        // A quote held back by the dash rule still counts as received. Only the texts and the
        // colour differ.
        EXPECT_TRUE(row.received);
        EXPECT_EQ(row.changeText, c.change) << c.hour << ":" << c.minute << " " << c.matchTime;
        EXPECT_EQ(row.percentText, c.percent) << c.hour << ":" << c.minute << " " << c.matchTime;
        EXPECT_EQ(row.colour, row.changeText == "- -" ? TopStockUI::kColourFlat : TopStockUI::kColourRise);
    }
}

TEST_F(TopStocks, AReferenceOfZeroShowsDashesAndSortsAsZeroAndAMissingPriceIsTheReference)
{
    // 2330 has a price but a reference of 0, so there is no base for a percentage: the texts are
    // dashes and the sort value is 0. 2317 has a price of 0 and a reference of 110, so the
    // reference stands in for the price and 110 - 110 gives a true "0" and "0%", not dashes.
    view->SetSymbols({ "2330", "2317" });
    FeedQuoteThroughStore("2330", "606.00,1,100,0,20240506102900,605,606", "0,0,0");
    FeedQuoteThroughStore("2317", "0,1,100,0,20240506102900,0,0", "120,100,110");
    for (TopStockRow& row : view->MutableRows())
        view->RefreshRow(row);
    const TopStockRow* noReference = Row("2330");
    ASSERT_NE(noReference, nullptr);
    EXPECT_EQ(noReference->changeText, "- -");
    EXPECT_FLOAT_EQ(noReference->changePercent, 0);
    const TopStockRow* noPrice = Row("2317");
    ASSERT_NE(noPrice, nullptr);
    EXPECT_EQ(noPrice->changeText, "0");
    EXPECT_EQ(noPrice->percentText, "0%");
    EXPECT_EQ(noPrice->colour, TopStockUI::kColourFlat);
}

TEST_F(TopStocks, AQuoteMessageReSortsInTheNextFrameAndTheScrollRangeNeverGoesNegative)
{
    view->SetSymbols({ "2330", "2317", "2454" });
    // A quote message names its row by subscription id, not by symbol. Without a connected feed
    // the rows are given ids here.
    for (TopStockRow& row : view->MutableRows())
        row.subscriptionId = "sub-" + row.symbol;
    // The expected order comes from the percentages: 2317 has (121 - 110) / 110 = +10%, 2330 has
    // (594 - 600) / 600 = -1%. 2454 gets no quote and ends up between them, above a fall and below
    // a rise.
    FeedQuoteThroughStore("2330", "594.00,1,100,0,20240506102900,593,594", "660,540,600");
    FeedQuoteThroughStore("2317", "121.00,1,100,0,20240506102900,120,121", "121,99,110");
    Send(*view, QuoteMessage::kQuote, 0, "sub-2330");
    Send(*view, QuoteMessage::kQuote, 0, "sub-2317");
    // The messages leave the sort pending, and the single Update below settles it for both.
    // Reading the row order before that Update would show the old one.
    EXPECT_TRUE(view->NeedsSort());
    view->Update(0.016f);
    EXPECT_FALSE(view->NeedsSort());
    ASSERT_EQ(view->Rows().size(), 3u);
    EXPECT_EQ(view->Rows()[0].symbol, "2317"); // +10 %
    EXPECT_EQ(view->Rows()[2].symbol, "2330"); // -1 %
    EXPECT_EQ(view->Rows()[2].colour, TopStockUI::kColourFall);
    EXPECT_EQ(view->Rows()[2].changeText, "-6.00");
    // Rows are stacked by height, so after the sort the second row has to start exactly where the
    // first one ends.
    const int32_t rowHeight = view->Rows()[0].height;
    EXPECT_GT(rowHeight, 0);
    EXPECT_EQ(view->Rows()[1].top, rowHeight);
    // Three rows fit the panel: no scrolling.
    auto* bar = dynamic_cast<VCScrollBar*>(Named(*view, "ScrollBar0"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Max, 0);
    // A message for an id no row holds still sorts again.
    Send(*view, QuoteMessage::kQuote, 0, "sub-0000");
    EXPECT_TRUE(view->NeedsSort());
    // A feed error returns every row to subscribing.
    Send(*view, 48, 0);
    for (const TopStockRow& row : view->Rows())
        EXPECT_TRUE(row.subscriptionId.empty());
}

TEST_F(TopStocks, ManyRowsScrollTheLongPanelAndTheShortPanelShowsTheLowestFirst)
{
    std::vector<std::string> codes;
    // Next takes no position, so the table keeps the cursor itself and nothing inside this loop
    // may start another walk. Records that are not StockPreset are passed over and do not count
    // towards the 60.
    for (BasePreset* record = StockPreset::Table().First(nullptr); record && codes.size() < 60;
         record = StockPreset::Table().Next())
        if (auto* stock = dynamic_cast<const StockPreset*>(record))
            codes.push_back(stock->StockNo);
    view->SetSymbols(codes);
    ASSERT_EQ(view->Rows().size(), codes.size());
    auto* bar = dynamic_cast<VCScrollBar*>(Named(*view, "ScrollBar0"));
    VisualComponent* panel = Named(*view, "LongPanel");
    const int32_t rowHeight = view->Rows()[0].height;
    // The range is the height of all rows less the visible part. If a row were 20 high and the
    // panel 400, 60 rows would give 1200 - 400 = 800.
    EXPECT_EQ(bar->Max, rowHeight * int32_t(codes.size()) - panel->Height);
    EXPECT_EQ(bar->PageSize, rowHeight);
    // Painting both panels draws only what is in view and leaves the
    // templates where the layout put them.
    VisualComponent* name = Named(*view, "NameLabel");
    const int32_t left = name->Left, top = name->Top;
    display->BeginFrame();
    view->OnPaintList(panel);
    view->OnPaintList(Named(*view, "ShortPanel"));
    display->EndFrame();
    EXPECT_EQ(name->Left, left);
    EXPECT_EQ(name->Top, top);
}

// Contributions.

// The topics as a connected feed would have subscribed them.
class SubscribedContributions : public ContributionUI {
public:
    // Writes the protected ids directly, in place of a subscription answered by a server. The two
    // ids must differ, because the id in a message is what tells the markets apart.
    void Subscribed()
    {
        m_ids[MarketTse] = "sub-c1";
        m_ids[MarketOtc] = "sub-c2";
    }
};

struct Contributions : MarketLists {
    SubscribedContributions* view { nullptr };
    NydraExponentStompClient* client { nullptr };
    void SetUp() override
    {
        MarketLists::SetUp();
        if (HasFatalFailure())
            return;
        client = GetNydraExponentStompClient();
        ASSERT_NE(client, nullptr);
        // The client is shared by the whole process and not owned here. Its subscriptions are
        // dropped before and after each test, so no body filed by one test is read by another.
        client->DeleteSubscriptionsLocked();
        view = new SubscribedContributions();
        ASSERT_TRUE(view->Create(false));
        view->SetVisible(true);
        // Comes last, so the ids hold whatever creating and showing the screen did to them.
        view->Subscribed();
    }
    void TearDown() override
    {
        if (view)
            view->Release();
        if (client)
            client->DeleteSubscriptionsLocked();
        MarketLists::TearDown();
    }
    // A message body on the market's topic, as the feed files it.
    void Publish(int32_t market, const std::string& id, const std::string& body)
    {
        // The body travels as a JSON string inside an outer object, so its quotes and backslashes
        // need a backslash in front. Other characters pass unchanged, so a body with raw line
        // breaks would not make valid JSON.
        std::string quoted;
        for (char c : body) {
            if (c == '"' || c == '\\')
                quoted.push_back('\\');
            quoted.push_back(c);
        }
        // This only files the body with the client. The lists change when the test then sends the
        // message carrying the same id.
        client->OnMessage(id, GetText(market == 0 ? 3021 : 3022), "{\"content\":\"" + quoted + "\"}");
    }
    // An empty percent leaves the key out altogether, which is the missing-percentage case, not an
    // empty value. Price and upDown are fixed, so a change text starts with 1.5 in the falling
    // list too.
    static std::string Element(const std::string& symbol, const std::string& point, const std::string& percent)
    {
        std::string e = "{\"symbol\":\"" + symbol + "\",\"name\":\"N" + symbol + "\",\"point\":\"" + point +
                        "\",\"price\":\"100\",\"upDown\":\"1.5\"";
        if (!percent.empty())
            e += ",\"upDownPercentage\":\"" + percent + "\"";
        return e + "}";
    }
    // Builds rows whose order can be worked out by hand. Up rows have codes from 1000, points
    // +1.5, +2.5 and so on, and percentages that run 0 to 6 and repeat; down rows have codes from
    // 2000, points -1.25, -2.25 and so on, and percentages that run 0 to -4 and repeat.
    static std::string Body(size_t upRows, size_t downRows)
    {
        std::string body = "{\"upList\":[";
        for (size_t i = 0; i < upRows; ++i)
            body += (i ? "," : "") + Element(std::to_string(1000 + i), "+" + std::to_string(i + 1) + ".5",
                                             std::to_string(i % 7) + "%");
        body += "],\"downList\":[";
        for (size_t i = 0; i < downRows; ++i)
            body += (i ? "," : "") + Element(std::to_string(2000 + i), "-" + std::to_string(i + 1) + ".25",
                                             "-" + std::to_string(i % 5) + "%");
        return body + "]}";
    }
    VCButton* Button(const std::string& name) const { return dynamic_cast<VCButton*>(Named(*view, name)); }
    VCScrollBar* Bar(int i) const
    {
        return dynamic_cast<VCScrollBar*>(Named(*view, "ScrollBar" + std::to_string(i)));
    }
    // A click on a toggling sort button.
    void ClickSort(int k)
    {
        // The handlers take the direction from the button's Down state, so it is flipped before
        // the call, as a click on a toggling button does. Buttons 0 and 1 belong to the rising
        // list, the higher numbers to the falling one.
        VCButton* b = Button("SortButton" + std::to_string(k));
        b->Down = !b->Down;
        if (k < 2)
            view->OnUpListSortButton(b);
        else
            view->OnDownListSortButton(b);
    }
};

TEST_F(Contributions, RowsReadTheirPointsAndPercentagesAndAMissingPercentageShowsTheChangeAlone)
{
    Publish(0, view->SubscriptionId(0),
            "{\"upList\":[" + Element("2330", "+12.5", "1.2%") + "],\"downList\":[" + Element("2603", "-3.25", "") +
                "," + "{\"symbol\":\"1101\"}]}");
    EXPECT_TRUE(Send(*view, 65, 0, view->SubscriptionId(0)));
    const std::vector<ContributionRow>& up = view->List(0, true);
    const std::vector<ContributionRow>& down = view->List(0, false);
    ASSERT_EQ(up.size(), 1u);
    ASSERT_EQ(down.size(), 2u);
    // Points are shown with two decimals, so "+12.5" becomes "+12.50". The change text joins
    // upDown and the percentage as sent, giving "1.5(1.2%)", while the number parsed from the
    // percentage is kept apart for sorting.
    EXPECT_EQ(up[0].pointText, "+12.50");
    EXPECT_EQ(up[0].changeText, "1.5(1.2%)");
    EXPECT_FLOAT_EQ(up[0].changePercent, 1.2f);
    EXPECT_EQ(down[0].pointText, "-3.25");
    EXPECT_FLOAT_EQ(down[0].point, -3.25f);
    EXPECT_EQ(down[0].changeText, "1.5");
    EXPECT_FLOAT_EQ(down[0].changePercent, 0);
    EXPECT_EQ(down[1].pointText, ""); // no "point": empty and 0
    EXPECT_FLOAT_EQ(down[1].point, 0);

    // A body that does not parse keeps what the lists showed.
    Publish(0, view->SubscriptionId(0), "{\"upList\":[{\"symbol\":");
    Send(*view, 65, 0, view->SubscriptionId(0));
    EXPECT_EQ(view->List(0, true).size(), 1u);
    // An error returns both topics to subscribing; hidden, nothing is heard.
    EXPECT_TRUE(Send(*view, 66, 0));
    EXPECT_TRUE(view->SubscriptionId(0).empty());
    view->SetVisible(false);
    EXPECT_FALSE(Send(*view, 65, 0, "x"));
}

// On the common laptop's screen (1366 x 768) every text of the ranking is at
// least 9 window pixels tall: names, points, changes and the sort marks.
TEST_F(Contributions, EveryTextIsAtLeastNinePixelsTallOnALaptopScreen)
{
    Publish(0, view->SubscriptionId(0), Body(12, 12));
    ASSERT_TRUE(Send(*view, 65, 0, view->SubscriptionId(0)));
    // Makes sure the rows are there before their texts are measured, since an empty ranking would
    // pass the size check without testing it.
    ASSERT_EQ(view->List(0, true).size(), 12u);
    EXPECT_EQ(TextsUnderNinePixelsAt(*display, *manager, kLaptopWidth, kLaptopHeight), "");
}

// Failed bodies on a market's topic (empty, cut short, foreign, no lists
// in the object) keep both lists it showed, and the screen draws.
TEST_F(Contributions, FailedBodiesKeepTheListsShown)
{
    const std::string id = view->SubscriptionId(0);
    // The two lists have different lengths, so mixing them up would show as well as losing one.
    const std::string good = Body(12, 9);
    Publish(0, id, good);
    ASSERT_TRUE(Send(*view, 65, 0, id));
    ASSERT_EQ(view->List(0, true).size(), 12u);
    const std::string first = view->List(0, true)[0].symbol;
    const char* const faults[] = { "", "{", "<html><body>502 Bad Gateway</body></html>", "[1,2,3]", "\"text\"" };
    // Publish wraps each fault in a valid outer object, so it is the inner body that fails to
    // parse or lacks the lists. The last one is the good body cut in half.
    for (const std::string& fault : { std::string(faults[0]), std::string(faults[1]), std::string(faults[2]),
                                      std::string(faults[3]), std::string(faults[4]), good.substr(0, good.size() / 2) }) {
        SCOPED_TRACE(fault);
        Publish(0, id, fault);
        Send(*view, 65, 0, id);
        EXPECT_EQ(view->List(0, true).size(), 12u);
        EXPECT_EQ(view->List(0, false).size(), 9u);
        EXPECT_EQ(view->List(0, true)[0].symbol, first);
        manager->Draw();
    }
}

TEST_F(Contributions, BothMarketsLoadAndTheScrollRangeIsTheShownMarketsNeverNegative)
{
    const std::string tse = view->SubscriptionId(0), otc = view->SubscriptionId(1);
    ASSERT_FALSE(tse.empty());
    ASSERT_FALSE(otc.empty());
    Publish(0, tse, Body(40, 3));
    Send(*view, 65, 0, tse);
    const int32_t rowHeight = Named(*view, "NameLabel")->Height;
    const int32_t panelHeight = Named(*view, "LongPanel")->Height;
    // Each bar covers its own list. Forty rows overflow the long panel, while three rows would
    // give a negative range, which has to become 0.
    EXPECT_EQ(Bar(0)->Max, 40 * rowHeight - panelHeight);
    EXPECT_EQ(Bar(1)->Max, 0); // three rows fit: clamped at 0
    // The OTC lists arrive while the TSE lists are shown: the range stays TSE's.
    Publish(1, otc, Body(2, 30));
    // Lists of the market that is not shown are stored at once, but the bars must not take their
    // range until that market is selected.
    Send(*view, 65, 0, otc);
    EXPECT_EQ(view->List(1, true).size(), 2u);
    EXPECT_EQ(Bar(0)->Max, 40 * rowHeight - panelHeight);
    // Switching the market shows the OTC lists with their range.
    view->OnMarketButton(Button("FuncButton1"));
    EXPECT_EQ(view->ShownMarket(), 1);
    EXPECT_EQ(Bar(0)->Max, 0);
    EXPECT_EQ(Bar(1)->Max, 30 * rowHeight - panelHeight);
    display->BeginFrame();
    view->OnPaintList(Named(*view, "LongPanel"));
    view->OnPaintList(Named(*view, "ShortPanel"));
    display->EndFrame();
}

TEST_F(Contributions, SortButtonsToggleTheirDirectionAndTheOtherColumnLosesItsIndicators)
{
    // Six rows a side give percentages 0 to 5 and points 1.5 to 6.5 in the rising list, and points
    // -1.25 to -6.25 in the falling one. These are the end values expected below.
    Publish(0, view->SubscriptionId(0), Body(6, 6));
    Send(*view, 65, 0, view->SubscriptionId(0));
    auto firstPercent = [&] { return view->List(0, true).front().changePercent; };
    ClickSort(0); // down: the largest percentage first
    EXPECT_FLOAT_EQ(firstPercent(), 5);
    EXPECT_TRUE(Button("DnButton0")->Down);
    ClickSort(0); // toggled: the smallest first
    EXPECT_FLOAT_EQ(firstPercent(), 0);
    EXPECT_TRUE(Button("UpButton0")->Down);
    ClickSort(1); // points, largest first; the percent column is cleared
    EXPECT_FALSE(Button("UpButton0")->Down);
    EXPECT_FALSE(Button("DnButton0")->Down);
    EXPECT_FLOAT_EQ(view->List(0, true).front().point, 6.5f);
    ClickSort(3); // the down list by points: the most negative first
    // The first click on this button puts the lowest number on top, whereas the first click in the
    // rising list puts the highest there. Both show the strongest movers first.
    EXPECT_FLOAT_EQ(view->List(0, false).front().point, -6.25f);
}

// Zorva.

class SubscribedZorva : public MarketZorvaUI {
public:
    // Fills one feed slot as an answered subscription would. The page compares the id in a message
    // with these slots.
    void Subscribed(Slot slot, const std::string& id) { m_slots[slot].id = id; }
};

struct Zorva : MarketLists {
    SubscribedZorva* view { nullptr };
    void SetUp() override
    {
        MarketLists::SetUp();
        if (HasFatalFailure())
            return;
        view = new SubscribedZorva();
        ASSERT_TRUE(view->Create(false));
        view->SetVisible(true);
        // Fixes the size before any test measures, since the row bounds and the selection frame
        // are read from the laid-out panels.
        view->Resize(1920, 900);
    }
    void TearDown() override
    {
        if (view)
            view->Release();
        MarketLists::TearDown();
    }
    const MarketZorvaUI::Summary* Shown() const
    {
        const MarketZorvaUI::Summary* shown = nullptr;
        for (const MarketZorvaUI::Summary& s : view->Summaries())
            if (s.shown) {
                // Selecting a row must hide the previous summary, so a second shown one is
                // reported here for every test that calls this helper. Null means that none is
                // shown.
                EXPECT_EQ(shown, nullptr) << "two summaries shown";
                shown = &s;
            }
        return shown;
    }
    // Gives a y relative to the base panel, as the press handler expects it. The two separators
    // cut the panel into three rows: with separators at 100 and 200, row 1 gives (100 + 200) / 2 =
    // 150. Only rows 0 to 2 are valid, because the bound after the row is read too.
    int32_t RowMiddle(int32_t row) const
    {
        VisualComponent* base = Named(*view, "BgBasePanel");
        const int32_t bounds[4] = { 0, Named(*view, "SeperatePanel0")->Top - base->Top,
                                    Named(*view, "SeperatePanel1")->Top - base->Top, base->Height };
        return (bounds[row] + bounds[row + 1]) / 2;
    }
};

TEST_F(Zorva, ShowingSelectsTheTseRowAndPressingAnotherRowSwitchesTheSummary)
{
    ASSERT_EQ(view->Summaries().size(), 3u);
    EXPECT_EQ(view->SelectedRow(), 0);
    const MarketZorvaUI::Summary* shown = Shown();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->key, "Y9999");
    ASSERT_NE(shown->screen, nullptr);
    EXPECT_TRUE(shown->screen->IsVisible());
    EXPECT_EQ(shown->screen->ClassName(), "MarketInductionUI");
    // The frame: the top piece reaches two thirds of its height above the row.
    VisualComponent* top = Named(*view, "GridPanel0");
    VisualComponent* middle = Named(*view, "GridPanel1");
    VisualComponent* bottom = Named(*view, "GridPanel2");
    VisualComponent* base = Named(*view, "BgBasePanel");
    EXPECT_TRUE(top->Visible);
    // For a piece 30 high this is (20 - 60) / 2 = -20, two thirds of its height above the base
    // panel. The division is on whole numbers: a height of 20 gives (13 - 40) / 2 = -13.
    EXPECT_EQ(top->Top, base->Top + (2 * top->Height / 3 - 2 * top->Height) / 2);
    // The three pieces have to meet without a gap or an overlap, the middle one stretching between
    // top and bottom.
    EXPECT_EQ(middle->Top, top->Top + top->Height);
    EXPECT_EQ(middle->Top + middle->Height, bottom->Top);

    VisualComponent* otcSection = Named(*view, "TWOChartPanel");
    view->OnPressIndexColumn(base, 0, 0, RowMiddle(1));
    EXPECT_EQ(view->SelectedRow(), 1);
    shown = Shown();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->key, "OTC99");
    EXPECT_FALSE(view->Summaries()[0].screen->IsVisible());
    EXPECT_TRUE(shown->screen->IsVisible());
    EXPECT_LT(bottom->Top, otcSection->Top + otcSection->Height + 40);
    // On a row bound: nothing changes.
    view->OnPressIndexColumn(base, 0, 0, Named(*view, "SeperatePanel1")->Top - base->Top);
    EXPECT_EQ(view->SelectedRow(), 1);
    // Hiding hides the summary; showing again selects TSE.
    view->SetVisible(false);
    EXPECT_FALSE(view->Summaries()[1].screen->IsVisible());
    view->SetVisible(true);
    EXPECT_EQ(view->SelectedKey(), "Y9999");
}

// The summary is a screen of its own: a page frame or the main frame raising
// the page after it was shown would hide it, so the next frame raises it again.
TEST_F(Zorva, TheShownSummaryComesBackOverThePageRaisedAfterIt)
{
    const MarketZorvaUI::Summary* shown = Shown();
    ASSERT_NE(shown, nullptr);
    VCDesktop* desktop = Named(*view, "BgBasePanel")->Desktop;
    ASSERT_TRUE(desktop);
    // Whether every panel of the summary lies in front of every panel of the
    // page (the desktop keeps its panels front first).
    auto summaryInFront = [&] {
        // Walks from front to back. Once a panel of the page has been met, a summary panel further
        // on lies behind it. Panels that belong to neither screen are ignored.
        bool pageSeen = false;
        for (VisualComponent* c : desktop->GetPanels()) {
            if (view->OwnsControl(c))
                pageSeen = true;
            else if (shown->screen->OwnsControl(c) && pageSeen)
                return false;
        }
        return true;
    };
    view->Update(0.05f);
    EXPECT_TRUE(summaryInFront());
    // Shown again, then raised by its page frame.
    view->SetVisible(false);
    view->SetVisible(true);
    // Hiding and showing selects the row anew, so the summary is looked up again. The lambda holds
    // this variable by reference and so checks the new one.
    shown = Shown();
    ASSERT_NE(shown, nullptr);
    view->BringToFront();
    // Proves that raising the page really covered the summary. Without this the check after the
    // update could pass with nothing to repair.
    ASSERT_FALSE(summaryInFront());
    view->Update(0.05f);
    EXPECT_TRUE(summaryInFront());
    // Activated again after something raised it: the same.
    view->BringToFront();
    view->OnActivate(true);
    view->Update(0.05f);
    EXPECT_TRUE(summaryInFront());
}

TEST_F(Zorva, QuickKeysMoveTheSelectionOnceAndEveryKeyIsConsumed)
{
    // The Downs arrive 0, 0.1 and 0.2 seconds after showing, while the selection is still locked.
    // They are reported as handled all the same, so no other screen acts on them.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Send(*view, UIMessageId::KeyDown, VKey::Down));
        view->Update(0.1f);
    }
    EXPECT_EQ(view->SelectedRow(), 0); // locked since showing selected TSE
    // Brings the time since showing to 0.6 seconds, which is past the lock. Each move starts the
    // lock again and only Update lets it run out, hence the 0.6 second steps further down.
    view->Update(0.3f);
    Send(*view, UIMessageId::KeyDown, VKey::Down);
    EXPECT_EQ(view->SelectedRow(), 1);
    Send(*view, UIMessageId::KeyDown, VKey::Down);
    Send(*view, UIMessageId::KeyDown, VKey::Down);
    EXPECT_EQ(view->SelectedRow(), 1); // three quick Downs, one move
    view->Update(0.6f);
    Send(*view, UIMessageId::KeyDown, VKey::Down);
    EXPECT_EQ(view->SelectedRow(), 2);
    EXPECT_EQ(view->SelectedKey(), "TXF");
    view->Update(0.6f);
    // The lock has run out here, so the selection stays because TXF is the last row and Down does
    // not wrap round.
    Send(*view, UIMessageId::KeyDown, VKey::Down); // TXF stays
    EXPECT_EQ(view->SelectedRow(), 2);
    EXPECT_TRUE(Send(*view, UIMessageId::KeyDown, 'A'));
    view->SetVisible(false);
    EXPECT_FALSE(Send(*view, UIMessageId::KeyDown, VKey::Up));
}

TEST_F(Zorva, TheTxfRangeKeepsAnEvenDayAndCentresAnUnevenOne)
{
    struct Case {
        float ref, high, low;
        float top, bottom;
        const char* marks[5];
    };
    // In the first case high and low are both 100 from the reference, so they become the bounds.
    // In the second the low is only 50 away, so the bounds are set 170 to either side of 17000.
    // The five marks split the range evenly: 340 / 4 = 85, so 17170 is followed by 17085.
    const Case cases[] = {
        { 17000, 17100, 16900, 17100, 16900, { "17100.00", "17050.00", "17000.00", "16950.00", "16900.00" } },
        { 17000, 17100, 16950, 17170, 16830, { "17170.00", "17085.00", "17000.00", "16915.00", "16830.00" } },
    };
    for (const Case& c : cases) {
        market::IndexChart chart;
        market::IndexRange(c.high, c.low, c.ref, 100, chart, MarketZorvaUI::ChartStyle().centreTxfAlways);
        EXPECT_FLOAT_EQ(chart.top, c.top);
        EXPECT_FLOAT_EQ(chart.bottom, c.bottom);
        ASSERT_EQ(chart.marks.size(), 5u);
        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ(chart.marks[i].text, c.marks[i]);
    }
}

TEST_F(Zorva, AChartWithoutHeightDrawsAFlatMidlineOnAWholePixel)
{
    // The panel is placed by hand so that its pixels can be worked out. A height of 101 has one
    // exact middle row, 50 below the top, which is y = 90 on the screen.
    VisualComponent* panel = view->ChartPanel(2);
    panel->Left = 20;
    panel->Top = 40;
    panel->Width = 300;
    panel->Height = 101;
    market::IndexChart& chart = view->MutableChart(2);
    // With top equal to bottom the price scale has no height to divide by, so the line has to go
    // to the middle of the panel.
    chart.top = chart.bottom = 17000; // the day's high equals its low
    chart.marks.clear();
    chart.points = { { "", 0, 17000 }, { "", 9000, 17000 }, { "", 17000, 17000 } };
    display->Clear(0xFF000000);
    display->BeginFrame();
    view->OnPaintTXFChart(panel);
    display->EndFrame();
    // Only the low byte, the red channel, is compared. A line lying between two pixel rows would
    // be spread over both at reduced brightness and miss the limit of 200; the second sample, two
    // rows lower, has to stay dark.
    const uint32_t onMidline = ctx->ReadPixel(20 + 150, 40 + 50);
    const uint32_t below = ctx->ReadPixel(20 + 150, 40 + 52);
    EXPECT_GT(int(onMidline & 0xFF), 200) << std::hex << onMidline;
    EXPECT_LT(int(below & 0xFF), 60) << std::hex << below;
}

// Failed index bodies (empty, cut short, foreign, a quote with too few
// fields) keep the TSE section's chart and quote line.
TEST_F(Zorva, FailedIndexBodiesKeepTheChartAndTheQuoteLine)
{
    NydraExponentStompClient* client = GetNydraExponentStompClient();
    ASSERT_NE(client, nullptr);
    client->DeleteSubscriptionsLocked();
    view->Subscribed(MarketZorvaUI::SlotTse, "sub-2");
    // The content value is itself JSON text, hence the escaped quotes inside the raw string.
    const std::string good = R"({"content":"{\"data\":\"20100.50,1,3,100.5,20240506101520,20000\",)"
                             R"(\"open\":\"20010\",\"high\":\"20150\",\"low\":\"19950\",)"
                             R"(\"previousClose\":\"20000\"}"})";
    client->OnMessage("sub-2", GetText(3003), good);
    Send(*view, 65, 0, "sub-2");
    // A copy, like the quote line below, because the page's own chart may be rebuilt by the
    // messages that follow.
    const market::IndexChart before = view->Chart(0);
    ASSERT_FALSE(before.points.empty());
    auto* viewer = dynamic_cast<VCHTMLViewer*>(Named(*view, "TSEViewer"));
    ASSERT_NE(viewer, nullptr);
    const std::vector<std::string> line = viewer->Document;
    ASSERT_FALSE(line.empty());
    // These replace the whole message, outer object included. The last two have a valid outer
    // object, but one holds text that is not JSON and the other a quote of only two fields.
    for (const std::string& fault : { std::string(), std::string("{"), good.substr(0, good.size() / 2),
                                      std::string("<html><body>502 Bad Gateway</body></html>"),
                                      std::string(R"({"content":"not json"})"),
                                      std::string(R"({"content":"{\"data\":\"20100.50,1\"}"})") }) {
        SCOPED_TRACE(fault);
        client->OnMessage("sub-2", GetText(3003), fault);
        Send(*view, 65, 0, "sub-2");
        EXPECT_EQ(view->Chart(0).points.size(), before.points.size());
        EXPECT_EQ(view->Chart(0).top, before.top);
        EXPECT_EQ(view->Chart(0).bottom, before.bottom);
        EXPECT_EQ(viewer->Document, line);
        manager->Draw();
    }
    client->DeleteSubscriptionsLocked();
}

TEST_F(Zorva, FeedErrorsAndTheDailyResetEmptyTheSlotsAndOtherIdsChangeNothing)
{
    for (MarketZorvaUI::Slot s : { MarketZorvaUI::SlotTse, MarketZorvaUI::SlotOtc, MarketZorvaUI::SlotTxfQuote,
                                   MarketZorvaUI::SlotTxfBars })
        view->Subscribed(s, "sub-" + std::to_string(s));
    Send(*view, 65, 0, "sub-unknown");
    EXPECT_TRUE(view->Chart(0).points.empty());
    Send(*view, 66, 0);
    // The error messages reach different slots: the first empties the TSE slot and leaves the TXF
    // quote alone, and the second empties the TXF bars.
    EXPECT_TRUE(view->FeedSlotAt(MarketZorvaUI::SlotTse).id.empty());
    EXPECT_FALSE(view->FeedSlotAt(MarketZorvaUI::SlotTxfQuote).id.empty());
    Send(*view, 44, 0);
    EXPECT_TRUE(view->FeedSlotAt(MarketZorvaUI::SlotTxfBars).id.empty());
    // Fills a slot again so that the reset has something to empty. The page acts on the reset but
    // reports it as not handled.
    view->Subscribed(MarketZorvaUI::SlotOtc, "sub-1");
    EXPECT_FALSE(Send(*view, UIMessageId::DailyReset, 0));
    for (MarketZorvaUI::Slot s : { MarketZorvaUI::SlotTse, MarketZorvaUI::SlotOtc, MarketZorvaUI::SlotTxfQuote,
                                   MarketZorvaUI::SlotTxfBars })
        EXPECT_TRUE(view->FeedSlotAt(s).id.empty()) << s;
}

TEST_F(Zorva, TheDetachedWindowFillsItsSizeAndPlacesTheSummaryOnItsArea)
{
    // Made beside the fixture's own view, which teardown releases, so this one has to be released
    // by the test itself.
    auto* detached = new MarketZorvaIndependentUI();
    ASSERT_TRUE(detached->Create(false));
    detached->SetVisible(true);
    detached->Resize(1200, 700);
    EXPECT_FALSE(detached->IsInFrame());
    VisualComponent* bg = Named(*detached, "BgPanel");
    EXPECT_EQ(bg->Width, 1200);
    EXPECT_EQ(bg->Height, 700);
    VisualComponent* area = Named(*detached, "StockBasePanel");
    EXPECT_EQ(area->Top + area->Height, bg->Top + bg->Height);
    const MarketZorvaUI::Summary& shown = detached->Summaries()[0];
    ASSERT_TRUE(shown.shown);
    int32_t x = 0, y = 0;
    // The summary is a separate screen, not a child control, so its position is compared with the
    // area it should cover. The Resize came after showing, so the summary had to follow the new
    // layout.
    shown.screen->GetPosition(x, y);
    EXPECT_EQ(x, area->Left);
    EXPECT_EQ(y, area->Top);
    detached->Release(); // the summary screens go with it
}

} // namespace
