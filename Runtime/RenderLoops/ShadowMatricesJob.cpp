/*
 * Gathers the shadow casters of one light with the passes that draw them, then builds the matrices
 * its shadow map is rendered and sampled with. ComputeShadowMatrices is the whole run, called
 * directly or as a job, and its steps share one ShadowMapJobHeader that earlier steps fill and
 * later ones read. Light values are copied first because caster collection tests the light type;
 * caster bounds come next because directional cascades are placed by them. A directional light
 * gets fitted cascades, caster masks and an atlas layout, a point light one view per cube face,
 * and other lights a single perspective view.
 */
#include <algorithm>
#include <cmath>

#include "Runtime/Camera/Cameras/ReplacementSubShader.h"
#include "Runtime/Camera/Lights/SharedLightData.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Math/BoundsIntersection.h"
#include "Runtime/Core/Math/FrustumGeometry.h"
#include "Runtime/Core/Math/PlaneCulling.h"
#include "Runtime/Core/Math/ShadowCasterHull.h"
#include "Runtime/RenderLoops/ShadowCameraValues.h"
#include "Runtime/RenderLoops/ShadowMapJob.h"
#include "Runtime/Shaders/Glazework/ParsedShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/SharedMaterialData.h"

namespace
{
// Smallest share of the camera's near-to-far range worth splitting; at or below it no cascade is
// fitted.
constexpr float kMinSliceDepth = 1e-5f;
// In lengths of the caster box's half-diagonal. Being above 1, it puts the provisional eye behind
// the whole caster box whatever the light's direction.
constexpr float kEyeBackOff = 1.2f;
constexpr float kCascadeBorderTexels = 10.0f;
// These three factors are multiples of half the scene depth and belong together. With a half depth
// of 10 the eye sits 11 behind the centre, the scene spans depths 1 to 21, and the planes lie at 1
// and 22. Changing one alone can clip the scene.
constexpr float kEyeDepthMargin = 1.1f;
constexpr float kNearDepthShare = 0.1f;
constexpr float kFarDepthShare = 2.2f;
constexpr float kPerspectiveDivideEpsilon = 1e-7f;
constexpr float kFaceFarGrowth = 1.01f;
constexpr float kFaceNearShare = 0.01f;
constexpr float kFaceNearCap = 0.1f;

// Starts inverted, with infinite limits, so the first point added sets both ends on each axis.
struct LightSpaceBox
{
    float minX = std::numeric_limits<float>::infinity(), maxX = -std::numeric_limits<float>::infinity();
    float minY = std::numeric_limits<float>::infinity(), maxY = -std::numeric_limits<float>::infinity();

