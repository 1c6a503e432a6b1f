#pragma once

// Parsed once into the precompiled header every area library shares: the standard headers the
// engine's files include most. Only standard headers belong here: an engine or platform header
// would put its names (and its macros) into every file of every area.
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>
