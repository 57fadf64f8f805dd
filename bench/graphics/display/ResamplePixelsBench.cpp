// The resampler shrinks every texture on high-density screens. Anchor: a
// plain copy of the same source bytes, the least any resize has to read.
#include "graphics/display/ResamplePixels.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

std::vector<uint8_t> Source(int w, int h)
{
    std::vector<uint8_t> pixels(size_t(w) * h * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint8_t(i * 31 + i / 7);
    return pixels;
}

void BM_CopyAnchor(benchmark::State& state)
{
    std::vector<uint8_t> src = Source(1024, 1024);
    std::vector<uint8_t> dst(src.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size());
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(src.size()));
}

// Argument: the destination side; 512 takes the exact halving path.
void BM_Resample(benchmark::State& state)
{
    const int side = int(state.range(0));
    std::vector<uint8_t> src = Source(1024, 1024);
    std::vector<uint8_t> dst(size_t(side) * side * 4);
    for (auto _ : state) {
        ResamplePixels(1024, 1024, 4, src.data(), side, side, dst.data());
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(src.size()));
}

} // namespace

BENCHMARK(BM_CopyAnchor);
BENCHMARK(BM_Resample)->Arg(512)->Arg(700);
VC_BENCHMARK_MAIN();
