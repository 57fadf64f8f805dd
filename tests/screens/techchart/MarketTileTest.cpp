// The watch-list grid's index and TXF tiles on the stock tile's layout, a
// real GL display, the index feed's record filled as its messages fill it
// and the quote store filled the way the data center injects its replies.

#include "DialogFixture.h"

#include "datacenter/GameCenter.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/LumenfallStock.h"
#include "net/NydraExponentStompClient.h"
#include "net/NydraStompClient.h"
#include "net/RealtimeStockStore.h"
#include "screens/frame/MainFrameUI.h"
#include "chart/StockInfo.h"
#include "platform/linux/StateReport.h"
#include "screens/techchart/ViewChartUI.h"
#include "screens/techchart/ViewExpChartUI.h"
#include "screens/techchart/ViewExpUnitUI.h"
#include "screens/techchart/ViewTxfChartUI.h"
#include "screens/techchart/ViewTxfUnitUI.h"
#include "support/QuoteFeed.h"
#include "ui/UIMessage.h"

#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace {

// One template opens both kinds of tile, since each inherits or declares these members under the
// same names. The using-declarations make them public, so tests can plant ids, modes and bars and
// look at the results.
template<typename Base>
class OpenMarketTile : public Base {
public:
    using Base::m_bars;
    using Base::m_dateMode;
    using Base::m_asks;
    using Base::m_realTimeViewer;
    using Base::m_subscriptionId;
    using Base::m_volumeTop;
    using Base::m_numLabel;
};
using IndexTile = OpenMarketTile<ViewExpUnitUI>;
using FutureTile = OpenMarketTile<ViewTxfUnitUI>;

// The clock source is a plain function without state, so the time is kept here and moved through
// SetTileNow, always on 2024-05-06.
time_t s_tileNow = 0;
time_t TileNow() { return s_tileNow; }
void SetTileNow(int hour, int minute) { s_tileNow = time_t(TaiwanEpochSeconds(2024, 5, 6, hour, minute, 0)); }

// The document's lines are joined with nothing between them, so a searched text may cross a line
// end.
std::string Plain(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines)
        all += line;
    return all;
}

// Holds what the tiles reach through globals: the data center, the clock and the quote store. It
// keeps no tiles; each test makes its own with Make and releases them before it ends.
struct MarketTileTest : DialogTest {
    std::unique_ptr<GameCenter> center;
    std::unique_ptr<ClockSourceScope> clock;

    void SetUp() override
    {
        DialogTest::SetUp();
        if (HasFatalFailure())
            return;
        GetRealtimeStockStore().Clear();
        center = std::make_unique<GameCenter>(nullptr, nullptr);
        MainFrameUI::SetDataCenter(center.get());
        SetTileNow(10, 0);
        clock = std::make_unique<ClockSourceScope>(TileNow);
    }
    void TearDown() override
    {
        // The index client is reached through a global getter and outlives the test, so
        // subscriptions left in it would carry over into the next one.
        GetNydraExponentStompClient()->DeleteSubscriptionsLocked();
        if (manager)
            manager->Update(0);
        clock.reset();
        // The global pointer is cleared before the fixture destroys `center`, so nothing is left
        // pointing to a dead object.
        MainFrameUI::SetDataCenter(nullptr);
        GetRealtimeStockStore().Clear();
        DialogTest::TearDown();
    }
    template<typename Tile>
    Tile* Make(int32_t number)
    {
        Tile* tile = new Tile();
        // The branch not chosen is not compiled for the tile at hand, so a tile needs only the
        // setter for its own kind. The number is given before Create.
        if constexpr (std::is_same_v<Tile, FutureTile>)
            tile->SetFuture(number);
        else
            tile->SetIndex(number);
        // ASSERT_TRUE cannot be used here: it returns without a value, and this function returns
        // the tile.
        EXPECT_TRUE(tile->Create(false));
        tile->Resize(480, 400);
        tile->MoveTo(0, 0);
        tile->SetVisible(true);
        return tile;
    }
    // The index's quote as the feed files it: value, change against the
    // previous close, the amount, the time.
    static void FeedIndex(const std::string& destination, double value, double previousClose, double amount)
    {
        char data[160];
        // The field order is not that of the parameters: the amount comes before the time and the
        // previous close is last. The amount is printed without exponent or decimals, so 2.5 x
        // 10^11 goes out as 250000000000. The stamp stays at 10:00 whatever the test's clock says.
        std::snprintf(data, sizeof data, "%.2f,12,34,%.0f,20240506100000,%.2f", value, amount, previousClose);
        GetNydraExponentStompClient()->OnMessage("sub-2", destination, FeedContentBody("{\"data\":\"" + std::string(data) +
                                                                                 "\"}"));
    }
};

} // namespace

