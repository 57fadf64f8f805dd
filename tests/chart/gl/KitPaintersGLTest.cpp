#include "chart/SubChartPainters.h"

#include "PaneTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Pane (20, 20) 200 x 100; ten slots of 20 pixels.
struct KitPaneTest : PaneGLTest {
    void SetUp() override
    {
        PaneGLTest::SetUp();
        Place(pane, 20, 20, 200, 100);
        Place(value, 400, 0, 60, 14);
        Place(date, 0, 0, 40, 14);
    }
    int SlotX(int i) const { return 20 + i * 20 + 10; }

    VisualComponent pane;
    RecordingLabel value;
    RecordingLabel date;
};

TEST_F(KitPaneTest, VolumeColumnsTakeTheColourOfTheCloseAgainstThePreviousClose)
{
    // close:            10  11  10  10  12  12;  volume 100 = the maximum
    const float closes[] = { 10, 11, 10, 10, 12, 12 };
    std::vector<ChartBar> bars(6);
    for (size_t i = 0; i < bars.size(); ++i) {
        bars[i].close = closes[i];
        bars[i].volume = 100;
    }
    bars[5].volume = 100000; // in shares: as tall as 100 lots
    bars[5].volumeInShares = true;
    // Window from bar 1: its first slot is coloured against bar 0.
    DrawVolumePane(&pane, &value, &date, bars, 1, 5, 20, 100, 100, 0, 20, false, false);
    const uint32_t expected[] = { RisingPixel, FallingPixel, WhitePixel, RisingPixel, WhitePixel };
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(Near(Pixel(SlotX(i), 40), expected[i])) << "slot " << i;
        EXPECT_TRUE(Near(Pixel(SlotX(i), 21), expected[i])) << "a full column reaches the top, slot " << i;
    }
    // The first bar of the whole list is white whatever its close.
    display->Clear(Black);
    bars[0].close = 5;
    DrawVolumePane(&pane, &value, &date, bars, 0, 1, 20, 100, 100, 0, 20, false, false);
    EXPECT_TRUE(Near(Pixel(SlotX(0), 40), WhitePixel));
}

TEST_F(KitPaneTest, VolumeScaleLabelsAndAverages)
{
    std::vector<ChartBar> bars(3);
    for (ChartBar& b : bars) {
        b.volume = 0; // flat columns: only the averages light the pane
        b.volMa5 = 500;
        b.volMa60 = 250;
    }
    DrawVolumePane(&pane, &value, &date, bars, 0, 3, 20, 100, 1001, 0, 20, false, false);
    EXPECT_EQ(value.Captions(), (std::vector<std::string> { "1001", "500", "0" }));
    EXPECT_EQ(value.Tops(), (std::vector<int32_t> { 13, 63, 113 }));
    EXPECT_EQ(CountColoured(21, 21, 198, 98), 0) << "no average without its switch";
    ChartPalette::Instance().Set(ChartPalette::kAverage5, { 1, 1, 0, 1 });
    ChartPalette::Instance().Set(ChartPalette::kAverage5 + 3, { 0, 1, 1, 1 });
    DrawVolumePane(&pane, &value, &date, bars, 0, 3, 20, 100, 1001, 0, 20, true, true);
    // 500 of 1001 lies at 20 + 501 x 100 / 1001 = 70.05; 250 at 95.03.
    EXPECT_TRUE(Near(Pixel(SlotX(1), 70), Rgb(255, 255, 0)));
    EXPECT_TRUE(Near(Pixel(SlotX(1), 95), Rgb(0, 255, 255)));
}

TEST_F(KitPaneTest, GridAndLabelPlacementOfEachKitPainter)
{
    Place(pane, 20, 100, 200, 200);
    Place(value, 400, 0, 60, 15);
    std::vector<ChartBar> bars(1);
    struct Case {
        const char* name;
        void (*draw)(VisualComponent*, VCLabel*, VCLabel*, const std::vector<ChartBar>&, int32_t, int32_t, float, float,
                     float, float, float);
        float top, bottom;
        std::vector<std::string> captions;
        std::vector<int32_t> tops;
    };
    const Case cases[] = {
        { "kdj", DrawKdjPane, 110, -10, { "80.00", "50.00", "20.00" }, { 143, 193, 243 } },
        { "macd", DrawMacdPane, 2, -2, { "2.00", "-2.00", "0" }, { 93, 293, 193 } },
        { "rsi", DrawRsiPane, 100, 0, { "80.00", "20.00", "50.00" }, { 133, 253, 193 } },
        { "dmi", DrawDmiPane, 60, 0, { "60.00", "30.00", "0.00" }, { 93, 193, 293 } },
        // Empty ranges: the grid and its labels only.
        { "kdj, empty range", DrawKdjPane, 50, 50, { "50.00", "50.00", "50.00" }, { 143, 193, 243 } },
        { "macd, empty range", DrawMacdPane, 1, 1, { "1.00", "1.00" }, { 93, 293 } },
        { "rsi, empty range", DrawRsiPane, 7, 7, { "7.00", "7.00" }, { 133, 253 } },
        { "dmi, empty range", DrawDmiPane, 5, 5, { "5.00", "5.00", "5.00" }, { 93, 193, 293 } },
    };
    for (const Case& c : cases) {
        value.drawn.clear();
        c.draw(&pane, &value, &date, bars, 0, 0, 100, 200, c.top, c.bottom, 20);
        EXPECT_EQ(value.Captions(), c.captions) << c.name;
        EXPECT_EQ(value.Tops(), c.tops) << c.name;
    }
}

