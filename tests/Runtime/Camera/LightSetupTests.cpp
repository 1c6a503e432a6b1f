/*
 * Feeds hand-made lights to the pass set-up functions and reads back the built-in vectors,
 * matrices, keywords and properties they leave behind. Lights come from MakeSetupLight, which
 * files them in an ActiveLights list, and the results land in a SetupTarget that starts from reset
 * built-ins. Two tests plant stale state or run the set-up twice, to show what it clears and what
 * it leaves alone. The last tests cover the distance falloff and the shadow map cache, which need
 * no target.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Camera/Lights/ActiveLights.h"
#include "Runtime/Camera/Lights/ForwardLights.h"
#include "Runtime/Camera/Lights/LightSetup.h"
#include "Runtime/Camera/Cameras/ShadowMapCache.h"
#include "Runtime/Camera/Lights/SharedLightData.h"
#include "Runtime/GfxDevice/BuiltinShaderState.h"
#include "Runtime/Graphics/BuiltinTextureContents.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/ShaderKeywordSet.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"

namespace
{
// Built-in vector indices the set-up writes, by their place in the device's table.
constexpr int kSetupLightColor0 = 0;
constexpr int kSetupLightPosition0 = 8;
constexpr int kSetupLightAtten0 = 24;
constexpr int kSetupVertexLightParams = 32;
// Here one vector serves four lights, a component each, so light 2 is read from z; the colour,
// position and attenuation bases above take one vector per light, base plus slot.
constexpr int kSetupFourLightPosX0 = 75;
constexpr int kSetupFourLightAtten0 = 78;
constexpr int kSetupWorldToLight = 14;
constexpr int kSetupKeywordDirectional = 1;
constexpr int kSetupKeywordPoint = 3;
constexpr int kSetupKeywordSpot = 0;
constexpr int kSetupKeywordVertexLights = 21;

// The derived values are computed after type, range and angle are set, because they are worked out
// from them. The returned data is a separate allocation, so it stays valid while the list grows.
SharedLightData& MakeSetupLight(ActiveLights& lights, int32_t type, float range, float spotAngle = 30.0f)
{
    SharedLightData* data = SharedLightData::Create(kMemTempAlloc);
    data->type = type;
    data->range = range;
    data->spotAngle = spotAngle;
    data->ComputeDerived();
    ActiveLight& active = lights.lights.emplace_back();
    active.light = data;
    active.type = type;
    active.fade = 1.0f;
    return *data;
}

struct SetupTarget
{
    BuiltinShaderState builtins;
    ShaderKeywordSet keywords;
    ShaderPropertySheet properties{kMemTempAlloc};
    LightPassTarget Target() { return LightPassTarget{builtins, keywords, properties}; }

    SetupTarget() { builtins.Reset(); }
};
}

TEST(LightSetupTest, WorldToLightMapsTheLightVolumeToUnitSpace)
{
    ActiveLights lights;
    Matrix4x4f matrix;
    ASSERT_TRUE(ComputeWorldToLight(MakeSetupLight(lights, kLightPoint, 4.0f), matrix));
    EXPECT_FLOAT_EQ(matrix.Get(0, 0), 0.25f);
    EXPECT_FLOAT_EQ(matrix.Get(2, 2), 0.25f);

    ASSERT_TRUE(ComputeWorldToLight(MakeSetupLight(lights, kLightSpot, 1.0f, 90.0f), matrix));
    // A 90 degree cone has a half angle of 45 degrees with tangent 1, so w becomes 2 * 1 * z; the
    // constant term is 0, which makes w zero at the light itself.
    EXPECT_NEAR(matrix.Get(3, 2), 2.0f, 1e-5f);
    EXPECT_EQ(matrix.Get(3, 3), 0.0f);

    EXPECT_FALSE(ComputeWorldToLight(MakeSetupLight(lights, kLightDirectional, 1.0f), matrix));
    EXPECT_FALSE(ComputeWorldToLight(MakeSetupLight(lights, kLightArea, 1.0f), matrix));
}

TEST(LightSetupTest, ADirectionalLightWithoutCookieSetsOnlyItsKeywordAndColour)
{
    ActiveLights lights;
    SetupTarget target;
    // The identity matrix must survive, since a directional light has no world-to-light matrix to
    // write, while the stale point keyword must be cleared.
    target.builtins.matrices[kSetupWorldToLight] = Matrix4x4f::Identity();
    target.keywords.Enable(kSetupKeywordPoint);
    SetupLightForPass(MakeSetupLight(lights, kLightDirectional, 1.0f), target.Target(), nullptr, LightFallbackTextures(), 0.5f);
    EXPECT_TRUE(target.keywords.IsEnabled(kSetupKeywordDirectional));
    EXPECT_FALSE(target.keywords.IsEnabled(kSetupKeywordPoint));
    EXPECT_EQ(target.builtins.matrices[kSetupWorldToLight].Get(0, 0), 1.0f);
    EXPECT_EQ(target.properties.FindTextureValueOffset(FastPropertyName("_LightTexture0").index), -1);
    EXPECT_FLOAT_EQ(target.builtins.vectors[35].x, 0.5f);
}

TEST(LightSetupTest, TwoForwardVertexLightsLeaveTheOtherSlotsDark)
{
    ActiveLights lights;
    MakeSetupLight(lights, kLightPoint, 5.0f);
    MakeSetupLight(lights, kLightPoint, 10.0f);
    dynamic_array<uint8_t> blocks(kMemTempAlloc);
    const ForwardLightEntry list[] = {{0, 0.5f}, {1, 0.4f}};
    ForwardLightsSettings settings;
    AssignForwardLights(blocks, list, 2, lights, AABB(), 0, false, settings);
    SetupTarget target;
    SetupForwardBaseLights(GetForwardLightsBlock(blocks, 0), target.Target(), LightFallbackTextures());
    const Vector4f& attenuation = target.builtins.vectors[kSetupFourLightAtten0];
    // Attenuation is 25 / range²: 25 / 25 = 1 and 25 / 100 = 0.25. Unused slots hold 1, so it is
    // their black colour that keeps them dark.
    EXPECT_FLOAT_EQ(attenuation.x, 1.0f);
    EXPECT_FLOAT_EQ(attenuation.y, 0.25f);
    EXPECT_EQ(attenuation.z, 1.0f);
    EXPECT_EQ(attenuation.w, 1.0f);
    EXPECT_EQ(target.builtins.vectors[kSetupFourLightPosX0].z, 0.0f);
    EXPECT_EQ(target.builtins.vectors[kSetupLightColor0 + 2].x, 0.0f);
    EXPECT_EQ(target.builtins.vectors[kSetupLightColor0 + 0].x, 1.0f);
    EXPECT_TRUE(target.keywords.IsEnabled(kSetupKeywordVertexLights));
    EXPECT_EQ(target.builtins.vectors[35].x, 0.0f);
}

TEST(LightSetupTest, VertexLitPassesTakeEightLightsInViewSpace)
{
    ActiveLights lights;
    for (int i = 0; i < 10; ++i)
        MakeSetupLight(lights, i == 0 ? kLightSpot : kLightPoint, 2.0f, 90.0f);
    std::vector<const ActiveLight*> pointers;
    for (const ActiveLight& light : lights.lights)
        pointers.push_back(&light);
    SetupTarget target;
    target.builtins.matrices[0] = Matrix4x4f::Identity();
    SetupVertexLitLights(10, pointers.data(), target.builtins, target.keywords);
    EXPECT_EQ(target.builtins.vectors[kSetupVertexLightParams].x, 8.0f);
    // x is cos(45°) = 0.7071, the cut-off at half the angle; y is 1 / (cos(22.5°) - cos(45°)) = 1
    // / 0.2168, the scale of the fade between inner and outer cone; z is 25 / range² and w is
    // range². A point light's cut-off of -1 lets every direction through.
    const Vector4f& spot = target.builtins.vectors[kSetupLightAtten0];
    EXPECT_NEAR(spot.x, 0.7071f, 1e-4f);
    EXPECT_NEAR(spot.y, 4.6131f, 1e-3f);
    EXPECT_FLOAT_EQ(spot.z, 25.0f / 4.0f);
    EXPECT_FLOAT_EQ(spot.w, 4.0f);
    EXPECT_EQ(target.builtins.vectors[kSetupLightAtten0 + 1].x, -1.0f);
    EXPECT_EQ(target.builtins.vectors[kSetupLightPosition0].w, 1.0f);
    EXPECT_TRUE(target.keywords.IsEnabled(kSetupKeywordSpot));
    EXPECT_FALSE(target.keywords.IsEnabled(kSetupKeywordPoint));

    // Slot 5 was filled by the call before, so a shorter list must blank it. With the spot light
    // left out, the point keyword takes over.
    SetupVertexLitLights(2, pointers.data() + 1, target.builtins, target.keywords);
    EXPECT_EQ(target.builtins.vectors[kSetupLightColor0 + 5].x, 0.0f);
    EXPECT_EQ(target.builtins.vectors[kSetupLightPosition0 + 5].z, 1.0f);
    EXPECT_TRUE(target.keywords.IsEnabled(kSetupKeywordPoint));
}

TEST(LightSetupTest, TheAttenuationCurveFadesOutOverTheLastFifthOfTheRange)
{
    EXPECT_FLOAT_EQ(AttenuationCurve(0.0f), 1.0f);
    // The argument is squared distance over squared range, so 0.64 is 80 % of the range. Up to
    // there the value is 1 / (1 + 25x), here 1 / 17; beyond it a factor falls linearly to 0: at
    // 0.82 it is 0.18 / 0.36 = 0.5, over 1 + 20.5 = 21.5.
    EXPECT_FLOAT_EQ(AttenuationCurve(0.64f), 1.0f / 17.0f);
    EXPECT_NEAR(AttenuationCurve(0.82f), 0.5f / 21.5f, 1e-6f);
    EXPECT_EQ(AttenuationCurve(1.0f), 0.0f);
    EXPECT_EQ(AttenuationCurve(1.2f), 0.0f);
}

namespace
{
// The release callback carries no state of its own, so it records into this static list, which
// outlives a test and has to be cleared before use.
std::vector<RenderTexture*>& ReturnedShadowMaps()
{
    static std::vector<RenderTexture*> returned;
    return returned;
}
void RecordReturnedShadowMap(RenderTexture& texture)
{
    ReturnedShadowMaps().push_back(&texture);
}
}

TEST(LightSetupTest, ASecondShadowMapForOneLightIsDiscarded)
{
    ShadowMapCache cache;
    ShadowMapCacheEntry first, second;
    first.shadowMap = reinterpret_cast<RenderTexture*>(uintptr_t(16));
    second.shadowMap = reinterpret_cast<RenderTexture*>(uintptr_t(32));
    first.cascadeCount = 2;
    cache.Insert(7, first);
    cache.Insert(7, second);
    ASSERT_NE(cache.Find(7), nullptr);
    // The first entry for a key wins; a later one neither replaces it nor is passed to the release
    // callback.
    EXPECT_EQ(cache.Find(7)->shadowMap, first.shadowMap);
    EXPECT_EQ(cache.Find(8), nullptr);
    ReturnedShadowMaps().clear();
    cache.ReleaseAll(&RecordReturnedShadowMap);
    EXPECT_EQ(ReturnedShadowMaps(), std::vector<RenderTexture*>{first.shadowMap});
    EXPECT_TRUE(cache.IsEmpty());
}
