// The market K-line screen's sub-charts, intraday chart, cursors, tick list
// and legends on its shipped layout and a real GL display: pixels where the
// colours and clips matter, tables for the minute slots, picking and texts.
#include "DialogFixture.h"

#include "datacenter/GameCenter.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/NydraExponentStompClient.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/marketkline/MarketBigKUI.h"
#include "support/DrawnTexts.h"
#include "ui/ChartPalette.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

uint32_t Channel(uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }
uint32_t Red(uint32_t p) { return Channel(p, 0); }
uint32_t Green(uint32_t p) { return Channel(p, 8); }
uint32_t Blue(uint32_t p) { return Channel(p, 16); }
bool Black(uint32_t p) { return Red(p) < 8 && Green(p) < 8 && Blue(p) < 8; }
bool Reddish(uint32_t p) { return Red(p) > 40 && Red(p) > 2 * Green(p) && Red(p) > 2 * Blue(p); }
bool Greenish(uint32_t p) { return Green(p) > 40 && Green(p) > 2 * Red(p) && Green(p) > 2 * Blue(p); }

struct MarketBigKCharts : DialogTest {
    std::unique_ptr<GameCenter> center;
    MarketBigKUI* view { nullptr };

    void SetUp() override
    {
        DialogTest::SetUp();
        if (HasFatalFailure())
            return;
        center = std::make_unique<GameCenter>(nullptr, nullptr);
        MainFrameUI::SetDataCenter(center.get());
        view = new MarketBigKUI(MarketBigKUI::kTseCode);
        ASSERT_TRUE(view->Create(false));
        view->SetVisible(true);
        view->minuteReload = false;
    }
    void TearDown() override
    {
        if (view)
            view->Release();
        if (manager)
            manager->Update(0);
        MainFrameUI::SetDataCenter(nullptr);
        DialogTest::TearDown();
    }
    // Puts a panel inside the 256 x 256 test surface.
    VisualComponent* Place(const std::string& name, int32_t x, int32_t y, int32_t w, int32_t h)
    {
        VisualComponent* panel = view->Control(name);
        EXPECT_NE(panel, nullptr) << name;
        if (panel) {
            panel->Left = x;
            panel->Top = y;
            panel->Width = w;
            panel->Height = h;
        }
        return panel;
    }
    // Bars all in the window, `step` pixels apart.
    void SetBars(std::vector<BigKBar> bars, float step)
    {
        view->bars = std::move(bars);
        view->visibleBars = int32_t(view->bars.size());
        view->barStep = step;
        view->ScrollBar()->Max = 0;
        view->ScrollBar()->Position = 0;
    }
    template<typename Paint>
    void Draw(Paint paint)
    {
        display->Clear(0xFF000000);
        display->BeginFrame();
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
        paint();
        display->EndFrame();
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
    }
    static BigKBar Minute(int32_t slot, float close)
    {
        BigKBar m;
        m.minuteSlot = slot;
        m.open = m.high = m.low = m.close = m.averagePrice = close;
        return m;
    }
};

