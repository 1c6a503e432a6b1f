/*
 * Works out what a camera sees and leaves it in a CullResults, which RenderCamera then draws from.
 * CullCamera first lets scripts react, then turns the camera into planes, distances and
 * level-of-detail choices, and schedules jobs that test the renderers against them. Lights, shadow
 * casters and culling groups are handled on the calling thread after the jobs are scheduled. Two
 * fences split the rest: the visible lists may be read after the first, the per-type and
 * will-render lists after the second. The results count as usable only once culled is set at the
 * very end.
 */
#include "Runtime/RenderLoops/CameraCulling.h"

#include <cmath>

#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/Cameras/CameraScriptEvents.h"
#include "Runtime/Camera/Cameras/CullResults.h"
#include "Runtime/RenderNodes/LODGroupManager.h"
#include "Runtime/Camera/Lights/LightCulling.h"
#include "Runtime/Camera/Lights/LightManager.h"
#include "Runtime/RenderNodes/RendererScene.h"
#include "Runtime/Camera/Cameras/SceneCulling.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/PlaneCulling.h"
#include "Runtime/Meshes/Renderer.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Time/TimeManager.h"
#include "Runtime/RenderLoops/CullingGroups.h"
#include "Runtime/RenderLoops/ShadowCasterCulling.h"

namespace
{
// Below this length the camera's axis is treated as zero rather than divided by its length, as can
// happen with a transform scaled to nothing.
constexpr float kMinForwardLength = 1e-5f;

float GetFrameDeltaTime()
{
    const TimeManager* time = TimeManager::Get();
    return time != nullptr ? time->GetDeltaTime() : 0.0f;
}

// Hands each renderer type its visible renderers in one call and skips types that have none. It
// runs after WillRenderObject, whose scripts may have removed renderers, so nodes marked for
// removal are left out here as well.
void InvokeRendererTypeCallbacks(const CullResults& results, Camera& camera)
{
    const Matrix4x4f& worldToCamera = camera.GetWorldToCameraMatrix();
    dynamic_array<BaseRenderer*> renderers(kMemTempJobAlloc);
    for (uint32_t type = 0; type < kRendererTypeCallbackCount; ++type)
    {
        renderers.clear();
        for (const SceneNode* node : results.rendererTypeNodes[type])
        {
            if (node->removalPending == 0)
                renderers.push_back(node->renderer);
        }
        if (!renderers.empty())
            RendererScene::GetRendererTypeCallbacks(type).Invoke(renderers.data(), static_cast<int>(renderers.size()), &camera, worldToCamera);
    }
}

// The slot in lodResults is the manager's own index, so an empty manager leaves its slot untouched
// instead of shifting the later ones. Without a TimeManager the time step is 0.
void CollectLODResults(Camera& camera, SceneCullingParameters& parameters)
{
    LODGroupManager* managers[kMaxLODGroupManagers];
    const int count = CollectLODManagers(managers, kMaxLODGroupManagers);
    const float deltaTime = GetFrameDeltaTime();
    for (int i = 0; i < count; ++i)
    {
        if (managers[i] == nullptr)
            continue;
        parameters.lodResults[i] = managers[i]->UpdateCamera(parameters.lodParameters, &camera, deltaTime);
        managers[i]->ExpireCameraStates();
    }
}

void FillCullingParameters(Camera& camera, const CameraCullingParameters& request, SceneCullingParameters& parameters)
{
    parameters.cullingMatrix = camera.GetCullingMatrix();
    ExtractCullingPlanes(parameters.cullingMatrix, parameters.cullingPlanes);
    const Vector3f position = camera.GetWorldPosition();
    float cameraPlane;
    // The near and far planes are rebuilt from the transform, with the inside on the positive
    // side. At z = 10 looking along +Z, with near 0.3 and far 100, cameraPlane is 10, the near
    // plane has d = -10.3 and the far plane d = 110. With an explicit view matrix the transform
    // may not match the view, so cameraPlane is recovered from the extracted far plane: 110 - 100
    // = 10.
    if (camera.IsWorldToCameraImplicit())
    {
        const Vector3f backward = camera.GetCameraToWorldMatrix().GetAxis(2);
        const float length = Magnitude(backward);
        const Vector3f forward = length > kMinForwardLength ? backward * (-1.0f / length) : Vector3f();
        cameraPlane = Dot(position, forward);
        parameters.cullingPlanes[4] = Plane(forward, -cameraPlane - camera.GetNear());
        parameters.cullingPlanes[5] = Plane(forward * -1.0f, cameraPlane + camera.GetFar());
    }
    else
        cameraPlane = parameters.cullingPlanes[5].d - camera.GetFar();
    parameters.cullingPlaneCount = kCullingPlaneCount;
    // Has to follow the replacement of planes 4 and 5 above, since the optimized form is built
    // from the final planes.
    parameters.optimizedPlaneCount = PrepareOptimizedPlanes(parameters.cullingPlanes, kCullingPlaneCount, parameters.optimizedPlanes);

    parameters.lodParameters = LODParameters{camera.GetOrthographic(), position, camera.GetFieldOfView(), camera.GetOrthographicSize()};
    parameters.cameraPixelHeight = static_cast<int32_t>(camera.GetPixelViewportRect().height);
    parameters.cullingMask = camera.GetCullingMask();
    const float* distances = camera.GetLayerCullDistances();
    // Spherical distances are copied as they are, zeros included. Planar ones become positions
    // along the view direction, where 0 stands for the far distance: with cameraPlane 10 and far
    // 100, a layer distance of 30 gives 40 and one of 0 gives 110.
    if (camera.GetLayerCullSpherical())
    {
        std::copy(distances, distances + kLayerCount, parameters.layerCullDistances);
        parameters.layerCullMode = kLayerCullSpherical;
    }
    else
    {
        for (int layer = 0; layer < kLayerCount; ++layer)
            parameters.layerCullDistances[layer] = cameraPlane + (distances[layer] != 0.0f ? distances[layer] : camera.GetFar());
        parameters.layerCullMode = kLayerCullPlanar;
    }
    parameters.cameraPosition = position;
    parameters.cullLights = (request.flags & CameraCullingParameters::kCullLights) != 0;
    parameters.stereo = (request.flags & CameraCullingParameters::kStereo) != 0;
    parameters.renderingPath = camera.GetRenderingPath();
}
}

