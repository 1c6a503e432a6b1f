#include "GIRuntimeTestSupport.h"

#include <filesystem>

#include "Runtime/Graphics/Texture/Texture2D.h"

using namespace GIDataTest;
using namespace GIRuntimeTest;

TEST(EnlightenWorkerCountTest, UsageSharesTheProcessors)
{
    struct Case
    {
        int32_t processors;
        float usage;
        int32_t expected;
    };
    for (const Case& c : { Case { 4, 25, 1 }, Case { 8, 50, 4 }, Case { 8, 150, 8 }, Case { 8, 0, 1 }, Case { 1, 100, 1 }, Case { 6, 40, 2 } })
        EXPECT_EQ(EnlightenRuntimeManager::WorkerThreadCountFor(c.processors, c.usage), c.expected) << c.processors << " at " << c.usage;
    EnlightenRuntimeManager manager;
    EXPECT_EQ(manager.ComputeWorkerThreadCount(16), 4);
}

using EnlightenSceneSetupTest = GIRuntimeTest::GIRuntimeTest;

TEST_F(EnlightenSceneSetupTest, CastleLoadsTwoSystemsIntoOneAtlasAndSkipsTheOneWithoutData)
{
    const GIPrecompute::Description description = CastleDescription();
    const std::string folder = WriteFolder(description, "castle");
    const Hash128 third = HashOf(description.systems[2].radiositySystemHash);
    std::filesystem::remove(folder + "/" + MakeGIFileName(third, "rsc.neo"));
    SetMapping(description);

    EngineLog log;
    Manager().SyncWithSceneMapping(folder.c_str());
    Manager().GetUpdateManager()->FlushCommands();
    const std::string hex = Hash128ToHexString(third);
    const std::vector<std::pair<LogType, std::string>> expected = {
        { kLogTypeError, "Failed opening GI file: '" + MakeGIFileName(third, "rsc.neo") + "'.\n" },
        { kLogTypeError, "Failed loading Enlighten system data for hash: 0x" + hex },
        { kLogTypeWarning, "Error adding Enlighten system data: " + hex + ". RadiosityData is missing." },
    };
    EXPECT_EQ(log.Get(), expected);
    EXPECT_EQ(CountOf(m_Executed, "AddSystem"), 2u);
    ASSERT_EQ(Manager().GetAtlases().size(), 1u);
    const AtlasTextures& atlas = *Manager().GetAtlases().begin()->second;
    EXPECT_EQ(atlas.useCount.load(), 4);
    const auto& published = m_Settings->GetSharedData().m_RealtimeGITextureIDs;
    ASSERT_EQ(published.size(), 1u);
    Texture2D* irradiance = Manager().GetSystemTexture(HashOf(description.systems[0].radiositySystemHash), 0);
    ASSERT_NE(irradiance, nullptr);
    EXPECT_EQ(published[0].lightmap, irradiance->GetTextureID());
    EXPECT_EQ(irradiance->GetDataWidth(), 64);
    EXPECT_EQ(Manager().GetPendingMaterialRefresh().size(), 2u);

    // Unchanged: nothing is sent.
    const size_t executed = m_Executed.size() - CountOf(m_Executed, "Flush");
    log.Clear();
    Manager().SyncWithSceneMapping(folder.c_str());
    Manager().GetUpdateManager()->FlushCommands();
    EXPECT_EQ(CountOf(m_Executed, "AddSystem"), 2u);
    EXPECT_EQ(CountOf(m_Executed, "RemoveSystem"), 0u);
    EXPECT_EQ(m_Executed.size() - CountOf(m_Executed, "Flush"), executed);
    // The system without data is asked for again, and reported again.
    const std::vector<std::pair<LogType, std::string>> reported(expected.begin() + 2, expected.end());
    EXPECT_EQ(log.Get(), reported);

    // A new worker count re-creates the update manager and re-adds both systems.
    Manager().SetProcessorCount(16);
    Manager().Update();
    Manager().GetUpdateManager()->FlushCommands();
    EXPECT_EQ(Manager().GetWorkerThreadCount(), 4);
    EXPECT_EQ(CountOf(m_Executed, "AddSystem"), 4u);
    EXPECT_EQ(Manager().GetSystemCount(), 2u);

    // An empty mapping removes both; the atlas goes at the end of the next update.
    ClearMapping();
    Manager().SyncWithSceneMapping("");
    EXPECT_EQ(Manager().GetSystemCount(), 0u);
    // Only the partly loaded entry of the third system stays, in no key set.
    EXPECT_EQ(Manager().GetRepository().GetSystemEntryCount(), 1u);
    EXPECT_TRUE(Manager().GetRepository().GetLoadedSystems().empty());
    ASSERT_EQ(Manager().GetAtlases().size(), 1u);
    EXPECT_EQ(Manager().GetAtlases().begin()->second->useCount.load(), 0);
    Manager().Update();
    EXPECT_TRUE(Manager().GetAtlases().empty());
}

