/*
 * Decides whether a light gets a shadow map and prepares the header that the matrices job and the
 * drawing work from. StartShadowMapJob drives it: it waits for the light's caster culling, runs
 * the callbacks, fixes the cascade splits, flattens the casters into render nodes, picks size and
 * format, and submits the job. The order matters, because the cascade layout shapes the map and
 * the memory budget may still shrink it before the cell sizes are taken. The header keeps a
 * reference on the light for as long as it lives.
 */
#include <algorithm>
#include <cmath>

#include "Runtime/Camera/Lights/ActiveLights.h"
#include "Runtime/Camera/Cameras/CameraRegistry.h"
#include "Runtime/Camera/Cameras/CullResults.h"
#include "Runtime/Graphics/QualitySettings.h"
#include "Runtime/RenderNodes/RenderNodePreparation.h"
#include "Runtime/RenderNodes/RendererScene.h"
#include "Runtime/Camera/Lights/SharedLightData.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/RenderLoops/ShadowCameraValues.h"
#include "Runtime/RenderLoops/ShadowMapJob.h"

namespace
{
constexpr float kUnusedSplitGrowth = 1.01f;
constexpr float kBigVideoMemoryMB = 480.0f;
constexpr float kShadowMemoryShare = 0.3f;
constexpr int32_t kMinHalvingSide = 10;
// A map must be larger than this on both sides to be used.
constexpr int32_t kSmallestUsableSide = 4;
constexpr float kDirectionalTexelsPerPixel = 3.8f;
constexpr int kHighestShadowResolution = 3;
constexpr RenderTextureFormat kRTFormatRGFloat = 12;
constexpr RenderTextureFormat kRTFormatRFloat = 14;
constexpr RenderTextureFormat kRTFormatRHalf = 15;

// Returns 1 for zero and negative values and leaves powers of two as they are: 1000 gives 1024,
// and so does 1024.
int32_t NextPowerOfTwo(int32_t value)
{
    int32_t result = 1;
    while (result < value)
        result <<= 1;
    return result;
}

// A power-of-two side from a texel count, shifted down by the resolution, clamped into [floor, cap].
int32_t ClampedMapSide(float texels, int32_t shift, int32_t floorSide, int32_t capSide)
{
    // Rounding up comes before the shift, so each step of the shift halves the side: 1500 texels
    // with a shift of 1 give 2048 >> 1 = 1024.
    const int32_t side = NextPowerOfTwo(static_cast<int32_t>(texels)) >> shift;
    return side < floorSide ? floorSide : std::min(side, capSide);
}

bool IsRenderTextureFormatSupported(RenderTextureFormat format)
{
    // The format is the index into the device's table, so a negative "no format" value must not
    // get here.
    return GetDeviceCapabilities().renderTextureFormatSupported[format];
}

int64_t EstimateShadowMapBytes(int32_t width, int32_t height, RenderTextureFormat format, bool cube)
{
    return GetRenderTextureMemorySize(width, height, 1, format, kDepthFormat16, cube ? kTexDimCube : kTexDim2D, false);
}

// The shadow-casting renderers of the light, flattened; the preparation is finished by the caller.
RenderNodePreparation* PrepareCasterNodes(const CullResults& results, const ShadowCasterCullRecord& record, ShadowMapJobHeader& header)
{
    RenderNodePreparationInput input;
    for (int source = 0; source < kRendererSourceCount; ++source)
    {
        input.sources[source] = results.parameters.renderers[source];
        // The list points into the record's own array, so the record has to stay unchanged until
        // FinishRenderNodes has run.
        input.visible[source] = VisibleNodeList{record.casters[source].data(), record.casterCounts[source]};
    }
    input.lodData = results.parameters.lodResults;
    input.flags = kPrepareShadowCasters;
    return PrepareRenderNodes(header.nodes, input);
}

void SetupCascades(ShadowMapJobHeader& header, const ShadowCascadeSplits& splits)
{
    header.cascadeCount = splits.count;
    std::copy(splits.distances, splits.distances + kMaxShadowCascades + 1, header.splitDistances);
    std::copy(splits.fractions, splits.fractions + kMaxShadowCascades + 1, header.splitFractions);
    // Two cascades sit side by side and four form a 2 by 2 grid, while a single one fills the map.
    // DrawCascades derives each cell from these numbers.
    header.cascadeColumns = splits.count == 4 || splits.count == 2 ? 2 : 1;
    header.cascadeRows = splits.count == 4 ? 2 : 1;
}

// The map's size and format on this device; false when the light gets no map.
bool ChooseMapSizeAndFormat(ShadowMapJobHeader& header, const ActiveLight& light)
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    const Rectf& rect = light.screenRects[0];
    const Rectf& otherEye = light.screenRects[1];
    const bool stereo = header.cullData.stereo;
    ShadowMapSizeInput input;
    input.lightType = light.type;
    input.viewportWidth = header.cullData.viewportWidth;
    input.viewportHeight = header.cullData.viewportHeight;
    // Both eyes use the same map, so the larger extent of the two decides.
    input.screenWidth = stereo ? std::max(rect.width, otherEye.width) : rect.width;
    input.screenHeight = stereo ? std::max(rect.height, otherEye.height) : rect.height;
    input.resolutionShift = header.resolutionShift;
    input.videoMemoryMB = caps.videoMemoryMB;
    input.maxRenderTextureSize = caps.maxRenderBufferSize;
    input.maxCubeMapSize = caps.maxCubeMapSize;
    header.width = header.height = ComputeShadowMapSize(input);
    header.format = ChooseShadowMapFormat(light.type);
    // Leaves before the budget step, which needs a real format to work out the map's memory.
    if (header.format < 0)
        return false;
    header.cube = light.type == kLightPoint;
    // Half the height keeps the two cells square: a 4096 by 2048 map holds two of 2048 by 2048.
    if (!header.cube && header.cascadeCount == 2)
        header.height = header.width / 2;
    FitShadowMapToBudget(header.width, header.height, header.format, header.cube, caps.videoMemoryMB,
                         GetMainGfxDevice().GetRenderTextureMemory());
    // Fails when the budget has shrunk the map to 4 texels or fewer on a side.
    return header.width > kSmallestUsableSide && header.height > kSmallestUsableSide;
}
}