// The intraday chart: a line that crosses the reference changes colour on
// it, and the fill's alpha runs from 0 at the reference to 255 at the edge.
TEST_F(MarketBigKCharts, IntradayLineAndFillAroundTheReference)
{
    VisualComponent* panel = Place("RealTimePanel", 0, 20, 240, 200);
    view->referencePrice = 100;
    view->realtimeScale.realtimeTop = 110;
    view->realtimeScale.realtimeBottom = 90;
    view->realtimeScale.realtimePriceLabels.clear();
    view->realtimeScale.realtimeTimeLabels.clear();
    view->realtimeScale.realtimeHighIndex = view->realtimeScale.realtimeLowIndex = -1;
    // From 95 (below) at the first minute to 105 (above) at the day's end:
    // the crossing lies halfway.
    view->intradayMinutes = { Minute(60, 95), Minute(16200, 105) };
    for (BigKBar& m : view->intradayMinutes)
        m.averagePrice = 100; // the average line along the reference, clear of the price line
    Draw([&] { view->PaintRealtime(panel); });
    const float x0 = (60 + 0.005f) * 240 / 16200, x1 = (16200 + 0.005f) * 240 / 16200;
    auto lineY = [&](float x) { return 20 + (110 - (95 + 10 * (x - x0) / (x1 - x0))) * 10; };
    auto around = [&](float x, bool (*test)(uint32_t)) {
        for (int dy = -2; dy <= 2; ++dy)
            if (test(ctx->ReadPixel(int(x), int(lineY(x)) + dy)))
                return true;
        return false;
    };
    const float xc = (x0 + x1) / 2;
    EXPECT_TRUE(around(xc - 30, Greenish));
    EXPECT_FALSE(around(xc - 30, Reddish));
    EXPECT_TRUE(around(xc + 30, Reddish));
    EXPECT_FALSE(around(xc + 30, Greenish));

    // Every minute at the top: the fill is opaque at the top edge and clear
    // at the reference line.
    view->intradayMinutes.clear();
    for (int32_t slot = 60; slot <= 16200; slot += 60)
        view->intradayMinutes.push_back(Minute(slot, 110));
    Draw([&] { view->PaintRealtime(panel); });
    const uint32_t top = ctx->ReadPixel(120, 22), nearReference = ctx->ReadPixel(120, 117);
    EXPECT_GT(Red(top), 200u);
    EXPECT_LT(Red(nearReference), 30u);
    EXPECT_TRUE(Black(ctx->ReadPixel(120, 160))); // nothing below the reference
}

TEST_F(MarketBigKCharts, KdZonesStartAtTheCrossingAndJStaysInThePanel)
{
    VisualComponent* panel = Place("VolumePanel", 8, 40, 200, 120);
    view->subChartKind = MarketBigKUI::KindKdj;
    // K = D (so J = K) from 70 to 90 over one 100-pixel step: the crossing
    // of 80 lies halfway between the bar centres.
    std::vector<BigKBar> bars(2);
    bars[0].kdK = bars[0].kdD = 70;
    bars[1].kdK = bars[1].kdD = 90;
    SetBars(bars, 100);
    Draw([&] { view->PaintSubChart(panel); });
    const float y80 = 40 + (110 - 80) * 120 / 120.0f;
    const int xc = 8 + 100; // halfway between the centres 58 and 158
    EXPECT_TRUE(Reddish(ctx->ReadPixel(xc + 30, int(y80) - 4)));
    EXPECT_TRUE(Black(ctx->ReadPixel(xc - 30, int(y80) - 4)));

    // J far beyond 110 is cut at the panel's top edge.
    bars[0].kdK = 100;
    bars[0].kdD = 50; // J = 200
    bars[1] = bars[0];
    SetBars(bars, 100);
    Draw([&] { view->PaintSubChart(panel); });
    bool inside = false;
    for (int y = 40; y < 48; ++y)
        inside = inside || !Black(ctx->ReadPixel(100, y));
    EXPECT_TRUE(inside);
    for (int y = 20; y < 39; ++y)
        EXPECT_TRUE(Black(ctx->ReadPixel(100, y))) << y;
}

// The KDJ chart keeps its curves, zones and dividers while nothing they are
// drawn from changes: a bar's K or D changed in place and a period mark each
// show in the next frame, and putting them back gives the first picture.
TEST_F(MarketBigKCharts, TheKdjChartShowsWhatChangedSinceItsLastFrame)
{
    VisualComponent* panel = Place("VolumePanel", 8, 40, 200, 120);
    view->subChartKind = MarketBigKUI::KindKdj;
    std::vector<BigKBar> bars(10);
    for (BigKBar& bar : bars)
        bar.kdK = bar.kdD = 50;
    SetBars(bars, 20);
    auto picture = [&] {
        Draw([&] { view->PaintSubChart(panel); });
        return ctx->ReadRect(0, 0, ctx->Width(), ctx->Height());
    };
    const std::vector<uint8_t> first = picture();
    EXPECT_TRUE(picture() == first);
    const struct Change {
        const char* what;
        std::function<void(BigKBar&)> change, back;
    } changes[] = {
        { "K", [](BigKBar& b) { b.kdK = 90; }, [](BigKBar& b) { b.kdK = 50; } },
        { "D", [](BigKBar& b) { b.kdD = 10; }, [](BigKBar& b) { b.kdD = 50; } },
        { "period mark", [](BigKBar& b) { b.axisLabel = "05"; }, [](BigKBar& b) { b.axisLabel.clear(); } },
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.change(view->bars[5]);
        EXPECT_TRUE(picture() != first);
        c.back(view->bars[5]);
        EXPECT_TRUE(picture() == first);
    }
}

