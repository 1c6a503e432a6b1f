/*
 * Checks the scene manager's bookkeeping without reading scene files: resolving names and indices,
 * which scene is active, what unloading and merging do to root objects, and what survives a load.
 * Scenes are made in memory, and their load state is set by hand to stand for a load in progress.
 * Results are read from the scene list, the InstanceIDMap, the log and the recorded script events.
 */
#include <gtest/gtest.h>

#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/SceneManager/LoadSceneOperation.h"
#include "SceneManagerFixture.h"

using scenemanagertest::SceneManagerTest;

namespace
{
// Names both the requested scene and index, so the -1 is the index passed by the caller.
const char* const kNotInBuild =
    "Scene 'Nowhere' (-1) couldn't be loaded because it has not been added to the build settings or the AssetBundle has not "
    "been loaded.\nTo add a scene to the build settings use the menu File->Build Settings...";

TEST_F(SceneManagerTest, ScenesResolveByNameOrIndexToTheirFiles)
{
    SceneLoadInfo info;
    // Level2 is third in the fixture's list, so its index 2 gives level2 and sharedassets2.assets.
    ASSERT_TRUE(Manager().ResolveSceneToLoad("Level2", -1, info));
    EXPECT_EQ("Assets/Level2.scene", info.path);
    EXPECT_EQ("level2", info.levelFile);
    EXPECT_EQ("sharedassets2.assets", info.sharedAssetsPath);
    EXPECT_EQ(2, info.buildIndex);

    ASSERT_TRUE(Manager().ResolveSceneToLoad("", 3, info));
    EXPECT_EQ("sharedassets3.assets", info.sharedAssetsPath);
    EXPECT_TRUE(scenetest::LoggedMessages().empty());
}

TEST_F(SceneManagerTest, UnknownNamesAreReportedAndIndicesBeyondTheListAreNot)
{
    SceneLoadInfo info;
    // Five scenes make 0 to 4 the valid indices; 7 and -5 fail without a log line.
    EXPECT_FALSE(Manager().ResolveSceneToLoad("", 7, info));
    EXPECT_FALSE(Manager().ResolveSceneToLoad("", -5, info));
    EXPECT_TRUE(scenetest::LoggedMessages().empty());
    EXPECT_FALSE(Manager().ResolveSceneToLoad("Nowhere", -1, info));
    EXPECT_EQ(std::vector<std::string> { kNotInBuild }, scenetest::LoggedMessages());
    EXPECT_TRUE(Manager().GetScenes().empty());
}

TEST_F(SceneManagerTest, DontDestroyOnLoadTakesRootsOnlyAndLeavesTheirScene)
{
    GameObject* root = nullptr;
    Scene* scene = MakeLoadedSceneWithRoot(root);
    GameObject& child = MakeNode("child", root);
    Component& childTransform = *child.FindTransformComponent();

    EXPECT_FALSE(Manager().DontDestroyOnLoad(&childTransform));
    EXPECT_TRUE(Logged("DontDestroyOnLoad only work for root GameObjects or components on root GameObjects."));
    // A component stands for its game object: the list stores the ID of root, not of the transform
    // passed in.
    EXPECT_TRUE(Manager().DontDestroyOnLoad(root->FindTransformComponent()));
    EXPECT_EQ(std::vector<InstanceID> { root->GetInstanceID() }, Manager().GetDontDestroyList());
    EXPECT_TRUE(scene->GetRoots().empty());
    EXPECT_EQ(nullptr, Scene::GetSceneOfRoot(static_cast<Transform&>(*root->FindTransformComponent())));
}

TEST_F(SceneManagerTest, ADestroyedKeptObjectLeavesTheListWhenCollected)
{
    GameObject& kept = MakeNode("kept");
    GameObject& gone = MakeNode("gone");
    Manager().DontDestroyOnLoad(&kept);
    Manager().DontDestroyOnLoad(&gone);
    // Both parts of gone are destroyed, so its ID no longer leads to an object when the list is
    // collected.
    Object::DestroyAndFree(gone.FindTransformComponent());
    Object::DestroyAndFree(&gone);
    InstanceIDSet objects;
    Manager().CollectDontDestroyOnLoadObjects(objects);
    EXPECT_EQ(std::vector<InstanceID> { kept.GetInstanceID() }, Manager().GetDontDestroyList());
    EXPECT_EQ(1u, objects.count(kept.GetInstanceID()));
}

TEST_F(SceneManagerTest, OnlyALoadedSceneThatIsNotActiveCanBecomeActive)
{
    Scene* first = Manager().CreateEmptyScene();
    EXPECT_TRUE(Manager().SetActiveScene(first));
    // Setting the scene that is already active reports false, although it stays active.
    EXPECT_FALSE(Manager().SetActiveScene(first));
    Scene* loading = Manager().CreateEmptyScene();
    loading->SetLoadState(Scene::kLoading);
    EXPECT_FALSE(Manager().SetActiveScene(loading));
    EXPECT_EQ(first, Manager().GetActiveScene());
}

TEST_F(SceneManagerTest, UnloadingTheActiveSceneActivatesTheOtherAndDestroysItsRoots)
{
    GameObject* root = nullptr;
    Scene* first = MakeLoadedSceneWithRoot(root);
    const InstanceID rootID = root->GetInstanceID();
    Scene* second = Manager().CreateEmptyScene();
    Manager().SetActiveScene(first);
    // Clears events from the setup, so the exact comparison below covers the unload alone.
    m_ScriptEvents.events.clear();

    EXPECT_TRUE(Manager().UnloadScene(first));
    EXPECT_EQ(second, Manager().GetActiveScene());
    EXPECT_EQ(Scene::kNotLoaded, first->GetLoadState());
    EXPECT_EQ(nullptr, GetInstanceIDMap().Find(rootID));
    // The order matters: the active scene changes before the unload is reported.
    const std::vector<std::string> expected { "active " + std::to_string(first->GetHandle()) + " -> " + std::to_string(second->GetHandle()),
                                              "unloaded " + std::to_string(first->GetHandle()) };
    EXPECT_EQ(expected, m_ScriptEvents.events);
}

TEST_F(SceneManagerTest, TheLastLoadedSceneIsNotUnloaded)
{
    Scene* only = Manager().CreateEmptyScene();
    EXPECT_FALSE(Manager().UnloadScene(only));
    // A scene made by CreateEmptyScene has no place in the build list, hence index -1.
    EXPECT_TRUE(Logged("Unloading the last scene (build index: -1), is not supported. Please use "
                       "SceneManager.LoadScene()/EditorSceneManager.OpenScene() to switch to another scene."));
    EXPECT_EQ(Scene::kLoaded, only->GetLoadState());
}

TEST_F(SceneManagerTest, ASingleLoadKeepsOnlyTheScenesBeingLoaded)
{
    Scene* old = Manager().CreateEmptyScene();
    Manager().SetActiveScene(old);
    Scene* incoming = Manager().CreateEmptyScene();
    incoming->SetLoadState(Scene::kLoading);
    // The old scene is loaded and goes, even though it is active; incoming survives because it is
    // still kLoading. No scene is active until the push.
    Manager().UnloadAllScenesForSingleLoad();
    EXPECT_EQ(std::vector<Scene*> { incoming }, Manager().GetScenes());
    EXPECT_EQ(nullptr, Manager().GetActiveScene());

    Manager().PushLoadingScene(incoming);
    EXPECT_EQ(incoming, Manager().GetActiveScene()) << "while integrating, the loading scene stands in";
    Manager().PopLoadingScene();
    EXPECT_EQ(Scene::kLoaded, incoming->GetLoadState());
    EXPECT_EQ(incoming, Manager().GetActiveScene());
}

TEST_F(SceneManagerTest, MergingMovesTheRootsInOrderAndRemovesTheSource)
{
    GameObject* first = nullptr;
    GameObject* second = nullptr;
    Scene* source = MakeLoadedSceneWithRoot(first);
    Scene* destination = MakeLoadedSceneWithRoot(second);
    Manager().SetActiveScene(destination);
    EXPECT_TRUE(Manager().MergeScenes(source, destination));
    ASSERT_EQ(2u, destination->GetRoots().size());
    // The destination's own root stays in front and the moved one follows.
    EXPECT_EQ(second->FindTransformComponent(), destination->GetRoots().front());
    EXPECT_EQ(destination, Scene::GetSceneOfRoot(static_cast<Transform&>(*first->FindTransformComponent())));
    EXPECT_EQ(std::vector<Scene*> { destination }, Manager().GetScenes());
    EXPECT_NE(nullptr, GetInstanceIDMap().Find(first->GetInstanceID())) << "merged roots are not destroyed";
}

TEST_F(SceneManagerTest, ALoadDroppedBeforeActivationTakesItsSceneWithIt)
{
    Scene* loading = Manager().CreateEmptyScene();
    loading->SetLoadState(Scene::kLoading);
    // The operation is never queued. Releasing it here ends it, and the scene still in kLoading is
    // removed with it.
    auto* operation = new LoadSceneOperation(*loading, "level9", RuntimeSceneManager::kLoadAdditive, false);
    operation->Release();
    EXPECT_TRUE(Manager().GetScenes().empty());
}
}
