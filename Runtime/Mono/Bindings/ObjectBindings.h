#pragma once
#include "Runtime/Mono/ManagedStringArg.h"
#include "Runtime/Mono/ScriptingTypes.h"

// Native bodies of QuorlEngine.Object's internal calls that the object core supports.
namespace ObjectBindings
{
int32_t GetOffsetOfInstanceIDInCPlusPlusObject();
void EnsureRunningOnMainThread();
ManagedStringPtr GetName(ManagedObjectPtr self);
void SetName(ManagedObjectPtr self, ManagedStringArg name);
int32_t GetHideFlags(ManagedObjectPtr self);
void SetHideFlags(ManagedObjectPtr self, int32_t flags);
ManagedStringPtr ToString(ManagedObjectPtr object);
int32_t DoesObjectWithInstanceIDExist(int32_t instanceID);
}
