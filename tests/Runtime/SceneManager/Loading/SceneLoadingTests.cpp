/*
 * Drives the loading path from built files on disk to live scenes: start-up managers, then the
 * global managers and assets, then the first scene, then later loads by name. StartUp runs those
 * steps in order, and LoadLevel1 queues a second load that is prepared in the background and
 * finished by UpdatePreloading calls on the test thread. The tests read the results through the
 * InstanceIDMap, the manager table and the recorded callbacks. Others feed in files with wrong or
 * absent objects and compare the error text.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "Runtime/Camera/Settings/GraphicsSettings.h"
#include "Runtime/Graphics/QualitySettings.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/TransformHierarchyAccess.h"
#include "Runtime/Objects/Settings/PlayerSettings.h"
#include "Runtime/SceneManager/GlobalManagersLoading.h"
#include "Runtime/SceneManager/LoadSceneOperation.h"
#include "Runtime/SceneManager/SceneManagerScriptEntryPoints.h"
#include "Runtime/Serialize/Loading/LoadingUploadHooks.h"
#include "SceneFileDescriptions.h"
#include "TestSupport/LogLineCapture.h"
#include "SceneLoadingFixture.h"

using sceneloadingtest::Empty;
using sceneloadingtest::GlobalManagers;
using sceneloadingtest::Manager;
using sceneloadingtest::Node;
using sceneloadingtest::Ref;
using sceneloadingtest::SceneLoadingTest;

namespace
{
// The number in the text is the slot, one below the object's path id: BuildSettings is stored at
// path id 11 and reported as #10.
const char* const kFailedBuildSettings =
    "Failed to load BuildSettings (internal index #10).\r\nMost likely data file is corrupted, or built with mismatching\r\n"
    "editor and platform support versions.";
const char* const kFailedInputManager =
    "Failed to load InputManager (internal index #1).\r\nMost likely data file is corrupted, or built with mismatching\r\n"
    "editor and platform support versions.";

class StartupLoadingTest : public SceneLoadingTest
{
protected:
    void SetUp() override
    {
        SceneLoadingTest::SetUp();
        // The preload list points at path id 2 of the same file, the texture written right after
        // it.
        Write("globalgamemanagers.assets", "{\"objects\":[" + Manager(1, "PreloadData", "{\"m_Assets\":[{\"m_FileID\":0,\"m_PathID\":2}]}") +
                                               "," + Empty(2, "Texture2D") + "]}");
        Write("sharedassets0.assets", "{\"objects\":[" + Manager(1, "PreloadData") + "]}");
        Write("sharedassets1.assets", "{\"objects\":[" + Manager(1, "PreloadData") + "]}");
        // Two hierarchies: First with its child, and Second.
        Write("level0", "{\"objects\":[" + Node(1, "First", 0, { 6 }) + "," + Node(3, "Second") + "," + Node(5, "FirstChild", 2) + "]}");
        // A listener, and one under an inactive parent that must not hear OnLevelWasLoaded.
        Write("level1", "{\"objects\":[" + Node(1, "Listener", 0, {}, "MonoBehaviour") + "," + Node(4, "InactiveParent", 0, { 7 }, "", false) + "," +
                            Node(6, "HiddenListener", 5, {}, "MonoBehaviour") + "]}");
    }

    void StartUp()
    {
        Write("globalgamemanagers", GlobalManagers());
        ASSERT_EQ("", LoadStartupManagers("globalgamemanagers"));
        ASSERT_EQ("", LoadGlobalManagersAndAssets("globalgamemanagers", "globalgamemanagers.assets", 0xFFFFFFFFu));
        // The empty scene gives the start an active scene to begin from. The start-up load doesn't
        // leave it as an extra one, since a single additive load later brings the count to 2.
        ASSERT_TRUE(GetSceneManager().CreateAndActivateEmptyScene());
        SceneLoadInfo first;
        ASSERT_TRUE(GetSceneManager().ResolveSceneToLoad("", 0, first));
        GetSceneManager().LoadScene(first, Scene::Identifier {}, RuntimeSceneManager::kLoadStartupScene);
    }

    // The name alone is enough to find Assets/Level1.scene, since the index is passed as -1. The
    // caller holds a reference to the returned operation and must Release it.
    LoadSceneOperation* LoadLevel1(bool allowActivation)
    {
        SceneLoadInfo info;
        EXPECT_TRUE(GetSceneManager().ResolveSceneToLoad("Level1", -1, info));
        LoadSceneOperation* operation = GetSceneManager().LoadSceneAsync(info, Scene::Identifier {}, RuntimeSceneManager::kLoadSingle, false, nullptr);
        operation->SetAllowSceneActivation(allowActivation);
        return operation;
    }
};

TEST_F(StartupLoadingTest, TheStartupManagersAndTheFirstSceneLoadFromBuiltFiles)
{
    StartUp();
    const ManagerTable& table = GetManagerTable();
    // Path ids 1, 2, 7, 11, 12 and 20 from GlobalManagers fill the slots one below them.
    for (int slot : { 0, 1, 6, 10, 11, 19 })
        EXPECT_TRUE(table.HasManager(slot)) << "slot " << slot;
    EXPECT_NE(nullptr, PlayerSettings::GetIfExists());
    EXPECT_FALSE(table.HasManager(13)) << "a manager missing from the file leaves its slot empty";

    GameObject* first = FindGameObject("First");
    GameObject* child = FindGameObject("FirstChild");
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, child);
    ASSERT_NE(nullptr, FindGameObject("Second"));
    EXPECT_EQ(first, GetParentGameObjectOf(child->FindTransformComponent()));
    Scene* active = GetSceneManager().GetActiveScene();
    ASSERT_NE(nullptr, active);
    // Nodes 1 and 3 have no father; node 5 hangs under transform 2, so it isn't a root.
    EXPECT_EQ(2u, active->GetRoots().size()) << "the two root transforms joined the scene";
    EXPECT_EQ(0, active->GetBuildIndex());
    EXPECT_EQ(Scene::kLoaded, active->GetLoadState());
    EXPECT_TRUE(sceneloadingtest::LevelWasLoadedCalls().empty()) << "the start-up scene sends no OnLevelWasLoaded";
    EXPECT_EQ(1, sceneloadingtest::SceneLoadCompletedCalls()) << "the first scene completes its load too";
}

TEST_F(StartupLoadingTest, ASingleLoadKeepsTheDontDestroyOnLoadRootActivatesLaterAndUnloadsUnusedAssets)
{
    StartUp();
    GameObject* kept = FindGameObject("First");
    ASSERT_NE(nullptr, kept);
    // IDs are taken now because the pointers may dangle once the load has destroyed the old scene,
    // while looking up an ID stays valid.
    const InstanceID keptID = kept->GetInstanceID();
    const InstanceID replacedID = FindGameObject("Second")->GetInstanceID();
    const InstanceID keptChildID = FindGameObject("FirstChild")->GetInstanceID();
    EXPECT_TRUE(GetSceneManager().DontDestroyOnLoad(kept));
    // Nothing refers to this texture, so the unload of unused assets should collect it.
    const InstanceID unusedAsset = Make<::Texture2D>()->GetInstanceID();

    LoadSceneOperation* operation = LoadLevel1(true);
    // No UpdatePreloading is called here, so the operation reaches kPerformed in the background
    // alone.
    while (operation->GetState() != PreloadManagerOperation::kPerformed)
        Thread::Sleep(0.001);
    PreloadOperationQueue::Get().UpdatePreloading();
    EXPECT_FALSE(operation->IsDone()) << "a performed scene is not activated in the frame that first finds it ready";

    FramesUntilDone(*operation, 400);
    ASSERT_TRUE(operation->IsDone());
    EXPECT_FLOAT_EQ(1.0f, operation->GetProgress());
    EXPECT_NE(nullptr, GetInstanceIDMap().Find(keptID));
    EXPECT_NE(nullptr, GetInstanceIDMap().Find(keptChildID)) << "the kept root keeps its hierarchy";
    EXPECT_EQ(nullptr, GetInstanceIDMap().Find(replacedID));
    EXPECT_NE(nullptr, FindGameObject("Listener"));
    ASSERT_NE(nullptr, FindGameObject("HiddenListener"));
    // Level1 has build index 1, and that is the message's value. Listener alone gets it:
    // HiddenListener is itself active, but its parent isn't.
    EXPECT_EQ(std::vector<int64_t> { 1 }, sceneloadingtest::LevelWasLoadedCalls()) << "only objects active in the hierarchy hear it";
    EXPECT_EQ(2, sceneloadingtest::SceneLoadCompletedCalls()) << "once per scene load";
    EXPECT_EQ(1, GetSceneManager().GetActiveScene()->GetBuildIndex());
    EXPECT_EQ(1u, GetSceneManager().GetScenes().size());

    // The unused-asset unload is still to run when the scene load reports done, so the queue is
    // pumped on until it is empty.
    for (int frame = 0; frame < 400 && PreloadOperationQueue::Get().HasOperations(); ++frame)
    {
        PreloadOperationQueue::Get().UpdatePreloading();
        Thread::Sleep(0.005);
    }
    EXPECT_EQ(nullptr, GetInstanceIDMap().Find(unusedAsset)) << "the unload that follows a single load ran";
    EXPECT_NE(nullptr, GetInstanceIDMap().Find(keptID));
    operation->Release();
}

TEST_F(StartupLoadingTest, RefusedActivationHoldsTheLoadAtNinetyPercentUntilAllowed)
{
    StartUp();
    LoadSceneOperation* operation = LoadLevel1(false);
    // Forty frames of about 5 ms leave time for the background part to finish, so what still holds
    // the load is the refused activation.
    for (int frame = 0; frame < 40; ++frame)
    {
        PreloadOperationQueue::Get().UpdatePreloading();
        Thread::Sleep(0.005);
    }
    EXPECT_FALSE(operation->IsDone());
    EXPECT_FLOAT_EQ(0.9f, operation->GetProgress());
    EXPECT_EQ(nullptr, FindGameObject("Listener")) << "the scene's objects wait outside the InstanceIDMap";

    operation->SetAllowSceneActivation(true);
    FramesUntilDone(*operation, 400);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_NE(nullptr, FindGameObject("Listener"));
    operation->Release();
}

TEST_F(SceneLoadingTest, AStartupManagerOfTheWrongClassOrMissingStopsTheStart)
{
    // Path id 11 now holds a QualitySettings object, so the slot for BuildSettings meets the wrong
    // class.
    Write("globalgamemanagers", GlobalManagers("QualitySettings"));
    EXPECT_EQ(kFailedBuildSettings, LoadStartupManagers("globalgamemanagers"));
    // The first start left objects behind; they are removed, along with the persistent manager, so
    // the second start can't find managers of the first.
    GetPersistentManager().IntegrateAllPending();
    for (ClassID classID : { kClassIDGameManager })
        DestroyAllOfClass(classID);
    DestroyPersistentManager();
    CreatePersistentManager();

    // Passing false leaves path id 2 out of the file, which is the missing case as opposed to the
    // wrong class.
    Write("globalgamemanagers2", GlobalManagers("BuildSettings", false));
    EXPECT_EQ(kFailedInputManager, LoadStartupManagers("globalgamemanagers2"));
}

TEST_F(SceneLoadingTest, AnAssetsFileWithoutPreloadDataFailsTheGraphicsStart)
{
    Write("globalgamemanagers", GlobalManagers());
    // Path id 1, where the other assets files keep PreloadData, holds a texture.
    Write("globalgamemanagers.assets", "{\"objects\":[" + Empty(1, "Texture2D") + "]}");
    ASSERT_EQ("", LoadStartupManagers("globalgamemanagers"));
    EXPECT_EQ("PreloadData is missing. It should always be there.",
              LoadGlobalManagersAndAssets("globalgamemanagers", "globalgamemanagers.assets", 0xFFFFFFFFu));
}

// Every later user casts a slot's pointer to the slot's class: an object of another class leaves
// the slot empty, and each empty slot is reported once with the class it expected.
TEST_F(SceneLoadingTest, AGlobalManagerMissingOrOfTheWrongClassIsReportedOnceAndLeavesItsSlotEmpty)
{
    std::string managers = GlobalManagers();
    // Cuts the closing "]}" so that another object can be appended before the text is closed
    // again.
    managers.resize(managers.size() - 2);
    Write("globalgamemanagers", managers + "," + Manager(8, "TagManager") + "]}");
    Write("globalgamemanagers.assets", "{\"objects\":[" + Manager(1, "PreloadData") + "]}");
    ASSERT_EQ("", LoadStartupManagers("globalgamemanagers"));
    LogLineCapture log;
    ASSERT_EQ("", LoadGlobalManagersAndAssets("globalgamemanagers", "globalgamemanagers.assets", 0xFFFFFFFFu));
    EXPECT_FALSE(GetManagerTable().HasManager(7));
    // TagManager at path id 8 lands on slot 7, which expects a TimeManager. Its own slot is 2, and
    // path id 3 is absent, so one misplaced object goes with two reports.
    EXPECT_EQ(1, log.CountContaining("Global manager slot 7 (TimeManager) is empty: object 8 of 'globalgamemanagers' is a TagManager."));
    EXPECT_EQ(1, log.CountContaining("Global manager slot 2 (TagManager) is empty: 'globalgamemanagers' has no object 3."));
    EXPECT_EQ(0, log.CountContaining("slot 15 ")) << "a slot of an unregistered class is not looked for";
    // The trailing space keeps slot 1 from matching slots 10 to 19.
    EXPECT_EQ(0, log.CountContaining("slot 1 ")) << "a filled slot is not reported";
}

TEST_F(StartupLoadingTest, ScriptsLoadByNameAndReadTheSceneTheyGet)
{
    StartUp();
    EXPECT_EQ(nullptr, ScriptLoadSceneAsync("Nowhere", -1, false, false));
    AsyncOperation* operation = ScriptLoadSceneAsync("level1", -1, true, false);
    ASSERT_NE(nullptr, operation);
    // Read before any further frame is pumped, so it is the handle of the start-up scene.
    const int32_t startHandle = ScriptGetActiveSceneHandle();
    FramesUntilDone(*operation, 400);
    ASSERT_TRUE(operation->IsDone());
    EXPECT_EQ(startHandle, ScriptGetActiveSceneHandle()) << "an additive load leaves the active scene";
    ASSERT_EQ(2u, GetSceneManager().GetScenes().size());
    const Scene* added = GetSceneManager().GetScenes().back();
    // The scene list spells it Level1; the lower-case spelling of the request is what the scene
    // keeps.
    EXPECT_EQ("level1", added->GetName()) << "a scene asked for by name carries that name";
    EXPECT_EQ(1, ScriptGetSceneBuildIndex(added->GetHandle()));
    EXPECT_EQ(-1, ScriptGetSceneBuildIndex(12345));
    EXPECT_TRUE(sceneloadingtest::LevelWasLoadedCalls().empty()) << "additive loads send no OnLevelWasLoaded";
    ScriptDontDestroyOnLoad(nullptr);
    operation->Release();
}
}

namespace
{
// Upload hooks that hold the object named "Listener" behind an upload until it is released.
struct HeldUpload
{
    // The hooks are plain function pointers without a context argument, so their state is static
    // and the test resets it before installing them.
    static inline std::atomic<bool> done{ false };
    static inline std::atomic<int> steps{ 0 };

    static void Process() { ++steps; }
    static LoadingUpload Find(Object& object)
    {
        // Only Listener reports an upload; an empty result means there is nothing to wait for, so
        // other objects aren't held back.
        auto* gameObject = dynamic_cast<GameObject*>(&object);
        if (gameObject == nullptr || gameObject->GetName() != std::string("Listener"))
            return {};
        return { &object, 1 };
    }
    static bool IsDone(const LoadingUpload&) { return done; }
};
}

TEST_F(StartupLoadingTest, AnObjectWithAnUploadInFlightHoldsTheLoadUntilTheUploadIsDone)
{
    StartUp();
    // The hooks outlive a test, so the previous ones are put back at the end. The checks in
    // between are EXPECTs, which let the test run on to that line.
    const LoadingUploadHooks saved = GetLoadingUploadHooks();
    HeldUpload::done = false;
    HeldUpload::steps = 0;
    SetLoadingUploadHooks({ &HeldUpload::Process, &HeldUpload::Find, &HeldUpload::IsDone });

    LoadSceneOperation* operation = LoadLevel1(true);
    while (operation->GetState() != PreloadManagerOperation::kPerformed)
        Thread::Sleep(0.001);
    for (int frame = 0; frame < 5; ++frame)
        PreloadOperationQueue::Get().UpdatePreloading();
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(nullptr, FindGameObject("Listener")) << "the waiting object is not integrated";
    EXPECT_GE(HeldUpload::steps, 5) << "every integration attempt lets the uploads run";

    HeldUpload::done = true;
    FramesUntilDone(*operation, 400);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_NE(nullptr, FindGameObject("Listener"));
    operation->Release();
    SetLoadingUploadHooks(saved);
}
