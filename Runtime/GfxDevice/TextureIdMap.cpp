#include "Runtime/GfxDevice/TextureIdMap.h"

#include <sparsehash/dense_hash_map>

#include "Runtime/Core/Allocator/MemoryManager.h"

namespace
{
struct JenkinsIdHash
{
    size_t operator()(GpuTextureId id) const { return JenkinsHash32(static_cast<uint32_t>(id)); }
};

// Gives the map's buckets their own memory label.
template<class T>
struct BucketAllocator
{
    using value_type = T;
    using pointer = T*;
    using const_pointer = const T*;
    using reference = T&;
    using const_reference = const T&;
    using size_type = size_t;
    using difference_type = ptrdiff_t;
    template<class U>
    struct rebind
    {
        using other = BucketAllocator<U>;
    };

    BucketAllocator() = default;
    template<class U>
    BucketAllocator(const BucketAllocator<U>&) {}

    T* allocate(size_t count) { return static_cast<T*>(QUORL_MALLOC(kMemSTL, count * sizeof(T))); }
    void deallocate(T* pointer, size_t) { QUORL_FREE(kMemSTL, pointer); }
    // sparsehash reallocates its table through this when it grows in place.
    T* reallocate(T* pointer, size_t count) { return static_cast<T*>(QUORL_REALLOC(kMemSTL, pointer, count * sizeof(T))); }
    size_t max_size() const { return static_cast<size_t>(-1) / sizeof(T); }
    void construct(T* pointer, const T& value) { new (pointer) T(value); }
    void destroy(T* pointer) { pointer->~T(); }
    pointer address(reference value) const { return &value; }
    const_pointer address(const_reference value) const { return &value; }

    template<class U>
    bool operator==(const BucketAllocator<U>&) const { return true; }
    template<class U>
    bool operator!=(const BucketAllocator<U>&) const { return false; }
};

TextureIdMap* s_TextureIdMap = nullptr;
}

struct TextureIdMap::Table
{
    google::dense_hash_map<GpuTextureId, void*, JenkinsIdHash, std::equal_to<GpuTextureId>,
                           BucketAllocator<std::pair<const GpuTextureId, void*>>>
        map;
};

uint32_t JenkinsHash32(uint32_t key)
{
    key = (key + 0x7ed55d16) + (key << 12);
    key = (key ^ 0xc761c23c) ^ (key >> 19);
    key = (key + 0x165667b1) + (key << 5);
    key = (key + 0xd3a2646c) ^ (key << 9);
    key = (key + 0xfd7046c5) + (key << 3);
    key = (key ^ 0xb55a4f09) ^ (key >> 16);
    return key;
}

TextureIdMap::TextureIdMap() : m_Table(std::make_unique<Table>())
{
    m_Table->map.set_empty_key(kEmptyKey);
    m_Table->map.set_deleted_key(kDeletedKey);
}

TextureIdMap::~TextureIdMap() = default;

bool TextureIdMap::Register(GpuTextureId id, void* value)
{
    if (id == kEmptyKey || id == kDeletedKey)
        return false;
    m_Table->map[id] = value;
    return true;
}

void TextureIdMap::Remove(GpuTextureId id)
{
    if (id == kEmptyKey || id == kDeletedKey)
        return;
    m_Table->map.erase(id);
}

void* TextureIdMap::Find(GpuTextureId id) const
{
    if (id == kEmptyKey || id == kDeletedKey)
        return nullptr;
    const auto found = m_Table->map.find(id);
    return found != m_Table->map.end() ? found->second : nullptr;
}

size_t TextureIdMap::GetCount() const
{
    return m_Table->map.size();
}

size_t TextureIdMap::GetBucketCount() const
{
    return m_Table->map.bucket_count();
}

void CreateTextureIdMap()
{
    if (s_TextureIdMap == nullptr)
        s_TextureIdMap = QUORL_NEW(TextureIdMap, kMemRenderer);
}

void DestroyTextureIdMap()
{
    QUORL_DELETE(s_TextureIdMap, kMemRenderer);
    s_TextureIdMap = nullptr;
}

TextureIdMap& GetTextureIdMap()
{
    CreateTextureIdMap();
    return *s_TextureIdMap;
}
