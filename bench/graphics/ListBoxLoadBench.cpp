// Loading rows into a quote list box, in a real GL context with the FreeType
// fonts: the cells handed over (SetItems) and laid out (Update), at 50, 5,000
// and 50,000 rows, into a new list box and into one that holds as many rows.
// The control touches each cell once, so a row should cost the same at every
// length; the last lines print the CPU time per row side by side, with each
// tenfold step's growth, beside the anchor: the same cells copied into a
// plain vector of strings.
#include "graphics/controls/VCListBox.h"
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
const int kRowCounts[] = { 50, 5000, 50000 };

LazyBenchDisplay g_display(Width, Height);

// Code, name, price, change for each row, as a quote reply fills them; the
// two sets differ in every price and change.
std::vector<std::string> MakeCells(int rows, int set)
{
    std::vector<std::string> cells;
    cells.reserve(size_t(rows) * 4);
    for (int r = 0; r < rows; ++r) {
        cells.push_back(std::to_string(1101 + r));
        cells.push_back("Stock " + std::to_string(r));
        cells.push_back(std::to_string(100 + r % 900) + (set ? ".55" : ".50"));
        cells.push_back(r % 2 == set ? "+1.5" : "-0.5");
    }
    return cells;
}

// One load of `rows` rows and its layout. A new list box (made and dropped
// outside the timing) takes the cells into a new array; a reloaded one
// already holds as many rows and copies the other set of cells over them, as
// a screen refreshing its quotes does.
void BM_ListBoxLoad(benchmark::State& state, int rows, bool reload)
{
    glesDisplay* display = g_display.Get();
    if (!display) {
        state.SkipWithError(("no GL context: " + GLTestContext::Error()).c_str());
        return;
    }
    const std::vector<std::string> cells[2] = { MakeCells(rows, 0), MakeCells(rows, 1) };
    auto list = MakeBenchQuoteList();
    list->SetItems(cells[1]);
    list->Update(); // the texts measured once
    int turn = 0;
    for (auto _ : state) {
        if (!reload) {
            state.PauseTiming();
            list = MakeBenchQuoteList();
            state.ResumeTiming();
        }
        list->SetItems(cells[turn]);
        list->Update();
        turn ^= 1;
    }
    benchmark::DoNotOptimize(list->Items.data());
    state.SetLabel(g_display.FontKind());
}

// The anchor: the same cells copied into a plain vector of strings, new or
// holding as many, which is all a load has to do.
void BM_VectorCopy(benchmark::State& state, int rows, bool reload)
{
    const std::vector<std::string> cells[2] = { MakeCells(rows, 0), MakeCells(rows, 1) };
    auto copy = std::make_unique<std::vector<std::string>>(cells[1]);
    int turn = 0;
    for (auto _ : state) {
        if (!reload) {
            state.PauseTiming();
            copy = std::make_unique<std::vector<std::string>>();
            state.ResumeTiming();
        }
        *copy = cells[turn];
        benchmark::DoNotOptimize(copy->data());
        turn ^= 1;
    }
}

std::string Name(const char* what, int rows, bool reload)
{
    return std::string(what) + "/" + std::to_string(rows) + "Rows/" + (reload ? "Reloaded" : "New");
}

} // namespace

int main(int argc, char** argv)
{
    for (bool reload : { false, true }) {
        for (int rows : kRowCounts) {
            benchmark::RegisterBenchmark(Name("ListBoxLoad", rows, reload).c_str(), BM_ListBoxLoad, rows, reload)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(Name("VectorCopy", rows, reload).c_str(), BM_VectorCopy, rows, reload)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    InitBenchmarks(&argc, argv);
    CpuTimeReporter reporter;
    RunSelectedBenchmarks(&reporter);
    for (bool reload : { false, true }) {
        for (const char* what : { "ListBoxLoad", "VectorCopy" }) {
            std::printf("%-11s %-8s CPU us a row:", what, reload ? "reloaded" : "new");
            double before = 0;
            for (int rows : kRowCounts) {
                const auto it = reporter.times.find(Name(what, rows, reload));
                if (it == reporter.times.end())
                    continue;
                // Reported in microseconds (the unit set above).
                const double perRow = it->second / rows;
                std::printf("  %d rows %.3f", rows, perRow);
                if (before > 0)
                    std::printf(" (x%.2f)", perRow / before);
                before = perRow;
            }
            std::printf("\n");
        }
    }
    g_display.Reset();
    return BenchExitStatus();
}
