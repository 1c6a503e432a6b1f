#include "Runtime/Mono/Bindings/ObjectBindings.h"

#include <string>

#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/ObjectRegistryLock.h"

namespace ObjectBindings
{
int32_t GetOffsetOfInstanceIDInCPlusPlusObject()
{
    return static_cast<int32_t>(Object::GetOffsetOfInstanceIDInCPlusPlusObject());
}

void EnsureRunningOnMainThread()
{
    if (!CurrentThread::IsMainThread())
        ThrowManagedEngineException("EnsureRunningOnMainThread can only be called from the main thread");
}

ManagedStringPtr GetName(ManagedObjectPtr self)
{
    return NewManagedStringUtf8(GetNativeObjectOrThrow(self)->GetName());
}

void SetName(ManagedObjectPtr self, ManagedStringArg name)
{
    Object* object = GetNativeObjectOrThrow(self);
    object->SetName(name.ToUtf8().c_str());
}

int32_t GetHideFlags(ManagedObjectPtr self)
{
    return GetNativeObjectOrThrow(self)->GetHideFlags();
}

void SetHideFlags(ManagedObjectPtr self, int32_t flags)
{
    GetNativeObjectOrThrow(self)->SetHideFlags(flags);
}

// "name (QuorlEngine.Class)"; "null" for a destroyed or absent object.
ManagedStringPtr ToString(ManagedObjectPtr object)
{
    Object* native = GetWrapperNativePtr(object);
    const std::string text = native == nullptr ? std::string("null")
                                               : std::string(native->GetName()) + " (QuorlEngine." + Object::GetClassNameOf(native) + ")";
    return NewManagedStringUtf8Len(text.data(), static_cast<int32_t>(text.size()));
}

int32_t DoesObjectWithInstanceIDExist(int32_t instanceID)
{
    if (instanceID == kInstanceIDNone)
        return 0;
    ObjectRegistryLockScope lock;
    return GetInstanceIDMap().Find(instanceID) != nullptr ? 1 : 0;
}
}
