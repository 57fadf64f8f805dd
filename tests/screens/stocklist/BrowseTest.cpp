/*
 * Drives the browse screen of one stock, its text helpers, its depth panel and the stock picker
 * against fixture tables. The fixture builds a real screen over its own data center; tests then
 * call it directly, send messages to the manager or hand feed bodies to the realtime store, and
 * run frames so that waiting work is done. Results are read from the screen's state, its controls
 * and the texts drawn. The tables, the store and the data center pointer are shared by the whole
 * process, so they are filled before the screen exists and emptied after it is released.
 */
#include "DialogFixture.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/QuoteSideRecords.h"
#include "engine/core/CheckedNumber.h"
#include "engine/tables/ConvertibleBondPreset.h"
#include "engine/tables/FuturePreset.h"
#include "engine/tables/StockPreset.h"
#include "globalfunc/PriceFormat.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/LumenfallStockStomp.h"
#include "net/RealtimeStockStore.h"
#include "net/SubscribedFivePrice.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/frame/PageMakers.h"
#include "screens/stocklist/BrowseText.h"
#include "screens/stocklist/FivePricePanel.h"
#include "screens/stocklist/TradeCells.h"
#include "screens/stocklist/ViewBrowseUI.h"
#include "screens/stocklist/ViewNewUI.h"
#include "support/DrawnTexts.h"
#include "support/PageFit.h"
#include "ui/ControlBinding.h"

#include <cstdio>

namespace {

constexpr int32_t kBrowseKeyColumn = 2;

// Table() is one object per kind for the whole process, so rows left by an earlier test are
// cleared first. The key column and the prototype are set before Load, which reads the file into
// records of that kind.
template<typename Kind>
void LoadBrowseTable(const char* file)
{
    Kind::Table().Clear();
    Kind::Table().SetKeyColumn(kBrowseKeyColumn);
    Kind::Table().RegisterPrototype(new Kind);
    ASSERT_TRUE(Kind::Table().Load(std::string(VC_FIXTURE_DIR) + "/" + file, true));
}

// The injected clock's moment.
time_t g_browseNow = 0;
// Reads g_browseNow at each call, so while a ClockSourceScope holds this function a test moves the
// time by assigning the variable.
time_t BrowseClock()
{
    return g_browseNow;
}

// Writes price, volume, total, a zero, the moment as fourteen digits, bid and ask. With the clock
// on 2024/05/06, "095900", 100.5, 5, 5, 100.5, 101 gives
// "100.50,5,5,0,20240506095900,100.50,101.00". The date comes from the Taiwan clock, so a match is
// dated today under the real clock and an injected one alike.
std::string TodayMatch(const char* hhmmss, double price, int32_t volume, int32_t total, double bid, double ask)
{
    tm t {};
    GetTaiwanNow(t);
    char match[128];
    // A tm counts years from 1900 and months from 0, hence the two additions.
    std::snprintf(match, sizeof match, "%.2f,%d,%d,0,%04d%02d%02d%s,%.2f,%.2f", price, volume, total,
                  t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, hhmmss, bid, ask);
    return match;
}

// A quote body of the stock feed: limits, reference and one match.
std::string QuoteBody(const std::string& match, int32_t seq)
{
    // The content member is a JSON text held inside a JSON string, so its quotes need a backslash
    // that survives the C++ literal. The three prices are upper limit 110, lower limit 90 and
    // reference 100, which makes a price of 101 read as +1.00%. The sequence number follows the
    // ask as the last field of the match.
    return std::string("{\"content\":\"{\\\"tradingSession\\\":\\\"0\\\",\\\"exchange\\\":\\\"TSE\\\","
                       "\\\"bullBearRefPx\\\":\\\"110,90,100\\\",\\\"match\\\":\\\"") +
           match + "," + std::to_string(seq) + "\\\"}\"}";
}

struct BrowseTest : DialogTest {
    std::unique_ptr<GameCenter> center;
    // Let go through Release and not deleted here. It stays null when set-up stops early, which
    // tear-down has to allow for.
    ViewBrowseUI* screen { nullptr };

