#pragma once

#include <cstdint>

// Milliseconds of the monotonic clock (since some fixed point, never
// decreasing). Code that keeps times in 32-bit fields uses the low 32 bits
// and compares by subtraction.
uint64_t GetTickMs();
