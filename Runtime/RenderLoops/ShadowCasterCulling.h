#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/Camera/Cameras/CullResults.h"
#include "Runtime/Camera/Cameras/CullingParameters.h"
#include "Runtime/RenderNodes/SceneNode.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Jobs/JobTypes.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Plane.h"
#include "Runtime/Core/Math/Vector3f.h"

class Camera;
class SharedLightData;
struct ActiveLight;
struct ActiveLights;

constexpr int kMaxShadowCasterPlanes = 10;
constexpr int kMinimumRenderersPerShadowCullingJob = 4096;
// A stable-fit sphere that is not valid has this radius, which contains any scene.
constexpr float kInvalidShadowSphereRadius = 1e15f;

// What the shadow code needs of the camera that culls: filled once per cull and copied into every
// shadow map the camera's lights get.
struct ShadowCullData
{
    Matrix4x4f cameraToWorld = Matrix4x4f::Identity();
    Matrix4x4f clipToWorld = Matrix4x4f::Identity();
    // The camera's world-to-clip, rebuilt as a plain projection when the camera's is oblique.
    Matrix4x4f shadowWorldToClip = Matrix4x4f::Identity();
    Matrix4x4f shadowProjection = Matrix4x4f::Identity();
    Matrix4x4f cullingMatrix = Matrix4x4f::Identity();
    uint32_t cullingMask = 0xFFFFFFFFu;
    Vector3f cameraPosition;
    Vector3f viewDirection;
    float viewportWidth = 0.0f;
    float viewportHeight = 0.0f;
    bool stereo = false;
    bool orthographic = false;
    float orthographicSize = 1.0f;
    // -(camera position . view direction): a point's view depth is its dot with the view direction plus this.
    float farPlaneBase = 0.0f;
    // Left, right, bottom, top, near (at the near clip) and far (at the shadow distance), normals inward.
    Plane frustumPlanes[kCullingPlaneCount];
    Vector3f sphereCenter;
    float sphereRadius = kInvalidShadowSphereRadius;
    float sphereRadiusSquared = kInvalidShadowSphereRadius * kInvalidShadowSphereRadius;
    bool sphereValid = false;
    float shadowDistance = 0.0f;
    float projectionNear = 0.3f;
    float projectionFar = 1000.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float fieldOfView = 60.0f;
    float aspect = 1.0f;
    // Shadow distance over the projection's far plane.
    float distanceRatio = 1.0f;
    float layerCullDistances[kLayerCount] = {};
    bool sphericalLayerCulling = false;
};

// One shadowed light's caster search: its planes and, per renderer source, the indices of the
// renderers that can throw a shadow into the view. Valid once the job set is waited for.
struct ShadowCasterCullRecord
{
    SharedLightData* light = nullptr; // one reference held
    const ActiveLight* activeLight = nullptr;
    Plane planes[kMaxShadowCasterPlanes];
    int32_t planeCount = 0;
    dynamic_array<int32_t> casters[kRendererSourceCount];
    int32_t casterCounts[kRendererSourceCount] = {};
    JobSetHandle job;

    ShadowCasterCullRecord() = default;
    ~ShadowCasterCullRecord();
    ShadowCasterCullRecord(const ShadowCasterCullRecord&) = delete;
    ShadowCasterCullRecord& operator=(const ShadowCasterCullRecord&) = delete;
    void Wait();
    int32_t GetTotalCount() const;
};

// The shadow part of a camera's culling results.
struct ShadowCullingOutput : CullingJobOutput
{
    ShadowCullData cullData;
    std::vector<std::unique_ptr<ShadowCasterCullRecord>> lights;

    // The record of an active light, or null when the light casts no shadows into the view.
    ShadowCasterCullRecord* Find(const ActiveLight& light) const;
    void WaitForJobs() override;
};

// The shadow casters the results hold (CullShadowCasters made them); null when none were culled.
inline ShadowCullingOutput* GetShadowCulling(const CullResults& results)
{
    return static_cast<ShadowCullingOutput*>(results.shadowCulling.get());
}

// What ComputeShadowCasterPlanes reads.
struct ShadowCasterPlaneInput
{
    bool orthographic = false;
    const Plane* frustumPlanes = nullptr;
    Matrix4x4f clipToWorld = Matrix4x4f::Identity();
    Vector3f cameraPosition;
    int32_t lightType = 1;
    // The light's direction for directional lights, else its position.
    Vector3f lightVector;
    // Bit i: frustum plane i is neither copied nor paired as the first plane of a side edge.
    uint32_t skipPlanes = 0;
    float nearRatio = 1.0f;
    float farRatio = 1.0f;
};

// Planes that keep every renderer able to throw a shadow into the frustum: the frustum planes that
// face the light, then planes through the frustum's silhouette edges and the light. At most ten.
int ComputeShadowCasterPlanes(const ShadowCasterPlaneInput& input, Plane out[kMaxShadowCasterPlanes]);

// The camera as shadow culling reads it.
struct ShadowCullCamera
{
    Matrix4x4f cameraToWorld = Matrix4x4f::Identity();
    Matrix4x4f worldToCamera = Matrix4x4f::Identity();
    Matrix4x4f worldToClip = Matrix4x4f::Identity();
    Matrix4x4f cullingMatrix = Matrix4x4f::Identity();
    Vector3f position;
    float viewportWidth = 0.0f;
    float viewportHeight = 0.0f;
    uint32_t cullingMask = 0xFFFFFFFFu;
    bool stereo = false;
    bool orthographic = false;
    float orthographicSize = 1.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float projectionNear = 0.3f;
    float projectionFar = 1000.0f;
    float fieldOfView = 60.0f;
    float aspect = 1.0f;
    float shadowDistance = 0.0f;
    // The quality level's shadow projection.
    int32_t projectionMode = 0;
    const float* layerCullDistances = nullptr;
    bool sphericalLayerCulling = false;
};
ShadowCullCamera MakeShadowCullCamera(Camera& camera, const SceneCullingParameters& parameters);
void BuildShadowCullData(const ShadowCullCamera& camera, ShadowCullData& out);
// Whether the box can receive shadows: inside the stable-fit sphere, or before the far plane at the
// shadow distance.
bool IsWithinShadowRange(const ShadowCullData& data, const AABB& bounds);

// Renderer tests of shadow culling.
bool PassesShadowLayerCullDistance(const ShadowCullData& data, int32_t layer, const AABB& bounds);
bool IsShadowCaster(const ShadowCullData& data, const SceneNode& node, const AABB& bounds, uint32_t lightCullingMask);

// Starts the caster search of every light of the camera that casts shadows; does nothing when the
// quality level has shadows off.
void CullShadowCasters(Camera& camera, CullResults& results);
// The search for one light (main thread; the jobs fill the record).
void CullShadowCastersOfLight(const ShadowCullData& data, const SceneCullingParameters& parameters, ShadowCasterCullRecord& record);
