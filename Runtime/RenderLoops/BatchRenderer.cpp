/*
 * Turns the node subsets a render loop hands over into draw callbacks, merging neighbours where it
 * can. Add queues a batchable subset and draws any other at once; Flush sends the queue to the
 * batch callback, or draws its entries singly. The queue shares one pass and one pair of
 * callbacks, so a change of either flushes first. Code that changes device state between draws has
 * to call Flush beforehand, or queued nodes are drawn with the new state.
 */
#include "Runtime/RenderLoops/BatchRenderer.h"

#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Shaders/Glazework/ParsedShader.h"
#include "Runtime/Shaders/Glazework/SubShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPassContext.h"
#include "Runtime/Shaders/SharedMaterialData.h"

namespace
{
constexpr size_t kPendingReserve = 128;

// Gives null for a shader without a parsed form and for an index outside its list: with two
// subshaders, both 2 and -1 find nothing. ApplyPass turns that null into no current pass.
Glazework::Pass* FindPass(const Shader& shader, int32_t subShaderIndex, int32_t passIndex)
{
    const Glazework::ParsedShader* parsed = shader.GetParsedForm();
    if (parsed == nullptr || subShaderIndex < 0 || size_t(subShaderIndex) >= parsed->subShaders.size())
        return nullptr;
    const Glazework::SubShader& subShader = *parsed->subShaders[size_t(subShaderIndex)];
    return passIndex >= 0 && passIndex < subShader.GetPassCount() ? subShader.passes[size_t(passIndex)] : nullptr;
}

bool ShaderAllowsBatching(const Shader& shader)
{
    const Glazework::ParsedShader* parsed = shader.GetParsedForm();
    return parsed != nullptr && parsed->batchingMode != Glazework::kBatchingDisabled;
}
}

// The queue is kept by pointer and read again at each draw, so it must outlive the renderer and
// keep its node indices while subsets are pending.
BatchRenderer::BatchRenderer(ShaderPassContext& context, const RenderNodeQueue& queue, bool dynamicBatchingAllowed)
    : m_Properties(GetMainGfxDevice()), m_Pending(kMemTempAlloc),
      m_DynamicBatchingAllowed(dynamicBatchingAllowed), m_Context(&context), m_Queue(&queue)
{
    m_Pending.reserve(kPendingReserve);
}

const VertexChannelBinding* BatchRenderer::ApplyShaderPass(ShaderPassContext& context, const SharedMaterialData& material,
                                                           const Shader& shader, int32_t subShaderIndex, int32_t passIndex,
                                                           bool noBatching)
{
    return ApplyPass(context, material, shader, FindPass(shader, subShaderIndex, passIndex), passIndex, noBatching);
}

const VertexChannelBinding* BatchRenderer::ApplyPass(ShaderPassContext& context, const SharedMaterialData& material,
                                                     const Shader& shader, Glazework::Pass* pass, int32_t passIndex, bool noBatching)
{
    m_Context = &context;
    // What is pending was meant for the pass applied before.
    Flush();
    // The pass is applied before SetCurrentPass runs, so the flush above cannot be left to it:
    // pending nodes would be drawn with the new pass's state.
    SetCurrentPass(pass != nullptr ? material.ApplyPassWithKeywords(context, &shader, *pass, passIndex, m_GrabCache) : nullptr,
                   ShaderAllowsBatching(shader), noBatching);
    return m_CurrentPass;
}

void BatchRenderer::SetCurrentPass(const VertexChannelBinding* pass, bool passMayBatch, bool noBatching)
{
    if (pass != m_CurrentPass)
        Flush();
    m_CurrentPass = pass;
    // The flags act at different points: kFlagPassMayBatch decides in Add whether nodes are
    // queued, while kFlagBatchingForbidden leaves queueing alone and makes Flush tell the batch
    // callback not to merge.
    m_Flags = (passMayBatch ? kFlagPassMayBatch : 0u) | (noBatching ? kFlagBatchingForbidden : 0u);
}

