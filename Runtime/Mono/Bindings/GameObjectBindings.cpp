/*
 * Implements the script-facing calls on components, game objects and layer names. Each call on an
 * object first resolves the managed `self` to its native object, then works on the GameObject;
 * component calls go through the owner of the component, so both families share the same helpers.
 * Component lookups either fill a ComponentQuery and run it through RunQuery, or take the fast
 * path that writes into a result slot of the caller. Names arrive as managed strings and are
 * converted to UTF-8 before the engine sees them. Most failures raise a managed exception, while a
 * failed AddComponentWithType is logged.
 */
#include "Runtime/Mono/Bindings/GameObjectBindings.h"

#include <string>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Mono/Bindings/BindingConventions.h"
#include "Runtime/Mono/ComponentQuery.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptMessagesByName.h"
#include "Runtime/Mono/ScriptObjectLifetime.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/TagManager.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Services/AddComponent.h"

namespace
{
// Gives a reference, so callers need no null check: a `self` without a native object raises in
// GetNativeObjectOrThrow, and a detached component raises here.
GameObject& GameObjectOfComponent(ManagedObjectPtr self)
{
    GameObject* gameObject = GetNativeObjectOrThrow<Component>(self)->GetGameObjectPtr();
    if (gameObject == nullptr)
        ThrowManagedEngineException("The component is not attached to any game object!");
    return *gameObject;
}

GameObject& GameObjectSelf(ManagedObjectPtr self) { return *GetNativeObjectOrThrow<GameObject>(self); }

// The transform is the first component; its wrapper is usually cached already.
ManagedObjectPtr TransformWrapperOf(GameObject& gameObject)
{
    if (gameObject.GetComponentCount() == 0)
        return nullptr;
    // The cached wrapper is tried first, which spares the usual case the call that may create one.
    Component& transform = gameObject.GetComponentAtIndex(0);
    ManagedObjectPtr cached = transform.GetCachedScriptingObject();
    return cached != nullptr ? cached : GetOrCreateManagedWrapper(&transform);
}

// The result slot is the word before `resultEnd`; it is cleared before a missing `this` raises.
void FastPathInto(GameObject* gameObject, ManagedObjectPtr systemType, void* resultEnd)
{
    // Index -1 steps back one pointer from the end address: with 8-byte pointers, a `resultEnd` of
    // 0x1010 puts the slot at 0x1008.
    ManagedObjectPtr& slot = static_cast<ManagedObjectPtr*>(resultEnd)[-1];
    if (gameObject == nullptr)
    {
        // Cleared before the raise, so the caller's slot holds no stale reference.
        slot = nullptr;
        ThrowWrapperNullReference(nullptr);
    }
    slot = GetComponentFastPath(*gameObject, systemType);
}

// Takes the query by value and fills in the target and the type, so callers set only the options
// that differ from the defaults of ComponentQuery.
ManagedObjectPtr RunQuery(GameObject& gameObject, ManagedObjectPtr systemType, ComponentQuery query)
{
    query.gameObject = &gameObject;
    query.systemType = systemType;
    return FindComponentsByQuery(query);
}

// Turns a tag name into its number, or raises: a null name as a null reference, an undefined name
// as an engine exception that quotes it.
uint16_t TagFromManagedName(ManagedStringArg name)
{
    if (name.IsNull())
        ThrowManagedNullReference("Tag: tag name is null.");
    const std::string text = name.ToUtf8();
    const TagManager* tags = TagManager::Get();
    const int32_t tag = tags != nullptr ? tags->StringToTag(text.c_str()) : -1;
    // A missing tag manager also arrives here as -1. The check has to precede the cast, which
    // would turn -1 into the plausible tag 65535.
    if (tag < 0)
        ThrowManagedEngineException("Tag: %s is not defined.", text.c_str());
    return static_cast<uint16_t>(tag);
}

// A script class asks for a script component of that class; the engine's classes for themselves.
Component* AddComponentOfClass(GameObject& gameObject, ManagedClassPtr klass, EngineString& error)
{
    const ClassID classID = GetClassIDForManagedType(klass);
    if (classID < 0)
        return nullptr;
    // The managed class is passed on only for classes other than MonoBehaviour itself that map to
    // its class ID; for the rest the class ID alone says what to add.
    const bool isScript = classID == MonoBehaviour::kClassID && klass != ScriptingClassTable::Get().monoBehaviour;
    return AddComponent(gameObject, classID, isScript ? klass : nullptr, &error);
}
}

