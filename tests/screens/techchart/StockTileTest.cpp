// The watch-list grid's stock tile on its shipped layout, a real GL display
// and the quote store filled the way the data center injects its replies.

#include "DialogFixture.h"

#include "chart/StockInfo.h"
#include "datacenter/GameCenter.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/LumenfallStock.h"
#include "net/RealtimeStockStore.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/techchart/ViewUnitUI.h"
#include "support/JsonFlood.h"
#include "support/QuoteFeed.h"
#include "ui/UIMessage.h"

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

namespace {

// The tile with its inner state open to the tests.
class OpenTile : public ViewUnitUI {
public:
    using ViewUnitUI::m_bars;
    using ViewUnitUI::m_chartPanel;
    using ViewUnitUI::m_dateMode;
    using ViewUnitUI::m_asks;
    using ViewUnitUI::m_nameViewer;
    using ViewUnitUI::m_needsRebuild;
    using ViewUnitUI::m_pendingInfoBar;
    using ViewUnitUI::m_scrollBar;
    using ViewUnitUI::m_subscriptionId;
    using ViewUnitUI::m_visibleBars;
    using ViewUnitUI::m_volumeViewer;
    using ViewUnitUI::m_fundsViewer;
    using ViewUnitUI::RunModeCountdown;
    int32_t m_priceViewerHeight() const { return m_priceViewer ? m_priceViewer->Height : -1; }
};

time_t s_now = 0;
time_t FixedNow() { return s_now; }
void SetNow(int hour, int minute) { s_now = time_t(TaiwanEpochSeconds(2024, 5, 6, hour, minute, 0)); }

// A K-bar text of `n` daily bars from 2024-01-02 on, closes rising by 1.
std::string DailyText(int n, int firstClose = 100)
{
    std::string text = "{\"kbars\":[";
    for (int i = 0; i < n; ++i) {
        char row[200];
        const int month = 1 + i / 28, day = 1 + i % 28;
        const int close = firstClose + i;
        std::snprintf(row, sizeof row,
                      "%s{\"date\":\"2024%02d%02d\",\"open\":%d,\"high\":%d,\"low\":%d,\"close\":%d,\"volume\":%d}",
                      i ? "," : "", month, day, close - 1, close + 1, close - 2, close, 10 + i);
        text += row;
    }
    return text + "]}";
}

std::string Plain(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines)
        all += line;
    return all;
}

struct StockTileTest : DialogTest {
    std::unique_ptr<GameCenter> center;
    std::unique_ptr<ClockSourceScope> clock;
    StockInfo stock;
    OpenTile* tile { nullptr };

    void SetUp() override
    {
        DialogTest::SetUp();
        if (HasFatalFailure())
            return;
        GetRealtimeStockStore().Clear();
        center = std::make_unique<GameCenter>(nullptr, nullptr);
        MainFrameUI::SetDataCenter(center.get());
        SetNow(15, 0);
        clock = std::make_unique<ClockSourceScope>(FixedNow);
        stock.code = "2330";
        stock.name = "台積電";
        stock.classifyCode = "24";
        stock.classification = "半導體";
        tile = new OpenTile();
        tile->SetStock(&stock);
        ASSERT_TRUE(tile->Create(false));
        tile->Resize(480, 400);
        tile->MoveTo(0, 0);
    }
    void TearDown() override
    {
        if (tile)
            tile->Release();
        if (manager)
            manager->Update(0);
        clock.reset();
        MainFrameUI::SetDataCenter(nullptr);
        GetRealtimeStockStore().Clear();
        DialogTest::TearDown();
    }
    LumenfallStock& Store(const std::string& code = "2330") { return *GetRealtimeStockStore().GetOrCreate(code); }
    // A quote of an earlier day in the store (a record without one counts as
    // empty; today's trade would add a bar).
    void Quote(const std::string& code = "2330") { FeedQuoteThroughStore(code, "101,1,500,99,20240503133000,0,0"); }
    void ShowMode(int32_t mode)
    {
        tile->SetVisible(true);
        tile->SelectDateMode(mode);
    }
    static UIMessage StoreMessage(int32_t id, const std::string& code)
    {
        return UIMessage::WithText(id, "sub-" + code, 0);
    }
};

} // namespace