    void SetUp() override
    {
        DialogTest::SetUp();
        // A fatal failure in the base set-up returns from that function alone, so it has to be
        // asked for before building on it.
        if (HasFatalFailure())
            return;
        LoadBrowseTable<StockPreset>("browse_stock.txt");
        LoadBrowseTable<FuturePreset>("browse_future.txt");
        LoadBrowseTable<ConvertibleBondPreset>("convertible.txt");
        GetRealtimeStockStore().Clear();
        center = std::make_unique<GameCenter>(nullptr, nullptr);
        // Set before the screen is created, so that the screen finds the data center from its
        // first call on.
        MainFrameUI::SetDataCenter(center.get());
        screen = new ViewBrowseUI();
        ASSERT_TRUE(screen->Create(false));
        screen->SetVisible(true);
        Frame(0);
    }
    void TearDown() override
    {
        // Covers a set-up that ended before the screen was made and a screen that was already
        // released.
        if (screen && !screen->IsReleased())
            screen->Release();
        Frame(0);
        // The frame after Release has run while the data center still stands. The shared pointer
        // is cleared before the object it points to is destroyed, so it does not dangle in
        // between.
        MainFrameUI::SetDataCenter(nullptr);
        center.reset();
        GetRealtimeStockStore().Clear();
        StockPreset::Table().Clear();
        FuturePreset::Table().Clear();
        ConvertibleBondPreset::Table().Clear();
        DialogTest::TearDown();
    }
    // Minute bars of equal steps: close and volume per minute from 09:01.
    void SetBars(const std::vector<std::pair<float, int32_t>>& bars)
    {
        auto& stock = screen->Stock();
        stock.bars.clear();
        int32_t minute = 1;
        for (const auto& [close, volume] : bars) {
            ChartBar bar;
            // Offsets are in seconds: the first bar gets 60, the second 120.
            bar.timeOffset = minute++ * 60;
            // A bar without spread, so the given close alone shapes the chart and its ranges.
            bar.open = bar.high = bar.low = bar.close = close;
            bar.avgPrice = close;
            bar.volume = volume;
            stock.bars.push_back(bar);
        }
    }
};

// Neighbours follow the order of the given list, not the order of the numbers. 2308 stands last,
// so the next code wraps to 2330 at the front, and going back twice from there gives 2308 and then
// 2354.
TEST_F(BrowseTest, NextAndPreviousWrapOverTheCodeList)
{
    const std::vector<std::string> codes { "2330", "2303", "2317", "2354", "2308" };
    screen->SetStocks("2308", codes);
    EXPECT_EQ(screen->CurrentCode(), "2308");
    screen->ShowNext();
    EXPECT_EQ(screen->CurrentCode(), "2330");
    screen->ShowPrevious();
    EXPECT_EQ(screen->CurrentCode(), "2308");
    screen->ShowPrevious();
    EXPECT_EQ(screen->CurrentCode(), "2354");
    EXPECT_EQ(screen->Stock().name, "鴻準");
    EXPECT_EQ(screen->Stock().groupName, "鴻海集團");
    // A code missing from the table: nothing is shown and both buttons go
    // back to the first code.
    EXPECT_EQ(screen->ShowStock("0000"), 0);
    EXPECT_TRUE(screen->CurrentCode().empty());
    screen->ShowPrevious();
    EXPECT_EQ(screen->CurrentCode(), "2330");
    // One code: both re-show it, timers armed again.
    screen->SetStocks("2317", { "2317" });
    // Zeroed by hand so that the delay found afterwards can come only from ShowNext arming the
    // timer again.
    screen->sellBuyTimer = 0;
    screen->ShowNext();
    EXPECT_EQ(screen->CurrentCode(), "2317");
    EXPECT_FLOAT_EQ(screen->sellBuyTimer, ViewBrowseUI::kFirstRequestDelay);
}

// BuildGroups gathers rows for the shown stock from the preset tables and the data center's
// warrants. MatchListText then writes the rows' symbols group after group and keeps repeats: 2330
// appears once for group 0 and once more for group 1.
TEST_F(BrowseTest, GroupsCollectRelatedInstrumentsAndTheirMatchListText)
{
    screen->ShowStock("2330");
    center->warrants.Clear();
    auto* call = new GameCenter::WarrantData;
    call->coid = "03001P";
    call->tsenm_c = "台積元大購01";
    call->kind = GameCenter::WarrantData::kCall;
    center->warrants.Add(call);
    screen->BuildGroups();
    const auto& groups = screen->Groups();
    ASSERT_EQ(groups.size(), size_t(ViewBrowseUI::kGroupCount));
    // Same classification in table order; listed or not, the table decides.
    std::vector<std::string> same;
    for (const auto& row : groups[0]->rows)
        same.push_back(row->symbol);
    EXPECT_EQ(same, (std::vector<std::string> { "2330", "2303", "6488" }));
    EXPECT_EQ(groups[1]->rows.size(), 1u);
    ASSERT_EQ(groups[2]->rows.size(), 1u);
    EXPECT_EQ(groups[2]->rows[0]->warrantSymbol, "03001P");
    EXPECT_TRUE(groups[3]->rows.empty());
    ASSERT_EQ(groups[4]->rows.size(), 1u);
    EXPECT_EQ(groups[4]->rows[0]->futureStockNo, "2330");
    // The row's destination carries text 3111 in front of the code, while the match list below
    // holds the bare CDF.
    EXPECT_EQ(groups[4]->rows[0]->futureDestination, GetText(3111) + "CDF");
    EXPECT_TRUE(groups[5]->rows.empty());
    EXPECT_EQ(screen->MatchListText(), "{\"symbols\":[\"2330\",\"2303\",\"6488\",\"2330\",\"03001P\",\"CDF\"]}");

    // A stock without business group gets an empty group 1; no rows at all
    // write an empty list.
    screen->ShowStock("2308");
    center->warrants.Clear();
    screen->BuildGroups();
    EXPECT_TRUE(screen->Groups()[1]->rows.empty());
    // With the warrants cleared above and these three tables emptied, BuildGroups has no source of
    // rows left, and the text must still be valid JSON.
    StockPreset::Table().Clear();
    FuturePreset::Table().Clear();
    ConvertibleBondPreset::Table().Clear();
    screen->BuildGroups();
    EXPECT_EQ(screen->MatchListText(), "{\"symbols\":[]}");
}

// Rows without a trade stay behind the traded ones in all three states of the price column. The
// third press therefore gives 2330, 6488, 2303 and not the order 2330, 2303, 6488 in which the
// rows were built.
TEST_F(BrowseTest, AGroupHeaderCyclesDescendingAscendingAndCreationOrder)
{
    screen->ShowStock("2330");
    screen->BuildGroups();
    auto& group = *screen->Groups()[0];
    const double prices[] = { 600, 0, 50 }; // 2330, 2303 (no trade), 6488
    for (size_t i = 0; i < group.rows.size(); ++i) {
        group.rows[i]->price = prices[i];
        group.rows[i]->volume = prices[i] > 0 ? 10 : 0;
    }
    auto order = [&] {
        std::string out;
        for (const auto& row : group.rows)
            out += row->symbol + " ";
        return out;
    };
    VCListBox* strip = dynamic_cast<VCListBox*>(DialogTest::ControlOf(screen, "GroupListBox0"));
    ASSERT_NE(strip, nullptr);
    // A press is placed by its x alone: two pixels past the first column's width lies inside the
    // second, the price column.
    const int32_t priceX = strip->ColumnWidths.at(0) + 2;
    screen->OnGroupHeaderPress(0, priceX);
    EXPECT_EQ(order(), "2330 6488 2303 ");
    screen->OnGroupHeaderPress(0, priceX);
    EXPECT_EQ(order(), "6488 2330 2303 ");
    screen->OnGroupHeaderPress(0, priceX);
    EXPECT_EQ(group.sortState, ViewBrowseUI::BrowseGroup::CreationOrder);
    EXPECT_EQ(order(), "2330 6488 2303 ");
    // The reference column sorts nothing; the symbol column mixes traded
    // and untraded rows.
    int32_t lastX = 0;
    // Adds up the widths of all columns but the last, so lastX + 2 falls into the last one.
    // Comparing c + 1 with the size avoids the wrap of an unsigned size minus one.
    for (size_t c = 0; c + 1 < strip->ColumnWidths.size(); ++c)
        lastX += strip->ColumnWidths[c];
    screen->OnGroupHeaderPress(0, lastX + 2);
    EXPECT_EQ(group.sortState, ViewBrowseUI::BrowseGroup::CreationOrder);
    screen->OnGroupHeaderPress(0, 2);
    EXPECT_EQ(order(), "2303 2330 6488 ");
    // Sorting must also renumber the rows, so that position equals the index in the new order.
    for (size_t i = 0; i < group.rows.size(); ++i)
        EXPECT_EQ(group.rows[i]->position, int32_t(i));
}

// With the reference at 100 the ranges read directly as percentages. A day's largest move of 5 %
// gives a tight range of 6 %, so the range ends beyond the day's extreme, and 0.3 % gives 1 %;
// moves of 12 % and 23 % stop at 10 %.
TEST_F(BrowseTest, PriceRangesFollowLimitsAndTheDaysSpread)
{
    struct Case {
        double limitUp, high, low;
        double limitTop, tightTop;
    } cases[] = {
        { 9999, 123, 100, 130, 110 },   // no limit, high 23 % up: +/-30 %
        { 9999, 105, 98, 110, 106 },    // no limit within 10 %: +/-10 %
        { 110, 100.3, 99.7, 110, 101 }, // a day of +/-0.3 %: tight +/-1 %
        { 110, 112, 95, 110, 110 },     // a day of 12 %: tight capped at 10 %
    };
    for (const Case& c : cases) {
        auto& stock = screen->Stock();
        stock.refPrice = 100;
        stock.limitUp = c.limitUp;
        // An upper limit of 9990 or more stands for a stock without limit here, and its lower
        // limit is then 0.
        stock.limitDown = c.limitUp >= 9990 ? 0 : 90;
        stock.dayHigh = c.high;
        stock.dayLow = c.low;
        screen->ComputeRanges();
        EXPECT_NEAR(screen->limitRange.top, c.limitTop, 1e-6) << c.high;
        EXPECT_NEAR(screen->tightRange.top, c.tightTop, 1e-6) << c.high;
        // The tight range mirrors around the reference: a top of 106 needs a bottom of 94.
        EXPECT_NEAR(screen->tightRange.bottom, 200 - c.tightTop, 1e-6) << c.high;
    }
}

TEST_F(BrowseTest, VolumeScaleRoundsUpToTensAndAFlatDayDrawsALevelLine)
{
    screen->ShowStock("2330");
    // The scale is the next multiple of ten that is not below the largest volume: 10 stays 10,
    // while 11 already needs 20.
    for (auto [largest, scale] : { std::pair { 1, 10 }, std::pair { 10, 10 }, std::pair { 11, 20 } }) {
        SetBars({ { 100, 1 }, { 100, largest } });
        screen->Stock().refPrice = 100;
        screen->BuildChartPoints();
        EXPECT_EQ(screen->volumeScale, scale) << largest;
    }
    // Every close at the reference and no spread at all (no quote): the
    // labels stay on the panel and painting divides by nothing.
    screen->Stock().refPrice = 0;
    SetBars({ { 0.0f, 5 }, { 0.0f, 5 } });
    screen->BuildChartPoints();
    for (const auto& label : screen->PriceLabels())
        EXPECT_GE(label.position, 0);
    Frame(0.016f);
    EXPECT_EQ(screen->Points().size(), 2u);
}

// After the time, a filled cell is a digit, a colour letter and the text. The digit is 1 for a
// price at its limit: 110 gives "1r110.0", while 109.5, above the reference but under the limit,
// gives "0r109.5". In the volume cell the letter follows the side, r for a trade at the ask and g
// for one at the bid.
TEST_F(BrowseTest, TradeCellsCarryLimitFlagSideAndOrderSize)
{
    tradecells::TradeQuote quote;
    quote.reference = 100;
    quote.limitUp = 110;
    quote.limitDown = 90;
    StockTick tick;
    std::snprintf(tick.timeText, sizeof tick.timeText, "2026/12/14 10:00:05");
    tick.price = 110;
    tick.bid = 109.5;
    tick.ask = 110;
    tick.volume = 300;
    std::string cells[tradecells::kCellsPerTrade];
    tradecells::EncodeTrade(tick, quote, {}, cells);
    EXPECT_EQ(cells[0], "10:00:05");
    EXPECT_EQ(cells[1], "0r109.5");
    EXPECT_EQ(cells[2], "1r110.0");
    EXPECT_EQ(cells[3], "1r110.0");
    EXPECT_EQ(cells[4], "0r300");
    // The result serves as a text id as well, which is why it goes through GetText below. A lot is
    // 1,000 shares, so 300 lots at 110 come to 33,000,000.
    const int32_t size = BigOrderColor(300, 110);
    ASSERT_GT(size, 0); // 33 million is a marked order
    EXPECT_EQ(cells[5], "0r" + GetText(size));
    // A market order, a trade on the bid, no size mark for the open's first
    // trade.
    tick.price = 95;
    tick.bid = 95;
    // An ask of 0 is what makes the ask cell show the market-order text instead of a price.
    tick.ask = 0;
    tick.volume = 1;
    std::snprintf(tick.timeText, sizeof tick.timeText, "2026/12/14 09:00:00");
    tradecells::TradePlace first;
    first.first = true;
    tradecells::EncodeTrade(tick, quote, first, cells);
    EXPECT_EQ(cells[2], "0n" + GetText(tradecells::kMarketPriceText));
    EXPECT_EQ(cells[4], "0g1");
    EXPECT_TRUE(cells[5].empty());
    // Shares divided by 1,000, without trailing zeros or a bare decimal point.
    EXPECT_EQ(tradecells::SharesAsLots(1500), "1.5");
    EXPECT_EQ(tradecells::SharesAsLots(2000), "2");
    EXPECT_EQ(tradecells::SharesAsLots(1234), "1.234");
    EXPECT_EQ(tradecells::SharesAsLots(1230), "1.23");
}

// The lines are markup, so characters that would open a tag or end an attribute must be written as
// entities. The link value starts with 1= before the stock code and 2= before the classification
// code.
TEST_F(BrowseTest, TheTitleEscapesNameClassificationAndLinks)
{
    browsetext::TitleQuote quote;
    quote.price = 110;
    quote.limitUp = 110;
    quote.priceText = "110.00";
    quote.changeText = "+10.00%";
    quote.volumeText = "5張";
    // Filled by TitleLines through a reference. It starts at NoLimit, so AtLimitUp below can come
    // only from the price 110 meeting the upper limit 110.
    browsetext::LimitState limit = browsetext::NoLimit;
    const auto lines = browsetext::TitleLines("A&B<C", "23\"30", "2\"4", "半<導>&體", quote, limit);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[1].find("A&amp;B&lt;C"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("href=\"1=23&quot;30\""), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("href=\"2=2&quot;4\""), std::string::npos);
    EXPECT_NE(lines[1].find("半&lt;導&gt;&amp;體"), std::string::npos);
    EXPECT_EQ(lines[1].find("<C"), std::string::npos);
    EXPECT_EQ(limit, browsetext::AtLimitUp);
    // A cut never splits a character.
    EXPECT_EQ(browsetext::Bounded("ab台積電", 4), "ab");
    EXPECT_EQ(browsetext::Bounded("ab台積電", 5), "ab台");
}

// Both ends count as due: for TSE 09:00 and 13:35 are inside and 13:36 is out; for ES the last due
// minute is 15:05.
TEST_F(BrowseTest, MinuteBarsArePolledFromTheOpenToTheClose)
{
    ClockSourceScope clock(BrowseClock);
    center->isTradingDay = true;
    screen->ShowStock("2330");
    struct Case {
        const char* exchange;
        int hour, minute;
        bool due;
    } cases[] = {
        { "TSE", 8, 59, false }, { "TSE", 9, 0, true },   { "TSE", 11, 0, true },
        { "TSE", 13, 35, true }, { "TSE", 13, 36, false }, { "TSE", 20, 0, false },
        { "ES", 15, 5, true },   { "ES", 15, 6, false },
    };
    for (const Case& c : cases) {
        g_browseNow = time_t(TaiwanEpochSeconds(2026, 12, 14, c.hour, c.minute, 0));
        screen->Stock().exchange = c.exchange;
        EXPECT_EQ(screen->MinuteBarsDue(), c.due) << c.exchange << " " << c.hour << ":" << c.minute;
    }
    // 10:00 lies within the hours tested above, so the false result must come from the trading-day
    // flag.
    center->isTradingDay = false;
    g_browseNow = time_t(TaiwanEpochSeconds(2026, 12, 14, 10, 0, 0));
    EXPECT_FALSE(screen->MinuteBarsDue());
}

// The feed's quotes go into the store at once, and the screen takes them up on its next frame.
// TradeCells keeps the trades in order of arrival, six cells to a trade, so index 6 is the time of
// the second trade.
TEST_F(BrowseTest, PublishedTradesAreListedOnceNewestFirst)
{
    screen->SetStocks("2330", { "2330" });
    // As the quote pool hands out ids (the pool has no clients here).
    screen->Stock().subscribedSymbol = LumenfallStockStomp::IdFor("2330");
    auto& store = GetRealtimeStockStore();
    const std::string destination = LumenfallStockStomp::Destination("2330");
    // The day's history (empty here) arrives first; live trades append.
    manager->PostText(46, LumenfallStockStomp::IdFor("2330"), 0);
    Frame(0.016f);
    EXPECT_TRUE(screen->ticksArrived);
    store.DispatchMessage("sub-2330", destination, QuoteBody(TodayMatch("100000", 101, 5, 5, 100.5, 101), 1));
    Frame(0.016f);
    ASSERT_EQ(screen->TradeCount(), 1u);
    store.DispatchMessage("sub-2330", destination, QuoteBody(TodayMatch("100001", 102, 2, 7, 101, 102), 2));
    // The same body with the same sequence number: it must not become a third trade.
    store.DispatchMessage("sub-2330", destination, QuoteBody(TodayMatch("100001", 102, 2, 7, 101, 102), 2));
    Frame(0.016f);
    // A further frame without a new message, which must not list the known trades again.
    Frame(0.016f);
    ASSERT_EQ(screen->TradeCount(), 2u);
    EXPECT_EQ(screen->TradeCells()[0], "10:00:00");
    EXPECT_EQ(screen->TradeCells()[6], "10:00:01");
    ASSERT_NE(screen->DetailList(), nullptr);
    EXPECT_EQ(screen->DetailList()->Items.size(), 12u);
    // The quote reached the title and the live point follows it.
    EXPECT_NE(screen->TitleDocument().find("102.00"), std::string::npos) << screen->TitleDocument();
}

// Message 48 acts within SendMessage, so no frame is needed before the checks. Both closes clear
// the subscribed symbol, but the second comes inside the pause and leaves the timer at 0; a frame
// as long as the pause then brings the re-show.
TEST_F(BrowseTest, AFeedCloseForgetsAtOnceButShowsTheStockAgainAtMostEveryTenSeconds)
{
    screen->ShowStock("2330");
    screen->Stock().subscribedSymbol = "sub-2330";
    screen->sellBuyTimer = 0;
    manager->SendMessage(48, 0, 0);
    EXPECT_TRUE(screen->Stock().subscribedSymbol.empty());
    EXPECT_FLOAT_EQ(screen->sellBuyTimer, ViewBrowseUI::kFirstRequestDelay);
    screen->sellBuyTimer = 0;
    screen->Stock().subscribedSymbol = "sub-2330";
    manager->SendMessage(48, 0, 0);
    EXPECT_TRUE(screen->Stock().subscribedSymbol.empty());
    EXPECT_FLOAT_EQ(screen->sellBuyTimer, 0); // not shown again yet
    Frame(ViewBrowseUI::kFeedReshowPause);
    EXPECT_FLOAT_EQ(screen->sellBuyTimer, ViewBrowseUI::kFirstRequestDelay);
}

// A best-five body with volumes past 32 bits or negative: those levels have
// no bar and show "—" (or "- -" for none), the sound levels keep their
// scale, and a total past a count shows "—".
TEST_F(BrowseTest, DepthVolumesThatFitNoCountShowADash)
{
    // Prices and volumes alternate in these texts, so the buy side has two levels and the sell
    // side three.
    SubscribedFivePrice record;
    ASSERT_TRUE(record.ParseContent("{\"depthBuy\":\"100,4.29e9,99.5,30\",\"depthSell\":\"100.5,20,101,3e9,101.5,-7\"}"));
    std::vector<DepthLevel> buy, sell;
    record.GetDepthBuy(buy);
    record.GetDepthSell(sell);
    FivePricePanel& depth = screen->Depth();
    depth.SetDepth(std::move(buy), std::move(sell));
    EXPECT_EQ(depth.depthMaximum, 30) << "the largest level that fits";
    // 4.29e9 is no figure a float holds (it would read 4289999872): that
    // level has no volume, and the total is of the levels read.
    EXPECT_EQ(FivePricePanel::VolumeText(depth.depthBuyTotal, false), "30");
    // 20 and 3e9 together pass 2,147,483,647, the largest signed 32-bit count, so the total
    // becomes a dash.
    EXPECT_EQ(FivePricePanel::VolumeText(depth.depthSellTotal, false), "\xE2\x80\x94");
    // Adding 0.5 before the conversion rounds to the nearest whole number, as for 20, which
    // becomes 20.5 and then 20.
    EXPECT_EQ(FivePricePanel::VolumeText(CheckedInt<int32_t>(depth.depthBuy[0].volume + 0.5f), false), "- -");
    EXPECT_EQ(FivePricePanel::VolumeText(CheckedInt<int32_t>(depth.depthSell[0].volume + 0.5f), false), "20");

    VisualComponent* panel = FindControl(*screen, "FivePricePanel");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->PaintHandler);
    // Calls the paint handler directly, so the odd levels also go through real drawing.
    display->BeginFrame();
    panel->PaintHandler(panel);
    display->EndFrame();

