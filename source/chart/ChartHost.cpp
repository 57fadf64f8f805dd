/*
 * Holds one unowned host pointer, null until set, without locking.
 */
#include "chart/ChartHost.h"

namespace {
IChartHost* g_host = nullptr;
}

void SetChartHost(IChartHost* host) { g_host = host; }
IChartHost* GetChartHost() { return g_host; }