TEST_F(MarketBigKCharts, RsiZoneStartsAtTheInterpolatedCrossing)
{
    VisualComponent* panel = Place("VolumePanel", 8, 40, 200, 100);
    view->subChartKind = MarketBigKUI::KindRsi;
    view->kScale.rsiMax = 100;
    view->kScale.rsiMin = 0;
    std::vector<BigKBar> bars(2);
    bars[0].rsi3 = bars[0].rsi6 = 70;
    bars[1].rsi3 = bars[1].rsi6 = 90;
    SetBars(bars, 100);
    Draw([&] { view->PaintSubChart(panel); });
    const int y80 = 40 + 20;
    EXPECT_TRUE(Reddish(ctx->ReadPixel(108 + 30, y80 - 3)));
    EXPECT_TRUE(Black(ctx->ReadPixel(108 - 30, y80 - 3)));
}

// Closes 100, 98, 97 falling (flag -1), then 101 rising (+1): the new box
// spans 97 to 101 in red, and a green box from 97 to 98 covers its foot.
TEST_F(MarketBigKCharts, BreakoutBoxesAtATurn)
{
    VisualComponent* panel = Place("VolumePanel", 8, 20, 200, 200);
    view->subChartKind = MarketBigKUI::KindBreakout;
    view->kScale.priceTop = 110;
    view->kScale.priceBottom = 90;
    std::vector<BigKBar> bars(4);
    const float closes[4] = { 100, 98, 97, 101 };
    const int32_t flags[4] = { 0, -1, -1, 1 };
    for (size_t i = 0; i < 4; ++i) {
        bars[i].close = closes[i];
        bars[i].breakout = flags[i];
    }
    SetBars(bars, 50);
    Draw([&] { view->PaintSubChart(panel); });
    auto y = [](float v) { return int(20 + (110 - v) * 10); };
    const int x3 = 8 + 175, x1 = 8 + 75, x0 = 8 + 25;
    EXPECT_TRUE(Reddish(ctx->ReadPixel(x3, y(100))));
    EXPECT_TRUE(Greenish(ctx->ReadPixel(x3, y(97.5f))));
    EXPECT_TRUE(Greenish(ctx->ReadPixel(x1, y(99))));
    EXPECT_TRUE(Black(ctx->ReadPixel(x0, y(99)))); // the first bar of the list has no box
}