TEST_F(EnlightenSceneSetupTest, AFailedSolutionSpaceLeavesNoSystemInTheKit)
{
    GIPrecompute::Description description = CastleDescription();
    description.systems.resize(1);
    const std::string folder = WriteFolder(description, "no_space");
    // The core claims fewer texels than its texel map holds.
    const std::string core = folder + "/" + MakeGIFileName(HashOf(description.systems[0].radiositySystemHash), "rsc.neo");
    std::vector<uint8_t> bytes = ReadFileBytes(core);
    const uint32_t width = 8;
    std::memcpy(bytes.data() + 8 + GIKit::RadSystemCore::kOutputWidthOffset, &width, 4);
    WriteFileBytes(core, bytes);
    SetMapping(description);

    EngineLog log;
    Manager().SyncWithSceneMapping(folder.c_str());
    Manager().GetUpdateManager()->FlushCommands();
    const std::string hex = Hash128ToHexString(HashOf(description.systems[0].radiositySystemHash));
    const std::vector<std::string> texts = log.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Error adding Enlighten system " + hex + ": Failed to allocate system solution space."),
              texts.end());
    EXPECT_EQ(CountOf(m_Executed, "AddSystem"), CountOf(m_Executed, "RemoveSystem"));
    EXPECT_EQ(Manager().GetSystemCount(), 0u);
    Manager().Update();
    EXPECT_TRUE(Manager().GetAtlases().empty());
}

TEST_F(EnlightenSceneSetupTest, ASystemOutsideItsAtlasIsNotHandedToTheKit)
{
    GIPrecompute::Description description = CastleDescription();
    description.systems.resize(2);
    description.systems[1].atlasIndex = 5;      // no such atlas
    description.systems[0].atlasOffsetX = 60;   // 16 texels do not fit from 60 in 64
    const std::string folder = WriteFolder(description, "outside");
    SetMapping(description);
    EngineLog log;
    Manager().SyncWithSceneMapping(folder.c_str());
    Manager().GetUpdateManager()->FlushCommands();
    // Each is tried for the request and again when the kit is matched to the loaded data.
    const std::vector<std::string> texts = log.Texts();
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& text) { return text.find("its atlas output is missing or outside its atlas") != std::string::npos; }),
              4);
    EXPECT_EQ(Manager().GetSystemCount(), 0u);
    EXPECT_EQ(CountOf(m_Executed, "AddSystem"), CountOf(m_Executed, "RemoveSystem"));
    for (const auto& entry : Manager().GetAtlases())
        EXPECT_EQ(entry.second->useCount.load(), 0);
}

