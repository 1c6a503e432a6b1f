/*
 * A forward stage's shadows pass through here in a fixed order: Begin, AddReceiver for the
 * prepared objects, StartJobs, RenderShadowMaps, and then Find with SetLightShadowBuiltins while
 * drawing. Receivers create one record per light, and that record carries the growing box, then
 * the job header, then the matrices and texture that draws read. The camera's shadow cache is
 * consulted before a job starts and filled after a map is drawn, so a later stage with the same
 * lights can skip both steps. A record whose hasData stays false makes its light draw unshadowed.
 */
#include "Runtime/RenderLoops/ForwardShadows.h"

#include <algorithm>

#include "Runtime/Camera/Lights/ActiveLights.h"
#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/Cameras/CullResults.h"
#include "Runtime/Camera/Lights/ForwardLights.h"
#include "Runtime/Camera/Settings/GraphicsSettings.h"
#include "Runtime/Camera/Lights/LightSetup.h"
#include "Runtime/Graphics/QualitySettings.h"
#include "Runtime/Camera/Lights/SharedLightData.h"
#include "Runtime/GfxDevice/BuiltinShaderState.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/RenderLoops/CameraRender.h"
#include "Runtime/RenderLoops/LightCommandBuffers.h"
#include "Runtime/RenderLoops/ScreenSpaceShadows.h"
#include "Runtime/RenderLoops/ShadowCameraValues.h"
#include "Runtime/RenderLoops/ShadowMapJob.h"
#include "Runtime/RenderLoops/ShadowMapRendering.h"
#include "Runtime/RenderLoops/ShadowSupport.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/ShaderPassContext.h"

namespace
{
// World units added on each side of a receiver box before its job starts. A flat floor spanning 0
// to 0 in height becomes -0.01 to 0.01, so the box keeps some volume.
constexpr float kReceiverBoundsMargin = 0.01f;

// Null when the camera has no shadow culling. Begin turns that into m_Collecting being false,
// which is why Grow can dereference the result unchecked.
const ShadowCullData* CullDataOf(const CullResults& results)
{
    return results.shadowCulling != nullptr ? &GetShadowCulling(results)->cullData : nullptr;
}

ShadowCameraView MakeShadowCameraView(Camera& camera, int32_t projectionMode)
{
    // The camera looks down its negative z axis, so the view direction is this column negated.
    // Dividing by its length removes scale: (0, 0, 2) is multiplied by -0.5 and gives (0, 0, -1).
    // A zero length skips the division.
    const Vector3f backward = camera.GetCameraToWorldMatrix().GetAxis(2);
    const float length = Magnitude(backward);
    return ShadowCameraView{camera.GetWorldPosition(), length > 0.0f ? backward * (-1.0f / length) : Vector3f(), camera.GetOrthographic(),
                            camera.GetFieldOfView(), camera.GetFar(), projectionMode};
}

// A directional light's cascades or a spot or point light's map, as receivers read them.
ShadowMapCacheEntry MakeEntry(const ShadowMapJobHeader& header, RenderTexture* map)
{
    ShadowMapCacheEntry entry;
    entry.shadowMap = map;
    std::copy(header.worldToShadow, header.worldToShadow + kMaxShadowCascades, entry.worldToShadow);
    std::copy(header.splitSpheres, header.splitSpheres + kMaxShadowCascades, entry.splitSpheres);
    // Split distances are borders between cascades, so there is one more of them than there are
    // matrices or spheres.
    std::copy(header.splitDistances, header.splitDistances + kMaxShadowCascades + 1, entry.splitDistances);
    entry.cascadeCount = header.cascadeCount;
    entry.mapWidth = header.width;
    entry.mapHeight = header.height;
    return entry;
}

bool TierUsesScreenSpaceShadows()
{
    const QualitySetting* quality = QualitySettings::CurrentLevel();
    return quality != nullptr && CanUseScreenSpaceShadows(quality->shadows, quality->shadowDistance) && TierUsesCascadedShadowMaps();
}

// The collector reads the cascades the way receivers of the map itself would.
void SetReceiverValues(const ShadowedLightRecord& record, const Vector4f& lightShadowData, BuiltinShaderState& builtins,
                       ShaderKeywordSet& keywords)
{
    // The collector runs before any object draw has called SetLightShadowBuiltins, so the values
    // it needs have to be set here first.
    const ShadowMapCacheEntry& data = record.data;
    SetBuiltinShadowMatrix(builtins, "quorl_WorldToShadow0", data.worldToShadow[0]);
    SetBuiltinShadowVector(builtins, "_LightShadowData", lightShadowData);
    SetCascadedShadowParams(CascadedShadowParams{data.worldToShadow, data.cascadeCount, data.splitDistances, data.splitSpheres}, builtins,
                            keywords);
}

// The render target, its viewport and the camera's matrices, put back once the shadow maps are drawn.
class SavedCameraTarget
{
public:
    SavedCameraTarget() : m_Device(GetMainGfxDevice()), m_Viewport(m_Device.GetViewport())
    {
        // Clamped so the loop cannot write past the fixed arrays below.
        m_Count = std::min<int>(m_Device.GetActiveRenderSurfaceCount(), kMaxColorRenderTargets);
        for (int i = 0; i < m_Count; ++i)
        {
            m_Colors[i] = m_Device.GetActiveRenderColorSurface(i);
            m_Textures[i] = RenderTexture::FindBySurface(m_Colors[i]);
        }
        m_Depth = m_Device.GetActiveRenderDepthSurface();
    }
    // The flag leaves the viewport alone while surfaces are switched, and the saved viewport is
    // then set explicitly. The camera setup follows because map drawing uses the light's matrices.
    void Restore(Camera& camera, ShaderPassContext& passContext)
    {
        RenderTexture::SetActiveSurfaces(m_Count, m_Colors, m_Depth, m_Textures, 0, -1, 0, RenderTexture::kActiveKeepViewport);
        m_Device.SetViewport(m_Viewport);
        SetupCameraRenderForLoops(camera, passContext);
    }

private:
    // Must stay declared before m_Viewport, whose initializer reads the viewport through this
    // reference.
    GfxDevice& m_Device;
    GfxRectInt m_Viewport;
    int m_Count = 0;
    RenderSurfaceRef* m_Colors[kMaxColorRenderTargets] = {};
    RenderTexture* m_Textures[kMaxColorRenderTargets] = {};
    RenderSurfaceRef* m_Depth = nullptr;
};

// A non-directional light whose range lies wholly beyond the shadow distance casts nothing visible.
bool IsBeyondShadowDistance(const ActiveLight& light, const ShadowCullData& cull)
{
    if (light.type == kLightDirectional)
        return false;
    // Depth along the view direction, less the light's range, is the nearest depth the light can
    // reach. With a shadow distance of 50, a light at depth 60 with range 5 reaches 55 and is
    // dropped; with range 15 it reaches 45 and is kept.
    const float depth = Dot(cull.viewDirection, light.position) + cull.farPlaneBase;
    return depth - light.range > cull.shadowDistance;
}
}