// The main chart keeps what its bar loop made while nothing it reads
// changes: a bar changed in place, a period mark's text, an overlay
// switched on and a series' colour each show in the next frame, and putting
// them back gives the picture before again.
TEST_F(MarketBigKCharts, TheMainChartShowsWhatChangedSinceItsLastFrame)
{
    ChartPalette::Instance().Load(); // the series' colours
    VisualComponent* chart = Place("ChartPanel", 8, 8, 200, 200);
    view->kScale.priceTop = 110;
    view->kScale.priceBottom = 90;
    std::vector<BigKBar> bars(20);
    for (BigKBar& bar : bars) {
        bar.open = 100;
        bar.high = 104;
        bar.low = 96;
        bar.close = 102;
    }
    bars[10].axisLabel = "05"; // a month's first bar: a divider and its date under the chart
    SetBars(bars, 10);
    auto picture = [&] {
        Draw([&] { view->PaintMainChart(chart); });
        return ctx->ReadRect(0, 0, ctx->Width(), ctx->Height());
    };
    auto pixel = [&](const std::vector<uint8_t>& p, int x, int y) {
        const uint8_t* c = &p[(size_t(y) * size_t(ctx->Width()) + size_t(x)) * 4];
        return uint32_t(c[0]) | uint32_t(c[1]) << 8 | uint32_t(c[2]) << 16;
    };
    const int x15 = 8 + 155, y101 = 8 + (110 - 101) * 10; // bar 15's body
    const std::vector<uint8_t> first = picture();
    EXPECT_TRUE(Reddish(pixel(first, x15, y101)));
    EXPECT_TRUE(picture() == first);

    view->bars[15].open = 102; // the bar turns falling in place
    view->bars[15].close = 100;
    EXPECT_TRUE(Greenish(pixel(picture(), x15, y101)));
    view->bars[15].open = 100;
    view->bars[15].close = 102;
    EXPECT_TRUE(picture() == first);

    view->bars[10].axisLabel = "06";
    EXPECT_TRUE(picture() != first);
    view->bars[10].axisLabel = "05";
    EXPECT_TRUE(picture() == first);

    for (BigKBar& bar : view->bars)
        bar.ema23 = 107;
    EXPECT_TRUE(picture() == first); // the series without its switch draws nothing
    view->OverlayBox(2)->Visible = true; // as the normal mode shows it
    view->OverlayBox(2)->Checked = true;
    const std::vector<uint8_t> withEma = picture();
    const int y107 = 8 + (110 - 107) * 10; // the line lies on a pixel's edge: either row
    EXPECT_FALSE(Black(pixel(withEma, x15, y107)) && Black(pixel(withEma, x15, y107 - 1)));
    const VCColor ema = ChartPalette::Instance().Get(ChartPalette::kEma23);
    ChartPalette::Instance().Set(ChartPalette::kEma23, { 1, 0, 1, 1 }); // a colour changed, no bar
    const std::vector<uint8_t> magenta = picture();
    const uint32_t line = Black(pixel(magenta, x15, y107)) ? pixel(magenta, x15, y107 - 1) : pixel(magenta, x15, y107);
    EXPECT_TRUE(Red(line) > 200 && Green(line) < 40 && Blue(line) > 200) << std::hex << line;
    ChartPalette::Instance().Set(ChartPalette::kEma23, ema);
    EXPECT_TRUE(picture() == withEma);
    view->OverlayBox(2)->Checked = false;
    EXPECT_TRUE(picture() == first);
    ChartPalette::Instance().Reset();
}

TEST_F(MarketBigKCharts, VolumeAndAmountLabels)
{
    const std::string unit = GetText(36);
    struct Case {
        int32_t value;
        bool withUnit;
        std::string text;
    };
    for (const Case& c : { Case { 100, true, "100" + unit }, Case { 75, true, "75" + unit }, Case { 0, true, "0" },
                           Case { 100, false, "100" }, Case { 25, false, "25" } }) {
        view->variant.volumeUnit = c.withUnit;
        EXPECT_EQ(view->VolumeLabel(c.value), c.text) << c.value;
    }
    EXPECT_EQ(MarketBigKUI::AmountLabel(3500000), "35.0" + unit);
    EXPECT_EQ(MarketBigKUI::AmountLabel(-3500000), "-35.0" + unit);
    EXPECT_EQ(MarketBigKUI::AmountLabel(0), "0.0");
    EXPECT_EQ(MarketBigKUI::AmountLabel(std::nan("")), "0.0");
}

// Geometry only: the zero volume maximum draws nothing and every kind
// paints on an empty and a full list without touching memory it must not.
TEST_F(MarketBigKCharts, EveryKindPaintsAndEmptyScalesDrawNoBars)
{
    VisualComponent* panel = Place("VolumePanel", 8, 20, 200, 200);
    std::vector<BigKBar> bars(30);
    for (size_t i = 0; i < bars.size(); ++i) {
        bars[i].close = 100 + float(i % 5);
        bars[i].axisLabel = i % 7 == 0 ? "05" : "";
    }
    SetBars(bars, 10);
    view->kScale = {};
    view->kScale.dmiMax = -999999;
    view->kScale.dmiMin = 999999; // no positive DMI value in the window
    for (int32_t kind = -1; kind <= 11; ++kind) {
        view->subChartKind = kind;
        Draw([&] { view->PaintSubChart(panel); });
        // Nothing inside the panel but grid lines: no bar, box or line.
        for (int x = 20; x < 200; x += 17) {
            const uint32_t p = ctx->ReadPixel(x, 20 + 37);
            EXPECT_FALSE(Reddish(p) || Greenish(p)) << kind << " " << x;
        }
    }
    view->bars.clear();
    Draw([&] { view->PaintSubChart(panel); });
    EXPECT_TRUE(Black(ctx->ReadPixel(100, 21)));
}

