#pragma once

#include <cstdint>

// Milliseconds of the monotonic clock (since some fixed point, never
// decreasing). Code that keeps times in 32-bit fields uses the low 32 bits
// and compares by subtraction.
uint64_t GetTickMs();

// Runs a one-shot timer down by `elapsed` seconds: true on the tick that takes
// it from above 0 to 0 or below; a timer at 0 or below is stopped.
bool CountDown(float& timer, float elapsed);