// Works in two passes: it first marks the renderer types that have callbacks, then gathers only
// casters of those types, so the scene's nodes are not walked when no type has one. The caster
// lists must be complete by now.
void InvokeShadowCasterCallbacks(const SceneCullingParameters& parameters, const ShadowCasterCullRecord& record, const SharedLightData& light)
{
    GlobalCallbacks::Get().beforeShadowCasters.Invoke(record, parameters);
    uint32_t typesWithCallbacks = 0;
    for (uint32_t type = 0; type < kRendererTypeCallbackCount; ++type)
        typesWithCallbacks |= RendererScene::GetRendererTypeCallbacks(type).GetCount() != 0 ? 1u << type : 0u;
    if (typesWithCallbacks == 0)
        return;
    dynamic_array<BaseRenderer*> byType[kRendererTypeCallbackCount];
    for (int source = 0; source < kRendererSourceCount; ++source)
    {
        const SceneNode* nodes = parameters.renderers[source].nodes;
        for (int32_t i = 0; i < record.casterCounts[source]; ++i)
        {
            // A caster entry is an index into the nodes of its own source, so the two must be
            // looked up with the same source.
            BaseRenderer* renderer = nodes[record.casters[source][size_t(i)]].renderer;
            const uint32_t type = renderer->GetRendererType();
            // The range check comes first because the type is used both as a shift count and as an
            // array index.
            if (type < kRendererTypeCallbackCount && (typesWithCallbacks & (1u << type)) != 0)
                byType[type].push_back(renderer);
        }
    }
    const CameraRegistry* registry = GetCameraRegistryIfExists();
    // Without a camera registry the callbacks get a null camera.
    Camera* camera = registry != nullptr ? registry->GetCurrentCamera() : nullptr;
    for (uint32_t type = 0; type < kRendererTypeCallbackCount; ++type)
    {
        if (!byType[type].empty())
            RendererScene::GetRendererTypeCallbacks(type).Invoke(byType[type].data(), static_cast<int>(byType[type].size()), camera,
                                                                 light.worldToLocal);
    }
}

ShadowMapJobHeader::ShadowMapJobHeader(SharedLightData& lightData, const MinMaxAABB& receivers, const ShadowCullData& cull)
    : light(&lightData), receiverBounds(receivers), cullData(cull)
{
    light->Retain();
    // No distance is below minus infinity, so a sphere that never gets filled in cannot contain a
    // point.
    for (Vector4f& sphere : splitSpheres)
        sphere = Vector4f(0.0f, 0.0f, 0.0f, -std::numeric_limits<float>::infinity());
}

