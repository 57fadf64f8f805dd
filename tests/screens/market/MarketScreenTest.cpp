// The overview on its shipped layout: its layout steps, the refresh policy
// on an injected clock, the replies' retries and the token, the painters'
// pixels and the institutional labels.
#include "DialogFixture.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/RankingRecords.h"
#include "engine/core/CheckedNumber.h"
#include "globalfunc/NumberFormat.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/display/TextDrawn.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/NydraExponentStompClient.h"
#include "net/RealtimeStockStore.h"
#include "engine/settings/Profile.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/market/MarketDrawing.h"
#include "screens/market/MarketIndependentUI.h"
#include "screens/market/MarketUI.h"
#include "support/MediaTables.h"
#include "support/QuoteFeed.h"
#include "support/SmallTexts.h"
#include "support/gl/PixelColours.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <memory>

namespace {

time_t g_now = 0;
time_t FixedNow() { return g_now; }
void SetTaiwanClock(int hour, int minute) { g_now = time_t(TaiwanEpochSeconds(2024, 5, 6, hour, minute, 0)); }

using gltest::Near;
using gltest::Rgb;

int Channel(uint32_t pixel, int shift) { return int((pixel >> shift) & 255); }

struct MarketScreen : DialogTest {
    std::unique_ptr<GameCenter> center;
    MarketUI* view { nullptr };
    std::unique_ptr<ClockSourceScope> clock;

