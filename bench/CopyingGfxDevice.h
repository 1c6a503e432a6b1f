#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/null/GfxDeviceNull.h"

// Copies every 2D upload into its own memory, as a driver copies into the GPU's; the memory
// exists before the timing starts.
class CopyingGfxDevice : public GfxDeviceNull
{
public:
    static constexpr size_t kMemoryBytes = size_t(8) << 20;

    CopyingGfxDevice() : storage(kMemoryBytes, 0) {}

    void UploadTexture2D(GpuTextureId, TextureDimension, const uint8_t* data, size_t dataSize, int32_t, int32_t, int32_t,
                         int32_t, uint32_t, int32_t) override
    {
        std::memcpy(storage.data(), data, std::min(dataSize, storage.size()));
        benchmark::ClobberMemory();
    }

    std::vector<uint8_t> storage;
};