TEST_F(StockTileTest, MinuteTradesFallIntoTheBucketThatEndsThem)
{
    struct Case {
        int32_t period, hour, minute, second;
        const char* label; // nullptr: no bar takes the trade
    };
    const Case cases[] = {
        { 5, 9, 0, 0, "09:00" },   { 5, 9, 0, 1, "09:05" },  { 1, 13, 31, 0, "13:30" },
        { 60, 13, 10, 0, "14:00" }, { 1, 13, 59, 0, "13:30" }, { 1, 14, 0, 0, nullptr }, { 1, 8, 59, 0, nullptr },
    };
    for (const Case& c : cases) {
        tile->m_bars.clear();
        tile->MergeMinuteTick(c.period, "2024/05/06", c.hour, c.minute, c.second, 100, 10);
        if (!c.label) {
            EXPECT_TRUE(tile->m_bars.empty()) << c.hour << ":" << c.minute;
            continue;
        }
        ASSERT_EQ(tile->m_bars.size(), 1u);
        EXPECT_EQ(tile->m_bars[0].shortLabel, c.label) << c.period << " " << c.hour << ":" << c.minute;
        EXPECT_EQ(tile->m_bars[0].dateText2, std::string("2024/05/06 ") + c.label);
    }
    // A second trade of the bucket widens the bar; the one-bar series takes
    // the whole day volume.
    tile->m_bars.clear();
    tile->MergeMinuteTick(5, "2024/05/06", 9, 1, 0, 100, 10);
    tile->MergeMinuteTick(5, "2024/05/06", 9, 2, 0, 103, 25);
    tile->MergeMinuteTick(5, "2024/05/06", 9, 3, 0, 98, 30);
    ASSERT_EQ(tile->m_bars.size(), 1u);
    EXPECT_EQ(tile->m_bars[0].high, 103);
    EXPECT_EQ(tile->m_bars[0].low, 98);
    EXPECT_EQ(tile->m_bars[0].close, 98);
    EXPECT_EQ(tile->m_bars[0].volume, 30);
}

TEST_F(StockTileTest, RowKeysAndDateTextsMatchTheBarKeys)
{
    // Buy/sell rows are keyed with four-digit minutes, as the K-bar keys are.
    EXPECT_EQ(GetText(11, 905), "0905");
    int y = 0, m = 0, d = 0;
    ASSERT_EQ(std::sscanf(GetText(107, 2024, 5, 6).c_str(), "%04d/%02d/%02d", &y, &m, &d), 3);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20240506);
}

TEST_F(StockTileTest, ScalesOfTheWindow)
{
    EXPECT_EQ(tilescale::FundsRange(true, 37, -12), 40);
    EXPECT_EQ(tilescale::FundsRange(true, 250, 0), 100);
    EXPECT_EQ(tilescale::FundsRange(false, -999999, 999999), 100);
    EXPECT_EQ(tilescale::VolumeTop(7), 8);
    EXPECT_EQ(tilescale::VolumeTop(8), 10);

    // All bars equal: the price range of 0 still gets a span.
    Quote();
    std::string flat = "[";
    for (int i = 0; i < 3; ++i)
        flat += std::string(i ? "," : "") + "{\"date\":\"2024010" + std::to_string(i + 2) +
                "\",\"open\":50,\"high\":50,\"low\":50,\"close\":50,\"volume\":7}";
    Store().SetDailyKLineText(flat + "]");
    ShowMode(ViewUnitUI::DayMode);
    tile->RebuildSeries();
    ASSERT_EQ(tile->Bars().size(), 3u);
    EXPECT_GT(tile->PriceTop(), tile->PriceBottom());
    EXPECT_EQ(tile->VolumeTop(), 8);
    EXPECT_EQ(tile->AxisLabels().size(), 5u);
    EXPECT_EQ(tile->FundsTop(), 100);
}

