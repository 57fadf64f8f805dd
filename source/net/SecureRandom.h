#pragma once

#include <cstddef>

// Fills out with bytes from the kernel's random generator (getrandom). False
// when the generator cannot deliver; callers then fail closed.
bool FillSecureRandom(void* out, size_t length);