    // Both vectors were moved from, so nothing may be read from them until the two getters have
    // filled them again. The new total and maximum must hold nothing of the earlier depth.
    record.ParseContent("{\"depthBuy\":\"100,5,99.5,3\",\"depthSell\":\"100.5,2\"}");
    record.GetDepthBuy(buy);
    record.GetDepthSell(sell);
    depth.SetDepth(std::move(buy), std::move(sell));
    EXPECT_EQ(depth.depthBuyTotal, 8);
    EXPECT_EQ(depth.depthMaximum, 5);
}

TEST_F(BrowseTest, PageKeyTenAndDetachedTypeOneAreTheBrowseScreen)
{
    // The frame opens the page by its class name, so the maker has to be registered first.
    RegisterBrowseScreens();
    ASSERT_TRUE(HasPageMaker("ViewBrowseUI"));
    auto* frame = new MainFrameUI();
    ASSERT_TRUE(frame->Create(true));
    frame->OpenPageByClass("ViewBrowseUI", false, std::string());
    Frame(0.05f);
    // Borrowed from the frame's pages and not used after the frame's Release.
    ViewBrowseUI* page = nullptr;
    for (const FramePageEntry& entry : frame->Pages())
        if (entry.shown)
            page = dynamic_cast<ViewBrowseUI*>(entry.page);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ClassName(), "ViewBrowseUI");
    page->SetStocks("2317", { "2330", "2317" });
    page->ShowNext();
    EXPECT_EQ(page->CurrentCode(), "2330");
    frame->Release();
    Frame(0);
}

