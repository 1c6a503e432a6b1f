#pragma once
#include <cstdint>

#include "Runtime/RenderNodes/LightProbeData.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/RenderNodes/BaseRenderer.h"

class RenderNodeQueue;
class SharedMaterialData;
struct PageCursor;
struct VertexChannelBinding;

// One material of a node: the material's shared data (the node holds one reference) and its
// custom render queue (-1 for the default material put in place of a missing one).
struct RenderNodeMaterial
{
    SharedMaterialData* sharedData;
    int32_t customRenderQueue;
};

// Where a renderer samples reflection probes from: the anchor probe (-1 when none) and the box.
struct ReflectionProbeSample
{
    int16_t anchorIndex = -1;
    int16_t anchorImportance = -1;
    AABB box;
};

// A node's subset to draw, for batch draws.
struct RenderNodeSubset
{
    int32_t nodeIndex;
    int32_t subsetIndex;
};

// The pass is the applied shader pass's vertex channel binding: it says which channels to feed.
using RenderNodeDrawFunction = void (*)(const RenderNodeQueue& queue, int nodeIndex, const VertexChannelBinding& pass, int subsetIndex);
// Consecutive nodes handed to a batch-draw callback; merging is allowed only when the flag is set.
struct RenderNodeBatch
{
    const RenderNodeSubset* subsets;
    uint32_t count;
    bool allowMerge;
    uint64_t reserved;
};

using RenderNodeBatchDrawFunction = void (*)(const RenderNodeQueue& queue, const RenderNodeBatch& batch,
                                             const VertexChannelBinding& pass);
using RenderNodeCleanupFunction = void (*)(RenderNodeQueue& queue, int nodeIndex);

// A visible renderer flattened for one render pass: everything drawing needs, so that render
// loops never touch the renderer.
struct RenderNode
{
    static constexpr uint32_t kKindRenderer = 0;
    static constexpr uint32_t kKindProjector = 1;
    static constexpr uint8_t kNodeFlagBatchable = 1;
    static constexpr uint16_t kNoProxyVolume = 0xffff;

    RendererData rendererData;
    uint32_t kind = kKindRenderer;
    int32_t layer = 0;
    int32_t materialCount = 0;
    uint32_t meshID = 0;
    InstanceID staticBatchMeshID = kInstanceIDNone;
    float lodFade = 0.0f;
    int32_t subclassValue = 0;
    uint32_t propertySheetHashes[2] = {0, 0};
    uint16_t proxyVolumeIndex = kNoProxyVolume;
    uint16_t reserved = 0;
    ReflectionProbeSample reflectionProbeSample;
    LightProbeCoordinates lightProbeCoords;
    RenderNodeMaterial* materials = nullptr;
    uint32_t* subsetIndices = nullptr;
    void* customData = nullptr;
    RenderNodeDrawFunction draw = nullptr;
    RenderNodeDrawFunction alternateDraw = nullptr;
    RenderNodeBatchDrawFunction batchDraw = nullptr;
    RenderNodeCleanupFunction cleanup = nullptr;
    uint8_t nodeFlags = 0;
    InstanceID instanceID = kInstanceIDNone;
    BaseRenderer* renderer = nullptr;
};

// What a renderer is flattened with: the LOD fade, the node to fill and where node data comes from.
struct RenderNodeFlattening
{
    BaseRenderer* renderer;
    float lodFade;
    uint32_t nodeIndex;
    PageCursor* pageCursor;
};
