#include "screens/convertiblebond/AnalyseCBUI.h"
#include "screens/convertiblebond/CBLegendTexts.h"
#include "screens/convertiblebond/CBPanelPainters.h"

#include "engine/files/IFileSystem.h"
#include "engine/tables/StringPreset.h"

#include "PaneTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace cbpanel;

// The display texts of the shipped table, loaded per test and cleared after.
struct CbTexts {
    bool Load()
    {
        if (GetFileSystem()->ChangeDir("media") != 0)
            return false;
        StringPreset::Table().Clear();
        const bool loaded = StringPreset::LoadDefault();
        GetFileSystem()->ChangeDir("..");
        return loaded;
    }
    ~CbTexts() { StringPreset::Table().Clear(); }
};

BondBar CbBar(float open, float high, float low, float close)
{
    BondBar b;
    b.open = open;
    b.high = high;
    b.low = low;
    b.close = close;
    return b;
}

Window CbWindow(int32_t first, int32_t count, float barWidth = 20)
{
    return Window { first, count, barWidth, float(count) * barWidth };
}

TEST(CBScales, VolumeTopsRoundUpToTheNextUnit)
{
    const std::pair<int32_t, int32_t> cases[] = { { 0, 100 }, { 950, 1000 }, { 999, 1000 }, { 1000, 2000 },
                                                   { 12345, 13000 } };
    for (const auto& c : cases)
        EXPECT_EQ(RoundedVolumeTop(c.first), c.second) << c.first;
}

TEST(CBScales, RangesOfTheBarsInView)
{
    std::vector<BondBar> bars(4, CbBar(10, 10, 10, 10)); // a flat range
    bars[1].high = 12;
    bars[2].high = 12; // a later equal high does not move the mark
    bars[3].low = 9;
    bars[2].mainforceTotal = -700;
    bars[3].mainforceTotal = 300;
    bars[1].bias = 2.5f;
    bars[2].bondOpen = bars[2].bondClose = 101;
    bars[2].bondHigh = 103;
    bars[2].bondLow = 100;
    bars[3].bondMa20 = 110; // a filled bond average widens the bond range
    bars[3].volume = 999;
    Scales s;
    ComputeScales(bars, CbWindow(0, 4), s);
    EXPECT_EQ(s.highestBarOffset, 1);
    EXPECT_EQ(s.lowestBarOffset, 3);
    EXPECT_GT(s.priceTop, 12.0f);
    EXPECT_LT(s.priceBottom, 9.0f);
    EXPECT_EQ(s.volumeTop, 1000);
    EXPECT_TRUE(s.bondInView);
    EXPECT_EQ(s.bondHighestBarOffset, 2);
    EXPECT_EQ(s.bondLowestBarOffset, 2);
    EXPECT_FLOAT_EQ((s.bondTop + s.bondBottom) / 2, float((110 + 100) / 2 + 1));
    EXPECT_GE(s.bondTop, 110.0f);
    EXPECT_EQ(s.institutional[2 * SeriesMainForce], 700);
    EXPECT_EQ(s.institutional[2 * SeriesMainForce + 1], -700);
    EXPECT_EQ(s.institutional[2 * SeriesForeign], 0);
    EXPECT_FLOAT_EQ(s.biasTop, 3);
    EXPECT_FLOAT_EQ(s.biasBottom, -3);

    // A flat range still gets a positive height.
    ComputeScales(std::vector<BondBar>(3, CbBar(10, 10, 10, 10)), CbWindow(0, 3), s);
    EXPECT_GT(s.priceTop - s.priceBottom, 0.0f);

    // No bar in view: the starting values; the bond axis centred at 500000.
    ComputeScales(bars, Window { 0, 4, 20, -100 }, s);
    EXPECT_FALSE(s.bondInView);
    EXPECT_FLOAT_EQ((s.bondTop + s.bondBottom) / 2, kNoBondCentre);
    EXPECT_GT(s.bondTop, s.bondBottom);
    EXPECT_EQ(s.volumeTop, 100);
    EXPECT_FLOAT_EQ(s.biasTop, 101);
}

