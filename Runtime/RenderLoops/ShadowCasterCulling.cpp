/*
 * Finds, for each active light that casts shadows, the renderers that could throw a shadow into
 * the camera's view. CullShadowCasters snapshots the camera into one ShadowCullData, shared by the
 * whole cull, and makes one record per light. CullShadowCastersOfLight turns frustum and light
 * into a set of planes, then splits each renderer source into ranges that are tested on workers or
 * inline. A combine step packs the surviving indices and frees the job. Jobs reach the shared data
 * and the record through raw pointers, so both must stay in place, and a record must be waited for
 * before its casters are read.
 */
#include "Runtime/RenderLoops/ShadowCasterCulling.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Camera/Lights/ActiveLights.h"
#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/Cameras/CullResults.h"
#include "Runtime/Graphics/QualitySettings.h"
#include "Runtime/Camera/Lights/SharedLightData.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Jobs/JobPartition.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Math/BoundsIntersection.h"
#include "Runtime/Core/Math/FrustumGeometry.h"
#include "Runtime/Core/Math/PlaneCulling.h"
#include "Runtime/RenderNodes/BaseRenderer.h"
#include "Runtime/RenderLoops/ShadowCameraValues.h"
#include "Runtime/RenderLoops/ShadowSupport.h"

namespace
{
constexpr float kMinForwardLength = 1e-5f;
// A frustum edge whose far corner strays further than this share of its length from where the
// near corner scaled by far / near lands belongs to an oblique projection.
constexpr float kPlainProjectionTolerance = 0.01f;
// Signed distances of a positioned light from a frustum plane. Above the drop distance the plane
// is kept; between the two values it is kept but forms no edge planes. At 0.005 the light lies
// almost in the plane, where the direction of an edge plane would be unstable.
constexpr float kLightPlaneDropDistance = -0.01f;
constexpr float kLightPlaneEdgeDistance = 0.01f;
// Compared with the cross product of two unit vectors, whose length is the sine of their angle, so
// an edge within about 0.06 degrees of the light's direction is rejected.
constexpr float kMinEdgeCrossLength = 0.001f;
constexpr float kSpotNearPlane = 1e-4f;
constexpr int kMaxShadowCullRangesPerSource = 16;

// Frustum plane order: left (-x), right (+x), bottom (-y), top (+y), near (-z), far (+z).
constexpr int kPlaneNear = 4;
constexpr int kPlaneFar = 5;
const Vector3f kPlaneClipAxes[kCullingPlaneCount] = {Vector3f(-1, 0, 0), Vector3f(1, 0, 0), Vector3f(0, -1, 0),
                                                     Vector3f(0, 1, 0),  Vector3f(0, 0, -1), Vector3f(0, 0, 1)};
// The side planes in the order they go round the frustum, so neighbours share an edge.
constexpr int kSideCycle[4] = {0, 2, 1, 3};

bool IsDirectional(int32_t lightType) { return lightType == kLightDirectional; }

// A side or near/far plane through a frustum edge and the light; false when the light lies along the edge.
bool MakeEdgePlane(const ShadowCasterPlaneInput& input, int a, int b, int alongPlane, Plane& out)
{
    // The sum of two plane axes gives the clip-space edge they share, and the third axis runs
    // along it. Left plus bottom is (-1, -1, 0), and the far axis then yields the ends (-1, -1,
    // -1) and (-1, -1, 1).
    const Vector3f base = kPlaneClipAxes[a] + kPlaneClipAxes[b];
    const Vector3f clipEnds[2] = {base - kPlaneClipAxes[alongPlane], base + kPlaneClipAxes[alongPlane]};
    Vector3f ends[2];
    for (int i = 0; i < 2; ++i)
    {
        ends[i] = ProjectPointOrOrigin(input.clipToWorld, clipEnds[i]);
        if (!input.orthographic)
        {
            // Slides the end along its view ray by scaling its offset from the camera. With a far
            // ratio of 0.05, a corner at depth 1000 lands at depth 50, so the edge stops at the
            // shadow distance.
            const float ratio = clipEnds[i].z < 0.0f ? input.nearRatio : input.farRatio;
            ends[i] = input.cameraPosition + (ends[i] - input.cameraPosition) * ratio;
        }
    }
    Vector3f normal;
    if (IsDirectional(input.lightType))
    {
        const Vector3f edge = ends[1] - ends[0];
        const float edgeLength = Magnitude(edge);
        // The negated comparison rejects a NaN length as well as zero, either of which would spoil
        // the normal through the division below.
        if (!(edgeLength > 0.0f))
            return false;
        const Vector3f cross = Cross(edge / edgeLength, input.lightVector);
        const float length = Magnitude(cross);
        if (length < kMinEdgeCrossLength)
            return false;
        normal = cross / length;
    }
    else
    {
        // Spans the plane by the edge and the line from its first end to the light. The cross
        // product vanishes when the light is on the edge's line, where no single plane is defined.
        const Vector3f cross = Cross(ends[1] - ends[0], input.lightVector - ends[0]);
        const float length = Magnitude(cross);
        if (!(length > 0.0f))
            return false;
        normal = cross / length;
    }
    // The sign of the cross product depends on the order of the ends. Both frustum normals point
    // inward, so agreeing with their sum puts the frustum on the kept side.
    if (Dot(normal, input.frustumPlanes[a].normal + input.frustumPlanes[b].normal) < 0.0f)
        normal = normal * -1.0f;
    out = Plane(normal, -Dot(normal, ends[0]));
    return true;
}

struct PlaneFacing
{
    // Facing means that casters must lie inside the plane; usable means that the plane may be
    // paired into a silhouette edge.
    bool facing[kCullingPlaneCount];
    bool usable[kCullingPlaneCount];
};

bool IsSkipped(uint32_t skip, int plane) { return (skip & (1u << plane)) != 0; }

Matrix4x4f MultiplyShadowMatrices(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f out;
    MultiplyMatrices4x4(&a, &b, &out);
    return out;
}

Matrix4x4f PlainProjection(const ShadowCullCamera& camera, float nearPlane, float farPlane)
{
    Matrix4x4f projection;
    if (camera.orthographic)
    {
        // The orthographic size is half the view's height: size 5 with aspect 2 spans -10 to 10
        // across and -5 to 5 up.
        const float height = camera.orthographicSize;
        const float width = height * camera.aspect;
        projection.SetOrtho(-width, width, -height, height, nearPlane, farPlane);
    }
    else
        projection.SetPerspective(camera.fieldOfView, camera.aspect, nearPlane, farPlane);
    return projection;
}

// Whether each side edge's far corner lies where its near corner, pushed out by far / near, lands.
bool IsPlainProjection(const Vector3f corners[8], const Vector3f& position, float projectionNear, float projectionFar,
                       bool orthographic)
{
    // Orthographic edges do not fan out from the camera position, so the scaling test does not
    // apply to them; a near distance of zero would divide by zero.
    if (orthographic || !(projectionNear > 0.0f))
        return true;
    const float scale = projectionFar / projectionNear;
    for (int i = 0; i < 4; ++i)
    {
        const Vector3f expected = position + (corners[i] - position) * scale;
        const float edgeLength = SqrMagnitude(corners[i + 4] - corners[i]);
        // Both sides are squared, so a tolerance of 0.01 allows a deviation of a tenth of the
        // edge: 100 units on an edge 1000 long.
        if (SqrMagnitude(corners[i + 4] - expected) > kPlainProjectionTolerance * edgeLength)
            return false;
    }
    return true;
}

// The caster search of one light over one range of one renderer source.
struct ShadowCullJob
{
    // These three are borrowed and used on worker threads, so their targets must outlive the job
    // set. The job itself lives on the heap until CombineShadowCasterRanges deletes it.
    const ShadowCullData* data;
    const SceneCullingParameters* parameters;
    ShadowCasterCullRecord* record;
    int rangeCount = 0;
    // Entry i of source, range and survivors describes one work item. Items of one source are
    // stored next to each other, which the combine step relies on to detect where a source begins.
    int source[kMaxShadowCullRangesPerSource * kRendererSourceCount];
    JobIndexRange range[kMaxShadowCullRangesPerSource * kRendererSourceCount];
    int32_t survivors[kMaxShadowCullRangesPerSource * kRendererSourceCount];
    float optimizedPlanes[kMaxShadowCasterPlanes * 4 + 16];
    int paddedPlaneCount = 0;
    Plane spotPlanes[kCullingPlaneCount];
    Vector3f lightPosition;
    float lightRange = 0.0f;
    int32_t lightType = kLightDirectional;
    uint32_t lightCullingMask = 0xFFFFFFFFu;
};

// Narrows the result of the caster planes to what the light can reach. Types other than spot and
// point accept each box here.
bool PassesLightVolume(const ShadowCullJob& job, const AABB& bounds)
{
    switch (job.lightType)
    {
    case kLightSpot: return IntersectAABBFrustum(bounds, job.spotPlanes);
    case kLightPoint: return IntersectAABBSphere(bounds, Sphere(job.lightPosition, job.lightRange));
    default: return true;
    }
}

void CullShadowCasterRange(void* userData, unsigned index)
{
    auto& job = *static_cast<ShadowCullJob*>(userData);
    const int source = job.source[index];
    const RendererSource& renderers = job.parameters->renderers[source];
    const JobIndexRange& range = job.range[index];
    // Each range writes to its own slice of the source's array, beginning at its start index, and
    // stores at most one index per node tested. Parallel ranges therefore need no lock.
    int32_t* output = job.record->casters[source].data() + range.start;
    int32_t count = 0;
    const bool lightVolumeTest = job.lightType == kLightSpot || job.lightType == kLightPoint;
    for (int64_t i = range.start; i < range.start + range.count; ++i)
    {
        const SceneNode& node = renderers.nodes[i];
        const AABB& bounds = renderers.bounds[i];
        // The caster test includes the layer's cull distance.
        if (!IntersectAABBOptimizedPlanes(bounds, job.optimizedPlanes, job.paddedPlaneCount) || !PassesNodeTest(*job.parameters, node) ||
            !IsShadowCaster(*job.data, node, bounds, job.lightCullingMask))
            continue;
        if (lightVolumeTest && !PassesLightVolume(job, bounds))
            continue;
        output[count++] = static_cast<int32_t>(i);
    }
    // Stored in this range's own slot; the record's counts are touched only later, by the single
    // combine step.
    job.survivors[index] = count;
}

void CombineShadowCasterRanges(void* userData)
{
    auto* job = static_cast<ShadowCullJob*>(userData);
    ShadowCasterCullRecord& record = *job->record;
    for (int i = 0; i < job->rangeCount; ++i)
    {
        const int source = job->source[i];
        const bool firstOfSource = i == 0 || job->source[i - 1] != source;
        if (firstOfSource)
            record.casterCounts[source] = 0;
        int32_t* indices = record.casters[source].data();
        int32_t& count = record.casterCounts[source];
        // Closes the gap in front of this range's survivors. If ranges start at 0 and 5000 and
        // keep 100 and 40, the 40 indices move from 5000 to 100 and the count becomes 140. Source
        // and target may overlap, hence memmove.
        if (count != job->range[i].start)
            std::memmove(indices + count, indices + job->range[i].start, sizeof(int32_t) * job->survivors[i]);
        count += job->survivors[i];
    }
    // Ends the job's life on both the inline and the worker path, so callers must not touch it
    // after this function has run.
    QUORL_DELETE(job, kMemTempJobAlloc);
}

void FillSpotPlanes(const SharedLightData& light, Plane planes[kCullingPlaneCount])
{
    Matrix4x4f projection;
    const float range = light.type == kLightArea ? light.areaRange : light.range;
    projection.SetPerspectiveCotan(light.spotCotangent, kSpotNearPlane, range);
    // The projection looks down negative z, as the camera's does, while the light shines along
    // positive z in its own space. Negating z between the two matrices puts the lit side in front.
    Matrix4x4f flip = Matrix4x4f::Identity();
    flip.Get(2, 2) = -1.0f;
    ExtractCullingPlanes(MultiplyShadowMatrices(projection, MultiplyShadowMatrices(flip, light.worldToLocal)), planes);
}

bool CastsShadowsIntoView(const ActiveLight& light)
{
    return light.castsShadows && light.light != nullptr && light.light->shadows.type != 0 && LightTypeHasShadows(light.type);
}
}