TEST(IndexTileScale, PriceAxisOfTheThreeCases)
{
    struct Case {
        float minimum, maximum;
        float top, bottom;
        const char* format;
    };
    // Range 0.5: whole hundredths (n 100); 4: whole numbers (n 8); 0.95: n
    // 142 rounded up to 144, 0.72 about the middle rounded to 50.48.
    for (const Case& c : { Case { 100.0f, 100.5f, 100.75f, 99.75f, "%.2f" },
                           Case { 1000.0f, 1004.0f, 1006.0f, 998.0f, "%.0f" },
                           Case { 50.0f, 50.95f, 51.2f, 49.76f, "%.2f" } }) {
        // The axis is laid evenly about the middle of the range. For 100 to 100.5 the middle is
        // 100.25 with 0.5 on each side, for 1000 to 1004 it is 1002 with 4 on each side. Steps of
        // hundredths are labelled with two decimals, whole steps with none.
        const indexscale::PriceAxis axis = indexscale::ForRange(c.minimum, c.maximum);
        EXPECT_NEAR(axis.top, c.top, 0.001f) << c.maximum - c.minimum;
        EXPECT_NEAR(axis.bottom, c.bottom, 0.001f) << c.maximum - c.minimum;
        EXPECT_STREQ(axis.format, c.format);
    }
    // A garbled index (a range of a billion and past, or no number) still
    // gets an axis that holds its range, with no conversion past an int.
    for (const auto& [minimum, maximum] : { std::pair<float, float> { 17000, 17000 }, { 17000, 16000 }, { 0, 1e9f },
                                            { 0, 3e9f }, { 0, 9.5e9f }, { 0, 1e15f }, { 0, INFINITY }, { 0, NAN } }) {
        SCOPED_TRACE(testing::Message() << minimum << ".." << maximum);
        const indexscale::PriceAxis axis = indexscale::ForRange(minimum, maximum);
        // Only a finite range in the right order can be held by an axis. For a maximum below the
        // minimum, infinity or no number, the call merely has to return. A range of 0 does count
        // as proper.
        if (std::isfinite(maximum) && maximum >= minimum) {
            EXPECT_GE(axis.top, maximum);
            EXPECT_LE(axis.bottom, minimum);
        }
    }
    EXPECT_EQ(indexscale::AmountTop(7.5), 10); // int 7.5 + 1 = 8 -> 8 / 2 x 2 + 2
    // Here 0 + 1 = 1, and 1 / 2 is 0 in whole numbers, so 0 x 2 + 2 leaves a height of 2 even on a
    // day without any amount.
    EXPECT_EQ(indexscale::AmountTop(0), 2);
}

TEST(TxfTileBuckets, CountedFromTheFuturesOpen)
{
    struct Case {
        int32_t period, hour, minute, second;
        bool valid;
        int32_t labelHour, labelMinute;
    };
    // A bar is named after the minute it ends in, and a tick exactly on a boundary opens the next
    // bar: with period 5, 08:47 falls in 08:45 to 08:50, while 08:50:00 already belongs to 08:55.
    // From 13:45 to 13:59:59 the label stays at 13:45, and from 14:00 there is none.
    for (const Case& c : { Case { 1, 8, 45, 0, true, 8, 46 }, Case { 1, 8, 45, 59, true, 8, 46 },
                           Case { 1, 8, 46, 0, true, 8, 47 }, Case { 1, 8, 59, 30, true, 9, 0 },
                           Case { 1, 13, 45, 0, true, 13, 45 }, Case { 1, 13, 59, 59, true, 13, 45 },
                           Case { 5, 8, 47, 0, true, 8, 50 }, Case { 5, 8, 50, 0, true, 8, 55 },
                           Case { 1, 14, 0, 0, false, 0, 0 } }) {
        const txfbucket::Label label = txfbucket::For(c.period, c.hour, c.minute, c.second);
        EXPECT_EQ(label.valid, c.valid) << c.hour << ":" << c.minute << ":" << c.second;
        // Without a valid label the hour and minute have no meaning, so the zeros in that table
        // row are not compared.
        if (c.valid) {
            EXPECT_EQ(label.hour, c.labelHour) << c.hour << ":" << c.minute << ":" << c.second;
            EXPECT_EQ(label.minute, c.labelMinute) << c.hour << ":" << c.minute << ":" << c.second;
        }
    }
}

