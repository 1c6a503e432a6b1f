/*
 * Checks LightmapSettings from the lightmap list to what is derived from it: the texture table,
 * the decode values and the reference-counted data a job may hold. It also covers the stored form
 * with its older versions, and appending one scene's lightmaps to another's under a fixed limit.
 * Objects come from the fixture's Make and are destroyed with the test. The two tests that go
 * through the active settings put them in the manager table first, and TearDown clears that slot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LightTestSupport.h"
#include "Runtime/Camera/Probes/LightProbes.h"
#include "Runtime/Camera/Lightmaps/LightmapSettings.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture/HDRDecode.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Serialize/PostLoad/PostLoadQueue.h"
#include "TestSupport/ObjectStreams.h"
#include "TestSupport/StoredObjects.h"

namespace
{
class LightmapSettingsTest : public cameratest::CameraTest
{
protected:
    void TearDown() override
    {
        // Emptied before the objects go, so that nothing can find settings through the table that
        // are already destroyed.
        GetManagerTable().Set(LightmapSettings::kManagerTableSlot, nullptr);
        for (Object* object : m_Objects)
            Object::DestroyAndFree(object);
        CameraTest::TearDown();
    }

    template<class T>
    T& Make()
    {
        Object* object = Object::Produce(T::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault);
        object->ResetToDefaults();
        // Inserted at the front, so TearDown destroys the last made first.
        m_Objects.insert(m_Objects.begin(), object);
        return *static_cast<T*>(object);
    }

    // A null texture becomes the none ID, which marks that half of the pair as missing.
    static LightmapData Pair(const Texture2D* lightmap, const Texture2D* indirect)
    {
        LightmapData data;
        data.m_Lightmap = PPtr<Texture2D>(lightmap != nullptr ? lightmap->GetInstanceID() : kInstanceIDNone);
        data.m_IndirectLightmap = PPtr<Texture2D>(indirect != nullptr ? indirect->GetInstanceID() : kInstanceIDNone);
        return data;
    }

    static void ExpectVector(const Vector4f& actual, const Vector4f& expected, const char* what)
    {
        EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
        EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
        EXPECT_FLOAT_EQ(actual.z, expected.z) << what;
        EXPECT_FLOAT_EQ(actual.w, expected.w) << what;
    }

    std::vector<Object*> m_Objects;
};
}

TEST_F(LightmapSettingsTest, TheTextureTableHasAPairPerLightmapWithBlackForMissingOnes)
{
    LightmapSettings& settings = Make<LightmapSettings>();
    const Texture2D& lightmap = Make<Texture2D>();
    settings.SetLightmaps({Pair(&lightmap, nullptr), Pair(nullptr, &lightmap)});
    const std::vector<LightmapTextures>& table = settings.GetSharedData().m_LightmapTextureIDs;
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].lightmap, lightmap.GetTextureID());
    EXPECT_EQ(table[0].directional, BuiltinTextures::GetBlackTextureID());
    EXPECT_EQ(table[1].lightmap, BuiltinTextures::GetBlackTextureID());
    EXPECT_EQ(table[1].directional, lightmap.GetTextureID());
    const NodeLightmapData data = settings.GetSharedData().GetNodeLightmapData();
    EXPECT_EQ(data.lightmapCount, 2);
    // The test sets no mode, so 1 is what reset settings start with.
    EXPECT_EQ(data.lightmapsMode, 1);
}

TEST_F(LightmapSettingsTest, DecodeValuesFollowTheFirstLightmapAndTheColourSpace)
{
    LightmapSettings& settings = Make<LightmapSettings>();
    Texture2D& rgbm = Make<Texture2D>();
    rgbm.SetLightmapFormat(2);
    rgbm.SetColorSpaceNoApply(1);
    {
        const lighttest::FixedColorSpaceFacts linear(1);
        // Without lightmaps there is no texture to ask, so the format falls back to 0 and the flag
        // to false, even in linear space.
        ExpectVector(settings.GetLightmapDecodeValues(), ComputeHDRDecodeValues(0, false), "no lightmaps");
        settings.SetLightmaps({Pair(&rgbm, nullptr)});
        ExpectVector(settings.GetLightmapDecodeValues(), ComputeHDRDecodeValues(2, true), "linear");
        ExpectVector(LightmapSettings::GetDynamicLightmapDecodeValues(), Vector4f(5.0f, 1.0f, 0.0f, 0.0f), "dynamic, linear");
    }
    {
        const lighttest::FixedColorSpaceFacts gamma(0);
        // The same settings now answer for gamma without new lightmaps being set, so the decode
        // values have to follow the colour space at the time of the call. The dynamic exponent
        // 0.4545 is 1 / 2.2.
        ExpectVector(settings.GetLightmapDecodeValues(), ComputeHDRDecodeValues(2, false), "gamma");
        ExpectVector(LightmapSettings::GetDynamicLightmapDecodeValues(), Vector4f(5.0f, 0.45454547f, 0.0f, 0.0f), "dynamic, gamma");
    }
    // An answer of -1 gives the same dynamic values as linear space, not those of gamma.
    const lighttest::FixedColorSpaceFacts noPlayerSettings(-1);
    ExpectVector(LightmapSettings::GetDynamicLightmapDecodeValues(), Vector4f(5.0f, 1.0f, 0.0f, 0.0f), "dynamic, no player settings");
}

TEST_F(LightmapSettingsTest, OlderDataIsBroughtUpToTheCurrentMeaning)
{
    struct Case
    {
        const char* what;
        int16_t version;
        // The GI settings carry a version of their own, so the outer and the nested upgrade are
        // stepped separately.
        int16_t giVersion;
        const char* formerRealtimeName;
        int32_t mode;
        bool baked, realtime;
        uint32_t environment;
    };
    // The stored values are the same for each case: mode 2, both switches false, environment 0.
    // Versions 3 and 1 turn the mode into 1, and version 1 also switches baked lightmaps on. In GI
    // version 1 a false m_DynamicEnv becomes environment 1; under the unrelated name m_Other the
    // value is ignored and the environment stays 0.
    const Case cases[] = {
        {"current", 7, 2, nullptr, 2, false, false, 0},
        {"version 3 forces combined directional", 3, 2, nullptr, 1, false, false, 0},
        {"version 1 is baked only", 1, 2, nullptr, 1, true, false, 0},
        // The renamed switch is absent as itself: realtime lightmaps keep their default.
        {"GI version 1 without dynamic environment", 7, 1, "m_DynamicEnv", 2, false, true, 1},
        {"GI version 1 without the switch", 7, 1, "m_Other", 2, false, true, 0},
    };
    for (const Case& c : cases)
    {
        StoredObject stored = DescribeStored("LightmapSettings", R"({"m_LightmapsMode": 2, "m_GISettings": {"m_EnableBakedLightmaps": false,
                                                                    "m_EnableRealtimeLightmaps": false, "m_EnvironmentLightingMode": 0}})");
        stored.tree.GetNode(0).m_Version = c.version;
        stored.tree.GetNode(FindStoredField(stored.tree, "m_GISettings")).m_Version = c.giVersion;
        // The rename moves the stored false to the other name and leaves no value under the
        // current one.
        if (c.formerRealtimeName != nullptr)
            RenameStoredField(stored.tree, "m_EnableRealtimeLightmaps", c.formerRealtimeName);
        LightmapSettings& settings = Make<LightmapSettings>();
        ASSERT_TRUE(ReadStored(settings, stored)) << c.what;
        EXPECT_EQ(settings.GetLightmapsMode(), c.mode) << c.what;
        EXPECT_EQ(settings.GetGISettings().m_EnableBakedLightmaps, c.baked) << c.what;
        EXPECT_EQ(settings.GetGISettings().m_EnableRealtimeLightmaps, c.realtime) << c.what;
        EXPECT_EQ(settings.GetGISettings().m_EnvironmentLightingMode, c.environment) << c.what;
    }
}

TEST_F(LightmapSettingsTest, ARebuildWhileAJobHoldsTheDataLeavesTheJobsCopy)
{
    LightmapSettings& settings = Make<LightmapSettings>();
    const Texture2D& lightmap = Make<Texture2D>();
    settings.SetLightmaps({Pair(&lightmap, nullptr)});
    SharedLightmapSettingsData* held = settings.AcquireSharedData();
    // One reference belongs to the settings and one to the holder.
    EXPECT_EQ(held->GetRefCount(), 2);

    // With two references out, the settings must move to a new block and drop their own count on
    // the old one, from 2 to 1. The old block keeps its single lightmap and sees neither this
    // change nor the next.
    settings.SetLightmaps({Pair(&lightmap, nullptr), Pair(&lightmap, nullptr)});
    const DynamicLightmapTextures realtime[] = {{1, 2, 3}};
    settings.SetRealtimeGITextures(realtime, 1);
    EXPECT_EQ(held->m_LightmapTextureIDs.size(), 1u);
    EXPECT_TRUE(held->m_RealtimeGITextureIDs.empty());
    EXPECT_EQ(held->GetRefCount(), 1);
    EXPECT_NE(&settings.GetSharedData(), held);
    EXPECT_EQ(settings.GetSharedData().GetRefCount(), 1);
    EXPECT_EQ(settings.GetSharedData().m_LightmapTextureIDs.size(), 2u);
    EXPECT_EQ(settings.GetSharedData().m_RealtimeGITextureIDs.size(), 1u);
    // This is the last reference, so the old block must not be touched afterwards.
    held->Release();
}

TEST_F(LightmapSettingsTest, TheStoredFormKeepsTheSceneMappingAndRebuildsItsLookup)
{
    LightmapSettings& settings = Make<LightmapSettings>();
    EnlightenRendererInformation renderer;
    renderer.renderer = PPtr<Object>(0);
    EnlightenSystemInformation system;
    system.rendererSize = 1;
    // The copy is searched by this hash and by renderer ID 0, and both have to lead back to the
    // single entry.
    system.inputSystemHash.u64[0] = 9;
    settings.GetEnlightenSceneMapping().SetData({renderer}, {system}, {}, {EnlightenSystemAtlasInformation()}, {});
    settings.SetLightmapsMode(2);
    const dynamic_array<uint8_t> bytes = objectstreams::WriteNative(settings);

    LightmapSettings& copy = Make<LightmapSettings>();
    ASSERT_TRUE(objectstreams::ReadWith<StreamReadTransfer>(copy, bytes.data(), bytes.size()));
    EXPECT_EQ(copy.GetLightmapsMode(), 2);
    EXPECT_EQ(copy.GetEnlightenSceneMapping().FindSystemByInputHash(system.inputSystemHash), 0);
    EXPECT_NE(copy.GetEnlightenSceneMapping().GetRendererInformation(0), nullptr) << "the lookup is rebuilt after reading";
    const TypeTree tree = objectstreams::BuildTree(settings);
    // Compares positions in the type tree: the scene mapping has to be stored ahead of the light
    // probes.
    EXPECT_LT(FindStoredField(tree, "m_EnlightenSceneMapping"), FindStoredField(tree, "m_LightProbes"));
    EXPECT_STREQ(tree.GetTypeText(FindStoredField(tree, "m_GISettings")), "GISettings");
}

TEST_F(LightmapSettingsTest, TheLightmapLimitRefusesAnAppendThatWouldPassIt)
{
    LightmapSettings& settings = Make<LightmapSettings>();
    settings.SetLightmaps(std::vector<LightmapData>(65000));
    // 65000 + 534 = 65534 is one over the limit, and the append is refused as a whole. With 533
    // the list ends at exactly 65533, and the new range records scene 9, first index 65000 and
    // count 533.
    EXPECT_FALSE(LightmapSettings::AppendLightmaps(settings, 9, std::vector<LightmapData>(534)));
    EXPECT_TRUE(Logged("Can't append 534 lightmaps, since that would exceed the 65533 lightmaps limit. "));
    EXPECT_EQ(settings.GetLightmaps().size(), 65000u);
    EXPECT_TRUE(LightmapSettings::AppendLightmaps(settings, 9, std::vector<LightmapData>(533)));
    EXPECT_EQ(settings.GetLightmaps().size(), 65533u);
    EXPECT_EQ(settings.GetLightmapRanges().back(), (LightmapRange{9, 65000, 533}));
}

// Raised past a list that refused their lightmaps, a scene's renderers would borrow the lightmaps
// of the next scene appended: they end unlightmapped instead, while their realtime index is raised.
TEST_F(LightmapSettingsTest, ARefusedScenesRenderersEndUnlightmapped)
{
    LightmapSettings& active = Make<LightmapSettings>();
    active.SetLightmaps(std::vector<LightmapData>(65000));
    EnlightenSceneMapping activeMapping;
    // One system with one atlas is already in place, so the loaded renderer's realtime index 0 has
    // to become 1.
    activeMapping.SetData({}, {EnlightenSystemInformation()}, {}, {EnlightenSystemAtlasInformation()}, {});
    active.GetEnlightenSceneMapping() = activeMapping;
    // MergeLoadedScene is given just the scene and the loaded objects, so it has to reach the
    // active settings through the table.
    GetManagerTable().Set(LightmapSettings::kManagerTableSlot, &active);
    LightmapSettings& loaded = Make<LightmapSettings>();
    loaded.SetLightmaps(std::vector<LightmapData>(534));
    Renderer& renderer = Make<MeshRenderer>();
    // Points into the loaded scene's own list; had the append worked, it would have become 65000 +
    // 3 = 65003.
    renderer.SetLightmapIndex(3);
    renderer.SetDynamicLightmapIndex(0);
    PostLoadQueue objects(kMemTempAlloc);
    objects.Add(&loaded);
    objects.Add(&renderer);

    LightmapSettings::MergeLoadedScene(9, objects);
    EXPECT_TRUE(Logged("Can't append 534 lightmaps, since that would exceed the 65533 lightmaps limit. "));
    EXPECT_EQ(active.GetLightmaps().size(), 65000u);
    EXPECT_EQ(renderer.GetLightmapIndex(), kLightmapIndexNone);
    EXPECT_EQ(renderer.GetDynamicLightmapIndex(), 1);
}

TEST_F(LightmapSettingsTest, LightProbesAnswerNoneAndTheProxyVolumesSwitchOff)
{
    LightmapSettings& settings = Make<LightmapSettings>();
    GetManagerTable().Set(LightmapSettings::kManagerTableSlot, &settings);
    EXPECT_EQ(settings.GetLightProbes(), nullptr);
    EXPECT_FALSE(settings.HasLightProbes());
    EXPECT_FALSE(settings.HasLightProbeTetrahedra());
    ASSERT_NE(LightProbeProxyVolumeManager::Get(), nullptr);
    // Preparing a frame has to switch the proxy volumes off when the active settings have no light
    // probes.
    PrepareRenderingFrame();
    EXPECT_FALSE(LightProbeProxyVolumeManager::Get()->IsEnabled());
    EXPECT_EQ(LightProbeProxyVolumeManager::Get()->GetVolumeCount(), 0u);
}
