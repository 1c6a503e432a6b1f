#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include <sparsehash/dense_hash_map>

#include "Runtime/Core/Allocator/LabelledAllocator.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// Robert Jenkins' 32-bit integer hash.
inline uint32_t JenkinsHash32(uint32_t key)
{
    key = (key + 0x7ed55d16) + (key << 12);
    key = (key ^ 0xc761c23c) ^ (key >> 19);
    key = (key + 0x165667b1) + (key << 5);
    key = (key + 0xd3a2646c) ^ (key << 9);
    key = (key + 0xfd7046c5) + (key << 3);
    key = (key ^ 0xb55a4f09) ^ (key >> 16);
    return key;
}

// Maps GPU texture ids to the backend's texture records and to native textures registered from
// outside. Used only by the thread that runs the real device; it takes no lock. Ids -1 and -2
// are reserved by the map and cannot be stored.
class TextureIdMap
{
public:
    static constexpr GpuTextureId kEmptyKey = -1;
    static constexpr GpuTextureId kDeletedKey = -2;

    TextureIdMap();
    TextureIdMap(const TextureIdMap&) = delete;
    TextureIdMap& operator=(const TextureIdMap&) = delete;

    // Replaces the value of a present id, else inserts it. False for a reserved id.
    bool Register(GpuTextureId id, void* value);
    // Removing an absent id changes nothing.
    void Remove(GpuTextureId id);
    // Null when the id is not present.
    void* Find(GpuTextureId id) const
    {
        if (IsReserved(id))
            return nullptr;
        const auto found = m_Map.find(id);
        return found != m_Map.end() ? found->second : nullptr;
    }

    size_t GetCount() const { return m_Map.size(); }
    size_t GetBucketCount() const { return m_Map.bucket_count(); }

private:
    struct IdHash
    {
        size_t operator()(GpuTextureId id) const { return JenkinsHash32(static_cast<uint32_t>(id)); }
    };

    static bool IsReserved(GpuTextureId id) { return id == kEmptyKey || id == kDeletedKey; }

    google::dense_hash_map<GpuTextureId, void*, IdHash, std::equal_to<GpuTextureId>,
                           LabelledAllocator<std::pair<const GpuTextureId, void*>, kMemSTL>>
        m_Map;
};

// The process-wide map; made by the device creation (or on first use) and freed with the device.
void CreateTextureIdMap();
void DestroyTextureIdMap();
TextureIdMap& GetTextureIdMap();
