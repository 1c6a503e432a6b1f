// What a mesh derives from its bone influences for skinned renderers: the influences in the
// three widths the skinning loops read, their device copies for GPU skinning, and per-bone boxes
// of the bind-pose vertices from which the renderers' bounds follow the animated bones.
#include <algorithm>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Meshes/Mesh.h"

namespace
{
// Keeps the first two influences, renormalised. A vertex whose first two weights are both zero
// follows its first bone alone instead of dividing by zero.
BoneWeights2 ReduceToTwoBones(const BoneInfluence& influence)
{
    // Weights 0.5 and 0.3 sum to 0.8 and become 0.625 and 0.375, so the reduced pair adds up to
    // one again.
    const float sum = influence.weight[0] + influence.weight[1];
    BoneWeights2 reduced;
    if (sum > 0.0f)
    {
        reduced.weight[0] = influence.weight[0] / sum;
        reduced.weight[1] = influence.weight[1] / sum;
    }
    else
    {
        reduced.weight[0] = 1.0f;
        reduced.weight[1] = 0.0f;
    }
    reduced.boneIndex[0] = influence.boneIndex[0];
    reduced.boneIndex[1] = influence.boneIndex[1];
    return reduced;
}

int WeightBufferSlot(int bonesPerVertex)
{
    // Slots 0, 1 and 2 hold the four-, two- and one-bone buffers. Other widths never get this far,
    // because GetBoneInfluences returns null for them.
    return bonesPerVertex == 4 ? 0 : bonesPerVertex == 2 ? 1 : 2;
}

uint32_t InfluenceBytes(int bonesPerVertex)
{
    return bonesPerVertex == 4 ? sizeof(BoneInfluence) : bonesPerVertex == 2 ? sizeof(BoneWeights2) : sizeof(int32_t);
}

// Every vertex's position widened by the blend shapes that move it: the box a bone must cover
// whatever the shape weights.
void ComputeBlendShapeCorners(const dynamic_array<Vector3f>& positions, const BlendShapeData& shapes,
                              dynamic_array<Vector3f>& low, dynamic_array<Vector3f>& high)
{
    low = positions;
    high = positions;
    for (const BlendShapeVertex& moved : shapes.vertices)
    {
        if (moved.index >= positions.size())
            continue;
        // Each delta is added to the unmoved position, not to the result of an earlier one. A
        // vertex at x = 1 with deltas of +2 and -1 gets low 0 and high 3.
        const Vector3f point = positions[moved.index] + moved.vertex;
        low[moved.index] = Min(low[moved.index], point);
        high[moved.index] = Max(high[moved.index], point);
    }
}

void ComputeBoneBounds(const Matrix4x4f* bindPoses, const dynamic_array<Vector3f>& positions,
                       const dynamic_array<BoneInfluence>& influences, const BlendShapeData& shapes,
                       dynamic_array<MinMaxAABB>& boxes)
{
    // The shorter of the two arrays limits the loops. Bone indices are not checked here: the
    // caller must have found them in range, since they index both the bind poses and the boxes.
    const size_t count = std::min(positions.size(), influences.size());
    if (shapes.vertices.empty())
    {
        for (size_t i = 0; i < count; ++i)
            for (int k = 0; k < 4; ++k)
                if (influences[i].weight[k] > 0.0f)
                {
                    const int bone = influences[i].boneIndex[k];
                    boxes[bone].Encapsulate(bindPoses[bone].MultiplyPoint3(positions[i]));
                }
        return;
    }
    dynamic_array<Vector3f> low(kMemTempAlloc);
    dynamic_array<Vector3f> high(kMemTempAlloc);
    ComputeBlendShapeCorners(positions, shapes, low, high);
    for (size_t i = 0; i < count; ++i)
        for (int k = 0; k < 4; ++k)
            if (influences[i].weight[k] > 0.0f)
            {
                const int bone = influences[i].boneIndex[k];
                boxes[bone].Encapsulate(bindPoses[bone].MultiplyPoint3(low[i]));
                boxes[bone].Encapsulate(bindPoses[bone].MultiplyPoint3(high[i]));
            }
}
}

