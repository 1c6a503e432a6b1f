/*
 * Keeps the registered cameras in two lists ordered by depth, one for cameras with a target
 * texture and one for the rest, and renders each list on request. The lists hold instance IDs that
 * are resolved at each use, so a destroyed camera is noticed instead of dereferenced. While a list
 * renders, additions and removals are queued, and they are applied once the pass ends. The
 * registry also answers render texture code about the current camera's viewport and passes on news
 * of released targets, through hooks that live exactly as long as it does.
 */
#include "Runtime/Camera/Cameras/CameraRegistry.h"

#include <algorithm>

#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/Probes/LightProbes.h"
#include "Runtime/RenderNodes/RendererScene.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Graphics/Texture/TempRenderTexturePool.h"
#include "Runtime/Meshes/Renderer.h"
#include "Runtime/Objects/InstanceIDMap.h"

namespace
{
// Null outside CreateCameraRegistry and DestroyCameraRegistry. The hooks below dereference it
// unchecked, so they may be installed only while it is set.
CameraRegistry* s_Registry = nullptr;

// While the registry exists its cameras hear of the render textures they may target going away.
const RenderTexture::TargetListener kCameraTargets{
    [](const RenderSurfaceRef* surface, const RenderTexture& texture) { s_Registry->OnTargetSurfaceReleased(surface, texture); },
    [](const RenderTexture& texture) { s_Registry->OnTargetTextureDestroyed(texture); },
};

// The pixel viewport of the camera rendering now, for render textures sized relative to it.
bool CurrentCameraPixelViewport(Rectf& pixels)
{
    const Camera* camera = s_Registry->GetCurrentCamera();
    if (camera == nullptr)
        return false;
    pixels = camera->GetPixelViewportRect();
    return true;
}

// The viewport of the camera rendering now, which the back buffer takes while it is bound.
bool RenderingCameraPixelViewport(GfxRectInt& pixels)
{
    const Camera* camera = s_Registry->GetCurrentCamera();
    // RenderCamera leaves the current camera set after its render, so IsRendering is what limits
    // this answer to a render in progress.
    if (camera == nullptr || !camera->IsRendering())
        return false;
    pixels = RectfToPixelRect(camera->GetPixelViewportRect());
    return true;
}

std::vector<RenderingFramePreparation> s_FramePreparations;
// Only display 0 is active.
constexpr int kActiveDisplay = 0;
CameraRegistry::AfterRenderCall s_AfterRenderCall = nullptr;

// Gives null for the empty ID, for an object that is gone and for an ID that names something other
// than a camera.
Camera* ResolveCamera(InstanceID id)
{
    Object* object = id != kInstanceIDNone ? GetInstanceIDMap().Find(id) : nullptr;
    return object != nullptr && object->IsDerivedFromClass(Camera::kClassID) ? static_cast<Camera*>(object) : nullptr;
}
}

void CameraRegistry::SetAfterRenderCall(AfterRenderCall call)
{
    s_AfterRenderCall = call;
}

// Takes the whole list aside, then puts each script back before calling it, so the loop does not
// touch a node after its script has run. A script that joins the member list during a call waits
// for the next round.
void CameraRegistry::CallOnRenderObject()
{
    BehaviourList pending;
    pending.SpliceBack(m_AfterRenderScripts);
    while (BehaviourListNode* node = pending.First())
    {
        m_AfterRenderScripts.PushBack(*node);
        if (s_AfterRenderCall != nullptr)
            s_AfterRenderCall(*node->GetOwner());
    }
}

// Removes every occurrence and does nothing when the ID is absent, so callers need not test first.
void CameraRegistry::Erase(CameraList& list, InstanceID id)
{
    list.erase(std::remove(list.begin(), list.end(), id), list.end());
}

// Inserts before the first camera of greater depth, so equal depths keep the order of adding: a
// camera of depth 1 joining depths 0, 1, 2 lands between 1 and 2. The list is not sorted again
// later, so a camera whose depth changes has to be added again.
void CameraRegistry::InsertByDepth(CameraList& list, Camera& camera)
{
    const auto behind = std::find_if(list.begin(), list.end(), [&camera](InstanceID id) {
        const Camera* listed = ResolveCamera(id);
        return listed != nullptr && listed->GetDepth() > camera.GetDepth();
    });
    list.insert(behind, camera.GetInstanceID());
}

