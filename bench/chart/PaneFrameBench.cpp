// One K-line page frame on a real GL context: 2,000 candles in the price
// pane, then the volume pane and four indicator panes (KDJ, MACD, RSI,
// DMI) with their grids, value labels and dated period dividers, as the
// chart kit's painters draw them. Reports the frame time and the GL draw
// calls of one frame (every glDrawArrays, counted through the linker).
// Run twice: with the kit painters, which print a date under each pane at
// every period divider, and with the analysis screen's copies, which do not.
#include "chart/AnalyseKPanes.h"
#include "ui/ChartPalette.h"
#include "chart/SubChartPainters.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/display/GLHeaders.h"
#include "graphics/display/glesDisplay.h"

#include "../graphics/BenchDisplay.h"
#include "../graphics/MeanTimeReporter.h"
#include "chart/gl/FixtureSeries.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

// Runs up over the whole process and is never reset; a run takes the difference between two
// readings.
static int64_t g_drawCalls = 0;

extern "C" void __real_glDrawArrays(GLenum mode, GLint first, GLsizei count);
// With the linker's wrap option, calls to glDrawArrays land here and the __real_ name reaches the
// GL function. Both names are fixed by that option, so they need C linkage and must stay outside
// the unnamed namespace. Other draw functions are not counted.
extern "C" void __wrap_glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    ++g_drawCalls;
    __real_glDrawArrays(mode, first, count);
}