TEST_F(StockTileTest, FundsRowsAttachAsBareArrayOrWrapped)
{
    const std::string rows = "[{\"date\":\"20240506\",\"hhmm\":\"0900\",\"比重\":37},"
                             "{\"date\":\"20240506\",\"hhmm\":\"0901\",\"比重\":-12}]";
    for (const std::string& body : { rows, "{\"data\":" + rows + "}", std::string("{\"data\":") }) {
        tile->m_bars.assign(3, ChartBar());
        tile->m_bars[0].dateKey = "202405060901";
        tile->m_bars[1].dateKey = "202405060902";
        tile->m_bars[2].dateKey = "202405060903";
        tile->m_bars[2].screenValue7 = 5;
        Store().SetSellBuyMinutesText(body);
        tile->ApplyFundsNetFlow();
        const bool parsed = body.size() > 10;
        EXPECT_EQ(tile->m_bars[0].screenValue7, parsed ? 37 : 0) << body;
        EXPECT_EQ(tile->m_bars[1].screenValue7, parsed ? -12 : 0) << body;
        EXPECT_EQ(tile->m_bars[2].screenValue7, 5) << body; // no row: kept
    }
}

// Funds rows for every minute of the day (the most the reply holds) are read
// whole onto the session's bars; the same rows with a flood of empty arrays
// after them are refused and the bars keep their figures.
TEST_F(StockTileTest, ADayOfFundsRowsIsReadAndAFloodIsRefused)
{
    auto rows = [](int shift, bool flood) {
        std::string text = "[";
        char hhmm[8];
        for (int m = 0; m < 24 * 60; ++m) {
            std::snprintf(hhmm, sizeof hhmm, "%02d%02d", m / 60, m % 60);
            text += std::string(m ? "," : "") + "{\"date\":\"20240506\",\"hhmm\":\"" + hhmm + "\",\"比重\":\"" +
                    std::to_string(m % 50 - 25 + shift) + "\",\"淨額\":\"-1250000\"}";
        }
        return text + (flood ? JsonFlood() : std::string()) + "]";
    };
    tile->m_bars.assign(270, ChartBar());
    char key[16];
    for (int k = 0; k < 270; ++k) {
        const int minute = 9 * 60 + 1 + k; // 09:01 to 13:30
        std::snprintf(key, sizeof key, "20240506%02d%02d", minute / 60, minute % 60);
        tile->m_bars[size_t(k)].dateKey = key;
    }
    Store().SetSellBuyMinutesText(rows(0, false));
    tile->ApplyFundsNetFlow();
    // The bar of 09:01 takes the row of 09:00.
    EXPECT_EQ(tile->m_bars.front().screenValue7, 9 * 60 % 50 - 25);
    EXPECT_EQ(tile->m_bars.back().screenValue7, (9 * 60 + 269) % 50 - 25);
    Store().SetSellBuyMinutesText(rows(1, true));
    tile->ApplyFundsNetFlow();
    EXPECT_EQ(tile->m_bars.front().screenValue7, 9 * 60 % 50 - 25);
    EXPECT_EQ(tile->m_bars.back().screenValue7, (9 * 60 + 269) % 50 - 25);
}

