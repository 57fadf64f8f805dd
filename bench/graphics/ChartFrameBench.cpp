// One chart frame as the K-line screens draw it: 2,000 candles, 2,000 volume
// columns, 6 indicator polylines of 2,000 points and 400 distinct texts (a
// quote list and the axes), through the GL display on a real context. Run
// twice: with the text cache sized by its byte budget, and limited to 200
// entries as a plain count, which evicts every text of a 400-text frame
// before it is drawn again and so renders them all every frame.
#include "graphics/display/GLDraw.h"
#include "graphics/display/GLHeaders.h"
#include "graphics/display/glesDisplay.h"
#include "support/gl/GLTestContext.h"

#include "BenchDisplay.h"
#include "MeanTimeReporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int Width = 1280;
constexpr int Height = 720;
constexpr int Bars = 2000;
constexpr int Lines = 6;
constexpr int Texts = 400;

struct Bar {
    float open, high, low, close, volume;
};

struct Scene {
    std::vector<Bar> bars;
    std::vector<GLPointList> lines;
    std::vector<std::string> texts;
    float top { 0 };
    float bottom { 0 };
};

Scene MakeScene()
{
    Scene s;
    float price = 600;
    for (int i = 0; i < Bars; ++i) {
        const float open = price;
        const float close = open + float(std::sin(i * 0.37) * 6 + std::cos(i * 0.05) * 3);
        const float high = std::max(open, close) + float(std::fabs(std::sin(i * 1.3)) * 4);
        const float low = std::min(open, close) - float(std::fabs(std::cos(i * 0.7)) * 4);
        s.bars.push_back({ open, high, low, close, float(1000 + (i * 7919) % 20000) });
        price = close;
    }
    s.top = s.bars[0].high;
    s.bottom = s.bars[0].low;
    for (const Bar& b : s.bars) {
        s.top = std::max(s.top, b.high);
        s.bottom = std::min(s.bottom, b.low);
    }
    const float step = float(Width - 200) / Bars;
    for (int l = 0; l < Lines; ++l) {
        GLPointList line;
        for (int i = 0; i < Bars; ++i) {
            const float y = 20 + (s.top - s.bars[i].close) * 440 / (s.top - s.bottom) + float(l * 8);
            line.push_back({ 200 + step * float(i), y });
        }
        s.lines.push_back(std::move(line));
    }
    static const char* const names[] = { "台積電", "鴻海", "聯發科", "富邦金", "國泰金", "中華電", "台達電", "長榮" };
    for (int i = 0; i < Texts; ++i) {
        char text[96];
        std::snprintf(text, sizeof text, "%d %s %.2f %+.2f", 1101 + i * 7, names[i % 8], 10 + (i * 3779 % 90000) / 100.0,
                      ((i * 131) % 1000) / 100.0 - 5);
        s.texts.push_back(text);
    }
    return s;
}

void DrawFrame(glesDisplay& display, const Scene& s)
{
    display.Clear(0xFF101010);
    display.BeginFrame();
    const GLBox chart { 200, 20, float(Width - 200), 440 };
    const float step = chart.width / Bars;
    for (int i = 0; i < Bars; ++i) {
        const Bar& b = s.bars[i];
        GLDrawCandlestick(chart, step * float(i), std::max(1.0f, step * 0.7f), b.open, b.high, b.low, b.close, s.top,
                          s.bottom, 0, 0, 0, chart.height);
    }
    GLSetColor({ 0.3f, 0.5f, 0.9f, 1 });
    for (int i = 0; i < Bars; ++i) {
        const float h = s.bars[i].volume / 21000 * 200;
        GLFillRect(200 + step * float(i), float(Height - 20) - h, std::max(1.0f, step * 0.7f), h);
    }
    static const GLColor colours[Lines] = { { 1, 1, 0, 1 },   { 1, 0, 1, 1 },   { 0, 1, 1, 1 },
                                            { 1, 0.5f, 0, 1 }, { 0.5f, 1, 0, 1 }, { 1, 1, 1, 1 } };
    for (int l = 0; l < Lines; ++l) {
        GLSetColor(colours[l]);
        GLDrawLineStrip(s.lines[l], 1);
    }
    display.SetFont("Helvetica", 12, 0);
    display.SetTextColors(0xFFE0E0E0, 0xFF000000);
    for (int i = 0; i < Texts; ++i)
        display.DrawText(s.texts[i], 4 + (i / 40) * 128, 4 + (i % 40) * 17);
    display.EndFrame();
    glFinish();
}

std::unique_ptr<glesDisplay> g_display;
std::string g_fontKind;

glesDisplay* Display()
{
    if (!g_display)
        g_display = MakeBenchDisplay(Width, Height, g_fontKind);
    return g_display.get();
}

void BM_ChartFrame(benchmark::State& state, bool countLimited)
{
    glesDisplay* display = Display();
    if (!display) {
        state.SkipWithError(("no GL context: " + GLTestContext::Error()).c_str());
        return;
    }
    static const Scene scene = MakeScene();
    display->SetTextBuffer(256, 256, 200);
    display->SetTextCacheBudget(countLimited ? 0 : ShapeDisplay::DefaultTextCacheBudget);
    DrawFrame(*display, scene); // the first frame renders every text in both runs
    for (auto _ : state)
        DrawFrame(*display, scene);
    state.counters["cached_texts"] = double(display->GetTextCacheCount());
    state.counters["cache_MiB"] = double(display->GetTextCacheBytes()) / (1 << 20);
    state.SetLabel(g_fontKind);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("ChartFrame/ByteBudgetCache", BM_ChartFrame, false)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ChartFrame/Limit200Entries", BM_ChartFrame, true)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto budget = reporter.times.find("ChartFrame/ByteBudgetCache");
    const auto limited = reporter.times.find("ChartFrame/Limit200Entries");
    if (budget != reporter.times.end() && limited != reporter.times.end() && budget->second > 0)
        std::printf("frame time: %.2f ms with the byte-budget text cache, %.2f ms with 200 entries (%.1fx)\n",
                    budget->second, limited->second, limited->second / budget->second);
    g_display.reset();
    benchmark::Shutdown();
    return 0;
}
