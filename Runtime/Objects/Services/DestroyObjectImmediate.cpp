/*
 * Destroys a component, a game object with all its children, or another object, choosing the route
 * by class. A component passes a series of refusals, then its shutdown callbacks, and is taken off
 * its game object before it is freed. A game object is deactivated and its tree walked twice: the
 * first walk prepares and counts the objects, the second puts them into delete batches sized from
 * that count. Refusals are logged, not returned, so a caller cannot tell from the call itself
 * whether the object is gone.
 */
#include "Runtime/Objects/Services/DestroyObjectImmediate.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ObjectLookup.h"
#include "Runtime/Objects/TransformHierarchyAccess.h"
#include "Runtime/Objects/Services/BatchDeleteObjects.h"
#include "Runtime/Objects/Services/ComponentRequirements.h"
#include "Runtime/Objects/Services/ScriptComponentAccess.h"

namespace
{
constexpr const char* kDestroyedTwice =
    "Destroying object multiple times. Don't use DestroyImmediate on the same object in OnDisable or OnDestroy.";
constexpr const char* kGameObjectBusy = "Cannot destroy GameObject while it is being activated or deactivated.";

bool IsScriptComponent(const Object& object)
{
    return object.IsDerivedFromClass(kClassIDMonoBehaviour);
}

// Gives null for a component that is not a script, and for every component when no script access
// is present.
ManagedClassPtr ScriptClassOf(const Component& component)
{
    IScriptComponentAccess* scripts = GetScriptComponentAccess();
    return scripts != nullptr && IsScriptComponent(component) ? scripts->GetScriptClass(component) : nullptr;
}

// The pointer is only compared, never dereferenced, so it may already be dangling. The id decides:
// once the object is destroyed, its id no longer leads to this pointer.
bool StillAlive(InstanceID id, const Object* object)
{
    return PPtr<Object>(id).Get() == object;
}

// A script component is named by its class followed by " (Script)".
EngineString DependencyName(const Component& component)
{
    IScriptComponentAccess* scripts = GetScriptComponentAccess();
    if (scripts != nullptr && IsScriptComponent(component) && scripts->GetScriptClass(component) != nullptr)
        return scripts->GetScriptClassName(component) + " (Script)";
    return EngineString(Object::GetClassNameOf(&component));
}

// Script components are told apart by script class, since a shared ClassID says nothing about
// which script they run. If the removed script's class cannot be found, nothing matches it, not
// even the component itself.
bool IsSameKind(const Component& candidate, const Component& removed)
{
    if (IsScriptComponent(removed))
    {
        const ManagedClassPtr scriptClass = ScriptClassOf(removed);
        return scriptClass != nullptr && IsScriptComponent(candidate) && ScriptClassOf(candidate) == scriptClass;
    }
    return candidate.GetClassID() == removed.GetClassID();
}

void DestroyComponent(Component& component, int flags)
{
    IScriptComponentAccess* scripts = GetScriptComponentAccess();
    // Comes first so that a script destroying itself again from its own shutdown callback is
    // stopped before any other step repeats.
    if (scripts != nullptr && IsScriptComponent(component) && scripts->HasWillDestroyStarted(component))
    {
        ErrorString(kDestroyedTwice);
        return;
    }
    GameObject* gameObject = component.GetGameObjectPtr();
    // Without a game object there are no dependants to check and no component list to update, so
    // the component is shut down and freed directly.
    if (gameObject == nullptr)
    {
        component.WillDestroyComponent();
        Object::DestroyAndFree(&component);
        return;
    }
    if (IsImmediateDestroyForbidden())
    {
        ErrorStringObject("Destroying components immediately is not permitted during physics trigger/contact, animation event "
                          "callbacks or OnValidate. You must use Destroy instead.",
                          component.GetInstanceID());
        return;
    }
    if (gameObject->IsDestroying())
    {
        ErrorString(kDestroyedTwice);
        return;
    }
    if (gameObject->IsActivating())
    {
        ErrorStringObject("Cannot destroy Component while GameObject is being activated or deactivated.", gameObject->GetInstanceID());
        return;
    }
    EngineString refusal;
    // The flag skips all of CanRemoveComponent, which includes the Transform refusal and the check
    // that the component is in its game object's list.
    if (!(flags & kDestroyObjectSkipDependencyCheck) && !CanRemoveComponent(component, &refusal))
    {
        ErrorStringObject(refusal, component.GetInstanceID());
        return;
    }
    // Stands outside CanRemoveComponent, so it holds even when the dependency check is skipped.
    if (component.GetClassID() == kClassIDRectTransform)
    {
        char text[512];
        std::snprintf(text, sizeof(text),
                      "Can't destroy RectTransform component of '%s'. If you want to destroy the game object, please call "
                      "'Destroy' on the game object instead. Destroying the RectTransform component is not allowed.",
                      gameObject->GetName());
        ErrorStringObject(text, component.GetInstanceID());
        return;
    }

    // Callbacks below may run scripts that destroy the component themselves.
    const InstanceID id = component.GetInstanceID();
    if (gameObject->IsActiveInHierarchy())
    {
        component.Deactivate(1);
        if (!StillAlive(id, &component))
            return;
    }
    component.WillDestroyComponent();
    if (!StillAlive(id, &component))
        return;
    // Looked up only after the callbacks, because they may have added or removed components and
    // shifted the index. When the component is not found, the error is logged and it is still
    // freed.
    const int index = gameObject->GetComponentIndex(&component);
    if (index < 0)
        ErrorString("Component Removing internal failure");
    else
        gameObject->RemoveComponentAtIndex(index);
    Object::DestroyAndFree(&component);
}

// The hierarchy's root is later detached from its parent, so a parent in the middle of activation
// must refuse the destruction as well. A root without a parent is never busy in this sense.
bool IsParentBusy(GameObject& gameObject)
{
    GameObject* parent = GetParentGameObjectOf(gameObject.FindTransformComponent());
    return parent != nullptr && parent->IsActivating();
}

void DestroyGameObject(GameObject& gameObject)
{
    if (IsImmediateDestroyForbidden())
    {
        ErrorStringObject("Destroying GameObjects immediately is not permitted during physics trigger/contact, animation event "
                          "callbacks or OnValidate. You must use Destroy instead.",
                          gameObject.GetInstanceID());
        return;
    }
    if (gameObject.IsDestroying())
    {
        ErrorString(kDestroyedTwice);
        return;
    }
    if (gameObject.IsActivating() || IsParentBusy(gameObject))
    {
        ErrorStringObject(kGameObjectBusy, gameObject.GetInstanceID());
        return;
    }
    DestroyGameObjectHierarchy(gameObject);
}

// First pass, parents before children; answers the number of objects the second pass will free.
size_t PrepareHierarchyForDestroy(GameObject& gameObject)
{
    // A busy object adds 0 to the count, and its children are not visited by this pass.
    if (gameObject.IsActivating())
    {
        ErrorStringObject(kGameObjectBusy, gameObject.GetInstanceID());
        return 0;
    }
    gameObject.PrepareForDestroy();
    // The extra one is the game object itself. An object with 3 components and two childless
    // children of 2 components each counts 4 + 3 + 3 = 10.
    size_t count = static_cast<size_t>(gameObject.GetComponentCount()) + 1;
    Component* transform = gameObject.FindTransformComponent();
    for (int child = 0; child < GetTransformChildCount(transform); ++child)
    {
        if (GameObject* childObject = GetTransformChildGameObject(transform, child))
            count += PrepareHierarchyForDestroy(*childObject);
    }
    return count;
}

// The destroyed objects, handed to the deleting thread in batches of up to 256.
class HierarchyDeleteBatches
{
public:
    // expected must be above zero, since it goes straight to BeginDeleteBatch, where an empty
    // record would stop the deleting thread.
    explicit HierarchyDeleteBatches(size_t expected) : m_Remaining(expected), m_Batch(BeginDeleteBatch(expected)) {}
    // Commits the last batch, which is often only partly filled. Until this runs, its objects are
    // still in the registry.
    ~HierarchyDeleteBatches() { CommitDeleteBatch(m_Batch); }
    HierarchyDeleteBatches(const HierarchyDeleteBatches&) = delete;
    HierarchyDeleteBatches& operator=(const HierarchyDeleteBatches&) = delete;

