/*
 * Declares the native entry points through which scripts reach components, game objects and layer
 * names. Managed objects and types come in as plain pointers, and text as ManagedStringArg. The
 * component and game object namespaces repeat several names on purpose: they differ in how `self`
 * leads to the GameObject, and the work after that is mostly shared.
 */
#pragma once
#include "Runtime/Mono/ManagedStringArg.h"
#include "Runtime/Objects/ScriptingTypes.h"

// Native bodies of the internal calls of QuorlEngine.Component, QuorlEngine.GameObject and
// QuorlEngine.LayerMask. The fast paths receive the address one past the slot of their result.
namespace ComponentBindings
{
ManagedObjectPtr GetTransform(ManagedObjectPtr self);
ManagedObjectPtr GetGameObject(ManagedObjectPtr self);
// Raises a null reference when no game object can be reached, after clearing the result slot.
void GetComponentFastPath(ManagedObjectPtr self, ManagedObjectPtr systemType, void* resultEnd);
ManagedObjectPtr GetComponentByName(ManagedObjectPtr self, ManagedStringArg className);
// Adds nothing to a return value: `resultList` receives the components.
void GetComponentsForListInternal(ManagedObjectPtr self, ManagedObjectPtr systemType, ManagedObjectPtr resultList);
// Raises for a null or undefined tag name.
bool CompareTag(ManagedObjectPtr self, ManagedStringArg tag);
void SendMessageUpwards(ManagedObjectPtr self, ManagedStringArg methodName, ManagedObjectPtr value, int32_t options);
void SendMessage(ManagedObjectPtr self, ManagedStringArg methodName, ManagedObjectPtr value, int32_t options);
void BroadcastMessage(ManagedObjectPtr self, ManagedStringArg methodName, ManagedObjectPtr value, int32_t options);
}

namespace GameObjectBindings
{
ManagedObjectPtr GetComponent(ManagedObjectPtr self, ManagedObjectPtr systemType);
void GetComponentFastPath(ManagedObjectPtr self, ManagedObjectPtr systemType, void* resultEnd);
ManagedObjectPtr GetComponentInChildren(ManagedObjectPtr self, ManagedObjectPtr systemType, bool includeInactive);
ManagedObjectPtr GetComponentInParent(ManagedObjectPtr self, ManagedObjectPtr systemType);
ManagedObjectPtr GetComponentsInternal(ManagedObjectPtr self, ManagedObjectPtr systemType, bool typedArray, bool recursive,
                                       bool includeInactive, bool towardsParents, ManagedObjectPtr resultList);
ManagedObjectPtr GetTransform(ManagedObjectPtr self);
int32_t GetLayer(ManagedObjectPtr self);
// A negative layer turns into a large unsigned number, so -1 is handled as 4294967295.
void SetLayer(ManagedObjectPtr self, int32_t layer);
bool GetActiveSelf(ManagedObjectPtr self);
bool GetActiveInHierarchy(ManagedObjectPtr self);
void SetActive(ManagedObjectPtr self, bool active);
ManagedStringPtr GetTag(ManagedObjectPtr self);
// On a null or undefined name it raises and leaves the tag unchanged.
void SetTag(ManagedObjectPtr self, ManagedStringArg tag);
bool CompareTag(ManagedObjectPtr self, ManagedStringArg tag);
void SendMessage(ManagedObjectPtr self, ManagedStringArg methodName, ManagedObjectPtr value, int32_t options);
// Logs an error for a type that cannot be added.
ManagedObjectPtr AddComponentWithType(ManagedObjectPtr self, ManagedObjectPtr systemType);
void CreateGameObject(ManagedObjectPtr self, ManagedStringArg name);
// Null when no active transform matches the path.
ManagedObjectPtr Find(ManagedStringArg path);
}

namespace LayerMaskBindings
{
int32_t NameToLayer(ManagedStringArg layerName);
}
