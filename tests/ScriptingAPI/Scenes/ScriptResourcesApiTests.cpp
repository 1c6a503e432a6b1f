/*
 * Checks how managed code gets at assets: by path through Resources, through request objects, and
 * from an asset bundle. The fixture adds four entries to the ResourceManager before each test, and
 * the tests call the scripting API and mostly compare the names of the objects it hands back, with
 * "null" standing for no object. The harness listener starts a player before each test and stops
 * it afterwards, so an entry added here lasts for one test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleLoadAssetOperation.h"
#include "Runtime/AssetBundles/AssetBundleLoadFromAsyncOperation.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Serialize/Resources/ResourceManager.h"
#include "Runtime/Serialize/Loading/PreloadOperationQueue.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/AsyncOperation.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Object.h"
#include "ScriptingAPI/Resources.h"
#include "ScriptingAPI/Transform.h"

using namespace scenetests;

namespace
{
using QuorlEngine::Resources;

// The scene's Walker and Arm game objects stored as resources, in this table order.
void StoreSceneObjectsAsResources()
{
    ResourceManager& resources = *ResourceManager::Get();
    const InstanceID walker = FindGameObject("Walker").GetInstanceID();
    const InstanceID arm = FindGameObject("Arm").GetInstanceID();
    // Walker and Arm alternate so that the names in a result tell which entries matched. For the
    // path "ui", the entry "ui" gives Walker and "ui/button" gives Arm; "uibutton" merely shares
    // the letters and would show up as a second Arm.
    resources.AddResource("prefabs/enemy", PPtr<Object>(walker));
    resources.AddResource("ui/button", PPtr<Object>(arm));
    resources.AddResource("ui", PPtr<Object>(walker));
    resources.AddResource("uibutton", PPtr<Object>(arm));
}

std::string NameOfResource(QuorlEngine::Object* object)
{
    return object != nullptr ? Vaxo::StringToUtf8(object->get_name()) : "null";
}

// Keeps the array's order, so callers check order as well as content. The length is read at once,
// so objects must not be null; a null element becomes "null".
std::vector<std::string> NamesOf(VArrayOf<QuorlEngine::Object*>* objects)
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < objects->length; ++i)
        names.push_back(NameOfResource(VArrayElements<QuorlEngine::Object*>(objects)[i]));
    return names;
}

class ScriptScenesResourcesApi : public ::testing::Test
{
protected:
    // The harness listener has started the player by now, which FindGameObject relies on.
    void SetUp() override { StoreSceneObjectsAsResources(); }
};
}

TEST_F(ScriptScenesResourcesApi, LoadLowerCasesThePathAndReadsBackslashesAsSlashes)
{
    struct Case
    {
        const char* path;
        std::string found;
    };
    // Load needs the whole path to match: "prefabs" is just the folder part of a stored key, and a
    // trailing slash is not trimmed, so both miss.
    for (const Case& c : { Case { "Prefabs\\Enemy", "Walker" }, Case { "PREFABS/enemy", "Walker" }, Case { "prefabs", "null" },
                           Case { "prefabs/enemy/", "null" }, Case { "", "null" } })
        EXPECT_EQ(NameOfResource(Resources::Load(ManagedText(c.path))), c.found) << c.path;
}

TEST_F(ScriptScenesResourcesApi, AComponentTypeFindsTheComponentOfAGameObjectResource)
{
    QuorlEngine::Transform* transform = Resources::Load<QuorlEngine::Transform>(ManagedText("prefabs/enemy"));
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(NameOfResource(transform), "Walker");
    // A transform reports its game object's name, so the name check above cannot tell the two
    // apart; the pointers can.
    EXPECT_NE(static_cast<QuorlEngine::Object*>(transform), Resources::Load(ManagedText("prefabs/enemy")));
    EXPECT_EQ(Resources::LoadAll<QuorlEngine::Transform>(ManagedText("ui"))->length, 2);
}

TEST_F(ScriptScenesResourcesApi, LoadAllMatchesFoldersWithoutRegardToCase)
{
    struct Case
    {
        const char* path;
        std::vector<std::string> found;
    };
    // Table order: the multimap's keys sorted; the demo's resource table also lists "credits", the
    // game fonts' glyph files and material paths ("fonts/..."), the stage's material paths beside
    // "materials/quadbatch" (all seven the demo's quad material) and "shaders/halo".
    const std::vector<std::string> everything = { "credits", "interfaceGlyphs", "QuadBatch", "panelGlyphs", "QuadBatch", "QuadBatch", "QuadBatch", "QuadBatch",
                                                  "QuadBatch", "QuadBatch", "QuadBatch", "Walker", "Hidden/Internal-Halo", "Walker", "Arm", "Arm" };
    // Without a trailing slash a path matches its own entry and those beneath it. With one, the
    // entry "ui" drops out and Arm alone is left. An unknown folder gives an empty array, not
    // null.
    for (const Case& c : { Case { "", everything }, Case { "ui", { "Walker", "Arm" } }, Case { "UI", { "Walker", "Arm" } },
                           Case { "ui/", { "Arm" } }, Case { "ui\\", { "Arm" } }, Case { "missing", {} } })
    {
        VArrayOf<QuorlEngine::Object*>* found = Resources::LoadAll(ManagedText(c.path), QuorlEngine::TypeOf<QuorlEngine::Object>());
        ASSERT_NE(found, nullptr) << c.path;
        EXPECT_EQ(NamesOf(found), c.found) << c.path;
    }
}

TEST_F(ScriptScenesResourcesApi, NullArgumentsRaise)
{
    EXPECT_EQ(RaisedBy([] { Resources::LoadAll(nullptr, QuorlEngine::TypeOf<QuorlEngine::Object>()); }),
              "System.ArgumentException: Input path is null.");
    // "ui" is a stored path, so this raise comes from the missing type. A null path, which LoadAll
    // rejects, makes Load return null.
    EXPECT_EQ(RaisedBy([] { Resources::Load(ManagedText("ui"), nullptr); }), "System.NullReferenceException: (null)");
    EXPECT_EQ(NameOfResource(Resources::Load(nullptr)), "null");
}

TEST_F(ScriptScenesResourcesApi, ARequestLoadsItsAssetAgainOnEachRead)
{
    auto* request = static_cast<QuorlEngine::ResourceRequest*>(Vaxo::NewObject(Vaxo::ClassOfType<QuorlEngine::ResourceRequest*>()));
    request->m_Path = ManagedText("Later");
    request->m_Type = QuorlEngine::TypeOf<QuorlEngine::Transform>();
    // No entry exists at the first read. Once "later" is added the same request finds Arm's
    // transform, so a miss is not remembered.
    EXPECT_EQ(request->get_asset(), nullptr);
    ResourceManager::Get()->AddResource("later", PPtr<Object>(FindGameObject("Arm").GetInstanceID()));
    EXPECT_EQ(NameOfResource(request->get_asset()), "Arm");
}

TEST_F(ScriptScenesResourcesApi, AssetBundleRequestsWithoutTheirNativeOperationRaise)
{
    auto* request = static_cast<QuorlEngine::AssetBundleRequest*>(Vaxo::NewObject(Vaxo::ClassOfType<QuorlEngine::AssetBundleRequest*>()));
    // No operation was assigned to m_Ptr, so the getters raise instead of returning null.
    EXPECT_EQ(RaisedBy([=] { request->get_asset(); }), "System.NullReferenceException: GetRef");
    EXPECT_EQ(RaisedBy([=] { request->get_allAssets(); }), "System.NullReferenceException: GetRef");
    auto* create = static_cast<QuorlEngine::AssetBundleCreateRequest*>(Vaxo::NewObject(Vaxo::ClassOfType<QuorlEngine::AssetBundleCreateRequest*>()));
    EXPECT_EQ(RaisedBy([=] { create->get_assetBundle(); }), "System.NullReferenceException: GetRef");
    EXPECT_EQ(RaisedBy([=] { create->DisableCompatibilityChecks(); }), "System.NullReferenceException: GetRef");
}

TEST_F(ScriptScenesResourcesApi, AssetBundleRequestsHandOutTheMatchedAssetsOfTheirType)
{
    auto* bundle = static_cast<AssetBundle*>(Object::Produce(AssetBundle::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    bundle->AddAsset("assets/arm.prefab", { 0, 0, PPtr<Object>(FindGameObject("Arm").GetInstanceID()) });
    // The asset answers to its full path and to the bare name "arm". The type must fit the asset
    // itself: Transform finds nothing here, although Resources::Load does return the component of
    // a game object entry.
    const struct
    {
        const char* name;
        VClass* type;
        std::vector<std::string> found;
    } cases[] = {
        { "arm", Vaxo::ClassOfType<QuorlEngine::GameObject*>(), { "Arm" } },
        { "assets/arm.prefab", Vaxo::ClassOfType<QuorlEngine::Object*>(), { "Arm" } },
        { "arm", Vaxo::ClassOfType<QuorlEngine::Transform*>(), {} },
        { "leg", Vaxo::ClassOfType<QuorlEngine::Object*>(), {} },
    };
    for (const auto& c : cases)
    {
        auto* request = static_cast<QuorlEngine::AssetBundleRequest*>(Vaxo::NewObject(Vaxo::ClassOfType<QuorlEngine::AssetBundleRequest*>()));
        request->m_Ptr = static_cast<::AsyncOperation*>(new AssetBundleLoadAssetOperation(*bundle, c.name, c.type));
        EXPECT_EQ(NameOfResource(request->get_asset()), c.found.empty() ? "null" : c.found.front()) << c.name;
        EXPECT_EQ(NamesOf(request->get_allAssets()), c.found) << c.name;
        // The operation was built on the bundle, so each request is torn down before the bundle is
        // destroyed.
        request->InternalDestroy();
    }
    auto* create = static_cast<QuorlEngine::AssetBundleCreateRequest*>(Vaxo::NewObject(Vaxo::ClassOfType<QuorlEngine::AssetBundleCreateRequest*>()));
    create->m_Ptr = static_cast<::AsyncOperation*>(new AssetBundleLoadFromAsyncOperation("pending.bundle"));
    // This operation exists but has not run, so the getter returns null and does not raise.
    EXPECT_EQ(create->get_assetBundle(), nullptr);
    create->InternalDestroy();
    Object::DestroyAndFree(bundle);
}

TEST_F(ScriptScenesResourcesApi, UnloadingUnusedAssetsDeletesTheUnreferencedOnesOnTheLoadingQueue)
{
    Object* unused = Object::Produce(TextAsset::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault);
    // The ID is taken now because the pointer must not be used after the unload deletes the
    // object; looking the ID up afterwards shows whether it is gone.
    const InstanceID unusedID = unused->GetInstanceID();
    const InstanceID walker = FindGameObject("Walker").GetInstanceID();
    QuorlEngine::AsyncOperation* operation = Resources::UnloadUnusedAssets();
    ASSERT_NE(operation, nullptr);
    EXPECT_FALSE(operation->get_isDone());
    // The loading thread's pace is its own: the queue's own wait returns once the operation ran.
    PreloadOperationQueue::Get().WaitForAllOperations();
    EXPECT_TRUE(operation->get_isDone());
    EXPECT_EQ(operation->get_progress(), 1.0f);
    EXPECT_EQ(GetInstanceIDMap().Find(unusedID), nullptr);
    EXPECT_NE(GetInstanceIDMap().Find(walker), nullptr);
}
