/*
 * Checks the shadow setup from map size to light matrices against results worked out by hand. The
 * earlier tests call free functions directly, while the matrix tests at the end need a whole job
 * header. For those, HeaderFixture turns a camera into cull data and builds the header,
 * UseCascades fills in splits and map layout for directional lights, then CopyShadowLight runs and
 * ComputeLightMatrices comes last. Light fields and transforms are set before CopyShadowLight.
 * Device capabilities are global state shared between tests, so the tests that change them hold a
 * CapabilitiesGuard.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <limits>

#include "Runtime/Graphics/QualitySetting.h"
#include "Runtime/Camera/Lights/SharedLightData.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/RenderLoops/ShadowCameraValues.h"
#include "Runtime/RenderLoops/ShadowMapJob.h"
#include "Runtime/RenderLoops/ShadowMapRendering.h"
#include "Runtime/RenderLoops/ShadowSupport.h"
#include "Runtime/Shaders/ShaderKeywordSet.h"

namespace shadowsetup
{
// Puts the device capabilities back after a test changed them.
class CapabilitiesGuard
{
public:
    // Copies the whole capabilities object, so a test may change several fields, and a failed
    // ASSERT that returns early still restores them through the destructor.
    CapabilitiesGuard() : m_Saved(GetDeviceCapabilities()) {}
    ~CapabilitiesGuard() { GetDeviceCapabilities() = m_Saved; }

private:
    DeviceCapabilities m_Saved;
};

// A perspective camera at the position looking along +z.
ShadowCullCamera PerspectiveCamera(const Vector3f& position, float nearClip, float farClip, float shadowDistance, int projectionMode)
{
    ShadowCullCamera camera;
    camera.position = position;
    camera.cameraToWorld.SetTranslate(position);
    // Camera space looks along -z. Negating this entry makes a point at camera z = -1 land one
    // unit in front of the position along world +z.
    camera.cameraToWorld.Get(2, 2) = -1.0f;
    camera.cameraToWorld.InvertFull(camera.worldToCamera);
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.0f, nearClip, farClip);
    // Clip = projection * worldToCamera, so a world point passes through the camera transform
    // first. The inverse above has to be ready before this product.
    MultiplyMatrices4x4(&projection, &camera.worldToCamera, &camera.worldToClip);
    camera.viewportWidth = camera.viewportHeight = 256.0f;
    // The clip planes are stored twice, as the culling range and as the planes the projection was
    // built with. Both pairs hold the same values here, matching the SetPerspective call.
    camera.nearClip = camera.projectionNear = nearClip;
    camera.farClip = camera.projectionFar = farClip;
    camera.fieldOfView = 60.0f;
    camera.aspect = 1.0f;
    camera.shadowDistance = shadowDistance;
    camera.projectionMode = projectionMode;
    return camera;
}

TEST(ShadowSetupTest, MapSizesFollowTheViewportTheLightAndTheResolution)
{
    struct Case
    {
        int32_t lightType;
        float screenFraction;
        int32_t shift;
        float videoMemoryMB;
        int32_t expected;
    };
    // Rows with the same light differ in shift or memory, so a wrong result points to one input. A
    // shift of 3 divides by 8: 4096 becomes 512 and 256 becomes 32. In the 0.001 row the size
    // before the shift is only about 2, so the lower bound of 16 decides.
    const Case cases[] = {
        {kLightDirectional, 1.0f, 0, 512.0f, 4096},  // nextPow2(1024 * 3.8 = 3891)
        {kLightDirectional, 1.0f, 0, 256.0f, 2048},  // capped below 480 MB
        {kLightDirectional, 1.0f, 3, 512.0f, 512},   // resolution Low
        {kLightSpot, 0.1f, 0, 512.0f, 256},          // 2 * 102.4 truncated to 204
        {kLightSpot, 0.1f, 3, 512.0f, 32},
        {kLightSpot, 0.001f, 3, 512.0f, 16},         // below 16
        {kLightPoint, 0.5f, 0, 256.0f, 512},         // 512 -> capped at 512 below 480 MB
        {kLightArea, 1.0f, 0, 512.0f, 128},
    };
    for (const Case& c : cases)
    {
        ShadowMapSizeInput input;
        input.lightType = c.lightType;
        input.viewportWidth = 1024.0f;
        input.viewportHeight = 768.0f;
        input.screenWidth = input.screenHeight = c.screenFraction;
        input.resolutionShift = c.shift;
        input.videoMemoryMB = c.videoMemoryMB;
        // Both device limits lie above the largest expected size, 4096, so they don't decide any
        // row.
        input.maxRenderTextureSize = 8192;
        input.maxCubeMapSize = 8192;
        EXPECT_EQ(ComputeShadowMapSize(input), c.expected) << "type " << c.lightType << " shift " << c.shift << " memory " << c.videoMemoryMB;
    }
}

TEST(ShadowSetupTest, FourCascadesSplitTheShadowDistanceAndUnusedEntriesGrow)
{
    QualitySetting quality;
    quality.shadowCascades = 4;
    quality.shadowCascade4Split = Vector3f(0.067f, 0.2f, 0.467f);
    // Each boundary is near + fraction * (distance - near). With 0.3 and 150 the span is 149.7, so
    // the first split is 0.3 + 0.067 * 149.7 = 10.3299 and the second 0.3 + 0.2 * 149.7 = 30.24.
    // Four cascades need five boundaries, the first being the near plane.
    const ShadowCascadeSplits four = ComputeShadowCascadeSplits(kLightDirectional, false, true, quality, 0.3f, 150.0f);
    EXPECT_EQ(four.count, 4);
    const float expected[] = {0.3f, 10.3299f, 30.24f, 70.2099f, 150.0f};
    for (int k = 0; k < 5; ++k)
        EXPECT_NEAR(four.distances[k], expected[k], 1e-3f) << k;

    // The quality setting still asks for four cascades; only the third argument differs, and it is
    // enough to bring the count down to one. Entries past the used ones grow by 1 % each, 150,
    // 151.5, 153.015 and so on, which keeps the boundaries strictly ascending.
    const ShadowCascadeSplits single = ComputeShadowCascadeSplits(kLightDirectional, false, false, quality, 0.3f, 150.0f);
    EXPECT_EQ(single.count, 1);
    EXPECT_FLOAT_EQ(single.distances[1], 150.0f);
    EXPECT_FLOAT_EQ(single.distances[2], 150.0f * 1.01f);
    EXPECT_FLOAT_EQ(single.distances[4], 150.0f * 1.01f * 1.01f * 1.01f);
    EXPECT_FLOAT_EQ(single.fractions[2], 1.01f);

    // A spot light, or an orthographic camera below, gets one cascade even when the third argument
    // allows more.
    const ShadowCascadeSplits spot = ComputeShadowCascadeSplits(kLightSpot, false, true, quality, 0.3f, 150.0f);
    EXPECT_EQ(spot.count, 1);
    const ShadowCascadeSplits orthographic = ComputeShadowCascadeSplits(kLightDirectional, true, true, quality, 0.3f, 150.0f);
    EXPECT_EQ(orthographic.count, 1);
}

TEST(ShadowSetupTest, TheMemoryBudgetHalvesAMapUntilItFits)
{
    int32_t width = 4096, height = 4096;
    // 4096 x 4096 with a 16-bit depth buffer takes far more than 30 % of 64 MB.
    FitShadowMapToBudget(width, height, kRTFormatShadowMap, false, 64.0f, 0);
    // A 16-bit depth buffer of 4096 x 4096 alone is 32 MB, against a limit of 0.3 * 64 = 19.2 MB,
    // so at least one halving has to happen. Both sides shrink together and the map stays square.
    EXPECT_LT(width, 4096);
    EXPECT_EQ(width, height);
    // Sizes are compared in kilobytes: the limit is 64 * 1024 * 0.3, truncated to 19660.
    EXPECT_LT(GetRenderTextureMemorySize(width, height, 1, kRTFormatShadowMap, kDepthFormat16, kTexDim2D, false) / 1024,
              int64_t(64 * 1024 * 0.3f));
    // One step larger must not fit. Together with the check above, this proves that the halving
    // stopped at the first size within the budget rather than going too far.
    EXPECT_GE(GetRenderTextureMemorySize(width * 2, height * 2, 1, kRTFormatShadowMap, kDepthFormat16, kTexDim2D, false) / 1024,
              int64_t(64 * 1024 * 0.3f));

    // The sides differ on purpose: a map that already fits must keep its own width and height
    // instead of being made square.
    int32_t fits = 256, fitsHeight = 128;
    FitShadowMapToBudget(fits, fitsHeight, kRTFormatShadowMap, false, 4096.0f, 0);
    EXPECT_EQ(fits, 256);
    EXPECT_EQ(fitsHeight, 128);
}

TEST(ShadowSetupTest, PointLightsNeedCubeTargetsAndAFloatFormat)
{
    // The guard has to be constructed before the first change, because it saves what it finds at
    // that moment. The reference below writes straight into the global object.
    CapabilitiesGuard guard;
    DeviceCapabilities& caps = GetDeviceCapabilities();
    caps.hasRenderToTexture = true;
    caps.maxCubeMapSize = 2048;
    caps.isEs20Level = false;
    caps.hasShadowSamplers = true;
    // Starts with no format supported, whatever the device reports. The steps that follow build on
    // each other, so their order matters: every expectation holds for the capabilities gathered up
    // to that point.
    for (bool& supported : caps.renderTextureFormatSupported)
        supported = false;
    caps.renderTextureFormatSupported[kRTFormatARGB32] = true;
    EXPECT_EQ(ChooseShadowMapFormat(kLightPoint), -1) << "no float format";
    caps.renderTextureFormatSupported[15] = true;
    EXPECT_EQ(ChooseShadowMapFormat(kLightPoint), 15) << "RHalf";
    caps.renderTextureFormatSupported[14] = true;
    EXPECT_EQ(ChooseShadowMapFormat(kLightPoint), 14) << "RFloat first";
    // Formats 14 and 15 are still marked as supported here, so this shows that the ES 2 level
    // overrides the float formats instead of merely filling in for them.
    caps.isEs20Level = true;
    EXPECT_EQ(ChooseShadowMapFormat(kLightPoint), kRTFormatARGB32) << "depth in colour on OpenGL ES 2";
    // Without cube targets a point light has no format at all, while the directional and spot
    // lights below are unaffected, since they don't render to a cube.
    caps.maxCubeMapSize = 0;
    EXPECT_EQ(ChooseShadowMapFormat(kLightPoint), -1) << "no cube targets";
    EXPECT_EQ(ChooseShadowMapFormat(kLightDirectional), kRTFormatShadowMap);
    caps.hasShadowSamplers = false;
    EXPECT_EQ(ChooseShadowMapFormat(kLightSpot), kRTFormatDepth);
}

TEST(ShadowSetupTest, CameraValuesMatchHandComputedVectors)
{
    EXPECT_FLOAT_EQ(ComputeShadowSphereFactor(true, 60.0f), 0.4f);
    // 0.4 * (1 - 60 / 180) is about 0.267: a wider view gives a smaller factor. At 200 degrees the
    // same formula would be negative, so the next line expects it to stop at 0. With the flag
    // true, the angle plays no part.
    EXPECT_FLOAT_EQ(ComputeShadowSphereFactor(false, 60.0f), 0.4f * (1.0f - 60.0f / 180.0f));
    EXPECT_FLOAT_EQ(ComputeShadowSphereFactor(false, 200.0f), 0.0f);

    ShadowCameraView camera{Vector3f(1.0f, 2.0f, 3.0f), Vector3f(0.0f, 0.0f, 1.0f), false, 90.0f, 100.0f, kShadowProjectionStableFit};
    float distance = 0.0f, radius = 0.0f;
    // Factor 0.4 * 0.5 = 0.2: the centre 8 ahead of the camera, radius 32.
    const Vector4f stable = ComputeShadowFadeCenterAndType(camera, 40.0f, distance, radius);
    // The radius is what is left of the distance behind the centre: 40 - 8 = 32. The centre's z is
    // the camera's 3 plus 8, giving 11. A w of 1 marks the sphere type, and the close fit below
    // has 0.
    EXPECT_FLOAT_EQ(distance, 40.0f);
    EXPECT_FLOAT_EQ(radius, 32.0f);
    EXPECT_FLOAT_EQ(stable.z, 11.0f);
    EXPECT_FLOAT_EQ(stable.w, 1.0f);
    camera.projectionMode = kShadowProjectionCloseFit;
    const Vector4f close = ComputeShadowFadeCenterAndType(camera, 400.0f, distance, radius);
    // Close fit measures from the camera itself: x stays at 1 and the radius equals the whole
    // distance. That distance is min(400, 100), as the camera's far clip is 100.
    EXPECT_FLOAT_EQ(distance, 100.0f) << "the far plane limits the distance";
    EXPECT_FLOAT_EQ(radius, 100.0f);
    EXPECT_FLOAT_EQ(close.x, 1.0f);
    EXPECT_FLOAT_EQ(close.w, 0.0f);

    // Band 8: y = 100 / 40, z = 1 / 8, w = -(32 - 8) / 8.
    const Vector4f data = ComputeLightShadowData(100.0f, 0.75f, 40.0f, 32.0f);
    // x is one minus the strength, 1 - 0.75 = 0.25. Taken as a line, d * z + w is 0 at d = 24 and
    // reaches 1 at d = 32, which is the band of 8 that ends at the radius.
    EXPECT_FLOAT_EQ(data.x, 0.25f);
    EXPECT_FLOAT_EQ(data.y, 2.5f);
    EXPECT_FLOAT_EQ(data.z, 0.125f);
    EXPECT_FLOAT_EQ(data.w, -3.0f);
    const Vector4f none = ComputeLightShadowData(100.0f, 1.0f, 40.0f, 0.0f);
    EXPECT_EQ(none.y, std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(none.z, 0.0f);
    EXPECT_FLOAT_EQ(none.w, 1.0f);
}

TEST(ShadowSetupTest, ShadowKeywordsFollowTheLightAndTheCollection)
{
    struct Case
    {
        int32_t lightType, shadowType, projection;
        bool screen, soft;
        std::vector<int> on;
    };
    // Soft needs both a soft light and the soft flag: the third row has only the flag and the
    // fourth only the light, so neither turns it on. Split spheres go with projection 1 on the
    // directional light; the point and spot rows have the same projection and don't get them.
    const Case cases[] = {
        {kLightPoint, kShadowTypeSoft, 1, false, true, {kKeywordShadowsCube, kKeywordShadowsSoft}},
        {kLightDirectional, kShadowTypeSoft, 1, true, true, {kKeywordShadowsScreen, kKeywordShadowsSoft, kKeywordShadowsSplitSpheres}},
        {kLightDirectional, kShadowTypeHard, 0, false, true, {kKeywordShadowsDepth}},
        {kLightSpot, kShadowTypeSoft, 1, false, false, {kKeywordShadowsDepth}},
    };
    for (const Case& c : cases)
    {
        ShaderKeywordSet keywords;
        // Setting all the bits first gives the clear something to remove in its range, and lets
        // keyword 4 show that bits outside the range survive.
        keywords.words[0] = ~uint64_t(0);
        ClearShadowKeywords(keywords);
        for (int k = kKeywordShadowsDepth; k <= kKeywordShadowsSingleCascade; ++k)
            EXPECT_FALSE(keywords.IsEnabled(k));
        EXPECT_TRUE(keywords.IsEnabled(4)) << "other keywords stay";
        SetShadowKeywords(keywords, c.lightType, c.shadowType, c.projection, c.screen, c.soft);
        for (int k = kKeywordShadowsDepth; k <= kKeywordShadowsSplitSpheres; ++k)
        {
            // Compares the whole range and not just the listed keywords, so a keyword turned on by
            // mistake fails as well as one that is missing.
            const bool expected = std::find(c.on.begin(), c.on.end(), k) != c.on.end();
            EXPECT_EQ(keywords.IsEnabled(k), expected) << "light " << c.lightType << " keyword " << k;
        }
    }
}

TEST(ShadowSetupTest, OneCascadeTurnsOnTheSingleCascadeKeywordWithUnitScales)
{
    Matrix4x4f matrices[4];
    for (Matrix4x4f& m : matrices)
        m.SetScale(Vector3f(0.25f, 0.25f, 0.25f));
    // Only the first two entries bound the single cascade. The rest grow by about 1 %, in the form
    // ComputeShadowCascadeSplits gives to unused entries.
    const float distances[5] = {0.3f, 20.0f, 20.2f, 20.4f, 20.6f};
    const Vector4f spheres[4];
    BuiltinShaderState builtins;
    builtins.Reset();
    ShaderKeywordSet keywords;
    SetCascadedShadowParams(CascadedShadowParams{matrices, 1, distances, spheres}, builtins, keywords);
    EXPECT_TRUE(keywords.IsEnabled(kKeywordShadowsSingleCascade));
    // The same keyword set goes through both calls, so with two cascades the function must
    // actively turn off what the first call turned on.
    SetCascadedShadowParams(CascadedShadowParams{matrices, 2, distances, spheres}, builtins, keywords);
    EXPECT_FALSE(keywords.IsEnabled(kKeywordShadowsSingleCascade));
}

TEST(ShadowSetupTest, ScreenSpaceShadowsNeedSoftShadowsADistanceAndNoOpenGLES2)
{
    CapabilitiesGuard guard;
    GetDeviceCapabilities().isEs20Level = false;
    // The one combination that passes. Each refusal below changes exactly one of its conditions:
    // the first argument, the distance or the ES 2 level.
    EXPECT_TRUE(CanUseScreenSpaceShadows(2, 40.0f));
    EXPECT_FALSE(CanUseScreenSpaceShadows(1, 40.0f));
    EXPECT_FALSE(CanUseScreenSpaceShadows(2, 0.0f));
    GetDeviceCapabilities().isEs20Level = true;
    EXPECT_FALSE(CanUseScreenSpaceShadows(2, 40.0f));
}

TEST(ShadowSetupTest, CasterDrawKeysOrderTwoSidedLastThenMaterialMeshAndDepth)
{
    // The key's fields from the top: bit 63 for two-sided, bits 32 to 62 for the material, bits 16
    // to 31 for the mesh, and the depth below. Comparing keys as plain integers therefore sorts by
    // these fields in turn.
    EXPECT_EQ(MakeShadowCasterDrawKey(true, 0, 0, 0.0f), uint64_t(1) << 63);
    EXPECT_EQ(MakeShadowCasterDrawKey(false, 0xFFFFFFFFu, 0, 0.0f), uint64_t(0x7FFFFFFF) << 32) << "31 bits of the material";
    // Mesh numbers that differ by a multiple of 65536 give the same field, so the key groups draws
    // but doesn't identify a mesh.
    EXPECT_EQ(MakeShadowCasterDrawKey(false, 0, 0x12345, 0.0f), uint64_t(0x2345) << 16) << "16 bits of the mesh";
    EXPECT_EQ(MakeShadowCasterDrawKey(false, 0, 0, 1.0f), uint64_t(16383));
    EXPECT_EQ(MakeShadowCasterDrawKey(false, 0, 0, 2.0f), uint64_t(16383)) << "depth clamped";
    EXPECT_EQ(MakeShadowCasterDrawKey(false, 0, 0, -1.0f), uint64_t(0));
    // 0.5 * 16383 = 8191.5, truncated rather than rounded.
    EXPECT_EQ(MakeShadowCasterDrawKey(false, 0, 0, 0.5f), uint64_t(8191));
    EXPECT_LT(MakeShadowCasterDrawKey(false, 2, 0, 1.0f), MakeShadowCasterDrawKey(false, 3, 0, 0.0f)) << "material before depth";
}

TEST(ShadowSetupTest, CasterJobCountsSplitPointLightsByFaces)
{
    // The point light results 1, 2, 3 and 6 divide the six cube faces evenly, so 3 jobs take two
    // faces each. A directional light isn't bound to this. The last argument limits the count: the
    // same 300 casters go from 3 jobs to 1 when it drops from 8 to 1.
    EXPECT_EQ(ComputeShadowCasterJobCount(kLightPoint, 300, 2), 2);
    EXPECT_EQ(ComputeShadowCasterJobCount(kLightPoint, 256, 2), 1);
    EXPECT_EQ(ComputeShadowCasterJobCount(kLightPoint, 400, 4), 3);
    EXPECT_EQ(ComputeShadowCasterJobCount(kLightPoint, 800, 8), 6);
    EXPECT_EQ(ComputeShadowCasterJobCount(kLightDirectional, 300, 8), 3);
    EXPECT_EQ(ComputeShadowCasterJobCount(kLightDirectional, 300, 1), 1);
}

// A header for a light and a camera, with the casters' bounds given directly.
struct HeaderFixture
{
    explicit HeaderFixture(int32_t lightType) : light(SharedLightData::Create(kMemTempAlloc))
    {
        light->type = lightType;
    }
    // The header was built from the light and the cull data, so it is released while both are
    // still alive: the light goes next, and members are destroyed after this body. The header
    // stays null if Make never ran.
    ~HeaderFixture()
    {
        if (header != nullptr)
            header->Release();
        light->Release();
    }
    // Call it once per fixture, after setting the camera up: the fixture keeps a single header
    // pointer and releases that one. The returned reference is valid only as long as the fixture.
    ShadowMapJobHeader& Make(const ShadowCullCamera& camera, const MinMaxAABB& receivers)
    {
        BuildShadowCullData(camera, cull);
        header = QuorlNew<ShadowMapJobHeader>(kMemTempJobAlloc, __FILE__, __LINE__, *light, receivers, cull);
        return *header;
    }

    SharedLightData* light;
    ShadowCullData cull;
    ShadowMapJobHeader* header = nullptr;
};

// Needs a header from Make, since the splits start at its near clip and end at its shadow
// distance. Two cascades lie side by side in a map of half height, four form a 2 x 2 grid, so
// tiles stay square: size 1024 gives a 1024 x 512 map for two and 1024 x 1024 for four, both with
// 512 x 512 tiles.
void UseCascades(ShadowMapJobHeader& header, int count, int size)
{
    QualitySetting quality;
    quality.shadowCascades = count;
    const ShadowCascadeSplits splits =
        ComputeShadowCascadeSplits(kLightDirectional, false, true, quality, header.cullData.nearClip, header.cullData.shadowDistance);
    header.cascadeCount = splits.count;
    std::copy(splits.distances, splits.distances + 5, header.splitDistances);
    std::copy(splits.fractions, splits.fractions + 5, header.splitFractions);
    header.cascadeColumns = count == 1 ? 1 : 2;
    header.cascadeRows = count == 4 ? 2 : 1;
    header.width = size;
    header.height = count == 2 ? size / 2 : size;
    header.cascadeWidth = header.width / header.cascadeColumns;
    header.cascadeHeight = header.height / header.cascadeRows;
}

// A light shining straight down.
void PointDown(SharedLightData& light)
{
    // The columns are the light's axes in world space. Right stays +x, and right x up = forward
    // still holds with the new axes, so the matrix remains a pure rotation without mirroring.
    Matrix4x4f localToWorld = Matrix4x4f::Identity();
    localToWorld.Get(1, 1) = 0.0f, localToWorld.Get(2, 1) = 1.0f;   // up = +z
    localToWorld.Get(1, 2) = -1.0f, localToWorld.Get(2, 2) = 0.0f;  // forward = -y
    Matrix4x4f worldToLocal;
    localToWorld.InvertFull(worldToLocal);
    light.SetTransformMatrices(localToWorld, worldToLocal);
}

TEST(ShadowMatricesTest, PointLightFacesUseTheShadowNearPlaneAndAGrownRange)
{
    HeaderFixture fixture(kLightPoint);
    fixture.light->range = 5.0f;
    fixture.light->shadows.nearPlane = 0.2f;
    ShadowMapJobHeader& header = fixture.Make(PerspectiveCamera(Vector3f(), 0.3f, 100.0f, 40.0f, 0), MinMaxAABB());
    CopyShadowLight(header);
    ComputeLightMatrices(header);
    for (int face = 0; face < kShadowCubeFaceCount; ++face)
    {
        const Matrix4x4f& p = header.faceProjections[face];
        // A GL perspective's depth row: (f + n) / (n - f) and 2 f n / (n - f).
        const float n = p.Get(2, 3) / (p.Get(2, 2) - 1.0f);
        const float f = p.Get(2, 3) / (p.Get(2, 2) + 1.0f);
        EXPECT_NEAR(n, 0.2f, 1e-4f) << face;
        EXPECT_NEAR(f, 5.05f, 1e-3f) << face;
    }
    EXPECT_EQ(header.faceDirections[0], Vector3f(1.0f, 0.0f, 0.0f));
}

TEST(ShadowMatricesTest, TwoCascadesLieSideBySideAndAnEmptyCascadeBorrowsTheFirstValidMatrix)
{
    HeaderFixture fixture(kLightDirectional);
    PointDown(*fixture.light);
    // Receivers only far away: with close fit the first cascade's slice holds none of them.
    const MinMaxAABB receivers(Vector3f(-5.0f, -1.0f, 30.0f), Vector3f(5.0f, 0.0f, 38.0f));
    ShadowMapJobHeader& header = fixture.Make(PerspectiveCamera(Vector3f(0.0f, 2.0f, 0.0f), 0.3f, 100.0f, 40.0f, kShadowProjectionCloseFit),
                                              receivers);
    header.projectionMode = kShadowProjectionCloseFit;
    UseCascades(header, 2, 1024);
    CopyShadowLight(header);
    header.visibleCasterBounds = MinMaxAABB(Vector3f(-1.0f, 0.0f, 32.0f), Vector3f(1.0f, 1.0f, 34.0f));
    ComputeLightMatrices(header);
    // The remaining checks depend on this state, so they stop here if the first cascade caught a
    // receiver or the second has no fit.
    ASSERT_FALSE(header.cascades[0].valid);
    ASSERT_TRUE(header.cascades[1].valid);
    const Matrix4x4f& fit = header.cascades[1].worldToShadow;
    for (int c = 0; c < 4; ++c)
    {
        // The second tile is the right half of the map: x' = 0.5 * x + 0.5 * w sends 0..1 to
        // 0.5..1. The y row is unchanged because a single row of tiles fills the full height.
        EXPECT_NEAR(header.worldToShadow[1].Get(0, c), 0.5f * fit.Get(0, c) + 0.5f * fit.Get(3, c), 1e-5f) << "x moves by half";
        EXPECT_NEAR(header.worldToShadow[1].Get(1, c), fit.Get(1, c), 1e-5f);
    }
    // Entry 0 belongs to the empty cascade, 2 and 3 lie past the count. A tolerance of 0 asks for
    // the very matrix of cascade 1, tile offset included.
    for (int k : {0, 2, 3})
        EXPECT_TRUE(CompareApproximately(header.worldToShadow[k], header.worldToShadow[1], 0.0f)) << k;
}

TEST(ShadowMatricesTest, StableFitKeepsTheEyeOnTheTexelGridAsTheCameraMoves)
{
    for (float offset : {0.0f, 0.013f, 0.37f})
    {
        HeaderFixture fixture(kLightDirectional);
        PointDown(*fixture.light);
        const ShadowCullCamera camera = PerspectiveCamera(Vector3f(offset, 2.0f, 0.0f), 0.3f, 100.0f, 20.0f, kShadowProjectionStableFit);
        ShadowMapJobHeader& header = fixture.Make(camera, MinMaxAABB(Vector3f(-10, -1, 0), Vector3f(10, 0, 20)));
        header.projectionMode = kShadowProjectionStableFit;
        Matrix4x4f projection;
        // Repeats the angle, aspect and clip planes that PerspectiveCamera is given above; the two
        // must change together, or the header would describe a different camera.
        projection.SetPerspective(60.0f, 1.0f, 0.3f, 100.0f);
        header.cameraProjection = projection;
        header.cameraToWorld = camera.cameraToWorld;
        UseCascades(header, 1, 512);
        CopyShadowLight(header);
        header.visibleCasterBounds = MinMaxAABB(Vector3f(-1.0f, 0.0f, 4.0f), Vector3f(1.0f, 1.0f, 6.0f));
        ComputeLightMatrices(header);
        const ShadowCascadeInfo& cascade = header.cascades[0];
        ASSERT_TRUE(cascade.valid);
        const Vector3f eye = cascade.lightToWorld.GetPosition();
        // PointDown leaves the light's right axis on world x, so eye.x divided by the texel size
        // counts texels along it. A whole number means that the eye moves in texel steps, whatever
        // the camera's offset.
        const double onRight = double(eye.x) / double(cascade.texelSizeX);
        EXPECT_NEAR(onRight, std::round(onRight), 1e-2) << "offset " << offset;
        // The map's 512 texels span the sphere's diameter: a radius of 8 would give texels of 16 /
        // 512 = 0.03125.
        EXPECT_NEAR(cascade.sphereRadius * 2.0f / 512.0f, cascade.texelSizeX, 1e-5f);
    }
}
}