// The picker.

struct PickerOwner : IStockPickerOwner {
    // Keeps what the picker hands over, so a test can check the text and also that nothing further
    // came.
    std::vector<std::string> codes;
    void AddCode(const std::string& code) override { codes.push_back(code); }
};

// Hits come in table order, not sorted by code: 2330 stands before 2303.
TEST_F(BrowseTest, ThePickerFiltersByCodePrefixOrWholeCharactersOfTheName)
{
    using Items = std::vector<std::string>;
    EXPECT_EQ(FindPickerStocks("23"), (Items { "2330 台積電", "2303 聯電", "2317 鴻海", "2354 鴻準", "2308 台達電" }));
    EXPECT_EQ(FindPickerStocks("台"), (Items { "2330 台積電", "2308 台達電" }));
    // Listed kinds only: 2399 (0) and 2398 (4) never appear.
    EXPECT_EQ(FindPickerStocks("239"), Items {});
    EXPECT_EQ(FindPickerStocks("環球"), (Items { "6488 環球晶" }));
    // The last byte of 台 alone is no character: it matches nothing.
    const std::string tai = "台";
    EXPECT_EQ(FindPickerStocks(tai.substr(2)), Items {});
}

TEST_F(BrowseTest, ThePickerFillsAnExactMatchAndHandsOnlyTheCode)
{
    PickerOwner owner;
    auto* picker = new ViewNewUI(&owner);
    ASSERT_TRUE(picker->Create(false));
    picker->SetVisible(true);
    Frame(0);
    ASSERT_NE(picker->Edit(), nullptr);
    ASSERT_NE(picker->List(), nullptr);
    // Setting the text runs the filter at once, without a frame: 鴻 fits 鴻海 and 鴻準.
    picker->Edit()->SetText("鴻");
    EXPECT_TRUE(picker->List()->Visible);
    EXPECT_EQ(picker->List()->Items.size(), 2u);
    // A full code completes itself to code and name and closes the list; the OK button then passes
    // on the code part alone.
    picker->Edit()->SetText("6488");
    EXPECT_EQ(picker->Edit()->GetText(), "6488 環球晶");
    EXPECT_FALSE(picker->List()->Visible);
    picker->OnOkButton();
    EXPECT_EQ(owner.codes, std::vector<std::string> { "6488" });
    // Without an owner the button does nothing.
    picker->SetOwner(nullptr);
    picker->OnOkButton();
    EXPECT_EQ(owner.codes.size(), 1u);
    picker->OnEditPress();
    EXPECT_TRUE(picker->Edit()->GetText().empty());
    picker->Release();
}

} // namespace

