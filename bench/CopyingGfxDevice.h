#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/null/GfxDeviceNull.h"
#include "BaselineRatio.h"

// Copies every 2D upload into its own memory, as a driver copies into the GPU's; the memory
// exists before the timing starts. While recording (outside the timing) it also keeps a hash of
// each upload's bytes, so that two ways of uploading the same textures can show they handed the
// device the same images.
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
        if (recording)
            uploadHashes.push_back(HashOf(data, dataSize));
    }

    // The recorded uploads' hashes, in any order, folded into one.
    uint64_t RecordedUploads() const
    {
        std::vector<uint64_t> sorted = uploadHashes;
        std::sort(sorted.begin(), sorted.end());
        return HashOf(reinterpret_cast<const uint8_t*>(sorted.data()), sorted.size() * sizeof(uint64_t));
    }

    std::vector<uint8_t> storage;
    bool recording = false;
    std::vector<uint64_t> uploadHashes;

private:
    // FNV-1a over 64 bits.
    static uint64_t HashOf(const uint8_t* data, size_t size)
    {
        uint64_t hash = 14695981039346656037ull;
        for (size_t i = 0; i < size; ++i)
            hash = (hash ^ data[i]) * 1099511628211ull;
        return hash;
    }
};

// Runs one more round of a side's uploads, untimed and recorded, and returns what the device got
// from it, which the side checks against the pair's other side.
template<class Uploads>
uint64_t RecordedUploadsOf(CopyingGfxDevice& device, Uploads uploads)
{
    device.uploadHashes.clear();
    device.recording = true;
    uploads();
    device.recording = false;
    return device.RecordedUploads();
}