namespace {

constexpr int Width = 1280;
constexpr int Height = 1000;
constexpr int Bars = 2000;

// The price member holds raw pointers to the labels, the first pane and the bars of this same
// object. A Page must therefore stay where MakePage allocated it: a copied or moved one would
// still point into the old object.
struct Page {
    std::vector<AnalyseBar> bars;
    std::vector<ChartBar> plain;
    AnalyseKPanes price;
    VisualComponent panes[6];
    VCLabel value;
    VCLabel date;
    // This and macd start above zero, so a flat series still gives the panes a range that is not
    // empty.
    float volumeMax { 1 };
    float macd { 0.01f };
    float pitch { 0 };
};

std::unique_ptr<Page> MakePage()
{
    auto page = std::make_unique<Page>();
    page->bars = MakeFixtureSeries<AnalyseBar>(Bars);
    float top = 0;
    float bottom = 1e9f;
    for (AnalyseBar& b : page->bars) {
        b.indexOpen = b.open;
        b.indexHigh = b.high;
        b.indexLow = b.low;
        b.indexClose = b.close;
        top = std::max(top, b.high);
        bottom = std::min(bottom, b.low);
        page->volumeMax = std::max(page->volumeMax, float(b.volume));
        // Absolute values, because the MACD pane is symmetric about zero: a low of -5 needs as
        // much room as a high of 5.
        page->macd = std::max({ page->macd, std::fabs(b.macdOsc), std::fabs(b.macdSignal) });
    }
    // The kit painters take ChartBar and the screen's copies AnalyseBar, so the same series is
    // kept in both types.
    page->plain.assign(page->bars.begin(), page->bars.end());
    const int heights[6] = { 400, 100, 100, 100, 100, 100 };
    int y = 10;
    // Tops come to 10, 426, 542, 658, 774 and 890; the last pane ends at 990, inside the 1,000
    // pixel surface.
    for (int p = 0; p < 6; ++p) {
        VisualComponent& c = page->panes[p];
        c.Left = 60;
        c.Top = y;
        c.Width = Width - 120;
        c.Height = heights[p];
        y += heights[p] + 16;
    }
    // 1,160 pixels over 2,000 bars is 0.58 pixel a bar, so neighbouring candles share pixel
    // columns.
    page->pitch = float(Width - 120) / Bars;
    page->value.Left = Width - 56;
    page->value.Width = 56;
    page->value.Height = 14;
    page->date.Width = 56;
    page->date.Height = 14;
    // The price pane through the candle painter: the bars' own prices.
    AnalyseKPanes& price = page->price;
    price.valueLabel = &page->value;
    price.dateLabel = &page->date;
    price.chartPanel = &page->panes[0];
    price.bars = &page->bars;
    price.count = Bars;
    price.pitch = page->pitch;
    // Cutting the fraction and adding 2 keeps the highest price below the edge: 612.5 gives 614.
    // The bottom only rounds down, 587.3 to 587.
    price.rangeTop[KindMarketCandles] = std::trunc(top) + 2;
    price.rangeBottom[KindMarketCandles] = std::trunc(bottom);
    price.volumeMax = int32_t(page->volumeMax);
    price.shortAverages = price.longAverages = true;
    // These limits are repeated as literals in the kit painter calls of DrawPage. Change both
    // together, or the two runs draw different pictures and their times no longer compare.
    price.rangeTop[KindKdj] = 110;
    price.rangeBottom[KindKdj] = -10;
    price.rangeTop[KindMacd] = page->macd * 1.2f;
    price.rangeBottom[KindMacd] = -page->macd * 1.2f;
    price.rangeTop[KindRsi] = 100;
    price.rangeBottom[KindRsi] = 0;
    price.rangeTop[KindDmi] = 60;
    price.rangeBottom[KindDmi] = 0;
    for (size_t n = 0; n < ChartPalette::kSize; ++n)
        ChartPalette::Instance().Set(n, { 0.3f + 0.02f * float(n), 0.8f, 1, 1 });
    return page;
}

// The candle pane is drawn the same way in both modes; only the five panes below it change
// painter, so a difference between the runs comes from those.
void DrawPage(glesDisplay& display, Page& page, bool screenCopies)
{
    display.Clear(0xFF101010);
    display.BeginFrame();
    CurrentDisplay = &display;
    page.price.DrawMarketCandlePane(&page.panes[0]);
    if (screenCopies) {
        // In the order of panes 1 to 5, hence the p + 1 below; pane 0 holds the candles.
        const int32_t kinds[5] = { KindVolume, KindKdj, KindMacd, KindRsi, KindDmi };
        for (int p = 0; p < 5; ++p)
            page.price.DrawPane(kinds[p], &page.panes[p + 1]);
        display.EndFrame();
        // Waits until GL has carried out the frame, so the time covers the drawing and not just
        // the queuing of commands.
        glFinish();
        return;
    }
    auto top = [&](int p) { return float(page.panes[p].Top); };
    auto height = [&](int p) { return float(page.panes[p].Height); };
    DrawVolumePane(&page.panes[1], &page.value, &page.date, page.plain, 0, Bars, top(1), height(1), page.volumeMax, 0,
                   page.pitch, true, true);
    DrawKdjPane(&page.panes[2], &page.value, &page.date, page.plain, 0, Bars, top(2), height(2), 110, -10, page.pitch);
    DrawMacdPane(&page.panes[3], &page.value, &page.date, page.plain, 0, Bars, top(3), height(3), page.macd * 1.2f,
                 -page.macd * 1.2f, page.pitch);
    DrawRsiPane(&page.panes[4], &page.value, &page.date, page.plain, 0, Bars, top(4), height(4), 100, 0, page.pitch);
    DrawDmiPane(&page.panes[5], &page.value, &page.date, page.plain, 0, Bars, top(5), height(5), 60, 0, page.pitch);
    display.EndFrame();
    glFinish();
}

std::unique_ptr<glesDisplay> g_display;
std::string g_fontKind;
std::map<std::string, double> g_callsPerFrame;

void BM_PaneFrame(benchmark::State& state, bool screenCopies)
{
    if (!g_display)
        g_display = MakeBenchDisplay(Width, Height, g_fontKind);
    if (!g_display) {
        state.SkipWithError(("no GL context: " + GLTestContext::Error()).c_str());
        return;
    }
    g_display->SetTextBuffer(256, 256, 200);
    // Built by the first run that has a display and shared by the later ones, so both painters
    // draw identical data.
    static std::unique_ptr<Page> page = MakePage();
    DrawPage(*g_display, *page, screenCopies); // renders every label text once
    // Read after the warm-up frame, which keeps that frame's calls out of the average: 1,200 calls
    // over 4 timed frames give 300.
    const int64_t before = g_drawCalls;
    int64_t frames = 0;
    for (auto _ : state) {
        DrawPage(*g_display, *page, screenCopies);
        ++frames;
    }
    const double calls = frames ? double(g_drawCalls - before) / double(frames) : 0;
    // The library may call this function several times while it settles the iteration count; the
    // last call's figure stays. The keys must match the names registered in main, which looks them
    // up.
    g_callsPerFrame[screenCopies ? "PaneFrame/ScreenPainters" : "PaneFrame/KitPainters"] = calls;
    state.counters["draw_calls"] = calls;
    state.SetLabel(g_fontKind);
    CurrentDisplay = nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("PaneFrame/KitPainters", BM_PaneFrame, false)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PaneFrame/ScreenPainters", BM_PaneFrame, true)->Unit(benchmark::kMillisecond);
    InitBenchmarks(&argc, argv);
    MeanTimeReporter reporter;
    RunSelectedBenchmarks(&reporter);
    for (const auto& [name, time] : reporter.times)
        std::printf("%s: frame time %.2f ms, %.0f GL draw calls per frame\n", name.c_str(), time,
                    g_callsPerFrame[name]);
    // Freed here and not at static destruction, when the GL context it draws on may already be
    // gone.
    g_display.reset();
    return BenchExitStatus();
}
