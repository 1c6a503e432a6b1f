#include "Runtime/RenderNodes/RendererScene.h"

#include <algorithm>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/RenderNodes/BaseRenderer.h"
#include "Runtime/Objects/Transform/TransformWatcher.h"

namespace
{
RendererScene* s_Scene = nullptr;

void OnCullingFinishedHook(void* scene, const VisibleNodeList* visible, const RendererSource* sources)
{
    static_cast<RendererScene*>(scene)->OnCullingFinished(visible, sources);
}

// The scene entries of the visible lists: the static range's indices, then the dynamic range's
// (entries after the static range).
template<class Visit>
void ForEachVisibleEntry(const VisibleNodeList* visible, const RendererSource* sources, Visit visit)
{
    const VisibleNodeList& staticList = visible[kSourceStaticScene];
    for (int32_t i = 0; i < staticList.count; ++i)
        visit(staticList.indices[i]);
    const VisibleNodeList& dynamicList = visible[kSourceDynamicScene];
    for (int32_t i = 0; i < dynamicList.count; ++i)
        visit(sources[kSourceStaticScene].count + dynamicList.indices[i]);
}

const InitCleanupRegistration s_RendererSceneRegistration([](void*) { CreateRendererScene(); }, [](void*) { DestroyRendererScene(); });
}

RendererTypeCallbacks& RendererScene::GetRendererTypeCallbacks(uint32_t type)
{
    static RendererTypeCallbacks callbacks[kRendererTypeCallbackCount];
    return callbacks[type];
}

CullingFinishedCallbacks& RendererScene::GetCullingFinishedCallbacks()
{
    static CullingFinishedCallbacks callbacks;
    return callbacks;
}

RendererScene::RendererScene()
    : m_PendingRemovals(kMemDynamicArray), m_Nodes(kMemDynamicArray), m_Bounds(kMemDynamicArray), m_Visibility(kMemDynamicArray),
      m_DirtyHandles(kMemDynamicArray)
{
    GetCullingFinishedCallbacks().Register(&OnCullingFinishedHook, this);
}

RendererScene::~RendererScene()
{
    ClearIntermediateRenderers();
    GetCullingFinishedCallbacks().Unregister(&OnCullingFinishedHook);
}

int RendererScene::AddRenderer(BaseRenderer& renderer)
{
    if (m_LockCount != 0)
        return -1;
    AABB box;
    renderer.GetWorldAABB(box);
    // A renderer starts without motion.
    renderer.StorePreviousFrameMatrix();
    SceneNode node;
    node.renderer = &renderer;
    node.layer = renderer.GetLayer();
    m_Nodes.push_back(node);
    m_Bounds.push_back(box);
    m_Visibility.push_back(0);
    return static_cast<int>(m_Nodes.size()) - 1;
}

BaseRenderer* RendererScene::RemoveRenderer(int handle)
{
    if (!IsHandleValid(handle))
    {
        ErrorString("Invalid SceneHandle");
        return nullptr;
    }
    BaseRenderer* renderer = m_Nodes[handle].renderer;
    if (DefersRemovals())
    {
        if (m_Nodes[handle].removalPending == 0)
            m_PendingRemovals.push_back(handle);
        m_Nodes[handle].removalPending = 1;
        return renderer;
    }
    RemoveNow(handle);
    return renderer;
}

// Swap-remove: the last entry fills the hole and its renderer learns its new handle. The moved
// entry keeps its visibility bits whole: removals are applied between the cameras of a frame, and
// a renderer already announced must not be announced again by the next camera.
void RendererScene::RemoveNow(int handle)
{
    const size_t last = m_Nodes.size() - 1;
    if (static_cast<size_t>(handle) != last && m_Nodes[last].renderer != nullptr)
    {
        m_Nodes[handle] = m_Nodes[last];
        m_Bounds[handle] = m_Bounds[last];
        m_Visibility[handle] = m_Visibility[last];
        if (m_Nodes[handle].boundsDirty != 0)
            m_DirtyHandles.push_back(handle);
        m_Nodes[handle].renderer->SetSceneHandle(handle);
    }
    m_Nodes.pop_back();
    m_Bounds.pop_back();
    m_Visibility.pop_back();
}

