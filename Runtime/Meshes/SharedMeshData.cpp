/*
 * Creates, clones and frees reference-counted mesh geometry. Create and Clone share one allocation
 * helper, and Release undoes it with the matching label once the last reference is dropped.
 */
#include "Runtime/Meshes/SharedMeshData.h"

#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"

namespace
{
template<class T, class... Args>
T* NewVertexDataRecord(Args&&... args)
{
    // Alignment is at least 16 bytes: a type needing 8 gets 16, one needing 32 keeps 32.
    void* memory = QUORL_MALLOC_ALIGNED(kMemVertexData, sizeof(T), alignof(T) < 16 ? 16 : alignof(T));
    return new (memory) T(std::forward<Args>(args)...);
}

template<class T>
void DeleteVertexDataRecord(T* record)
{
    record->~T();
    QUORL_FREE(kMemVertexData, record);
}
}

SharedMeshData::SharedMeshData(MemoryLabel meshLabel)
    : indexBuffer(kMemVertexData)
    , subMeshes(kMemGeometry)
    , bindPoses(meshLabel)
    , skin(meshLabel)
    , twoBoneCache(meshLabel)
    , oneBoneCache(meshLabel)
{
}

// The base is default-constructed, so a clone starts with its own reference count instead of
// inheriting the source's.
SharedMeshData::SharedMeshData(const SharedMeshData& other)
    : ThreadSharedObject()
    , vertexData(other.vertexData)
    , indexBuffer(other.indexBuffer)
    , subMeshes(other.subMeshes)
    , bindPoses(other.bindPoses)
    , skin(other.skin)
    , twoBoneCache(other.twoBoneCache)
    , oneBoneCache(other.oneBoneCache)
{
}

SharedMeshData* SharedMeshData::Create(MemoryLabel meshLabel)
{
    return NewVertexDataRecord<SharedMeshData>(meshLabel);
}

SharedMeshData* SharedMeshData::Clone() const
{
    return NewVertexDataRecord<SharedMeshData>(*this);
}

void SharedMeshData::Release()
{
    // Nothing may touch the record after this, as the delete frees the object itself.
    if (DropReference())
        DeleteVertexDataRecord(this);
}