    void Add(Object& object)
    {
        // A full batch is committed only when one more object arrives. With 600 expected, the
        // batches hold 256, 256 and 88, and no empty batch is opened after the last object.
        if (m_Batch.count == m_Batch.capacity)
        {
            CommitDeleteBatch(m_Batch);
            m_Batch = BeginDeleteBatch(m_Remaining);
        }
        Object::ForgetPersistence(&object);
        m_Batch.Add(&object);
        // Stops at 1 instead of 0, so that a further batch always has a slot even if more objects
        // arrive than were counted.
        if (m_Remaining > 1)
            --m_Remaining;
    }

private:
    size_t m_Remaining;
    DeleteBatch m_Batch;
};

// Second pass, children before parents: each object's components, then the object itself. The
// children are listed first: a full batch taken out of the registry detaches its transforms from
// their parents, which shortens the child lists.
void CollectHierarchyForDestroy(GameObject& gameObject, HierarchyDeleteBatches& batches)
{
    Component* transform = gameObject.FindTransformComponent();
    std::vector<GameObject*> children;
    for (int child = 0; child < GetTransformChildCount(transform); ++child)
    {
        if (GameObject* childObject = GetTransformChildGameObject(transform, child))
            children.push_back(childObject);
    }
    for (GameObject* child : children)
        CollectHierarchyForDestroy(*child, batches);
    if (gameObject.IsActivating())
    {
        ErrorStringObject(kGameObjectBusy, gameObject.GetInstanceID());
        return;
    }
    // The game object is added after its components because adding may commit a full batch, whose
    // objects can be freed at once by the other thread. It must stay alive while its component
    // list is being read.
    for (int index = 0; index < gameObject.GetComponentCount(); ++index)
        batches.Add(gameObject.GetComponentAtIndex(index));
    batches.Add(gameObject);
}
}

