/*
 * Clones a small hierarchy of game objects carrying Keeper scripts and checks that references
 * between scripts are redirected into the clone. MakeKeeperNode builds the nodes, and the small
 * accessors lead from a transform to its behaviour and on to the script instance. The test owns
 * what it makes, clone included, and destroys it by hand at the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Platform/Vaxo/VaxoArray.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ObjectCloning.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "SceneScripts.h"

namespace
{
using scenescripts::Crate;
using scenescripts::Keeper;

// A game object with a transform under parent and a Keeper script component.
MonoBehaviour& MakeKeeperNode(MonoScript& script, Transform* parent)
{
    auto* gameObject = static_cast<GameObject*>(Object::Produce(kClassIDGameObject, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    auto* transform = static_cast<Transform*>(Object::Produce(kClassIDTransform, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    // The transform is added first and the behaviour second, which gives them component indices 0
    // and 1. KeeperOfNode relies on that order.
    gameObject->AddComponentInternal(transform);
    if (parent != nullptr)
        transform->SetParent(parent, false);
    auto* behaviour = static_cast<MonoBehaviour*>(Object::Produce(MonoBehaviour::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    gameObject->AddComponentInternal(behaviour);
    behaviour->SetScript(PPtr<MonoScript>(script.GetInstanceID()));
    return *behaviour;
}

Transform& TransformOfKeeper(MonoBehaviour& behaviour) { return *static_cast<Transform*>(behaviour.GetGameObject().FindTransformComponent()); }
// Holds only for nodes built by MakeKeeperNode or cloned from them, as index 1 is cast without a
// check.
MonoBehaviour& KeeperOfNode(Transform& transform) { return static_cast<MonoBehaviour&>(transform.GetGameObject().GetComponentAtIndex(1)); }
// The cast is unchecked too: the behaviour's script must be Keeper, and its instance must already
// exist.
Keeper& KeeperScript(MonoBehaviour& behaviour) { return *reinterpret_cast<Keeper*>(behaviour.GetInstance()); }

// Components first, then their game objects.
void DestroyKeeperNodes(std::initializer_list<GameObject*> gameObjects)
{
    // The components are gathered before the first is destroyed, so no loop walks a component list
    // while it changes.
    std::vector<Object*> components;
    for (GameObject* gameObject : gameObjects)
        for (int i = 0; i < gameObject->GetComponentCount(); ++i)
            components.push_back(&gameObject->GetComponentAtIndex(i));
    for (Object* component : components)
        Object::DestroyAndFree(component);
    for (GameObject* gameObject : gameObjects)
        Object::DestroyAndFree(gameObject);
}

// The clone's script points at the clone's child, while its values and its nested objects are copies.
TEST(ScriptClone, ACloneOfAGameObjectPointsItsScriptAtTheClonesChildren)
{
    MonoScript* script = MonoScript::CreateForClass(VClassOf<Keeper>::Get());
    MonoBehaviour& root = MakeKeeperNode(*script, nullptr);
    MonoBehaviour& child = MakeKeeperNode(*script, &TransformOfKeeper(root));
    Keeper& keeper = KeeperScript(root);
    keeper.number = 9;
    // Parent and child point at each other, so the clone has to resolve a reference down the
    // hierarchy, one up it, and a cycle.
    keeper.partner = &KeeperScript(child);
    KeeperScript(child).partner = &keeper;

    auto* clone = static_cast<GameObject*>(CloneObject(root.GetGameObject()));
    ASSERT_NE(clone, nullptr);
    Transform& cloneRoot = *static_cast<Transform*>(clone->FindTransformComponent());
    // Stops the test here if the child wasn't cloned, because GetChild(0) below needs it.
    ASSERT_EQ(cloneRoot.GetChildCount(), 1);
    MonoBehaviour& cloneChild = KeeperOfNode(cloneRoot.GetChild(0));
    ASSERT_NE(&cloneChild, &child);
    Keeper& cloned = KeeperScript(KeeperOfNode(cloneRoot));
    EXPECT_EQ(cloned.number, 9);
    EXPECT_EQ(cloned.partner, &KeeperScript(cloneChild));
    EXPECT_EQ(KeeperScript(cloneChild).partner, &cloned);
    EXPECT_EQ(keeper.partner, &KeeperScript(child));   // the source keeps its own

    // Children are listed before their parents, for the clone and for the source. The script goes
    // last because the behaviours refer to it.
    DestroyKeeperNodes({ &cloneRoot.GetChild(0).GetGameObject(), clone, &child.GetGameObject(), &root.GetGameObject() });
    Object::DestroyAndFree(script);
}
}