    void SetUp() override
    {
        DialogTest::SetUp();
        if (HasFatalFailure())
            return;
        clock = std::make_unique<ClockSourceScope>(FixedNow);
        SetTaiwanClock(10, 30);
        center = std::make_unique<GameCenter>(nullptr, nullptr);
        MainFrameUI::SetDataCenter(center.get());
        view = new MarketUI();
        ASSERT_TRUE(view->Create(false));
        view->SetVisible(true);
    }
    void TearDown() override
    {
        if (view)
            view->Release();
        if (manager)
            manager->Update(0);
        MainFrameUI::SetDataCenter(nullptr);
        clock.reset();
        DialogTest::TearDown();
    }
    void Send(int32_t id, int64_t p1, const std::string& text = std::string())
    {
        UIMessage message = text.empty() ? UIMessage { id, p1, 0, nullptr, nullptr } : UIMessage::WithText(id, text, 0);
        bool handled = false;
        view->OnMessage(message, handled);
    }
    VisualComponent* Control(const std::string& name) const
    {
        VCObject* entry = view->Controls().FindByName(name);
        return entry ? dynamic_cast<VisualComponent*>(entry->GetComponent()) : nullptr;
    }
};

TEST_F(MarketScreen, TheThreeSectionsStackWithEqualChartsAndTheSidePanelsReachTheBottom)
{
    view->Resize(1920, 1001);
    VisualComponent* bg = Control("BgPanel");
    VisualComponent* base = Control("BgBasePanel");
    ASSERT_TRUE(bg && base);
    const int32_t H = bg->Top + bg->Height - base->Top;
    const int32_t g = H / 3 - Control("TSEViewer")->Height - Control("TimeLabel")->Height;
    for (const char* chart : { "TSEChartPanel", "TWOChartPanel", "TXFChartPanel" })
        EXPECT_EQ(Control(chart)->Height, g) << chart;
    EXPECT_EQ(Control("TWOViewer")->Top, Control("SeperatePanel0")->Top);
    EXPECT_EQ(Control("TWOViewer")->Top, Control("TSEChartPanel")->Top + g + Control("TimeLabel")->Height);
    const int32_t bottom = base->Top + base->Height;
    EXPECT_EQ(Control("GroupPanel5")->Top + Control("GroupPanel5")->Height, bottom);
    EXPECT_EQ(Control("FutureListBox")->Top + Control("FutureListBox")->Height, bottom - Control("StdPanel")->Height);
    // The contribution rows' pitch comes from the layout.
    EXPECT_GT(view->ContributionPitch(), 0);
}

TEST_F(MarketScreen, TheDetachedWindowFillsItsSizeAndStacksTheSameWay)
{
    auto* detached = new MarketIndependentUI();
    ASSERT_TRUE(detached->Create(false));
    detached->SetVisible(true);
    detached->Resize(900, 600);
    VCObject* bgEntry = detached->Controls().FindByName("BgPanel");
    VCObject* baseEntry = detached->Controls().FindByName("BgBasePanel");
    auto* bg = dynamic_cast<VisualComponent*>(bgEntry->GetComponent());
    auto* base = dynamic_cast<VisualComponent*>(baseEntry->GetComponent());
    EXPECT_EQ(bg->Width, 900);
    EXPECT_EQ(bg->Height, 600);
    EXPECT_FALSE(detached->IsInFrame());
    const int32_t H = 600 - base->Top;
    auto height = [&](const char* name) {
        return dynamic_cast<VisualComponent*>(detached->Controls().FindByName(name)->GetComponent())->Height;
    };
    EXPECT_EQ(height("TXFChartPanel"), H / 3 - height("TSEViewer") - height("TimeLabel"));

    // Readable at 900 x 600: the texts keep their design size, the index
    // column takes the window's width and the other columns, which do not
    // fit whole, leave the window instead of shrinking every text.
    auto control = [&](const char* name) {
        return dynamic_cast<VisualComponent*>(detached->Controls().FindByName(name)->GetComponent());
    };
    EXPECT_EQ(detached->ShownColumnCount(), 1);
    for (const char* shown : { "TSEChartPanel", "TWOChartPanel", "TXFChartPanel", "TSEViewer" }) {
        EXPECT_GE(control(shown)->Left, 0) << shown;
        EXPECT_LE(control(shown)->Left + control(shown)->Width, 900) << shown;
        EXPECT_GE(control(shown)->Left + control(shown)->Width, 900 - 24) << shown;
    }
    for (const char* gone : { "GroupPanel0", "Top50Button", "UDPanel", "GroupPanel3", "FutureListBox" })
        EXPECT_GE(control(gone)->Left, 900) << gone;
    auto* top50 = dynamic_cast<VCButton*>(control("Top50Button"));
    ASSERT_NE(top50, nullptr);
    EXPECT_EQ(top50->Width, 104); // the design size
    // Wider, the sector and weight column comes back whole; at the design
    // size every column shows.
    detached->Resize(1200, 800);
    EXPECT_EQ(detached->ShownColumnCount(), 2);
    EXPECT_LE(control("Top50Button")->Left + control("Top50Button")->Width, 1200);
    EXPECT_GE(control("UDPanel")->Left, 1200);
    // Opened beside a main window of 1280 x 683: the room of the columns
    // left out widens the index column and the sector and weight column
    // ends at the window's right edge, with no empty strip after it.
    detached->Resize(1280, 683);
    EXPECT_EQ(detached->ShownColumnCount(), 2);
    auto right = [&](const char* name) { return control(name)->Left + control(name)->Width; };
    for (const char* edge : { "GroupPanel0", "GroupPanel2", "WeightStockPanel", "Top50Button", "FullButton" }) {
        EXPECT_LE(right(edge), 1280) << edge;
        EXPECT_GE(right(edge), 1280 - 24) << edge;
    }
    EXPECT_EQ(control("Top50Button")->Width, 104);
    EXPECT_GE(control("GroupPanel0")->Left, right("TSEChartPanel"));
    EXPECT_GE(right("TSEChartPanel"), control("GroupPanel0")->Left - 24);
    EXPECT_GE(control("UDPanel")->Left, 1280);
    detached->Resize(1920, 1000);
    EXPECT_EQ(detached->ShownColumnCount(), 4);
    EXPECT_LE(control("FutureListBox")->Left + control("FutureListBox")->Width, 1920);
    EXPECT_EQ(top50->Width, 104);
    detached->Release();
}

TEST(MarketDetachedColumns, WholeColumnsThatFitAtTheDesignSize)
{
    // Design column ends of the overview and its page height.
    const std::vector<int32_t> ends = { 663, 1131, 1523, 1920 };
    struct Case {
        int32_t width, height;
        int32_t shown;
        double factor;
    } cases[] = {
        { 900, 600, 1, 1 },            // the index column alone
        { 1200, 600, 2, 1 },           // and the sector and weight column
        { 1600, 700, 3, 1 },           // the futures column would not fit whole
        { 1920, 884, 4, 1 },           // the design size
        { 2880, 1326, 4, 1.5 },        // larger both ways: scaled up
        { 2880, 884, 4, 1 },           // only wider: not
        { 400, 600, 1, 400.0 / 663 },  // narrower than the index column
    };
    for (const Case& c : cases) {
        double factor = 0;
        EXPECT_EQ(MarketIndependentUI::ShownColumns(c.width, c.height, ends, 884, factor), c.shown)
            << c.width << " x " << c.height;
        EXPECT_NEAR(factor, c.factor, 1e-9) << c.width << " x " << c.height;
    }
}

TEST_F(MarketScreen, TheRefreshPolicyFollowsTheTradingDayAndTheClock)
{
    struct Case {
        bool tradingDay;
        int hour, minute;
        bool stamped;
        bool sector, moneyFlow;
    };
    const Case cases[] = {
        { true, 8, 40, false, false, true },  // quiet before the open: money flow only
        { true, 8, 40, true, false, false },
        { true, 10, 0, true, true, true },    // trading hours: always
        { true, 13, 31, true, false, false }, // after the close: once
        { false, 10, 0, false, true, true },  // a holiday: once a show
        { false, 10, 0, true, false, false },
    };
    for (const Case& c : cases) {
        center->isTradingDay = c.tradingDay;
        SetTaiwanClock(c.hour, c.minute);
        view->SetVisible(true); // empties the stamps
        if (c.stamped) {
            Send(GameCenter::kSectorShortRankingMessage, 0);
            Send(GameCenter::kMoneyFlowMessage, 0);
        }
        EXPECT_EQ(view->ShouldRefresh(MarketUI::StampSector, true), c.sector) << c.hour << ":" << c.minute;
        EXPECT_EQ(view->ShouldRefresh(MarketUI::StampMoneyFlow, false), c.moneyFlow) << c.hour << ":" << c.minute;
        view->SetVisible(false);
    }
}

TEST_F(MarketScreen, FailedRepliesRetryAfterFiveSecondsAndATokenReArmsEveryRequest)
{
    view->Update(1.0f); // every start timer has fired; the requests were refused (no token)
    EXPECT_LE(view->TimerValue(MarketUI::TimerWeightSymbols), 0);
    Send(GameCenter::kEtf0050CodesMessage, 500);
    Send(GameCenter::kUpDownCountMessage, 500);
    EXPECT_FLOAT_EQ(view->TimerValue(MarketUI::TimerWeightSymbols), 5);
    EXPECT_FLOAT_EQ(view->TimerValue(MarketUI::TimerUpDown), 5);
    Send(GameCenter::kCorporateMessage, 401); // asks for a token; no retry of its own
    EXPECT_LE(view->TimerValue(MarketUI::TimerCorporate), 0);
    Send(GameCenter::kDataTokenMessage, 0);
    for (MarketUI::Timer t : { MarketUI::TimerWeightSymbols, MarketUI::TimerMoneyFlow, MarketUI::TimerFuturesRanking,
                               MarketUI::TimerCorporate, MarketUI::TimerMarketCorporate, MarketUI::TimerUpDown }) {
        EXPECT_GT(view->TimerValue(t), 0) << t;
        EXPECT_LE(view->TimerValue(t), 0.5f) << t;
    }
    EXPECT_GT(view->SectorCountdown(MarketUI::SectorLongStep), 0);
    EXPECT_LE(view->SectorCountdown(MarketUI::SectorLongStep), 0.5f);
    // Hidden, the screen hears nothing.
    view->SetVisible(false);
    Send(GameCenter::kEtf0050CodesMessage, 500);
    EXPECT_LT(view->TimerValue(MarketUI::TimerWeightSymbols), 1);
}

TEST_F(MarketScreen, BucketsOfTheLowerHalfAreGreenAndOfTheUpperRed)
{
    const char* keys[] = { "down8", "down6", "down4", "down2", "down1", "down0",
                           "up0",   "up1",   "up2",   "up4",   "up6",   "up8" };
    for (size_t present : { size_t(12), size_t(10) }) {
        center->upDowns.Clear();
        for (size_t b = 0; b < 12; ++b) {
            if (present == 10 && (b == 0 || b == 11))
                continue;
            auto record = MakeRef<GameCenter::UpDown>();
            record->key = keys[b];
            record->count = 10;
            record->points = { { 930, int32_t(b) }, { 859, 1000 }, { 1400, 1000 } };
            center->upDowns.Add(record);
        }
        view->BuildUpDownData();
        ASSERT_EQ(view->Buckets().size(), present);
        EXPECT_EQ(view->TrendMax(), present == 12 ? 40 : 28); // A: 8+9+10+11 = 38, or 8+9+10 = 27
        EXPECT_EQ(view->TrendSeries(0).size(), 31u); // 09:30 is minute 30; 08:59 and 14:00 ignored
        VisualComponent* panel = Control("UDPanel");
        panel->Left = 0;
        panel->Top = 0;
        panel->Width = 240;
        panel->Height = 200;
        for (int32_t i = 0; i < 12; ++i) {
            auto* label = dynamic_cast<VCLabel*>(Control("UDLabel" + std::to_string(i)));
            label->Left = i * 20;
            label->Top = 210;
            label->Width = 20;
        }
        display->Clear(0xFF000000);
        display->BeginFrame();
        view->OnPaintUpDown(panel);
        display->EndFrame();
        // Bars stand on the panel's bottom: read the middle of each bar.
        for (const market::BucketCount& bucket : view->Buckets()) {
            const int x = bucket.bucket * 20 + 20 * 3 / 8 + 5;
            const bool green = bucket.bucket < int32_t(present) / 2;
            EXPECT_TRUE(Near(ctx->ReadPixel(x, 150), green ? Rgb(49, 169, 49) : Rgb(225, 59, 59), 40))
                << present << " buckets, bucket " << bucket.bucket;
        }
    }
}

// Counts from a hostile reply: past 32 bits (clamped by the reader), below
// zero. Bars and totals draw without overflow; a negative band is left out
// and a total past 32 bits shows a dash.
TEST_F(MarketScreen, BreadthCountsPastThirtyTwoBitsOrBelowZeroDrawNoGarbage)
{
    const char* keys[] = { "down8", "down6", "down4", "down2", "down1", "down0",
                           "up0",   "up1",   "up2",   "up4",   "up6",   "up8" };
    const int32_t most = std::numeric_limits<int32_t>::max(), least = std::numeric_limits<int32_t>::min();
    center->upDowns.Clear();
    for (size_t b = 0; b < 12; ++b) {
        auto record = MakeRef<GameCenter::UpDown>();
        record->key = keys[b];
        record->count = b < 2 || b == 7 ? most : b == 8 ? least : 10;
        record->points = { { 930, most }, { 931, least }, { 932, 5 } };
        center->upDowns.Add(record);
    }
    view->BuildUpDownData();
    EXPECT_EQ(view->Buckets().size(), 11u); // the band below zero is left out
    EXPECT_GT(view->TrendMax(), 0);
    for (const char* name : { "UDPanel", "UDTrendPanel" }) {
        VisualComponent* panel = Control(name);
        ASSERT_NE(panel, nullptr) << name;
        panel->Left = 0;
        panel->Top = 0;
        panel->Width = 240;
        panel->Height = 200;
    }
    display->Clear(0xFF000000);
    display->BeginFrame();
    view->OnPaintUpDown(Control("UDPanel"));
    view->OnPaintUpDownTrend(Control("UDTrendPanel"));
    display->EndFrame();
    const std::string bear = dynamic_cast<VCLabel*>(Control("BearLabel"))->Caption;
    const std::string bull = dynamic_cast<VCLabel*>(Control("BullLabel"))->Caption;
    EXPECT_NE(bear.find(kNoNumberText), std::string::npos) << bear; // twice the largest count
    EXPECT_NE(bull.find(kNoNumberText), std::string::npos) << bull;
    EXPECT_EQ(bear.find('-'), std::string::npos) << bear;
    EXPECT_EQ(market::CountText(int64_t(most) + 1), kNoNumberText);
    EXPECT_EQ(market::CountText(-1), kNoNumberText);
    EXPECT_EQ(market::CountText(10), GetText(marketdraw::kCountText, 10));
}

// Sector figures no figure can be (NaN, infinities, what 1e308 becomes in a
// float) beside plain ones: under each button the panel draws its rows, the
// plain sectors among them.
TEST_F(MarketScreen, SectorFiguresNoFigureCanBeStillDrawTheSectorRows)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float huge = float(std::strtod("1e308", nullptr));
    const struct {
        const char* name;
        float value;
    } sectors[] = { { "水泥", 12.5f }, { "食品", inf }, { "塑膠", nan }, { "紡織", -3.5f }, { "電機", -inf },
                    { "電器", huge }, { "化學", 4.0f }, { "玻璃", -huge } };
    center->sectorLongRankings.Clear();
    center->sectorShortRankings.Clear();
    for (const auto& s : sectors) {
        auto record = MakeRef<GameCenter::Industry>();
        record->name = s.name;
        record->key = s.name;
        record->value60 = record->value68 = record->value152 = record->value160 = s.value;
        center->sectorLongRankings.Add(record);
    }
    view->BuildSectorRows();
    ASSERT_EQ(view->SectorRows().size(), std::size(sectors));
    VisualComponent* panel = Control("IndustryInfoPanel");
    ASSERT_NE(panel, nullptr);
    panel->Left = 0;
    panel->Top = 0;
    panel->Width = 400;
    panel->Height = 300;
    for (const char* name : { "NetFlowButton", "NetRatioButton", "SpreadButton" }) {
        SCOPED_TRACE(name);
        auto* button = dynamic_cast<VCButton*>(Control(name));
        ASSERT_NE(button, nullptr);
        button->ClickHandler(button);
        std::vector<std::string> drawn;
        TextDrawnHook() = [&](const std::string& text) { drawn.push_back(text); };
        display->BeginFrame();
        view->OnPaintIndustryInfo(panel);
        display->EndFrame();
        TextDrawnHook() = nullptr;
        for (const char* plain : { "水泥", "化學", "紡織" })
            EXPECT_NE(std::find(drawn.begin(), drawn.end(), plain), drawn.end()) << plain;
    }
}

