/*
 * Keeps a renderer's placement current on demand and flattens it into a render node. The bounds
 * getters and FillRenderNode go through the lazy refresh, while FillRenderNodeAsIs copies the data
 * as it stands. Type callbacks are looked up in the scene's table and invoked for this one
 * renderer.
 */
#include "Runtime/RenderNodes/BaseRenderer.h"

#include "Runtime/RenderNodes/RenderNodeMaterials.h"
#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/RenderNodes/RendererScene.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"
#include "Runtime/Objects/Transform/TransformWatcher.h"

namespace
{
// Bits 6, 8 and 10: casts shadows, receives shadows, motion vectors.
constexpr uint32_t kBaseRendererDefaultFlags = 0x540;
RenderNodeProbeFiller s_ProbeFiller = nullptr;
}

void SetRenderNodeProbeFiller(RenderNodeProbeFiller filler)
{
    s_ProbeFiller = filler;
}

BaseRenderer::BaseRenderer(uint32_t type)
{
    // Type bits above the low six are dropped; type 1, for example, gives the word 0x541.
    m_Data.flags.Set(((type & RendererFlags::kTypeMask) | kBaseRendererDefaultFlags) & ~(1u << 16));
}

void BaseRenderer::RefreshTransformInfoIfDirty()
{
    // Comes before the dirty test because a queued change may be what makes this renderer dirty.
    TransformWatcher::ApplyQueued();
    if (!IsTransformInfoDirty())
        return;
    UpdateTransformInfo();
    // Cleared only now, since UpdateTransformInfo reads the dirty bytes to see what is stale.
    m_TransformDirty = 0;
    m_BoundsDirty = 0;
    FollowPlacement();
}

void BaseRenderer::GetWorldAABB(AABB& out)
{
    RefreshTransformInfoIfDirty();
    out = m_Data.worldBounds;
}

void BaseRenderer::GetLocalAABB(AABB& out)
{
    RefreshTransformInfoIfDirty();
    out = m_Data.localBounds;
}

int BaseRenderer::FillRenderNode(RenderNodeQueue& queue, const RenderNodeFlattening& record)
{
    RefreshTransformInfoIfDirty();
    return FillRenderNodeAsIs(queue, record, NodeMaterialLookup::kMainThread) ? static_cast<int>(record.nodeIndex) : -1;
}

bool BaseRenderer::FillRenderNodeAsIs(RenderNodeQueue& queue, const RenderNodeFlattening& record, NodeMaterialLookup lookup)
{
    RenderNode& node = queue.GetNode(static_cast<int>(record.nodeIndex));
    // Resets the slot first, so nothing from an earlier use remains when the materials are
    // refused.
    node = RenderNode();
    if (!FillNodeMaterials(node, *this, *record.pageCursor, lookup))
        return false;
    node.rendererData = m_Data;
    if (ShaderPropertySheet* sheet = m_Data.propertySheet)
    {
        // The node's copied data now points at the sheet too, so a reference is taken for it.
        sheet->Retain();
        node.propertySheetHashes[0] = sheet->GetHash();
        node.propertySheetHashes[1] = sheet->GetLayoutHash();
    }
    node.layer = GetLayer();
    node.instanceID = GetRendererType() <= kRendererTypeLastComponent ? GetRendererInstanceID() : kInstanceIDNone;
    node.renderer = this;
    node.lodFade = record.lodFade;
    if (s_ProbeFiller != nullptr)
        s_ProbeFiller(node, *this);
    node.nodeFlags = IsBatchable() ? RenderNode::kNodeFlagBatchable : 0;
    return true;
}

void BaseRenderer::InvokeTypeCallbacks(Camera* camera, const Matrix4x4f& worldToCamera)
{
    // Types from 10 up have no callback array and must not reach the table lookup.
    const uint32_t type = GetRendererType();
    if (type >= kRendererTypeCallbackCount)
        return;
    RendererTypeCallbacks& callbacks = RendererScene::GetRendererTypeCallbacks(type);
    if (callbacks.GetCount() == 0)
        return;
    BaseRenderer* self = this;
    callbacks.Invoke(&self, 1, camera, worldToCamera);
}