namespace ComponentBindings
{
ManagedObjectPtr GetTransform(ManagedObjectPtr self) { return TransformWrapperOf(GameObjectOfComponent(self)); }

// Skips the attachment check that GetTransform makes: the owner pointer goes to
// GetOrCreateManagedWrapper even when it is null.
ManagedObjectPtr GetGameObject(ManagedObjectPtr self)
{
    return GetOrCreateManagedWrapper(GetNativeObjectOrThrow<Component>(self)->GetGameObjectPtr());
}

void GetComponentFastPath(ManagedObjectPtr self, ManagedObjectPtr systemType, void* resultEnd)
{
    // Uses the lookup that does not throw, so that a component without a native object and a
    // detached one both reach FastPathInto as null, where the slot is cleared before the
    // exception.
    auto* component = static_cast<Component*>(GetWrapperNativePtr(self));
    FastPathInto(component != nullptr ? component->GetGameObjectPtr() : nullptr, systemType, resultEnd);
}

ManagedObjectPtr GetComponentByName(ManagedObjectPtr self, ManagedStringArg className)
{
    return GetComponentByClassName(GameObjectOfComponent(self), className.ToUtf8().c_str());
}

// The matches are delivered through `resultList`, and the return value of the query is dropped.
// Components on inactive objects are included.
void GetComponentsForListInternal(ManagedObjectPtr self, ManagedObjectPtr systemType, ManagedObjectPtr resultList)
{
    ComponentQuery query;
    query.resultList = resultList;
    query.includeInactive = true;
    RunQuery(GameObjectOfComponent(self), systemType, query);
}

// An undefined or null tag name raises; it does not simply compare unequal.
bool CompareTag(ManagedObjectPtr self, ManagedStringArg tag) { return GameObjectOfComponent(self).GetTag() == TagFromManagedName(tag); }

// Messages without a receiver are ignored whatever the options say.
void SendMessageUpwards(ManagedObjectPtr self, ManagedStringArg methodName, ManagedObjectPtr value, int32_t /*options*/)
{
    // The UTF-8 text is a temporary that lives until the end of this statement, so the pointer is
    // good only during the call.
    SendMessageUpwardsFrom(GameObjectOfComponent(self), methodName.ToUtf8().c_str(), value);
}

void SendMessage(ManagedObjectPtr self, ManagedStringArg methodName, ManagedObjectPtr value, int32_t /*options*/)
{
    SendMessageToGameObject(GameObjectOfComponent(self), methodName.ToUtf8().c_str(), value);
}

void BroadcastMessage(ManagedObjectPtr self, ManagedStringArg methodName, ManagedObjectPtr value, int32_t /*options*/)
{
    BroadcastMessageFrom(GameObjectOfComponent(self), methodName.ToUtf8().c_str(), value);
}
}