void RendererScene::Lock(bool lock)
{
    m_LockCount += lock ? 1 : -1;
}

void RendererScene::BeginCamera()
{
    ++m_CameraDepth;
}

void RendererScene::EndCamera()
{
    if (m_CameraDepth > 0)
        --m_CameraDepth;
    ApplyPendingRemovals();
}

// Highest handle first, so that every swap moves an entry from above all remaining pending ones.
void RendererScene::ApplyPendingRemovals()
{
    if (DefersRemovals() || m_PendingRemovals.empty())
        return;
    std::sort(m_PendingRemovals.begin(), m_PendingRemovals.end());
    for (size_t i = m_PendingRemovals.size(); i-- > 0;)
    {
        const int handle = m_PendingRemovals[i];
        if (IsHandleValid(handle))
            RemoveNow(handle);
    }
    m_PendingRemovals.clear_dealloc();
}

void RendererScene::SetBoundsDirty(int handle)
{
    SceneNode& node = m_Nodes[handle];
    if (node.boundsDirty != 0)
        return;
    node.boundsDirty = 1;
    m_DirtyHandles.push_back(handle);
}

void RendererScene::UpdateDirtyBounds()
{
    TransformWatcher::ApplyQueued();
    for (int32_t handle : m_DirtyHandles)
    {
        if (!IsHandleValid(handle))
            continue;
        SceneNode& node = m_Nodes[handle];
        if (node.boundsDirty == 0)
            continue;
        if (node.removalPending == 0)
            node.renderer->GetWorldAABB(m_Bounds[handle]);
        node.boundsDirty = 0;
    }
    m_DirtyHandles.clear();
}

void RendererScene::StorePreviousFrameMatrices()
{
    for (SceneNode& node : m_Nodes)
    {
        if (node.renderer != nullptr && node.removalPending == 0)
            node.renderer->StorePreviousFrameMatrix();
    }
}

void RendererScene::OnCullingFinished(const VisibleNodeList* visible, const RendererSource* sources)
{
    ForEachVisibleEntry(visible, sources, [this](int32_t entry) { m_Visibility[entry] |= kSeenThisFrame; });
    // Only entries this camera saw can be seen-but-not-announced: earlier cameras announced theirs.
    // Locked: scripts answering the message cannot add entries, and their removals wait.
    Lock(true);
    ForEachVisibleEntry(visible, sources, [this](int32_t entry) {
        if (m_Visibility[entry] != kSeenThisFrame || m_Nodes[entry].removalPending != 0)
            return;
        m_Nodes[entry].renderer->BecameVisible();
        m_Visibility[entry] |= kVisibleSentThisFrame;
    });
    Lock(false);
}

void RendererScene::EndFrameVisibility()
{
    Lock(true);
    for (size_t i = 0; i < m_Nodes.size(); ++i)
    {
        if (m_Visibility[i] == kSeenLastFrame && m_Nodes[i].removalPending == 0)
            m_Nodes[i].renderer->BecameInvisible();
        m_Visibility[i] = static_cast<uint8_t>((m_Visibility[i] & kSeenThisFrame) << 1);
    }
    Lock(false);
    // Removals asked for by the messages are applied once no camera holds indices.
    ApplyPendingRemovals();
}

void CreateRendererScene()
{
    if (s_Scene == nullptr)
        s_Scene = QUORL_NEW(RendererScene, kMemRenderer);
}

void DestroyRendererScene()
{
    QUORL_DELETE(s_Scene, kMemRenderer);
    s_Scene = nullptr;
}

RendererScene& GetRendererScene()
{
    return *s_Scene;
}

RendererScene* GetRendererSceneIfExists()
{
    return s_Scene;
}
