/*
 * Turns instance IDs into objects and converts them to and from file references. A plain lookup
 * tries the registered objects first, then those handed over by workers, and only then asks the
 * persistent provider. The provider may be absent, in which case the answer falls back to null,
 * false or an empty reference. A flag that forbids immediate destruction is kept here too.
 */
#include "Runtime/Objects/ObjectLookup.h"

#include <cstdio>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/OffMainThreadRegistration.h"
#include "Runtime/Objects/ObjectRegistryLock.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/PersistentObjectProvider.h"

static bool s_ImmediateDestroyForbidden = false;

// The registered object; on a miss on the main thread, the objects workers handed over are
// registered first.
static Object* FindRegisteredObject(InstanceID id)
{
    const InstanceIDMap& map = GetInstanceIDMap();
    if (Object* object = map.Find(id))
        return object;
    return RegisterHandedOverObjects() ? map.Find(id) : nullptr;
}

Object* PPtrBase::Dereference(InstanceID id)
{
    return InstanceIDToObjectLoadingIfNeeded(id);
}

// Null and objects of the expected class or one derived from it pass through; anything else is
// logged once and reads as null.
Object* PPtrBase::DereferenceOfClass(InstanceID id, const ClassRecord& expected)
{
    Object* object = Dereference(id);
    if (object == nullptr || object->IsDerivedFromClass(expected))
        return object;
    char message[256];
    std::snprintf(message, sizeof(message), "The reference to object %d names an object of class %s where class %s is expected; it reads as none",
                  id, Object::GetClassNameOf(object), expected.name);
    PostLogMessageOnce(message, kLogModeError, id);
    return nullptr;
}

Object* InstanceIDToObjectLoadingIfNeeded(InstanceID id)
{
    if (id == kInstanceIDNone)
        return nullptr;
    if (Object* object = FindRegisteredObject(id))
        return object;
    return LoadObjectByInstanceID(id);
}

Object* LoadObjectByInstanceID(InstanceID id)
{
    // Negative IDs belong to run-time objects, which have no file to be read from.
    if (id <= 0)
        return nullptr;
    PersistentObjectProvider* provider = GetPersistentObjectProvider();
    return provider ? provider->LoadObject(id) : nullptr;
}

// A main-thread read (an object loaded alone by path) reserves what it refers to as the loading
// thread does: the load reads the reserved objects before it integrates any of them, so a game
// object gets its components and a transform its children rather than nulls.
Object* InstanceIDToObjectThreadSafe(InstanceID id, bool threaded)
{
    if (id == kInstanceIDNone)
        return nullptr;
    PersistentObjectProvider* provider = GetPersistentObjectProvider();
    // Unthreaded calls also reserve while the provider is reading on this thread; otherwise they
    // may load the object at once.
    if (!threaded && (provider == nullptr || !provider->IsReadingOnThisThread()))
        return PPtrBase::Dereference(id);
    return provider ? provider->FindOrReserveObject(id) : nullptr;
}

Object* FindObjectIncludingPending(InstanceID id, int flags)
{
    if ((flags & kFindObjectIncludePending) == 0)
        return PPtrBase::Dereference(id);
    {
        ObjectRegistryLockScope lock;
        if (Object* object = GetInstanceIDMap().Find(id))
            return object;
    }
    // The registry lock is already released here, since code that holds the provider's locks as
    // well must take those first.
    PersistentObjectProvider* provider = GetPersistentObjectProvider();
    return provider ? provider->FindPendingObject(id) : nullptr;
}

bool IsInstanceIDLoadable(InstanceID id)
{
    if (FindRegisteredObject(id) != nullptr)
        return true;
    PersistentObjectProvider* provider = GetPersistentObjectProvider();
    return provider != nullptr && provider->IsObjectLoadable(id);
}

// Given 4, 6 and 8 with only 6 registered, the array becomes 4, 0, 8 and keeps its length. Only
// the map is consulted, so objects still waiting to be handed over do not count.
void RemoveLoadedInstanceIDs(int32_t* ids, size_t count)
{
    const InstanceIDMap& map = GetInstanceIDMap();
    for (size_t i = 0; i < count; ++i)
    {
        if (map.Contains(ids[i]))
            ids[i] = kInstanceIDNone;
    }
}

void DestroyObjectByInstanceID(InstanceID id)
{
    // The file association goes even when no object is registered under the ID; nothing is loaded
    // just to be deleted.
    if (PersistentObjectProvider* provider = GetPersistentObjectProvider())
        provider->ForgetPersistentObject(id, 0);
    if (Object* object = FindRegisteredObject(id))
        Object::Delete(object);
}

void SetImmediateDestroyForbidden(bool forbidden)
{
    s_ImmediateDestroyForbidden = forbidden;
}

bool IsImmediateDestroyForbidden()
{
    return s_ImmediateDestroyForbidden;
}

LocalObjectRef InstanceIDToFileAndPathID(InstanceID id)
{
    PersistentObjectProvider* provider = GetPersistentObjectProvider();
    return provider ? provider->InstanceIDToLocalRef(id) : LocalObjectRef();
}

InstanceID FileAndPathIDToInstanceID(const LocalObjectRef& ref)
{
    // A path ID of 0 means no object, whatever else the reference holds, so the provider is not
    // asked.
    if (ref.m_PathID == 0)
        return kInstanceIDNone;
    PersistentObjectProvider* provider = GetPersistentObjectProvider();
    return provider ? provider->LocalRefToInstanceID(ref) : kInstanceIDNone;
}
