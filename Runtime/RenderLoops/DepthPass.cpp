/*
 * Draws the depth of scene geometry with the shaders' shadow-caster passes. Material slots are
 * collected as entries with a packed key, sorted by it and drawn through one batcher; the two
 * public passes differ in how they collect and share the rest. Entries hold plain pointers and
 * indices into the node queue, so nodes and materials must stay unchanged until the drawing is
 * done. The target has to be bound beforehand.
 */
#include "Runtime/RenderLoops/DepthPass.h"

#include <algorithm>
#include <cstring>

#include "Runtime/RenderLoops/BatchRenderer.h"
#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/RenderLoops/RenderObjectEntry.h"
#include "Runtime/Shaders/Glazework/ParsedShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/SharedMaterialData.h"

namespace
{
constexpr uint32_t kDepthPassShadowsOnly = 3;

struct DepthPassEntry
{
    uint64_t key;
    int32_t nodeIndex;
    int32_t materialSlot;
    Shader* shader;
    Glazework::Pass* pass;
    int32_t passIndex;
};

// A custom queue of 0 or more overrides the shader's. A material set to 3000 is thus left out of
// an opaque-only pass even if its shader says 2000, while -1 falls back to the shader's value.
int32_t DepthQueueOf(const RenderNodeMaterial& material, const Shader& shader)
{
    if (material.customRenderQueue >= 0)
        return material.customRenderQueue;
    const Glazework::ParsedShader* parsed = shader.GetParsedForm();
    return parsed != nullptr ? parsed->GetRenderQueue(shader.GetActiveSubShaderIndex()) : 0;
}

void CollectSlotEntry(const RenderNode& node, int nodeIndex, int slot, float viewDepth, bool opaqueOnly,
                      dynamic_array<DepthPassEntry>& entries)
{
    const SharedMaterialData* material = node.materials[slot].sharedData;
    Shader* shader = material != nullptr ? material->shader : nullptr;
    if (shader == nullptr || shader->GetParsedForm() == nullptr)
        return;
    if (opaqueOnly && DepthQueueOf(node.materials[slot], *shader) > kLastOpaqueRenderQueue)
        return;
    const int32_t subShader = shader->GetActiveSubShaderIndex();
    int32_t passIndex = 0;
    Glazework::Pass* pass = shader->GetShadowCasterPass(subShader, passIndex);
    if (pass == nullptr)
        return;
    const uint64_t key = DepthPassSortKey({slot, node.meshID, material->owner, viewDepth, uint32_t(node.staticBatchMeshID), subShader});
    entries.push_back(DepthPassEntry{key, nodeIndex, slot, shader, pass, passIndex});
}

void CollectNodeEntries(const RenderNodeQueue& nodes, int nodeIndex, const Matrix4x4f& worldToCamera,
                        dynamic_array<DepthPassEntry>& entries)
{
    const RenderNode& node = nodes.GetNode(nodeIndex);
    if (node.rendererData.flags.GetCastShadows() == kDepthPassShadowsOnly)
        return;
    // One depth, taken at the centre of the bounds, serves all slots of the node.
    const float viewDepth = ViewSpaceDepth(worldToCamera, node.rendererData.worldBounds.m_Center);
    for (int slot = 0; slot < node.materialCount; ++slot)
        CollectSlotEntry(node, nodeIndex, slot, viewDepth, true, entries);
}

void DrawDepthPassEntries(const RenderNodeQueue& nodes, const Matrix4x4f& worldToCamera, dynamic_array<DepthPassEntry>& entries,
                          ShaderPassContext& context)
{
    std::sort(entries.begin(), entries.end(), [](const DepthPassEntry& a, const DepthPassEntry& b) { return a.key < b.key; });
    GetMainGfxDevice().SetViewMatrix(worldToCamera);
    BatchRenderer batcher(context, nodes, true);
    const Glazework::Pass* applied = nullptr;
    const SharedMaterialData* appliedMaterial = nullptr;
    for (const DepthPassEntry& entry : entries)
    {
        const RenderNode& node = nodes.GetNode(entry.nodeIndex);
        const SharedMaterialData& material = *node.materials[entry.materialSlot].sharedData;
        // The key holds just five bits of the material's ID, so entries with equal keys may still
        // differ; pass and material are therefore compared themselves. Pending draws are flushed
        // first, or they would be drawn with the new pass.
        if (entry.pass != applied || &material != appliedMaterial)
        {
            batcher.Flush();
            batcher.ApplyPass(context, material, *entry.shader, entry.pass, entry.passIndex, false);
            applied = entry.pass, appliedMaterial = &material;
        }
        // Without a remapping table the slot number itself is the mesh's subset.
        const uint32_t subset = node.subsetIndices != nullptr ? node.subsetIndices[entry.materialSlot] : uint32_t(entry.materialSlot);
        batcher.Add(RenderNodeSubset{entry.nodeIndex, static_cast<int32_t>(subset)});
    }
    batcher.Flush();
}
}

uint64_t DepthPassSortKey(const DepthPassKeyFields& fields)
{
    // The float's bits are taken as an integer, so for positive depths the field never falls as
    // depth grows. The shift by 22 leaves ten bits: depths from 1.0 to just under 1.5 give 254,
    // from 1.5 to just under 2.0 give 255, and 2.0 gives 256. A negative depth has the sign bit
    // set, which adds 512.
    uint32_t depthBits = 0;
    std::memcpy(&depthBits, &fields.viewDepth, sizeof(depthBits));
    // Masked fields can collide: material IDs 2 and 66 both give 1. The key may therefore decide
    // the order of draws, but must not be used to tell whether two entries are the same.
    return (uint64_t(fields.materialSlot & 0xF) << 16) | (uint64_t(fields.meshID & 0xFFFF) << 20) |
           (uint64_t((uint32_t(fields.materialID) >> 1) & 0x1F) << 36) | (uint64_t(depthBits >> 22) << 41) |
           (uint64_t(fields.secondaryMeshID & 0xFF) << 51) | (uint64_t(fields.subShaderIndex & 0x1F) << 59);
}

void RenderDepthPassForScene(const RenderNodeQueue& nodes, const Matrix4x4f& worldToCamera, ShaderPassContext& context)
{
    if (nodes.GetSize() == 0)
        return;
    dynamic_array<DepthPassEntry> entries(kMemTempJobAlloc);
    for (int i = 0; i < nodes.GetSize(); ++i)
        CollectNodeEntries(nodes, i, worldToCamera, entries);
    DrawDepthPassEntries(nodes, worldToCamera, entries, context);
}

void RenderDepthPassForObjects(const RenderNodeQueue& nodes, const RenderObjectList& objects, const Matrix4x4f& worldToCamera,
                               ShaderPassContext& context, DepthPassQueues queues)
{
    dynamic_array<DepthPassEntry> entries(kMemTempJobAlloc);
    for (const RenderObjectEntry& object : objects)
        CollectSlotEntry(nodes.GetNode(int(object.nodeIndex)), int(object.nodeIndex), object.materialSlot, -object.negViewDepth,
                         queues == DepthPassQueues::kOpaqueOnly, entries);
    // With nothing collected, the device's view matrix is left as it was.
    if (!entries.empty())
        DrawDepthPassEntries(nodes, worldToCamera, entries, context);
}
