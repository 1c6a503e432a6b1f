/*
 * Tests how the bundle manager keeps track of loaded bundles: by name, by the dependencies that
 * widen a preload list, and by the scenes they carry. Each test writes bundles from
 * NamedBundleJson, loads them through the fixture and then asks the manager. The manager is
 * shared, so its answers depend on what is loaded and in which order. Loading registers a bundle's
 * name and scenes, and unloading takes them out again.
 */
#include "Runtime/AssetBundles/AssetBundleManager.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "AssetBundleFixture.h"
#include "TestSupport/ConsoleCapture.h"

using bundletest::AssetBundleTest;

namespace
{
// A bundle whose first file is cab, holding the bundle object and two text assets a and b (b in
// a's preload slice); with scenes, its container keys name scenes.
std::string NamedBundleJson(const std::string& cab, const std::string& name, const std::string& dependencies = "", bool scenes = false)
{
    // The dependencies go into the JSON array as they are, so the caller passes them with their
    // quotes, as in R"("lib")". The preload table has one entry, pathID 3: a's slice (index 0,
    // size 1) therefore names b, while b's slice has size 0 and adds nothing.
    return R"({ "bundle": { "compression": "lz4", "files": [ { "name": ")" + cab + R"(", "objects": [
        { "pathID": 1, "class": "AssetBundle", "fields": {
            "m_Name": ")" + name + R"(", "m_AssetBundleName": ")" + name + R"(",
            "m_Dependencies": [)" + dependencies + R"(],
            "m_IsStreamedSceneAssetBundle": )" + (scenes ? "true" : "false") + R"(,
            "m_PreloadTable": [ {"m_FileID": 0, "m_PathID": 3} ],
            "m_Container": [
                {"first": "assets/)" + name + R"(/a.txt", "second": {"preloadIndex": 0, "preloadSize": 1, "asset": {"m_FileID": 0, "m_PathID": 2}}},
                {"first": "assets/)" + name + R"(/b.txt", "second": {"preloadIndex": 0, "preloadSize": 0, "asset": {"m_FileID": 0, "m_PathID": 3}}} ] } },
        { "pathID": 2, "class": "TextAsset", "fields": { "m_Name": "a", "m_Script": "a" } },
        { "pathID": 3, "class": "TextAsset", "fields": { "m_Name": "b", "m_Script": "b" } } ] } ] } })";
}

InstanceID AssetOf(const AssetBundle& bundle, const std::string& path)
{
    // The result of find is used unchecked, so the path must be a key of the container.
    return bundle.GetContainer().find(path.c_str())->second.asset.GetInstanceID();
}

bool WasLogged(const ConsoleCapture& capture, const std::string& text)
{
    for (const std::string& logged : capture.Texts())
        if (logged.find(text) != std::string::npos)
            return true;
    return false;
}
}

TEST_F(AssetBundleTest, LoadedBundlesAreFoundByNameUntilUnloaded)
{
    AssetBundleManager& manager = *GetAssetBundleManager();
    AssetBundle* first = Load(WriteBundle("first.bundle", NamedBundleJson("CAB-first", "shared")));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(manager.FindByName("shared"), first);
    AssetBundle* second = Load(WriteBundle("second.bundle", NamedBundleJson("CAB-second", "shared")));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(manager.FindByName("shared"), second) << "a second bundle of the same name takes the name";
    // The name belongs to second by now, yet unloading first clears it, and the lookup does not
    // fall back to second, which is still loaded.
    first->Unload(false);
    EXPECT_EQ(manager.FindByName("shared"), nullptr) << "unloading either removes the name";
    EXPECT_EQ(manager.FindByName(""), nullptr);
}

