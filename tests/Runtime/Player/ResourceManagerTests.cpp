/*
 * Checks path lookup, folder matching and dependency preloading in the resource manager. The
 * preload tests install a fake object provider that records each load request, then compare the
 * recorded ids with what the dependency records call for. The provider is a global setting, so
 * each of these tests removes it again before its local fake goes away.
 */
#include <gtest/gtest.h>

#include <map>

#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/PersistentObjectProvider.h"
#include "Runtime/Objects/Scene/Fixtures/SceneFixtures.h"
#include "Runtime/Serialize/Resources/ResourceManager.h"

namespace
{
// Objects "in files": known by id and class, loaded (recorded) on first use.
class FakeFiles : public PersistentObjectProvider
{
public:
    // Also decides what can be loaded: an id missing here is reported as not loadable and as class
    // -1.
    std::map<InstanceID, ClassID> classes;
    std::vector<InstanceID> loads;

    Object* LoadObject(InstanceID id) override
    {
        // No object is ever handed back, so a second request for the same id would appear as a
        // second entry.
        loads.push_back(id);
        return nullptr;
    }
    Object* FindOrReserveObject(InstanceID) override { return nullptr; }
    Object* FindPendingObject(InstanceID) override { return nullptr; }
    bool IsObjectLoadable(InstanceID id) override { return classes.count(id) != 0; }
    void ForgetPersistentObject(InstanceID, int) override {}
    int GetClassIDOfInstance(InstanceID id) override { return classes.count(id) ? classes[id] : -1; }
};

class ResourceManagerTest : public scenetest::SceneTest
{
protected:
    // Makes a new manager on each call, so a test that needs the same one twice keeps the
    // reference.
    ResourceManager& Manager() { return *Make<ResourceManager>(); }
};

TEST_F(ResourceManagerTest, APathIsFoundWhateverItsCaseWithEveryObjectStoredUnderIt)
{
    ResourceManager& manager = Manager();
    // The first two paths differ only in case and share one key; the second entry is added beside
    // the first, not in its place.
    manager.AddResource("Sprites/Hero", PPtr<Object>(10));
    manager.AddResource("sprites/hero", PPtr<Object>(12));
    manager.AddResource("sprites/villain", PPtr<Object>(14));
    std::vector<InstanceID> found;
    for (auto [it, end] = manager.GetPathRange("SPRITES/Hero"); it != end; ++it)
        found.push_back(it->second.GetInstanceID());
    EXPECT_EQ((std::vector<InstanceID> { 10, 12 }), found);
    // A lookup needs the whole path: this one is only the beginning of "sprites/hero" and gives an
    // empty range.
    auto [none, noneEnd] = manager.GetPathRange("sprites/her");
    EXPECT_EQ(none, noneEnd);
}

TEST_F(ResourceManagerTest, FolderPrefixesEndAtASlash)
{
    struct Case
    {
        const char* path;
        const char* folder;
        bool inside;
    };
    // "spritesheet/a" starts with the folder's letters, but an "s" follows where a slash or the
    // end is needed. A path equal to the folder counts as inside, and a slash at the folder's end
    // changes nothing.
    for (const Case& c : { Case { "sprites/hero", "Sprites", true }, Case { "sprites", "sprites", true },
                           Case { "spritesheet/a", "sprites", false }, Case { "a", "", true },
                           Case { "sprites/hero", "sprites/", true }, Case { "sprite", "sprites", false } })
        EXPECT_EQ(c.inside, ResourceManager::PathStartsWithFolder(c.path, c.folder)) << c.path << " in " << c.folder;
}

TEST_F(ResourceManagerTest, ScriptsAreLoadedBeforeTheObjectsThatUseThem)
{
    FakeFiles files;
    files.classes = { { 100, kClassIDMaterial }, { 102, kClassIDMonoScript }, { 104, kClassIDMaterial } };
    SetPersistentObjectProvider(&files);
    ResourceManager& manager = Manager();
    // The prefab (50) needs a material (100) that uses a script (102); the material also needs
    // another material (104), and 104 refers back to the prefab.
    manager.SetDependencies({ { PPtr<Object>(100), { PPtr<Object>(102), PPtr<Object>(104) } },
                              { PPtr<Object>(50), { PPtr<Object>(100) } },
                              { PPtr<Object>(104), { PPtr<Object>(50) } } });
    // The walk from 50 reaches 100, then 102 and 104, and 104 leads back to 50, so it has to stop
    // at objects already visited. The material 100 is reached before its script 102, yet the
    // script must be loaded first.
    manager.PreloadDependencies(50);
    // Done before the assertions, since a failing ASSERT leaves the test at once and would keep a
    // pointer to the local fake installed.
    SetPersistentObjectProvider(nullptr);

    ASSERT_FALSE(files.loads.empty());
    EXPECT_EQ(102, files.loads.front()) << "the script comes first";
    EXPECT_NE(std::find(files.loads.begin(), files.loads.end(), 104), files.loads.end());
}

TEST_F(ResourceManagerTest, AnObjectWithoutADependencyRecordLoadsNothing)
{
    FakeFiles files;
    SetPersistentObjectProvider(&files);
    Manager().PreloadDependencies(70);
    SetPersistentObjectProvider(nullptr);
    EXPECT_TRUE(files.loads.empty());
}
}
