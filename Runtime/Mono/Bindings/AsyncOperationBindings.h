#pragma once
#include <cstdint>

#include "Runtime/Objects/ScriptingTypes.h"

class AsyncOperation;

// Native bodies of QuorlEngine.AsyncOperation's internal calls. The managed handle's first field
// holds one reference to the native operation, dropped by its finalizer; a handle without an
// operation raises System.NullReferenceException "GetRef".
namespace AsyncOperationBindings
{
void InternalDestroy(ManagedObjectPtr self);
bool GetIsDone(ManagedObjectPtr self);
float GetProgress(ManagedObjectPtr self);
int32_t GetPriority(ManagedObjectPtr self);
void SetPriority(ManagedObjectPtr self, int32_t priority);
bool GetAllowSceneActivation(ManagedObjectPtr self);
void SetAllowSceneActivation(ManagedObjectPtr self, bool allow);
}

// A new managed AsyncOperation, or an object of its subclass klass (no constructor runs), that
// takes over the caller's reference to the operation; null for a null operation.
ManagedObjectPtr NewManagedAsyncOperation(AsyncOperation* operation, ManagedClassPtr klass = nullptr);