    void Add(float x, float y)
    {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
};

// The right-hand matrix applies first: a point goes through b, then a.
Matrix4x4f MultiplyJobMatrices(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f out;
    MultiplyMatrices4x4(&a, &b, &out);
    return out;
}

// x, y and z from -1..1 to 0..1.
Matrix4x4f TextureScaleBias()
{
    Matrix4x4f m = Matrix4x4f::Identity();
    for (int i = 0; i < 3; ++i)
    {
        m.Get(i, i) = 0.5f;
        m.Get(i, 3) = 0.5f;
    }
    return m;
}

// The axes and the eye become the columns, and the bottom row stays 0, 0, 0, 1. Callers pass
// normalized axes so that no light scale enters the matrix.
Matrix4x4f MakeLightToWorld(const Vector3f& right, const Vector3f& up, const Vector3f& forward, const Vector3f& eye)
{
    Matrix4x4f m = Matrix4x4f::Identity();
    const Vector3f columns[4] = {right, up, forward, eye};
    for (int c = 0; c < 4; ++c)
    {
        m.Get(0, c) = columns[c].x, m.Get(1, c) = columns[c].y, m.Get(2, c) = columns[c].z;
    }
    return m;
}

// The view looks along -z: the inverse of light-to-world with its forward axis negated.
Matrix4x4f ViewFromLightToWorld(Matrix4x4f lightToWorld)
{
    // The matrix was passed by value, so the caller's light-to-world keeps its forward axis
    // pointing along the light.
    for (int r = 0; r < 3; ++r)
        lightToWorld.Get(r, 2) = -lightToWorld.Get(r, 2);
    Matrix4x4f view;
    lightToWorld.InvertFull(view);
    return view;
}

// A box whose minimum equals its maximum is not empty. Testing for "not ordered" instead of "min
// above max" also makes a box with NaN coordinates count as empty.
bool IsEmpty(const MinMaxAABB& box)
{
    return !(box.m_Min.x <= box.m_Max.x && box.m_Min.y <= box.m_Max.y && box.m_Min.z <= box.m_Max.z);
}

void Encapsulate(MinMaxAABB& box, const AABB& bounds)
{
    box.Encapsulate(bounds.GetMin());
    box.Encapsulate(bounds.GetMax());
}

MinMaxAABB BoundsOfPoints(const Vector3f* points, int count)
{
    MinMaxAABB box;
    for (int i = 0; i < count; ++i)
        box.Encapsulate(points[i]);
    return box;
}

// Bits 0, 1 and 2 of the index choose the maximum on x, y and z: corner 5 is max x, min y, max z.
void BoxCorners(const MinMaxAABB& box, Vector3f corners[8])
{
    for (int i = 0; i < 8; ++i)
        corners[i] = Vector3f((i & 1) ? box.m_Max.x : box.m_Min.x, (i & 2) ? box.m_Max.y : box.m_Min.y, (i & 4) ? box.m_Max.z : box.m_Min.z);
}

}

// Later steps read these copies, yet the directional and spot paths still take axes from
// header.light, so that pointer must stay valid until the matrices are done.
void CopyShadowLight(ShadowMapJobHeader& header)
{
    const SharedLightData& light = *header.light;
    header.lightPosition = light.GetWorldPosition();
    header.lightDirection = light.GetForward();
    header.lightRange = light.type == kLightArea ? light.areaRange : light.range;
    header.shadowType = light.shadows.type;
    header.bias = light.shadows.bias;
    header.normalBias = light.shadows.normalBias;
    header.lightType = light.type;
    header.lightNearPlane = light.shadows.nearPlane;
}

namespace
{

// Appends the node's shadow passes to the shared list and records them as the half-open range
// first to end. A node that yields no pass adds no caster, which CollectCasters detects by the
// unchanged list size.
void AppendCasterPasses(ShadowMapJobHeader& header, int nodeIndex)
{
    const RenderNode& node = header.nodes.GetNode(nodeIndex);
    const int64_t first = static_cast<int64_t>(header.casterPasses.size());
    for (int slot = 0; slot < node.materialCount; ++slot)
    {
        const SharedMaterialData* material = node.materials[slot].sharedData;
        if (material == nullptr)
            continue;
        // A replacement shader stands in for every material's own shader, but the sub-shader is
        // still looked up per material, so some slots may drop out.
        Shader* shader = header.replacementShader != nullptr ? header.replacementShader : material->shader;
        if (shader == nullptr || shader->GetParsedForm() == nullptr || shader->GetParsedForm()->subShaders.empty())
            continue;
        const int32_t subShader = header.replacementShader != nullptr
                                      ? FindReplacementSubShader(*material, *header.replacementShader, -1)
                                      : shader->GetActiveSubShaderIndex();
        if (subShader < 0)
            continue;
        int32_t passIndex = 0;
        if (Glazework::Pass* pass = shader->GetShadowCasterPass(subShader, passIndex))
            header.casterPasses.push_back(ShadowCasterPass{slot, subShader, shader, material, pass, passIndex});
    }
    const int64_t end = static_cast<int64_t>(header.casterPasses.size());
    // The caster keeps a pointer to the node's bounds, so the nodes must outlive the caster list.
    // The mask starts as bit 0, and the point and spot paths leave it so.
    if (end > first)
        header.casters.push_back(ShadowCaster{nodeIndex, &node.rendererData.worldBounds, node.lodFade, 1u, first, end});
}

// Casters and their passes; the visible casters' bounds (all casters' when none is visible).
void CollectCasters(ShadowMapJobHeader& header)
{
    MinMaxAABB allCasters;
    for (int i = 0; i < header.nodes.GetNodeCount(); ++i)
    {
        const size_t before = header.casters.size();
        AppendCasterPasses(header, i);
        if (header.casters.size() == before)
            continue;
        const AABB& bounds = *header.casters.back().worldBounds;
        // Visibility is tested against the camera's planes for directional lights only; with other
        // types no caster counts as visible and the bounds cover all of them.
        const bool visible = header.lightType == kLightDirectional && IntersectAABBPlanes(bounds, header.cullData.frustumPlanes, kCullingPlaneCount);
        // Visible casters are left out of allCasters. That loses nothing, because allCasters is
        // used only if none was visible, and then it holds every caster.
        Encapsulate(visible ? header.visibleCasterBounds : allCasters, bounds);
    }
    if (IsEmpty(header.visibleCasterBounds))
        header.visibleCasterBounds = allCasters;
}

// How much wider than the shadow distance the slice must reach for its sphere to cover it.
float StableFitWidening(const ShadowMapJobHeader& header)
{
    // Multiplying the inverse projection by (1, 1, 1, 1) is the same as summing each row; after
    // the divide by w this is a far corner of the frustum in camera space.
    Matrix4x4f inverse;
    header.cameraProjection.InvertFull(inverse);
    const float x = inverse.Get(0, 0) + inverse.Get(0, 1) + inverse.Get(0, 2) + inverse.Get(0, 3);
    const float y = inverse.Get(1, 0) + inverse.Get(1, 1) + inverse.Get(1, 2) + inverse.Get(1, 3);
    const float z = inverse.Get(2, 0) + inverse.Get(2, 1) + inverse.Get(2, 2) + inverse.Get(2, 3);
    const float w = inverse.Get(3, 0) + inverse.Get(3, 1) + inverse.Get(3, 2) + inverse.Get(3, 3);
    // Without a usable w the corner cannot be found, so the shadow distance is used unscaled.
    if (std::fabs(w) <= kPerspectiveDivideEpsilon)
        return 1.0f;
    const Vector3f corner(x / w, y / w, z / w);
    const float ratio = Magnitude(corner) / header.cullData.projectionFar;
    const float a = ratio * ratio;
    const float j = ComputeShadowSphereFactor(header.cullData.orthographic, header.cullData.fieldOfView);
    // The larger root s of a*s*s - 2*j*s + j*j = (1 - j)*(1 - j): the depth, as a share of the
    // shadow distance, at which the corner ray leaves a sphere centred at depth j with radius 1 -
    // j. With a = 1 the result is 1 for j up to 1; with a = 4 and j = 0 it is 0.5.
    return (j + std::sqrt(j * j + (1.0f - j) * (1.0f - j) * a - j * j * a)) / a;
}

// Cuts one slice out of the camera frustum, bounds it sideways along right and up, takes the depth
// range from casters and nearby receivers, and builds the matrices from both. The valid flag is
// set only near the end, so an early return leaves it untouched and later steps can skip the
// cascade.
void FitCascade(ShadowMapJobHeader& header, int index, const Vector3f& right, const Vector3f& up, float sliceDepth)
{
    ShadowCascadeInfo& cascade = header.cascades[index];
    const ShadowCullData& cull = header.cullData;
    const bool stable = header.projectionMode == kShadowProjectionStableFit;
    const Vector3f forward = header.lightDirection;
    // Fractions of the near-to-far range. Cascade index uses entries index and index + 1, so
    // splitFractions needs one entry more than there are cascades.
    const float t0 = sliceDepth * header.splitFractions[index], t1 = sliceDepth * header.splitFractions[index + 1];
    Vector3f corners[8], slice[8];
    Matrix4x4f inverseProjection;
    if (stable)
        header.cameraProjection.InvertFull(inverseProjection);
    // Stable fit works on camera-space corners, so the sphere's size does not depend on where the
    // camera stands or looks. The other modes get world-space corners.
    GetFrustumPoints(stable ? inverseProjection : cull.clipToWorld, corners);
    GetFrustumSlicePoints(corners, slice, t0, t1);
    const float depthRange = cull.projectionFar - cull.projectionNear;
    // With near 1, far 101 and t1 = 0.5 the slice ends at distance 51.
    cascade.nearDistance = cull.projectionNear + depthRange * t0;
    cascade.farDistance = cull.projectionNear + depthRange * t1;

    dynamic_array<Vector3f> hull(kMemTempAlloc);
    if (header.projectionMode == kShadowProjectionCloseFit)
    {
        CalculateFocusedShadowHullPoints(slice, forward, header.receiverBounds, hull);
        // An empty hull gives nothing to fit a box around, so the cascade is left without
        // matrices.
        if (hull.empty())
            return;
    }

    // The slice's bounding sphere (stable fit), in world space.
    Vector3f worldCenter(0.0f, 0.0f, 0.0f);
    float radius = 0.0f;
    if (stable)
    {
        Vector3f center;
        CalculateBoundingSphereFromFrustumPoints(slice, center, radius);
        // The camera looks along -z, hence the absolute value. The sphere can bulge past the
        // slice, so its far end is used, capped at the shadow distance.
        cascade.farDistance = std::min(cull.shadowDistance, std::fabs(center.z) + radius);
        worldCenter = header.cameraToWorld.MultiplyPoint3(center);
    }

    const MinMaxAABB& casters = header.visibleCasterBounds;
    // A provisional eye, used just as the origin for measuring; the final eye is placed once the
    // box and depth range are known.
    const Vector3f eye0 = casters.GetCenter() - forward * (Magnitude(casters.GetExtent()) * kEyeBackOff);
    MinMaxAABB scene = casters;
    // Only the part of a receiver inside the slice is ever looked up in this cascade. A receiver
    // whose bounds reach far beyond it (a batch given huge bounds so it is never culled) would
    // otherwise stretch the map's depth range until a 16-bit map can no longer tell the caster
    // from the plane behind it.
    const Vector3f reach(radius, radius, radius);
    // In stable fit the slice points are in camera space and cannot be compared with world bounds,
    // so the box around the world-space sphere is used instead.
    const MinMaxAABB sliceBounds = stable ? MinMaxAABB(worldCenter - reach, worldCenter + reach) : BoundsOfPoints(slice, 8);
    MinMaxAABB receivers;
    if (IntersectionMinMaxAABB(header.receiverBounds, sliceBounds, receivers))
    {
        scene.Encapsulate(receivers.m_Min);
        scene.Encapsulate(receivers.m_Max);
    }
    Vector3f sceneCorners[8];
    BoxCorners(scene, sceneCorners);
    float zMin = std::numeric_limits<float>::infinity(), zMax = -zMin;
    for (const Vector3f& p : sceneCorners)
    {
        // Only depth along the light counts here. The receivers may lie behind the provisional
        // eye, which makes zMin negative without harm, since just the centre and half depth are
        // kept.
        const float z = Dot(p - eye0, forward);
        zMin = std::min(zMin, z), zMax = std::max(zMax, z);
    }
    const float zCenter = (zMin + zMax) * 0.5f, halfDepth = (zMax - zMin) * 0.5f;

    LightSpaceBox box;
    const auto addPoint = [&](const Vector3f& p) { box.Add(Dot(p - eye0, right), Dot(p - eye0, up)); };
    if (stable)
    {
        cascade.sphereCenter = worldCenter;
        cascade.sphereRadius = radius;
        // A square around the sphere keeps the same size while the camera turns, which keeps the
        // texel size steady too.
        const float cx = Dot(worldCenter - eye0, right), cy = Dot(worldCenter - eye0, up);
        box.Add(cx - radius, cy - radius);
        box.Add(cx + radius, cy + radius);
    }
    else if (header.projectionMode == kShadowProjectionCloseFit)
        std::for_each(hull.begin(), hull.end(), addPoint);
    else
        std::for_each(slice, slice + 8, addPoint);

    float width = box.maxX - box.minX, height = box.maxY - box.minY;
    // Widens the box by ten texels in total, half on either side, when several cascades share the
    // atlas. A width of 100 over 1000 texels becomes 101. Texel sizes must be taken after this
    // step, or the snapping grid would not match the map.
    if (header.cascadeCount > 1)
    {
        width += width / float(header.cascadeWidth) * kCascadeBorderTexels;
        height += height / float(header.cascadeHeight) * kCascadeBorderTexels;
    }
    cascade.texelSizeX = width / float(header.cascadeWidth);
    cascade.texelSizeY = height / float(header.cascadeHeight);

    // Snapping the eye to the texel grid keeps a moving camera's shadow edges still.
    const Vector3f center = eye0 + right * ((box.minX + box.maxX) * 0.5f) + up * ((box.minY + box.maxY) * 0.5f) + forward * zCenter;
    // Subtracting the remainder moves the eye by less than one texel: a position of 10.3 with
    // texels of 0.5 leaves 0.3 and lands on 10.0. Both axes are snapped separately, in double
    // precision.
    const double dx = std::fmod(double(Dot(center, right)), double(cascade.texelSizeX));
    const double dy = std::fmod(double(Dot(center, up)), double(cascade.texelSizeY));
    const Vector3f eye = center - right * float(dx) - up * float(dy) - forward * (halfDepth * kEyeDepthMargin);

    // A positive offset pulls the near plane toward the light and may make it negative, which an
    // orthographic projection allows: half depth 10 and offset 3 give -2. Negative offsets are
    // ignored.
    cascade.nearPlane = halfDepth * kNearDepthShare - std::max(header.nearPlaneOffset, 0.0f);
    cascade.farPlane = halfDepth * kFarDepthShare;
    cascade.projection.SetOrtho(-width * 0.5f, width * 0.5f, -height * 0.5f, height * 0.5f, cascade.nearPlane, cascade.farPlane);
    cascade.lightToWorld = MakeLightToWorld(right, up, forward, eye);
    cascade.worldToView = ViewFromLightToWorld(cascade.lightToWorld);
    cascade.viewProjection = MultiplyJobMatrices(cascade.projection, cascade.worldToView);
    cascade.worldToShadow = MultiplyJobMatrices(TextureScaleBias(), cascade.viewProjection);
    cascade.valid = true;
    if (stable)
        header.splitSpheres[index] = Vector4f(cascade.sphereCenter.x, cascade.sphereCenter.y, cascade.sphereCenter.z,
                                              cascade.sphereRadius * cascade.sphereRadius);
}

// Shrinks each valid cascade's 0..1 coordinates into its atlas tile. With two columns and two
// rows, cascade 3 lands in row 1, column 1: scale 0.5, offset 0.5 on both axes.
void PlaceCascadesInAtlas(ShadowMapJobHeader& header)
{
    int firstValid = -1;
    for (int k = 0; k < header.cascadeCount; ++k)
    {
        const ShadowCascadeInfo& cascade = header.cascades[k];
        if (!cascade.valid)
        {
            header.worldToShadow[k] = Matrix4x4f();
            std::fill(header.worldToShadow[k].GetPtr(), header.worldToShadow[k].GetPtr() + 16, 0.0f);
            continue;
        }
        const int row = k / header.cascadeColumns, column = k % header.cascadeColumns;
        Matrix4x4f atlas = Matrix4x4f::Identity();
        atlas.Get(0, 0) = 1.0f / float(header.cascadeColumns);
        atlas.Get(1, 1) = 1.0f / float(header.cascadeRows);
        atlas.Get(0, 3) = float(column) / float(header.cascadeColumns);
        atlas.Get(1, 3) = float(row) / float(header.cascadeRows);
        header.worldToShadow[k] = MultiplyJobMatrices(atlas, cascade.worldToShadow);
        if (firstValid < 0)
            firstValid = k;
    }
    // With no valid cascade the zero matrices stay, and slots past cascadeCount keep what they
    // held.
    if (firstValid < 0)
        return;
    // Unused and invalid slots repeat the first valid cascade, so all kMaxShadowCascades entries
    // hold a usable matrix.
    for (int k = 0; k < kMaxShadowCascades; ++k)
    {
        if (k >= header.cascadeCount || !header.cascades[k].valid)
            header.worldToShadow[k] = header.worldToShadow[firstValid];
    }
}

// All cascades are fitted before the masks and the atlas, because both read the valid flags and
// the masks also read distances and spheres.
void ComputeDirectionalMatrices(ShadowMapJobHeader& header)
{
    if (IsEmpty(header.visibleCasterBounds))
        return;
    const SharedLightData& light = *header.light;
    const Vector3f right = Normalize(light.localToWorld.GetAxis(0));
    const Vector3f up = Normalize(light.localToWorld.GetAxis(1));
    const ShadowCullData& cull = header.cullData;
    const float widening = header.projectionMode == kShadowProjectionStableFit ? StableFitWidening(header) : 1.0f;
    // The shadow distance as a share of the near-to-far range: near 1, far 101 and distance 51
    // give 0.5 when widening is 1.
    const float sliceDepth = (cull.shadowDistance * widening - cull.projectionNear) / (cull.projectionFar - cull.projectionNear);
    if (sliceDepth > kMinSliceDepth)
    {
        for (int k = 0; k < header.cascadeCount; ++k)
            FitCascade(header, k, right, up, sliceDepth);
    }
    ComputeCasterCascadeMasks(header, right, up);
    PlaceCascadesInAtlas(header);
}

// Face table rows (right; up; forward) of +X, -X, +Y, -Y, +Z, -Z.
const Vector3f kCubeFaceAxes[kShadowCubeFaceCount][3] = {
    {Vector3f(0, 0, -1), Vector3f(0, -1, 0), Vector3f(-1, 0, 0)}, {Vector3f(0, 0, 1), Vector3f(0, -1, 0), Vector3f(1, 0, 0)},
    {Vector3f(1, 0, 0), Vector3f(0, 0, 1), Vector3f(0, -1, 0)},   {Vector3f(1, 0, 0), Vector3f(0, 0, -1), Vector3f(0, 1, 0)},
    {Vector3f(1, 0, 0), Vector3f(0, -1, 0), Vector3f(0, 0, -1)},  {Vector3f(-1, 0, 0), Vector3f(0, -1, 0), Vector3f(0, 0, 1)},
};

// One hundredth of the range, at most 0.1, unless the light asks for more: range 5 gives 0.05,
// range 50 gives 0.1.
float LocalLightNearPlane(const ShadowMapJobHeader& header)
{
    return std::max(header.lightNearPlane, std::min(header.lightRange * kFaceNearShare, kFaceNearCap));
}

// Each view moves the light to the origin, then rotates by the face's rows. The third row points
// away from the face because views look along -z, so faceDirections negates it.
void ComputePointMatrices(ShadowMapJobHeader& header)
{
    const float nearPlane = LocalLightNearPlane(header);
    for (int f = 0; f < kShadowCubeFaceCount; ++f)
    {
        Matrix4x4f rows = Matrix4x4f::Identity();
        for (int r = 0; r < 3; ++r)
        {
            rows.Get(r, 0) = kCubeFaceAxes[f][r].x, rows.Get(r, 1) = kCubeFaceAxes[f][r].y, rows.Get(r, 2) = kCubeFaceAxes[f][r].z;
        }
        Matrix4x4f translation;
        translation.SetTranslate(header.lightPosition * -1.0f);
        header.faceViews[f] = MultiplyJobMatrices(rows, translation);
        header.faceDirections[f] = kCubeFaceAxes[f][2] * -1.0f;
        // Ninety degrees with a square aspect makes neighbouring faces meet without gaps. The far
        // plane lies slightly past the range, 10.1 for a range of 10, so geometry right at the
        // range is not clipped.
        header.faceProjections[f].SetPerspective(90.0f, 1.0f, nearPlane, header.lightRange * kFaceFarGrowth);
    }
}

void ComputeSpotMatrices(ShadowMapJobHeader& header)
{
    const SharedLightData& light = *header.light;
    const Vector3f position = light.GetWorldPosition();
    // Normalizing the axes keeps the light object's scale out of the view; the flip below then
    // turns its forward axis to -z.
    const Matrix4x4f unscaled = MakeLightToWorld(Normalize(light.localToWorld.GetAxis(0)), Normalize(light.localToWorld.GetAxis(1)),
                                                 Normalize(light.localToWorld.GetAxis(2)), position);
    Matrix4x4f worldToLight;
    unscaled.InvertFull(worldToLight);
    Matrix4x4f flip = Matrix4x4f::Identity();
    flip.Get(2, 2) = -1.0f;
    header.spotView = MultiplyJobMatrices(flip, worldToLight);
    header.spotProjection.SetPerspectiveCotan(light.spotCotangent, LocalLightNearPlane(header), header.lightRange);
    header.worldToShadow[0] = MultiplyJobMatrices(TextureScaleBias(), MultiplyJobMatrices(header.spotProjection, header.spotView));
}

void ShadowMatricesJob(void* userData)
{
    ComputeShadowMatrices(*static_cast<ShadowMapJobHeader*>(userData));
}
}

// Every caster starts in all cascades, and tests only clear bits. Cascades must be fitted
// beforehand, and right and up must be the unit axes used for fitting.
void ComputeCasterCascadeMasks(ShadowMapJobHeader& header, const Vector3f& right, const Vector3f& up)
{
    // One bit per cascade: a count of 4 gives binary 1111.
    const uint32_t allCascades = (1u << header.cascadeCount) - 1u;
    for (ShadowCaster& caster : header.casters)
        caster.cascadeMask = allCascades;
    for (int k = 0; k < header.cascadeCount; ++k)
    {
        const ShadowCascadeInfo& cascade = header.cascades[k];
        if (!cascade.valid)
            continue;
        int planeCount = 0;
        Plane planes[kMaxShadowCasterPlanes];
        // A single cascade builds no planes, which leaves planeCount at 0 and skips the plane test
        // below.
        if (header.cascadeCount > 1)
        {
            const ShadowCullData& cull = header.cullData;
            Plane frustum[kCullingPlaneCount];
            std::copy(cull.frustumPlanes, cull.frustumPlanes + kCullingPlaneCount, frustum);
            // Narrows the frustum to this slice, taking plane 4 to lie at nearClip and plane 5 at
            // the shadow distance. With nearClip 1 and a slice from 10 to 30 out of 100, the near
            // plane moves 9 forward and the far plane 70 back.
            frustum[4].d -= cascade.nearDistance - cull.nearClip;
            frustum[5].d += cascade.farDistance - cull.shadowDistance;
            ShadowCasterPlaneInput input;
            input.orthographic = cull.orthographic;
            input.frustumPlanes = frustum;
            input.clipToWorld = cull.clipToWorld;
            input.cameraPosition = cull.cameraPosition;
            input.lightType = kLightDirectional;
            input.lightVector = header.lightDirection;
            // Bits 0 to 3 are the side planes. The first cascade adds bit 4 and the last bit 5, so
            // of four cascades the first gets 0x1F, the middle ones 0xF and the last 0x2F.
            input.skipPlanes = 0xF | (k == 0 ? 1u << 4 : 0u) | (k == header.cascadeCount - 1 ? 1u << 5 : 0u);
            input.nearRatio = cull.projectionNear > 0.0f ? cascade.nearDistance / cull.projectionNear : 1.0f;
            input.farRatio = cull.projectionFar > 0.0f ? cascade.farDistance / cull.projectionFar : 1.0f;
            planeCount = ComputeShadowCasterPlanes(input, planes);
        }
        const bool stable = header.projectionMode == kShadowProjectionStableFit;
        for (ShadowCaster& caster : header.casters)
        {
            const AABB& bounds = *caster.worldBounds;
            bool reaches = true;
            if (stable)
            {
                // Depth along the light is left out on purpose: a caster far up the light can
                // still throw its shadow into the sphere. Offsets 3 and 4 with a reach of 5 give
                // 25 <= 25, so the caster stays.
                const Vector3f offset = bounds.m_Center - cascade.sphereCenter;
                const float x = Dot(offset, right), y = Dot(offset, up);
                const float reach = Magnitude(bounds.m_Extent) + cascade.sphereRadius;
                reaches = x * x + y * y <= reach * reach;
            }
            if (reaches && planeCount > 0)
                reaches = IntersectAABBPlanes(bounds, planes, planeCount);
            if (!reaches)
                caster.cascadeMask &= ~(1u << k);
        }
    }
}

// Lists and bounds are added to and not cleared here, so the header should arrive with them empty.
// Without casters no matrices are computed.
void ComputeShadowMatrices(ShadowMapJobHeader& header)
{
    CopyShadowLight(header);
    CollectCasters(header);
    if (!header.casters.empty())
        ComputeLightMatrices(header);
}

void ComputeLightMatrices(ShadowMapJobHeader& header)
{
    switch (header.lightType)
    {
    case kLightDirectional: ComputeDirectionalMatrices(header); break;
    case kLightPoint: ComputePointMatrices(header); break;
    // Every type other than directional and point, area lights included, takes the spot path.
    default: ComputeSpotMatrices(header); break;
    }
}

// Without a worker queue the work is finished on return. Otherwise the job holds a pointer to the
// header, which must stay alive and unmoved until the job has run.
void SubmitShadowMatricesJob(ShadowMapJobHeader& header)
{
    if (!HasWorkerJobQueue())
    {
        ComputeShadowMatrices(header);
        return;
    }
    SubmitJob(header.job, &ShadowMatricesJob, &header);
}