ForwardShadows::ForwardShadows() : m_Records(kMemTempJobAlloc), m_LightShadowData(kMemTempJobAlloc)
{
}

// Headers are held until here because RenderShadowMaps still reads them. Records served from the
// camera's cache never got one.
ForwardShadows::~ForwardShadows()
{
    for (ShadowedLightRecord& record : m_Records)
    {
        if (record.header != nullptr)
            record.header->Release();
    }
}

void ForwardShadows::Begin(const CullResults& results, bool collectReceivers)
{
    // Only the pointer is kept, so the cull results must outlive the AddReceiver calls.
    m_Results = &results;
    m_Collecting = collectReceivers && CullDataOf(results) != nullptr;
}

void ForwardShadows::Grow(const ActiveLight* light, const AABB& bounds)
{
    // Lights the culling step holds no shadow entry for are skipped, so each record refers to a
    // light a job can be started for.
    if (light == nullptr || !light->castsShadows || GetShadowCulling(*m_Results)->Find(*light) == nullptr)
        return;
    auto found = std::find_if(m_Records.begin(), m_Records.end(), [&](const ShadowedLightRecord& r) { return r.light == light; });
    if (found == m_Records.end())
    {
        // Tested only when a light is first seen; one that already has a record passed it before.
        if (IsBeyondShadowDistance(*light, *CullDataOf(*m_Results)))
            return;
        // Appending may move the records, so the iterator is taken again afterwards. For the same
        // reason, pointers to records must not be held while receivers are still being added.
        m_Records.emplace_back();
        found = m_Records.end() - 1;
        found->light = light;
        found->shadowType = light->light->shadows.type;
    }
    found->receiverBounds.Encapsulate(bounds.GetMin());
    found->receiverBounds.Encapsulate(bounds.GetMax());
}

