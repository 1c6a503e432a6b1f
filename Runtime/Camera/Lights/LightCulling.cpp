#include "Runtime/Camera/Cameras/ForEachJob.h"
#include "Runtime/Camera/Lights/LightCulling.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/Cameras/CullingParameters.h"
#include "Runtime/Camera/Lights/Light.h"
#include "Runtime/Camera/Lights/LightManager.h"
#include "Runtime/Core/Jobs/JobPartition.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/PlaneCulling.h"
#include "Runtime/Graphics/Texture/Texture.h"

namespace
{
constexpr float kMinIntensity = 0.001f;
constexpr float kMinPointRange = 1e-8f;
constexpr float kMinSpotRange = 0.001f;
constexpr float kMinSpotAngle = 0.001f;
constexpr int kMinLightsPerJob = 16;
constexpr float kLightMinClipW = 1e-7f;
constexpr float kNearPlanePush = 0.0001f;
// How far beyond the sphere a point light's cube corners reach, as a fraction of its range.
constexpr float kPointCubeReach = 1.27f;
constexpr int kMaxFaceVertices = 8;

enum CullState : uint8_t
{
    kCullDropped = 0,
    kCullVisible = 1,
    kCullOffScreen = 2,
};

struct GatheredLights
{
    dynamic_array<SharedLightData*> directional{kMemTempAlloc};
    dynamic_array<SharedLightData*> spotPoint{kMemTempAlloc};
};

// The camera's jobs over the spot and point lights: each writes only its own range of the
// per-light results.
struct SpotPointCullingJob
{
    const LightCullingCamera* camera;
    SharedLightData* const* lights;
    const Vector4f* spheres;
    JobIndexRange ranges[16];
    CullState* states;
    float* fades;
    LightScreenRect* rects;
};

// Index of the main light in the list; -1 when every light is "not important" or there is none.
int FindMainDirectional(const dynamic_array<SharedLightData*>& directional)
{
    int main = -1;
    float best = -1.0f;
    for (size_t i = 0; i < directional.size(); ++i)
    {
        const SharedLightData& light = *directional[i];
        if (light.renderMode == kLightRenderModeNotImportant)
            continue;
        const float score = GetMainLightScore(light);
        if (score > best)
        {
            best = score;
            main = static_cast<int>(i);
        }
    }
    return main;
}

Vector4f BoundingSphere(const SharedLightData& light)
{
    const float radius = light.type == kLightSpot ? light.range * light.spotSecant : light.range;
    return Vector4f(light.GetWorldPosition(), radius);
}

void Gather(const LightManager& manager, uint32_t cullingMask, GatheredLights& out)
{
    manager.GetLights().ForEach([&](Light& owner) {
        SharedLightData& light = *owner.GetSharedDataPointer();
        if (!IsLightGathered(light, cullingMask))
            return true;
        if (light.type == kLightDirectional)
            out.directional.push_back(&light);
        else if (light.type == kLightSpot || light.type == kLightPoint)
            out.spotPoint.push_back(&light);
        else
            ErrorStringObject("Unsupported light type", owner.GetInstanceID());
        return true;
    });
}

// The five corners of a spot light's cone pyramid: the apex, then the far quad.
void SpotPyramid(const SharedLightData& light, Vector3f points[5])
{
    const Vector3f position = light.GetWorldPosition();
    const Vector3f right = light.localToWorld.GetAxis(0);
    const Vector3f up = light.localToWorld.GetAxis(1);
    const Vector3f forward = light.localToWorld.GetAxis(2);
    const float side = light.range / light.spotCotangent;
    const Vector3f far = position + forward * light.range;
    points[0] = position;
    points[1] = far - right * side - up * side;
    points[2] = far + right * side - up * side;
    points[3] = far + right * side + up * side;
    points[4] = far - right * side + up * side;
}

// Keeps the part of a convex face in front of the plane.
int ClipFace(const Vector3f* in, int count, const Plane& plane, Vector3f* out)
{
    int written = 0;
    for (int i = 0; i < count; ++i)
    {
        const Vector3f& a = in[i];
        const Vector3f& b = in[(i + 1) % count];
        const float da = plane.GetDistanceToPoint(a);
        const float db = plane.GetDistanceToPoint(b);
        if (da >= 0.0f)
            out[written++] = a;
        if ((da >= 0.0f) != (db >= 0.0f))
            out[written++] = a + (b - a) * (da / (da - db));
    }
    return written;
}

struct ScreenBounds
{
    float minX = std::numeric_limits<float>::infinity();
    float minY = std::numeric_limits<float>::infinity();
    float maxX = -std::numeric_limits<float>::infinity();
    float maxY = -std::numeric_limits<float>::infinity();

