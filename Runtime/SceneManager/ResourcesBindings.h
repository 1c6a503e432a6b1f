#pragma once
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Mono/ManagedStringArg.h"
#include "Runtime/Objects/ScriptingTypes.h"

// Native bodies of QuorlEngine.Resources' internal calls, over the player's resource path table.
// An entry matches a type when its object's wrapper is of that class, or when it is a game object
// with a component of that class (the component is the result).
namespace ResourcesBindings
{
// The first match stored under the path: backslashes read as "/", ASCII letters lower-cased; null
// when none. A null type raises System.NullReferenceException "(null)".
ManagedObjectPtr Load(ManagedStringArg path, ManagedObjectPtr systemType);
// Every match in the path's folder, in table order, as a QuorlEngine.Object array. A null path
// raises System.ArgumentException "Input path is null.".
ManagedObjectPtr LoadAll(ManagedStringArg path, ManagedObjectPtr systemType);
// Queues the unloading of every asset nothing refers to (script objects' references count) on the
// loading queue; the QuorlEngine.AsyncOperation that reports it.
ManagedObjectPtr UnloadUnusedAssets();

// The list the area's registration adds.
InternalCallModule GetInternalCalls();
}
