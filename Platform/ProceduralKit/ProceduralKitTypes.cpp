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

size_t RGBA8ChainSize(uint32_t width, uint32_t height, uint32_t mipCount)
{
    const uint32_t levels = mipCount == 0 ? FullMipCount(width, height) : mipCount;
    size_t bytes = 0;
    for (uint32_t level = 0; level < levels; ++level)
    {
        bytes += static_cast<size_t>(std::max(width >> level, 1u)) * std::max(height >> level, 1u) * 4;
    }
    return bytes;
}
}
