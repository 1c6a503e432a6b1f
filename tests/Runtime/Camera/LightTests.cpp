/*
 * Checks the Light component on real game objects: its defaults, clamping, place in the manager,
 * halo, stored form and animation binding. Lights are built through the LightTest fixture, which
 * sets their fields before activation and destroys the objects after the test. Settings live in a
 * reference-counted shared block: GetSharedData reads it, while GetWritableData changes fields
 * directly and leaves clamping to a later CheckConsistency. The registration test swaps in a
 * recording module and the upgrade test fixes the colour space, because their outcomes depend on
 * that global state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "LightTestSupport.h"
#include "Runtime/Camera/Effects/HaloManager.h"
#include "Runtime/Camera/Lights/LightManager.h"
#include "Runtime/Camera/Lights/LightPropertyBinding.h"
#include "Runtime/GfxDevice/GfxDeviceHostFacts.h"
#include "Runtime/Camera/Lights/LightBindings.h"
#include "Runtime/Objects/IAnimation.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/GfxDevice/ColorSpaceConversion.h"

using lighttest::FixedColorSpaceFacts;
using lighttest::LightTest;

namespace
{
// Collects the lights in the manager's own order, which the tests compare; returning true keeps
// the walk going.
std::vector<const Light*> LightsInManager()
{
    std::vector<const Light*> lights;
    LightManager::Get()->GetLights().ForEach([&](Light& light) {
        lights.push_back(&light);
        return true;
    });
    return lights;
}

// Receives the bindings the light registers as the animation module would.
class RecordingAnimationModule : public IAnimation
{
public:
    // RegisterPropertyBinding is the call under test; this one and the next just answer with a
    // failure and a null fence.
    bool MapBonesToSkeleton(const Component&, const uint32_t*, int32_t, uint16_t*) override { return false; }
    JobSetHandle* GetAnimatorJobFence(Component&) override { return nullptr; }
    void RegisterPropertyBinding(int classID, int customKind, IAnimationBinding* binding) override
    {
        registeredClassID = classID;
        registeredKind = customKind;
        registered = binding;
    }
    int registeredClassID = 0;
    int registeredKind = 0;
    IAnimationBinding* registered = nullptr;
};
}

TEST_F(LightTest, ANewLightIsAWhitePointLightOfRangeTen)
{
    const Light& light = MakeLight(kLightPoint);
    const SharedLightData& data = light.GetSharedData();
    EXPECT_EQ(data.type, kLightPoint);
    EXPECT_EQ(data.color.r, 1.0f);
    EXPECT_EQ(data.color.a, 1.0f);
    EXPECT_EQ(data.intensity, 1.0f);
    EXPECT_EQ(data.range, 10.0f);
    EXPECT_EQ(data.spotAngle, 30.0f);
    EXPECT_EQ(data.cookieSize, 10.0f);
    EXPECT_EQ(data.shadows.type, 0);
    EXPECT_EQ(data.shadows.resolution, -1);
    EXPECT_EQ(data.shadows.strength, 1.0f);
    EXPECT_FLOAT_EQ(data.shadows.bias, 0.05f);
    EXPECT_FLOAT_EQ(data.shadows.normalBias, 0.4f);
    EXPECT_FLOAT_EQ(data.shadows.nearPlane, 0.2f);
    EXPECT_EQ(data.cullingMask, 0xFFFFFFFFu);
    EXPECT_EQ(data.lightmapping, 4);
    EXPECT_EQ(data.renderMode, 0);
    EXPECT_EQ(data.bakedIndex, -1);
    EXPECT_EQ(light.GetBounceIntensity(), 1.0f);
    // The cotangent is of half the default spot angle: cot(15°) = 3.732. The area range is the
    // value ComputeAreaLightRange gives for a 1 by 1 area at intensity 1.
    EXPECT_NEAR(data.spotCotangent, 3.7320507f, 1e-5f);
    EXPECT_NEAR(data.areaRange, 7.0533681f, 1e-5f);
}

TEST_F(LightTest, ValidationClampsEverySettingIntoItsRange)
{
    // A case spoils raw fields through change, which bypasses the light's setters, and holds then
    // looks at what CheckConsistency made of them. The lambdas capture nothing, so they convert to
    // plain function pointers.
    struct Case
    {
        const char* what;
        void (*change)(SharedLightData&);
        bool (*holds)(const SharedLightData&);
    };
    // The near plane lies between 1 % of the range and 10, so a range of 5 gives a floor of 0.05.
    // Range has to be clamped before it: with -3 left in place the floor would be -0.03, and a
    // near plane of -1 would end there instead of at 0. Lightmapping keeps 1 and 2 but turns 3 and
    // 8 into 4, and type 7 ends as the area light.
    const Case cases[] = {
        {"spot angle 200", [](SharedLightData& d) { d.spotAngle = 200.0f; }, [](const SharedLightData& d) { return d.spotAngle == 179.0f; }},
        {"spot angle 0.5", [](SharedLightData& d) { d.spotAngle = 0.5f; }, [](const SharedLightData& d) { return d.spotAngle == 1.0f; }},
        {"spot angle 0", [](SharedLightData& d) { d.spotAngle = 0.0f; }, [](const SharedLightData& d) { return d.spotAngle == 1.0f; }},
        {"spot angle 180", [](SharedLightData& d) { d.spotAngle = 180.0f; }, [](const SharedLightData& d) { return d.spotAngle == 179.0f; }},
        {"near plane 20", [](SharedLightData& d) { d.range = 5.0f; d.shadows.nearPlane = 20.0f; },
         [](const SharedLightData& d) { return d.shadows.nearPlane == 10.0f; }},
        {"range -3", [](SharedLightData& d) { d.range = -3.0f; d.shadows.nearPlane = -1.0f; },
         [](const SharedLightData& d) { return d.range == 0.0f && d.shadows.nearPlane == 0.0f; }},
        {"near plane below 1 % of range", [](SharedLightData& d) { d.range = 5.0f; d.shadows.nearPlane = 0.01f; },
         [](const SharedLightData& d) { return d.shadows.nearPlane == 0.01f * 5.0f; }},
        {"lightmapping 3", [](SharedLightData& d) { d.lightmapping = 3; }, [](const SharedLightData& d) { return d.lightmapping == 4; }},
        {"lightmapping 8", [](SharedLightData& d) { d.lightmapping = 8; }, [](const SharedLightData& d) { return d.lightmapping == 4; }},
        {"lightmapping 2", [](SharedLightData& d) { d.lightmapping = 2; }, [](const SharedLightData& d) { return d.lightmapping == 2; }},
        {"lightmapping 1", [](SharedLightData& d) { d.lightmapping = 1; }, [](const SharedLightData& d) { return d.lightmapping == 1; }},
        {"type 7", [](SharedLightData& d) { d.type = 7; }, [](const SharedLightData& d) { return d.type == kLightArea; }},
        {"shadow values", [](SharedLightData& d) { d.shadows.bias = 50.0f; d.shadows.normalBias = -1.0f; d.shadows.strength = 2.0f; },
         [](const SharedLightData& d) { return d.shadows.bias == 10.0f && d.shadows.normalBias == 0.0f && d.shadows.strength == 1.0f; }},
    };
    for (const Case& c : cases)
    {
        // A new light per case keeps one case's spoiled values out of the next.
        Light& light = MakeLight(kLightSpot);
        c.change(light.GetWritableData());
        light.CheckConsistency();
        EXPECT_TRUE(c.holds(light.GetSharedData())) << c.what;
    }
}

TEST_F(LightTest, AnAreaLightTooDimToReachAnythingHasRangeZero)
{
    EXPECT_EQ(ComputeAreaLightRange(Vector2f(2.0f, 1.0f), 0.001f), 0.0f);
    EXPECT_NEAR(ComputeAreaLightRange(Vector2f(1.0f, 1.0f), 1.0f), 7.0533681f, 1e-5f);
}

TEST_F(LightTest, AHeldSnapshotKeepsTheOldColourWhileTheLightMovesOn)
{
    Light& light = MakeLight(kLightPoint);
    // Holding a reference makes the data shared, so SetColor must write to a fresh copy while the
    // holder goes on reading the old white. The reference belongs to the caller and has to be
    // released.
    SharedLightData* held = light.AcquireSharedData();
    light.SetColor(ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(held->color.g, 1.0f);
    EXPECT_EQ(light.GetSharedData().color.g, 0.0f);
    EXPECT_NE(held, &light.GetSharedData());
    held->Release();
}

TEST_F(LightTest, IntensityIsKeptBetweenZeroAndEight)
{
    Light& light = MakeLight(kLightPoint);
    light.SetIntensity(-1.0f);
    EXPECT_EQ(light.GetIntensity(), 0.0f);
    light.SetIntensity(12.0f);
    EXPECT_EQ(light.GetIntensity(), 8.0f);
}

TEST_F(LightTest, EnabledLightsJoinTheManagerInTheOrderTheyWereEnabled)
{
    Light& first = MakeLight(kLightPoint);
    Light& second = MakeLight(kLightSpot);
    // This light's game object is never activated, so it must not show up in the list.
    MakeLight(kLightPoint, Vector3f(), Quaternionf::Identity(), [](SharedLightData&) {}, false);
    EXPECT_EQ(LightsInManager(), (std::vector<const Light*>{&first, &second}));
    // Disabling removes the light and enabling appends it, so it loses its former place.
    first.SetEnabled(false);
    first.SetEnabled(true);
    EXPECT_EQ(LightsInManager(), (std::vector<const Light*>{&second, &first}));
}

TEST_F(LightTest, ALightFollowsItsTransformWhileItIsInTheManager)
{
    Light& light = MakeLight(kLightPoint, Vector3f(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(light.GetSharedData().GetWorldPosition(), Vector3f(1.0f, 2.0f, 3.0f));
    // The light is active by now, so the move has to reach it through the transform's
    // notification; the world position and the vertex light's copy must both follow.
    static_cast<Transform*>(light.GetGameObject().FindTransformComponent())->SetLocalPositionAndNotify(Vector3f(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(light.GetSharedData().GetWorldPosition(), Vector3f(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(light.GetSharedData().vertexLight.position.x, 4.0f);
}

TEST_F(LightTest, AHaloLivesWhileTheLightDrawsOneAndIsEnabled)
{
    Light& light = MakeLight(kLightPoint, Vector3f(0.0f, 1.0f, 0.0f), Quaternionf::Identity(), [](SharedLightData& d) {
        d.drawHalo = true;
        d.range = 4.0f;
    });
    // Handle 0 means no halo. The count of one checked below also relies on earlier tests having
    // left the manager empty.
    ASSERT_NE(light.GetHaloHandle(), 0);
    const std::vector<Halo>& halos = HaloManager::Get()->GetHalos();
    ASSERT_EQ(halos.size(), 1u);
    EXPECT_EQ(halos[0].position, Vector3f(0.0f, 1.0f, 0.0f));
    EXPECT_FLOAT_EQ(halos[0].size, 0.5f * 4.0f);
    EXPECT_EQ(halos[0].layerMask, 1);
    light.SetEnabled(false);
    EXPECT_EQ(light.GetHaloHandle(), 0);
    EXPECT_TRUE(HaloManager::Get()->GetHalos().empty());
}

TEST_F(LightTest, StoredFieldsReadIntoTheSharedData)
{
    Light& light = MakeLight(kLightPoint);
    // Type 0 is the spot light, so reading has to change the point light's type. The mask sits one
    // level down in m_Bits, and the bounce intensity is read back from the light itself, not from
    // the shared data.
    cameratest::ReadDescribed(light, R"({"m_Type": 0, "m_SpotAngle": 40, "m_Range": 7, "m_CullingMask": {"m_Bits": 5},
                                         "m_BounceIntensity": 2, "m_Shadows": {"m_Type": 1, "m_Bias": 0.5}})");
    const SharedLightData& data = light.GetSharedData();
    EXPECT_EQ(data.type, kLightSpot);
    EXPECT_EQ(data.spotAngle, 40.0f);
    EXPECT_EQ(data.range, 7.0f);
    EXPECT_EQ(data.cullingMask, 5u);
    EXPECT_EQ(data.shadows.type, 1);
    EXPECT_EQ(data.shadows.bias, 0.5f);
    EXPECT_EQ(light.GetBounceIntensity(), 2.0f);
}

TEST_F(LightTest, AnimatedAttributesAreNamedByTheCrcOfTheirPath)
{
    // zlib's crc32 of each path, computed outside the engine.
    const std::pair<const char*, uint32_t> hashes[] = {
        {"m_Color.r", 0x969c9947u}, {"m_Color.a", 0x1222d899u}, {"m_CookieSize", 0x58dc2852u}, {"m_DrawHalo", 0x37f20d83u},
        {"m_Range", 0x1eb1ca29u}, {"m_Shadows.m_NormalBias", 0x0811fa97u}, {"m_SpotAngle", 0xb578b5feu},
    };
    // The whole dotted path is hashed, so a nested field includes its m_Shadows prefix.
    for (const auto& [path, hash] : hashes)
        EXPECT_EQ(LightPropertyBinding::HashAttribute(path), hash) << path;
}

TEST_F(LightTest, TheBindingRegistersOnlyWithAnAnimationModule)
{
    IAnimation* previous = GetKinemoAnimationModule();
    LightPropertyBinding::Unregister();
    SetKinemoAnimationModule(nullptr);
    // Registering without a module must not count as registered, or the second Register could pass
    // over the recording module.
    LightPropertyBinding::Register();
    RecordingAnimationModule module;
    SetKinemoAnimationModule(&module);
    LightPropertyBinding::Register();
    EXPECT_EQ(module.registeredClassID, 108);
    EXPECT_EQ(module.registeredKind, 25);
    EXPECT_NE(module.registered, nullptr);
    // The order matters: the binding leaves the recording module before that local object dies,
    // then the former module comes back and is given the binding again.
    LightPropertyBinding::Unregister();
    SetKinemoAnimationModule(previous);
    LightPropertyBinding::Register();
}

TEST_F(LightTest, AnimatingWritesThroughTheLightAndSkipsShadowValidation)
{
    Light& light = MakeLight(kLightPoint);
    const LightPropertyBinding binding;
    // Runs the two steps of binding: the path is matched to an attribute hash, then the hash is
    // resolved on the light to a property and its value type.
    const auto bind = [&](const char* path, int32_t expectedType) {
        GenericBinding generic;
        EXPECT_TRUE(binding.MatchAttribute(path, false, generic)) << path;
        BoundProperty bound{0, kLightPropertyBinding, nullptr, &light};
        EXPECT_EQ(binding.BindTarget(light, generic, bound), expectedType) << path;
        return bound;
    };
    binding.WriteFloat(bind("m_Range", kFloatValueType), -1.0f);
    EXPECT_EQ(light.GetSharedData().range, 0.0f);
    // Range is clamped on the way in, but the shadow bias stays at 50, although CheckConsistency
    // would cut it to 10.
    binding.WriteFloat(bind("m_Shadows.m_Bias", kFloatValueType), 50.0f);
    EXPECT_EQ(light.GetSharedData().shadows.bias, 50.0f);
    binding.WriteFloat(bind("m_Color.g", kFloatValueType), 0.25f);
    EXPECT_EQ(light.GetColor().g, 0.25f);
    // Booleans travel as floats, and writing 1 creates the halo at once because the light is
    // enabled.
    const BoundProperty halo = bind("m_DrawHalo", kBoolValueType);
    binding.WriteFloat(halo, 1.0f);
    EXPECT_EQ(binding.ReadFloat(halo), 1.0f);
    EXPECT_NE(light.GetHaloHandle(), 0);
    binding.WriteFloat(bind("m_SpotAngle", kFloatValueType), 500.0f);
    EXPECT_EQ(light.GetSharedData().spotAngle, 179.0f);

    // A failed match still fills in the hash of the path.
    GenericBinding unknown;
    EXPECT_FALSE(binding.MatchAttribute("m_Unknown", false, unknown));
    EXPECT_EQ(unknown.attribute, LightPropertyBinding::HashAttribute("m_Unknown"));
    GenericBinding reference;
    binding.MatchAttribute("m_Range", true, reference);
    // Marked as an object reference curve, even a path that is known as a float ends unbound.
    reference.isPPtrCurve = 1;
    BoundProperty bound{0, kLightPropertyBinding, nullptr, &light};
    EXPECT_EQ(binding.BindTarget(light, reference, bound), kUnboundValueType);
}

TEST_F(LightTest, TheLightCallListNamesTheColourAccessors)
{
    const InternalCallModule calls = LightBindings::GetInternalCalls();
    std::set<std::string> names;
    for (size_t i = 0; i < calls.count; ++i)
        names.insert(calls.calls[i].name);
    EXPECT_EQ(names, (std::set<std::string>{"QuorlEngine.Light::INTERNAL_get_color", "QuorlEngine.Light::INTERNAL_set_color"}));
}

namespace
{
// The light's stored fields with the stored layout's version set back.
StoredObject StoredLightOfVersion(const std::string& fieldsJson, int16_t version)
{
    StoredObject stored = DescribeStored("Light", fieldsJson);
    // Node 0 is the root of the type tree, whose version decides which upgrade steps run on
    // reading.
    stored.tree.GetNode(0).m_Version = version;
    return stored;
}
}

TEST_F(LightTest, OlderDataIsBroughtUpToTheCurrentMeaning)
{
    struct Case
    {
        const char* what;
        const char* fields;
        int16_t version;
        int32_t colorSpace;
        float intensity;
        float cookieSize;
        int32_t bakedIndex;
    };
    // Version 5 intensities are doubled, 0.25 to 0.5, and in linear space then converted to gamma.
    // The version 2 case stores no intensity, so the default 1 becomes 2, and its cookie size is
    // twice the spot angle, 2 * 40 = 80, in place of the stored 3. In versions 2 and 5 the baked
    // index ends at -2 even when 3 is stored; version 7 leaves the intensity alone and keeps the
    // stored index.
    const Case cases[] = {
        {"version 5, gamma, 0.5", R"({"m_Intensity": 0.5, "m_BakedIndex": 3})", 5, 0, 1.0f, 10.0f, -2},
        {"version 5, gamma, 0.25", R"({"m_Intensity": 0.25})", 5, 0, 0.5f, 10.0f, -2},
        {"version 5, linear, 0.5", R"({"m_Intensity": 0.5})", 5, 1, LinearToGammaSpace(1.0f), 10.0f, -2},
        {"version 5, linear, 0.25", R"({"m_Intensity": 0.25})", 5, 1, LinearToGammaSpace(0.5f), 10.0f, -2},
        {"version 2 takes its cookie size from the spot angle", R"({"m_SpotAngle": 40, "m_CookieSize": 3})", 2, 0, 2.0f, 80.0f, -2},
        {"version 7 reads the baked index", R"({"m_BakedIndex": 3})", 7, 0, 1.0f, 10.0f, 3},
    };
    for (const Case& c : cases)
    {
        // Installed before reading, because the upgrade depends on the active colour space, and
        // dropped at the end of each pass through the loop.
        const FixedColorSpaceFacts colorSpace(c.colorSpace);
        Light& light = MakeLight(kLightPoint);
        ASSERT_TRUE(ReadStored(light, StoredLightOfVersion(c.fields, c.version))) << c.what;
        const SharedLightData& data = light.GetSharedData();
        EXPECT_FLOAT_EQ(data.intensity, c.intensity) << c.what;
        EXPECT_EQ(data.cookieSize, c.cookieSize) << c.what;
        EXPECT_EQ(data.bakedIndex, c.bakedIndex) << c.what;
    }
}
