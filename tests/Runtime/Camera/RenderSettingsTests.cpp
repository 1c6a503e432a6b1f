/*
 * Checks the scene's render settings: how fog, ambient light, reflections and halo strength reach
 * the device, the global keywords and the shared lighting values, and how stored data is read,
 * upgraded, clamped and written. Most tests make a settings object outside the manager table and
 * call its apply functions by hand. Reacting to a scene change is different: the object does that
 * only once it is installed in the table. Expected probes are built with the same spherical
 * harmonics calls on colours converted to linear space.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "LightTestSupport.h"
#include "Runtime/Camera/Cameras/BuiltinStateValues.h"
#include "Runtime/Camera/Lights/LightManager.h"
#include "Runtime/Camera/Probes/ReflectionProbes.h"
#include "Runtime/Camera/Settings/RenderSettings.h"
#include "Runtime/Camera/Lights/SceneLightingValues.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/GfxDevice/ColorSpaceConversion.h"
#include "Runtime/Shaders/ShaderKeywordMap.h"
#include "Runtime/Shaders/ShaderPassContext.h"
#include "TestSupport/ObjectStreams.h"
#include "TestSupport/StoredObjects.h"

namespace
{
// Render settings made for one test (outside the manager table unless installed), on the light
// test's device, with the manager-table slot cleared again afterwards.
class RenderSettingsTest : public lighttest::LightTest
{
protected:
    // Empties the table slot before the base teardown, so the global table does not go on pointing
    // at an object that belonged to this test.
    void TearDown() override
    {
        GetManagerTable().Set(RenderSettings::kManagerTableSlot, nullptr);
        LightTest::TearDown();
    }

    // Makes a settings object with default values and registers it with the fixture through Keep.
    // The cast relies on the class id passed to Produce. The object is not put into the manager
    // table; a test that needs that does it itself.
    RenderSettings& MakeSettings()
    {
        Object* settings = Keep(Object::Produce(RenderSettings::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        settings->ResetToDefaults();
        return *static_cast<RenderSettings*>(settings);
    }

    // Reads the value back from the device's built-in state, so a check covers the whole way from
    // the settings to the device.
    static Vector4f Builtin(const char* name) { return GetBuiltinVector(GetMainGfxDevice().GetBuiltinState(), name); }
    static bool KeywordOn(const char* name)
    {
        return GetGlobalShaderPassContext().keywords.IsEnabled(ShaderKeywordMap::GetOrCreate(name));
    }
    // Compares each component with the tolerance of EXPECT_FLOAT_EQ, since several expected values
    // are products or quotients that need not match to the last bit.
    static void ExpectVector(const Vector4f& actual, const Vector4f& expected, const std::string& what)
    {
        EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
        EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
        EXPECT_FLOAT_EQ(actual.z, expected.z) << what;
        EXPECT_FLOAT_EQ(actual.w, expected.w) << what;
    }
    static void ExpectProbe(const SphericalHarmonicsL2& actual, const SphericalHarmonicsL2& expected, const char* what)
    {
        for (int i = 0; i < SphericalHarmonicsL2::kFloatCount; ++i)
            EXPECT_FLOAT_EQ(actual.sh[i], expected.sh[i]) << what << " coefficient " << i;
    }
};

// The settings hold colours in gamma space while the probes are built from linear ones. Alpha is
// carried over unconverted.
ColorRGBAf LinearOf(const ColorRGBAf& color)
{
    return ColorRGBAf(GammaToLinearSpace(color.r), GammaToLinearSpace(color.g), GammaToLinearSpace(color.b), color.a);
}
}

TEST_F(RenderSettingsTest, FogModesSetTheFogVectorsAndExactlyTheirKeyword)
{
    struct Case
    {
        const char* what;
        bool enabled;
        int32_t mode;
        float start, end, density;
        Vector4f start4, end4, density4, params;
        const char* keyword;
    };
    const float d = 0.25f;
    // For linear fog the last two parameters are -1 / (end - start) and end / (end - start). With
    // 10 and 110 that is -0.01 and 1.1, so distance x -0.01 + 1.1 runs from 1 at the start to 0 at
    // the end. When start and end nearly coincide, as with 50 and 50.00005, both are expected to
    // be 0 instead of a huge quotient. The exponential modes leave them at 0 as well.
    const Case cases[] = {
        {"fog off", false, 1, 10, 110, d, {10000, 10000, 10000, 10000}, {20000, 20000, 20000, 20000}, {0, 0, 0, 0}, {0, 0, 0, 0}, nullptr},
        {"linear 10..110", true, 1, 10, 110, d, {10, 10, 10, 10}, {110, 110, 110, 110}, {d, d, d, d},
         {d * 1.2011224f, d * 1.442695f, -0.01f, 1.1f}, "FOG_LINEAR"},
        {"linear with equal start and end", true, 1, 50, 50.00005f, d, {50, 50, 50, 50}, {50.00005f, 50.00005f, 50.00005f, 50.00005f},
         {d, d, d, d}, {d * 1.2011224f, d * 1.442695f, 0, 0}, "FOG_LINEAR"},
        {"exponential", true, 2, 10, 110, d, {10, 10, 10, 10}, {110, 110, 110, 110}, {d, d, d, d},
         {d * 1.2011224f, d * 1.442695f, 0, 0}, "FOG_EXP"},
        {"exponential squared", true, 3, 10, 110, d, {10, 10, 10, 10}, {110, 110, 110, 110}, {d, d, d, d},
         {d * 1.2011224f, d * 1.442695f, 0, 0}, "FOG_EXP2"},
    };
    RenderSettings& settings = MakeSettings();
    for (const Case& c : cases)
    {
        // SetFog stores the values, and ApplyFog sends them to the device and sets the keywords.
        settings.SetFog({c.enabled, c.mode, ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f), c.start, c.end, c.density});
        settings.ApplyFog();
        ExpectVector(Builtin("quorl_FogStart"), c.start4, c.what);
        ExpectVector(Builtin("quorl_FogEnd"), c.end4, c.what);
        ExpectVector(Builtin("quorl_FogDensity"), c.density4, c.what);
        ExpectVector(Builtin("quorl_FogParams"), c.params, c.what);
        // Looks at all three keywords in each row. The rows share one global keyword set, so a
        // keyword left on by the row before would be caught.
        for (const char* keyword : {"FOG_LINEAR", "FOG_EXP", "FOG_EXP2"})
            EXPECT_EQ(KeywordOn(keyword), c.keyword != nullptr && std::string(c.keyword) == keyword) << c.what << " " << keyword;
    }
}

TEST_F(RenderSettingsTest, FogAmountIsExponentialSquaredWhateverTheModeAndZeroWithFogOff)
{
    RenderSettings& settings = MakeSettings();
    settings.SetFog({true, RenderSettings::kFogLinear, ColorRGBAf(), 0.0f, 100.0f, 0.1f});
    // Density 0.1 times distance 10 is 1, whose square gives 1 - exp(-1), about 0.63. The linear
    // range of 0 to 100 would have given 0.1.
    EXPECT_FLOAT_EQ(settings.CalculateFogAmount(10.0f), 1.0f - std::exp(-1.0f));
    // With fog off the applied mode reads 0, although linear was the mode set before.
    settings.SetUseFog(false);
    EXPECT_EQ(settings.CalculateFogAmount(10.0f), 0.0f);
    EXPECT_EQ(settings.GetAppliedFogMode(), 0);
}

TEST_F(RenderSettingsTest, TheAmbientProbeComesFromTheColoursOrTheStoredProbeByMode)
{
    const ColorRGBAf sky(0.4f, 0.5f, 0.6f, 1.0f);
    const ColorRGBAf equator(0.2f, 0.2f, 0.3f, 1.0f);
    const ColorRGBAf ground(0.1f, 0.05f, 0.0f, 1.0f);
    SphericalHarmonicsL2 constantSky;
    constantSky.AddAmbientLight(LinearOf(sky));
    SphericalHarmonicsL2 gradient;
    // The trilight probe is the equator colour from all around plus the difference to the sky from
    // above and to the ground from below. A difference may be negative: the ground's red of 0.1 is
    // below the equator's 0.2, so that light takes red away.
    const ColorRGBAf s = LinearOf(sky), e = LinearOf(equator), g = LinearOf(ground);
    gradient.AddAmbientLight(e);
    gradient.AddDirectionalLight(Vector3f(0, 1, 0), ColorRGBAf(s.r - e.r, s.g - e.g, s.b - e.b, 0));
    gradient.AddDirectionalLight(Vector3f(0, -1, 0), ColorRGBAf(g.r - e.r, g.g - e.g, g.b - e.b, 0));
    SphericalHarmonicsL2 stored;
    // Gives each coefficient its own value, from 0.01 up to 0.27, so that mixed-up coefficients do
    // not compare equal.
    for (int i = 0; i < SphericalHarmonicsL2::kFloatCount; ++i)
        stored.sh[i] = 0.01f * float(i + 1);

    RenderSettings& settings = MakeSettings();
    // Set once ahead of the loop. It is there in all four modes, yet only the custom mode may let
    // it through.
    settings.SetAmbientProbe(stored);
    // The expected probes are held by reference to the locals above, which outlive the table.
    // Skybox mode shares the flat result, because with no skybox the sky colour is used.
    const struct
    {
        int32_t mode;
        const SphericalHarmonicsL2& expected;
        const char* what;
    } cases[] = {
        {RenderSettings::kAmbientSkybox, constantSky, "skybox mode without a skybox"},
        {RenderSettings::kAmbientFlat, constantSky, "flat"},
        {RenderSettings::kAmbientTrilight, gradient, "trilight"},
        {RenderSettings::kAmbientCustom, stored, "custom"},
    };
    for (const auto& c : cases)
    {
        settings.SetAmbient(c.mode, sky, equator, ground);
        // SetAmbient changes the inputs; this call computes the probe and also publishes it to the
        // scene lighting values, so both places are compared.
        settings.UpdateAmbientProbe();
        ExpectProbe(settings.GetEffectiveAmbientProbe(), c.expected, c.what);
        ExpectProbe(GetSceneLightingValues().ambientProbe, c.expected, c.what);
    }
}

TEST_F(RenderSettingsTest, OlderDataIsBroughtUpToTheCurrentMeaning)
{
    // The colour space, mode and version choose the conversion; the remaining fields are the
    // results expected after reading, not the stored input.
    struct Case
    {
        const char* what;
        int16_t version;
        int32_t colorSpace;
        int32_t mode;
        float intensity;
        float reflection;
        ColorRGBAf sky;
    };
    // The stored intensity is 0.5 and the reflection intensity 0.8 in all rows. Below version 7
    // the colours are multiplied by the intensity, alpha included: 0.4 x 0.5 = 0.2 with alpha 0.5.
    // Version 5 in linear space first converts the intensity in mode 0 but not in mode 1. The
    // reflection intensity is converted in the version 1 and 5 rows and kept from version 6 on.
    // Version 7 is taken as stored.
    const Case cases[] = {
        {"version 1 ambient light, scaled by the intensity", 1, 0, 3, 0.5f, LinearToGammaSpace(0.8f), ColorRGBAf(0.1f, 0.1f, 0.1f, 0.5f)},
        {"version 5 linear converts the intensity", 5, 1, 0, LinearToGammaSpace(0.5f), LinearToGammaSpace(0.8f),
         ColorRGBAf(0.4f * LinearToGammaSpace(0.5f), 0.4f * LinearToGammaSpace(0.5f), 0.4f * LinearToGammaSpace(0.5f), LinearToGammaSpace(0.5f))},
        {"version 5 trilight keeps the intensity", 5, 1, 1, 0.5f, LinearToGammaSpace(0.8f), ColorRGBAf(0.2f, 0.2f, 0.2f, 0.5f)},
        {"version 6 scales the colours", 6, 1, 0, 0.5f, 0.8f, ColorRGBAf(0.2f, 0.2f, 0.2f, 0.5f)},
        {"version 7 is current", 7, 1, 0, 0.5f, 0.8f, ColorRGBAf(0.4f, 0.4f, 0.4f, 1.0f)},
    };
    for (const Case& c : cases)
    {
        // Holds the colour space of this row until the end of the loop body, so it covers both the
        // reading and the probe update.
        const lighttest::FixedColorSpaceFacts colorSpace(c.colorSpace);
        // Mode 3 is what reading version 1 data should produce, so that row stores mode 0 and
        // leaves the change to the upgrade.
        const std::string mode = std::to_string(c.mode == 3 ? 0 : c.mode);
        const std::string ambient = c.version == 1 ? R"({"r": 0.2, "g": 0.2, "b": 0.2, "a": 1})" : R"({"r": 0.4, "g": 0.4, "b": 0.4, "a": 1})";
        StoredObject stored = DescribeStored("RenderSettings", R"({"m_AmbientSkyColor": )" + ambient + R"(, "m_AmbientIntensity": 0.5,
                                                                  "m_ReflectionIntensity": 0.8, "m_AmbientMode": )" + mode + "}");
        // The version sits in the root node of the type tree, where the reader finds which
        // upgrades to apply.
        stored.tree.GetNode(0).m_Version = c.version;
        // Version 1 knew the colour under another name. Renaming the field in the tree makes the
        // reader go through that older name.
        if (c.version == 1)
            RenameStoredField(stored.tree, "m_AmbientSkyColor", "m_AmbientLight");
        RenderSettings& settings = MakeSettings();
        ASSERT_TRUE(ReadStored(settings, stored)) << c.what;
        EXPECT_FLOAT_EQ(settings.GetAmbientSkyColor().r, c.sky.r) << c.what;
        EXPECT_FLOAT_EQ(settings.GetAmbientSkyColor().a, c.sky.a) << c.what;
        EXPECT_EQ(settings.GetAmbientMode(), c.mode) << c.what;
        EXPECT_FLOAT_EQ(settings.GetAmbientIntensity(), c.intensity) << c.what;
        EXPECT_FLOAT_EQ(settings.GetReflectionIntensity(), c.reflection) << c.what;
        // An empty stored probe contributes nothing, so the result compared below has to come from
        // the colours.
        settings.SetAmbientProbe(SphericalHarmonicsL2());
        settings.UpdateAmbientProbe();
        if (c.version == 1)
        {
            // Three equal colours in flat mode: a constant probe of the (scaled) colour.
            SphericalHarmonicsL2 expected;
            expected.AddAmbientLight(LinearOf(c.sky));
            ExpectProbe(settings.GetEffectiveAmbientProbe(), expected, c.what);
        }
    }
}

TEST_F(RenderSettingsTest, ConsistencyClampsOutOfRangeValues)
{
    RenderSettings& settings = MakeSettings();
    // The fog end lies before the start, and the other values are below or above their ranges.
    StoredObject stored = DescribeStored("RenderSettings", R"({"m_ReflectionBounces": 0, "m_DefaultReflectionResolution": 1,
                                                              "m_LinearFogStart": 10, "m_LinearFogEnd": 5, "m_FogDensity": 2, "m_HaloStrength": -1})");
    ASSERT_TRUE(ReadStored(settings, stored));
    // Called by hand after reading. The upper limit for bounces needs a second object, as one
    // field cannot be too low and too high at once.
    settings.CheckConsistency();
    StoredObject high = DescribeStored("RenderSettings", R"({"m_ReflectionBounces": 9})");
    RenderSettings& other = MakeSettings();
    ASSERT_TRUE(ReadStored(other, high));
    other.CheckConsistency();

    EXPECT_EQ(settings.GetReflectionBounces(), 1);
    EXPECT_EQ(other.GetReflectionBounces(), 5);
    EXPECT_EQ(settings.GetHaloStrength(), 0.0f);
    // Also sends the fog to the device, since the values are read back without a call to ApplyFog.
    // The end of 5 becomes the start plus 0.01, so 10.01, and the density of 2 becomes 1.
    settings.SetUseFog(true);
    EXPECT_FLOAT_EQ(Builtin("quorl_FogEnd").x, 10.01f);
    EXPECT_FLOAT_EQ(Builtin("quorl_FogDensity").x, 1.0f);
    const dynamic_array<uint8_t> bytes = objectstreams::WriteNative(settings);
    int32_t resolution = 0;
    // The resolution is checked in the written stream, where its four bytes begin at offset 144.
    // The stored 1 has been raised to 2.
    std::memcpy(&resolution, bytes.data() + 144, 4);
    EXPECT_EQ(resolution, 2);
}

TEST_F(RenderSettingsTest, TheStreamIs316BytesInTheStoredOrderAndRoundTrips)
{
    RenderSettings& settings = MakeSettings();
    SphericalHarmonicsL2 probe;
    // Each coefficient holds its own index, so a wrong offset in the stream shows up as a
    // different number.
    for (int i = 0; i < SphericalHarmonicsL2::kFloatCount; ++i)
        probe.sh[i] = float(i);
    settings.SetAmbientProbe(probe);
    settings.SetFog({true, RenderSettings::kFogLinear, ColorRGBAf(0.1f, 0.2f, 0.3f, 1.0f), 5.0f, 50.0f, 0.02f});
    const dynamic_array<uint8_t> bytes = objectstreams::WriteNative(settings);
    ASSERT_EQ(bytes.size(), 316u);
    EXPECT_EQ(bytes[0], 1);
    float value = 0;
    // The probe starts at byte 168 with four bytes for each coefficient, which puts the last one,
    // 26, at 168 + 104 = 272. The bytes are copied into a float because the buffer is an array of
    // bytes.
    std::memcpy(&value, bytes.data() + 168 + 4 * 26, 4);
    EXPECT_EQ(value, 26.0f);
    std::memcpy(&value, bytes.data() + 28, 4);
    EXPECT_EQ(value, 5.0f);

    const TypeTree tree = objectstreams::BuildTree(settings);
    // The field names pad the index to two places, hence the blank in the name with 0 and none in
    // the one with 26. A result equal to the node count would mean that the name was not found.
    const size_t first = FindStoredField(tree, "sh[ 0]");
    ASSERT_LT(first, tree.GetNodeCount());
    // The first coefficient comes directly after its parent in the tree, so the node before it
    // carries the type name.
    EXPECT_STREQ(tree.GetTypeText(first - 1), "SphericalHarmonicsL2");
    EXPECT_LT(FindStoredField(tree, "sh[26]"), tree.GetNodeCount());

    RenderSettings& copy = MakeSettings();
    ASSERT_TRUE(objectstreams::ReadWith<StreamReadTransfer>(copy, bytes.data(), bytes.size()));
    // Writing the copy again and comparing the bytes covers all the fields in the stream without
    // naming them.
    const dynamic_array<uint8_t> again = objectstreams::WriteNative(copy);
    EXPECT_TRUE(std::equal(again.begin(), again.end(), bytes.begin(), bytes.end()));
}

TEST_F(RenderSettingsTest, TheSunIsTheStoredLightElseTheBrightestDirectionalLight)
{
    RenderSettings& settings = MakeSettings();
    EXPECT_EQ(settings.GetSun(), nullptr);
    // Starts out as the weaker of two directional lights, so it can become the sun only by being
    // stored as such.
    Light& dim = MakeLight(kLightDirectional, Vector3f(), Quaternionf::Identity(), [](SharedLightData& data) { data.intensity = 0.5f; });
    Light& bright = MakeLight(kLightDirectional, Vector3f(), Quaternionf::Identity(), [](SharedLightData& data) { data.intensity = 2.0f; });
    EXPECT_EQ(settings.GetSun(), &bright);
    // The stored reference is an instance id. It takes precedence over the brighter light as soon
    // as it is set.
    settings.SetSun(PPtr<Light>(dim.GetInstanceID()));
    EXPECT_EQ(settings.GetSun(), &dim);
}

TEST_F(RenderSettingsTest, OnlyTheSettingsInTheManagerTableApplyThemselves)
{
    // Applies default settings by hand, which puts the device in a state whose fog density is not
    // 0.5 before the checks below.
    MakeSettings().ApplyFog();
    RenderSettings& loaded = MakeSettings();
    loaded.SetFog({true, RenderSettings::kFogExponential, ColorRGBAf(), 0.0f, 300.0f, 0.5f});
    // Neither loading nor the scene change may send the 0.5 to the device while the object is
    // outside the table.
    loaded.OnPostLoad(0);
    EXPECT_NE(Builtin("quorl_FogDensity").x, 0.5f);
    GlobalCallbacks::Get().activeSceneChanged.Invoke(0, 1);
    EXPECT_NE(Builtin("quorl_FogDensity").x, 0.5f);

    // The same event now takes effect, and the table entry is the one thing that has changed.
    // TearDown empties the slot again.
    GetManagerTable().Set(RenderSettings::kManagerTableSlot, &loaded);
    GlobalCallbacks::Get().activeSceneChanged.Invoke(0, 1);
    EXPECT_EQ(Builtin("quorl_FogDensity").x, 0.5f);
    EXPECT_TRUE(KeywordOn("FOG_EXP"));
}

TEST_F(RenderSettingsTest, ApplyingPushesTheStrengthsAndTheDefaultReflection)
{
    RenderSettings& settings = MakeSettings();
    // An intensity of 0.5 with an empty cubemap reference, so the default reflection has no custom
    // texture behind it.
    settings.SetReflection(1, 0.5f, PPtr<Cubemap>());
    settings.ApplyRenderSettings();
    ASSERT_NE(ReflectionProbes::Get(), nullptr);
    EXPECT_EQ(ReflectionProbes::Get()->GetDefaultReflectionIntensity(), 0.5f);
    const ReflectionProbeBlend& blend = ReflectionProbes::Get()->GetDefaultBlend();
    EXPECT_EQ(blend.blendFactor, 0.0f);
    // The default entry's box is infinite, so it has no edge that a renderer could lie beyond.
    EXPECT_TRUE(std::isinf(blend.entries[1].box.m_Extent.x));
    // This 0.5 was not set in the test; it is the default halo strength that MakeSettings left in
    // the object.
    EXPECT_EQ(GetSceneLightingValues().haloStrength, 0.5f);
    // No skybox: the indirect specular colour is black with alpha 1, and ambient reaches the device.
    EXPECT_EQ(settings.GetIndirectSpecularColor().a, 1.0f);
    // Ambient colours reach the device through this separate call. The sky value of 0.212 checked
    // last is again a default from MakeSettings.
    settings.SetupAmbient();
    ExpectVector(Builtin("glstate_lightmodel_ambient"), settings.GetLightmodelAmbient(), "half the sky colour");
    EXPECT_FLOAT_EQ(Builtin("quorl_AmbientSky").x, 0.212f);
}