void ForwardShadows::AddReceiver(const ForwardLightsBlock& lights, const AABB& bounds, bool additiveShadows)
{
    // A receiver out of shadow range would only enlarge the light's box, and with it the area the
    // map has to cover.
    if (!m_Collecting || !IsWithinShadowRange(*CullDataOf(*m_Results), bounds))
        return;
    Grow(lights.mainLight, bounds);
    if (!additiveShadows)
        return;
    for (int i = 0; i < lights.pixelLightCount; ++i)
        Grow(lights.GetLights()[i], bounds);
}

void ForwardShadows::StartJobs(const CullResults& results, Camera& camera)
{
    ShadowMapCache& cache = camera.GetShadowMapCache();
    for (ShadowedLightRecord& record : m_Records)
    {
        // A cached entry leaves header null and hasData true, which makes RenderShadowMaps skip
        // drawing for this light.
        if (const ShadowMapCacheEntry* cached = cache.Find(record.light->light->ownerID))
        {
            record.data = *cached;
            record.hasData = true;
            continue;
        }
        // The margin goes on a copy, so the record's own box stays the exact union of its
        // receivers.
        MinMaxAABB receivers = record.receiverBounds;
        const Vector3f margin(kReceiverBoundsMargin, kReceiverBoundsMargin, kReceiverBoundsMargin);
        receivers.m_Min = receivers.m_Min - margin;
        receivers.m_Max = receivers.m_Max + margin;
        record.header = StartShadowMapJob(results, *record.light, receivers);
    }
}

void ForwardShadows::RenderShadowMaps(Camera& camera, ShaderPassContext& passContext)
{
    // Both settings are stored before the early return, so their getters answer for the current
    // quality level even with no records. Without a level, the projection is close fit and soft
    // shadows are off.
    const QualitySetting* quality = QualitySettings::CurrentLevel();
    m_ProjectionMode = quality != nullptr ? quality->shadowProjection : kShadowProjectionCloseFit;
    m_SoftAllowed = quality != nullptr && quality->shadows > 1 && quality->shadowDistance > 0.0f;
    if (m_Records.empty())
        return;
    GfxDevice& device = GetMainGfxDevice();
    // This call supplies m_ShadowDistance and m_SphereRadius, which the loop below passes to
    // ComputeLightShadowData, so it has to come first.
    const Vector4f fadeCenter = ComputeShadowFadeCenterAndType(MakeShadowCameraView(camera, m_ProjectionMode),
                                                               quality != nullptr ? quality->shadowDistance : 0.0f, m_ShadowDistance,
                                                               m_SphereRadius);
    SetBuiltinShadowVector(device.GetBuiltinState(), "quorl_ShadowFadeCenterAndType", fadeCenter);
    bool drewMaps = false;
    // Captured before the first map is drawn, since drawing one replaces the active surfaces and
    // viewport.
    SavedCameraTarget target;
    ShadowMapCache& cache = camera.GetShadowMapCache();
    // Leaving the slots uninitialized is fine only because the loop writes each one before any
    // continue. Cached lights therefore get fade data for this camera too.
    m_LightShadowData.resize_uninitialized(m_Records.size());
    for (size_t i = 0; i < m_Records.size(); ++i)
    {
        ShadowedLightRecord& record = m_Records[i];
        m_LightShadowData[i] = ComputeLightShadowData(camera.GetFar(), record.light->light->shadows.strength, m_ShadowDistance, m_SphereRadius);
        if (record.hasData || record.header == nullptr)
            continue;
        // Caster passes choose their variant by the light's type and shadow keywords.
        const SharedLightData& light = *record.light->light;
        SetLightTypeKeywords(light, passContext.keywords);
        SetShadowKeywords(passContext.keywords, light.type, record.shadowType, m_ProjectionMode, false, m_SoftAllowed);
        RenderTexture* map = RenderShadowMap(*record.header, passContext);
        // Cleared per light, so one light's caster variant does not carry over to the collector or
        // to the next light's map.
        ClearShadowKeywords(passContext.keywords);
        // Set before the null check, so the target is put back even when a map could not be
        // produced.
        drewMaps = true;
        if (map == nullptr)
            continue;
        record.data = MakeEntry(*record.header, map);
        record.hasData = true;
        // From here a directional light's map is only input: the collector turns it into a
        // screen-space mask, and receivers sample the mask instead.
        if (record.light->type == kLightDirectional && TierUsesScreenSpaceShadows())
        {
            SetReceiverValues(record, m_LightShadowData[i], device.GetBuiltinState(), passContext.keywords);
            const ScreenSpaceShadowInput input{map, record.header->shadowType, record.header->projectionMode,
                                               &GetLightCommandBuffers(*record.header->light)};
            record.data.screenSpaceShadows = CollectScreenSpaceShadows(camera, input, passContext);
            // The entry keeps either a map or a mask. SetLightShadowBuiltins tells them apart by
            // the mask pointer.
            record.data.shadowMap = nullptr;
            // A failed collection leaves the light without data, so it is neither cached nor found
            // by receivers.
            record.hasData = record.data.screenSpaceShadows != nullptr;
        }
        if (record.hasData)
            cache.Insert(record.light->light->ownerID, record.data);
    }
    if (drewMaps)
        target.Restore(camera, passContext);
}

