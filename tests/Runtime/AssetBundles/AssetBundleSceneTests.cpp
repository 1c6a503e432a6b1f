/*
 * Loads a scene out of a bundle by its name and checks the objects that arrive. SceneBundleJson
 * describes the archive, the fixture writes and loads it, the scene manager resolves "Level1" to
 * paths inside the archive, and LoadScene takes the scene from there. The scene manager is created
 * after the base fixture is set up and destroyed before the base is torn down.
 */
#include "Runtime/AssetBundles/AssetBundleManager.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/Services/DestroyObjectImmediate.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/SceneManager/RuntimeSceneManager.h"
#include "Runtime/SceneManager/Loading/SceneFileDescriptions.h"
#include "AssetBundleFixture.h"

using bundletest::AssetBundleTest;

namespace
{
// A bundle carrying scene "Level1": its shared assets first (the preload data and the bundle
// object), then the level with a root "Gate" and its child "Hinge".
std::string SceneBundleJson(const std::string& compression)
{
    using sceneloadingtest::Manager;
    using sceneloadingtest::Node;
    // The hierarchy is stored from both ends: Gate lists 4 as its child and Hinge names 2 as its
    // parent, so the numbers have to be changed together. The container entry gives the scene by
    // its key alone and points to pathID 0, which no object here has.
    return R"({ "bundle": { "compression": ")" + compression + R"(", "files": [
        { "name": "BuildPlayer-Level1.sharedAssets", "objects": [ )" + Manager(1, "PreloadData") + R"(,
            { "pathID": 2, "class": "AssetBundle", "fields": {
                "m_Name": "levels", "m_AssetBundleName": "levels", "m_IsStreamedSceneAssetBundle": true,
                "m_Container": [ {"first": "Assets/Scenes/Level1.unity", "second": {"preloadIndex": 0, "preloadSize": 0, "asset": {"m_FileID": 0, "m_PathID": 0}}} ] } } ] },
        { "name": "BuildPlayer-Level1", "objects": [ )" + Node(1, "Gate", 0, { 4 }) + "," + Node(3, "Hinge", 2) + R"( ] } ] } })";
}

// The search is not limited to one scene: the first game object found with the name is returned,
// or null when there is none.
GameObject* FindNamedGameObject(const char* name)
{
    std::vector<Object*> all;
    Object::FindAllObjectsOfClass(kClassIDGameObject, all, false);
    for (Object* object : all)
        if (std::string(object->GetName()) == name)
            return static_cast<GameObject*>(object);
    return nullptr;
}

class AssetBundleSceneTest : public AssetBundleTest, public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        AssetBundleTest::SetUp();
        CreateSceneManager();
    }
    // A loaded scene's objects belong to the scene, not to the bundle's files: they go by hand,
    // before the scenes holding them.
    void TearDown() override
    {
        UnloadAllBundles();
        std::vector<Object*> roots;
        Object::FindAllObjectsOfClass(kClassIDGameObject, roots, false);
        for (Object* root : roots)
            if (GetInstanceIDMap().Find(root->GetInstanceID()) != nullptr)
                DestroyObjectImmediate(root, kDestroyObjectSkipDependencyCheck);
        DestroySceneManager();
        AssetBundleTest::TearDown();
    }
};
}

TEST_P(AssetBundleSceneTest, ASceneOfALoadedBundleLoadsByName)
{
    AssetBundle* bundle = Load(WriteBundle("levels.bundle", SceneBundleJson(GetParam())));
    ASSERT_NE(bundle, nullptr);
    SceneLoadInfo info;
    ASSERT_TRUE(GetSceneManager().ResolveSceneToLoad("Level1", -1, info));
    // The first file, "BuildPlayer-Level1.sharedAssets", gives the folder once its extension is
    // dropped, and both files of the bundle lie in it.
    EXPECT_STREQ(info.path.c_str(), "archive:/BuildPlayer-Level1/BuildPlayer-Level1");
    EXPECT_STREQ(info.sharedAssetsPath.c_str(), "archive:/BuildPlayer-Level1/BuildPlayer-Level1.sharedAssets");

    GetSceneManager().LoadScene(info, Scene::Identifier {}, RuntimeSceneManager::kLoadSingle);
    GameObject* gate = FindNamedGameObject("Gate");
    GameObject* hinge = FindNamedGameObject("Hinge");
    ASSERT_NE(gate, nullptr);
    ASSERT_NE(hinge, nullptr);
    // Parent links run between transforms, so the check goes from Hinge to its transform, up to
    // the parent and back to a game object.
    const Transform* parent = static_cast<Transform*>(hinge->FindTransformComponent())->GetParent();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(&parent->GetGameObject(), gate);
    ASSERT_NE(GetSceneManager().GetActiveScene(), nullptr);
    // Hinge hangs below Gate, so the two game objects make one root.
    EXPECT_EQ(GetSceneManager().GetActiveScene()->GetRoots().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Compressions, AssetBundleSceneTest, ::testing::Values("lzma", "lzma-streamed"));