namespace {

// The title line and the chart's line of the newest point read the same
// quote, price, change and percentage in the same colour, after every
// quote the feed brings, a rise and a fall.
TEST_F(BrowseTest, TheTitleAndTheNewestPointsLineReadEachQuoteAlike)
{
    ClockSourceScope clock(BrowseClock);
    // Fixed before the first body is built, so the date in the match and the screen's own day
    // agree.
    g_browseNow = time_t(TaiwanEpochSeconds(2024, 5, 6, 10, 0, 5));
    center->isTradingDay = true;
    screen->SetStocks("2330", { "2330" });
    screen->Stock().subscribedSymbol = LumenfallStockStomp::IdFor("2330");
    auto& store = GetRealtimeStockStore();
    const std::string destination = LumenfallStockStomp::Destination("2330");
    store.DispatchMessage("sub-2330", destination, QuoteBody(TodayMatch("095900", 100.5, 5, 5, 100.5, 101), 1));
    Frame(0.016f);
    SetBars({ { 100, 1 }, { 100.5, 2 }, { 101, 2 } });
    // The bars were replaced behind the screen's back, so it has to be told to build its chart
    // again.
    screen->chartRebuild = true;
    Frame(0.016f);
    const struct {
        double price;
        const char* quote;
        int sign;
    } quotes[] = {
        { 101, "101.00 +1.00(+1.00%)", 1 },
        { 102, "102.00 +2.00(+2.00%)", 1 },
        { 99.5, "99.50 -0.50(-0.50%)", -1 },
    };
    int32_t seq = 2;
    for (const auto& q : quotes) {
        SCOPED_TRACE(q.quote);
        store.DispatchMessage("sub-2330", destination, QuoteBody(TodayMatch("100000", q.price, 2, 7, 99, 102), seq++));
        Frame(0.016f);
        const DrawnFrame frame = DrawFrameTextColours(*display, *manager);
        // The title's "price  change(percent)" and the point's line after 價.
        size_t title = frame.texts.size(), point = frame.texts.size();
        for (size_t i = 0; i < frame.texts.size(); ++i) {
            std::string text = frame.texts[i].text;
            // Shrinks each run of spaces to one, so the title's two spaces between price and
            // change compare equal to the expected text.
            for (size_t at; (at = text.find("  ")) != std::string::npos;)
                text.erase(at, 1);
            if (text.rfind(q.quote, 0) != 0)
                continue;
            (i > 0 && frame.texts[i - 1].text == " 價 " ? point : title) = i;
        }
        ASSERT_LT(title, frame.texts.size()) << frame.Joined();
        ASSERT_LT(point, frame.texts.size()) << frame.Joined();
        for (size_t at : { title, point })
            EXPECT_TRUE(q.sign > 0 ? IsRisingRed(frame.texts[at].colour) : IsFallingGreen(frame.texts[at].colour))
                << frame.texts[at].text << " " << std::hex << frame.texts[at].colour;
    }
}

} // namespace

// The page ends at the frame's content at every window size, not where its
// design height scales to.
TEST_F(BrowseTest, InTheMainFrameThePageEndsWithinTheWindowAtEverySize)
{
    RegisterBrowseScreens();
    auto* frame = new MainFrameUI();
    ASSERT_TRUE(frame->Create(true));
    // The callback lets the helper run a frame of this test, and the empty list expected means
    // that it has nothing to report.
    EXPECT_EQ(PageOutsideTheFrame(*manager, *frame, "ViewBrowseUI", [this] { Frame(0.05f); }),
              std::vector<std::string> {});
    frame->Release();
    Frame(0);
}
