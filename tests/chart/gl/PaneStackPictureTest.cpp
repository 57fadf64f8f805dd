/*
 * Draws six stacked panes into one window, counts their coloured pixels and saves the result as a
 * PNG. The loop over the window must come before any drawing, because the candles, the volume
 * columns and the MACD pane are scaled by the extremes it finds. KDJ, RSI and DMI get fixed ranges
 * instead. The pixels are read back after the frame has ended.
 */
#include "chart/SubChartPainters.h"

#include "graphics/display/PNGCodec.h"

#include "FixtureSeries.h"
#include "PaneTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The pane stack of a K-line page (price, volume, KDJ, MACD, RSI, DMI) over
// 60 bars of the fixture series, saved for a person to look at.
TEST_F(PaneGLTest, PaneStackPicture)
{
    const std::vector<ChartBar> bars = MakeFixtureSeries<ChartBar>(120);
    // Starting at bar 60 leaves a bar before the window, so the first volume column has a previous
    // close to be coloured against.
    const int32_t first = 60;
    const int32_t count = 60;
    // 60 slots of 9 pixels fill the 540-pixel pane width exactly.
    const float pitch = 9;
    const VCColor lines[] = { { 1, 0.85f, 0.2f, 1 }, { 0.3f, 0.7f, 1, 1 }, { 1, 0.4f, 1, 1 } };
    for (size_t n = 0; n < ChartPalette::kSize; ++n)
        ChartPalette::Instance().Set(n, lines[n % 3]);
    VisualComponent panes[6];
    VCLabel value;
    VCLabel date;
    Place(value, 560, 0, 70, 14);
    Place(date, 0, 0, 50, 14);
    value.Font.FontSize = 11;
    date.Font.FontSize = 11;
    const int paneHeights[6] = { 180, 80, 80, 80, 80, 80 };
    int y = 10;
    for (int p = 0; p < 6; ++p) {
        Place(panes[p], 10, y, 540, paneHeights[p]);
        y += paneHeights[p] + 16;
    }
    // The price pane: candles over the window's range.
    float top = bars[size_t(first)].high;
    float bottom = bars[size_t(first)].low;
    // Starting above zero keeps both ranges from being empty, even if every volume or MACD value
    // in the window were 0.
    int32_t volumeMax = 1;
    float macd = 0.01f;
    for (int32_t i = first; i < first + count; ++i) {
        top = std::max(top, bars[size_t(i)].high);
        bottom = std::min(bottom, bars[size_t(i)].low);
        volumeMax = std::max(volumeMax, bars[size_t(i)].volume);
        macd = std::max({ macd, std::fabs(bars[size_t(i)].macdOsc), std::fabs(bars[size_t(i)].macdSignal) });
    }
    const GLBox box { float(panes[0].Left), float(panes[0].Top), float(panes[0].Width), float(panes[0].Height) };
    GLBatch candles;
    for (int32_t i = 0; i < count; ++i) {
        const ChartBar& b = bars[size_t(first + i)];
        // The slot centre is counted from the pane's left edge: 4.5 for the first bar. A body of
        // 6.75 leaves 2.25 pixels between neighbours.
        candles.Candle(box, (float(i) + 0.5f) * pitch, pitch * 0.75f, b.open, b.high, b.low, b.close, top, bottom, 0,
                       0, -1);
    }
    candles.Flush();
    auto at = [&](int p) { return std::make_pair(float(panes[p].Top), float(panes[p].Height)); };
    DrawVolumePane(&panes[1], &value, &date, bars, first, count, at(1).first, at(1).second, float(volumeMax), 0,
                   pitch, true, false);
    DrawKdjPane(&panes[2], &value, &date, bars, first, count, at(2).first, at(2).second, 110, -10, pitch);
    DrawMacdPane(&panes[3], &value, &date, bars, first, count, at(3).first, at(3).second, macd * 1.2f, -macd * 1.2f,
                 pitch);
    DrawRsiPane(&panes[4], &value, &date, bars, first, count, at(4).first, at(4).second, 100, 0, pitch);
    DrawDmiPane(&panes[5], &value, &date, bars, first, count, at(5).first, at(5).second, 60, 0, pitch);
    display->EndFrame();

    const int w = ctx->Width();
    // y has moved past the last pane and its gap, to 686, so the 14-pixel dates under that pane
    // are in the picture too.
    const int h = y;
    const std::vector<uint8_t> pixels = ctx->ReadRect(0, 0, w, h);
    // Something of every pane is drawn.
    for (const VisualComponent& p : panes)
        EXPECT_GT(CountColoured(p.Left, p.Top, p.Width, p.Height), 100);
    std::filesystem::create_directories(VC_SCREENS_DIR);
    EXPECT_TRUE(SavePNGFile(std::string(VC_SCREENS_DIR) + "/chart_panes.png", w, h, 4, w * 4, pixels.data(), false));
}

} // namespace