ShadowCasterCullRecord::~ShadowCasterCullRecord()
{
    // The wait must come first because running jobs still write into this record's arrays. The
    // release then gives back the reference that CullShadowCasters took.
    Wait();
    if (light != nullptr)
        light->Release();
}

void ShadowCasterCullRecord::Wait()
{
    WaitForJobSet(job);
}

int32_t ShadowCasterCullRecord::GetTotalCount() const
{
    // The counts are settled by the combine step, so call Wait before relying on the sum.
    int32_t total = 0;
    for (int32_t count : casterCounts)
        total += count;
    return total;
}

ShadowCasterCullRecord* ShadowCullingOutput::Find(const ActiveLight& light) const
{
    for (const auto& record : lights)
    {
        // Matches by address, so pass the element of the results' own light list; a copy of it
        // finds nothing.
        if (record->activeLight == &light)
            return record.get();
    }
    return nullptr;
}

void ShadowCullingOutput::WaitForJobs()
{
    for (const auto& record : lights)
        record->Wait();
}

int ComputeShadowCasterPlanes(const ShadowCasterPlaneInput& input, Plane out[kMaxShadowCasterPlanes])
{
    // A plane is kept when a caster outside it cannot shadow anything inside. Dropping the others
    // opens the volume towards the light, and the silhouette edge planes then close it again along
    // the light's rays.
    PlaneFacing facing;
    Plane planes[kCullingPlaneCount];
    int count = 0;
    for (int i = 0; i < kCullingPlaneCount; ++i)
    {
        planes[i] = input.frustumPlanes[i];
        bool keep;
        if (IsDirectional(input.lightType))
        {
            // Light that travels against an inward normal carries shadows further out through that
            // plane, so a caster already outside it can be discarded.
            facing.facing[i] = Dot(planes[i].normal, input.lightVector) < 0.0f;
            facing.usable[i] = true;
            keep = facing.facing[i];
        }
        else
        {
            // A light on the inner side of a plane cannot have an outside caster between itself
            // and an inside receiver, because the segment joining two inside points stays inside.
            const float s = planes[i].GetDistanceToPoint(input.lightVector);
            keep = s > kLightPlaneDropDistance;
            facing.facing[i] = keep;
            facing.usable[i] = !keep || s >= kLightPlaneEdgeDistance;
            // Pushes the plane outward until it passes through the light: at s = -0.004, d grows
            // by 0.004 and the light's distance becomes 0. Only the local copy changes;
            // MakeEdgePlane still reads the input planes.
            if (keep && s < 0.0f)
                planes[i].d -= s;
        }
        if (keep && !IsSkipped(input.skipPlanes, i) && count < kMaxShadowCasterPlanes)
            out[count++] = planes[i];
    }
    const auto addEdge = [&](int a, int b, int along) {
        Plane plane;
        // Only an edge between a kept and a dropped plane lies on the silhouette seen from the
        // light. The count test comes first so that the output array cannot overflow.
        if (count < kMaxShadowCasterPlanes && facing.facing[a] != facing.facing[b] && facing.usable[a] && facing.usable[b] &&
            MakeEdgePlane(input, a, b, along, plane))
            out[count++] = plane;
    };
    for (int k = 0; k < 4; ++k)
    {
        const int a = kSideCycle[k], b = kSideCycle[(k + 1) % 4];
        if (!IsSkipped(input.skipPlanes, a))
            addEdge(a, b, kPlaneFar);
    }
    // The near and far planes each share an edge with the four side planes. The next side in the
    // cycle is perpendicular to the current one, so its axis runs along that edge.
    for (int capPlane : {kPlaneNear, kPlaneFar})
    {
        if (IsSkipped(input.skipPlanes, capPlane))
            continue;
        for (int k = 0; k < 4; ++k)
            addEdge(capPlane, kSideCycle[k], kSideCycle[(k + 1) % 4]);
    }
    return count;
}