    void Add(const Matrix4x4f& viewProjection, const Vector3f& p)
    {
        const Matrix4x4f& m = viewProjection;
        const float x = m.Get(0, 0) * p.x + m.Get(0, 1) * p.y + m.Get(0, 2) * p.z + m.Get(0, 3);
        const float y = m.Get(1, 0) * p.x + m.Get(1, 1) * p.y + m.Get(1, 2) * p.z + m.Get(1, 3);
        const float w = m.Get(3, 0) * p.x + m.Get(3, 1) * p.y + m.Get(3, 2) * p.z + m.Get(3, 3);
        const bool degenerate = std::fabs(w) <= kLightMinClipW;
        const float sx = degenerate ? 0.0f : x / w;
        const float sy = degenerate ? 0.0f : y / w;
        minX = std::min(minX, sx);
        minY = std::min(minY, sy);
        maxX = std::max(maxX, sx);
        maxY = std::max(maxY, sy);
    }
};

void AddClippedFace(ScreenBounds& bounds, const LightCullingCamera& camera, const Plane& nearPlane, const Vector3f* face, int count)
{
    Vector3f clipped[kMaxFaceVertices];
    const int kept = ClipFace(face, count, nearPlane, clipped);
    for (int i = 0; i < kept; ++i)
        bounds.Add(camera.viewProjection, clipped[i]);
}

void RunSpotPointRange(void* userData, unsigned index)
{
    SpotPointCullingJob& job = *static_cast<SpotPointCullingJob*>(userData);
    const LightCullingCamera& camera = *job.camera;
    const JobIndexRange& range = job.ranges[index];
    for (int64_t k = range.start; k < range.start + range.count; ++k)
    {
        job.rects[k] = LightScreenRect();
        const Vector4f& sphere = job.spheres[k];
        const float d = MinDistanceBehindPlanes(Vector3f(sphere.x, sphere.y, sphere.z), camera.cullingPlanes, camera.cullingPlaneCount);
        const float r = sphere.w;
        if (d < r)
        {
            job.states[k] = kCullVisible;
            job.rects[k] = ComputeLightScreenRect(*job.lights[k], camera);
        }
        else if (d < 2.0f * r)
        {
            job.states[k] = kCullOffScreen;
            job.fades[k] = 1.0f - (d - r) / r;
        }
        else
            job.states[k] = kCullDropped;
    }
}

void FillCommon(ActiveLight& active, SharedLightData& light)
{
    light.Retain();
    active.light = &light;
    active.shadowedIndex = -1;
    active.bakeClass = GetLightBakeClass(light);
    active.cullingMask = light.cullingMask;
    active.hasCookie = light.hasCookie;
    if (light.hasCookie)
        ResolveSavedTexture(light.cookie.GetInstanceID(), active.cookie);
    active.renderMode = light.renderMode;
    active.type = light.type;
    active.luminance = light.GetLuminance();
}

void AppendDirectional(ActiveLights& out, SharedLightData& light)
{
    ActiveLight& active = out.lights.emplace_back();
    FillCommon(active, light);
    active.castsShadows = true;
    active.litOnScreen = true;
    active.bounds = AABB(Vector3f(), Vector3f(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                                              std::numeric_limits<float>::infinity()));
    active.screenRects[0] = active.screenRects[1] = Rectf{0.0f, 0.0f, 1.0f, 1.0f};
    active.fade = 1.0f;
    if (light.shadows.type != 0)
        out.hasShadowedDirectional = true;
    ++out.directionalCount;
}

void AddDirectionalLights(const dynamic_array<SharedLightData*>& directional, ActiveLights& out)
{
    const int main = FindMainDirectional(directional);
    if (main >= 0)
    {
        AppendDirectional(out, *directional[main]);
        out.hasMainLight = true;
    }
    for (size_t i = 0; i < directional.size(); ++i)
    {
        if (static_cast<int>(i) != main)
            AppendDirectional(out, *directional[i]);
    }
}

// Depth along the view, bounds, plane crossings and shadows of one spot or point light.
void FillSpotPoint(ActiveLight& active, SharedLightData& light, int sourceIndex, const Vector4f& sphere, const LightCullingCamera& camera)
{
    FillCommon(active, light);
    active.sourceIndex = sourceIndex;
    active.position = light.GetWorldPosition();
    active.range = light.range;
    const Vector3f centre(sphere.x, sphere.y, sphere.z);
    const float r = sphere.w;
    const float planeOffset = -Dot(camera.viewDirection, camera.position);
    const float depth = Dot(camera.viewDirection, centre) + planeOffset;
    float nearestDepth;
    if (light.type == kLightPoint)
    {
        active.bounds = AABB(centre, Vector3f(r, r, r));
        active.crossesNearPlane = depth - kPointCubeReach * r <= 1.001f * camera.nearClip;
        active.crossesFarPlane = depth + kPointCubeReach * r >= 0.999f * camera.farClip;
        nearestDepth = depth - r;
    }
    else
    {
        Vector3f points[5];
        SpotPyramid(light, points);
        Vector3f lo = points[0], hi = points[0];
        float minDepth = std::numeric_limits<float>::infinity(), maxDepth = -std::numeric_limits<float>::infinity();
        for (const Vector3f& p : points)
        {
            lo = Vector3f(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
            hi = Vector3f(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
            const float pointDepth = Dot(camera.viewDirection, p) + planeOffset;
            minDepth = std::min(minDepth, pointDepth);
            maxDepth = std::max(maxDepth, pointDepth);
        }
        active.bounds = AABB((lo + hi) * 0.5f, (hi - lo) * 0.5f);
        active.crossesNearPlane = minDepth <= 1.001f * camera.nearClip;
        active.crossesFarPlane = maxDepth >= 0.999f * camera.farClip;
        nearestDepth = std::max(minDepth, depth - r);
        if (nearestDepth > camera.farClip)
        {
            active.litOnScreen = false;
            active.screenRects[0] = active.screenRects[1] = Rectf();
        }
    }
    // A light casts when it is set to and the camera can draw shadows at its depth; its casters
    // are searched for after light culling.
    const bool shadowsPossible = camera.shadowDistance > camera.nearClip;
    active.castsShadows = nearestDepth < camera.shadowDistance && shadowsPossible && light.shadows.type != 0;
    if (active.bakeClass == kLightBakeMixed && !active.castsShadows)
    {
        active.litOnScreen = false;
        active.screenRects[0] = active.screenRects[1] = Rectf();
    }
}

struct OffScreenEntry
{
    int index;
    float fade;
};

void AddSpotPointLights(const GatheredLights& gathered, const dynamic_array<Vector4f>& spheres, const CullState* states,
                        const float* fades, const LightScreenRect* rects, const LightCullingCamera& camera, ActiveLights& out)
{
    const int count = static_cast<int>(gathered.spotPoint.size());
    dynamic_array<OffScreenEntry> offScreen(kMemTempAlloc);
    for (int k = 0; k < count; ++k)
    {
        if (states[k] == kCullOffScreen)
            offScreen.push_back({k, fades[k]});
    }
    for (const int type : {static_cast<int>(kLightSpot), static_cast<int>(kLightPoint)})
    {
        for (int k = 0; k < count; ++k)
        {
            SharedLightData& light = *gathered.spotPoint[k];
            if (states[k] != kCullVisible || light.type != type)
                continue;
            if (!rects[k].valid)
            {
                offScreen.push_back({k, 1.0f});
                continue;
            }
            ActiveLight& active = out.lights.emplace_back();
            active.litOnScreen = true;
            active.screenRects[0] = rects[k].rect;
            active.fade = 1.0f;
            FillSpotPoint(active, light, k, spheres[k], camera);
            ++(type == kLightSpot ? out.onScreenSpotCount : out.onScreenPointCount);
        }
    }
    for (const int type : {static_cast<int>(kLightSpot), static_cast<int>(kLightPoint)})
    {
        for (const OffScreenEntry& entry : offScreen)
        {
            SharedLightData& light = *gathered.spotPoint[entry.index];
            if (light.type != type)
                continue;
            ActiveLight& active = out.lights.emplace_back();
            active.litOnScreen = false;
            active.faded = true;
            active.fade = entry.fade;
            FillSpotPoint(active, light, entry.index, spheres[entry.index], camera);
            ++(type == kLightSpot ? out.offScreenSpotCount : out.offScreenPointCount);
        }
    }
}

void CullSpotPointLights(const GatheredLights& gathered, const LightCullingCamera& camera, ActiveLights& out)
{
    const int count = static_cast<int>(gathered.spotPoint.size());
    out.spotPointSpheres.resize_uninitialized(count);
    for (int k = 0; k < count; ++k)
        out.spotPointSpheres[k] = BoundingSphere(*gathered.spotPoint[k]);
    if (count == 0)
        return;
    dynamic_array<CullState> states(kMemTempJobAlloc);
    dynamic_array<float> fades(kMemTempJobAlloc);
    dynamic_array<LightScreenRect> rects(kMemTempJobAlloc);
    states.resize_uninitialized(count);
    fades.resize_uninitialized(count);
    rects.resize_initialized(count, LightScreenRect());

    SpotPointCullingJob job{&camera, gathered.spotPoint.data(), out.spotPointSpheres.data(), {}, states.data(), fades.data(), rects.data()};
    const int jobCount = SplitIndexRange(job.ranges, count, ComputeJobCountForRange(count, kMinLightsPerJob));
    RunForEachJobAndWait(&RunSpotPointRange, &job, jobCount);
    AddSpotPointLights(gathered, out.spotPointSpheres, states.data(), fades.data(), rects.data(), camera, out);
}
}

bool IsLightGathered(const SharedLightData& light, uint32_t cameraCullingMask)
{
    if (light.type == kLightArea)
        return false;
    if (light.bakedIndex >= 0 && light.lightmapping != kLightmappingRealtimeAndBaked)
        return false;
    if ((light.cullingMask & cameraCullingMask) == 0 || light.intensity < kMinIntensity)
        return false;
    if (light.type == kLightPoint && light.range < kMinPointRange)
        return false;
    if (light.type == kLightSpot && (light.range < kMinSpotRange || light.spotAngle < kMinSpotAngle))
        return false;
    return true;
}

float GetMainLightScore(const SharedLightData& light)
{
    constexpr float kShadowedScoreFactor = 16.0f;
    return light.GetLuminance() * (light.shadows.type != 0 ? kShadowedScoreFactor : 1.0f);
}

LightBakeClass GetLightBakeClass(const SharedLightData& light)
{
    if (light.type == kLightArea)
        return kLightBakeBakedOnly;
    if (light.bakedIndex < 0)
        return kLightBakeRealtime;
    return light.lightmapping == kLightmappingRealtimeAndBaked ? kLightBakeMixed : kLightBakeBakedOnly;
}

LightScreenRect ComputeLightScreenRect(const SharedLightData& light, const LightCullingCamera& camera)
{
    const Vector3f& view = camera.viewDirection;
    Vector3f nearPoint = camera.position + view * camera.nearClip;
    const float offset = Dot(nearPoint, view);
    nearPoint = nearPoint + view * (kNearPlanePush * (light.range + std::fabs(offset)));
    const Plane nearPlane(view, -Dot(view, nearPoint));

    ScreenBounds bounds;
    if (light.type == kLightPoint)
    {
        const Vector3f c = light.GetWorldPosition();
        const float r = light.range;
        Vector3f corners[8];
        for (int i = 0; i < 8; ++i)
            corners[i] = c + Vector3f((i & 1) ? r : -r, (i & 2) ? r : -r, (i & 4) ? r : -r);
        static constexpr int kCubeFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
        for (const auto& face : kCubeFaces)
        {
            const Vector3f quad[4] = {corners[face[0]], corners[face[1]], corners[face[2]], corners[face[3]]};
            AddClippedFace(bounds, camera, nearPlane, quad, 4);
        }
    }
    else
    {
        Vector3f p[5];
        SpotPyramid(light, p);
        const Vector3f farQuad[4] = {p[1], p[2], p[3], p[4]};
        AddClippedFace(bounds, camera, nearPlane, farQuad, 4);
        for (int i = 1; i <= 4; ++i)
        {
            const Vector3f triangle[3] = {p[0], p[i], p[i % 4 + 1]};
            AddClippedFace(bounds, camera, nearPlane, triangle, 3);
        }
    }
    const float minX = std::clamp(bounds.minX, -1.0f, 1.0f), maxX = std::clamp(bounds.maxX, -1.0f, 1.0f);
    const float minY = std::clamp(bounds.minY, -1.0f, 1.0f), maxY = std::clamp(bounds.maxY, -1.0f, 1.0f);
    LightScreenRect result;
    if (maxX > minX && maxY > minY)
    {
        result.rect = Rectf{(minX + 1.0f) * 0.5f, (minY + 1.0f) * 0.5f, (maxX - minX) * 0.5f, (maxY - minY) * 0.5f};
        result.valid = true;
    }
    return result;
}

LightCullingCamera MakeLightCullingCamera(Camera& camera, const SceneCullingParameters& parameters)
{
    LightCullingCamera view;
    view.cullingPlanes = parameters.cullingPlanes;
    view.cullingPlaneCount = parameters.cullingPlaneCount;
    view.viewProjection = camera.GetWorldToClipMatrix();
    view.position = camera.GetWorldPosition();
    const Vector3f backward = camera.GetCameraToWorldMatrix().GetAxis(2);
    const float length = Magnitude(backward);
    view.viewDirection = length > 0.0f ? backward * (-1.0f / length) : Vector3f(0.0f, 0.0f, 1.0f);
    view.nearClip = camera.GetNear();
    view.farClip = camera.GetFar();
    float farDistance;
    camera.GetShadowDistance(view.shadowDistance, farDistance);
    view.cullingMask = parameters.cullingMask;
    return view;
}

void CullLights(const LightManager& manager, const LightCullingCamera& camera, ActiveLights& out)
{
    out.Clear();
    if (manager.GetLights().IsEmpty())
        return;
    GatheredLights gathered;
    Gather(manager, camera.cullingMask, gathered);
    out.lights.reserve(gathered.directional.size() + gathered.spotPoint.size());
    AddDirectionalLights(gathered.directional, out);
    CullSpotPointLights(gathered, camera, out);
}

void ActiveLights::Clear()
{
    for (ActiveLight& active : lights)
    {
        if (active.light != nullptr)
            active.light->Release();
    }
    lights.clear();
    spotPointSpheres.clear();
    hasMainLight = hasShadowedDirectional = false;
    directionalCount = onScreenSpotCount = onScreenPointCount = offScreenSpotCount = offScreenPointCount = 0;
}