bool CanRemoveComponent(Component& component, EngineString* error)
{
    GameObject* gameObject = component.GetGameObjectPtr();
    // In this case the answer is false and the error text is left untouched.
    if (gameObject == nullptr || gameObject->GetComponentIndex(&component) < 0)
        return false;
    char text[1024];
    if (component.GetClassID() == kClassIDTransform)
    {
        std::snprintf(text, sizeof(text),
                      "Can't destroy Transform component of '%s'. If you want to destroy the game object, please call "
                      "'Destroy' on the game object instead. Destroying the transform component is not allowed.",
                      gameObject->GetName());
        if (error != nullptr)
            *error = text;
        return false;
    }

    EngineString dependants;
    int sameKind = 0;
    const ClassID removedClass = component.GetClassID();
    for (int index = 0; index < gameObject->GetComponentCount(); ++index)
    {
        Component& other = gameObject->GetComponentAtIndex(index);
        // The lists are sorted and already include requirements inherited from base classes, so an
        // exact id search is enough. If a component of class 57 is present, its list contains 54,
        // and removing a component of class 54 names it as a dependant.
        const std::vector<int32_t>& required = GetComponentRequirements(other.GetClassID());
        if (std::binary_search(required.begin(), required.end(), removedClass))
        {
            if (!dependants.empty())
                dependants += ", ";
            dependants += Object::GetClassNameOf(&other);
        }
        if (IsSameKind(other, component))
            ++sameKind;
    }
    // sameKind includes the component itself, so 1 means it is the last of its kind. With 2 or
    // more, another one still meets the requirement and the removal is allowed.
    if (!dependants.empty() && sameKind < 2)
    {
        // A long list of dependants is cut to fit the 1024-character buffer, terminator included.
        std::snprintf(text, sizeof(text), "Can't remove %s because %s depends on it", DependencyName(component).c_str(),
                      dependants.c_str());
        if (error != nullptr)
            *error = text;
        return false;
    }
    if (error != nullptr)
        error->clear();
    return true;
}

void DestroyGameObjectHierarchy(GameObject& root)
{
    // Deactivation comes before the walks, while the tree is still whole and attached to its
    // parent.
    root.Deactivate(2);
    const size_t count = PrepareHierarchyForDestroy(root);
    if (ITransformHierarchy* hierarchy = GetTransformHierarchy())
    {
        // Only the root is detached. The links below it must remain, because the second walk
        // reaches the children through them.
        if (Component* transform = root.FindTransformComponent())
            hierarchy->RemoveFromParent(*transform);
    }
    if (count == 0)
        return;

    // The main thread only takes the objects out of the registry (a full batch at a time, so the
    // walk never meets a freed object); the deleting thread runs their destructors.
    HierarchyDeleteBatches batches(count);
    // The final commit happens when batches goes out of scope, so no object of the tree may be
    // used after this function returns.
    CollectHierarchyForDestroy(root, batches);
}

// Null is ignored. The flags matter only for components; the other routes do not look at them.
void DestroyObjectImmediate(Object* object, int flags)
{
    if (object == nullptr)
        return;
    if (object->IsDerivedFromClass(kClassIDComponent))
        DestroyComponent(*static_cast<Component*>(object), flags);
    else if (object->IsDerivedFromClass(kClassIDGameObject))
        DestroyGameObject(*static_cast<GameObject*>(object));
    else if (object->IsDerivedFromClass(kClassIDAssetBundle))
        ErrorStringObject("Destroying AssetBundle directly is not permitted.\nUse AssetBundle.UnloadBundle to destroy an AssetBundle.",
                          object->GetInstanceID());
    else
        Object::DestroyAndFree(object);
}
