#pragma once
#include <cstdint>
#include <utility>

#include "Runtime/RenderLoops/CompareRenderObjects.h"
#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/RenderLoops/ForwardShaderRenderLoop.h"
#include "Runtime/Shaders/Shader.h"

// The two orders the forward loop draws its pass entries in. Both end with the object's list
// index, so no two entries compare equal and the sorted order is the same however it is reached.

inline int32_t PassIndexOf(const ForwardPassEntry& entry)
{
    return static_cast<int32_t>(entry.flags & kForwardPassIndexMask);
}

inline bool IsFirstPass(const ForwardPassEntry& entry)
{
    return (entry.flags & kForwardPassFirstOfObject) != 0;
}

namespace forwardsort
{
// Compares the listed keys in order; the first difference decides.
template<class... Keys>
bool LessByKeys(const Keys&... keys)
{
    int decided = 0;
    bool less = false;
    ((decided == 0 && keys.first != keys.second ? (decided = 1, less = keys.first < keys.second) : false), ...);
    return less;
}

template<class T>
inline std::pair<T, T> Ascending(T a, T b) { return {a, b}; }
template<class T>
inline std::pair<T, T> Descending(T a, T b) { return {b, a}; }

inline int32_t ShaderIDOf(const RenderObjectEntry& object)
{
    return object.shader != nullptr ? object.shader->GetInstanceID() : 0;
}
}

// The sort both stages share: the context's nodes and objects, and whether coarse distance counts.
struct ForwardSortData
{
    const RenderNodeQueue& nodes;
    const RenderObjectList& objects;
    bool distanceSort;

    const RenderObjectEntry& Object(const ForwardPassEntry& entry) const { return objects[size_t(entry.objectIndex)]; }
    const RenderNode& Node(const ForwardPassEntry& entry) const { return nodes.GetNode(static_cast<int>(Object(entry).nodeIndex)); }
};

// What both orders read of two entries: their objects, nodes and coarse distance buckets.
struct ForwardPassPair
{
    ForwardPassPair(const ForwardSortData& data, const ForwardPassEntry& first, const ForwardPassEntry& second)
        : a(first), b(second), oa(data.Object(first)), ob(data.Object(second)), na(data.Node(first)), nb(data.Node(second)),
          bucketA(data.distanceSort ? CoarseDistanceBucket(oa.sortDistance) : 0),
          bucketB(data.distanceSort ? CoarseDistanceBucket(ob.sortDistance) : 0)
    {
    }

    const ForwardPassEntry& a;
    const ForwardPassEntry& b;
    const RenderObjectEntry& oa;
    const RenderObjectEntry& ob;
    const RenderNode& na;
    const RenderNode& nb;
    uint32_t bucketA;
    uint32_t bucketB;
};

// The opaque stage: grouped to change state rarely, then front to back.
struct OpaquePassLess
{
    const ForwardSortData* data;
    bool operator()(const ForwardPassEntry& first, const ForwardPassEntry& second) const
    {
        using namespace forwardsort;
        const auto [a, b, oa, ob, na, nb, bucketA, bucketB] = ForwardPassPair(*data, first, second);
        return LessByKeys(Ascending(na.rendererData.sortKey, nb.rendererData.sortKey), Ascending(oa.queue, ob.queue),
                          Descending(IsFirstPass(a), IsFirstPass(b)), Ascending(bucketA, bucketB),
                          Ascending(LightmapIndexPair(na), LightmapIndexPair(nb)),
                          Descending(na.staticBatchMeshID, nb.staticBatchMeshID), Ascending(ShaderIDOf(oa), ShaderIDOf(ob)),
                          Ascending(oa.materialID, ob.materialID), Ascending(PassIndexOf(a), PassIndexOf(b)),
                          Descending(oa.meshKey, ob.meshKey), Descending(oa.sortDistance, ob.sortDistance),
                          Descending(na.proxyVolumeIndex, nb.proxyVolumeIndex), Ascending(a.objectIndex, b.objectIndex));
    }
};

// The transparent stage: back to front first.
struct TransparentPassLess
{
    const ForwardSortData* data;
    bool operator()(const ForwardPassEntry& first, const ForwardPassEntry& second) const
    {
        using namespace forwardsort;
        const auto [a, b, oa, ob, na, nb, bucketA, bucketB] = ForwardPassPair(*data, first, second);
        return LessByKeys(Ascending(na.rendererData.sortKey, nb.rendererData.sortKey), Ascending(oa.queue, ob.queue),
                          Ascending(oa.sortDistance, ob.sortDistance), Ascending(na.proxyVolumeIndex, nb.proxyVolumeIndex),
                          Ascending(oa.materialSlot, ob.materialSlot), Descending(IsFirstPass(a), IsFirstPass(b)),
                          Ascending(bucketA, bucketB), Ascending(LightmapIndexPair(na), LightmapIndexPair(nb)),
                          Descending(na.staticBatchMeshID, nb.staticBatchMeshID), Ascending(ShaderIDOf(oa), ShaderIDOf(ob)),
                          Ascending(oa.materialID, ob.materialID), Ascending(PassIndexOf(a), PassIndexOf(b)),
                          Ascending(a.objectIndex, b.objectIndex));
    }
};