TEST_F(StockTileTest, WindowKeepsItsSlotsAndTheWheelItsFloor)
{
    Quote();
    Store().SetDailyKLineText(DailyText(5));
    ShowMode(ViewUnitUI::DayMode);
    tile->RebuildSeries();
    EXPECT_EQ(tile->VisibleBars(), 5);
    Store().SetDailyKLineText(DailyText(40));
    tile->RebuildSeries();
    EXPECT_EQ(tile->Bars().size(), 40u);
    EXPECT_EQ(tile->VisibleBars(), 5); // until the period is picked again or the wheel turns

    tile->OnRegionWheel(tile->m_chartPanel, 0, 0, -20); // wider: 25 slots
    EXPECT_EQ(tile->VisibleBars(), 25);
    EXPECT_EQ(tile->ScrollPosition() + tile->VisibleBars(), 40); // the newest bar stays at the right
    tile->OnRegionWheel(tile->m_chartPanel, 0, 0, 20);
    EXPECT_EQ(tile->VisibleBars(), 10); // at least 10
    tile->OnRegionWheel(tile->m_chartPanel, 0, 0, -100);
    EXPECT_EQ(tile->VisibleBars(), 40); // never more than there are bars

    // Fewer bars than 10: the wheel keeps them all.
    Store().SetDailyKLineText(DailyText(4));
    tile->SelectDateMode(ViewUnitUI::DayMode);
    tile->RebuildSeries();
    tile->OnRegionWheel(tile->m_chartPanel, 0, 0, 3);
    EXPECT_EQ(tile->VisibleBars(), 4);
}

TEST_F(StockTileTest, DoubleClickOnASlotBoundaryPicksTheRightSlot)
{
    Quote();
    Store().SetDailyKLineText(DailyText(4));
    ShowMode(ViewUnitUI::DayMode);
    // Four days keep the width a bar has in the opening window of sixty.
    tile->m_chartPanel->Width = 600;
    tile->RebuildSeries();
    const float w = tile->BarWidth();
    ASSERT_EQ(w, 10);
    struct Case {
        float x;
        int32_t slot;
    };
    for (const Case& c : { Case { 0, 0 }, Case { w, 1 }, Case { 2 * w, 2 }, Case { 1.5f * w, 1 } }) {
        tile->OnChartDoubleClick(0, int32_t(c.x), 0);
        EXPECT_TRUE(tile->CrosshairOn());
        EXPECT_EQ(tile->CrosshairIndex(), c.slot) << c.x;
        tile->OnChartDoubleClick(0, 0, 0); // off again
        EXPECT_FALSE(tile->CrosshairOn());
    }
    // A pick waits for the next update; a rebuild in between drops it or
    // picks again in the new series, never past its end.
    tile->OnChartDoubleClick(0, int32_t(3.5f * w), 0);
    EXPECT_EQ(tile->m_pendingInfoBar, 3);
    Store().SetDailyKLineText(DailyText(2));
    tile->RebuildSeries();
    EXPECT_LT(tile->m_pendingInfoBar, 2);
    Frame(0.01f);
}

TEST_F(StockTileTest, MinuteHistoryPollsOnlyInTheSession)
{
    tile->SetVisible(true);
    tile->m_subscriptionId = "sub-2330";
    struct Case {
        int hour, minute;
        float rearm;
    };
    for (const Case& c : { Case { 8, 59, 0 }, Case { 9, 0, 15 }, Case { 13, 31, 15 }, Case { 13, 32, 0 } }) {
        SetNow(c.hour, c.minute);
        tile->SelectDateMode(ViewUnitUI::Minute1);
        tile->RunModeCountdown(0.2f);
        EXPECT_EQ(tile->m_asks.Countdown(ViewUnitUI::Minute1), c.rearm) << c.hour << ":" << c.minute;
    }
}

