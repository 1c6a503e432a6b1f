/*
 * Checks how a graphics settings object reads its stored fields, answers lookups by shader kind
 * and tier, resets itself and warms up its preloaded collections. The fixture gives each test a
 * fresh settings object and afterwards puts the former occupant back in the manager slot. Tests of
 * the stored form feed a JSON description to that object and then query it. The warm-up tests use
 * a static call instead, which reaches its settings through the slot, so the slot has to hold the
 * fixture's object at that moment.
 */
#include <gtest/gtest.h>

#include "CameraTestSupport.h"
#include "Runtime/Camera/Cameras/CameraRegistry.h"
#include "Runtime/Camera/Settings/GraphicsSettings.h"
#include "Runtime/Camera/Settings/ShaderVariantCollection.h"
#include "Runtime/Objects/ManagerTable.h"
#include "TestSupport/ConsoleCapture.h"

namespace
{
class GraphicsSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Read before the new object is made, because a new settings object takes the slot for
        // itself.
        m_Previous = GetManagerTable().Get(GraphicsSettings::kManagerTableSlot);
        m_Settings = &cameratest::Produce<GraphicsSettings>();
    }
    void TearDown() override
    {
        Object::DestroyAndFree(m_Settings);
        // Comes after the destruction, so the former occupant is what the slot holds in the end.
        GetManagerTable().Set(GraphicsSettings::kManagerTableSlot, m_Previous);
    }

    GameManager* m_Previous = nullptr;
    GraphicsSettings* m_Settings = nullptr;
};
}

TEST_F(GraphicsSettingsTest, KindsMapToTheirRecordsAndUnknownKindsToDeferred)
{
    // Each record gets its own mode, 10 to 17, so a lookup that lands on the wrong record shows in
    // the number.
    cameratest::ReadDescribed(*m_Settings, R"({"m_Deferred": {"m_Mode": 10}, "m_DeferredReflections": {"m_Mode": 11},
        "m_ScreenSpaceShadows": {"m_Mode": 12}, "m_LegacyDeferred": {"m_Mode": 13}, "m_DepthNormals": {"m_Mode": 14},
        "m_MotionVectors": {"m_Mode": 15}, "m_LightHalo": {"m_Mode": 16}, "m_LensFlare": {"m_Mode": 17}})");
    // Kinds don't follow the order of the fields: 2 is the legacy deferred record (13) and 3 the
    // screen-space shadows (12). Kinds 7, 9 and -1 have no record and fall back to deferred, 10.
    const std::pair<int32_t, int32_t> expected[] = {{0, 10}, {1, 11}, {2, 13}, {3, 12}, {4, 14}, {5, 16},
                                                    {6, 17}, {7, 10}, {8, 15}, {9, 10}, {-1, 10}};
    for (const auto& [kind, mode] : expected)
        EXPECT_EQ(m_Settings->GetBuiltinShaderSetting(kind).mode, mode) << kind;
}

TEST_F(GraphicsSettingsTest, TheStoredFormRoundTripsWithModeBeforeShader)
{
    const StoredObject stored = DescribeStored("GraphicsSettings", R"({"m_LensFlare": {"m_Mode": 0},
        "m_ShaderSettings_Tier2": {"useCascadedShadowMaps": true}})");
    // The tree lists a field's children right after it, so the mode is at deferred + 1 and the
    // shader reference at deferred + 2.
    const size_t deferred = FindStoredField(stored.tree, "m_Deferred");
    EXPECT_STREQ(stored.tree.GetNameText(deferred + 1), "m_Mode");
    EXPECT_STREQ(stored.tree.GetNameText(deferred + 2), "m_Shader");
    EXPECT_STREQ(stored.tree.GetTypeText(deferred + 2), "PPtr<Shader>");
    ASSERT_TRUE(ReadStored(*m_Settings, stored));
    EXPECT_EQ(m_Settings->GetBuiltinShaderSetting(kBuiltinShaderLensFlare).mode, 0);
    EXPECT_EQ(m_Settings->GetBuiltinShaderSetting(kBuiltinShaderDeferred).mode, 1);
    // Field names count tiers from one and the lookup counts from zero: Tier2 is index 1.
    EXPECT_TRUE(m_Settings->GetTierSettings(1).useCascadedShadowMaps);
    EXPECT_FALSE(m_Settings->GetTierSettings(0).useCascadedShadowMaps);
}