ShadowCullCamera MakeShadowCullCamera(Camera& camera, const SceneCullingParameters& parameters)
{
    ShadowCullCamera view;
    const Rectf viewport = camera.GetPixelViewportRect();
    view.viewportWidth = viewport.width;
    view.viewportHeight = viewport.height;
    float farDistance;
    camera.GetShadowDistance(view.shadowDistance, farDistance);
    view.cameraToWorld = camera.GetCameraToWorldMatrix();
    view.worldToCamera = camera.GetWorldToCameraMatrix();
    view.worldToClip = camera.GetWorldToClipMatrix();
    view.cullingMatrix = parameters.cullingMatrix;
    view.position = camera.GetWorldPosition();
    view.cullingMask = camera.GetCullingMask();
    view.stereo = parameters.stereo;
    view.orthographic = camera.GetOrthographic();
    view.orthographicSize = camera.GetOrthographicSize();
    view.nearClip = camera.GetNear();
    view.farClip = camera.GetFar();
    view.projectionNear = camera.GetProjectionNear();
    view.projectionFar = camera.GetProjectionFar();
    view.fieldOfView = camera.GetFieldOfView();
    view.aspect = camera.GetAspect();
    const QualitySetting* quality = QualitySettings::CurrentLevel();
    view.projectionMode = quality != nullptr ? quality->shadowProjection : kShadowProjectionCloseFit;
    // Borrowed from the camera and possibly null; BuildShadowCullData copies the values so that
    // jobs do not depend on this pointer.
    view.layerCullDistances = camera.GetLayerCullDistances();
    view.sphericalLayerCulling = camera.GetLayerCullSpherical();
    return view;
}

