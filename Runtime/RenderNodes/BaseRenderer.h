#pragma once
#include <cstdint>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/Objects/ObjectTypes.h"

class Camera;
class ShaderPropertySheet;
enum class NodeMaterialLookup;
struct RenderNode;
class RenderNodeQueue;
struct RenderNodeFlattening;

// The kind of a renderer, kept in the low six bits of its flag word. Per-type tables (the
// engine-wide callback arrays, the node preparers) are indexed by it.
enum RendererType : uint32_t
{
    kRendererTypeUnknown = 0,
    kRendererTypeMesh = 1,
    kRendererTypeSkinnedMesh = 2,
    kRendererTypeParticle = 4,
    kRendererTypeParticleSystem = 7,
    // Types up to this one are Renderer components; higher ones have no object part.
    kRendererTypeLastComponent = 8,
};
// Types that have engine-wide callback arrays.
constexpr int kRendererTypeCallbackCount = 10;

// A 24-bit flag word stored as a 16-bit low part and an 8-bit high part; every writer reads both,
// changes bits and writes both back.
struct RendererFlags
{
    static constexpr uint32_t kTypeMask = 0x3f;
    static constexpr int kCastShadowsShift = 6;
    static constexpr uint32_t kCastShadowsMask = 0x3u << kCastShadowsShift;
    static constexpr uint32_t kReceiveShadows = 1u << 8;
    static constexpr uint32_t kMotionVectors = 1u << 10;
    static constexpr uint32_t kVisible = 1u << 11;
    static constexpr uint32_t kFixedLightProbeCoords = 1u << 12;
    static constexpr int kReflectionProbeUsageShift = 13;
    static constexpr uint32_t kReflectionProbeUsageMask = 0x3u << kReflectionProbeUsageShift;
    static constexpr int kLightProbeUsageShift = 15;
    static constexpr uint32_t kLightProbeUsageMask = 0x3u << kLightProbeUsageShift;

    uint16_t low = 0;
    uint8_t high = 0;

    uint32_t Get() const { return low | (static_cast<uint32_t>(high) << 16); }
    void Set(uint32_t value)
    {
        low = static_cast<uint16_t>(value);
        high = static_cast<uint8_t>(value >> 16);
    }
    uint32_t GetField(uint32_t mask, int shift) const { return (Get() & mask) >> shift; }
    void SetField(uint32_t mask, int shift, uint32_t value) { Set((Get() & ~mask) | ((value << shift) & mask)); }
    void SetBit(uint32_t bit, bool on) { Set(on ? Get() | bit : Get() & ~bit); }

    uint32_t GetRendererType() const { return Get() & kTypeMask; }
    uint32_t GetCastShadows() const { return GetField(kCastShadowsMask, kCastShadowsShift); }
    uint32_t GetReflectionProbeUsage() const { return GetField(kReflectionProbeUsageMask, kReflectionProbeUsageShift); }
    uint32_t GetLightProbeUsage() const { return GetField(kLightProbeUsageMask, kLightProbeUsageShift); }
};

// Lightmap indices at or above this value mean "not lightmapped".
constexpr uint16_t kLightmapIndexNotBaked = 0xfffe;
constexpr uint16_t kLightmapIndexNone = 0xffff;

// Sorting layer index (relative to the default layer) and order within it, as one unsigned key
// that orders by layer, then by order.
constexpr uint32_t MakeRendererSortKey(int32_t layerIndex, int32_t order)
{
    return ((static_cast<uint32_t>(layerIndex ^ 0x8000) & 0xffffu) << 16) | (static_cast<uint32_t>(order + 0x8000) & 0xffffu);
}

// The part of a renderer that every render node copies field for field.
struct RendererData
{
    Matrix4x4f worldMatrix = Matrix4x4f::Identity();
    Matrix4x4f previousWorldMatrix = Matrix4x4f::Identity();
    AABB worldBounds;
    AABB localBounds;
    int32_t scaleKind = 0;
    uint32_t sortKey = MakeRendererSortKey(0, 0);
    ShaderPropertySheet* propertySheet = nullptr;
    Vector4f lightmapScaleOffset { 1.0f, 1.0f, 0.0f, 0.0f };
    Vector4f dynamicLightmapScaleOffset { 1.0f, 1.0f, 0.0f, 0.0f };
    uint16_t lightmapIndex = kLightmapIndexNone;
    uint16_t dynamicLightmapIndex = kLightmapIndexNone;
    int32_t lightProbeTetrahedronHint = -1;
    RendererFlags flags;
};

// Everything culling and the render loops draw: a placement (matrices and bounds, refreshed
// lazily through two dirty bytes), lightmap and probe settings, a sort key and the flag word.
// Renderer components embed it after their component part; intermediate renderers are only this.
class BaseRenderer
{
public:
    explicit BaseRenderer(uint32_t type);
    virtual ~BaseRenderer() = default;
    BaseRenderer(const BaseRenderer&) = delete;
    BaseRenderer& operator=(const BaseRenderer&) = delete;

