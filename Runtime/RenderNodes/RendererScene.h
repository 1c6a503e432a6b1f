#pragma once
#include <cstdint>

#include "Runtime/RenderNodes/IntermediateRenderers.h"
#include "Runtime/RenderNodes/SceneNode.h"
#include "Runtime/Core/Callbacks/CallbackArray.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Matrix4x4f.h"

class BaseRenderer;
class Camera;

// Visible node indices of one renderer source, as culling produced them.
struct VisibleNodeList
{
    const int32_t* indices = nullptr;
    int32_t count = 0;
};

// Called with the visible renderers of one type after a camera culled: (renderers, count, camera,
// the camera's world-to-camera matrix).
using RendererTypeCallbacks = CallbackArray<BaseRenderer* const*, int, Camera*, const Matrix4x4f&>;
// Called after a camera's scene culling with the five visible lists and the five sources.
using CullingFinishedCallbacks = CallbackArray<const VisibleNodeList*, const RendererSource*>;

// The one global set of renderers that culling looks at: three dense parallel arrays (entries,
// world bounds, visibility bytes), one entry per registered renderer, found by its scene handle
// (the entry index). Turns the visible lists of the frame's cameras into became-visible and
// became-invisible calls, keeps bounds current through a dirty list, and defers removals while
// culling results or script callbacks still refer to entries by index. Main thread only.
class RendererScene
{
public:
    // Visibility byte bits.
    static constexpr uint8_t kSeenThisFrame = 1;
    static constexpr uint8_t kSeenLastFrame = 2;
    static constexpr uint8_t kVisibleSentThisFrame = 4;

    RendererScene();
    ~RendererScene();
    RendererScene(const RendererScene&) = delete;
    RendererScene& operator=(const RendererScene&) = delete;

    // The handle, or -1 when the scene is locked.
    int AddRenderer(BaseRenderer& renderer);
    // The entry's renderer, null for a bad handle ("Invalid SceneHandle"). While a camera renders
    // or the scene is locked the removal is deferred: the entry is marked and stays in place.
    BaseRenderer* RemoveRenderer(int handle);

    // While locked, removals are deferred and additions refused.
    void Lock(bool lock);
    bool IsLocked() const { return m_LockCount > 0; }
    // Bracket one camera's culling and render: removals asked for in between are applied at the
    // end, so that the camera's visible indices stay on the entries they were taken from.
    void BeginCamera();
    void EndCamera();

    void UpdateDirtyBounds();
    // Queues the entry's bounds for refreshing before the next culling.
    void SetBoundsDirty(int handle);
    void StorePreviousFrameMatrices();
    // The last stage of a camera's culling: newly seen renderers become visible.
    void OnCullingFinished(const VisibleNodeList* visible, const RendererSource* sources);
    // Once per rendered frame, before its cameras: renderers no camera saw in the last rendered
    // frame become invisible, and the visibility bits age by one frame.
    void EndFrameVisibility();
    void ClearIntermediateRenderers() { m_IntermediateRenderers.Clear(0); }

    // Entries, by handle.
    SceneNode& GetNode(int handle) { return m_Nodes[handle]; }
    const SceneNode& GetNode(int handle) const { return m_Nodes[handle]; }
    const AABB& GetBounds(int handle) const { return m_Bounds[handle]; }
    void SetBounds(int handle, const AABB& bounds) { m_Bounds[handle] = bounds; }
    uint8_t GetVisibility(int handle) const { return m_Visibility[handle]; }
    int GetRendererCount() const { return static_cast<int>(m_Nodes.size()); }
    bool IsHandleValid(int handle) const { return handle >= 0 && handle < GetRendererCount(); }

    // The culling sources: the static range (always empty here) and the dynamic range (every entry).
    RendererSource GetStaticSource() const { return {m_Nodes.data(), m_Bounds.data(), 0}; }
    RendererSource GetDynamicSource() const { return {m_Nodes.data(), m_Bounds.data(), static_cast<int32_t>(m_Nodes.size())}; }
    IntermediateRenderers& GetIntermediateRenderers() { return m_IntermediateRenderers; }

    // The engine-wide per-renderer-type callbacks, and the after-culling callbacks.
    static RendererTypeCallbacks& GetRendererTypeCallbacks(uint32_t type);
    static CullingFinishedCallbacks& GetCullingFinishedCallbacks();

private:
    bool DefersRemovals() const { return m_LockCount > 0 || m_CameraDepth > 0; }
    void RemoveNow(int handle);
    void ApplyPendingRemovals();

    IntermediateRenderers m_IntermediateRenderers;
    dynamic_array<int32_t> m_PendingRemovals;
    dynamic_array<SceneNode> m_Nodes;
    dynamic_array<AABB> m_Bounds;
    dynamic_array<uint8_t> m_Visibility;
    dynamic_array<int32_t> m_DirtyHandles;
    int32_t m_LockCount = 0;
    int32_t m_CameraDepth = 0;
};

// Created at runtime initialisation, destroyed at cleanup.
void CreateRendererScene();
void DestroyRendererScene();
RendererScene& GetRendererScene();
RendererScene* GetRendererSceneIfExists();
