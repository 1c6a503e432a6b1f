#include <cmath>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraScriptEvents.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/RenderNodes/LODGroupManager.h"
#include "Runtime/Camera/LightCulling.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/RenderNodes/RendererScene.h"
#include "Runtime/Camera/SceneCulling.h"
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
constexpr float kMinForwardLength = 1e-5f;

Plane NormalizedPlane(const Vector4f& row)
{
    const Vector3f normal(row.x, row.y, row.z);
    const float length = Magnitude(normal);
    return Plane(normal / length, row.w / length);
}

Vector4f MatrixRow(const Matrix4x4f& m, int row)
{
    return Vector4f(m.Get(row, 0), m.Get(row, 1), m.Get(row, 2), m.Get(row, 3));
}

Vector4f Add(const Vector4f& a, const Vector4f& b) { return Vector4f(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w); }
Vector4f Subtract(const Vector4f& a, const Vector4f& b) { return Vector4f(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w); }

float GetFrameDeltaTime()
{
    const TimeManager* time = TimeManager::Get();
    return time != nullptr ? time->GetDeltaTime() : 0.0f;
}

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
}

void ExtractCullingPlanes(const Matrix4x4f& cullingMatrix, Plane planes[kCullingPlaneCount])
{
    const Vector4f w = MatrixRow(cullingMatrix, 3);
    for (int axis = 0; axis < 3; ++axis)
    {
        planes[2 * axis] = NormalizedPlane(Add(w, MatrixRow(cullingMatrix, axis)));
        planes[2 * axis + 1] = NormalizedPlane(Subtract(w, MatrixRow(cullingMatrix, axis)));
    }
}

void Camera::FillCullingParameters(const CameraCullingParameters& request, SceneCullingParameters& parameters)
{
    parameters.cullingMatrix = GetCullingMatrix();
    ExtractCullingPlanes(parameters.cullingMatrix, parameters.cullingPlanes);
    const Vector3f position = GetWorldPosition();
    float cameraPlane;
    if (m_ImplicitWorldToCamera)
    {
        const Vector3f backward = GetCameraToWorldMatrix().GetAxis(2);
        const float length = Magnitude(backward);
        const Vector3f forward = length > kMinForwardLength ? backward * (-1.0f / length) : Vector3f();
        cameraPlane = Dot(position, forward);
        parameters.cullingPlanes[4] = Plane(forward, -cameraPlane - m_Near);
        parameters.cullingPlanes[5] = Plane(forward * -1.0f, cameraPlane + m_Far);
    }
    else
        cameraPlane = parameters.cullingPlanes[5].d - m_Far;
    parameters.cullingPlaneCount = kCullingPlaneCount;
    parameters.optimizedPlaneCount = PrepareOptimizedPlanes(parameters.cullingPlanes, kCullingPlaneCount, parameters.optimizedPlanes);

    parameters.lodParameters = LODParameters{m_Orthographic, position, m_FieldOfView, m_OrthographicSize};
    parameters.cameraPixelHeight = static_cast<int32_t>(GetPixelViewportRect().height);
    parameters.cullingMask = m_CullingMask;
    if (m_LayerCullSpherical)
    {
        std::copy(std::begin(m_LayerCullDistances), std::end(m_LayerCullDistances), parameters.layerCullDistances);
        parameters.layerCullMode = kLayerCullSpherical;
    }
    else
    {
        for (int layer = 0; layer < kLayerCount; ++layer)
            parameters.layerCullDistances[layer] = cameraPlane + (m_LayerCullDistances[layer] != 0.0f ? m_LayerCullDistances[layer] : m_Far);
        parameters.layerCullMode = kLayerCullPlanar;
    }
    parameters.cameraPosition = position;
    parameters.cullLights = (request.flags & CameraCullingParameters::kCullLights) != 0;
    parameters.stereo = (request.flags & CameraCullingParameters::kStereo) != 0;
    parameters.renderingPath = GetRenderingPath();
}

void Camera::Cull(const CameraCullingParameters& request, CullResults& results)
{
    if (m_IsCulling)
    {
        ErrorStringObject("Recursive culling with the same camera is not possible.", GetInstanceID());
        return;
    }
    if (!IsValidToRender())
        return;
    SendCameraScriptEvent(*this, kOnPreCull, ScriptingClassTable::Get().camera_FireOnPreCull);
    const bool active = IsActiveInHierarchy() && GetEnabled();
    if (!active && (request.flags & CameraCullingParameters::kCullInactive) == 0)
        return;
    m_IsCulling = true;

    SceneCullingParameters& parameters = results.parameters;
    FillCullingParameters(request, parameters);
    Renderer::FlushPendingRegistrations(false);
    RendererScene& scene = GetRendererScene();
    scene.UpdateDirtyBounds();
    parameters.renderers[kSourceStaticScene] = scene.GetStaticSource();
    parameters.renderers[kSourceDynamicScene] = scene.GetDynamicSource();
    parameters.renderers[kSourceIntermediate] = scene.GetIntermediateRenderers().GetSource();
    parameters.renderers[kSourceCameraIntermediate] = m_IntermediateRenderers.GetSource();
    CollectLODResults(*this, parameters);
    results.replacementShader = request.replacementShader;
    results.replacementTag = request.replacementTag;

    ScheduleSceneCulling(results);
    ScheduleResultSplit(results);
    results.activeLights.Clear();
    if (const LightManager* lights = LightManager::Get(); lights != nullptr && parameters.cullLights)
        CullLights(*lights, MakeLightCullingCamera(*this, parameters), results.activeLights);
    CullShadowCasters(*this, results);
    UpdateCullingGroups(parameters, GetInstanceID());
    WaitForJobSet(results.sceneCullingFence);
    VisibleNodeList visible[kRendererSourceCount];
    for (int source = 0; source < kRendererSourceCount; ++source)
        visible[source] = results.GetVisible(source);
    RendererScene::GetCullingFinishedCallbacks().Invoke(visible, parameters.renderers);
    WaitForJobSet(results.resultSplitFence);

    // Renderers removed by the scripts stay in the scene, marked, until the camera is done.
    scene.Lock(true);
    for (const SceneNode* node : results.willRenderNodes)
    {
        if (node->removalPending == 0)
            node->renderer->WillRenderObject();
    }
    scene.Lock(false);
    InvokeRendererTypeCallbacks(results, *this);
    results.culled = true;
    m_IsCulling = false;
}

void Camera::CullForRegistry(CullResults& results, bool stereo)
{
    CameraCullingParameters request;
    request.camera = this;
    request.flags = CameraCullingParameters::kCullLights | (m_OcclusionCulling ? CameraCullingParameters::kUseOcclusion : 0u) |
                    (stereo ? CameraCullingParameters::kStereo : 0u);
    Cull(request, results);
}