void BuildShadowCullData(const ShadowCullCamera& camera, ShadowCullData& out)
{
    out.viewportWidth = camera.viewportWidth;
    out.viewportHeight = camera.viewportHeight;
    out.shadowDistance = camera.shadowDistance;
    out.cameraToWorld = camera.cameraToWorld;
    out.cameraPosition = camera.position;
    const Vector3f backward = out.cameraToWorld.GetAxis(2);
    const float length = Magnitude(backward);
    // The camera looks down its negative z axis. A degenerate axis gives a zero direction instead
    // of a division by almost nothing.
    out.viewDirection = length > kMinForwardLength ? backward * (-1.0f / length) : Vector3f();
    out.cullingMatrix = camera.cullingMatrix;
    out.cullingMask = camera.cullingMask;
    out.stereo = camera.stereo;
    out.orthographic = camera.orthographic;
    out.orthographicSize = camera.orthographicSize;
    out.projectionNear = camera.projectionNear;
    out.projectionFar = camera.projectionFar;
    out.nearClip = camera.nearClip;
    out.farClip = camera.farClip;
    out.fieldOfView = camera.fieldOfView;
    out.aspect = camera.aspect;
    // Shadow distance 50 with a projection far plane of 1000 gives 0.05, the factor MakeEdgePlane
    // applies to far corners.
    out.distanceRatio = out.projectionFar > 0.0f ? out.shadowDistance / out.projectionFar : 1.0f;

    out.shadowWorldToClip = camera.worldToClip;
    Matrix4x4f clipToWorld;
    out.shadowWorldToClip.InvertFull(clipToWorld);
    Vector3f corners[8];
    GetFrustumPoints(clipToWorld, corners);
    // This decision has to precede the inverse and the plane extraction below, since both must
    // describe the same frustum.
    if (!IsPlainProjection(corners, out.cameraPosition, out.projectionNear, out.projectionFar, out.orthographic))
        out.shadowWorldToClip = MultiplyShadowMatrices(PlainProjection(camera, out.nearClip, out.farClip), camera.worldToCamera);
    out.shadowWorldToClip.InvertFull(out.clipToWorld);
    out.shadowProjection = PlainProjection(camera, out.projectionNear, out.projectionFar);

    ExtractCullingPlanes(out.shadowWorldToClip, out.frustumPlanes);
    const float cameraPlane = Dot(out.viewDirection, out.cameraPosition);
    // Replaces the extracted near and far planes by depth limits. For a camera at z = 10 looking
    // along +z, with near clip 0.3 and shadow distance 50, they lie at z = 10.3 and z = 60, and
    // farPlaneBase is -10.
    out.frustumPlanes[kPlaneNear] = Plane(out.viewDirection, -(cameraPlane + out.nearClip));
    out.frustumPlanes[kPlaneFar] = Plane(out.viewDirection * -1.0f, cameraPlane + out.shadowDistance);
    out.farPlaneBase = -cameraPlane;

    out.sphereRadius = kInvalidShadowSphereRadius;
    out.sphereCenter = Vector3f();
    const ShadowCameraView view{out.cameraPosition, out.viewDirection, out.orthographic, out.fieldOfView, out.farClip, camera.projectionMode};
    // Goes in as the shadow distance and is stored only if the sphere is valid; otherwise the huge
    // default radius stays.
    float radius = out.shadowDistance;
    out.sphereValid = ComputeShadowSphere(view, out.sphereCenter, radius);
    if (out.sphereValid)
        out.sphereRadius = radius;
    out.sphereRadiusSquared = out.sphereRadius * out.sphereRadius;
    if (camera.layerCullDistances != nullptr)
        std::copy(camera.layerCullDistances, camera.layerCullDistances + kLayerCount, out.layerCullDistances);
    out.sphericalLayerCulling = camera.sphericalLayerCulling;
}