// A bond price of a hostile reply (past 2^31, past any price, infinite)
// centres the bond axis without a conversion past an integer's range, and
// the axis holds every finite price.
TEST(CBScales, HugeBondPricesKeepTheBondAxisAboutThem)
{
    for (const float high : { 120.0f, 1e9f, 3e9f, 1e15f, 1e30f, INFINITY, NAN }) {
        SCOPED_TRACE(high);
        std::vector<BondBar> bars(2, CbBar(10, 10, 10, 10));
        bars[0].bondHigh = high;
        bars[0].bondLow = 100;
        bars[1].bondHigh = 110;
        bars[1].bondLow = 100;
        Scales s;
        ComputeScales(bars, CbWindow(0, 2), s);
        EXPECT_TRUE(s.bondInView);
        if (std::isfinite(high)) {
            EXPECT_GE(s.bondTop, high);
            EXPECT_LE(s.bondBottom, 100.0f);
        }
    }
}

TEST(CBScales, MilestoneWindows)
{
    std::vector<BondBar> bars(20);
    for (size_t i = 0; i < bars.size(); ++i) {
        char day[16];
        std::snprintf(day, sizeof day, "2024-05-%02d", int(i + 1));
        bars[i].dateText = day;
    }
    const Window window = CbWindow(2, 15); // days 03 to 17 in view
    MilestoneDates dates;
    dates.approval = "2024-05-04";  // the second visible bar
    dates.listing = "2024-05-17";   // the last visible bar
    dates.receive = "2024-05-30";   // not in view
    dates.bidBegin = "2024-04-20";  // begins before the view
    dates.bidEnd = "2024-05-06";
    const auto bands = FindMilestoneBands(bars, window, dates);
    EXPECT_EQ(bands[MilestoneApproval].marked, 1);
    EXPECT_EQ(bands[MilestoneApproval].start, 0);
    EXPECT_EQ(bands[MilestoneApproval].end, 6);
    EXPECT_EQ(bands[MilestoneListing].marked, 14);
    EXPECT_EQ(bands[MilestoneListing].start, 9);
    EXPECT_EQ(bands[MilestoneListing].end, 14);
    EXPECT_EQ(bands[MilestoneReceive].marked, -1);
    EXPECT_EQ(bands[MilestoneEffective].marked, -1);
    EXPECT_EQ(bands[MilestoneBidding].marked, 0); // starts at the first bar in view
    EXPECT_EQ(bands[MilestoneBidding].start, 0);
    EXPECT_EQ(bands[MilestoneBidding].end, 8); // day 06 is offset 3, plus five

    // A bidding period that has not begun in view draws nothing.
    dates.bidBegin = "2024-06-01";
    dates.bidEnd = "2024-06-05";
    EXPECT_EQ(FindMilestoneBands(bars, window, dates)[MilestoneBidding].marked, -1);
}