TEST_F(MarketBigKCharts, MinuteSlotsOfTheSeries)
{
    view->referencePrice = 100;
    view->BuildTickListFrom({
        "20240506085900,100,1,x,0,1",          // dates the day only
        "20240506090030,100.5,1,x,1000000000,1", // 09:01
        "20240506090045,101,1,x,1500000000,1",
        "20240506090050,100,1,x,2000000000,1",
        "20240506132910,102,1,x,5000000000,1", // 13:30
        "20240506134500,103,1,x,7500000000,1", // 13:30 as well
        "20240506140000,104,1,x,9000000000,1", // dropped
    });
    view->RebuildRealtimeSeries();
    ASSERT_EQ(view->intradayMinutes.size(), 2u);
    const BigKBar& first = view->intradayMinutes[0];
    EXPECT_EQ(first.minuteSlot, 60);
    EXPECT_EQ(first.shortLabel, "09:01");
    EXPECT_FLOAT_EQ(first.open, 100.5f);
    EXPECT_FLOAT_EQ(first.high, 101);
    EXPECT_FLOAT_EQ(first.low, 100);
    EXPECT_FLOAT_EQ(first.close, 100);
    EXPECT_EQ(first.tickCount, 3);
    EXPECT_FLOAT_EQ(first.priceSum, 301.5f);
    EXPECT_DOUBLE_EQ(first.amount, 20);
    const BigKBar& last = view->intradayMinutes[1];
    EXPECT_EQ(last.minuteSlot, 16200);
    EXPECT_EQ(last.shortLabel, "13:30");
    EXPECT_FLOAT_EQ(last.close, 103);
    EXPECT_DOUBLE_EQ(last.amount, 55);
    EXPECT_EQ(last.tickCount, 1); // the 13:45 tick is the closing one: it corrects 13:29:10
    EXPECT_FLOAT_EQ(last.averagePrice, (301.5f + 103) / 4);
    EXPECT_EQ(view->FindRealtimeMinute(16200), 1);
    EXPECT_EQ(view->FindRealtimeMinute(120), -1);
    // The header follows the newest minute.
    ASSERT_NE(view->RealtimeDescription(0), nullptr);
    EXPECT_EQ(view->RealtimeDescription(0)->Document.size(), 3u);

    // One tick only: no minute, the texts keep what they showed.
    view->BuildTickListFrom({ "20240506090030,100.5,1,x,1000000000,1" });
    view->RebuildRealtimeSeries();
    EXPECT_TRUE(view->intradayMinutes.empty());
    EXPECT_EQ(view->RealtimeDescription(0)->Document.size(), 3u);
}