// Returns one record per skin entry in the requested width, or null for an unskinned mesh or a
// width other than 4, 2 or 1. The narrower forms are built on first request and kept in the shared
// data, which owns the returned memory.
const void* Mesh::GetBoneInfluences(int bonesPerVertex)
{
    dynamic_array<BoneInfluence>& skin = m_SharedData->skin;
    if (skin.empty())
        return nullptr;
    if (bonesPerVertex == 4)
        return skin.data();
    if (bonesPerVertex == 2)
    {
        dynamic_array<BoneWeights2>& cache = m_SharedData->twoBoneCache;
        // The skin is known to be non-empty here, so an empty cache can only mean that it has not
        // been built.
        if (cache.empty())
        {
            cache.reserve(skin.size());
            for (const BoneInfluence& influence : skin)
                cache.push_back(ReduceToTwoBones(influence));
        }
        return cache.data();
    }
    if (bonesPerVertex == 1)
    {
        dynamic_array<int32_t>& cache = m_SharedData->oneBoneCache;
        if (cache.empty())
        {
            cache.reserve(skin.size());
            // The one-bone form keeps the first influence's bone and no weight, so the vertex
            // follows that bone fully.
            for (const BoneInfluence& influence : skin)
                cache.push_back(influence.boneIndex[0]);
        }
        return cache.data();
    }
    return nullptr;
}

GfxBuffer* Mesh::GetBoneInfluenceBuffer(int bonesPerVertex)
{
    const void* influences = GetBoneInfluences(bonesPerVertex);
    if (influences == nullptr || !HasMainGfxDevice())
        return nullptr;
    MeshBuffers buffers;
    // The filled buffers serve only as a test: a mesh that cannot supply an index buffer gets no
    // weight buffer, even if one was created earlier.
    if (!FillDrawBuffers(buffers, GetVertexData().GetChannelMask()) || buffers.indexBuffer == nullptr)
        return nullptr;
    // A reference to the slot, so that the buffer created below is remembered and later calls
    // return it without another upload.
    GfxBuffer*& slot = m_WeightBuffers[WeightBufferSlot(bonesPerVertex)];
    if (slot != nullptr)
        return slot;
    GfxDevice& device = GetMainGfxDevice();
    slot = device.CreateVertexBuffer();
    if (slot != nullptr)
        device.UpdateBuffer(slot, 0, 0, InfluenceBytes(bonesPerVertex) * GetVertexCount(), influences, 0);
    return slot;
}

void Mesh::ReleaseWeightBuffers()
{
    for (GfxBuffer*& buffer : m_WeightBuffers)
    {
        if (buffer != nullptr && HasMainGfxDevice())
            GetMainGfxDevice().DeleteBuffer(buffer);
        // Cleared even when there is no device left to delete through, so a later request creates
        // a new buffer instead of returning a stale pointer.
        buffer = nullptr;
    }
}

bool Mesh::BoneIndicesInRange(int boneCount)
{
    // m_MaxBoneIndex caches the scan: -2 means a negative index was found, zero or more is the
    // largest index, and other values mean not scanned yet. A largest index of 17 passes for 18
    // bones and fails for 17.
    if (m_MaxBoneIndex == -2)
        return false;
    if (m_MaxBoneIndex >= 0)
        return m_MaxBoneIndex < boneCount;
    // Set before the scan, so that the early return on a negative index leaves the failure
    // recorded.
    m_MaxBoneIndex = -2;
    int32_t largest = 0;
    // All four indices of an influence count, including those with zero weight.
    for (const BoneInfluence& influence : m_SharedData->skin)
        for (int32_t bone : influence.boneIndex)
        {
            if (bone < 0)
                return false;
            largest = std::max(largest, bone);
        }
    m_MaxBoneIndex = largest;
    return largest < boneCount;
}

const dynamic_array<MinMaxAABB>& Mesh::GetBoneBounds()
{
    const int boneCount = GetBindPoseCount();
    // The cache is current when it holds one box per bone. A mesh without bind poses returns here
    // with an empty array, before any index check.
    if (int(m_BoneBoundsCache.size()) == boneCount)
        return m_BoneBoundsCache;
    if (!BoneIndicesInRange(boneCount))
    {
        ErrorStringObject("Bone influences index is not within the number of bones.", GetInstanceID());
        // Callers get an empty array on failure. Its size still differs from the bone count, so
        // the next call checks and reports again.
        m_BoneBoundsCache.clear_dealloc();
        return m_BoneBoundsCache;
    }
    // The boxes must exist before ComputeBoneBounds writes to them by bone index. A bone that
    // moves no vertex keeps its initial box.
    m_BoneBoundsCache.resize_initialized(size_t(boneCount), MinMaxAABB());
    if (HasBoneWeights())
        ComputeBoneBounds(GetBindPoses(), CopyPositionsToTemp(), m_SharedData->skin, m_Shapes, m_BoneBoundsCache);
    return m_BoneBoundsCache;
}