TEST_F(MarketTileTest, IndexNumbersAndTheLiveMinuteMerge)
{
    IndexTile* tile = Make<IndexTile>(ViewExpUnitUI::kOtc);
    EXPECT_EQ(tile->CodeText(), "101");
    EXPECT_EQ(tile->StoreSymbol(), GetText(3005));
    EXPECT_EQ(tile->FeedDestination(), GetText(3006));
    EXPECT_EQ(tile->NameTextId(), 3004u);

    struct Case {
        int32_t period, hour, minute, second;
        const char* key; // the bar the value lands in; nullptr: none
    };
    // Unlike the futures buckets, a tick exactly on a boundary belongs to the bar that ends there:
    // 09:00:00 stays in 09:00 and one second later is in 09:05. Ticks after 13:30 go into the
    // 13:30 bar, until 14:00, when they are dropped.
    for (const Case& c : { Case { 5, 9, 0, 0, "2024/05/06 09:00" }, Case { 5, 9, 0, 1, "2024/05/06 09:05" },
                           Case { 30, 13, 29, 0, "2024/05/06 13:30" }, Case { 1, 13, 40, 0, "2024/05/06 13:30" },
                           Case { 1, 14, 0, 0, nullptr } }) {
        // Emptied for each case, so the one bar found must come from this tick. With no bar before
        // it, it takes the whole day's amount.
        tile->m_bars.clear();
        tile->MergeMinuteTick(c.period, "2024/05/06", c.hour, c.minute, c.second, 20000.0f, 12.5, 100);
        if (!c.key) {
            EXPECT_TRUE(tile->m_bars.empty()) << c.hour << ":" << c.minute;
            continue;
        }
        ASSERT_EQ(tile->m_bars.size(), 1u) << c.hour << ":" << c.minute;
        EXPECT_EQ(tile->m_bars[0].dateText2, c.key);
        EXPECT_DOUBLE_EQ(tile->m_bars[0].amount, 12.5);
    }
    // The amount of a new bar is the day's amount less what the bar before
    // had gathered.
    tile->MergeMinuteTick(1, "2024/05/06", 9, 0, 30, 20000.0f, 10, 100);
    // The turnover is what the day had gathered by the end of this bar. It is set by hand here,
    // and the next minute subtracts it: 12.5 - 10 = 2.5.
    tile->m_bars.back().turnover = 10;
    tile->MergeMinuteTick(1, "2024/05/06", 9, 1, 30, 20010.0f, 12.5, 100);
    ASSERT_EQ(tile->m_bars.size(), 2u);
    EXPECT_DOUBLE_EQ(tile->m_bars.back().amount, 2.5);

    // A number other than 1 and 101 leaves the tile without a destination.
    IndexTile* other = Make<IndexTile>(7);
    EXPECT_EQ(other->NameTextId(), 0u);
    EXPECT_TRUE(other->FeedDestination().empty());
    // Update is where a tile would subscribe; with an empty destination the id has to stay empty.
    other->Update(0.2f);
    EXPECT_TRUE(other->m_subscriptionId.empty());
    other->Release();
    tile->Release();
}

TEST_F(MarketTileTest, QuoteLineIsWhiteBeforeTheOpenOfATradingDayAndInUnitsOfHundredMillions)
{
    IndexTile* tile = Make<IndexTile>(ViewExpUnitUI::kTaiex);
    const std::string destination = tile->FeedDestination();
    FeedIndex(destination, 20100, 20000, 250000000000.0);
    center->isTradingDay = true;
    struct Case {
        int hour, minute;
        bool tradingDay;
        const char* colour;
    };
    // White needs both a trading day and a time before the open. At 09:00 sharp, or at 08:30 on
    // another day, the line takes the colour of the rise from 20000 to 20100.
    for (const Case& c : { Case { 8, 30, true, "#ffffff" }, Case { 9, 0, true, "#e13b3b" },
                           Case { 8, 30, false, "#e13b3b" } }) {
        SetTileNow(c.hour, c.minute);
        center->isTradingDay = c.tradingDay;
        // Called directly, because moving the clock or changing the trading day sends the tile no
        // message.
        tile->RefreshIndexQuoteLine();
        const std::string line = Plain(tile->m_realTimeViewer->Document);
        EXPECT_NE(line.find(c.colour), std::string::npos) << c.hour << ":" << c.minute << " " << line;
        // 2.5 x 10^11 is 2500 in units of 10^8 (texts 58 and 36).
        EXPECT_NE(line.find("2500.00"), std::string::npos) << line;
    }
    // A change of exactly 0 is white at any time.
    FeedIndex(destination, 20000, 20000, 0);
    SetTileNow(10, 0);
    tile->RefreshIndexQuoteLine();
    EXPECT_NE(Plain(tile->m_realTimeViewer->Document).find("#ffffff"), std::string::npos);
    tile->Release();
}

