#pragma once

// Parsed once into the precompiled header every benchmark program shares: Google Benchmark and the
// standard headers benchmarks include most. Only library headers belong here: an engine header
// would put its names into every benchmark.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>
