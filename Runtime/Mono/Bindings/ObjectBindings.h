/*
 * Declares the calls by which scripts clone, find, name, destroy and create engine objects.
 * Objects cross as managed pointers, vectors and rotations by address, and instance IDs as plain
 * 32-bit integers.
 */
#pragma once
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Mono/ManagedStringArg.h"
#include "Runtime/Objects/ScriptingTypes.h"

// Native bodies of QuorlEngine.Object's and QuorlEngine.ScriptableObject's internal calls.
namespace ObjectBindings
{
ManagedObjectPtr CloneSingle(ManagedObjectPtr original);
ManagedObjectPtr InstantiateSingle(ManagedObjectPtr original, const Vector3f* position, const Quaternionf* rotation);
int32_t GetOffsetOfInstanceIDInCPlusPlusObject();
void EnsureRunningOnMainThread();
void Destroy(ManagedObjectPtr object, float delay);
// The flag has no effect on the call; it only keeps the signature scripts use.
void DestroyImmediate(ManagedObjectPtr object, bool allowDestroyingAssets);
ManagedObjectPtr FindObjectsOfType(ManagedObjectPtr systemType);
ManagedObjectPtr FindObjectsOfTypeIncludingAssets(ManagedObjectPtr systemType);
ManagedStringPtr GetName(ManagedObjectPtr self);
void SetName(ManagedObjectPtr self, ManagedStringArg name);
int32_t GetHideFlags(ManagedObjectPtr self);
void SetHideFlags(ManagedObjectPtr self, int32_t flags);
ManagedStringPtr ToString(ManagedObjectPtr object);
// Takes an ID instead of a managed object, so it can be asked about an object that is not loaded.
bool DoesObjectWithInstanceIDExist(int32_t instanceID);

void CreateScriptableObject(ManagedObjectPtr self);
ManagedObjectPtr CreateInstance(ManagedStringArg className);
ManagedObjectPtr CreateInstanceFromType(ManagedObjectPtr systemType);
}
