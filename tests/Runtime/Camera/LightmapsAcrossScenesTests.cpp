/*
 * Builds four small scenes as serialized text, loads them through the scene manager and checks how
 * lightmap lists are joined on an additive load, cut on an unload and handed over to a new active
 * scene. The free helpers compose the text of one renderer or one settings object, SetUp writes
 * them to level0 through level3, and Load picks one by build index. The tests then read renderers
 * by name and the merged lists through LightmapSettings::Get(). Logged messages collect in a
 * static list that SetUp clears, and the start-up managers must be in place before the first scene
 * loads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Camera/Lightmaps/LightmapSettings.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Meshes/Renderer.h"
#include "Runtime/SceneManager/GlobalManagersLoading.h"
#include "Runtime/Serialize/TypeTree/ScalarConverterRegistry.h"
#include "Runtime/Core/Files/AsyncReadManager.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/SceneManager/Loading/SceneFileDescriptions.h"
#include "Runtime/SceneManager/Loading/SceneLoadingFixture.h"

namespace
{
using sceneloadingtest::GlobalManagers;
using sceneloadingtest::Manager;
using sceneloadingtest::Ref;

// The log callback is a plain function with no fixture to reach, so the list is a static that
// outlives each test and has to be cleared between them.
std::vector<std::string>& LightmapWarnings()
{
    static std::vector<std::string> messages;
    return messages;
}

// Stores messages of every LogType, so a test searches for its text and does not count entries.
void RecordLightmapLog(const char* message, const char*, LogType, bool)
{
    LightmapWarnings().push_back(message);
}

// A renderer on its own root game object, its lightmap indices as stored.
std::string LightmappedRenderer(int first, const char* name, int lightmapIndex, int dynamicIndex)
{
    // One call takes three consecutive ids: first for the game object, first + 1 for the transform
    // and first + 2 for the renderer. Starts within one file must therefore lie at least three
    // apart, as 1 and 4 do in level1.
    return Manager(first, "GameObject", std::string("{\"m_Name\":\"") + name + "\",\"m_IsActive\":true,\"m_Component\":[{\"first\":4,\"second\":" +
                                            Ref(first + 1) + "},{\"first\":23,\"second\":" + Ref(first + 2) + "}]}") +
           "," + Manager(first + 1, "Transform", "{\"m_GameObject\":" + Ref(first) + ",\"m_Children\":[],\"m_Father\":" + Ref(0) + "}") + "," +
           Manager(first + 2, "MeshRenderer", "{\"m_GameObject\":" + Ref(first) + ",\"m_LightmapIndex\":" +
                                                  std::to_string(lightmapIndex) + ",\"m_LightmapIndexDynamic\":" + std::to_string(dynamicIndex) + "}");
}

// Lightmap settings with unresolved lightmaps and one GI system per atlas.
std::string LightmapSettingsOf(int lightmaps, int atlases, int mode)
{
    std::string list = "[";
    // The comma goes before each entry but the first, so a count of 0 still gives a well-formed
    // empty list.
    for (int i = 0; i < lightmaps; ++i)
        list += std::string(i == 0 ? "" : ",") + "{\"m_Lightmap\":" + Ref(0) + ",\"m_IndirectLightmap\":" + Ref(0) + "}";
    list += "]";
    std::string systems = "[", atlasList = "[";
    for (int i = 0; i < atlases; ++i)
    {
        // System i points at atlas i and atlas i back at system i. Both numbers count from 0
        // within their own scene, which is why a merge has to raise them.
        systems += std::string(i == 0 ? "" : ",") + "{\"rendererIndex\":0,\"rendererSize\":0,\"atlasIndex\":" + std::to_string(i) + "}";
        atlasList += std::string(i == 0 ? "" : ",") + "{\"atlasSize\":64,\"firstSystemId\":" + std::to_string(i) + "}";
    }
    systems += "]";
    atlasList += "]";
    // Id 100 stays clear of the renderers in the same file, whose ids reach 6 at most.
    return Manager(100, "LightmapSettings", "{\"m_Lightmaps\":" + list + ",\"m_LightmapsMode\":" + std::to_string(mode) +
                                                ",\"m_EnlightenSceneMapping\":{\"m_Systems\":" + systems + ",\"m_SystemAtlases\":" + atlasList + "}}");
}

// Scenes A (4 lightmaps, 2 atlases), B (3 and 1, lightmaps mode 2), C (2 lightmaps) and an empty
// one, each with lightmapped renderers, loaded through the scene manager from built files.
class LightmapsAcrossScenesTest : public sceneloadingtest::SceneLoadingTest
{
protected:
    // The file system and the reading thread that loading needs, for this suite only.
    static void SetUpTestSuite()
    {
        CreateVirtualFileSystem();
        CreateAsyncReadManager();
    }
    static void TearDownTestSuite()
    {
        // Runs against the order of creation: the preload queue goes before the reading thread and
        // the file system that loading depends on.
        PreloadOperationQueue::Destroy();
        DestroyAsyncReadManager();
        DestroyVirtualFileSystem();
    }

    void SetUp() override
    {
        SceneLoadingTest::SetUp();
        LightmapWarnings().clear();
        // Registered before any load, so that warnings raised while loading are caught. The
        // callback list is global, so TearDown has to take the function out again.
        GlobalCallbacks::Get().logMessage.Register(&RecordLightmapLog);
        // The position in this list is the build index given to Load: A is 0, B is 1, C is 2 and
        // the empty scene is 3, matching the numbers in the level file names.
        Write("globalgamemanagers", GlobalManagers("BuildSettings", true, R"(["Assets/A.scene","Assets/B.scene","Assets/C.scene","Assets/Empty.scene"])"));
        Write("globalgamemanagers.assets", "{\"objects\":[" + Manager(1, "PreloadData") + "]}");
        for (int i = 0; i < 4; ++i)
            Write("sharedassets" + std::to_string(i) + ".assets", "{\"objects\":[" + Manager(1, "PreloadData") + "]}");
        // The stored indices are local to the scene: baked 2 lies within A's 4 lightmaps, realtime
        // 1 within its 2 atlases.
        Write("level0", "{\"objects\":[" + LightmapSettingsOf(4, 2, 1) + "," + LightmappedRenderer(1, "A renderer", 2, 1) + "]}");
        Write("level1", "{\"objects\":[" + LightmapSettingsOf(3, 1, 2) + "," + LightmappedRenderer(1, "B renderer", 0, 0) + "," +
                            LightmappedRenderer(4, "B unlit", 0xffff, 0xffff) + "]}");
        Write("level2", "{\"objects\":[" + LightmapSettingsOf(2, 0, 1) + "," + LightmappedRenderer(1, "C renderer", 1, 0xffff) + "]}");
        Write("level3", "{\"objects\":[" + LightmapSettingsOf(0, 0, 1) + "]}");
        // A fatal failure here ends SetUp and makes gtest skip the test body, so no test runs on
        // half-loaded managers.
        ASSERT_EQ("", LoadStartupManagers("globalgamemanagers"));
        ASSERT_EQ("", LoadGlobalManagersAndAssets("globalgamemanagers", "globalgamemanagers.assets", 0xFFFFFFFFu));
        ASSERT_TRUE(GetSceneManager().CreateAndActivateEmptyScene());
    }

    void TearDown() override
    {
        // Taken out before the base class tears down, so nothing logged from there on reaches the
        // list.
        GlobalCallbacks::Get().logMessage.Unregister(&RecordLightmapLog);
        SceneLoadingTest::TearDown();
        // The persistent manager takes the stored-value converters with it; the suite's other
        // tests read older data through them.
        GetScalarConverterRegistry().RegisterStandardConverters();
    }

    Scene* Load(int buildIndex, RuntimeSceneManager::LoadMode mode)
    {
        SceneLoadInfo info;
        // Only a non-fatal check can stand in a function that returns a value. Loading goes on
        // after a failure, so callers test the returned scene for null.
        EXPECT_TRUE(GetSceneManager().ResolveSceneToLoad("", buildIndex, info));
        return GetSceneManager().LoadScene(info, Scene::Identifier {}, mode);
    }

    // Gives null when no object has the name. The two index helpers below use the result directly,
    // so their name must belong to a loaded object with a renderer.
    static Renderer* FindRenderer(const char* name)
    {
        GameObject* owner = FindGameObject(name);
        return owner != nullptr ? static_cast<Renderer*>(owner->FindComponentDerivedFrom(kClassIDRenderer)) : nullptr;
    }
    // Each entry reads as scene handle, first index and count.
    static std::vector<LightmapRange> Ranges() { return LightmapSettings::Get()->GetLightmapRanges(); }
    static uint16_t BakedIndexOf(const char* name) { return FindRenderer(name)->GetLightmapIndex(); }
    static uint16_t RealtimeIndexOf(const char* name) { return FindRenderer(name)->GetDynamicLightmapIndex(); }
};
}

TEST_F(LightmapsAcrossScenesTest, AnAdditiveLoadAppendsItsLightmapsAndRaisesItsRenderersIndices)
{
    Scene* a = Load(0, RuntimeSceneManager::kLoadStartupScene);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Ranges(), (std::vector<LightmapRange>{{a->GetHandle(), 0, 4}}));
    Scene* b = Load(1, RuntimeSceneManager::kLoadAdditive);
    ASSERT_NE(b, nullptr);

    // B stores 0 for both indices. A's 4 lightmaps and 2 atlases come first, so they become 0 + 4
    // = 4 and 0 + 2 = 2.
    EXPECT_EQ(BakedIndexOf("B renderer"), 4);
    EXPECT_EQ(RealtimeIndexOf("B renderer"), 2);
    // 0xffff marks a renderer without a lightmap and must not be raised: in 16 bits, 0xffff + 4
    // wraps to 3, which is a real lightmap of A.
    EXPECT_EQ(BakedIndexOf("B unlit"), 0xffff);
    EXPECT_EQ(RealtimeIndexOf("B unlit"), 0xffff);
    EXPECT_EQ(BakedIndexOf("A renderer"), 2);
    EXPECT_EQ(Ranges(), (std::vector<LightmapRange>{{a->GetHandle(), 0, 4}, {b->GetHandle(), 4, 3}}));
    const EnlightenSceneMapping& mapping = LightmapSettings::Get()->GetEnlightenSceneMapping();
    // The realtime mapping keeps ranges of its own, counted in atlases and not in lightmaps, so B
    // starts at 2 here but at 4 above.
    EXPECT_EQ(mapping.GetSceneRanges(), (std::vector<LightmapRange>{{a->GetHandle(), 0, 2}, {b->GetHandle(), 2, 1}}));
    // System 2 is B's only one. Its stored atlas index 0 is raised by A's 2 atlases.
    EXPECT_EQ(mapping.GetSystems()[2].atlasIndex, 2);
    EXPECT_EQ(LightmapSettings::Get()->GetSharedData().m_LightmapTextureIDs.size(), 7u);
    // The scene that was active first keeps its mode 1; B's mode 2 leads only to the warning.
    EXPECT_EQ(LightmapSettings::Get()->GetLightmapsMode(), 1);
    EXPECT_NE(std::find(LightmapWarnings().begin(), LightmapWarnings().end(),
                        "The loaded level has a different lightmaps mode than the current one. Current: 1. Loaded: 2. Will use: 1."),
              LightmapWarnings().end());
}

TEST_F(LightmapsAcrossScenesTest, AnEmptyActiveStateChangesNoIndex)
{
    // The empty scene brings 0 lightmaps and 0 atlases, so the offsets for B are 0 and its stored
    // indices stay valid as they are.
    ASSERT_NE(Load(3, RuntimeSceneManager::kLoadStartupScene), nullptr);
    ASSERT_NE(Load(1, RuntimeSceneManager::kLoadAdditive), nullptr);
    EXPECT_EQ(BakedIndexOf("B renderer"), 0);
    EXPECT_EQ(RealtimeIndexOf("B renderer"), 0);
    EXPECT_EQ(LightmapSettings::Get()->GetLightmaps().size(), 3u);
}

TEST_F(LightmapsAcrossScenesTest, UnloadingCutsTheScenesPartAndLowersTheIndicesAfterIt)
{
    Scene* a = Load(0, RuntimeSceneManager::kLoadStartupScene);
    Scene* b = Load(1, RuntimeSceneManager::kLoadAdditive);
    Scene* c = Load(2, RuntimeSceneManager::kLoadAdditive);
    ASSERT_TRUE(a != nullptr && b != nullptr && c != nullptr);
    // C stores 1 and follows 4 lightmaps of A and 3 of B: 1 + 4 + 3 = 8.
    ASSERT_EQ(BakedIndexOf("C renderer"), 8);

    ASSERT_TRUE(GetSceneManager().UnloadScene(b));
    // B's 3 lightmaps are gone from before C, so 8 - 3 = 5. A lies ahead of the cut and keeps its
    // indices.
    EXPECT_EQ(BakedIndexOf("C renderer"), 5);
    EXPECT_EQ(BakedIndexOf("A renderer"), 2);
    EXPECT_EQ(RealtimeIndexOf("A renderer"), 1);
    // C's range moves down from 7 to 4 and closes the gap, while its count stays 2.
    EXPECT_EQ(Ranges(), (std::vector<LightmapRange>{{a->GetHandle(), 0, 4}, {c->GetHandle(), 4, 2}}));
    // A's 2 atlases are left: B's one went with it and C has none.
    EXPECT_EQ(LightmapSettings::Get()->GetEnlightenSceneMapping().GetSystemAtlases().size(), 2u);

    // The last-loaded scene: nothing follows it, no index moves.
    ASSERT_TRUE(GetSceneManager().UnloadScene(c));
    EXPECT_EQ(BakedIndexOf("A renderer"), 2);
    EXPECT_EQ(Ranges(), (std::vector<LightmapRange>{{a->GetHandle(), 0, 4}}));
}

TEST_F(LightmapsAcrossScenesTest, ANewActiveSceneTakesTheMergedListsWithItsOwnMode)
{
    Scene* a = Load(0, RuntimeSceneManager::kLoadStartupScene);
    Scene* b = Load(1, RuntimeSceneManager::kLoadAdditive);
    ASSERT_TRUE(a != nullptr && b != nullptr);
    ASSERT_TRUE(GetSceneManager().SetActiveScene(b));

    // Fetched after the switch, as Get() follows the active scene.
    LightmapSettings* active = LightmapSettings::Get();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->GetLightmaps().size(), 7u);
    // The order stays that of loading, although B is now active. Reordering would make every index
    // already held by a renderer point at the wrong lightmap.
    EXPECT_EQ(Ranges(), (std::vector<LightmapRange>{{a->GetHandle(), 0, 4}, {b->GetHandle(), 4, 3}}));
    EXPECT_EQ(active->GetEnlightenSceneMapping().GetSystems().size(), 3u);
    // Only the mode comes from B itself; the lists are those merged under A.
    EXPECT_EQ(active->GetLightmapsMode(), 2);
    EXPECT_EQ(active->GetSharedData().m_LightmapTextureIDs.size(), 7u);
}