TEST_F(GraphicsSettingsTest, DataWithoutTheThirdTierKeepsItsSwitchesOff)
{
    StoredObject stored = DescribeStored("GraphicsSettings", R"({"m_ShaderSettings_Tier3": {"useCascadedShadowMaps": true}})");
    // The stored bytes still hold a true switch, but under an unknown name, so index 2 has to stay
    // false.
    RenameStoredField(stored.tree, "m_ShaderSettings_Tier3", "m_SomethingElse");
    ASSERT_TRUE(ReadStored(*m_Settings, stored));
    EXPECT_FALSE(m_Settings->GetTierSettings(2).useCascadedShadowMaps);
}

TEST_F(GraphicsSettingsTest, ResetRestoresModesAndSwitches)
{
    cameratest::ReadDescribed(*m_Settings, R"({"m_MotionVectors": {"m_Mode": 0}, "m_ShaderSettings_Tier1": {"useCascadedShadowMaps": true}})");
    m_Settings->Reset();
    EXPECT_EQ(m_Settings->GetBuiltinShaderSetting(kBuiltinShaderMotionVectors).mode, 1);
    EXPECT_FALSE(m_Settings->GetTierSettings(0).useCascadedShadowMaps);
}

TEST_F(GraphicsSettingsTest, TheClassInitialisationCreatesTheCameraRegistry)
{
    EXPECT_NE(GetCameraRegistryIfExists(), nullptr);
}

// Outside a file a stored reference's file id is the object's instance id: the list names a
// collection that was never made, then a real one.
TEST_F(GraphicsSettingsTest, PreloadedCollectionsAreWarmedUpOnceAndMissingOnesSkipped)
{
    auto& collection = cameratest::Produce<ShaderVariantCollection>();
    constexpr InstanceID kNeverMade = 987654320;
    cameratest::ReadDescribed(*m_Settings, R"({"m_PreloadedShaders": [{"m_FileID": )" + std::to_string(kNeverMade) +
                                               R"(, "m_PathID": 0}, {"m_FileID": )" + std::to_string(collection.GetInstanceID()) +
                                               R"(, "m_PathID": 0}]})");
    // The reference to the missing collection stays in the list; it is skipped during the warm-up.
    ASSERT_EQ(m_Settings->GetPreloadedShaders().size(), 2u);
    // The description's own new settings object took the slot while it lived.
    GetManagerTable().Set(GraphicsSettings::kManagerTableSlot, m_Settings);
    ConsoleCapture console;
    GraphicsSettings::WarmUpPreloadedShaders();
    EXPECT_TRUE(collection.IsWarmedUp());
    ASSERT_EQ(console.Prints().size(), 1u);
    // Two references but one collection, since the missing one isn't counted. The real one has no
    // variants, hence 0, and still ends up warmed up.
    EXPECT_EQ(console.Prints()[0].text, "Warmed up 0 shader variants of 1 preloaded collections\n");
    GraphicsSettings::WarmUpPreloadedShaders();
    EXPECT_EQ(console.Prints().size(), 2u);
    EXPECT_EQ(console.Prints()[1].text, "Warmed up 0 shader variants of 0 preloaded collections\n") << "a collection warms up once";
    Object::DestroyAndFree(&collection);
}

TEST_F(GraphicsSettingsTest, AnEmptyPreloadedListWarmsNothingUp)
{
    ConsoleCapture console;
    GraphicsSettings::WarmUpPreloadedShaders();
    // An empty list prints no line at all, unlike a list whose collections are all warm already,
    // which reports 0 of 0.
    EXPECT_TRUE(console.Prints().empty());
}