    // Flattens the renderer into the queue's node at the record's index; the node index, or -1
    // when no node was written.
    virtual int FillRenderNode(RenderNodeQueue& queue, const RenderNodeFlattening& record);
    // The same without refreshing the placement first (what a worker job may do); false when the
    // materials were refused, and then the node holds nothing.
    bool FillRenderNodeAsIs(RenderNodeQueue& queue, const RenderNodeFlattening& record, NodeMaterialLookup lookup);
    // The engine-wide callbacks of this renderer's type, for this renderer alone, as seen by the
    // camera (null outside a camera's render) through its world-to-camera matrix.
    virtual void InvokeTypeCallbacks(Camera* camera, const Matrix4x4f& worldToCamera);
    virtual bool IsBatchable() const { return false; }
    virtual void BecameVisible() { m_Data.flags.SetBit(RendererFlags::kVisible, true); }
    virtual void BecameInvisible() { m_Data.flags.SetBit(RendererFlags::kVisible, false); }
    virtual int GetLayer() const = 0;
    virtual int GetMaterialCount() const = 0;
    virtual InstanceID GetMaterialID(int index) const = 0;
    virtual int GetSubsetIndex(int materialIndex) const { return materialIndex; }
    virtual InstanceID GetStaticBatchMeshID() const { return kInstanceIDNone; }
    virtual void StorePreviousFrameMatrix() { m_Data.previousWorldMatrix = m_Data.worldMatrix; }
    // Recomputes what the dirty bytes say is stale, and the world bounds; leaves the bytes set.
    virtual void UpdateTransformInfo() = 0;
    // After a refresh: makes sure the changes that stale the transform info set the dirty bytes
    // from now on (renderers placed by no transform need nothing).
    virtual void FollowPlacement() {}
    // The renderer component's InstanceID, 0 for renderers that are not components.
    virtual InstanceID GetRendererInstanceID() const { return kInstanceIDNone; }
    // Sends "OnWillRenderObject" to the renderer's game object (renderers without one ignore it).
    virtual void WillRenderObject() {}
    // The renderer scene moved the renderer's entry (renderers outside the scene ignore it).
    virtual void SetSceneHandle(int /*handle*/) {}

    // Refresh when dirty, then copy.
    void GetWorldAABB(AABB& out);
    void GetLocalAABB(AABB& out);
    // Applies the queued transform changes, then refreshes the transform info when either dirty
    // byte is set and clears both.
    void RefreshTransformInfoIfDirty();
    bool IsTransformInfoDirty() const { return m_TransformDirty != 0 || m_BoundsDirty != 0; }

    const RendererData& GetRendererData() const { return m_Data; }
    uint32_t GetRendererType() const { return m_Data.flags.GetRendererType(); }
    RendererFlags GetFlags() const { return m_Data.flags; }
    bool IsVisibleInScene() const { return (m_Data.flags.Get() & RendererFlags::kVisible) != 0; }
    uint32_t GetSortKey() const { return m_Data.sortKey; }
    const Matrix4x4f& GetWorldMatrix() const { return m_Data.worldMatrix; }
    const Matrix4x4f& GetPreviousWorldMatrix() const { return m_Data.previousWorldMatrix; }
    uint16_t GetLightmapIndex() const { return m_Data.lightmapIndex; }
    void SetLightmapIndex(uint16_t index) { m_Data.lightmapIndex = index; }
    uint16_t GetDynamicLightmapIndex() const { return m_Data.dynamicLightmapIndex; }
    void SetDynamicLightmapIndex(uint16_t index) { m_Data.dynamicLightmapIndex = index; }
    int32_t GetLightProbeTetrahedronHint() const { return m_Data.lightProbeTetrahedronHint; }
    void SetLightProbeTetrahedronHint(int32_t hint) { m_Data.lightProbeTetrahedronHint = hint; }
    InstanceID GetProbeAnchorID() const { return m_ProbeAnchor; }
    InstanceID GetLightProbeVolumeOverrideID() const { return m_LightProbeVolumeOverride; }

protected:
    RendererData m_Data;
    uint8_t m_TransformDirty = 1;
    uint8_t m_BoundsDirty = 1;
    InstanceID m_LightProbeVolumeOverride = kInstanceIDNone;
    InstanceID m_ProbeAnchor = kInstanceIDNone;
};

// What gives a filled node its probe data (the reflection probe sample, the proxy volume and the
// light probe cell). The scene's lighting installs it; without one a node keeps the defaults.
using RenderNodeProbeFiller = void (*)(RenderNode& node, BaseRenderer& renderer);
void SetRenderNodeProbeFiller(RenderNodeProbeFiller filler);