void CullCamera(Camera& camera, const CameraCullingParameters& request, CullResults& results)
{
    if (camera.IsCulling())
    {
        ErrorStringObject("Recursive culling with the same camera is not possible.", camera.GetInstanceID());
        return;
    }
    if (!camera.IsValidToRender())
        return;
    // Sent before the active test and before the parameters are read, so a script can still move
    // the camera or switch it on or off for this very cull.
    SendCameraScriptEvent(camera, kOnPreCull, ScriptingClassTable::Get().camera_FireOnPreCull);
    const bool active = camera.IsActiveInHierarchy() && camera.GetEnabled();
    if (!active && (request.flags & CameraCullingParameters::kCullInactive) == 0)
        return;
    camera.SetCulling(true);

    SceneCullingParameters& parameters = results.parameters;
    FillCullingParameters(camera, request, parameters);
    // Pending registrations and changed bounds are brought up to date before the sources are
    // taken, so that the jobs see the current set of renderers.
    Renderer::FlushPendingRegistrations(false);
    RendererScene& scene = GetRendererScene();
    scene.UpdateDirtyBounds();
    parameters.renderers[kSourceStaticScene] = scene.GetStaticSource();
    parameters.renderers[kSourceDynamicScene] = scene.GetDynamicSource();
    parameters.renderers[kSourceIntermediate] = scene.GetIntermediateRenderers().GetSource();
    parameters.renderers[kSourceCameraIntermediate] = camera.GetIntermediateRenderers().GetSource();
    CollectLODResults(camera, parameters);
    results.replacementShader = request.replacementShader;
    results.replacementTag = request.replacementTag;

    ScheduleSceneCulling(results);
    ScheduleResultSplit(results);
    // Cleared even when lights are not asked for, so that no lights from an earlier use of the
    // results remain.
    results.activeLights.Clear();
    if (const LightManager* lights = LightManager::Get(); lights != nullptr && parameters.cullLights)
        CullLights(*lights, MakeLightCullingCamera(camera, parameters), results.activeLights);
    CullShadowCasters(camera, results);
    UpdateCullingGroups(parameters, camera.GetInstanceID());
    WaitForJobSet(results.sceneCullingFence);
    VisibleNodeList visible[kRendererSourceCount];
    for (int source = 0; source < kRendererSourceCount; ++source)
        visible[source] = results.GetVisible(source);
    RendererScene::GetCullingFinishedCallbacks().Invoke(visible, parameters.renderers);
    WaitForJobSet(results.resultSplitFence);

    // Renderers removed by the scripts stay in the scene, marked, until the camera is done.
    scene.Lock(true);
    // The mark is tested again for each node because a WillRenderObject call may have removed a
    // renderer further down the list.
    for (const SceneNode* node : results.willRenderNodes)
    {
        if (node->removalPending == 0)
            node->renderer->WillRenderObject();
    }
    scene.Lock(false);
    InvokeRendererTypeCallbacks(results, camera);
    results.culled = true;
    camera.SetCulling(false);
}

// Leaves out kCullInactive, so a camera that is not active gets its "OnPreCull" message and is
// then left unculled.
void CullCameraForRegistry(Camera& camera, CullResults& results, bool stereo)
{
    CameraCullingParameters request;
    request.camera = &camera;
    request.flags = CameraCullingParameters::kCullLights | (camera.GetOcclusionCulling() ? CameraCullingParameters::kUseOcclusion : 0u) |
                    (stereo ? CameraCullingParameters::kStereo : 0u);
    CullCamera(camera, request, results);
}
