/*
 * Runs the component searches of the scripting API on single objects, down through children and up
 * through parents, and then checks adding components. The searches use named game objects that
 * must already be in the scene. Results are compared as the names of their owners, with "null" for
 * no component, so one string shows both whether something was found and where. Those objects are
 * shared between the tests, so a component added to one of them has to be removed again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Vaxo/VaxoList.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Services/DestroyObjectImmediate.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/ComponentClasses.h"

using namespace scenetests;

namespace
{
using scenescripts::OtherProbe;
using scenescripts::ProbeScript;
using QuorlEngine::TypeOf;

ProbeScript* ProbeOf(const char* gameObject) { return ManagedScriptOf<ProbeScript>(gameObject); }

// The game-object names of a query's results, "null" for a null element.
template<class T>
std::vector<std::string> OwnerNames(VArrayOf<T*>* results, int32_t count)
{
    // The count is separate from the array's length because a list's item array can have spare
    // slots behind its last element.
    std::vector<std::string> names;
    for (int32_t i = 0; i < count; ++i)
    {
        T* element = VArrayElements<T*>(results)[i];
        names.push_back(element == nullptr ? "null" : Vaxo::StringToUtf8(element->get_gameObject()->get_name()));
    }
    return names;
}

// For plain result arrays, where the whole length is meant, null elements included.
template<class T>
std::vector<std::string> OwnerNames(VArrayOf<T*>* results)
{
    return OwnerNames(results, Vaxo::ArrayLength(results));
}

// Taking the base class lets results of different component classes share one table of cases.
std::string OwnerName(QuorlEngine::Component* component)
{
    return component == nullptr ? "null" : Vaxo::StringToUtf8(component->get_gameObject()->get_name());
}

// The capacity is set before the list is filled, so a test knows how long _items is and can tell
// whether a search kept or replaced it.
VList<ProbeScript*>* ProbeList(int32_t capacity)
{
    auto* list = static_cast<VList<ProbeScript*>*>(Vaxo::NewObject(VClassOf<VList<ProbeScript*>>::Get()));
    list->set_Capacity(capacity);
    return list;
}
}

TEST(ScriptScenesComponentQueries, SingleSearchesWalkChildrenAndParentsByActivity)
{
    // The nine searches run while this table is initialised, and the loop below just compares
    // their results.
    const struct
    {
        const char* what;
        QuorlEngine::Component* found;
        const char* owner;
    } cases[] = {
        // The start object is searched whatever its state.
        {"in children of an inactive start", ProbeOf("QHidden")->GetComponentInChildren<ProbeScript>(), "QHidden"},
        {"other script class in children", ProbeOf("QRoot")->GetComponentInChildren<OtherProbe>(), "null"},
        {"in parents past an inactive parent", ManagedScriptOf<OtherProbe>("QBottom")->GetComponentInParent<ProbeScript>(), "QTop"},
        {"GetComponent without a match", ProbeOf("QRoot")->GetComponent<OtherProbe>(), "null"},
        {"GetComponent of an engine class", ProbeOf("QRoot")->GetComponent<QuorlEngine::Transform>(), "QRoot"},
        {"GetComponent of a base class", ProbeOf("QRoot")->GetComponent<QuorlEngine::Behaviour>(), "QRoot"},
        {"GetComponent by class name", ProbeOf("QRoot")->GetComponent(ManagedText("ProbeScript")), "QRoot"},
        {"GetComponent by engine class name", ProbeOf("QRoot")->GetComponent(ManagedText("Transform")), "QRoot"},
        {"GetComponent by an unknown name", ProbeOf("QRoot")->GetComponent(ManagedText("NoSuchClass")), "null"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OwnerName(c.found), c.owner) << c.what;
}

TEST(ScriptScenesComponentQueries, CollectingSearchesFollowActivityAndOrder)
{
    ProbeScript* root = ProbeOf("QRoot");
    using Names = std::vector<std::string>;
    // The start object comes first and parents come before their children. QHidden is inactive, so
    // it is missing here and appears once the argument is true.
    EXPECT_EQ(OwnerNames(root->GetComponentsInChildren<ProbeScript>()), (Names {"QRoot", "QChild", "QGrandchild"}));
    EXPECT_EQ(OwnerNames(root->GetComponentsInChildren<ProbeScript>(true)), (Names {"QRoot", "QChild", "QGrandchild", "QHidden"}));
    // GetComponents looks at the object alone, inactive or not.
    EXPECT_EQ(OwnerNames(ProbeOf("QHidden")->GetComponents<ProbeScript>()), (Names {"QHidden"}));
    // Upwards the order runs from the start object to the top, so the same three names come out
    // reversed.
    EXPECT_EQ(OwnerNames(ProbeOf("QGrandchild")->GetComponentsInParent<ProbeScript>()), (Names {"QGrandchild", "QChild", "QRoot"}));
    // An interface matches a script's class and a native component's managed class.
    VArrayOf<QuorlEngine::Component*>* enumerable = root->get_gameObject()->GetComponents(Vaxo::GetSystemType(VClassOf<VIEnumerable>::Get()));
    // Transform and the probe script both implement the interface, which makes two results, with
    // the transform ahead of the script.
    ASSERT_EQ(Vaxo::ArrayLength(enumerable), 2);
    EXPECT_EQ(VArrayElements<VObject*>(enumerable)[0]->klass, VClassOf<QuorlEngine::Transform>::Get());
    EXPECT_EQ(VArrayElements<VObject*>(enumerable)[1], static_cast<VObject*>(root));
    // The array is typed by Component, not by the interface that was searched for.
    EXPECT_EQ(enumerable->klass, Vaxo::GetArrayClass(VClassOf<QuorlEngine::Component>::Get(), 1));
    // Types that name no component match nothing.
    EXPECT_EQ(Vaxo::ArrayLength(root->GetComponents(Vaxo::GetSystemType(VClassOf<VString>::Get()))), 0);
}

TEST(ScriptScenesComponentQueries, ListsKeepALongEnoughItemArray)
{
    QuorlEngine::GameObject* root = ProbeOf("QRoot")->get_gameObject();
    // Eight slots are filled with the script of QTop beforehand. The three results go into slots 0
    // to 2, and slots 3 to 7 must become null, or the list would keep references to objects it no
    // longer holds.
    VList<ProbeScript*>* roomy = ProbeList(8);
    VArrayOf<ProbeScript*>* items = roomy->_items;
    for (int32_t i = 0; i < 8; ++i)
        VArrayElements<ProbeScript*>(items)[i] = ProbeOf("QTop");
    // A managed list raises its version on a change so that running enumerators notice it. Filling
    // the list counts as one change, however many results it brings.
    const int32_t version = roomy->_version;
    root->GetComponentsInChildren<ProbeScript>(false, roomy);
    EXPECT_EQ(roomy->_items, items);
    EXPECT_EQ(roomy->_size, 3);
    EXPECT_EQ(roomy->_version, version + 1);
    EXPECT_EQ(OwnerNames(items, 8), (std::vector<std::string> {"QRoot", "QChild", "QGrandchild", "null", "null", "null", "null", "null"}));

    // Two slots cannot hold three results, so a new array takes the place of the old one. It is
    // exactly 3 long and still has ProbeScript as its element class.
    VList<ProbeScript*>* tight = ProbeList(2);
    VArrayOf<ProbeScript*>* small = tight->_items;
    root->GetComponentsInChildren<ProbeScript>(false, tight);
    EXPECT_NE(tight->_items, small);
    EXPECT_EQ(Vaxo::ArrayLength(tight->_items), 3);
    EXPECT_EQ(tight->_items->klass, Vaxo::GetArrayClass(VClassOf<ProbeScript>::Get(), 1));

    // The list has four slots for one result, so the names are read up to _size and not to the end
    // of the array.
    VList<ProbeScript*>* own = ProbeList(4);
    ProbeOf("QChild")->GetComponents<ProbeScript>(own);
    EXPECT_EQ(OwnerNames(own->_items, own->_size), (std::vector<std::string> {"QChild"}));
}

TEST(ScriptScenesComponentQueries, AScriptComponentWithoutInstanceCountsAsNull)
{
    GameObject& child = FindGameObject("QChild");
    // A native script component that no managed object belongs to. The search still counts it, and
    // the result gets a null element where leaving it out would have made the array shorter.
    auto* bare = static_cast<MonoBehaviour*>(Object::Produce(MonoBehaviour::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    child.AddComponentInternal(bare);
    VArrayOf<QuorlEngine::Component*>* found = ProbeOf("QChild")->GetComponents(TypeOf<QuorlEngine::MonoBehaviour>());
    EXPECT_EQ(OwnerNames(found), (std::vector<std::string> {"QChild", "null"}));
    // Removed again because other tests search QChild too and would find the extra component.
    DestroyObjectImmediate(bare);
}

TEST(ScriptScenesComponentQueries, ANullTypeAndWrongClassesAreRefused)
{
    ProbeScript* root = ProbeOf("QRoot");
    EXPECT_EQ(RaisedBy([&] { root->get_gameObject()->GetComponentInChildren(nullptr, true); }), "System.ArgumentException: Type cannot be null.");
    EXPECT_EQ(RaisedBy([&] { root->GetComponentInParent(nullptr); }), "System.ArgumentException: Type cannot be null.");
    // AddComponent of a class that is no T gives null; a refused one logs why.
    HarnessLogCapture log;
    // A game object has its one Transform from the start and cannot take a second, so this is
    // refused although the type is a valid component class.
    EXPECT_EQ(root->get_gameObject()->AddComponent<QuorlEngine::Transform>(), nullptr);
    EXPECT_TRUE(log.Contains("Transform"));
}

TEST(ScriptScenesComponentQueries, AddComponentFollowsTheScriptsAttributes)
{
    // A new object carries no scripts, so the two probes found below can only have come with
    // RequiresProbes.
    QuorlEngine::GameObject* made = QuorlEngine::GameObject::New(ManagedText("Attributed"));
    auto* requiring = made->AddComponent<scenescripts::RequiresProbes>();
    ASSERT_NE(requiring, nullptr);
    // The required scripts came with it.
    EXPECT_NE(made->GetComponent<ProbeScript>(), nullptr);
    EXPECT_NE(made->GetComponent<OtherProbe>(), nullptr);

    EXPECT_NE(made->AddComponent<scenescripts::SingleDerived>(), nullptr);
    // The capture starts after the first, accepted component, so the single line it must hold
    // belongs to the refusal of the second. The exact count also shows that one refusal is logged
    // once.
    HarnessLogCapture log;
    EXPECT_EQ(made->AddComponent<scenescripts::SingleDerived>(), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
}
