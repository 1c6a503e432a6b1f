#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "Runtime/Objects/Behaviour/BehaviourListNode.h"
#include "Runtime/Objects/ObjectTypes.h"

class Camera;
class RenderTexture;
struct ProjectorRecord;
struct RenderSurfaceRef;

// The engine-wide list of enabled cameras in rendering order: cameras that draw into a texture
// (off-screen) and cameras that draw to a display (on-screen), each by ascending depth, a camera
// of equal depth behind those added before it. Changes asked for while cameras render are applied
// after the render loop. The lists hold InstanceIDs, so destroyed cameras are skipped harmlessly.
class CameraRegistry
{
public:
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    // Null when none, or when it no longer exists.
    Camera* GetCurrentCamera() const;
    void SetCurrentCamera(Camera* camera);

    // The frame's render step: off-screen cameras first, then the on-screen cameras of a display.
    void RenderOffscreenCameras();
    void RenderOnscreenCameras(int display);
    // Removals asked for while rendering, then additions.
    void ProcessPendingChanges();
    // Without graphics output, instead of rendering.
    void ClearIntermediateRenderers();

    bool AnyCameraWantsMotionVectors() const;
    void StorePreviousViewProjections();
    // On-screen cameras with an implicit aspect take the new screen's.
    void OnScreenSizeChanged();
    void OnTargetSurfaceReleased(const RenderSurfaceRef* surface, const RenderTexture& texture);
    void OnTargetTextureDestroyed(const RenderTexture& texture);

    // The on-screen cameras in order, then the off-screen ones.
    int GetCameraCount() const { return static_cast<int>(m_OnscreenCameras.size() + m_OffscreenCameras.size()); }
    std::vector<Camera*> GetAllCameras() const;
    bool IsRendering() const { return m_Rendering; }

    // Projectors by key; each adds a node to the queues of the cameras that see it. The registry
    // does not own them.
    void AddProjector(int32_t key, const ProjectorRecord& projector) { m_Projectors[key] = &projector; }
    void RemoveProjector(int32_t key) { m_Projectors.erase(key); }
    const std::map<int32_t, const ProjectorRecord*>& GetProjectors() const { return m_Projectors; }

    // Scripts that receive "OnRenderObject" after each camera's render loop; each script owns its
    // node and leaves the list by unlinking it. The script layer says how one is called.
    using AfterRenderCall = void (*)(Behaviour& script);
    static void SetAfterRenderCall(AfterRenderCall call);
    void AddAfterRenderScript(BehaviourListNode& node) { m_AfterRenderScripts.PushBack(node); }
    // Calls every after-render script once, each put back at the end of the list before its call,
    // so that scripts leaving or joining during the calls are neither skipped nor called twice.
    void CallOnRenderObject();

private:
    using CameraList = std::vector<InstanceID>;

    // Also removes the entries of cameras that no longer exist.
    void RemoveCameraID(InstanceID id);
    static void Erase(CameraList& list, InstanceID id);
    static void InsertByDepth(CameraList& list, Camera& camera);
    template<class Visit>
    static void ForEachCamera(const CameraList& list, Visit visit);
    void RenderCamera(Camera& camera);

    InstanceID m_CurrentCamera = kInstanceIDNone;
    CameraList m_OnscreenCameras;
    CameraList m_OffscreenCameras;
    CameraList m_CamerasToAdd;
    CameraList m_CamerasToRemove;
    std::map<int32_t, const ProjectorRecord*> m_Projectors;
    BehaviourList m_AfterRenderScripts;
    bool m_Rendering = false;
};

void CreateCameraRegistry();
void DestroyCameraRegistry();
CameraRegistry& GetCameraRegistry();
CameraRegistry* GetCameraRegistryIfExists();

// Work that must be done once per frame before any camera renders (the particle systems'
// pre-render step, light-probe volumes, pending renderer registrations); modules add theirs.
using RenderingFramePreparation = void (*)();
void AddRenderingFramePreparation(RenderingFramePreparation step);
void PrepareRenderingFrame();