bool IsWithinShadowRange(const ShadowCullData& data, const AABB& bounds)
{
    if (!data.sphereValid)
        return IntersectAABBPlanes(bounds, &data.frustumPlanes[kPlaneFar], 1);
    // A centre inside the sphere settles the question without the costlier box test. A box whose
    // centre is outside may still reach in.
    if (SqrMagnitude(bounds.m_Center - data.sphereCenter) <= data.sphereRadiusSquared)
        return true;
    return IntersectAABBSphere(bounds, Sphere(data.sphereCenter, data.sphereRadius));
}

bool PassesShadowLayerCullDistance(const ShadowCullData& data, int32_t layer, const AABB& bounds)
{
    const float distance = data.layerCullDistances[layer];
    if (distance == 0.0f)
        return true;
    // Spherical culling measures to the box's centre, whereas the planar test below keeps a box
    // that merely reaches over the limit.
    if (data.sphericalLayerCulling)
        return SqrMagnitude(bounds.m_Center - data.cameraPosition) <= distance * distance;
    // The offset equals the camera's own depth plus the distance: with farPlaneBase -10 and
    // distance 20 it is 30, so the plane sits 20 in front of the camera.
    const Plane limit(data.viewDirection * -1.0f, -data.farPlaneBase + distance);
    return IntersectAABBPlanes(bounds, &limit, 1);
}

