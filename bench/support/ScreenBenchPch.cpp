// Compiles the screen benchmarks' precompiled header once.
#include "support/ScreenBenchPch.h"
