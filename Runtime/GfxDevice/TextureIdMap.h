#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// Maps GPU texture ids to the backend's texture records and to native textures registered from
// outside. Used only by the thread that runs the real device; it takes no lock. Ids -1 and -2
// are reserved by the map and cannot be stored.
class TextureIdMap
{
public:
    static constexpr GpuTextureId kEmptyKey = -1;
    static constexpr GpuTextureId kDeletedKey = -2;

    TextureIdMap();
    ~TextureIdMap();
    TextureIdMap(const TextureIdMap&) = delete;
    TextureIdMap& operator=(const TextureIdMap&) = delete;

    // Replaces the value of a present id, else inserts it. False for a reserved id.
    bool Register(GpuTextureId id, void* value);
    // Removing an absent id changes nothing.
    void Remove(GpuTextureId id);
    // Null when the id is not present.
    void* Find(GpuTextureId id) const;

    size_t GetCount() const;
    size_t GetBucketCount() const;

private:
    struct Table;
    std::unique_ptr<Table> m_Table;
};

// Robert Jenkins' 32-bit integer hash.
uint32_t JenkinsHash32(uint32_t key);

// The process-wide map; made by the device creation (or on first use) and freed with the device.
void CreateTextureIdMap();
void DestroyTextureIdMap();
TextureIdMap& GetTextureIdMap();
