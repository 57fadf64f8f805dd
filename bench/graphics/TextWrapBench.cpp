// Wrapping one long pasted line, in a real GL context with the FreeType
// fonts: a paragraph of words and one unbroken word, at 10k, 100k and 1M
// bytes, wrapped into a memo-wide control. Wrapping a line should cost the
// same per byte at every length; the last lines print the CPU time per byte
// side by side, with each tenfold step's growth.
#include "graphics/controls/TextLines.h"
#include "graphics/controls/VisualComponent.h"
#include "graphics/display/glesDisplay.h"
#include "support/gl/GLTestContext.h"

#include "BenchDisplay.h"
#include "MeanTimeReporter.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int Width = 640;
constexpr int Height = 480;
constexpr int32_t kControlWidth = 300;
const size_t kLengths[] = { 10000, 100000, 1000000 };

LazyBenchDisplay g_display(Width, Height);

std::string MakeLine(size_t bytes, bool words)
{
    const std::string unit = words ? "quote volume 12.5 " : "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string line;
    line.reserve(bytes + unit.size());
    while (line.size() < bytes)
        line += unit;
    line.resize(bytes);
    return line;
}

// One wrap of a pasted line of `bytes` bytes: the line is set up outside
// the timing, then wrapped to the control's width.
void BM_WrapLine(benchmark::State& state, size_t bytes, bool words)
{
    if (!g_display.Get()) {
        state.SkipWithError(("no GL context: " + GLTestContext::Error()).c_str());
        return;
    }
    VisualComponent control;
    control.Width = kControlWidth;
    const std::string line = MakeLine(bytes, words);
    for (auto _ : state) {
        state.PauseTiming();
        TextLines lines { line };
        state.ResumeTiming();
        benchmark::DoNotOptimize(lines.WrapLine(&control, 0));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    state.SetLabel(g_display.FontKind());
}

std::string Name(bool words, size_t bytes)
{
    return std::string("WrapLine/") + (words ? "Words" : "OneWord") + "/bytes:" + std::to_string(bytes);
}

} // namespace

int main(int argc, char** argv)
{
    for (bool words : { true, false })
        for (size_t bytes : kLengths)
            benchmark::RegisterBenchmark(Name(words, bytes).c_str(), BM_WrapLine, bytes, words)
                ->Unit(benchmark::kMicrosecond);
    InitBenchmarks(&argc, argv);
    CpuTimeReporter reporter;
    RunSelectedBenchmarks(&reporter);
    for (bool words : { true, false }) {
        std::printf("%-9s CPU ns a byte:", words ? "words" : "one word");
        double before = 0;
        for (size_t bytes : kLengths) {
            const auto it = reporter.times.find(Name(words, bytes));
            if (it == reporter.times.end())
                continue;
            // Reported in microseconds (the unit set above).
            const double perByte = it->second * 1000.0 / double(bytes);
            std::printf("  %zu bytes %.2f", bytes, perByte);
            if (before > 0)
                std::printf(" (x%.2f)", perByte / before);
            before = perByte;
        }
        std::printf("\n");
    }
    g_display.Reset();
    return BenchExitStatus();
}
