/*
 * Gathers one entry per drawable material slot, sorts the entries and draws them at once with the
 * replacement shader. The two entry points differ only in how they find slots: one walks every
 * node and measures its depth, the other takes listed slots whose depth was stored earlier. Both
 * then share the same sort and draw step. Entries hold indices into the node queue, not copies of
 * nodes, so the queue must stay unchanged from collection to the last draw.
 */
#include "Runtime/RenderLoops/ReplacementPass.h"

#include "Runtime/RenderLoops/BatchRenderer.h"
#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/Camera/Cameras/ReplacementSubShader.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/RenderLoops/DepthPass.h"
#include "Runtime/RenderLoops/ForwardPassSort.h"
#include "Runtime/RenderLoops/SortRenderEntries.h"
#include "Runtime/Shaders/Glazework/ParsedShader.h"
#include "Runtime/Shaders/Glazework/ShaderTagNames.h"
#include "Runtime/Shaders/Glazework/SubShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/SharedMaterialData.h"

namespace
{
struct ReplacementPassEntry
{
    uint64_t key;
    int32_t nodeIndex;
    int32_t subShaderIndex;
    int32_t materialSlot;
    uint32_t sortingLayerKey;
    uint16_t proxyVolumeIndex;
    uint32_t listIndex;
};

void CollectReplacementSlot(const RenderNode& node, int nodeIndex, int slot, float viewDepth, const Shader& replacement, int32_t tag,
                            dynamic_array<ReplacementPassEntry>& entries)
{
    const SharedMaterialData* material = node.materials[slot].sharedData;
    // Dropping slots without material data here is what lets the draw loop dereference sharedData
    // without a check.
    if (material == nullptr)
        return;
    const int32_t subShader = FindReplacementSubShader(*material, replacement, tag);
    // A negative index means no sub-shader matched. It must not reach the draw loop, where the
    // cast to size_t would turn it into a huge array index.
    if (subShader < 0)
        return;
    const uint64_t key = DepthPassSortKey({slot, node.meshID, material->owner, viewDepth, uint32_t(node.staticBatchMeshID), subShader});
    // The size is read before the push, so the first entry gets list index 0 and the next 1. No
    // two entries share one, which leaves no ties in the sort.
    entries.push_back({key, nodeIndex, subShader, slot, node.rendererData.sortKey, node.proxyVolumeIndex, uint32_t(entries.size())});
}

void CollectReplacementEntries(const RenderNodeQueue& nodes, int nodeIndex, const Matrix4x4f& worldToCamera, const Shader& replacement,
                               int32_t tag, dynamic_array<ReplacementPassEntry>& entries)
{
    const RenderNode& node = nodes.GetNode(nodeIndex);
    // Depth is taken at the centre of the world bounds, once per node, so all slots of a node
    // enter their sort keys with the same depth.
    const float viewDepth = ViewSpaceDepth(worldToCamera, node.rendererData.worldBounds.m_Center);
    for (int slot = 0; slot < node.materialCount; ++slot)
        CollectReplacementSlot(node, nodeIndex, slot, viewDepth, replacement, tag, entries);
}

int32_t ReplacementTagID(const char* tagName)
{
    return tagName == nullptr || tagName[0] == '\0' ? -1 : ShaderTagNames::GetOrAddID(tagName);
}

// Sorting layer, the depth pass's key, then the probe-volume half-word (descending); the list
// index ends ties so that the order never depends on how the sort was split.
bool ReplacementEntryLess(const ReplacementPassEntry& a, const ReplacementPassEntry& b)
{
    using namespace forwardsort;
    // With equal layer and key, proxy volume 7 is drawn before volume 3; two entries that both use
    // volume 7 keep the order in which they were collected.
    return LessByKeys(Ascending(a.sortingLayerKey, b.sortingLayerKey), Ascending(a.key, b.key),
                      Descending(a.proxyVolumeIndex, b.proxyVolumeIndex), Ascending(a.listIndex, b.listIndex));
}

void DrawReplacementEntries(const RenderNodeQueue& nodes, const Matrix4x4f& worldToCamera, const Shader& replacement,
                            dynamic_array<ReplacementPassEntry>& entries, ShaderPassContext& context)
{
    // Dereferenced unchecked: both callers return early when the replacement has no parsed form.
    const Glazework::ParsedShader& parsed = *replacement.GetParsedForm();
    // The sort has to be finished before the loop below reads the entries, hence the waiting
    // variant.
    SortRenderEntriesAndWait(entries.data(), entries.size(), ReplacementEntryLess);
    GetMainGfxDevice().SetViewMatrix(worldToCamera);
    BatchRenderer batcher(context, nodes, true);
    for (const ReplacementPassEntry& entry : entries)
    {
        const RenderNode& node = nodes.GetNode(entry.nodeIndex);
        const SharedMaterialData& material = *node.materials[entry.materialSlot].sharedData;
        // Without a subset table the slot number is itself the subset, so slot 2 draws subset 2.
        const uint32_t subset = node.subsetIndices != nullptr ? node.subsetIndices[entry.materialSlot] : uint32_t(entry.materialSlot);
        const int32_t passCount = parsed.subShaders[size_t(entry.subShaderIndex)]->GetPassCount();
        for (int32_t pass = 0; pass < passCount; ++pass)
            batcher.DrawNodeNow(context, material, replacement, entry.subShaderIndex, pass,
                                RenderNodeSubset{entry.nodeIndex, static_cast<int32_t>(subset)}, 0);
    }
}
}

void RenderReplacementPassForScene(const RenderNodeQueue& nodes, const Matrix4x4f& worldToCamera, const Shader& replacement,
                                   const char* tagName, ShaderPassContext& context)
{
    if (nodes.GetSize() == 0 || replacement.GetParsedForm() == nullptr)
        return;
    const int32_t tag = ReplacementTagID(tagName);
    dynamic_array<ReplacementPassEntry> entries(kMemTempJobAlloc);
    for (int i = 0; i < nodes.GetSize(); ++i)
        CollectReplacementEntries(nodes, i, worldToCamera, replacement, tag, entries);
    DrawReplacementEntries(nodes, worldToCamera, replacement, entries, context);
}

void RenderReplacementPassForObjects(const RenderNodeQueue& nodes, const RenderObjectList& objects, const Matrix4x4f& worldToCamera,
                                     const Shader& replacement, const char* tagName, ShaderPassContext& context)
{
    if (replacement.GetParsedForm() == nullptr)
        return;
    const int32_t tag = ReplacementTagID(tagName);
    dynamic_array<ReplacementPassEntry> entries(kMemTempJobAlloc);
    // The list stores negated view depth; negating it again gives the sort key the same sign of
    // depth as in the scene variant.
    for (const RenderObjectEntry& object : objects)
        CollectReplacementSlot(nodes.GetNode(int(object.nodeIndex)), int(object.nodeIndex), object.materialSlot, -object.negViewDepth,
                               replacement, tag, entries);
    DrawReplacementEntries(nodes, worldToCamera, replacement, entries, context);
}