TEST_F(MarketScreen, ASegmentCrossingTheMidlineChangesColourOnItAndTheFillFadesTowardsIt)
{
    VisualComponent* panel = view->ChartPanel(MarketUI::SlotTse);
    panel->Left = 8;
    panel->Top = 24;
    panel->Width = 240;
    panel->Height = 200;
    market::IndexChart& chart = view->MutableChart(MarketUI::SlotTse);
    chart.top = 110;
    chart.bottom = 90;
    market::IndexRange(110, 90, 100, 200, chart);
    chart.points = { { "", 0, 108 }, { "", 16200 / 2, 92 }, { "", 16200 - 60, 92 } };
    display->Clear(0xFF000000);
    display->BeginFrame();
    view->OnPaintTSEChart(panel);
    display->EndFrame();
    // The line from (0, 20) to (120, 180): above the midline (y 100) red,
    // below it green.
    auto lineAt = [&](int x, float y, uint32_t colour) {
        for (int dy = -2; dy <= 2; ++dy)
            if (Near(ctx->ReadPixel(8 + x, 24 + int(y) + dy), colour, 20))
                return true;
        return false;
    };
    EXPECT_TRUE(lineAt(40, 20 + 160.0f * 40 / 120, Rgb(225, 59, 59)));
    EXPECT_TRUE(lineAt(90, 20 + 160.0f * 90 / 120, Rgb(49, 169, 49)));
    EXPECT_FALSE(lineAt(90, 20 + 160.0f * 90 / 120, Rgb(225, 59, 59)));
    // Under the flat green stretch the fill is brighter near the line (y 180)
    // than near the midline.
    const uint32_t nearLine = ctx->ReadPixel(8 + 180, 24 + 170), nearMiddle = ctx->ReadPixel(8 + 180, 24 + 110);
    EXPECT_GT(Channel(nearLine, 8), Channel(nearMiddle, 8) + 40);
    EXPECT_LT(Channel(nearLine, 0), 80); // green, not red
}

