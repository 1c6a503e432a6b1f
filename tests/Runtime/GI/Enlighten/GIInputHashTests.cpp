/*
 * Checks the values from which GI inputs are judged changed or unchanged, and the conversions
 * applied before they are used. The hash tests alter one property at a time and state whether the
 * environment, material or light hash has to follow. The others cover which lights are gathered,
 * the angle, colour and falloff maths, which lights reach the update manager, and the cubes
 * captured for trilight and flat ambient. Scene objects come from GISceneObjects, while the hash
 * materials are made and freed by hand.
 */
#include "GIRuntimeTestSupport.h"
#include "GISceneTestSupport.h"

#include <cmath>

#include "Runtime/Core/Hash/SpookyHash.h"
#include "Runtime/GI/Enlighten/GIEnvironmentCapture.h"
#include "Runtime/GI/Enlighten/GIInputHashes.h"
#include "Runtime/GI/Enlighten/GILightRecords.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"

using GISceneTest::GISceneObjects;

namespace
{
// Rebuilds the expected hash independently. SpookyHash reads the two hash words as seeds and
// writes its result back to them, so the second call continues from the first and swapping the
// calls would give another value.
Hash128 HashOfIntensityAndConstant(float intensity)
{
    Hash128 hash;
    const uint32_t constant = 0x0C02C18A;
    SpookyHashV2Hash128(&intensity, 4, &hash.u64[0], &hash.u64[1]);
    SpookyHashV2Hash128(&constant, 4, &hash.u64[0], &hash.u64[1]);
    return hash;
}

// Makes a material without assigning a shader, so its saved properties are just what the test puts
// in. The caller has to free it with DestroyAndFree.
Material* MakeHashMaterial()
{
    return static_cast<Material*>(Object::Produce(Material::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
}
}

TEST(GIInputHashTest, EnvironmentHashFollowsTheAmbientMode)
{
    GISceneObjects scene;
    RenderSettings& settings = scene.Settings();
    settings.SetAmbient(RenderSettings::kAmbientFlat, ColorRGBAf(0.3f, 0.2f, 0.1f), ColorRGBAf(), ColorRGBAf());
    // The flat colour is not black here, so the invalid hash comes from the zero intensity alone.
    settings.SetAmbientIntensity(0.0f);
    EXPECT_FALSE(ComputeEnvironmentHash(settings).IsValid()) << "intensity 0 is no environment";

    // A black flat sky: only the intensity and the constant, whatever the other colours.
    settings.SetAmbientIntensity(1.5f);
    settings.SetAmbient(RenderSettings::kAmbientFlat, ColorRGBAf(0, 0, 0), ColorRGBAf(1, 0, 0), ColorRGBAf(0, 1, 0));
    EXPECT_EQ(ComputeEnvironmentHash(settings), HashOfIntensityAndConstant(1.5f));
    settings.SetAmbient(RenderSettings::kAmbientFlat, ColorRGBAf(0, 0, 0), ColorRGBAf(0, 0, 1), ColorRGBAf(1, 1, 1));
    EXPECT_EQ(ComputeEnvironmentHash(settings), HashOfIntensityAndConstant(1.5f));

    // Trilight: the ground colour alone changes it.
    settings.SetAmbient(RenderSettings::kAmbientTrilight, ColorRGBAf(0.5f, 0.5f, 0.5f), ColorRGBAf(0.2f, 0.2f, 0.2f), ColorRGBAf(0.1f, 0, 0));
    const Hash128 trilight = ComputeEnvironmentHash(settings);
    // Moves the same 0.1 from red to green, so the hash has to tell the channels apart and not
    // just their sum.
    settings.SetAmbient(RenderSettings::kAmbientTrilight, ColorRGBAf(0.5f, 0.5f, 0.5f), ColorRGBAf(0.2f, 0.2f, 0.2f), ColorRGBAf(0, 0.1f, 0));
    EXPECT_NE(ComputeEnvironmentHash(settings), trilight);
    EXPECT_TRUE(trilight.IsValid());
}

TEST(GIInputHashTest, MaterialHashIgnoresPropertyOrderAndTexturesButNotTiling)
{
    Material* first = MakeHashMaterial();
    Material* second = MakeHashMaterial();
    const int32_t colour = FastPropertyName::GetOrCreateID("_Color");
    const int32_t gloss = FastPropertyName::GetOrCreateID("_Glossiness");
    const int32_t mainTex = FastPropertyName::GetOrCreateID("_MainTex");
    first->GetSavedProperties().m_Colors[colour] = ColorRGBAf(1, 0, 0);
    first->GetSavedProperties().m_Floats[gloss] = 0.5f;
    first->GetSavedProperties().m_TexEnvs[mainTex] = SavedTexEnv { 11, Vector2f(1, 1), Vector2f(0, 0) };
    // Fills the second material in the reverse order and with texture 22 instead of 11, while
    // scale and offset stay the same.
    second->GetSavedProperties().m_TexEnvs[mainTex] = SavedTexEnv { 22, Vector2f(1, 1), Vector2f(0, 0) };
    second->GetSavedProperties().m_Floats[gloss] = 0.5f;
    second->GetSavedProperties().m_Colors[colour] = ColorRGBAf(1, 0, 0);
    EXPECT_EQ(ComputeMaterialHash(first), ComputeMaterialHash(second)) << "another texture alone does not count";
    second->GetSavedProperties().m_TexEnvs[mainTex].m_Offset = Vector2f(0.5f, 0);
    EXPECT_NE(ComputeMaterialHash(first), ComputeMaterialHash(second)) << "the texture's offset does";
    EXPECT_FALSE(ComputeMaterialHash(nullptr).IsValid());
    Object::DestroyAndFree(first);
    Object::DestroyAndFree(second);
}

TEST(GIInputHashTest, LightHashAndGathering)
{
    GISceneObjects scene;
    Light& sun = scene.MakeLight(kLightDirectional, Vector3f(0, 5, 0));
    Light& bulb = scene.MakeLight(kLightPoint, Vector3f(1, 1, 1));
    // Both hashes are taken before the moves below, which change position only and leave rotation
    // alone.
    const Hash128 sunHash = ComputeLightHash(sun);
    const Hash128 bulbHash = ComputeLightHash(bulb);
    GISceneObjects::TransformOf(sun).SetLocalPositionAndNotify(Vector3f(3, 9, -2));
    GISceneObjects::TransformOf(bulb).SetLocalPositionAndNotify(Vector3f(2, 1, 1));
    EXPECT_EQ(ComputeLightHash(sun), sunHash) << "a directional light moved without turning";
    EXPECT_NE(ComputeLightHash(bulb), bulbHash) << "a point light moved";

    struct Case
    {
        LightType type;
        int32_t lightmapping;
        bool gathered;
    };
    // The value 4 is gathered for a point light but not for an area light, so there the type alone
    // excludes it. The value 2 excludes even a point light.
    const Case cases[] = { { kLightPoint, 0, true }, { kLightPoint, 4, true }, { kLightPoint, 2, false }, { kLightArea, 4, false } };
    GISceneObjects only;
    // Filled in the order of cases, so made[i] belongs to cases[i].
    std::vector<Light*> made;
    for (const Case& c : cases)
        made.push_back(&only.MakeLight(c.type, Vector3f(), Quaternionf::Identity(), [&](SharedLightData& data) { data.lightmapping = c.lightmapping; }));
    dynamic_array<Light*> gathered(kMemTempAlloc);
    GatherGILights(gathered, kGIRealtimeBakeMask);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        // Searches for each light instead of comparing the whole list, because sun and bulb from
        // the first scene are still alive and may be gathered too.
        const bool found = std::find(gathered.begin(), gathered.end(), made[i]) != gathered.end();
        EXPECT_EQ(found, cases[i].gathered) << "case " << i;
    }
}

TEST(GILightRecordTest, ConversionsAndFalloff)
{
    // The angles go in as degrees and come out as radians: 90 degrees is pi / 2. The inner cone is
    // narrower, at about 71.4 degrees.
    EXPECT_NEAR(ComputeGISpotOuterAngle(90.0f), 1.5707963f, 1e-6f);
    EXPECT_NEAR(ComputeGISpotInnerAngle(90.0f), 1.2464f, 1e-4f);
    EXPECT_NEAR(ComputeGIBounceColour(ColorRGBAf(0.5f, 0.5f, 0.5f, 1), 1, 1).r, 0.2140f, 1e-4f);
    // Scaling comes before the conversion to linear, and results above 1 are not clamped: red is 1
    // x 2 = 2, and 2 to the power 2.2 is about 4.595. Green is 0.5 x 2 = 1, which the conversion
    // leaves at 1.
    const ColorRGBAf bright = ComputeGIBounceColour(ColorRGBAf(1, 0.5f, 0, 0.5f), 2.0f, 1.0f);
    EXPECT_NEAR(bright.r, 4.595f, 1e-3f);
    EXPECT_FLOAT_EQ(bright.g, 1.0f);
    EXPECT_FLOAT_EQ(bright.a, 1.0f) << "alpha only scaled";
    // The quaternion is a quarter turn about Y, which carries the forward axis from +Z to +X.
    const Vector3f forward = ComputeGIForwardAxis(Quaternionf(0, 0.70710678f, 0, 0.70710678f));
    EXPECT_NEAR(forward.x, 1.0f, 1e-6f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-6f);

    GIKit::LightFalloffTable table;
    FillGIFalloffTable(table);
    // Distances for entries 2 to 14, falling as the index rises: the table runs from the far end
    // of the range at 0 to the light itself at 15.
    const float distances[13] = { 0.68138516f, 0.53452247f, 0.44320264f, 0.37796447f, 0.32732683f, 0.2857143f, 0.25f,
                                  0.21821789f, 0.18898223f, 0.1611646f,  0.13363062f, 0.10482848f, 0.07142857f };
    EXPECT_EQ(table.GetValues()[0], 0.0f);
    EXPECT_EQ(table.GetValues()[1], 0.0f);
    EXPECT_EQ(table.GetValues()[15], 1.0f);
    for (int i = 0; i < 13; ++i)
    {
        // The curve works on the squared distance. Entry 8 has distance 0.25, so x = 0.0625 and
        // the expected value is 1 / (25 x 0.0625 + 1), about 0.390.
        const float x = distances[i] * distances[i];
        float expected = 1.0f / (25.0f * x + 1.0f);
        if (x >= 0.64000005f)
            expected *= (x - 0.64000005f) / -0.35999995f + 1.0f;
        EXPECT_FLOAT_EQ(table.GetValues()[i + 2], expected) << "entry " << i + 2;
    }
}

TEST(GILightRecordTest, AreaLightsAndLightsWithoutBounceAreNeverSent)
{
    GISceneObjects scene;
    GIKit::UpdateManagerProperties properties;
    // Makes the manager carry out commands without a worker thread, so the recorded list can be
    // read right after the calls.
    properties.m_RunSynchronously = 1;
    GIKit::MultithreadCpuUpdateManager manager(properties);
    GIRuntimeTest::Executed executed;
    manager.SetCommandRecorder(&executed);
    GIKit::LightFalloffTable falloff;
    Light& area = scene.MakeLight(kLightArea);
    Light& spot = scene.MakeLight(kLightSpot);
    EXPECT_FALSE(UpdateLight(GILightRecord { ComputeLightHash(area), area.GetInstanceID() }, area, falloff, &manager));
    // Without a manager the update reports false, even for a spot light that the next call
    // accepts.
    EXPECT_FALSE(UpdateLight(GILightRecord { ComputeLightHash(spot), spot.GetInstanceID() }, spot, falloff, nullptr));
    EXPECT_TRUE(UpdateLight(GILightRecord { ComputeLightHash(spot), spot.GetInstanceID() }, spot, falloff, &manager));
    // Of the three calls only the last may leave a command; the area light must not have queued
    // one.
    ASSERT_EQ(executed.size(), 1u);
    EXPECT_STREQ(executed[0].kind, "UpdateLight");
}

TEST(GIEnvironmentCaptureTest, TrilightAndFlatCubes)
{
    GISceneObjects scene;
    RenderSettings& settings = scene.Settings();
    constexpr int32_t kResolution = 8;
    // Starts at -1, a value neither capture should produce, so unwritten floats are noticed.
    std::vector<float> cube(kResolution * kResolution * 6 * 4, -1.0f);
    settings.SetAmbientIntensity(2.0f);
    settings.SetAmbient(RenderSettings::kAmbientTrilight, ColorRGBAf(1, 1, 1), ColorRGBAf(0.1f, 0.1f, 0.1f), ColorRGBAf(0, 0, 0));
    ASSERT_TRUE(CaptureEnvironment(settings, kResolution, cube.data()));
    const size_t faceFloats = kResolution * kResolution * 4;
    // +Y is the third face, floats 512 to 767. Every one must be 1, alpha included, so the
    // intensity of 2 does not push the white sky above 1.
    for (size_t i = 2 * faceFloats; i < 3 * faceFloats; ++i)
        ASSERT_FLOAT_EQ(cube[i], 1.0f) << "+Y float " << i;
    EXPECT_FLOAT_EQ(cube[3 * faceFloats], 0.0f) << "-Y is the black ground";

    // The other two colours are white and must not leak into a flat capture. The cube is reused,
    // so the ones left in +Y by the trilight run also have to be overwritten.
    settings.SetAmbient(RenderSettings::kAmbientFlat, ColorRGBAf(0, 0, 0), ColorRGBAf(1, 1, 1), ColorRGBAf(1, 1, 1));
    ASSERT_TRUE(CaptureEnvironment(settings, kResolution, cube.data()));
    for (size_t i = 0; i < cube.size(); ++i)
        ASSERT_FLOAT_EQ(cube[i], i % 4 == 3 ? 1.0f : 0.0f) << "float " << i;
    // A null target is refused with false.
    EXPECT_FALSE(CaptureEnvironment(settings, kResolution, nullptr));
}
