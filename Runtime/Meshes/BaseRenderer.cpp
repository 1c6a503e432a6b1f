/*
 * Turns a renderer's state into a render node for the queue and serves its bounds. Cached
 * transform data is brought up to date first; then materials, renderer data, property sheet,
 * identity and probe data go into the node in that order, because the probe step reads the bounds
 * and flags already copied there. A fill can also write back to the renderer, which keeps the
 * light probe cell last found. The type callbacks are a separate path that hands the renderer and
 * the current camera to whoever registered for its type.
 */
#include "Runtime/Meshes/BaseRenderer.h"

#include "Runtime/Camera/CameraRegistry.h"
#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderNodeMaterials.h"
#include "Runtime/Camera/RenderNodeQueue.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/ReflectionProbes.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"

namespace
{
// Bits 6, 8 and 10: casts shadows, receives shadows, motion vectors.
constexpr uint32_t kBaseRendererDefaultFlags = 0x540;
constexpr uint32_t kProxyVolumeUsage = 2;
constexpr uint32_t kBlendProbesUsage = 1;

// The none id, an object that is not found and an object of another class all give null, so one
// null test covers them.
Transform* FindLoadedTransform(InstanceID id)
{
    Object* object = id != kInstanceIDNone ? GetInstanceIDMap().Find(id) : nullptr;
    return object != nullptr && object->IsDerivedFromClass(Transform::kClassID) ? static_cast<Transform*>(object) : nullptr;
}

// Without a proxy volume usage 2 samples as 1. A renderer using light probes is placed among them
// at its anchor, or its bounds' centre, starting from where it was found last time.
void FillProbeData(RenderNode& node, BaseRenderer& renderer)
{
    Transform* anchor = FindLoadedTransform(renderer.GetProbeAnchorID());
    node.reflectionProbeSample = ReflectionProbes::GetProbeAnchor(anchor, node.rendererData.worldBounds);
    const int16_t volume = FindProbeVolumeIndex(LightProbeProxyVolumeManager::Get(), renderer);
    node.proxyVolumeIndex = volume >= 0 ? uint16_t(volume) : RenderNode::kNoProxyVolume;
    RendererFlags& flags = node.rendererData.flags;
    // Only the node's copy of the flags is lowered; the renderer keeps its own setting and is
    // tested against the volumes again at the next fill.
    if (flags.GetLightProbeUsage() == kProxyVolumeUsage && volume < 0)
        flags.SetField(RendererFlags::kLightProbeUsageMask, RendererFlags::kLightProbeUsageShift, kBlendProbesUsage);
    const uint32_t usage = flags.GetLightProbeUsage();
    if (usage != kBlendProbesUsage && usage != kProxyVolumeUsage)
        return;
    node.lightProbeCoords = LightProbeCoordinates();
    // With fixed coordinates the stored hint is the answer itself: no search runs and the hint
    // stays as it was.
    if ((flags.Get() & RendererFlags::kFixedLightProbeCoords) != 0)
    {
        node.lightProbeCoords.tetrahedron = renderer.GetLightProbeTetrahedronHint();
        return;
    }
    const LightmapSettings* lightmaps = LightmapSettings::GetIfExists();
    if (lightmaps == nullptr || !lightmaps->HasLightProbeTetrahedra())
        return;
    const Vector3f position = anchor != nullptr ? anchor->GetWorldPosition() : node.rendererData.worldBounds.m_Center;
    node.lightProbeCoords = lightmaps->GetLightProbeData()->FindCell(position, renderer.GetLightProbeTetrahedronHint());
    // The cell found becomes the next search's starting point, so filling a node changes the
    // renderer.
    renderer.SetLightProbeTetrahedronHint(node.lightProbeCoords.tetrahedron);
}
}

BaseRenderer::BaseRenderer(uint32_t type)
{
    // Bit 16 ends up clear whatever the type value holds.
    m_Data.flags.Set(((type & RendererFlags::kTypeMask) | kBaseRendererDefaultFlags) & ~(1u << 16));
}

// Both dirty marks are cleared only after the update has run, so the bounds getters and the node
// fill can call this repeatedly at little cost.
void BaseRenderer::RefreshTransformInfoIfDirty()
{
    if (!IsTransformInfoDirty())
        return;
    UpdateTransformInfo();
    m_TransformDirty = 0;
    m_BoundsDirty = 0;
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

// Uses the transform data as it stands, so a caller other than FillRenderNode must have refreshed
// it. On false the node has already been reset and lacks its renderer data.
bool BaseRenderer::FillRenderNodeAsIs(RenderNodeQueue& queue, const RenderNodeFlattening& record, NodeMaterialLookup lookup)
{
    RenderNode& node = queue.GetNode(static_cast<int>(record.nodeIndex));
    node = RenderNode();
    if (!FillNodeMaterials(node, *this, *record.pageCursor, lookup))
        return false;
    node.rendererData = m_Data;
    if (ShaderPropertySheet* sheet = m_Data.propertySheet)
    {
        // The node now holds its own pointer to the sheet, so it takes a reference that has to be
        // released when the node is done with.
        sheet->Retain();
        node.propertySheetHashes[0] = sheet->GetHash();
        node.propertySheetHashes[1] = sheet->GetLayoutHash();
    }
    node.layer = GetLayer();
    node.instanceID = GetRendererType() <= kRendererTypeLastComponent ? GetRendererInstanceID() : kInstanceIDNone;
    node.renderer = this;
    node.lodFade = record.lodFade;
    FillProbeData(node, *this);
    node.nodeFlags = IsBatchable() ? RenderNode::kNodeFlagBatchable : 0;
    return true;
}

void BaseRenderer::InvokeTypeCallbacks()
{
    const uint32_t type = GetRendererType();
    if (type >= kRendererTypeCallbackCount)
        return;
    RendererTypeCallbacks& callbacks = RendererScene::GetRendererTypeCallbacks(type);
    if (callbacks.GetCount() == 0)
        return;
    // Without a registry or a current camera the callbacks still run, with a null camera and the
    // identity matrix.
    Camera* camera = GetCameraRegistryIfExists() != nullptr ? GetCameraRegistry().GetCurrentCamera() : nullptr;
    BaseRenderer* self = this;
    const Matrix4x4f worldToCamera = camera != nullptr ? camera->GetWorldToCameraMatrix() : Matrix4x4f::Identity();
    callbacks.Invoke(&self, 1, camera, worldToCamera);
}