TEST_F(MarketScreen, InstitutionalLabelsShowOnlyTheMarketsOwnRows)
{
    auto stockDay = MakeRef<GameCenter::CorporateData>();
    stockDay->date = "20240506";
    stockDay->cell26 = 777;
    center->corporateData2.SetKey("OTC99"); // another market's rows
    center->corporateData2.Add(stockDay);
    auto foreign = MakeRef<GameCenter::MarketCorporateData>();
    foreign->date = "Y9999";
    foreign->cell5 = 1500; // millions
    auto trust = MakeRef<GameCenter::MarketCorporateData>();
    trust->date = "X9999";
    trust->cell5 = -500;
    center->marketCorporateData.Add(foreign);
    center->marketCorporateData.Add(trust);
    view->UpdateInstitutionalLabels();
    auto caption = [&](const char* name) { return dynamic_cast<VCLabel*>(Control(name))->Caption; };
    EXPECT_EQ(caption("CorporateLabel"), "-");
    EXPECT_FALSE(caption("ForeignLabel").empty());
    EXPECT_NE(caption("ForeignLabel"), "-");
    EXPECT_EQ(caption("SelfLabel"), "-"); // no "Z9999" row: unchanged
    std::string sum;
    FormatAmountWithUnit(sum, 2, false, 1000 * 1000000.0);
    EXPECT_EQ(caption("SumLabel"), sum); // the two rows found
    EXPECT_NE(caption("TrustLabel"), sum);
    center->corporateData2.SetKey(GetText(3002));
    view->UpdateInstitutionalLabels();
    EXPECT_EQ(caption("CorporateLabel"), "777");
    EXPECT_EQ(caption("UpdateLabel").substr(0, 4), "0506");
}

