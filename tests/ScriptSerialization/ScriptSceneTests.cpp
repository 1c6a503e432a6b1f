#include <gtest/gtest.h>

#include <thread>

#include "Platform/Vaxo/VaxoArray.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Mono/ManagedThreadAttachment.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Serialize/Fixtures/FileFixtures.h"
#include "Runtime/Serialize/PersistentManager/LoadProgress.h"
#include "Runtime/Serialize/PersistentManager/PersistentManager.h"
#include "SceneScripts.h"

namespace
{
using scenescripts::Crate;
using scenescripts::Keeper;

// A level of two script components that name each other, described by field name.
constexpr const char* kKeeperLevel = R"({ "objects": [
  { "pathID": 1, "class": "MonoScript",
    "fields": { "m_Name": "Keeper", "m_ClassName": "Keeper", "m_Namespace": "Scene", "m_AssemblyName": "SceneScripts.dll" } },
  { "pathID": 2, "class": "MonoBehaviour",
    "fields": { "m_Enabled": 1, "m_Script": { "m_FileID": 0, "m_PathID": 1 }, "number": 42, "title": "first",
                "home": { "x": 1, "y": 2, "z": 3 }, "tint": { "rgba": 67305985 }, "scores": [5, 6, 7],
                "crate": { "weight": 9, "label": "box" },
                "crates": [ { "weight": 1, "label": "a" }, { "weight": 2, "label": "b" } ],
                "partner": { "m_FileID": 0, "m_PathID": 3 } } },
  { "pathID": 3, "class": "MonoBehaviour",
    "fields": { "m_Enabled": 1, "m_Script": { "m_FileID": 0, "m_PathID": 1 }, "number": 7,
                "partner": { "m_FileID": 0, "m_PathID": 2 } } } ] })";

std::string Text(VString* text) { return text != nullptr ? ManagedStringToUtf8(text) : std::string("<null>"); }

// A persistent manager over a temporary folder holding the level.
class ScriptScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedDirectory = GetVirtualFileSystem()->GetCurrentDirectory();
        GetVirtualFileSystem()->SetCurrentDirectory(m_Folder.path.c_str());
        CreatePersistentManager();
        fileprobes::WriteFixture(m_Folder.path, "level", kKeeperLevel);
    }
    void TearDown() override
    {
        GetPersistentManager().IntegrateAllPending();
        for (int64_t pathID : { 2, 3, 1 })
            if (Object* object = GetInstanceIDMap().Find(IDOf(pathID)))
                Object::DestroyAndFree(object);
        DestroyPersistentManager();
        GetVirtualFileSystem()->SetCurrentDirectory(m_SavedDirectory.c_str());
    }

    static InstanceID IDOf(int64_t pathID) { return GetPersistentManager().GetInstanceIDForFileObject("level", pathID); }
    static Keeper* KeeperOf(int64_t pathID)
    {
        auto* behaviour = static_cast<MonoBehaviour*>(PPtr<MonoBehaviour>(IDOf(pathID)).Get());
        return behaviour != nullptr ? reinterpret_cast<Keeper*>(behaviour->GetInstance()) : nullptr;
    }

    static void ExpectTheDescribedValues()
    {
        Keeper* first = KeeperOf(2);
        Keeper* second = KeeperOf(3);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(first->number, 42);
        EXPECT_EQ(Text(first->title), "first");
        EXPECT_EQ(first->home.y, 2.f);
        EXPECT_EQ(first->tint.r, 1);
        EXPECT_EQ(first->tint.a, 4);
        ASSERT_NE(first->scores, nullptr);
        EXPECT_EQ(first->scores->get_Count(), 3);
        EXPECT_EQ(first->scores->get_Item(2), 7);
        ASSERT_NE(first->crate, nullptr);
        EXPECT_EQ(Text(first->crate->label), "box");
        ASSERT_EQ(Vaxo::ArrayLength(first->crates), 2);
        EXPECT_EQ(VArrayElements<Crate*>(first->crates)[1]->weight, 2);
        // References into the same file reach the other component's instance.
        EXPECT_EQ(first->partner, second);
        EXPECT_EQ(second->partner, first);
        EXPECT_EQ(second->number, 7);
        EXPECT_EQ(Text(second->title), "");
    }

    fileprobes::TemporaryFolder m_Folder;
    std::string m_SavedDirectory;
};

TEST_F(ScriptScene, ADescribedSceneLoadsIntoTheScriptInstances)
{
    ASSERT_EQ(GetPersistentManager().LoadWholeFileAndIntegrate("level"), 0);
    ExpectTheDescribedValues();
}

TEST_F(ScriptScene, AReadOnTheLoadingThreadResolvesReferencesIntoItsOwnFile)
{
    int result = -1;
    std::thread loading([&result] {
        ScopedManagedThreadAttachment attachment(GetManagedRootDomain());
        LoadProgress progress;
        result = GetPersistentManager().LoadWholeFile("level", nullptr, nullptr, -1, 0, progress);
    });
    loading.join();
    ASSERT_EQ(result, 0);
    GetPersistentManager().IntegrateAllPending();
    ExpectTheDescribedValues();
}
}