bool IsShadowCaster(const ShadowCullData& data, const SceneNode& node, const AABB& bounds, uint32_t lightCullingMask)
{
    if (node.renderer == nullptr || node.renderer->GetRendererData().flags.GetCastShadows() == 0)
        return false;
    // The mask keeps the layer within the distance table and the shift below within range,
    // provided that kLayerCount is a power of two.
    const int layer = node.layer & (kLayerCount - 1);
    if ((lightCullingMask & (1u << layer)) == 0)
        return false;
    return PassesShadowLayerCullDistance(data, layer, bounds);
}

void CullShadowCastersOfLight(const ShadowCullData& data, const SceneCullingParameters& parameters, ShadowCasterCullRecord& record)
{
    const SharedLightData& light = *record.light;
    ShadowCasterPlaneInput input;
    input.orthographic = data.orthographic;
    input.frustumPlanes = data.frustumPlanes;
    input.clipToWorld = data.clipToWorld;
    input.cameraPosition = data.cameraPosition;
    input.lightType = light.type;
    input.lightVector = light.type == kLightDirectional ? light.GetForward() : light.GetWorldPosition();
    input.farRatio = data.distanceRatio;
    record.planeCount = ComputeShadowCasterPlanes(input, record.planes);

    auto* job = QUORL_NEW(ShadowCullJob, kMemTempJobAlloc);
    job->data = &data;
    job->parameters = &parameters;
    job->record = &record;
    job->paddedPlaneCount = PrepareOptimizedPlanes(record.planes, record.planeCount, job->optimizedPlanes);
    job->lightType = light.type;
    job->lightPosition = light.GetWorldPosition();
    job->lightRange = light.range;
    job->lightCullingMask = light.cullingMask;
    if (light.type == kLightSpot)
        FillSpotPlanes(light, job->spotPlanes);
    for (int source = 0; source < kRendererSourceCount; ++source)
    {
        const int count = parameters.renderers[source].count;
        record.casterCounts[source] = 0;
        if (count == 0)
            continue;
        // Sized for the case that each renderer survives, so jobs never grow the array. Entries
        // past casterCounts are leftovers and must not be read.
        record.casters[source].resize_uninitialized(count);
        JobIndexRange ranges[kMaxShadowCullRangesPerSource];
        const int rangeCount = SplitIndexRange(ranges, count, ComputeJobCountForRange(count, kMinimumRenderersPerShadowCullingJob));
        for (int r = 0; r < rangeCount; ++r)
        {
            job->source[job->rangeCount] = source;
            job->range[job->rangeCount++] = ranges[r];
        }
    }
    if (job->rangeCount == 0)
    {
        QUORL_DELETE(job, kMemTempJobAlloc);
        return;
    }
    // Without workers, or with a single range, the same two steps run here in the same order, and
    // the record is complete on return.
    if (!HasWorkerJobQueue() || job->rangeCount == 1)
    {
        for (int i = 0; i < job->rangeCount; ++i)
            CullShadowCasterRange(job, static_cast<unsigned>(i));
        CombineShadowCasterRanges(job);
        return;
    }
    // Ownership of the job passes to the combine step here; it may already be deleted when this
    // call returns.
    SubmitJobForEach(record.job, &CullShadowCasterRange, job, job->rangeCount, &CombineShadowCasterRanges);
}