TEST_F(MarketScreen, AWeightStockWithoutAReferencePriceShowsNoChange)
{
    ASSERT_TRUE(LoadMediaStockTable());
    GetRealtimeStockStore().Clear();
    center->etf0050Codes = { "2330", "NOPE" };
    view->BuildWeightRows();
    ASSERT_EQ(view->WeightRows().size(), 1u);
    FeedQuoteThroughStore("2330", "600.00,1,100,0,20240506103000,599,601", "0,0,0");
    market::WeightRow row = view->WeightRows()[0];
    view->RefreshWeightRow(row);
    EXPECT_FLOAT_EQ(row.changePercent, 0);
    FeedQuoteThroughStore("2330", "606.00,1,100,0,20240506103000,605,606", "660,540,600");
    view->RefreshWeightRow(row);
    EXPECT_NEAR(row.changePercent, 1.0f, 0.001f);
    EXPECT_EQ(row.changeText, "+1.00%");
    GetRealtimeStockStore().Clear();
    StockPreset::Table().Clear();
}

// The weight stocks from their quotes on the feed: the left half from the
// largest change down, the right half from the smallest up, each name
// beside its own change and none in both halves.
TEST_F(MarketScreen, WeightStocksRankByTheirQuotesChangeLargestFirst)
{
    ASSERT_TRUE(LoadMediaStockTable());
    GetRealtimeStockStore().Clear();
    center->etf0050Codes = { "2317", "2330", "2303", "2454" };
    // The list's timer makes the rows from the codes held.
    for (int i = 0; i < 10 && view->WeightRows().empty(); ++i)
        Frame(0.5f);
    ASSERT_EQ(view->WeightRows().size(), 4u);
    std::map<std::string, std::string> names;
    // Subscribed, as the stock feed would have answered.
    for (market::WeightRow& row : view->MutableWeightRows()) {
        row.id = "sub-" + row.symbol;
        names[row.symbol] = row.name;
    }
    const std::map<std::string, const char*> prices { { "2317", "98.00" }, { "2330", "103.00" },
                                                      { "2303", "96.00" }, { "2454", "101.00" } };
    for (const auto& [code, price] : prices) {
        FeedQuoteThroughStore(code, std::string(price) + ",1,100,0,20240506103000," + price + "," + price,
                              "110,90,100");
        Send(QuoteMessage::kQuote, 0, "sub-" + code); // as the window hands the store's message on
    }
    Frames(0.6f, 3); // the next sort
    std::vector<std::string> drawn;
    TextDrawnHook() = [&](const std::string& t) { drawn.push_back(t); };
    Frame(0);
    TextDrawnHook() = nullptr;
    std::vector<std::string> shown;
    for (size_t i = 0; i + 1 < drawn.size(); ++i)
        for (const auto& [code, name] : names)
            if (drawn[i] == name) {
                shown.push_back(code + " " + drawn[i + 1]);
                ++i;
                break;
            }
    // Four stocks in halves of more rows: the halves part in the middle.
    const std::vector<std::string> expected { "2330 +3.00%", "2454 +1.00%", "2303 -4.00%", "2317 -2.00%" };
    EXPECT_EQ(shown, expected);

    // The bars on a panel inside the context: the top riser's red in the
    // left half's first slot, the top faller's green in the right half's.
    VisualComponent* panel = Control("WeightStockPanel");
    VisualComponent* name = Control("StockNameLabel");
    VisualComponent* score = Control("WeightScoreLabel");
    ASSERT_TRUE(panel && name && score);
    panel->Left = panel->Top = 0;
    panel->Width = 256;
    panel->Height = 200;
    name->Width = 20;
    score->Left = 30;
    display->Clear(0xFF000000);
    display->BeginFrame();
    view->OnPaintWeightStocks(panel);
    display->EndFrame();
    // Above the change's text, inside the bar (from 3 to 22 on a 26 slot).
    EXPECT_TRUE(Near(ctx->ReadPixel(32, 4), Rgb(225, 59, 59), 40)) << std::hex << ctx->ReadPixel(32, 4);
    EXPECT_TRUE(Near(ctx->ReadPixel(128 + 32, 4), Rgb(49, 169, 49), 40)) << std::hex << ctx->ReadPixel(160, 4);
    GetRealtimeStockStore().Clear();
    StockPreset::Table().Clear();
}

