// The precompiled header every test program shares: GoogleTest and the parts
// of the standard library most tests include. Test files still include what
// they use; this only saves parsing the same headers once per file.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