TEST_F(KitPaneTest, KdjAndRsiFillTheirZones)
{
    std::vector<ChartBar> bars(10);
    for (ChartBar& b : bars) {
        b.k = 90; // with D 90, J 90 too: three red fills overlap
        b.d = 90;
        b.rsiShort = 90;
        b.rsiLong = 10;
    }
    DrawKdjPane(&pane, &value, &date, bars, 0, 10, 20, 100, 110, -10, 20);
    // 90 lies at 20 + 20/120 x 100 = 36.7, 80 at 45: between them three
    // half-covering red layers, 7/8 of the red.
    EXPECT_TRUE(Near(Pixel(SlotX(4), 41), Rgb(197, 52, 52), 6)) << std::hex << Pixel(SlotX(4), 41);
    EXPECT_EQ(CountColoured(21, 50, 198, 69), 0) << "nothing below the red zone";

    display->Clear(Black);
    DrawRsiPane(&pane, &value, &date, bars, 0, 10, 20, 100, 100, 0, 20);
    // One red layer between 90 (y 30) and 80 (y 40); one green layer
    // between 20 (y 100) and 10 (y 110).
    EXPECT_TRUE(Near(Pixel(SlotX(4), 35), Rgb(113, 30, 30), 6)) << std::hex << Pixel(SlotX(4), 35);
    EXPECT_TRUE(Near(Pixel(SlotX(4), 105), Rgb(25, 85, 25), 6)) << std::hex << Pixel(SlotX(4), 105);
    EXPECT_TRUE(Near(Pixel(SlotX(4), 60), Black, 2)) << "between the levels nothing is filled";
}

TEST_F(KitPaneTest, MacdColumnsStandOnTheZeroLine)
{
    std::vector<ChartBar> bars(3);
    bars[0].macdOsc = 10;  // the range top: from the zero line (70) up to 20
    bars[1].macdOsc = -5;  // half way down: 70 to 95
    bars[2].macdOsc = 0;   // no column
    DrawMacdPane(&pane, &value, &date, bars, 0, 3, 20, 100, 10, -10, 20);
    // Looked at beside the slot centres, clear of the DIF line's segments.
    EXPECT_TRUE(Near(Pixel(SlotX(0) - 5, 22), RisingPixel));
    EXPECT_TRUE(Near(Pixel(SlotX(0) - 5, 68), RisingPixel));
    EXPECT_TRUE(Near(Pixel(SlotX(0) - 5, 75), Black, 2));
    EXPECT_TRUE(Near(Pixel(SlotX(1) - 6, 90), FallingPixel));
    EXPECT_TRUE(Near(Pixel(SlotX(1) - 6, 100), Black, 2));
    EXPECT_TRUE(Near(Pixel(SlotX(2), 50), Black, 2));
}

TEST_F(KitPaneTest, DividersAreSpacedAndDatedUnderThePane)
{
    std::vector<ChartBar> bars(10);
    for (ChartBar& b : bars) {
        b.plusDi = 10;
        b.minusDi = 10;
        b.adx = 10;
    }
    bars[0].axisLabel = "2024/01";
    bars[1].axisLabel = "2024/02"; // 20 pixels on: too close for a 40-pixel date
    bars[3].axisLabel = "2024/03";
    bars[5].plusDi = bars[5].minusDi = bars[5].adx = 0; // skipped: no point, no spacing count
    bars[6].axisLabel = "2024/04"; // 40 pixels of plotted bars after bar 3 (4, 6)
    DrawDmiPane(&pane, &value, &date, bars, 0, 10, 20, 100, 50, 0, 20);
    EXPECT_EQ(date.Captions(), (std::vector<std::string> { "2024/01", "2024/03", "2024/04" }));
    EXPECT_EQ(date.drawn[0].second, 120) << "just under the pane";
    ASSERT_FALSE(date.lefts.empty());
    EXPECT_EQ(date.lefts.back(), SlotX(6) - 20);
    // A line on a pixel boundary lights the column on one side of it.
    auto divider = [&](int x) { return Near(Pixel(x - 1, 30), Rgb(76, 76, 76), 2) || Near(Pixel(x, 30), Rgb(76, 76, 76), 2); };
    EXPECT_TRUE(divider(SlotX(3)));
    EXPECT_FALSE(divider(SlotX(1)));

    // Bars without a period count for the spacing too: two periods 40
    // pixels apart both get a divider in every kit painter.
    std::vector<ChartBar> periods(4);
    periods[0].axisLabel = "2024/05";
    periods[2].axisLabel = "2024/06";
    for (auto draw : { DrawKdjPane, DrawRsiPane, DrawMacdPane }) {
        date.drawn.clear();
        draw(&pane, &value, &date, periods, 0, 4, 20, 100, 100, 0, 20);
        EXPECT_EQ(date.Captions(), (std::vector<std::string> { "2024/05", "2024/06" }));
    }
}

} // namespace
