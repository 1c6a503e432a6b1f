/*
 * Checks loading prefabs and their components from resources, a singleton made on demand, and a
 * hub that calls listeners by name. The tests act on one live scene, so they count objects by
 * name, watch the log for warnings, and destroy the copies they made, since leftovers would upset
 * later counts. The hub tests depend on order in the same way: the first needs a scene without a
 * hub, and the second removes the one it adds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Util/NamedEventHub.h"
#include "Game/Util/ResourceLoads.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoException.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Object.h"
#include "ScriptingAPI/Resources.h"
#include "ScriptingAPI/SceneManager.h"
#include "ScriptingAPI/Transform.h"
#include "TestSupport/LogLineCapture.h"
#include "UtilTestWorld.h"

namespace utiltests
{
namespace
{
using Game::NamedEventHub;
using Game::ResourceLoads;
using QuorlEngine::GameObject;
using QuorlEngine::Object;

std::string NameOf(Object* object) { return Vaxo::StringToUtf8(object->get_name()); }

template<class T>
std::string Names(VArrayOf<T*>* objects)
{
    std::string out;
    for (int32_t i = 0; i < Vaxo::ArrayLength(objects); ++i)
        out += (i > 0 ? " " : "") + NameOf(VArrayElements<T*>(objects)[i]);
    return out;
}

template<class T>
std::string OwnerNames(VArrayOf<T*>* components)
{
    std::string out;
    for (int32_t i = 0; i < Vaxo::ArrayLength(components); ++i)
        out += (i > 0 ? " " : "") + NameOf(VArrayElements<T*>(components)[i]->get_gameObject());
    return out;
}

int CountNamed(const char* name)
{
    int count = 0;
    VArrayOf<GameObject*>* objects = Object::FindObjectsOfType<GameObject>();
    for (int32_t i = 0; i < Vaxo::ArrayLength(objects); ++i)
        count += NameOf(VArrayElements<GameObject*>(objects)[i]) == name ? 1 : 0;
    return count;
}

// Destroys at once rather than at the end of the frame, so a count taken right afterwards no
// longer finds the objects.
void DestroyAllNamed(const char* name)
{
    VArrayOf<GameObject*>* objects = Object::FindObjectsOfType<GameObject>();
    for (int32_t i = 0; i < Vaxo::ArrayLength(objects); ++i)
        if (NameOf(VArrayElements<GameObject*>(objects)[i]) == name)
            Object::DestroyImmediate(VArrayElements<GameObject*>(objects)[i]);
}

TEST(GameUtilResources, ListLoadsComeInReverseLoadOrderAndWarnOfObjectsWithoutTheComponent)
{
    // The reversed order expected below has meaning only if the plain load order is this one,
    // hence the assertion.
    VArrayOf<Object*>* loaded = QuorlEngine::Resources::LoadAll(Text(kHelperFolder), QuorlEngine::TypeOf<GameObject>());
    ASSERT_EQ(Names(loaded), "alpha beta gamma");
    LogLineCapture log;
    EXPECT_EQ(Names(ResourceLoads::LoadAllToList<GameObject>(Text(kHelperFolder))), "gamma beta alpha");
    EXPECT_EQ(log.CountContaining(Game::kDroppedResourcesPrefix), 0);
    // With false, the components come from the loaded objects themselves. Beta has no
    // HelperMarker, so it is left out and one warning is logged, while gamma and alpha keep the
    // reverse order.
    EXPECT_EQ(OwnerNames(ResourceLoads::LoadAllComponentsToList<HelperMarker>(Text(kHelperFolder), false)), "gamma alpha");
    EXPECT_EQ(log.CountContaining(Game::kDroppedComponentsText), 1);
    EXPECT_EQ(CountNamed("gamma(Clone)"), 0);

    // With true, each object is copied first and the component is taken from the copy, as the
    // "(Clone)" names show. The capture keeps earlier lines, so the second warning brings the
    // count to 2.
    EXPECT_EQ(OwnerNames(ResourceLoads::LoadAllComponentsToList<HelperMarker>(Text(kHelperFolder), true)), "gamma(Clone) alpha(Clone)");
    EXPECT_EQ(log.CountContaining(Game::kDroppedComponentsText), 2);
    EXPECT_EQ(CountNamed("beta(Clone)"), 1);   // the copy without the component stays

    EXPECT_EQ(Vaxo::ArrayLength(ResourceLoads::LoadAllToList<GameObject>(Text("nothing/here"))), 0);
    for (const char* name : {"alpha(Clone)", "beta(Clone)", "gamma(Clone)"})
        DestroyAllNamed(name);
}

TEST(GameUtilResources, SingleLoadsGiveTheComponentTheObjectOrNull)
{
    HelperMarker* copied = ResourceLoads::InstantiateFromResources<HelperMarker>(Text("helpers/alpha"));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(NameOf(copied->get_gameObject()), "alpha(Clone)");
    // Null here does not mean that nothing happened: beta was copied before its missing component
    // was noticed, and the copy stays in the scene.
    EXPECT_EQ(ResourceLoads::InstantiateFromResources<HelperMarker>(Text("helpers/beta")), nullptr);
    EXPECT_EQ(CountNamed("beta(Clone)"), 1);
    EXPECT_EQ(ResourceLoads::InstantiateFromResources<HelperMarker>(Text("helpers/missing")), nullptr);

    // This form hands out the component of the loaded object itself, so the name has no "(Clone)"
    // and no copy appears.
    HelperMarker* own = ResourceLoads::LoadPrefabComponent<HelperMarker>(Text("helpers/gamma"));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(NameOf(own->get_gameObject()), "gamma");
    EXPECT_EQ(ResourceLoads::LoadPrefabComponent<HelperMarker>(Text("helpers/beta")), nullptr);
    EXPECT_EQ(CountNamed("gamma(Clone)"), 0);

    EXPECT_EQ(NameOf(ResourceLoads::LoadResourceAs<GameObject>(Text("helpers/beta"))), "beta");
    EXPECT_EQ(ResourceLoads::LoadResourceAs<GameObject>(Text("helpers/missing")), nullptr);
    for (const char* name : {"alpha(Clone)", "beta(Clone)"})
        DestroyAllNamed(name);
}

TEST(GameUtilSingleton, OneObjectIsMadeOnFirstUseAndSurvivesASceneLoad)
{
    ASSERT_EQ(CountNamed("HelperSingleton"), 0);
    HelperSingleton* first = HelperSingleton::get_Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(HelperSingleton::get_Instance(), first);
    HelperSingleton::CreateInstance();
    EXPECT_EQ(CountNamed("HelperSingleton"), 1);

    QuorlEngine::SceneManagement::SceneManager::LoadScene(0);
    // The frames let the scene change take effect before the survivors are looked up.
    StepFrames(2);
    ASSERT_NE(GameObject::Find(Text("Stage")), nullptr);   // the level came back
    EXPECT_TRUE(Object::op_Implicit(first));
    EXPECT_EQ(HelperSingleton::get_Instance(), first);
    EXPECT_EQ(CountNamed("HelperSingleton"), 1);

    // Destroying the object leaves a stale reference behind; get_Instance must notice that and
    // make a new object instead of returning the old one.
    Object::DestroyImmediate(first->get_gameObject());
    HelperSingleton* second = HelperSingleton::get_Instance();
    EXPECT_TRUE(Object::op_Implicit(second));
    EXPECT_NE(second, first);
    EXPECT_EQ(CountNamed("HelperSingleton"), 1);
}

// The action keeps a reference to `calls` and the bare `name` pointer, so both must outlive it;
// the callers pass a local vector and string literals. Each call makes a new delegate.
QuorlEngine::ScriptAction* Recorder(std::vector<std::string>& calls, const char* name)
{
    return static_cast<QuorlEngine::ScriptAction*>(Vaxo::Closure<QuorlEngine::ScriptAction>([&calls, name] { calls.emplace_back(name); }));
}

TEST(GameUtilEventHub, WithoutAHubEveryLookupLogsItsErrorAndListeningFails)
{
    ASSERT_FALSE(Object::op_Implicit(Object::FindObjectOfType<NamedEventHub>()));
    std::vector<std::string> calls;
    LogLineCapture log;
    // A failed lookup is not remembered: the second call searches again and logs a second error.
    EXPECT_EQ(NamedEventHub::get_Instance(), nullptr);
    EXPECT_EQ(NamedEventHub::get_Instance(), nullptr);
    NamedEventHub::StopListening(Text("a"), Recorder(calls, "a"));   // no search, no error
    EXPECT_EQ(log.CountContaining(Game::kMissingEventHubText), 2);
    // Both calls look for the hub first, which logs one error each and takes the total from 2 to
    // 4, and then throw for want of one.
    EXPECT_THROW(NamedEventHub::StartListening(Text("a"), Recorder(calls, "a")), VaxoExceptionWrapper);
    EXPECT_THROW(NamedEventHub::TriggerEvent(Text("a")), VaxoExceptionWrapper);
    EXPECT_EQ(log.CountContaining(Game::kMissingEventHubText), 4);
}

TEST(GameUtilEventHub, TheSceneHubCallsTheListenersOfANameInOrder)
{
    GameObject* holder = GameObject::New(Text("Hub"));
    holder->AddComponent<NamedEventHub>();
    std::vector<std::string> calls;
    QuorlEngine::ScriptAction* first = Recorder(calls, "first");
    NamedEventHub::StartListening(Text("go"), first);
    NamedEventHub::StartListening(Text("go"), Recorder(calls, "second"));
    NamedEventHub::StartListening(Text("other"), Recorder(calls, "other"));
    NamedEventHub::TriggerEvent(Text("go"));
    NamedEventHub::TriggerEvent(Text("unheard"));
    EXPECT_EQ(calls, (std::vector<std::string> {"first", "second"}));

    // Takes the same delegate that was registered, so only "first" leaves the list and "second"
    // still answers to "go".
    NamedEventHub::StopListening(Text("go"), first);
    NamedEventHub::StopListening(Text("unheard"), first);
    NamedEventHub::TriggerEvent(Text("go"));
    NamedEventHub::TriggerEvent(Text("other"));
    EXPECT_EQ(calls, (std::vector<std::string> {"first", "second", "second", "other"}));
    // Removes the hub for later tests as well; the static reference must not count as a live
    // object afterwards.
    Object::DestroyImmediate(holder);
    EXPECT_FALSE(Object::op_Implicit(NamedEventHub::instance));
}
}
}