void CullShadowCasters(Camera& camera, CullResults& results)
{
    // Dropped before the checks, so an early return leaves no results from a previous cull behind.
    results.shadowCulling.reset();
    const QualitySetting* quality = QualitySettings::CurrentLevel();
    if (quality == nullptr || quality->shadows == 0)
        return;
    auto output = std::make_unique<ShadowCullingOutput>();
    bool built = false;
    for (ActiveLight& light : results.activeLights.lights)
    {
        if (!CastsShadowsIntoView(light))
            continue;
        // Built once, at the first light that needs it. Jobs keep a pointer to this data, which
        // stays valid because moving the unique_ptr at the end does not move the object.
        if (!built)
            BuildShadowCullData(MakeShadowCullCamera(camera, results.parameters), output->cullData), built = true;
        auto record = std::make_unique<ShadowCasterCullRecord>();
        record->light = light.light;
        record->light->Retain();
        // Points into the results' light list, which must not be reallocated while the record is
        // in use.
        record->activeLight = &light;
        CullShadowCastersOfLight(output->cullData, results.parameters, *record);
        // Taken before the push, so it is the index the record is about to get: 0 for the first
        // shadowed light.
        light.shadowedIndex = static_cast<int32_t>(output->lights.size());
        output->lights.push_back(std::move(record));
    }
    if (built)
        results.shadowCulling = std::move(output);
}