TEST_F(EnlightenSceneSetupTest, ResetKeepsAnAtlasInUseUntilItsSystemIsGone)
{
    GIPrecompute::Description description = CastleDescription();
    description.systems.resize(1);
    const std::string folder = WriteFolder(description, "retired");
    SetMapping(description);
    Manager().SyncWithSceneMapping(folder.c_str());
    // A system the kit never took holds the atlas.
    RadiosityData* data = Manager().GetRepository().FindSystemData(HashOf(description.systems[0].radiositySystemHash));
    ASSERT_NE(data, nullptr);
    AtlasedSystem* held = static_cast<AtlasedSystem*>(Manager().GetUpdateManager()->CreateCpuSystem(data->inputWorkspace, data->visibilityData));
    const GIKit::GeoGuid guid = held->GetGuid();
    ASSERT_NE(Manager().AcquireAtlasOutput(guid, *held, 0), nullptr);
    ASSERT_NE(Manager().AcquireAtlasOutput(guid, *held, 1), nullptr);

    EngineLog log;
    Manager().Reset();
    EXPECT_EQ(log.Texts(), std::vector<std::string> { "Attempting to release atlas texture that is in use. Cannot release texture." });
    EXPECT_TRUE(Manager().GetAtlases().empty());
    EXPECT_EQ(Manager().GetRetiredAtlasCount(), 1u);
    held->Release();
    Manager().SyncWithSceneMapping(folder.c_str());
    Manager().Update();
    EXPECT_EQ(Manager().GetRetiredAtlasCount(), 0u);
}

TEST_F(EnlightenSceneSetupTest, WorkerPropertiesAreSentOnlyWhenTheSettingsChange)
{
    ClearMapping();
    Manager().SyncWithSceneMapping("");
    Manager().GetUpdateManager()->FlushCommands();
    const size_t sent = CountOf(m_Executed, "WorkerProperties");
    EXPECT_EQ(sent, 1u);
    Manager().SyncWorkerProperties(false);
    Manager().SyncWorkerProperties(false);
    Manager().GetUpdateManager()->FlushCommands();
    EXPECT_EQ(CountOf(m_Executed, "WorkerProperties"), sent);
    m_Settings->GetGISettings().m_BounceScale = 0.5f;
    Manager().SyncWorkerProperties(false);
    Manager().GetUpdateManager()->FlushCommands();
    EXPECT_EQ(CountOf(m_Executed, "WorkerProperties"), sent + 1);
    EXPECT_EQ(Manager().GetWorkerProperties().m_BounceScale, 0.5f);
    EXPECT_EQ(Manager().GetWorkerProperties().m_State, 2);
}

TEST_F(EnlightenSceneSetupTest, ProbeSetsNeedTheLightProbesIndex)
{
    GIPrecompute::Description description;
    description.skyRays = 16;
    description.probeSets.push_back(GIPrecompute::ProbeSet { MakeHash(0xc0, 1), { { 0, 1, 0 }, { 1, 1, 0 } } });
    description.probeSets.push_back(GIPrecompute::ProbeSet { MakeHash(0xc1, 2), { { 0, 2, 0 } } });
    const std::string folder = WriteFolder(description, "probes");
    m_Settings->GetEnlightenSceneMapping().SetData({}, {}, { HashOf(description.probeSets[0].hash), HashOf(description.probeSets[1].hash) }, {}, {});
    GILightProbes probes;
    probes.probeCount = 3;
    probes.probeSetIndex[HashOf(description.probeSets[0].hash)] = 1;
    Manager().SetLightProbes(&probes);
    EngineLog log;
    Manager().SyncWithSceneMapping(folder.c_str());
    Manager().GetUpdateManager()->FlushCommands();
    EXPECT_TRUE(log.Get().empty());
    EXPECT_EQ(Manager().GetProbeOutput().size(), 3u);
    EXPECT_EQ(Manager().GetProbeSetCount(), 1u);
    EXPECT_EQ(CountOf(m_Executed, "AddProbeSet"), 1u);
    Manager().SetLightProbes(nullptr);
    Manager().SyncWithSceneMapping(folder.c_str());
    Manager().GetUpdateManager()->FlushCommands();
    EXPECT_TRUE(Manager().GetProbeOutput().empty());
}