// Panels on a real GL context: "VolumePanel" at (40, 20) 400 x 200, plot
// from 20 below its top, 160 high; 20 bars of 20 pixels.
struct CBPanelTest : PaneGLTest {
    void SetUp() override
    {
        PaneGLTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(texts.Load());
        Place(panel, 40, 20, 400, 200);
        Place(value, 460, 0, 60, 10);
        Place(mark, 0, 0, 50, 12);
        in.bars = &bars;
        in.window = CbWindow(0, 20);
        in.panel = &panel;
        in.top = 20;
        in.height = 160;
        in.numLabel = &value;
        in.markLabel = &mark;
        in.scales = &scales;
        bars.assign(20, CbBar(10, 11, 9, 10));
    }
    // Draws `kind` on black and returns the panel's lists.
    void Paint(int32_t kind)
    {
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
        display->Clear(0xFF000000);
        value.drawn.clear();
        mark.drawn.clear();
        PaintPanel(kind, in, lists);
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
    }
    void ExpectFinite() const
    {
        for (const GLColoredVertex& v : lists.shapes)
            ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
        for (const GLPointList& line : lists.lines)
            for (const GLPoint& p : line)
                ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
    int SlotX(int i) const { return 40 + i * 20 + 10; }

    CbTexts texts;
    VisualComponent panel;
    RecordingLabel value;
    RecordingLabel mark;
    std::vector<BondBar> bars;
    Scales scales;
    PanelInput in;
    PanelLists lists;
};

TEST_F(CBPanelTest, HistogramsDrawNoBarOfZeroHeight)
{
    bars[2].foreign = 100;
    bars[3].foreign = -50;
    bars[4].foreign = 1; // under a pixel
    ComputeScales(bars, in.window, scales);
    Paint(cbpanel::KindForeign);
    EXPECT_EQ(value.Captions(), (std::vector<std::string> { "100", "-100", "0" }));
    ASSERT_EQ(lists.shapes.size(), 12u); // two bars
    EXPECT_FLOAT_EQ(lists.shapes[0].y, 40 + 80 - 80); // up from the zero row
    EXPECT_FLOAT_EQ(lists.shapes[7].y, 40 + 80 + 40); // 40 down from it
    EXPECT_TRUE(Near(ctx->ReadPixel(SlotX(2), 60), RisingPixel));
    EXPECT_TRUE(Near(ctx->ReadPixel(SlotX(3), 140), FallingPixel));
    EXPECT_EQ(CountColoured(SlotX(4) - 8, 40, 16, 160), 0);

    // An all-zero series: its two axis lines and labels alone.
    for (BondBar& b : bars)
        b.foreign = 0;
    ComputeScales(bars, in.window, scales);
    Paint(cbpanel::KindForeign);
    EXPECT_EQ(value.Captions(), (std::vector<std::string> { "0", "0" }));
    EXPECT_TRUE(lists.shapes.empty());
}

TEST_F(CBPanelTest, BondCandlesAndBondVolume)
{
    for (size_t i = 0; i < bars.size(); ++i) {
        BondBar& b = bars[i];
        b.bondOpen = 100;
        b.bondClose = i % 2 ? 102 : 100; // even days unchanged
        b.bondHigh = 103;
        b.bondLow = 99;
        b.bondVolume = 50;
    }
    bars[4].bondOpen = bars[4].bondClose = bars[4].bondHigh = bars[4].bondLow = 0; // no bond bar that day
    bars[4].bondVolume = 0;
    ComputeScales(bars, in.window, scales);
    Paint(cbpanel::KindBondCandles);
    ExpectFinite();
    EXPECT_EQ(lists.shapes.size(), 19u * 12); // every day but the one without a bond bar
    EXPECT_EQ(CountColoured(SlotX(4) - 8, 40, 16, 160), 0);
    // An unchanged day: a white body one pixel high.
    const GLColoredVertex* body = &lists.shapes[6];
    EXPECT_FLOAT_EQ(body[1].y - body[0].y, 1);
    EXPECT_EQ(body[0].r, 255);
    EXPECT_EQ(body[0].g, 255);
    EXPECT_EQ(mark.Captions().size(), 1u); // the highest bar is also the lowest: the high alone

    Paint(cbpanel::KindBondVolume);
    EXPECT_EQ(lists.shapes.size(), 19u * 6);
    EXPECT_EQ(CountColoured(SlotX(4) - 8, 40, 16, 160), 0);
    // The next day compares its close with that 0: up.
    EXPECT_TRUE(Near(ctx->ReadPixel(SlotX(5), 190), RisingPixel));

    // No bond price in view: no axis texts, marks or bars.
    for (BondBar& b : bars)
        b.bondOpen = b.bondClose = b.bondHigh = b.bondLow = 0;
    ComputeScales(bars, in.window, scales);
    for (int32_t kind : { cbpanel::KindBondCandles, cbpanel::KindBondVolume }) {
        Paint(kind);
        EXPECT_TRUE(value.drawn.empty()) << kind;
        EXPECT_TRUE(mark.drawn.empty()) << kind;
        EXPECT_TRUE(lists.shapes.empty()) << kind;
    }
}

TEST_F(CBPanelTest, ZoneFillsOfKdjAndRsi)
{
    // K and the short RSI above 80 from the first slot, then down to 10.
    for (size_t i = 0; i < bars.size(); ++i) {
        bars[i].k = bars[i].d = bars[i].rsiShort = bars[i].rsiLong = i < 10 ? 95 : 10;
    }
    ComputeScales(bars, in.window, scales);
    Paint(cbpanel::KindKdj);
    ExpectFinite();
    EXPECT_EQ(value.Captions(), (std::vector<std::string> { "80.00", "50.00", "20.00" }));
    // Between the line (95) and the 80 level at slot 2, red over black.
    const float y95 = 40 + (110 - 95) * 160 / 120.0f, y80 = 40 + (110 - 80) * 160 / 120.0f;
    const uint32_t upper = ctx->ReadPixel(SlotX(2), int((y95 + y80) / 2));
    EXPECT_GT(upper & 0xFF, 60u);
    EXPECT_LT((upper >> 8) & 0xFF, 60u);
    const float y10 = 40 + (110 - 10) * 160 / 120.0f, y20 = 40 + (110 - 20) * 160 / 120.0f;
    const uint32_t lower = ctx->ReadPixel(SlotX(15), int((y10 + y20) / 2));
    EXPECT_GT((lower >> 8) & 0xFF, 40u);
    // Between 20 and 80 nothing is filled.
    EXPECT_EQ(CountColoured(SlotX(5) - 3, int(y80) + 3, 6, int(y20 - y80) - 6), 0);

    Paint(cbpanel::KindRsi);
    EXPECT_EQ(value.Captions(), (std::vector<std::string> { "80.00", "20.00", "50.00" }));
    EXPECT_EQ(value.Left, 440); // the labels stand at the panel's right edge
    const float r95 = 40 + (100 - 95) * 160 / 100.0f, r80 = 40 + (100 - 80) * 160 / 100.0f;
    EXPECT_GT(ctx->ReadPixel(SlotX(2), int((r95 + r80) / 2)) & 0xFF, 60u);
}

TEST_F(CBPanelTest, BreakoutBoxesAndPathologicalRanges)
{
    for (size_t i = 0; i < bars.size(); ++i) {
        bars[i].close = i == 3 ? 10 : 10 + float(i) * 0.1f;
        bars[i].breakout = i % 3 == 0 ? 1 : i % 3 == 1 ? -1 : 0;
    }
    bars[3].close = bars[2].close; // a close equal to the one before: one pixel
    ComputeScales(bars, in.window, scales);
    Paint(cbpanel::KindBreakout);
    ExpectFinite();
    EXPECT_EQ(lists.shapes.size(), 19u * 6); // not the first bar of the series
    const GLColoredVertex* box = &lists.shapes[2 * 6];
    EXPECT_FLOAT_EQ(box[1].y - box[0].y, 1);

    // The price axis not above its bottom: nothing at all.
    scales.priceTop = scales.priceBottom = 10;
    Paint(cbpanel::KindBreakout);
    EXPECT_TRUE(value.drawn.empty());
    EXPECT_TRUE(lists.shapes.empty());

    // No positive DMI value in view and every other kind: no NaN vertex.
    for (BondBar& b : bars)
        b.plusDi = b.minusDi = b.adx = 0;
    ComputeScales(bars, in.window, scales);
    for (int32_t kind = 0; kind < kKinds; ++kind) {
        Paint(kind);
        ExpectFinite();
    }
    Paint(cbpanel::KindDmi);
    EXPECT_TRUE(lists.lines[0].empty());
}

TEST(CBLegend, TitlesAndPriceLine)
{
    CbTexts texts;
    ASSERT_TRUE(texts.Load());
    BondBar bar = CbBar(10, 11, 9, 10.5f);
    bar.shortLabel = "05/06";
    BondBar before = CbBar(10, 10, 10, 10);

    // A day without a bond bar: empty bond titles.
    EXPECT_EQ(cblegend::KindTitle(cbpanel::KindBondCandles, bar, &before), "");
    EXPECT_EQ(cblegend::KindTitle(cbpanel::KindBondVolume, bar, &before), "");
    bar.bondOpen = 100;
    bar.bondClose = 101;
    bar.bondHigh = 102;
    bar.bondLow = 99;
    bar.bondVolume = 35;
    EXPECT_EQ(cblegend::KindTitle(cbpanel::KindBondCandles, bar, &before),
              GetText(121, "05/06", GetText(111, 100.0), GetText(111, 102.0), GetText(111, 99.0),
                      GetText(111, 101.0)));
    EXPECT_EQ(cblegend::KindTitle(cbpanel::KindBondVolume, bar, &before), GetText(122, GetText(16, 35)));

    // Dealers: hedging only with an own-account count.
    bar.selfHedging = 7;
    EXPECT_EQ(cblegend::KindTitle(cbpanel::KindDealers, bar, &before), "");
    bar.selfEmploy = -12;
    EXPECT_EQ(cblegend::KindTitle(cbpanel::KindDealers, bar, &before),
              GetText(53) + " <font color=\"#31a931\">12</font> " + GetText(50) + GetText(51, 7));

    // The composite: 0 shows a blank and "0" in the default colour.
    EXPECT_EQ(cblegend::KindTitle(cbpanel::KindComposite, bar, &before), GetText(8232) + " 0");
    bar.institutionalSum = -3;
    EXPECT_EQ(cblegend::KindTitle(cbpanel::KindComposite, bar, &before),
              GetText(8232) + " <font color=\"#31a931\">3</font>");
    bar.indicatorValue = 4;
    EXPECT_EQ(cblegend::KindTitle(cbpanel::KindIndicatorValue, bar, &before),
              GetText(297) + " <font color=\"#e13b3b\">4</font>");
    EXPECT_EQ(cblegend::KindTitle(cbpanel::KindBreakout, bar, &before), "");
    EXPECT_EQ(cblegend::KindTitle(kKinds, bar, &before), "");

    // The price line: the change part needs a bar before with a close.
    const std::string prices = GetText(121, "05/06", GetText(111, 10.0), GetText(111, 11.0), GetText(111, 9.0),
                                       GetText(111, 10.5));
    EXPECT_EQ(cblegend::PriceLine(bar, nullptr), prices);
    before.close = 0;
    EXPECT_EQ(cblegend::PriceLine(bar, &before), prices);
    before.close = 10;
    EXPECT_EQ(cblegend::PriceLine(bar, &before),
              prices + "<font color=\"#e13b3b\">+0.50(+5.00%)" + GetText(1) + "</font> ");
    bar.ma20 = 10.25f;
    EXPECT_NE(cblegend::PriceLine(bar, &before).find(GetText(7003)), std::string::npos);
    // A server date reaches the HTML escaped.
    bar.shortLabel = "<b>";
    EXPECT_NE(cblegend::PriceLine(bar, nullptr).find("&lt;b&gt;"), std::string::npos);
}

} // namespace

