// The precompiled header the screen benchmarks share: what every one of them
// includes through ScreenBench.h. Benchmark files still include what they use.
#pragma once

#include "screens/ScreenBench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
