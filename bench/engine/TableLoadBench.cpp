// Loading the display texts (media/string.txt, read before the first frame)
// into a table, beside the least a load can do: the same file read whole with
// fread and split into one text per line. Prints the load's time as a multiple
// of that anchor; the file read alone (ReadTextFile) is shown as well, the
// part of the load that does not depend on the table.
#include "engine/files/TextFile.h"
#include "engine/tables/PresetDB.h"
#include "engine/tables/StringPreset.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

const char kStrings[] = VC_MEDIA_STRINGS;
// Rows of the shipped file: a load that reads fewer has gone wrong.
constexpr int32_t kLeastRows = 1000;

void BM_FreadAndSplitLines(benchmark::State& state)
{
    for (auto _ : state) {
        FILE* file = std::fopen(kStrings, "rb");
        if (!file) {
            state.SkipWithError("media/string.txt does not open");
            return;
        }
        std::fseek(file, 0, SEEK_END);
        long size = std::ftell(file);
        std::fseek(file, 0, SEEK_SET);
        std::string text(static_cast<size_t>(size), '\0');
        size_t got = std::fread(text.data(), 1, text.size(), file);
        std::fclose(file);
        text.resize(got);
        std::vector<std::string> lines;
        for (size_t start = 0; start < text.size();) {
            size_t lf = text.find('\n', start);
            if (lf == std::string::npos)
                break;
            lines.emplace_back(text, start, lf - start);
            start = lf + 1;
        }
        benchmark::DoNotOptimize(lines.data());
        if (lines.size() < size_t(kLeastRows))
            state.SkipWithError("media/string.txt has too few lines");
    }
}

void BM_ReadTextFile(benchmark::State& state)
{
    for (auto _ : state) {
        std::string text;
        if (!ReadTextFile(kStrings, text) || text.empty()) {
            state.SkipWithError("media/string.txt does not read");
            return;
        }
        benchmark::DoNotOptimize(text.data());
    }
}

// A fresh table each time, as at start-up; making and freeing it is not timed.
void BM_LoadStringTable(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto table = std::make_unique<PresetDB>();
        table->RegisterPrototype(new StringPreset);
        state.ResumeTiming();
        if (!table->Load(kStrings, true) || table->Count() < kLeastRows) {
            state.SkipWithError("media/string.txt does not load");
            return;
        }
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_FreadAndSplitLines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadTextFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadStringTable)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    InitBenchmarksInterleaved(argc, argv);
    RunSelectedBenchmarks();
    const std::map<std::string, double>& times = bench_main::RunTimesMs();
    auto found = times.find("BM_FreadAndSplitLines");
    const double anchor = found == times.end() ? 0 : found->second;
    if (anchor > 0) {
        std::printf("\nbeside reading media/string.txt with fread and splitting its lines (%.1f us):\n", anchor * 1e3);
        for (const char* run : { "BM_ReadTextFile", "BM_LoadStringTable" }) {
            auto ours = times.find(run);
            if (ours != times.end())
                std::printf("%-20s %8.1f us  %5.2fx\n", run, ours->second * 1e3, ours->second / anchor);
        }
    }
    return BenchExitStatus();
}