// The visitor must not change the list being walked, since that would invalidate the iteration; a
// caller whose visitor may do so passes a copy.
template<class Visit>
void CameraRegistry::ForEachCamera(const CameraList& list, Visit visit)
{
    for (InstanceID id : list)
    {
        if (Camera* camera = ResolveCamera(id))
            visit(*camera);
    }
}

void CameraRegistry::AddCamera(Camera& camera)
{
    const InstanceID id = camera.GetInstanceID();
    if (m_Rendering)
    {
        // The latest request wins: adding cancels a queued removal, just as RemoveCameraID cancels
        // a queued addition, so an ID never waits in both queues.
        Erase(m_CamerasToRemove, id);
        m_CamerasToAdd.push_back(id);
        return;
    }
    // Clearing the ID from all the lists first makes adding a registered camera a move, to its new
    // depth or to the other list, without a duplicate.
    for (CameraList* list : {&m_CamerasToAdd, &m_CamerasToRemove, &m_OnscreenCameras, &m_OffscreenCameras})
        Erase(*list, id);
    InsertByDepth(camera.GetTargetTexture() != nullptr ? m_OffscreenCameras : m_OnscreenCameras, camera);
}

void CameraRegistry::RemoveCamera(Camera& camera)
{
    RemoveCameraID(camera.GetInstanceID());
}

// Works on the ID alone, so a queued removal can still be carried out after the camera object is
// gone.
void CameraRegistry::RemoveCameraID(InstanceID id)
{
    Erase(m_CamerasToAdd, id);
    Erase(m_CamerasToRemove, id);
    if (m_Rendering)
        m_CamerasToRemove.push_back(id);
    else
    {
        Erase(m_OnscreenCameras, id);
        Erase(m_OffscreenCameras, id);
    }
    if (m_CurrentCamera == id)
        m_CurrentCamera = m_OnscreenCameras.empty() ? kInstanceIDNone : m_OnscreenCameras.front();
}

Camera* CameraRegistry::GetCurrentCamera() const
{
    return ResolveCamera(m_CurrentCamera);
}

void CameraRegistry::SetCurrentCamera(Camera* camera)
{
    m_CurrentCamera = camera != nullptr ? camera->GetInstanceID() : kInstanceIDNone;
}

// The renderer scene keeps removals asked for while a camera renders until the render is done,
// off-screen cameras included, so that the camera's visible indices stay on live entries.
void CameraRegistry::RenderCamera(Camera& camera)
{
    RendererScene& scene = GetRendererScene();
    scene.BeginCamera();
    // Set before the render because the viewport hooks ask for the current camera while it runs.
    m_CurrentCamera = camera.GetInstanceID();
    camera.RenderForRegistry();
    scene.EndCamera();
}

void CameraRegistry::RenderOffscreenCameras()
{
    // With the flag set, AddCamera and RemoveCamera only queue, so the list keeps its entries and
    // order while it is walked by index.
    m_Rendering = true;
    for (size_t i = 0; i < m_OffscreenCameras.size(); ++i)
    {
        if (Camera* camera = ResolveCamera(m_OffscreenCameras[i]))
            RenderCamera(*camera);
        else
            m_CurrentCamera = kInstanceIDNone;
    }
    // The flag has to drop before the queues are processed; otherwise each change would just be
    // queued again.
    m_Rendering = false;
    ProcessPendingChanges();
}

void CameraRegistry::RenderOnscreenCameras(int display)
{
    m_Rendering = true;
    for (size_t i = 0; i < m_OnscreenCameras.size(); ++i)
    {
        Camera* camera = ResolveCamera(m_OnscreenCameras[i]);
        // For any display other than the active one nothing is drawn, but the pending changes are
        // still applied below.
        if (camera != nullptr && camera->GetTargetDisplay() == display && display == kActiveDisplay)
            RenderCamera(*camera);
    }
    m_Rendering = false;
    ProcessPendingChanges();
}

void CameraRegistry::ProcessPendingChanges()
{
    // The queue is moved out first because RemoveCameraID erases from m_CamerasToRemove, which
    // would upset a walk over the member itself.
    const CameraList removals = std::move(m_CamerasToRemove);
    m_CamerasToRemove.clear();
    for (InstanceID id : removals)
        RemoveCameraID(id);
    const CameraList additions = std::move(m_CamerasToAdd);
    m_CamerasToAdd.clear();
    ForEachCamera(additions, [this](Camera& camera) { AddCamera(camera); });
}