// The slots as a connected feed would have filled them.
class SubscribedMarket : public MarketUI {
public:
    void Subscribed(Slot slot, const std::string& id) { m_slots[slot].id = id; }
};

TEST_F(MarketScreen, IndexMessagesBuildTheQuoteLineTheChartAndTheContributionLists)
{
    NydraExponentStompClient* client = GetNydraExponentStompClient();
    ASSERT_NE(client, nullptr);
    client->DeleteSubscriptionsLocked();
    auto* market = new SubscribedMarket();
    ASSERT_TRUE(market->Create(false));
    market->SetVisible(true);
    market->Subscribed(MarketUI::SlotTse, "sub-2");
    market->Subscribed(MarketUI::SlotTseContribution, "sub-c");
    client->OnMessage("sub-2", GetText(3003),
                      R"({"content":"{\"data\":\"20100.50,1,3,100.5,20240506101520,20000\",\"open\":\"20010\",)"
                      R"(\"high\":\"20150\",\"low\":\"19950\",\"previousClose\":\"20000\"}"})");
    market->OnIndexTopic("sub-2");
    const market::IndexChart& chart = market->Chart(MarketUI::SlotTse);
    ASSERT_EQ(chart.points.size(), 1u);
    EXPECT_EQ(chart.points[0].seconds, 4560); // 10:15:20 is the 10:16 point
    EXPECT_FLOAT_EQ(chart.top, 20200);        // 0.75 % rounds down to 0, plus one
    EXPECT_FLOAT_EQ(chart.bottom, 19800);
    VCObject* entry = market->Controls().FindByName("TSEViewer");
    auto* viewer = dynamic_cast<VCHTMLViewer*>(entry->GetComponent());
    ASSERT_EQ(viewer->Document.size(), 3u);
    EXPECT_NE(viewer->Document[1].find("#e13b3b"), std::string::npos);
    EXPECT_NE(viewer->Document[1].find("20100.50"), std::string::npos);

    // A contribution body replaces the market's lists; a bad one empties them.
    const std::string contributions = GetText(3021);
    client->OnMessage("sub-c", contributions,
                      R"({"content":"{\"upList\":[{\"symbol\":\"2330\",\"name\":\"台積電\",\"point\":\"+12.5\"}],)"
                      R"(\"downList\":[{\"symbol\":\"2603\",\"name\":\"長榮\",\"point\":\"-1.2\"}]}"})");
    UIMessage index = UIMessage::WithText(65, "sub-c", 0);
    bool handled = false;
    market->OnMessage(index, handled);
    ASSERT_EQ(market->Contributions(false, true).size(), 1u);
    EXPECT_EQ(market->Contributions(false, true)[0].pointText, "+12.50");
    EXPECT_EQ(market->Contributions(false, false)[0].symbol, "2603");
    EXPECT_TRUE(market->Contributions(true, true).empty());
    client->OnMessage("sub-c", contributions, R"({"content":"not json"})");
    market->OnMessage(index, handled);
    EXPECT_TRUE(market->Contributions(false, true).empty());
    client->DeleteSubscriptionsLocked();
    market->Release();
}

