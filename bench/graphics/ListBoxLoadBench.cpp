// Loading rows into a quote list box, in a real GL context with the FreeType
// fonts: the cells handed over (SetItems) and laid out (Update), at 50, 5,000
// and 50,000 rows, into a new list box and into one that holds as many rows.
// The control touches each cell once, so a row should cost the same at every
// length; the last lines print the median CPU time per row side by side, with
// each tenfold step's growth, beside the anchor: the same cells copied into a
// plain vector of strings. Under them, the page faults a row (a load that
// takes fresh memory from the system pays for every page it writes, which no
// count of instructions shows) and the list box's time over the anchor's.
#include "graphics/controls/VCListBox.h"
#include "graphics/display/glesDisplay.h"
#include "support/gl/GLTestContext.h"

#include "BenchDisplay.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

constexpr int Width = 640;
constexpr int Height = 480;
const int kRowCounts[] = { 50, 5000, 50000 };

LazyBenchDisplay g_display(Width, Height);

// Minor page faults of the process so far.
double MinorFaults()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_minflt);
}

// Page faults a load, over the whole loop (the paused making of new list
// boxes too).
void CountFaults(benchmark::State& state, double before)
{
    state.counters["faults"] = benchmark::Counter(MinorFaults() - before, benchmark::Counter::kAvgIterations);
}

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
    const double faults = MinorFaults();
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
    CountFaults(state, faults);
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
    const double faults = MinorFaults();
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
    CountFaults(state, faults);
}

std::string Name(const char* what, int rows, bool reload)
{
    return std::string(what) + "/" + std::to_string(rows) + "Rows/" + (reload ? "Reloaded" : "New");
}

// Console output, and each case's CPU time and page faults an iteration from
// every repetition, by the case's name.
class RepetitionReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            Figures& figures = m_figures[run.run_name.function_name];
            figures.cpu.push_back(run.GetAdjustedCPUTime());
            const auto faults = run.counters.find("faults");
            if (faults != run.counters.end())
                figures.faults.push_back(faults->second.value);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Median CPU microseconds (the unit set for the cases) and page faults a
    // load; false when the case did not run.
    bool Medians(const std::string& name, double& cpu, double& faults) const
    {
        const auto found = m_figures.find(name);
        if (found == m_figures.end() || found->second.cpu.empty())
            return false;
        cpu = Median(found->second.cpu);
        faults = found->second.faults.empty() ? 0 : Median(found->second.faults);
        return true;
    }

private:
    struct Figures {
        std::vector<double> cpu;
        std::vector<double> faults;
    };
    static double Median(std::vector<double> values)
    {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }
    std::map<std::string, Figures> m_figures;
};

void PrintSummary(const RepetitionReporter& reporter)
{
    std::printf("\nmedian of the repetitions (x: against the size before; a linear load keeps x1.00)\n");
    for (bool reload : { false, true }) {
        for (const char* what : { "ListBoxLoad", "VectorCopy" }) {
            std::printf("%-11s %-8s CPU us a row:", what, reload ? "reloaded" : "new");
            double before = 0;
            for (int rows : kRowCounts) {
                double cpu = 0, faults = 0;
                if (!reporter.Medians(Name(what, rows, reload), cpu, faults))
                    continue;
                const double perRow = cpu / rows;
                std::printf("  %d rows %.3f", rows, perRow);
                if (before > 0)
                    std::printf(" (x%.2f)", perRow / before);
                before = perRow;
            }
            std::printf("\n");
        }
    }
    for (bool reload : { false, true }) {
        for (const char* what : { "ListBoxLoad", "VectorCopy" }) {
            std::printf("%-11s %-8s page faults a row:", what, reload ? "reloaded" : "new");
            for (int rows : kRowCounts) {
                double cpu = 0, faults = 0;
                if (reporter.Medians(Name(what, rows, reload), cpu, faults))
                    std::printf("  %d rows %.4f", rows, faults / rows);
            }
            std::printf("\n");
        }
    }
    for (bool reload : { false, true }) {
        std::printf("list box over anchor %-8s:", reload ? "reloaded" : "new");
        for (int rows : kRowCounts) {
            double ours = 0, anchor = 0, faults = 0;
            if (reporter.Medians(Name("ListBoxLoad", rows, reload), ours, faults) &&
                reporter.Medians(Name("VectorCopy", rows, reload), anchor, faults) && anchor > 0)
                std::printf("  %d rows %.2fx", rows, ours / anchor);
        }
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char** argv)
{
    for (bool reload : { false, true }) {
        for (int rows : kRowCounts) {
            benchmark::RegisterBenchmark(Name("ListBoxLoad", rows, reload).c_str(), BM_ListBoxLoad, rows, reload)
                ->Unit(benchmark::kMicrosecond)
                ->Repetitions(BenchRepetitions(5));
            benchmark::RegisterBenchmark(Name("VectorCopy", rows, reload).c_str(), BM_VectorCopy, rows, reload)
                ->Unit(benchmark::kMicrosecond)
                ->Repetitions(BenchRepetitions(5));
        }
    }
    InitBenchmarksInterleaved(argc, argv);
    // The display is made before the first case: it sets the heap's policy
    // (glesDisplay::Init), and the anchor must run under the same one as the
    // list box, whichever cases are selected and in whatever order they run.
    g_display.Get();
    RepetitionReporter reporter;
    RunSelectedBenchmarks(&reporter);
    PrintSummary(reporter);
    g_display.Reset();
    return BenchExitStatus();
}