ShadowMapJobHeader::~ShadowMapJobHeader()
{
    // A header given up before its map was drawn may still have its matrices job running.
    WaitForJobSet(job);
    // Comes after the wait because the matrices job reads the light's values.
    light->Release();
}

// Frees with the same memory label that StartShadowMapJob allocates with; the two must match. The
// caller must not use the pointer afterwards.
void ShadowMapJobHeader::Release()
{
    if (DropReference())
        QUORL_DELETE(this, kMemTempJobAlloc);
}

int32_t GetLightShadowResolution(const SharedLightData& light, const QualitySetting& quality)
{
    // A resolution of -1 means that the light has none of its own; 0 is a real setting.
    return light.shadows.resolution != -1 ? light.shadows.resolution : quality.shadowResolution;
}

ShadowCascadeSplits ComputeShadowCascadeSplits(int32_t lightType, bool orthographic, bool cascadesAllowed, const QualitySetting& quality,
                                              float nearClip, float shadowDistance)
{
    ShadowCascadeSplits splits;
    // Other lights, and orthographic cameras, keep a single split from the near plane to the
    // shadow distance.
    if (lightType == kLightDirectional && !orthographic && cascadesAllowed)
        splits.count = std::clamp(quality.shadowCascades, 1, kMaxShadowCascades);
    const int count = splits.count;
    splits.fractions[0] = 0.0f;
    splits.fractions[count] = 1.0f;
    if (count == 2)
        splits.fractions[1] = quality.shadowCascade2Split;
    else if (count == 4)
    {
        splits.fractions[1] = quality.shadowCascade4Split.x;
        splits.fractions[2] = quality.shadowCascade4Split.y;
        splits.fractions[3] = quality.shadowCascade4Split.z;
    }
    splits.distances[0] = nearClip;
    splits.distances[count] = shadowDistance;
    // Fractions run from the near plane, not from the camera: near 0.3, distance 100 and fraction
    // 0.25 give 0.3 + 99.7 * 0.25 = 25.225.
    for (int k = 1; k < count; ++k)
        splits.distances[k] = nearClip + (shadowDistance - nearClip) * splits.fractions[k];
    // Unused entries keep growing, so they lie beyond the last real split. One cascade with a
    // distance of 100 is followed by 101, 102.01 and about 103.03.
    for (int k = count + 1; k <= kMaxShadowCascades; ++k)
    {
        splits.distances[k] = splits.distances[k - 1] * kUnusedSplitGrowth;
        splits.fractions[k] = splits.fractions[k - 1] * kUnusedSplitGrowth;
    }
    return splits;
}

// Spot and point lights are sized by the part of the screen they cover, directional lights by the
// whole viewport. A spot light over half of a 1920 by 1080 view in each direction needs 2 * 960 =
// 1920 texels, rounded up to 2048; a shift of 1 leaves 1024. The upper limits double from 480 MB
// of video memory and are cut to what the device can hold.
int32_t ComputeShadowMapSize(const ShadowMapSizeInput& input)
{
    const bool big = input.videoMemoryMB >= kBigVideoMemoryMB;
    const float w = input.screenWidth * input.viewportWidth, h = input.screenHeight * input.viewportHeight;
    switch (input.lightType)
    {
    case kLightSpot:
        return ClampedMapSide(2.0f * std::max(w, h), input.resolutionShift, 16, std::min(big ? 2048 : 1024, input.maxRenderTextureSize));
    case kLightPoint:
        return ClampedMapSide(std::max(w, h), input.resolutionShift, 16, std::min(big ? 1024 : 512, input.maxCubeMapSize));
    case kLightDirectional:
    {
        const float longest = std::trunc(std::max(input.viewportWidth, input.viewportHeight));
        return ClampedMapSide(longest * kDirectionalTexelsPerPixel, input.resolutionShift, 32,
                              std::min(big ? 4096 : 2048, input.maxRenderTextureSize));
    }
    default: return 128;
    }
}

RenderTextureFormat ChooseShadowMapFormat(int32_t lightType)
{
    // Spot and directional lights always get a format; only point lights, which need a cube map
    // that can be rendered to, can end with -1.
    if (lightType != kLightPoint)
        return GetDeviceCapabilities().hasShadowSamplers ? kRTFormatShadowMap : kRTFormatDepth;
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    if (caps.maxCubeMapSize <= 0 || !caps.hasRenderToTexture)
        return -1;
    if (IsOpenGLES2ClassDevice())
        return IsRenderTextureFormatSupported(kRTFormatARGB32) ? kRTFormatARGB32 : -1;
    // The order is the preference: the first supported format wins.
    for (RenderTextureFormat format : {kRTFormatRFloat, kRTFormatRGFloat, kRTFormatRHalf})
    {
        if (IsRenderTextureFormatSupported(format))
            return format;
    }
    return -1;
}

