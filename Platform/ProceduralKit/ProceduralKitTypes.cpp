#include "Platform/ProceduralKit/ProceduralKitTypes.h"

#include <algorithm>

namespace ProceduralKit
{
bool IsIntegerInput(uint32_t type)
{
    return type == kInputInteger1 || type == kInputInteger2 || type == kInputInteger3 || type == kInputInteger4;
}

bool IsFloatInput(uint32_t type)
{
    return type <= kInputFloat4;
}

uint32_t FullMipCount(uint32_t width, uint32_t height)
{
    uint32_t levels = 1;
    for (uint32_t size = std::max(width, height); size > 1; size >>= 1)
        ++levels;
    return levels;
}

// Levels past the last halving stay one texel wide (a count read from a file can ask for more
// levels than a 32-bit size can be shifted by).
static uint32_t RGBA8LevelExtent(uint32_t size, uint32_t level)
{
    return level < 32 ? std::max(size >> level, 1u) : 1u;
}

size_t RGBA8ChainSize(uint32_t width, uint32_t height, uint32_t mipCount)
{
    const uint32_t levels = mipCount == 0 ? FullMipCount(width, height) : mipCount;
    size_t bytes = 0;
    for (uint32_t level = 0; level < levels; ++level)
        bytes += static_cast<size_t>(RGBA8LevelExtent(width, level)) * RGBA8LevelExtent(height, level) * 4;
    return bytes;
}
}