TEST_F(MarketBigKCharts, PickingBarsAndMinutes)
{
    std::vector<BigKBar> bars(10);
    for (size_t i = 0; i < bars.size(); ++i) {
        bars[i].close = 100 + float(i);
        bars[i].longLabel = i == 9 ? "2021/03/05 10:15" : "2021/03/05";
    }
    SetBars(bars, 10);
    view->kScale.priceTop = 120;
    view->kScale.priceBottom = 90;
    struct Pick {
        int32_t x;
        bool on;
        int32_t index;
    };
    for (const Pick& p : { Pick { 10, false, 0 }, Pick { 0, false, 0 }, Pick { 15, true, 1 }, Pick { 95, true, 9 },
                           Pick { 100, false, 0 } }) {
        view->cursorOn = false;
        view->kCursorIndex = 0;
        view->OnKChartDoubleClick(nullptr, 0, p.x, 10);
        EXPECT_EQ(view->cursorOn, p.on) << p.x;
        EXPECT_EQ(view->kCursorIndex, p.index) << p.x;
    }
    EXPECT_EQ(view->kCursorDateText, "03/05 10:15");
    EXPECT_EQ(view->kCursorX, 95);
    EXPECT_EQ(view->pendingLegendBar, 9);
    view->cursorOn = true;
    view->OnKChartPointerMove(nullptr, 45, 0);
    EXPECT_EQ(view->kCursorDateText, "2021/03/05");
    // A pending bar the list lost is dropped at the next update.
    view->bars.resize(2);
    view->Update(0.01f);
    EXPECT_EQ(view->pendingLegendBar, -1);
    // A double click switches the cursor off.
    view->OnKChartDoubleClick(nullptr, 0, 15, 10);
    EXPECT_FALSE(view->cursorOn);

    // Minutes: the band of half a minute, the ends, and negative slots.
    VisualComponent* panel = view->Control("RealTimePanel");
    ASSERT_NE(panel, nullptr);
    panel->Width = 270; // one minute a pixel
    view->realtimeScale.realtimeTop = 110;
    view->realtimeScale.realtimeBottom = 90;
    view->intradayMinutes = { Minute(-120, 100), Minute(600, 101), Minute(1200, 102) };
    struct MinutePick {
        int32_t x;
        bool on;
        int32_t index;
    };
    for (const MinutePick& p : { MinutePick { 10, true, 1 }, MinutePick { 9, true, 1 }, MinutePick { 0, true, 1 },
                                 MinutePick { 200, true, 2 }, MinutePick { 15, false, 0 } }) {
        view->realtimeCursorOn = false;
        view->realtimeCursorIndex = 0;
        view->OnRealtimeDoubleClick(nullptr, 0, p.x, 10);
        EXPECT_EQ(view->realtimeCursorOn, p.on) << p.x;
        EXPECT_EQ(view->realtimeCursorIndex, p.index) << p.x;
    }
    view->realtimeCursorOn = false;
    view->OnRealtimeDoubleClick(nullptr, 0, 20, 10);
    EXPECT_EQ(view->realtimeCursorTimeText, "");
    EXPECT_EQ(view->pendingHeaderMinute, 2);
    view->intradayMinutes.resize(1);
    view->Update(0.01f);
    EXPECT_EQ(view->pendingHeaderMinute, -1);
}

// The arrow keys through the window's key path step a shown intraday
// cursor a minute, its drawn time and price tags with it; without the
// cursor they are not the chart's.
TEST_F(MarketBigKCharts, TheArrowKeysStepTheIntradayCursorAMinute)
{
    view->referencePrice = 100;
    view->BuildTickListFrom({
        "20240506085900,100,1,x,0,1",
        "20240506090030,100.5,1,x,1000000000,1", // 09:01
        "20240506090130,101.5,1,x,2000000000,1", // 09:02
        "20240506090230,102.5,1,x,3000000000,1", // 09:03
    });
    // As the index feed's refresh builds them.
    view->RebuildRealtimeSeries();
    view->BuildRealtimeScale();
    ASSERT_EQ(view->intradayMinutes.size(), 3u);
    const auto drawn = [&](const char* time, const char* price) {
        manager->Update(0.01f);
        const DrawnFrame frame = DrawFrameTextColours(*display, *manager);
        EXPECT_TRUE(frame.Has(time)) << time << " in " << frame.Joined();
        EXPECT_TRUE(frame.Has(price)) << price << " in " << frame.Joined();
    };
    Key(VKey::Left);
    EXPECT_FALSE(view->realtimeCursorOn);
    // The intraday chart as the screen shows it, with the tick list under it.
    VisualComponent* panel = view->Control("RealTimePanel");
    ASSERT_TRUE(panel && panel->Visible);
    const int32_t x = panel->Left + (120 * panel->Width + view->SessionSeconds() / 2) / view->SessionSeconds();
    const int32_t y = panel->Top + panel->Height / 2;
    manager->HandleInput(UIManager::PointerMove, x, y);
    manager->HandleInput(UIManager::LeftDoubleClick, x, y);
    ASSERT_TRUE(view->realtimeCursorOn);
    drawn("09:02", "101.50");
    Key(VKey::Right);
    drawn("09:03", "102.50");
    Key(VKey::Right);
    drawn("09:03", "102.50");
    for (int i = 0; i < 3; ++i)
        Key(VKey::Left);
    drawn("09:01", "100.50");
}