const ShadowedLightRecord* ForwardShadows::Find(const ActiveLight* light) const
{
    for (const ShadowedLightRecord& record : m_Records)
    {
        // Grow keeps one record per light, so the first match is final, even when it has no data.
        if (record.light == light)
            return record.hasData ? &record : nullptr;
    }
    return nullptr;
}

const Vector4f& ForwardShadows::GetLightShadowData(const ShadowedLightRecord& record) const
{
    // The index comes from the record's address, so the argument must be an element of m_Records,
    // as Find returns, and never a copy. The array is filled by RenderShadowMaps, which must have
    // run.
    return m_LightShadowData[size_t(&record - m_Records.begin())];
}

bool UsesScreenSpaceShadows(const CullResults& results)
{
    if (results.shadowCulling == nullptr || !TierUsesScreenSpaceShadows())
        return false;
    // Asks the cull results rather than the records, so the answer is available before any
    // receiver has been collected.
    return std::any_of(results.activeLights.lights.begin(), results.activeLights.lights.end(), [&](const ActiveLight& light) {
        return light.type == kLightDirectional && GetShadowCulling(results)->Find(light) != nullptr;
    });
}

void SetLightShadowBuiltins(const ShadowedLightRecord& record, const ForwardShadows& shadows, BuiltinShaderState& builtins,
                            ShaderKeywordSet& keywords, ShaderPropertySheet& properties)
{
    static const int32_t shadowMapTexture = FastPropertyName::GetOrCreateID("_ShadowMapTexture");
    const ShadowMapCacheEntry& data = record.data;
    const bool screenSpace = data.screenSpaceShadows != nullptr;
    SetBuiltinShadowMatrix(builtins, "quorl_WorldToShadow0", data.worldToShadow[0]);
    // Map and mask share one texture property; the keywords set at the end tell the shader which
    // of them it is sampling.
    properties.SetTexture(shadowMapTexture, screenSpace ? data.screenSpaceShadows : data.shadowMap);
    const SharedLightData& light = *record.light->light;
    if (light.type == kLightPoint)
    {
        const Vector3f p = light.GetWorldPosition();
        // The reciprocal of the range lets the shader scale distance by multiplication: a range of
        // 10 stores 0.1.
        SetBuiltinShadowVector(builtins, "_LightPositionRange", Vector4f(p.x, p.y, p.z, 1.0f / light.range));
    }
    const Vector4f& shadowData = shadows.GetLightShadowData(record);
    SetBuiltinShadowVector(builtins, "quorl_LightmapFade", shadowData);
    SetBuiltinShadowVector(builtins, "_LightShadowData", shadowData);
    // Half a texel in texture coordinates. A map 1024 wide gives 0.5 / 1024, about 0.00049, and
    // the four sign combinations below place samples at the corners of a texel. An unknown size
    // gives zero offsets instead of a division by zero.
    const float u = data.mapWidth > 0 ? 0.5f / float(data.mapWidth) : 0.0f;
    const float v = data.mapHeight > 0 ? 0.5f / float(data.mapHeight) : 0.0f;
    SetBuiltinShadowVector(builtins, "_ShadowOffsets0", Vector4f(-u, -v, 0.0f, 0.0f));
    SetBuiltinShadowVector(builtins, "_ShadowOffsets1", Vector4f(u, -v, 0.0f, 0.0f));
    SetBuiltinShadowVector(builtins, "_ShadowOffsets2", Vector4f(-u, v, 0.0f, 0.0f));
    SetBuiltinShadowVector(builtins, "_ShadowOffsets3", Vector4f(u, v, 0.0f, 0.0f));
    // With a mask the cascade choice was already made during collection, so only direct map
    // sampling needs the splits.
    if (light.type == kLightDirectional && !screenSpace)
        SetCascadedShadowParams(CascadedShadowParams{data.worldToShadow, data.cascadeCount, data.splitDistances, data.splitSpheres}, builtins,
                                keywords);
    SetShadowKeywords(keywords, light.type, record.shadowType, shadows.GetProjectionMode(), screenSpace, shadows.SoftShadowsAllowed());
}