void FitShadowMapToBudget(int32_t& width, int32_t& height, RenderTextureFormat format, bool cube, float videoMemoryMB, int64_t usedBytes)
{
    // The share is taken from the memory still free, in kilobytes: 1000 MB with 200 MB used leaves
    // 819200 KB, of which 245760 may be used. The budget is negative when more is used than the
    // device reports.
    const int64_t budgetKB = static_cast<int64_t>((videoMemoryMB * 1024.0f - static_cast<float>(usedBytes / 1024)) * kShadowMemoryShare);
    while (EstimateShadowMapBytes(width, height, format, cube) / 1024 >= budgetKB)
    {
        // Checked before halving, so the loop also ends when no size fits the budget. A side of 16
        // then goes to 8 and to 4, which ChooseMapSizeAndFormat turns down.
        const bool lastHalving = width < kMinHalvingSide || height < kMinHalvingSide;
        width /= 2;
        height /= 2;
        if (lastHalving || width == 0 || height == 0)
            break;
    }
}

ShadowMapJobHeader* StartShadowMapJob(const CullResults& results, const ActiveLight& light, const MinMaxAABB& receiverBounds)
{
    const Vector3f& lo = receiverBounds.m_Min;
    const Vector3f& hi = receiverBounds.m_Max;
    const float inf = std::numeric_limits<float>::infinity();
    // Bounds still at plus or minus infinity on all axes are empty: nothing receives shadows, so
    // no map is needed.
    if ((lo.x == inf && lo.y == inf && lo.z == inf) || (hi.x == -inf && hi.y == -inf && hi.z == -inf))
        return nullptr;
    const QualitySetting* quality = QualitySettings::CurrentLevel();
    ShadowCasterCullRecord* record = results.shadowCulling != nullptr ? GetShadowCulling(results)->Find(light) : nullptr;
    if (record == nullptr || quality == nullptr)
        return nullptr;
    // Culling fills the caster lists and counts, so the callbacks and the node preparation below
    // must wait for it.
    record->Wait();
    InvokeShadowCasterCallbacks(results.parameters, *record, *light.light);

    // Starts with the one reference that is handed to the caller on success; the failure path
    // below has to release it.
    auto* header = QuorlNew<ShadowMapJobHeader>(kMemTempJobAlloc, __FILE__, __LINE__, *light.light, receiverBounds, GetShadowCulling(results)->cullData);
    const ShadowCullData& cull = header->cullData;
    header->cascadesAllowed = TierUsesCascadedShadowMaps();
    SetupCascades(*header, ComputeShadowCascadeSplits(light.type, cull.orthographic, header->cascadesAllowed, *quality, cull.nearClip,
                                                      cull.shadowDistance));
    // The highest resolution, 3, gives a shift of 0, and resolution 0 gives 3, which is an eighth
    // of the full side.
    header->resolutionShift = kHighestShadowResolution - GetLightShadowResolution(*light.light, *quality);
    header->projectionMode = quality->shadowProjection;
    if (header->projectionMode == kShadowProjectionStableFit)
    {
        header->cameraProjection = cull.shadowProjection;
        header->cameraToWorld = cull.cameraToWorld;
    }
    header->qualityShadows = quality->shadows;
    header->shadowDistance = quality->shadowDistance;
    header->nearPlaneOffset = quality->shadowNearPlaneOffset;
    header->replacementShader = results.replacementShader;

    RenderNodePreparation* preparation = record->GetTotalCount() > 0 ? PrepareCasterNodes(results, *record, *header) : nullptr;
    const bool sized = preparation != nullptr && ChooseMapSizeAndFormat(*header, light);
    // Runs even when the size was turned down, because a started preparation must be finished
    // before the header and its nodes can be released. The node count is read only after it.
    FinishRenderNodes(preparation);
    if (!sized || header->nodes.GetNodeCount() == 0)
    {
        header->Release();
        return nullptr;
    }
    // Taken from the final size, after the budget may have halved the map.
    header->cascadeWidth = header->width / header->cascadeColumns;
    header->cascadeHeight = header->height / header->cascadeRows;
    // The job works on this header, so every field it reads must be set by now, and the main
    // thread must wait for the job before it reads the results.
    SubmitShadowMatricesJob(*header);
    return header;
}