// A contribution whose name and code do not fit at a readable size on the
// laptop's screen: the name is shortened with its mark, the code stays
// whole, the row stays at least 9 pixels tall and ends before its points.
TEST_F(MarketScreen, ALongContributionNameIsShortenedBeforeItsWholeCode)
{
    view->SetVisible(false);
    NydraExponentStompClient* client = GetNydraExponentStompClient();
    ASSERT_NE(client, nullptr);
    client->DeleteSubscriptionsLocked();
    auto* market = new SubscribedMarket();
    ASSERT_TRUE(market->Create(false));
    market->SetVisible(true);
    market->Subscribed(MarketUI::SlotTseContribution, "sub-c");
    client->OnMessage("sub-c", GetText(3021),
                      R"({"content":"{\"upList\":[{\"symbol\":\"00881\",\"name\":\"國泰台灣5G+\",\"point\":\"+6.92\"},)"
                      R"({\"symbol\":\"2330\",\"name\":\"台積電\",\"point\":\"+5.1\"}],)"
                      R"(\"downList\":[{\"symbol\":\"2603\",\"name\":\"長榮\",\"point\":\"-1.2\"}]}"})");
    UIMessage index = UIMessage::WithText(65, "sub-c", 0);
    bool handled = false;
    market->OnMessage(index, handled);
    ASSERT_EQ(market->Contributions(false, true).size(), 2u);
    int32_t nameWidth = 0;
    const DrawnFrame frame = DrawnFrameAt(*display, *manager, kLaptopWidth, kLaptopHeight, [&](const DrawnFrame& f) {
        const size_t at = f.FindPiece("00881");
        if (at >= f.texts.size())
            return;
        const float scale = float(kLaptopWidth) / float(DesignSize::Width);
        int32_t h = 0;
        display->SetFont(display->GetFontName(), int32_t(f.texts[at].pixels / scale + 0.5f), 0);
        display->MeasureText(f.texts[at].text, nameWidth, h);
    });
    const size_t at = frame.FindPiece("00881");
    ASSERT_LT(at + 1, frame.texts.size()) << frame.Joined();
    const DrawnText& name = frame.texts[at];
    EXPECT_EQ(name.text.rfind("國泰", 0), 0u) << name.text;
    EXPECT_NE(name.text.find(std::string(kShortenedNameMark) + " 00881"), std::string::npos) << name.text;
    EXPECT_GE(name.pixels, float(kSmallestTextPixels));
    EXPECT_EQ(frame.texts[at + 1].text, "+6.92");
    EXPECT_LE(name.x + nameWidth, frame.texts[at + 1].x);
    // A name that fits is left whole.
    EXPECT_TRUE(frame.Has("台積電 2330")) << frame.Joined();
    client->DeleteSubscriptionsLocked();
    market->Release();
}

// With the TSE line in and the OTC and TXF charts still without points,
// the no-data text is drawn once in the middle of each empty chart and
// never over the TSE line.
TEST_F(MarketScreen, TheNoDataTextSitsInEachEmptyChartAndNeverOverALine)
{
    view->SetVisible(false);
    NydraExponentStompClient* client = GetNydraExponentStompClient();
    ASSERT_NE(client, nullptr);
    client->DeleteSubscriptionsLocked();
    auto* market = new SubscribedMarket();
    ASSERT_TRUE(market->Create(false));
    market->SetVisible(true);
    market->Subscribed(MarketUI::SlotTse, "sub-2");
    client->OnMessage("sub-2", GetText(3003),
                      R"({"content":"{\"data\":\"20100.50,1,3,100.5,20240506101520,20000\",\"open\":\"20010\",)"
                      R"(\"high\":\"20150\",\"low\":\"19950\",\"previousClose\":\"20000\"}"})");
    market->OnIndexTopic("sub-2");
    ASSERT_FALSE(market->Chart(MarketUI::SlotTse).points.empty());
    auto control = [&](const char* name) {
        VCObject* entry = market->Controls().FindByName(name);
        return entry ? dynamic_cast<VisualComponent*>(entry->GetComponent()) : nullptr;
    };
    VisualComponent* empty = control("EmptyLabel");
    ASSERT_NE(empty, nullptr);
    // Where each no-data text was drawn: its middle point.
    std::vector<std::pair<int32_t, int32_t>> drawnAt;
    TextDrawnHook() = [&](const std::string& t) {
        if (t == "尚無走勢資料")
            drawnAt.emplace_back(empty->Left + VCDrawShift::X() + empty->Width / 2,
                                 empty->Top + VCDrawShift::Y() + empty->Height / 2);
    };
    Frame(0);
    TextDrawnHook() = nullptr;
    auto inside = [&](const std::pair<int32_t, int32_t>& point, const char* panel) {
        VisualComponent* c = control(panel);
        return c && c->Left <= point.first && point.first < c->Left + c->Width && c->Top <= point.second &&
               point.second < c->Top + c->Height;
    };
    ASSERT_EQ(drawnAt.size(), 2u);
    EXPECT_TRUE(inside(drawnAt[0], "TWOChartPanel") || inside(drawnAt[1], "TWOChartPanel"));
    EXPECT_TRUE(inside(drawnAt[0], "TXFChartPanel") || inside(drawnAt[1], "TXFChartPanel"));
    for (const auto& point : drawnAt)
        EXPECT_FALSE(inside(point, "TSEChartPanel")) << point.first << "," << point.second;
    client->DeleteSubscriptionsLocked();
    market->Release();
}

TEST_F(MarketScreen, RealTimeMarksShowThroughTheSessionOfATradingDay)
{
    const struct {
        bool tradingDay;
        int hour, minute;
        bool shown;
    } cases[] = { { true, 8, 59, false }, { true, 9, 0, true }, { true, 13, 29, true }, { true, 13, 30, false },
                  { false, 10, 0, false } };
    for (const auto& c : cases) {
        center->isTradingDay = c.tradingDay;
        SetTaiwanClock(c.hour, c.minute);
        view->SetVisible(false);
        view->SetVisible(true);
        view->Update(1.0f); // the marks' first countdown
        auto* mark = dynamic_cast<VCLabel*>(Control("RealLabel0"));
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->Caption, c.shown ? mark->Hint : std::string()) << c.hour << ":" << c.minute;
        EXPECT_FALSE(mark->Hint.empty());
    }
}

