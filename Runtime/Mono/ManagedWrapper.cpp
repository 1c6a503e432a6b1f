/*
 * Creates managed wrappers for native objects and ties the two together: the wrapper points at the
 * object, and the object keeps the wrapper. GetOrCreateManagedWrapper reuses the cached wrapper or
 * makes a new one, and BindManagedWrapper decides under the registry lock which wrapper the object
 * keeps. When an object lets go of its wrapper, ReleaseWrapper cuts the pointer back to it.
 * Tracked records get their managed object in a similar way, through a handle stored in the
 * record.
 */
#include "Runtime/Mono/ManagedWrapper.h"

#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/ObjectRegistryLock.h"
#include "Runtime/Objects/PPtr.h"

namespace
{
ManagedWrapperLayout* AsWrapper(ManagedObjectPtr wrapper) { return static_cast<ManagedWrapperLayout*>(wrapper); }

uint32_t PinWrapper(VObject* wrapper)
{
    return NewPinnedGCHandle(wrapper);
}

void ReleaseWrapper(VObject* wrapper, uint32_t handle)
{
    // Cleared while the handle still holds the wrapper; once that is freed the collector may take
    // the wrapper. Scripts that keep a reference then read a null pointer, not a dangling one.
    SetWrapperNativePtr(wrapper, nullptr);
    FreeGCHandle(handle);
}

// Objects pin and let go of their wrappers through these calls; they are installed once, before
// the first wrapper is bound.
void InstallWrapperCalls()
{
    static const bool installed = (Object::SetScriptingWrapperCalls({&PinWrapper, &ReleaseWrapper}), true);
    (void)installed;
}
}

void SetWrapperNativePtr(ManagedObjectPtr wrapper, Object* native)
{
    AsWrapper(wrapper)->cachedPtr = native;
}

InstanceID GetInstanceIDFromWrapper(ManagedObjectPtr wrapper)
{
    Object* native = GetWrapperNativePtr(wrapper);
    return native != nullptr ? native->GetInstanceID() : kInstanceIDNone;
}

ManagedObjectPtr GetOrCreateManagedWrapper(Object* object)
{
    if (object == nullptr)
        return nullptr;
    // Read without taking the registry lock here; if two threads both find nothing,
    // BindManagedWrapper settles which wrapper stays.
    if (ManagedObjectPtr cached = object->GetCachedScriptingObject())
        return cached;
    const ClassID classID = object->GetCachedClassID();
    // A script component's wrapper is its script instance, made with it or not at all.
    if (classID == kClassIDMonoBehaviour)
        return nullptr;
    ScriptingManager* manager = ScriptingManager::Get();
    ManagedClassPtr klass = manager != nullptr ? manager->FindManagedClassForClassID(classID) : nullptr;
    return klass != nullptr ? NewManagedWrapperFor(klass, object) : nullptr;
}

ManagedObjectPtr GetManagedWrapperForInstanceID(InstanceID id)
{
    return id != kInstanceIDNone ? GetOrCreateManagedWrapper(PPtrBase::Dereference(id)) : nullptr;
}

ManagedObjectPtr NewManagedWrapperFor(ManagedClassPtr klass, Object* native)
{
    ManagedObjectPtr wrapper = NewManagedObject(klass);
    return wrapper != nullptr ? BindManagedWrapper(wrapper, native) : nullptr;
}

ManagedObjectPtr NewManagedWrapperAndConstruct(ManagedClassPtr klass, Object* native, ManagedObjectPtr* exception)
{
    *exception = nullptr;
    ManagedObjectPtr created = NewManagedObject(klass);
    if (created == nullptr)
        return nullptr;
    // Bound before the constructor runs, so that constructor code can already reach the native
    // object. The wrapper is returned even when the constructor throws.
    ManagedObjectPtr bound = BindManagedWrapper(created, native);
    // A wrapper that another thread bound first was constructed by its creator already.
    if (bound == created)
        RunManagedDefaultConstructorCatch(bound, exception);
    return bound;
}

ManagedObjectPtr BindManagedWrapper(ManagedObjectPtr wrapper, Object* native)
{
    ObjectRegistryLockScope lock;
    // The wrapper passed in is then left unbound, and the caller must go on with the returned one.
    if (ManagedObjectPtr existing = native->GetCachedScriptingObject())
        return existing;
    InstallWrapperCalls();
    SetWrapperNativePtr(wrapper, native);
    native->SetCachedScriptingObject(wrapper);
    return wrapper;
}

ManagedObjectPtr GetOrCreateTrackedManagedObject(TrackedNativeRecord* record, ManagedClassPtr klass)
{
    if (record == nullptr)
        return nullptr;
    if (record->managedHandle != 0)
    {
        if (ManagedObjectPtr alive = GetGCHandleTarget(record->managedHandle))
            return alive;
        // The handle's target is gone, so the handle is given back before a new one takes its
        // place in the record.
        FreeGCHandle(record->managedHandle);
        record->managedHandle = 0;
    }
    ManagedObjectPtr object = NewManagedObject(klass);
    // managedHandle is still 0 here, so the next call tries again.
    if (object == nullptr)
        return nullptr;
    *reinterpret_cast<TrackedNativeRecord**>(reinterpret_cast<uint8_t*>(object) + kVObjectHeaderSize) = record;
    record->managedHandle = NewPinnedGCHandle(object);
    return object;
}