TEST_F(MarketTileTest, FeedMessagesOfTheIndexAndTheFutureTile)
{
    IndexTile* index = Make<IndexTile>(ViewExpUnitUI::kTaiex);
    FutureTile* future = Make<FutureTile>(ViewTxfUnitUI::kTxf);
    EXPECT_EQ(future->CodeText(), "100001");
    EXPECT_EQ(future->StoreSymbol(), GetText(3008));
    EXPECT_EQ(future->FeedDestination(), GetText(3009));
    // Ids and day mode are planted so that starting over can be seen: it empties the id and puts
    // the mode back to one minute. A tile that ignores the message keeps both.
    index->m_subscriptionId = "sub-2";
    index->m_dateMode = ViewUnitUI::DayMode;
    future->m_subscriptionId = "sub-100001";
    future->m_dateMode = ViewUnitUI::DayMode;

    // The index feed's failure: the index tile starts over, the future tile
    // holds no index subscription and keeps its own.
    UIMessage failed { FeedMessage::kIndexError, 0, 0, nullptr, nullptr };
    bool handled = false;
    index->OnMessage(failed, handled);
    future->OnMessage(failed, handled);
    EXPECT_TRUE(index->m_subscriptionId.empty());
    EXPECT_EQ(index->m_dateMode, ViewUnitUI::Minute1);
    EXPECT_EQ(future->m_subscriptionId, "sub-100001");
    EXPECT_EQ(future->m_dateMode, ViewUnitUI::DayMode);

    // The futures feed's failure starts the future tile over.
    UIMessage futuresFailed { FeedMessage::kFutureError, 0, 0, nullptr, nullptr };
    future->OnMessage(futuresFailed, handled);
    EXPECT_TRUE(future->m_subscriptionId.empty());

    // A daily K text of another index is not the tile's.
    UIMessage otherIndex = UIMessage::WithText(QuoteMessage::kDailyKLine, "sub-" + GetText(3005), 0);
    handled = false;
    // Text 3005 is the store symbol of the other index, so the tile must leave the message for
    // someone else.
    index->OnMessage(otherIndex, handled);
    EXPECT_FALSE(handled);
    UIMessage ours = UIMessage::WithText(QuoteMessage::kDailyKLine, "sub-" + GetText(3002), 0);
    // The tile's subscription id was emptied by the failure above, and still the message is taken:
    // daily K texts are matched by the store symbol, not by that id.
    index->OnMessage(ours, handled);
    EXPECT_TRUE(handled);
    future->Release();
    index->Release();
}