TEST_F(MarketScreen, ButtonsOpenTheirPagesInTheMainFrame)
{
    Profile profile(documents + "/");
    Profile::Current = &profile;
    GetFrameHooks() = FrameHooks();
    GetFrameHooks().closeRealtimeClients = [](bool) {};
    GetFrameHooks().closeDetachedWindows = [] {};
    auto* frame = new MainFrameUI();
    ASSERT_TRUE(frame->Create(true));
    Frame(0.05f);
    auto shown = [&] {
        for (const FramePageEntry& entry : frame->Pages())
            if (entry.shown)
                return entry.page->ClassName();
        return std::string();
    };
    // The institutional rankings live in the toplegal page frame (menu button 3).
    MarketUI* market = view;
    const std::pair<std::function<void()>, const char*> buttons[] = {
        { [market] { market->OnTrackButton(nullptr); }, "ToplegalPageframeUI" },
        { [market] { market->OnFullButton(nullptr); }, "IndustryListUI" },
        { [market] { market->OnViewFutureButton(nullptr); }, "FuturesUI" },
        { [market] { market->OnViewButton(nullptr); }, "RiseFallPageframeUI" },
    };
    for (const auto& button : buttons) {
        button.first();
        Frame(0.05f);
        EXPECT_EQ(shown(), button.second);
    }
    frame->Release();
    Frame(0);
    GetFrameHooks() = FrameHooks();
    Profile::Current = nullptr;
}

} // namespace

namespace {

// The weight panel's rows as drawn: each name with the change beside it,
// left half then right half.
std::vector<std::string> DrawnWeightRows(MarketUI& screen, const std::map<std::string, std::string>& names)
{
    VCObject* entry = screen.Controls().FindByName("WeightStockPanel");
    auto* panel = entry ? dynamic_cast<VisualComponent*>(entry->GetComponent()) : nullptr;
    std::vector<std::string> drawn;
    if (!panel)
        return drawn;
    TextDrawnHook() = [&](const std::string& t) { drawn.push_back(t); };
    screen.OnPaintWeightStocks(panel);
    TextDrawnHook() = nullptr;
    std::vector<std::string> shown;
    for (size_t i = 0; i + 1 < drawn.size(); ++i)
        for (const auto& [code, name] : names)
            if (drawn[i] == name) {
                shown.push_back(code + " " + drawn[i + 1]);
                ++i;
                break;
            }
    return shown;
}

// The main page and the detached window list the weight stocks alike at
// every moment, however far apart in the second they were opened.
TEST_F(MarketScreen, TheDetachedWindowListsTheWeightStocksAsTheMainPageDoes)
{
    ASSERT_TRUE(LoadMediaStockTable());
    GetRealtimeStockStore().Clear();
    center->etf0050Codes = { "2317", "2330", "2303", "2454" };
    view->Resize(1920, 1001);
    Frames(0.3f, 2);
    auto* detached = new MarketIndependentUI();
    ASSERT_TRUE(detached->Create(false));
    detached->SetVisible(true);
    detached->Resize(1920, 1001);
    for (int i = 0; i < 10 && (view->WeightRows().empty() || detached->WeightRows().empty()); ++i)
        Frame(0.5f);
    ASSERT_EQ(view->WeightRows().size(), 4u);
    ASSERT_EQ(detached->WeightRows().size(), 4u);
    std::map<std::string, std::string> names;
    for (MarketUI* screen : { view, static_cast<MarketUI*>(detached) })
        for (market::WeightRow& row : screen->MutableWeightRows()) {
            row.id = "sub-" + row.symbol;
            names[row.symbol] = row.name;
        }
    auto quote = [&](const std::string& code, const std::string& price) {
        FeedQuoteThroughStore(code, price + ",1,100,0,20240506103000," + price + "," + price, "110,90,100");
        for (MarketUI* screen : { view, static_cast<MarketUI*>(detached) }) {
            UIMessage message = UIMessage::WithText(QuoteMessage::kQuote, "sub-" + code, 0);
            bool handled = false;
            screen->OnMessage(message, handled);
        }
    };
    for (const auto& [code, price] : std::map<std::string, std::string> {
             { "2317", "98.00" }, { "2330", "103.00" }, { "2303", "96.00" }, { "2454", "101.00" } })
        quote(code, price);
    // The window opened half a second after the page.
    view->Update(0.5f);
    ASSERT_NE(view->TimerValue(MarketUI::TimerWeightSort), detached->TimerValue(MarketUI::TimerWeightSort));
    ++g_now;
    Frame(0.2f);
    // Quotes that turn the order over, each looked at in the frames after.
    const std::pair<const char*, const char*> moves[] = { { "2303", "104.00" }, { "2330", "95.00" },
                                                          { "2317", "102.50" } };
    for (const auto& [code, price] : moves) {
        SCOPED_TRACE(std::string(code) + " " + price);
        quote(code, price);
        for (int frame = 0; frame < 8; ++frame) {
            // The clock runs: a second every five frames.
            if (frame % 5 == 4)
                ++g_now;
            Frame(0.2f);
            const std::vector<std::string> main = DrawnWeightRows(*view, names);
            ASSERT_EQ(main.size(), 4u);
            EXPECT_EQ(DrawnWeightRows(*detached, names), main) << frame;
        }
    }
    detached->Release();
    GetRealtimeStockStore().Clear();
    StockPreset::Table().Clear();
}

} // namespace