namespace {

// The screen's main chart on a bare screen: "ChartPanel" at (20, 20)
// 200 x 100 over "VolumePanel" at (20, 130) 200 x 100; ten bars of 20 pixels.
struct CBMainChartTest : PaneGLTest {
    void SetUp() override
    {
        PaneGLTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(texts.Load());
        Place(chart, 20, 20, 200, 100);
        Place(volume, 20, 130, 200, 100);
        Place(value, 230, 0, 40, 10);
        Place(date, 0, 0, 30, 10);
        Place(name, 0, 0, 40, 10);
        screen.chartPanel = &chart;
        screen.volumePanel = &volume;
        screen.numLabel = &value;
        screen.dateLabel = &date;
        screen.nameLabel = &name;
        screen.visibleBarCount = 10;
        screen.barWidth = 20;
        screen.bars.assign(10, CbBar(10, 12, 8, 11));
        for (size_t i = 0; i < screen.bars.size(); ++i) {
            char day[16];
            std::snprintf(day, sizeof day, "2024-05-%02d", int(i + 1));
            screen.bars[i].dateText = day;
        }
        screen.bars[3] = CbBar(10, 12, 8, 10); // unchanged
        screen.bars[3].dateText = "2024-05-04";
    }
    void Paint()
    {
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
        display->Clear(0xFF000000);
        screen.UpdateScales();
        screen.PaintChart(&chart);
        display->SetViewport(nullptr);
        display->SetClipRect(nullptr);
    }

