#pragma once
#include <cstdint>

#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Jobs/JobTypes.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/Core/Threads/ThreadSharedObject.h"
#include "Runtime/Image/RenderTextureFormat.h"
#include "Runtime/RenderLoops/ShadowCasterCulling.h"
#include "Runtime/RenderLoops/ShadowSupport.h"

class Shader;
class SharedMaterialData;
struct ActiveLight;
struct CullResults;
struct QualitySetting;
namespace Glazework
{
class Pass;
}

// A renderer that casts into the map: its node, the cascades it draws into (bit k: cascade k) and
// its shadow-caster passes [firstPass, endPass) in the header's pass list.
struct ShadowCaster
{
    int32_t nodeIndex;
    const AABB* worldBounds;
    float lodFade;
    uint32_t cascadeMask;
    int64_t firstPass;
    int64_t endPass;
};

struct ShadowCasterPass
{
    int32_t materialSlot;
    int32_t subShaderIndex;
    Shader* shader;
    const SharedMaterialData* material;
    Glazework::Pass* pass;
    int32_t passIndex;
};

// One directional cascade's fit.
struct ShadowCascadeInfo
{
    bool valid = false;
    Matrix4x4f lightToWorld = Matrix4x4f::Identity();
    Matrix4x4f worldToView = Matrix4x4f::Identity();
    Matrix4x4f projection = Matrix4x4f::Identity();
    Matrix4x4f viewProjection = Matrix4x4f::Identity();
    // Before the atlas offset.
    Matrix4x4f worldToShadow = Matrix4x4f::Identity();
    Vector3f sphereCenter;
    float sphereRadius = -1e9f;
    float texelSizeX = 0.0f;
    float texelSizeY = 0.0f;
    float nearDistance = 0.0f;
    float farDistance = 0.0f;
    float nearPlane = 0.0f;
    float farPlane = 0.0f;
};

constexpr int kShadowCubeFaceCount = 6;

// Everything one light's shadow map needs for one camera render: made by StartShadowMapJob on the
// main thread, filled by the matrices job, read by the drawing and the receivers. One reference
// is the render loop's; the last release frees it.
class ShadowMapJobHeader : public ThreadSharedObject
{
public:
    ShadowMapJobHeader(SharedLightData& light, const MinMaxAABB& receivers, const ShadowCullData& cull);
    ~ShadowMapJobHeader() override;
    void Release() override;

    SharedLightData* light;
    MinMaxAABB receiverBounds;
    int32_t projectionMode = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool cube = false;
    int32_t resolutionShift = 0;
    float nearPlaneOffset = 0.0f;
    RenderTextureFormat format = kRTFormatShadowMap;
    Matrix4x4f cameraProjection = Matrix4x4f::Identity();
    Matrix4x4f cameraToWorld = Matrix4x4f::Identity();
    MinMaxAABB visibleCasterBounds;
    ShadowCullData cullData;
    Shader* replacementShader = nullptr;
    dynamic_array<ShadowCaster> casters{kMemTempJobAlloc};
    dynamic_array<ShadowCasterPass> casterPasses{kMemTempJobAlloc};
    int32_t lightType = 1;
    float lightRange = 0.0f;
    int32_t shadowType = 0;
    float bias = 0.0f;
    float normalBias = 0.0f;
    float lightNearPlane = 0.0f;
    Vector3f lightPosition;
    Vector3f lightDirection = Vector3f(0.0f, 0.0f, 1.0f);
    RenderNodeQueue nodes{kMemTempJobAlloc};
    Matrix4x4f worldToShadow[kMaxShadowCascades] = {};
    JobSetHandle job;
    ShadowCascadeInfo cascades[kMaxShadowCascades];
    Vector4f splitSpheres[kMaxShadowCascades];
    float splitDistances[kMaxShadowCascades + 1] = {};
    float splitFractions[kMaxShadowCascades + 1] = {};
    int32_t cascadeColumns = 1;
    int32_t cascadeRows = 1;
    int32_t cascadeWidth = 0;
    int32_t cascadeHeight = 0;
    int32_t cascadeCount = 1;
    Matrix4x4f faceViews[kShadowCubeFaceCount];
    Matrix4x4f faceProjections[kShadowCubeFaceCount];
    Vector3f faceDirections[kShadowCubeFaceCount];
    Matrix4x4f spotView = Matrix4x4f::Identity();
    Matrix4x4f spotProjection = Matrix4x4f::Identity();
    bool cascadesAllowed = false;
    int32_t qualityShadows = 0;
    float shadowDistance = 0.0f;
};

// The light's own shadow resolution, else the quality level's.
int32_t GetLightShadowResolution(const SharedLightData& light, const QualitySetting& quality);

// Cascade count and split distances and fractions (five each; unused entries grow by 1.01).
struct ShadowCascadeSplits
{
    int32_t count = 1;
    float distances[kMaxShadowCascades + 1] = {};
    float fractions[kMaxShadowCascades + 1] = {};
};
ShadowCascadeSplits ComputeShadowCascadeSplits(int32_t lightType, bool orthographic, bool cascadesAllowed, const QualitySetting& quality,
                                              float nearClip, float shadowDistance);

// What decides a map's size.
struct ShadowMapSizeInput
{
    int32_t lightType = 1;
    float viewportWidth = 0.0f;
    float viewportHeight = 0.0f;
    // The light's on-screen extent as viewport fractions.
    float screenWidth = 1.0f;
    float screenHeight = 1.0f;
    int32_t resolutionShift = 0;
    float videoMemoryMB = 0.0f;
    int32_t maxRenderTextureSize = 0;
    int32_t maxCubeMapSize = 0;
};
int32_t ComputeShadowMapSize(const ShadowMapSizeInput& input);
// The map's format, or -1 when the device cannot hold the light's map.
RenderTextureFormat ChooseShadowMapFormat(int32_t lightType);
// Halves the map until it takes less than 30 % of the free video memory.
void FitShadowMapToBudget(int32_t& width, int32_t& height, RenderTextureFormat format, bool cube, float videoMemoryMB,
                          int64_t usedBytes);

// Hands the light's caster lists with the scene to the engine-wide callbacks that come before shadow
// casters, then its casters, by renderer type, to the callbacks of each type that has any, with the
// current camera and the light's world-to-light matrix.
void InvokeShadowCasterCallbacks(const SceneCullingParameters& parameters, const ShadowCasterCullRecord& record,
                                 const SharedLightData& light);

// Starts the light's shadow map for the receivers: null (nothing logged) when the light gets none.
ShadowMapJobHeader* StartShadowMapJob(const CullResults& results, const ActiveLight& light, const MinMaxAABB& receiverBounds);

// The matrices job's work, run on the calling thread (the job function calls it): the light's
// values, the casters and their passes, then the light's matrices.
void ComputeShadowMatrices(ShadowMapJobHeader& header);
// Copies the light's position, direction, range, shadow type and biases into the header.
void CopyShadowLight(ShadowMapJobHeader& header);
// The cascades, cube faces or spot view once the casters and their bounds are known.
void ComputeLightMatrices(ShadowMapJobHeader& header);
void SubmitShadowMatricesJob(ShadowMapJobHeader& header);
// Drops the cascade bits of casters that cannot reach a cascade.
void ComputeCasterCascadeMasks(ShadowMapJobHeader& header, const Vector3f& right, const Vector3f& up);
