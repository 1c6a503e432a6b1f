#include "Runtime/RenderLoops/ForwardShaderRenderLoop.h"

#include <algorithm>

#include "Runtime/Camera/BatchRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CompareRenderObjects.h"
#include "Runtime/Camera/QualitySettings.h"
#include "Runtime/Camera/RenderNodeQueue.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelBinding.h"
#include "Runtime/RenderLoops/RenderLoopContext.h"
#include "Runtime/Shaders/Glazework/ParsedShader.h"
#include "Runtime/Shaders/Glazework/Pass.h"
#include "Runtime/Shaders/Glazework/SubShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPassContext.h"
#include "Runtime/Shaders/SharedMaterialData.h"

namespace
{
// The build's dynamic-batching switch.
constexpr bool kDynamicBatchingBuilt = true;
constexpr uint16_t kFirstUnusedLightmapIndex = 0xFFFE;

int32_t PassIndexOf(const ForwardPassEntry& entry)
{
    return static_cast<int32_t>(entry.flags & kForwardPassIndexMask);
}

bool IsFirstPass(const ForwardPassEntry& entry)
{
    return (entry.flags & kForwardPassFirstOfObject) != 0;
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
std::pair<T, T> Ascending(T a, T b) { return {a, b}; }
template<class T>
std::pair<T, T> Descending(T a, T b) { return {b, a}; }

int32_t ShaderIDOf(const RenderObjectEntry& object)
{
    return object.shader != nullptr ? object.shader->GetInstanceID() : 0;
}

struct OpaquePassLess
{
    const ForwardSortData& data;
    bool operator()(const ForwardPassEntry& a, const ForwardPassEntry& b) const
    {
        const RenderObjectEntry& oa = data.Object(a);
        const RenderObjectEntry& ob = data.Object(b);
        const RenderNode& na = data.Node(a);
        const RenderNode& nb = data.Node(b);
        const uint32_t bucketA = data.distanceSort ? CoarseDistanceBucket(oa.sortDistance) : 0;
        const uint32_t bucketB = data.distanceSort ? CoarseDistanceBucket(ob.sortDistance) : 0;
        return LessByKeys(Ascending(na.rendererData.sortKey, nb.rendererData.sortKey), Ascending(oa.queue, ob.queue),
                          Descending(IsFirstPass(a), IsFirstPass(b)), Ascending(bucketA, bucketB),
                          Ascending(LightmapIndexPair(na), LightmapIndexPair(nb)),
                          Descending(na.staticBatchMeshID, nb.staticBatchMeshID), Ascending(ShaderIDOf(oa), ShaderIDOf(ob)),
                          Ascending(oa.materialID, ob.materialID), Ascending(PassIndexOf(a), PassIndexOf(b)),
                          Descending(oa.meshKey, ob.meshKey), Descending(oa.sortDistance, ob.sortDistance),
                          Descending(na.proxyVolumeIndex, nb.proxyVolumeIndex), Ascending(a.objectIndex, b.objectIndex));
    }
};

struct TransparentPassLess
{
    const ForwardSortData& data;
    bool operator()(const ForwardPassEntry& a, const ForwardPassEntry& b) const
    {
        const RenderObjectEntry& oa = data.Object(a);
        const RenderObjectEntry& ob = data.Object(b);
        const RenderNode& na = data.Node(a);
        const RenderNode& nb = data.Node(b);
        const uint32_t bucketA = data.distanceSort ? CoarseDistanceBucket(oa.sortDistance) : 0;
        const uint32_t bucketB = data.distanceSort ? CoarseDistanceBucket(ob.sortDistance) : 0;
        return LessByKeys(Ascending(na.rendererData.sortKey, nb.rendererData.sortKey), Ascending(oa.queue, ob.queue),
                          Ascending(oa.sortDistance, ob.sortDistance), Ascending(na.proxyVolumeIndex, nb.proxyVolumeIndex),
                          Ascending(oa.materialSlot, ob.materialSlot), Descending(IsFirstPass(a), IsFirstPass(b)),
                          Ascending(bucketA, bucketB), Ascending(LightmapIndexPair(na), LightmapIndexPair(nb)),
                          Descending(na.staticBatchMeshID, nb.staticBatchMeshID), Ascending(ShaderIDOf(oa), ShaderIDOf(ob)),
                          Ascending(oa.materialID, ob.materialID), Ascending(PassIndexOf(a), PassIndexOf(b)),
                          Ascending(a.objectIndex, b.objectIndex));
    }
};

// Opaque sort mode 1 sorts by distance, 2 does not; by default only the Metal device does.
bool UsesDistanceSort(const Camera& camera)
{
    switch (camera.GetOpaqueSortMode())
    {
    case 1: return true;
    case 2: return false;
    default: return GetMainGfxDevice().GetRenderer() == kGfxRendererMetal;
    }
}

bool SoftVegetationEnabled()
{
    const QualitySettings* quality = QualitySettings::GetIfExists();
    return quality != nullptr && !quality->GetLevels().empty() && quality->GetCurrent().softVegetation;
}

const Glazework::SubShader* ChooseSubShader(RenderObjectEntry& object)
{
    const Glazework::ParsedShader* parsed = object.shader != nullptr ? object.shader->GetParsedForm() : nullptr;
    if (parsed == nullptr || parsed->subShaders.empty())
        return nullptr;
    if (object.subShaderIndex < 0)
        object.subShaderIndex = static_cast<int16_t>(object.shader->GetActiveSubShaderIndex());
    if (size_t(object.subShaderIndex) >= parsed->subShaders.size())
        return nullptr;
    return parsed->subShaders[size_t(object.subShaderIndex)];
}

// Appends an entry for every usable pass of the object's sub-shader. Lights are not assigned yet,
// so no object has pixel lights.
void AppendObjectPasses(RenderObjectList& objects, int objectIndex, const RenderNodeQueue& nodes, bool softVegetation,
                        dynamic_array<ForwardPassEntry>& passes)
{
    RenderObjectEntry& object = objects[size_t(objectIndex)];
    const Glazework::SubShader* subShader = ChooseSubShader(object);
    if (subShader == nullptr)
        return;
    const RenderNode& node = nodes.GetNode(static_cast<int>(object.nodeIndex));
    const ForwardPassUse use{softVegetation, node.rendererData.lightmapIndex < kFirstUnusedLightmapIndex, false, false, false};
    const auto usable = [&](const Glazework::Pass* pass) {
        return IsForwardPassUsable(use, pass->GetPassFlags(), pass->GetLightMode());
    };
    const int usableCount = static_cast<int>(std::count_if(subShader->passes.begin(), subShader->passes.end(), usable));
    bool first = true;
    for (int i = 0; i < subShader->GetPassCount(); ++i)
    {
        Glazework::Pass* pass = subShader->passes[size_t(i)];
        if (!usable(pass))
            continue;
        uint32_t flags = uint32_t(i) | (uint32_t(pass->GetLightMode()) << kForwardPassLightModeShift);
        flags |= first ? kForwardPassFirstOfObject : 0u;
        flags |= usableCount >= 2 ? kForwardPassObjectHasMorePasses : 0u;
        passes.push_back(ForwardPassEntry{pass, objectIndex, flags});
        first = false;
    }
}

// Nodes that draw themselves (projectors), by the queue their key gives, after the stage's objects.
void DrawCallbackNodes(const RenderNodeQueue& nodes, int32_t startQueue, int32_t endQueue)
{
    static const VertexChannelBinding kNoPass{};
    for (int i = nodes.GetNodeCount(); i < nodes.GetSize(); ++i)
    {
        const RenderNode& node = nodes.GetNode(i);
        if (node.kind == RenderNode::kKindProjector && node.layer >= startQueue && node.layer < endQueue && node.draw != nullptr)
            node.draw(nodes, i, kNoPass, 0);
    }
}

void DrawPasses(RenderLoopContext& context, const RenderObjectList& objects, const dynamic_array<ForwardPassEntry>& passes,
                bool dynamicBatchingAllowed)
{
    const RenderNodeQueue& nodes = context.GetNodes();
    ShaderPassContext& passContext = GetGlobalShaderPassContext();
    BatchRenderer batcher(passContext, nodes, dynamicBatchingAllowed);
    const SharedMaterialData* appliedMaterial = nullptr;
    const Shader* appliedShader = nullptr;
    int32_t appliedSubShader = -1, appliedPass = -1;
    for (const ForwardPassEntry& entry : passes)
    {
        const RenderObjectEntry& object = objects[size_t(entry.objectIndex)];
        const RenderNode& node = nodes.GetNode(static_cast<int>(object.nodeIndex));
        const SharedMaterialData* material = node.materials[object.materialSlot].sharedData;
        if (material == nullptr)
            continue;
        const int32_t passIndex = PassIndexOf(entry);
        if (material != appliedMaterial || object.shader != appliedShader || object.subShaderIndex != appliedSubShader ||
            passIndex != appliedPass)
        {
            batcher.Flush();
            batcher.ApplyShaderPass(passContext, *material, *object.shader, object.subShaderIndex, passIndex, false);
            appliedMaterial = material, appliedShader = object.shader, appliedSubShader = object.subShaderIndex, appliedPass = passIndex;
        }
        // A batch is drawn with its first node's per-renderer properties: other properties start a new one.
        if (batcher.GetPendingCount() > 0 && node.propertySheetHashes[0] != batcher.GetBatchSheetHash())
            batcher.Flush();
        batcher.Add(RenderNodeSubset{static_cast<int32_t>(object.nodeIndex), object.subsetIndex});
    }
    batcher.Flush();
}
}

bool IsForwardPassUsable(const ForwardPassUse& use, int32_t passFlags, int32_t lightMode)
{
    if ((passFlags & Glazework::kPassFlagSoftVegetation) != 0 && !use.softVegetation)
        return false;
    if (use.vertexLitFallback)
    {
        switch (lightMode)
        {
        case kPassLightModeAlways: return true;
        case kPassLightModeVertex: return !use.lightmapped;
        case kPassLightModeVertexLM: return use.lightmapped && !use.rgbmLightmaps;
        case kPassLightModeVertexLMRGBM: return use.lightmapped && use.rgbmLightmaps;
        default: return false;
        }
    }
    switch (lightMode)
    {
    case kPassLightModeAlways:
    case kPassLightModeForwardBase: return true;
    case kPassLightModeForwardAdd: return use.hasPixelLights;
    default: return false;
    }
}

void RunForwardRenderLoop(RenderLoopContext& context, const RenderObjectList& list, const CullResults&, bool opaqueStage,
                          bool disableDynamicBatching, bool clearCamera, uint32_t)
{
    RenderObjectList objects(kMemTempJobAlloc);
    objects.assign(list.begin(), list.end());
    const RenderNodeQueue& nodes = context.GetNodes();
    dynamic_array<ForwardPassEntry> passes(kMemTempJobAlloc);
    passes.reserve(objects.size());
    const bool softVegetation = SoftVegetationEnabled();
    for (int i = 0; i < static_cast<int>(objects.size()); ++i)
        AppendObjectPasses(objects, i, nodes, softVegetation, passes);

    const ForwardSortData sortData{nodes, objects, UsesDistanceSort(*context.camera)};
    if (opaqueStage)
        std::sort(passes.begin(), passes.end(), OpaquePassLess{sortData});
    else
        std::sort(passes.begin(), passes.end(), TransparentPassLess{sortData});

    GfxDevice& device = GetMainGfxDevice();
    device.SetViewMatrix(context.worldToCamera);
    if (opaqueStage && clearCamera)
        context.camera->Clear(false);
    DrawPasses(context, objects, passes, kDynamicBatchingBuilt && !disableDynamicBatching);
    DrawCallbackNodes(nodes, opaqueStage ? 0 : kFirstTransparentRenderQueue, opaqueStage ? kFirstTransparentRenderQueue : kRenderQueueEnd);
    device.SetViewMatrix(context.worldToCamera);
}