    CbTexts texts;
    VisualComponent chart;
    VisualComponent volume;
    RecordingLabel value;
    RecordingLabel date;
    RecordingLabel name;
    AnalyseCBUI screen { nullptr };
};

TEST_F(CBMainChartTest, CandlesBandsAndPriceLabels)
{
    screen.milestones.approvalDate = "2024-05-02"; // the second bar: offsets 0 to 6
    Paint();
    EXPECT_EQ(value.drawn.size(), 6u);
    EXPECT_EQ(screen.priceLabels.back().y, 100);
    // The unchanged bar: a white body one pixel high over its wick.
    const float Y = 20 + (screen.priceTop - 10) * 100 / (screen.priceTop - screen.priceBottom);
    EXPECT_TRUE(Near(ctx->ReadPixel(20 + 3 * 20 + 4, int(Y)), WhitePixel, 8));
    EXPECT_FALSE(Near(ctx->ReadPixel(20 + 3 * 20 + 4, int(Y) + 2), WhitePixel, 8));
    // The band reaches over the indicator panel from slot 0 to slot 6 only.
    const uint32_t band = ctx->ReadPixel(20 + 5 * 20 + 10, 200);
    EXPECT_GT((band >> 16) & 0xFF, 40u); // #10a9cf at alpha 96 over black
    EXPECT_EQ(CountLit(20 + 8 * 20, 180, 30, 40), 0);
    EXPECT_EQ(name.Captions(), (std::vector<std::string> { GetText(8213) }));

    // No milestone in view: no band.
    screen.milestones.approvalDate = "2024-06-01";
    name.drawn.clear();
    Paint();
    EXPECT_EQ(CountLit(20, 180, 200, 40), 0);
    EXPECT_TRUE(name.drawn.empty());
}

} // namespace