// Freed without Unload, as whatever is left is at the player's end, the bundle still leaves the
// manager, which would otherwise hand out the freed bundle by its name; what was loaded from it
// still reads, since its files keep the archive alive.
TEST_F(AssetBundleTest, ABundleFreedWithoutUnloadLeavesTheManager)
{
    AssetBundleManager& manager = *GetAssetBundleManager();
    AssetBundle* bundle = Load(WriteBundle("destroyed.bundle", NamedBundleJson("CAB-destroyed", "destroyed")));
    ASSERT_NE(bundle, nullptr);
    ASSERT_EQ(manager.FindByName("destroyed"), bundle);
    // Read while the bundle exists, because the container goes with it; the identifier alone has
    // to be enough to reach b afterwards.
    const InstanceID b = AssetOf(*bundle, "assets/destroyed/b.txt");
    Object::DestroyAndFree(bundle);
    EXPECT_EQ(manager.FindByName("destroyed"), nullptr);
    const TextAsset* text = dynamic_cast<TextAsset*>(PPtrBase::Dereference(b));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetName(), std::string("b"));
}

TEST_F(AssetBundleTest, PreloadListsFollowDependenciesOnceAndPutTheirObjectsInFileOrder)
{
    // The two bundles name each other as dependencies, so the walk has to stop at a bundle it has
    // already visited.
    AssetBundle* user = Load(WriteBundle("user.bundle", NamedBundleJson("CAB-user", "user", R"("lib")")));
    AssetBundle* lib = Load(WriteBundle("lib.bundle", NamedBundleJson("CAB-lib", "lib", R"("user")")));
    ASSERT_NE(user, nullptr);
    ASSERT_NE(lib, nullptr);
    const InstanceID libA = AssetOf(*lib, "assets/lib/a.txt");
    const InstanceID libB = AssetOf(*lib, "assets/lib/b.txt");
    const InstanceID userA = AssetOf(*user, "assets/user/a.txt");
    // Objects already in memory are not expanded, so the case needs libA to be unloaded at this
    // point.
    ASSERT_EQ(GetInstanceIDMap().Find(libA), nullptr);

    AssetBundleManager& manager = *GetAssetBundleManager();
    std::vector<InstanceID> ids = { libA, userA };
    // userA brings in userB and libA brings in libB through their slices, which makes four
    // identifiers from two.
    manager.CollectPreloadData(user, user->GetDependencies(), false, ids);
    const InstanceID userB = AssetOf(*user, "assets/user/b.txt");
    // Grouped by file (the user's was opened first), each by local identifier.
    EXPECT_EQ(ids, (std::vector<InstanceID> { userA, userB, libA, libB }));

    std::vector<InstanceID> unsorted = { libB, libA };
    manager.CollectPreloadData(nullptr, {}, false, unsorted);
    EXPECT_EQ(unsorted, (std::vector<InstanceID> { libA, libB })) << "without dependencies the list is only ordered";

    // Once libA is in memory its slice is skipped, so libB stays out although lib is given as a
    // dependency.
    PPtrBase::Dereference(libA);
    std::vector<InstanceID> loaded = { libA };
    manager.CollectPreloadData(nullptr, { "lib" }, false, loaded);
    EXPECT_EQ(loaded, std::vector<InstanceID> { libA }) << "a loaded object is not expanded";
}

TEST_F(AssetBundleTest, ScenesOfBundlesAreRegisteredOnceAndFoundUnderTheArchiveFolder)
{
    AssetBundleManager& manager = *GetAssetBundleManager();
    ConsoleCapture capture;
    AssetBundle* first = Load(WriteBundle("first.bundle", NamedBundleJson("CAB-first", "levels", "", true)));
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(WasLogged(capture, "is already registered"));
    // The scene name is the container key "assets/levels/a.txt" without folders and extension, and
    // the archive folder comes from the bundle's first file, CAB-first.
    EXPECT_EQ(manager.GetScenePath("a"), "archive:/CAB-first/BuildPlayer-a");
    EXPECT_EQ(GetBundleSceneNames(*first), (std::vector<std::string> { "a", "b" }));

    AssetBundle* second = Load(WriteBundle("second.bundle", NamedBundleJson("CAB-second", "more", "", true)));
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(WasLogged(capture, "Level 'a' is already registered with another AssetBundle"));
    second->Unload(true);
    EXPECT_EQ(manager.GetScenePath("b"), "archive:/CAB-first/BuildPlayer-b") << "the first bundle keeps its scenes";
    first->Unload(true);
    EXPECT_EQ(manager.GetScenePath("a"), "");
}