TEST_F(MarketTileTest, DailyIndexBarsCarryTheAmountAndTheLiveQuote)
{
    IndexTile* tile = Make<IndexTile>(ViewExpUnitUI::kTaiex);
    tile->SelectDateMode(ViewUnitUI::DayMode);
    LumenfallStock& record = *GetRealtimeStockStore().GetOrCreate(GetText(3002));
    // The price field of a row becomes the bar's amount divided by 100, so 80000 gives 800. That
    // is the unit of the live amount as well, where 3 x 10^11 becomes 3000.
    record.SetDailyKLineText("{\"kbars\":[{\"date\":\"20240502\",\"open\":100,\"high\":102,\"low\":99,\"close\":101,"
                             "\"volume\":5,\"price\":80000},{\"date\":\"20240503\",\"open\":101,\"high\":104,"
                             "\"low\":100,\"close\":103,\"volume\":6,\"price\":90000}]}");
    FeedIndex(tile->FeedDestination(), 105, 103, 300000000000.0);
    tile->RebuildSeries();
    ASSERT_EQ(tile->m_bars.size(), 3u); // the live quote opens today's bar
    EXPECT_DOUBLE_EQ(tile->m_bars[0].amount, 800.0);
    EXPECT_EQ(tile->m_bars[2].dateText2, "2024/05/06");
    EXPECT_FLOAT_EQ(tile->m_bars[2].close, 105.0f);
    EXPECT_DOUBLE_EQ(tile->m_bars[2].amount, 3000.0);
    // The largest amount is today's 3000: 3000 + 1 = 3001, halved to 1500 in whole numbers,
    // doubled, plus 2, is 3002.
    EXPECT_EQ(tile->m_volumeTop, 3002);

    // An empty or cut K text leaves the bars the tile shows.
    record.SetDailyKLineText("{\"kbars\":[{\"date\":\"2024\"");
    // The text breaks off inside its first row. The rebuild must keep the old series, today's live
    // bar included, and not show an empty chart.
    tile->RebuildSeries();
    EXPECT_EQ(tile->m_bars.size(), 3u);
    tile->Release();
}

TEST_F(MarketTileTest, ShownTilesAndCellsAreNamedOnTheStateReport)
{
    // The grid that hosts them comes later; the test's manager stands in.
    std::vector<CustomUI*> screens { Make<IndexTile>(ViewExpUnitUI::kTaiex), Make<FutureTile>(ViewTxfUnitUI::kTxf) };
    auto* cell = new ViewExpChartUI();
    cell->SetIndex(ViewExpChartUI::kTaiexText);
    auto* txfCell = new ViewTxfChartUI();
    txfCell->SetIndex(ViewExpChartUI::kTxfText);
    StockInfo stock;
    // The stock cell is given the address of this local, which has to live until the cell is
    // released at the end of the test.
    stock.code = "2330";
    auto* stockCell = new ViewChartUI();
    stockCell->SetStock(&stock);
    // The list type is written out because the three pointers have different types, from which no
    // common element type can be deduced.
    for (CustomUI* c : std::initializer_list<CustomUI*> { cell, txfCell, stockCell }) {
        ASSERT_TRUE(c->Create(false));
        c->Resize(320, 200);
        c->SetVisible(true);
        screens.push_back(c);
    }
    const std::string report = StateReportText(manager.get());
    // The space in front makes the name start a word, so a longer name that merely ends the same
    // way does not count. The two tiles are test subclasses, yet the report has to show them under
    // the names of their base classes.
    for (const char* name : { "ViewExpUnitUI", "ViewTxfUnitUI", "ViewExpChartUI", "ViewTxfChartUI", "ViewChartUI" })
        EXPECT_NE(report.find(std::string(" ") + name), std::string::npos) << name << " in " << report;
    for (CustomUI* screen : screens)
        screen->Release();
}

TEST_F(MarketTileTest, IndexCellLineHalvesTheNameAndCountsTheAmountInHundredMillions)
{
    auto* cell = new ViewExpChartUI();
    cell->SetIndex(ViewExpChartUI::kTaiexText);
    ASSERT_TRUE(cell->Create(false));
    cell->Resize(320, 200);
    cell->SetVisible(true);
    FeedIndex(cell->FeedDestination(), 20100, 20000, 250000000000.0);
    // The quote was filed without a message to the cell, so BuildBars is called by hand; the name
    // line read below has to carry the new numbers after it.
    cell->BuildBars();
    auto* viewer = dynamic_cast<VCHTMLViewer*>(cell->Controls().FindByName("NameViewer")->GetComponent());
    ASSERT_NE(viewer, nullptr);
    const std::string line = Plain(viewer->Document);
    EXPECT_NE(line.find(" 2500.00"), std::string::npos) << line;
    const std::string name = GetText(3001);
    // The full name contains its own half, so finding the half proves little by itself; only with
    // the next check, that the full name is absent, is the halving shown.
    EXPECT_NE(line.find(chartcell::HalfName(name)), std::string::npos) << line;
    EXPECT_EQ(line.find(name), std::string::npos) << line;
    // The change's colour; a whole percent above the day's move.
    EXPECT_NE(line.find("#e13b3b"), std::string::npos) << line;
    // The reference is the previous close sent with the quote, 20000, and not the current value of
    // 20100.
    EXPECT_FLOAT_EQ(cell->ReferencePrice(), 20000.0f);
    cell->Release();
}