TEST_F(MarketBigKCharts, HeaderAndLegendTexts)
{
    view->referencePrice = 100;
    BigKBar m = Minute(60, 100);
    m.shortLabel = "09:01";
    m.amount = 12.5;
    const std::string flat = view->RealtimeHeaderLine(m);
    EXPECT_NE(flat.find(GetText(115, "#ffffff", "100.00 0.00(0.00%)")), std::string::npos) << flat;
    m.close = 101.5f;
    EXPECT_NE(view->RealtimeHeaderLine(m).find(GetText(115, "#e13b3b", "101.50 +1.50(+1.50%)" + GetText(1))),
              std::string::npos);
    m.close = 99;
    EXPECT_NE(view->RealtimeHeaderLine(m).find(GetText(115, "#31a931", "99.00 -1.00(-1.00%)" + GetText(2))),
              std::string::npos);
    view->referencePrice = 0; // no percent, and nothing that is not a number
    const std::string noReference = view->RealtimeHeaderLine(m);
    EXPECT_EQ(noReference.find('%'), std::string::npos);
    EXPECT_EQ(noReference.find("inf"), std::string::npos);
    EXPECT_EQ(noReference.find("nan"), std::string::npos);

    BigKBar bar;
    bar.shortLabel = "05/06";
    bar.open = bar.high = bar.low = bar.close = 17000;
    bar.ma5 = 16990;
    bar.bias20 = 1.25f;
    for (int i = 0; i < MarketBigKUI::kOverlayBoxes; ++i)
        view->OverlayBox(i)->Checked = i == 0;
    const std::string overlay = view->OverlayLegendLine(bar, nullptr);
    EXPECT_NE(overlay.find(GetText(110, 17000.0)), std::string::npos); // close = open: flat
    EXPECT_NE(overlay.find(GetText(7201, GetText(7001), 5, GetText(3), 16990.0)), std::string::npos);
    BigKBar before = bar;
    before.ma5 = 16980;
    EXPECT_NE(view->OverlayLegendLine(bar, &before).find(GetText(1)), std::string::npos);

    struct Kind {
        int32_t kind;
        bool empty;
    };
    for (const Kind& k : { Kind { MarketBigKUI::KindForeign, true }, Kind { MarketBigKUI::KindInvestment, true },
                           Kind { MarketBigKUI::KindDealer, true }, Kind { MarketBigKUI::KindBreakout, true },
                           Kind { MarketBigKUI::KindBias, false }, Kind { MarketBigKUI::KindKdj, false } }) {
        view->subChartKind = k.kind;
        EXPECT_EQ(view->SubChartLegendLine(bar, nullptr).empty(), k.empty) << k.kind;
    }
    view->subChartKind = MarketBigKUI::KindBias;
    EXPECT_NE(view->SubChartLegendLine(bar, nullptr).find("color=\"" + GetText(7033) + "\">1.25%"),
              std::string::npos);
    // The futures screens' volume legend: the contract volume, no unit.
    view->subChartKind = MarketBigKUI::KindVolume;
    bar.volume = 1234;
    bar.amount = 12.5;
    EXPECT_EQ(view->SubChartLegendLine(bar, nullptr).rfind(GetText(138, 12.5), 0), 0u);
    view->variant.volumeUnit = false;
    EXPECT_EQ(view->SubChartLegendLine(bar, nullptr).rfind(GetText(122, GetText(16, 1234)), 0), 0u);
    view->variant.volumeUnit = true;
    bar.foreignAmount = -3500000;
    view->subChartKind = MarketBigKUI::KindForeign;
    EXPECT_EQ(view->SubChartLegendLine(bar, nullptr), GetText(53) + "-35.00" + GetText(36) + " ");
}

