#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/BoneInfluence.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Threads/ThreadSharedObject.h"
#include "Runtime/Meshes/SubMesh.h"
#include "Runtime/Meshes/VertexData.h"

// A mesh's geometry as render and skinning jobs hold it: never changed while another holder has
// a reference (the mesh copies it first). The copy constructor copies every array deeply.
class SharedMeshData : public ThreadSharedObject
{
public:
    explicit SharedMeshData(MemoryLabel meshLabel);
    SharedMeshData(const SharedMeshData& other);

    static SharedMeshData* Create(MemoryLabel meshLabel);
    SharedMeshData* Clone() const;
    void Release() override;

    VertexData vertexData;
    // 16-bit indices in native byte order; sub-meshes address them by byte offset.
    dynamic_array<uint8_t> indexBuffer;
    dynamic_array<SubMesh> subMeshes;
    dynamic_array<Matrix4x4f> bindPoses;
    dynamic_array<BoneInfluence> skin;
    dynamic_array<BoneWeights2> twoBoneCache;
    dynamic_array<int32_t> oneBoneCache;

    uint32_t GetIndexCount() const { return uint32_t(indexBuffer.size() / 2); }
    const uint16_t* GetIndices() const { return reinterpret_cast<const uint16_t*>(indexBuffer.data()); }
    uint16_t* GetIndices() { return reinterpret_cast<uint16_t*>(indexBuffer.data()); }
};