namespace GameObjectBindings
{
ManagedObjectPtr GetComponent(ManagedObjectPtr self, ManagedObjectPtr systemType)
{
    ComponentQuery query;
    query.single = true;
    query.includeInactive = true;
    query.typedArray = true;
    return RunQuery(GameObjectSelf(self), systemType, query);
}

void GetComponentFastPath(ManagedObjectPtr self, ManagedObjectPtr systemType, void* resultEnd)
{
    FastPathInto(static_cast<GameObject*>(GetWrapperNativePtr(self)), systemType, resultEnd);
}

ManagedObjectPtr GetComponentInChildren(ManagedObjectPtr self, ManagedObjectPtr systemType, bool includeInactive)
{
    ComponentQuery query;
    query.single = true;
    query.recursive = true;
    query.includeInactive = includeInactive;
    query.typedArray = true;
    return RunQuery(GameObjectSelf(self), systemType, query);
}

// Leaves includeInactive unset, so the default of ComponentQuery applies, unlike in
// GetComponentInChildren, where the script chooses.
ManagedObjectPtr GetComponentInParent(ManagedObjectPtr self, ManagedObjectPtr systemType)
{
    ComponentQuery query;
    query.single = true;
    query.recursive = true;
    query.direction = kComponentQueryParents;
    query.typedArray = true;
    return RunQuery(GameObjectSelf(self), systemType, query);
}

// The general form behind the plural lookups: the options come straight from the caller, and
// `single` keeps its default.
ManagedObjectPtr GetComponentsInternal(ManagedObjectPtr self, ManagedObjectPtr systemType, bool typedArray, bool recursive,
                                       bool includeInactive, bool towardsParents, ManagedObjectPtr resultList)
{
    ComponentQuery query;
    query.resultList = resultList;
    query.recursive = recursive;
    query.includeInactive = includeInactive;
    query.direction = towardsParents ? kComponentQueryParents : kComponentQueryChildren;
    query.typedArray = typedArray;
    return RunQuery(GameObjectSelf(self), systemType, query);
}

ManagedObjectPtr GetTransform(ManagedObjectPtr self) { return TransformWrapperOf(GameObjectSelf(self)); }
int32_t GetLayer(ManagedObjectPtr self) { return static_cast<int32_t>(GameObjectSelf(self).GetLayer()); }
// Compared unsigned: a negative layer is out of range too.
void SetLayer(ManagedObjectPtr self, int32_t layer) { GameObjectSelf(self).SetLayer(static_cast<uint32_t>(layer)); }
bool GetActiveSelf(ManagedObjectPtr self) { return GameObjectSelf(self).IsActive(); }
bool GetActiveInHierarchy(ManagedObjectPtr self) { return GameObjectSelf(self).IsActiveInHierarchy(); }
void SetActive(ManagedObjectPtr self, bool active) { GameObjectSelf(self).SetActive(active); }

// Raises when the tag number has no name. A missing tag manager gives the same empty text and so
// the same exception.
ManagedStringPtr GetTag(ManagedObjectPtr self)
{
    const GameObject& gameObject = GameObjectSelf(self);
    const TagManager* tags = TagManager::Get();
    const std::string name = tags != nullptr ? tags->TagToString(gameObject.GetTag()) : "";
    if (name.empty())
        ThrowManagedEngineException("GameObject has undefined tag!");
    return NewManagedStringUtf8Len(name.data(), static_cast<int32_t>(name.size()));
}

void SetTag(ManagedObjectPtr self, ManagedStringArg tag)
{
    // The object is resolved before the name, and the name before the write: a bad name raises
    // with the old tag still in place.
    GameObject& gameObject = GameObjectSelf(self);
    gameObject.SetTag(TagFromManagedName(tag));
}

bool CompareTag(ManagedObjectPtr self, ManagedStringArg tag) { return GameObjectSelf(self).GetTag() == TagFromManagedName(tag); }

void SendMessage(ManagedObjectPtr self, ManagedStringArg methodName, ManagedObjectPtr value, int32_t /*options*/)
{
    SendMessageToGameObject(GameObjectSelf(self), methodName.ToUtf8().c_str(), value);
}

// Returns the wrapper of the new component. Failure is reported through the log with the instance
// ID of the game object as context, not by an exception.
ManagedObjectPtr AddComponentWithType(ManagedObjectPtr self, ManagedObjectPtr systemType)
{
    GameObject& gameObject = GameObjectSelf(self);
    ManagedClassPtr klass = GetClassOfSystemTypeArgument(systemType);
    EngineString error;
    Component* component = klass != nullptr ? AddComponentOfClass(gameObject, klass, error) : nullptr;
    // The reason given by AddComponent wins. The general text serves when no reason was set, as
    // with a null class or a class without a class ID.
    if (component == nullptr)
        ErrorStringObject(error.empty() ? "AddComponent asking for invalid type" : error.c_str(), gameObject.GetInstanceID());
    return GetOrCreateManagedWrapper(component);
}

// new GameObject(name): a null name gives "New Game Object", the empty one an empty name.
void CreateGameObject(ManagedObjectPtr self, ManagedStringArg name)
{
    // Kept in a local because the pointer from c_str() must stay valid through the creation call
    // below. A null name is told apart by IsNull, since the text alone could not show it.
    const std::string text = name.ToUtf8();
    GameObject* gameObject = CreateGameObjectForScript(name.IsNull() ? nullptr : text.c_str());
    // The managed object already exists, as its constructor is running, so it is bound to the new
    // game object and no second wrapper is made.
    BindManagedWrapper(self, gameObject);
}

ManagedObjectPtr Find(ManagedStringArg path)
{
    Transform* found = Transform::FindActiveTransformWithPath(path.ToUtf8().c_str());
    return found != nullptr ? GetOrCreateManagedWrapper(found->GetGameObjectPtr()) : nullptr;
}
}

namespace LayerMaskBindings
{
// Unnamed layers are no layer's name.
int32_t NameToLayer(ManagedStringArg layerName)
{
    const std::string name = layerName.ToUtf8();
    const TagManager* tags = TagManager::Get();
    // Without a tag manager the answer is -1 as well, so unlike a tag lookup this does not raise.
    return tags != nullptr && !name.empty() ? tags->NameToLayer(name.c_str()) : -1;
}
}
