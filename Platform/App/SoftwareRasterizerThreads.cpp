/*
 * Caps the software rasteriser's thread count by the number of 64-pixel tiles the screen covers
 * and by the processor count.
 */
#include "Platform/App/SoftwareRasterizerThreads.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Runtime/Core/Threads/ProcessorCount.h"

namespace
{
constexpr int kTilePixels = 64;

// Rounds up: 65 pixels take 2 tiles, and a size of 0 or less counts as 1.
int64_t TilesAcross(int pixels) { return (std::max(pixels, 1) + kTilePixels - 1) / kTilePixels; }
}

int SoftwareRasterizerThreadsFor(int pixelWidth, int pixelHeight, int processors)
{
    const int64_t tiles = TilesAcross(pixelWidth) * TilesAcross(pixelHeight);
    if (tiles <= 1)
        return 0;
    return static_cast<int>(std::min<int64_t>(tiles, std::max(processors, 1)));
}

void LimitSoftwareRasterizerThreads(int pixelWidth, int pixelHeight)
{
    const int threads = SoftwareRasterizerThreadsFor(pixelWidth, pixelHeight, GetProcessorCount());
    // The last argument, 0, keeps a value already set in the environment.
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}
