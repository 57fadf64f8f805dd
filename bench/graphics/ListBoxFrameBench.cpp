// One frame of a quote list box (update and draw, then glFinish) in a real
// GL context with the FreeType fonts: 50 rows beside 5,000 rows, each at the
// top and scrolled to the end. Drawing starts at the first visible row, so
// the four frame times should match; the last line prints them side by side.
#include "graphics/controls/VCListBox.h"
#include "graphics/display/GLHeaders.h"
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
#include <vector>

namespace {

constexpr int Width = 640;
constexpr int Height = 480;

LazyBenchDisplay g_display(Width, Height);

// The quote list with `rows` rows, the middle one chosen.
std::unique_ptr<VCListBox> MakeList(int rows)
{
    auto list = MakeBenchQuoteList();
    std::vector<std::string> items;
    for (int r = 0; r < rows; ++r) {
        items.push_back(std::to_string(1101 + r));
        items.push_back("Stock " + std::to_string(r));
        items.push_back(std::to_string(100 + r % 900) + ".50");
        items.push_back(r % 2 ? "+1.5" : "-0.5");
    }
    list->SetItems(items);
    list->RowIndex = rows / 2;
    return list;
}

void Frame(glesDisplay& display, VCListBox& list)
{
    display.Clear(0xFF000000);
    display.BeginFrame();
    list.Update();
    const DisplayRect own { 0, 0, list.Width, list.Height };
    list.Canvas.SetClipRect(&own);
    list.Draw();
    display.EndFrame();
    glFinish();
}

void BM_ListBoxFrame(benchmark::State& state, int rows, bool atEnd)
{
    glesDisplay* display = g_display.Get();
    if (!display) {
        state.SkipWithError(("no GL context: " + GLTestContext::Error()).c_str());
        return;
    }
    auto list = MakeList(rows);
    list->Update();
    if (atEnd) {
        list->VScrollBar->Position = list->ItemHeight * rows;
        list->Update();
    }
    Frame(*display, *list); // texts rendered into the cache once
    for (auto _ : state)
        Frame(*display, *list);
    state.counters["scroll_y"] = double(list->ScrollY);
    state.SetLabel(g_display.FontKind());
}

} // namespace

int main(int argc, char** argv)
{
    const char* names[] = { "ListBoxFrame/50Rows/Top", "ListBoxFrame/50Rows/End", "ListBoxFrame/5000Rows/Top",
                            "ListBoxFrame/5000Rows/End" };
    benchmark::RegisterBenchmark(names[0], BM_ListBoxFrame, 50, false)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(names[1], BM_ListBoxFrame, 50, true)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(names[2], BM_ListBoxFrame, 5000, false)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(names[3], BM_ListBoxFrame, 5000, true)->Unit(benchmark::kMillisecond);
    InitBenchmarks(&argc, argv);
    MeanTimeReporter reporter;
    RunSelectedBenchmarks(&reporter);
    std::printf("frame time (ms):");
    for (const char* name : names) {
        const auto it = reporter.times.find(name);
        if (it != reporter.times.end())
            std::printf("  %s %.3f", name + 13, it->second);
    }
    std::printf("\n");
    g_display.Reset();
    return BenchExitStatus();
}