TEST_F(MarketBigKCharts, InformationLineShowsTheEstimateOnlyWhenLarger)
{
    view->referencePrice = 100;
    view->openPrice = 101;
    view->dayHigh = 102;
    view->dayLow = 99;
    view->intradayMinutes = { Minute(60, 101) };
    view->intradayMinutes[0].dayAmount = 150000000000.0;
    view->totalAmount = 1500;
    for (double estimate : { 0.0, 1000.0, 3000.0 }) {
        view->estimatedAmount = estimate;
        view->BuildRealtimeInfo();
        const TextLines& lines = view->RealtimeDescription(1)->Document;
        const bool shown = lines.size() == 4 && lines[2].find("#FFDD00") != std::string::npos &&
                           lines[2].find(GetText(8228)) != std::string::npos;
        EXPECT_EQ(shown, estimate > 1500) << estimate;
    }
}

// A feed that appends ticks adds rows at the top of both lists; the rows
// are the same as a full rebuild gives.
TEST_F(MarketBigKCharts, TickListsGrowWithTheFeed)
{
    NydraExponentStompClient* client = GetNydraExponentStompClient();
    ASSERT_NE(client, nullptr);
    client->DeleteSubscriptionsLocked();
    view->subscriptionId = "sub-7";
    auto publish = [&](const std::string& price, const std::string& stamp, const std::string& traded) {
        client->OnMessage("sub-7", view->feedDestination,
                          R"({"content":"{\"data\":\")" + price + ",1,3," + traded + "," + stamp +
                              R"(,17000\",\"open\":\"17000\",\"high\":\"17100\",\"low\":\"16900\",)"
                              R"(\"previousClose\":\"17000\"}"})");
        UIMessage message = UIMessage::WithText(MarketBigKUI::kMsgIndexFeed, "sub-7", 0);
        bool handled = false;
        view->OnMessage(message, handled);
    };
    publish("17001.00", "20240506090005", "100000000");
    publish("17002.00", "20240506090105", "300000000");
    ASSERT_EQ(view->MatchList()->Items.size(), 8u);
    publish("17003.00", "20240506090205", "600000000");
    publish("17003.00", "20240506090205", "600000000"); // the same time again: no row
    const std::vector<std::string> grown = view->MatchList()->ShownItems();
    ASSERT_EQ(grown.size(), 12u);
    EXPECT_EQ(grown[0], "09:02:05");
    EXPECT_EQ(view->FullList()->ShownItems(), grown);
    ASSERT_EQ(view->intradayMinutes.size(), 2u);
    EXPECT_FLOAT_EQ(view->intradayMinutes.back().close, 17003);
    const std::vector<BigKBar> extended = view->intradayMinutes;
    view->BuildTickListFrom({ "20240506090005,17001.00,1,3,100000000,1", "20240506090105,17002.00,1,3,300000000,2",
                              "20240506090205,17003.00,1,3,600000000,3" });
    EXPECT_EQ(view->MatchList()->ShownItems(), grown);
    // The series the feed extended is the one a rebuild from every tick gives.
    view->RebuildRealtimeSeries();
    ASSERT_EQ(view->intradayMinutes.size(), extended.size());
    for (size_t i = 0; i < extended.size(); ++i) {
        EXPECT_EQ(view->intradayMinutes[i].minuteSlot, extended[i].minuteSlot);
        EXPECT_EQ(view->intradayMinutes[i].tickCount, extended[i].tickCount);
        EXPECT_FLOAT_EQ(view->intradayMinutes[i].close, extended[i].close);
        EXPECT_DOUBLE_EQ(view->intradayMinutes[i].amount, extended[i].amount);
        EXPECT_FLOAT_EQ(view->intradayMinutes[i].averagePrice, extended[i].averagePrice);
    }
    // A short line and an empty day leave the lists as they were.
    publish("17004.00", "2024", "1");
    EXPECT_EQ(view->MatchList()->ShownItems(), grown);
    client->DeleteSubscriptionsLocked();
}

} // namespace