void CameraRegistry::ClearIntermediateRenderers()
{
    if (RendererScene* scene = GetRendererSceneIfExists())
        scene->UpdateDirtyBounds();
    ForEachCamera(m_OffscreenCameras, [](Camera& camera) { camera.ClearIntermediateRenderers(); });
    ForEachCamera(m_OnscreenCameras, [](Camera& camera) { camera.ClearIntermediateRenderers(); });
}

bool CameraRegistry::AnyCameraWantsMotionVectors() const
{
    bool wants = false;
    const auto test = [&wants](Camera& camera) {
        // A disabled camera does not count, even if its mode asks for motion vectors.
        wants = wants || (camera.GetEnabled() && (camera.GetDepthTextureMode() & Camera::kDepthTextureMotionVectors) != 0);
    };
    ForEachCamera(m_OnscreenCameras, test);
    ForEachCamera(m_OffscreenCameras, test);
    return wants;
}

void CameraRegistry::StorePreviousViewProjections()
{
    ForEachCamera(m_OnscreenCameras, [](Camera& camera) { camera.StorePreviousViewProjection(); });
    ForEachCamera(m_OffscreenCameras, [](Camera& camera) { camera.StorePreviousViewProjection(); });
}

void CameraRegistry::OnScreenSizeChanged()
{
    // Off-screen cameras are left out because they draw to a texture, not the screen, and an
    // aspect set explicitly is kept.
    ForEachCamera(m_OnscreenCameras, [](Camera& camera) {
        if (camera.IsAspectImplicit())
            camera.ResetAspect();
    });
}

void CameraRegistry::OnTargetSurfaceReleased(const RenderSurfaceRef* surface, const RenderTexture& texture)
{
    const auto tell = [surface, &texture](Camera& camera) { camera.OnTargetSurfaceReleased(surface, texture); };
    ForEachCamera(m_OffscreenCameras, tell);
    ForEachCamera(m_OnscreenCameras, tell);
}

void CameraRegistry::OnTargetTextureDestroyed(const RenderTexture& texture)
{
    // The camera moves itself to the on-screen list: walk a copy.
    const CameraList offscreen = m_OffscreenCameras;
    ForEachCamera(offscreen, [&texture](Camera& camera) { camera.OnTargetTextureDestroyed(texture); });
}

std::vector<Camera*> CameraRegistry::GetAllCameras() const
{
    std::vector<Camera*> cameras;
    cameras.reserve(GetCameraCount());
    for (const CameraList* list : {&m_OnscreenCameras, &m_OffscreenCameras})
    {
        // An ID that no longer resolves adds null, so callers must expect null entries.
        for (InstanceID id : *list)
            cameras.push_back(ResolveCamera(id));
    }
    return cameras;
}

void CreateCameraRegistry()
{
    if (s_Registry != nullptr)
        return;
    s_Registry = QUORL_NEW(CameraRegistry, kMemRenderer);
    RenderTexture::SetTargetListener(&kCameraTargets);
    TempRenderTexturePool::SetCurrentViewportSource(&CurrentCameraPixelViewport);
    RenderTexture::SetRenderingViewportSource(&RenderingCameraPixelViewport);
}

void DestroyCameraRegistry()
{
    // The hooks go before the registry because they dereference it; a render texture call arriving
    // in between would otherwise reach a deleted object.
    RenderTexture::SetRenderingViewportSource(nullptr);
    TempRenderTexturePool::SetCurrentViewportSource(nullptr);
    RenderTexture::SetTargetListener(nullptr);
    QUORL_DELETE(s_Registry, kMemRenderer);
    s_Registry = nullptr;
}

// Valid only between creation and destruction; code that may run outside that span uses
// GetCameraRegistryIfExists.
CameraRegistry& GetCameraRegistry()
{
    return *s_Registry;
}

CameraRegistry* GetCameraRegistryIfExists()
{
    return s_Registry;
}

void AddRenderingFramePreparation(RenderingFramePreparation step)
{
    s_FramePreparations.push_back(step);
}

void PrepareRenderingFrame()
{
    LightProbeProxyVolumeManager::UpdateIfExists();
    // Steps run in the order they were added, and one added twice runs twice. A step must not add
    // another, as growing the vector would invalidate this loop.
    for (RenderingFramePreparation step : s_FramePreparations)
        step();
    // Flushed last, so that registrations still pending after the steps are included.
    Renderer::FlushPendingRegistrations(true);
}