TEST_F(StockTileTest, InfoLinesAndNameLine)
{
    ChartBar bar;
    bar.volume = 1500;
    bar.volumeInShares = true;
    bar.open = 10;
    bar.close = 11;
    tile->ShowBarInfo(bar, nullptr);
    EXPECT_NE(Plain(tile->m_volumeViewer->Document).find(">1.5<"), std::string::npos)
        << Plain(tile->m_volumeViewer->Document);
    bar.volume = 2000;
    bar.screenValue7 = -3;
    tile->ShowBarInfo(bar, nullptr);
    EXPECT_NE(Plain(tile->m_volumeViewer->Document).find(">2<"), std::string::npos);
    EXPECT_NE(Plain(tile->m_fundsViewer->Document).find(GetText(112, 3.0)), std::string::npos);

    // The name goes in escaped; the font of the name is the viewer's x 22 / 18.
    stock.name = "A<b>\"";
    stock.code = "2330&";
    stock.classifyCode = "2\"4";
    tile->m_nameViewer->Font.FontSize = 18;
    tile->OnLayoutChanged();
    const std::string line = Plain(tile->m_nameViewer->Document);
    EXPECT_NE(line.find("size=22>A&lt;b&gt;"), std::string::npos) << line;
    EXPECT_EQ(line.find("<b>\""), std::string::npos) << line;
    EXPECT_NE(line.find("href=\"1=2330&\""), std::string::npos) << line;
    EXPECT_NE(line.find("href=\"2=2&quot;4\""), std::string::npos) << line;
    tile->m_nameViewer->Font.FontSize = 20;
    tile->OnLayoutChanged();
    EXPECT_NE(Plain(tile->m_nameViewer->Document).find("size=24>"), std::string::npos);
}

TEST_F(StockTileTest, StoreMessagesOfAnotherStockPassAndHidingKeepsTheStore)
{
    ShowMode(ViewUnitUI::DayMode);
    tile->m_subscriptionId = "sub-2330";
    tile->m_needsRebuild = false;
    UIMessage other = StoreMessage(QuoteMessage::kDailyKLine, "1101");
    bool handled = false;
    tile->OnMessage(other, handled);
    EXPECT_FALSE(handled);
    EXPECT_FALSE(tile->m_needsRebuild);
    UIMessage ours = StoreMessage(QuoteMessage::kDailyKLine, "2330");
    tile->OnMessage(ours, handled);
    EXPECT_TRUE(handled);
    EXPECT_TRUE(tile->m_needsRebuild);

    // Another screen's record survives the tile being hidden.
    Quote("1101");
    Store("1101").SetDailyKLineText(DailyText(3));
    tile->SetVisible(false);
    EXPECT_EQ(Store("1101").DailyKLineText(), DailyText(3));
    EXPECT_FALSE(Store("1101").IsEmpty());
    EXPECT_TRUE(tile->m_subscriptionId.empty());
}

TEST_F(StockTileTest, DayBarsMergeTheTradeAndPaintTheNewestCandleRising)
{
    SetNow(10, 30);
    FeedQuoteThroughStore("2330", "130,1,999,120,20240506103000,0,0");
    Store().SetDailyKLineText(DailyText(20));
    tile->Resize(256, 256);
    ShowMode(ViewUnitUI::DayMode);
    tile->RebuildSeries();
    ASSERT_EQ(tile->Bars().size(), 21u); // the trade's day appended
    const ChartBar& last = tile->Bars().back();
    EXPECT_EQ(last.dateText2, "2024/05/06");
    EXPECT_EQ(last.close, 130);
    EXPECT_EQ(last.volume, 999);
    Frame(0.01f);
    // The newest candle's body: red (rising) at the middle of its slot.
    const VisualComponent* chart = tile->m_chartPanel;
    const float w = tile->BarWidth();
    const int x = chart->Left + int((float(tile->VisibleBars()) - 0.5f) * w);
    int reds = 0;
    for (int y = chart->Top; y < chart->Top + chart->Height; ++y) {
        const uint32_t p = ctx->ReadPixel(x, y);
        reds += (p & 255) > 200 && ((p >> 8) & 255) < 90 ? 1 : 0;
    }
    EXPECT_GT(reds, 0) << chart->Left << "," << chart->Top << " " << chart->Width << "x" << chart->Height << " w " << w
                       << " pv " << tile->m_priceViewerHeight() << " top " << tile->PriceTop() << " bottom " << tile->PriceBottom() << " p " << std::hex << ctx->ReadPixel(x, chart->Top + chart->Height / 2);
}
