/*
 * Decides which of two render objects is drawn first. The comparison tries its keys from most to
 * least important and returns at the first one that differs. Some keys come from the entries and
 * others from their render nodes, so both node indices must be valid in the queue.
 */
#include "Runtime/RenderLoops/CompareRenderObjects.h"

#include <cstring>

#include "Runtime/RenderNodes/RenderNodeQueue.h"

uint32_t CoarseDistanceBucket(float distance)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &distance, sizeof(bits));
    // The sign and the top seven exponent bits remain, so a positive bucket spans a factor of
    // four: 2.0 up to just under 8.0 gives 0x40, and 8.0 gives 0x41.
    return bits >> 24;
}

uint32_t LightmapIndexPair(const RenderNode& node)
{
    return uint32_t(node.rendererData.lightmapIndex) | (uint32_t(node.rendererData.dynamicLightmapIndex) << 16);
}

bool CompareRenderObjects::operator()(const RenderObjectEntry& a, const RenderObjectEntry& b) const
{
    const RenderNode& nodeA = nodes->GetNode(static_cast<int>(a.nodeIndex));
    const RenderNode& nodeB = nodes->GetNode(static_cast<int>(b.nodeIndex));
    if (nodeA.rendererData.sortKey != nodeB.rendererData.sortKey)
        return nodeA.rendererData.sortKey < nodeB.rendererData.sortKey;
    if (a.queue != b.queue)
        return a.queue < b.queue;
    if (coarseDistance && CoarseDistanceBucket(a.sortDistance) != CoarseDistanceBucket(b.sortDistance))
        return CoarseDistanceBucket(a.sortDistance) < CoarseDistanceBucket(b.sortDistance);
    if (LightmapIndexPair(nodeA) != LightmapIndexPair(nodeB))
        return LightmapIndexPair(nodeA) < LightmapIndexPair(nodeB);
    if (nodeA.staticBatchMeshID != nodeB.staticBatchMeshID)
        return nodeA.staticBatchMeshID > nodeB.staticBatchMeshID;
    if (a.materialID != b.materialID)
        return a.materialID < b.materialID;
    if (a.meshKey != b.meshKey)
        return a.meshKey > b.meshKey;
    // Equal distances give false both ways, which a sort needs from its comparison.
    return a.sortDistance > b.sortDistance;
}
