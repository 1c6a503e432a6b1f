#pragma once
#include <atomic>
#include <cstdint>

#include "Runtime/Objects/ObjectTypes.h"

// The output textures one system atlas shares between its systems: [0] irradiance (RGBM),
// [1] the second output, [2] directionality. Each system acquires the record once per output
// texture it writes and gives both back when the kit destroys it, on the kit's thread.
struct AtlasTextures
{
    static constexpr int kTextureCount = 3;

    InstanceID textures[kTextureCount] = { kInstanceIDNone, kInstanceIDNone, kInstanceIDNone };
    // The texture's CPU pixels changed and must be applied; main thread only.
    bool dirty[kTextureCount] = { false, false, false };
    std::atomic<int32_t> useCount { 1 };
    std::atomic<int32_t> releaseCount { 0 };
};