void BatchRenderer::ApplyProperties()
{
    m_Properties.Apply();
}

void BatchRenderer::DrawOne(const RenderNodeSubset& subset, RenderNodeDrawFunction draw)
{
    SetDeviceWorldMatrixAndType(m_Queue->GetNode(subset.nodeIndex));
    if (draw != nullptr)
        draw(*m_Queue, subset.nodeIndex, *m_CurrentPass, subset.subsetIndex);
}

void BatchRenderer::Add(const RenderNodeSubset& subset)
{
    if (m_CurrentPass == nullptr)
        return;
    ApplyProperties();
    const RenderNode& node = m_Queue->GetNode(subset.nodeIndex);
    if (node.draw != m_CurrentDraw || node.batchDraw != m_CurrentBatchDraw)
    {
        // Has to precede the two assignments, since the pending nodes belong to the old callbacks.
        Flush();
        m_CurrentDraw = node.draw;
        m_CurrentBatchDraw = node.batchDraw;
    }
    if ((node.nodeFlags & RenderNode::kNodeFlagBatchable) != 0 && (m_Flags & kFlagPassMayBatch) != 0)
    {
        // The first node's hash stands for the whole batch; later nodes are not compared with it
        // here.
        if (m_Pending.empty())
            m_BatchSheetHash = node.propertySheetHashes[0];
        m_Pending.push_back(subset);
        return;
    }
    // Nodes queued earlier are drawn first, which keeps the order in which they were added.
    Flush();
    DrawOne(subset, node.draw);
}

void BatchRenderer::Flush()
{
    // Pending entries imply a current pass: Add queues nothing without one, and SetCurrentPass
    // flushes before replacing it. The draws below rely on that when they dereference
    // m_CurrentPass.
    if (m_Pending.empty())
        return;
    if (m_Pending.size() == 1 || m_CurrentBatchDraw == nullptr)
    {
        for (const RenderNodeSubset& subset : m_Pending)
            DrawOne(subset, m_CurrentDraw);
    }
    else
    {
        const bool allowMerge = m_DynamicBatchingAllowed && (m_Flags & kFlagBatchingForbidden) == 0;
        const RenderNodeBatch batch{m_Pending.data(), static_cast<uint32_t>(m_Pending.size()), allowMerge, 0};
        m_CurrentBatchDraw(*m_Queue, batch, *m_CurrentPass);
    }
    m_Pending.clear();
}

void BatchRenderer::DrawNodeNow(ShaderPassContext& context, const SharedMaterialData& material, const Shader& shader,
                                int32_t subShaderIndex, int32_t passIndex, const RenderNodeSubset& subset, uint64_t flags)
{
    Flush();
    if (ApplyShaderPass(context, material, shader, subShaderIndex, passIndex, false) == nullptr)
        return;
    ApplyProperties();
    const RenderNode& node = m_Queue->GetNode(subset.nodeIndex);
    // A node without an alternate callback falls back to its normal one even when the flag is set.
    const bool alternate = (flags & kDrawWithAlternateCallback) != 0 && node.alternateDraw != nullptr;
    DrawOne(subset, alternate ? node.alternateDraw : node.draw);
}

void SetDeviceWorldMatrixAndType(const RenderNode& node)
{
    GetMainGfxDevice().SetWorldMatrixAndType(node.rendererData.worldMatrix, static_cast<uint32_t>(node.rendererData.scaleKind));
}

// Writes straight into the device's built-in vectors, leaving x, y and z as they are; if no
// parameter has this name, nothing happens.
void SetWorldTransformParamsSign(GfxDevice& device, bool mirrored)
{
    int32_t index = 0;
    if (FindVectorParam("quorl_WorldTransformParams", index))
        device.GetBuiltinState().vectors[index].w = mirrored ? -1.0f : 1.0f;
}
