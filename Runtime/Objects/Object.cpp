/*
 * Creates, registers, finds and destroys engine objects. Production calls the class's factory,
 * caches the class id in m_Flags, then takes the given InstanceID or allocates one; the creation
 * mode decides whether the object enters the InstanceIDMap now and who holds the registry lock.
 * Objects made on other threads stay out of the map until they are integrated or handed over.
 * Destruction reverses this: callbacks, removal from the map, cleanup and wrapper release come
 * before the destructor and the free.
 */
#include "Runtime/Objects/Object.h"

#include <algorithm>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/OffMainThreadRegistration.h"
#include "Runtime/Objects/ObjectRegistryLock.h"
#include "Runtime/Objects/PersistentObjectProvider.h"
#include "Runtime/Objects/RuntimeInstanceID.h"

ClassRecord& Object::GetClassRecordStatic()
{
    static ClassRecord record;
    return record;
}

void Object::InitClassRecord()
{
    ClassRegistry::AddClassRecord(kClassID, &GetClassRecordStatic(), nullptr, GetClassNameStatic(), sizeof(Object),
                                  nullptr, true);
}

// No HideFlags, not persistent; the ClassID bits are written when the object is registered.
Object::Object(MemoryLabel label)
    : m_InstanceID(kInstanceIDNone)
    , m_Flags(static_cast<uint32_t>(label) & kLabelMask)
    , m_GCHandle(0)
    , m_ScriptingObject(nullptr)
{
}

Object::~Object() = default;

void Object::SetHideFlags(int flags)
{
    // Masking after the shift keeps oversized values out of the persistent bit: 61 fits the six
    // bits, while 64 would land on bit 20 and is stored as 0.
    m_Flags = (m_Flags & ~kHideFlagsMask) | ((static_cast<uint32_t>(flags) << kHideFlagsShift) & kHideFlagsMask);
}

namespace
{
Object::ScriptingWrapperCalls s_WrapperCalls;
}

void Object::SetScriptingWrapperCalls(const ScriptingWrapperCalls& calls)
{
    s_WrapperCalls = calls;
}

// The wrapper is pinned while bound; unbinding tells it that its native object is gone.
void Object::SetCachedScriptingObject(VObject* wrapper)
{
    if (wrapper != nullptr)
    {
        m_GCHandle = s_WrapperCalls.pin(wrapper);
        m_ScriptingObject = wrapper;
        return;
    }
    // Unbinding an unbound object does nothing, so release is not called twice for one binding.
    if (m_ScriptingObject == nullptr)
        return;
    s_WrapperCalls.release(m_ScriptingObject, m_GCHandle);
    m_GCHandle = 0;
    m_ScriptingObject = nullptr;
}

// Takes no lock; the caller must hold the registry lock.
void Object::EnterInstanceIDMap() { RegisterLoadedObjectLocked(this, GetInstanceIDMap()); }

Object* Object::Produce(ClassID classID, InstanceID id, MemoryLabel label, ObjectCreationMode mode)
{
    const ClassRecord* record = ClassRegistry::FindClassRecord(classID);
    return record != nullptr ? ProduceOfRecord(*record, id, label, mode) : nullptr;
}

Object* Object::ProduceOfRecord(const ClassRecord& record, InstanceID id, MemoryLabel label, ObjectCreationMode mode)
{
    if (record.factory == nullptr)
        return nullptr;
    Object* object = record.factory(label, mode);
    if (object == nullptr)
        return nullptr;
    // Done before registration, so that CacheOwnClassID finds the bits set and class searches can
    // read them from the map's objects.
    CacheClassID(object, record.classID);

    if (id == kInstanceIDNone)
    {
        if (mode == kCreateObjectFromNonMainThread)
            return AssignNewInstanceIDOffMainThread(object);
        if (mode != kCreateObjectDefaultNoLock)
            return AssignNewInstanceID(object);
        // In this mode the caller handles locking, so the steps of AssignNewInstanceID are
        // repeated without its lock scope.
        object->m_InstanceID = AllocateRuntimeInstanceID();
        object->EnterInstanceIDMap();
        return object;
    }

    object->m_InstanceID = id;
    if (mode == kCreateObjectFromNonMainThread)
        return object; // entered when the persistent manager integrates it
    if (mode == kCreateObjectDefaultNoLock)
        object->EnterInstanceIDMap();
    else
        RegisterLoadedObject(object);
    return object;
}

Object* Object::AssignNewInstanceID(Object* object)
{
    ObjectRegistryLockScope lock;
    object->m_InstanceID = AllocateRuntimeInstanceID();
    object->EnterInstanceIDMap();
    return object;
}

Object* Object::AssignNewInstanceIDOffMainThread(Object* object)
{
    if (CurrentThread::IsMainThread())
        return AssignNewInstanceID(object);
    // The object gets its id and class now but no map entry; lookups miss it until
    // HandOverToMainThread has queued it and the queue is processed.
    object->m_InstanceID = AllocateRuntimeInstanceID();
    object->CacheOwnClassID();
    return object;
}

void Object::HandOverToMainThread(Object* object)
{
    // On the main thread AssignNewInstanceIDOffMainThread has already registered the object, so
    // queueing it would register it twice.
    if (CurrentThread::IsMainThread())
        return;
    QueueRegistrationOnMainThread(object);
}

// Objects made through Produce already carry their class from its record; Object itself is abstract,
// so its id in the bits means none is cached yet.
void Object::CacheOwnClassID()
{
    if (GetCachedClassID() == kClassID)
        CacheClassID(this, GetClassID());
}

void Object::CacheClassID(Object* object, ClassID classIDValue)
{
    const uint32_t classID = static_cast<uint32_t>(classIDValue);
    // Keeps the low 21 bits (label, hide flags, persistence) and replaces the rest. Class 130 is
    // stored as 130 << 21; eleven bits remain, so ids above 2047 would lose their high bits.
    object->m_Flags = (object->m_Flags & ((1u << kClassIDShift) - 1)) | (classID << kClassIDShift);
}

void Object::RegisterLoadedObject(Object* object)
{
    ObjectRegistryLockScope lock;
    RegisterLoadedObjectLocked(object);
}

void Object::RegisterLoadedObjectLocked(Object* object)
{
    // Goes through EnterInstanceIDMap to the two-argument overload, which caches the class before
    // inserting.
    object->EnterInstanceIDMap();
}

void Object::RegisterLoadedObjectLocked(Object* object, InstanceIDMap& map)
{
    object->CacheOwnClassID();
    map.InsertObject(object->m_InstanceID, object);
}

void Object::RegisterLoadedObjectLocked(InstanceID id, Object* object, InstanceIDMap& map) { map.InsertObject(id, object); }

ClassID Object::CacheAndGetClassID()
{
    CacheOwnClassID();
    return GetCachedClassID();
}

void Object::FindAllObjectsOfClass(ClassID classID, std::vector<Object*>& out, bool sort)
{
    // Registers queued objects first, so those already handed over by other threads are found too.
    RegisterHandedOverObjects();
    // Results are appended, and sorting touches only the new part: with three entries already in
    // out, it starts at index 3. An index stays valid when push_back reallocates.
    const size_t first = out.size();
    for (const auto& [id, object] : GetInstanceIDMap())
    {
        if (object != nullptr && object->IsDerivedFromClass(classID))
            out.push_back(object);
    }
    if (sort)
    {
        std::sort(out.begin() + first, out.end(),
                  [](const Object* a, const Object* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    }
}

void Object::FindAllObjectIDsOfClass(ClassID classID, std::vector<InstanceID>& out, bool sort)
{
    RegisterHandedOverObjects();
    const size_t first = out.size();
    for (const auto& [id, object] : GetInstanceIDMap())
    {
        if (object != nullptr && object->IsDerivedFromClass(classID))
            out.push_back(id);
    }
    if (sort)
        std::sort(out.begin() + first, out.end());
}

void Object::DestroyAndFree(Object* object)
{
    if (object == nullptr)
        return;
    // Must precede Delete, which resets the InstanceID that the provider needs to forget the
    // object.
    ForgetPersistence(object);
    Delete(object);
}

void Object::ForgetPersistence(Object* object)
{
    if (!object->IsPersistent())
        return;
    // Without a provider there is nothing to notify, but the persistent bit is still cleared.
    if (PersistentObjectProvider* provider = GetPersistentObjectProvider())
        provider->ForgetPersistentObject(object->GetInstanceID(), 1);
    object->SetIsPersistent(false);
}

void Object::Delete(Object* object)
{
    if (object == nullptr)
        return;
    // Held through the callbacks, CleanupBeforeDelete, the destructor and the free, so all of them
    // run under the registry lock.
    ObjectRegistryLockScope lock;
    DeleteLocked(object);
}

void Object::DeleteLocked(Object* object)
{
    if (object == nullptr)
        return;
    PreDeleteCleanup(object);
    DeleteAfterCleanup(object);
}

// Destroy callbacks run while the object is still found by its id; CleanupBeforeDelete runs after.
void Object::PreDeleteCleanup(Object* object)
{
    if (!object->m_EventCallbacks.IsEmpty())
    {
        object->InvokeEventCallbacks(kObjectEventWillDestroy);
        object->m_EventCallbacks.Clear();
    }
    GetInstanceIDMap().EraseObject(object->m_InstanceID, object);
    // An object still waiting for registration must leave the queue, or the main thread would
    // later register a freed pointer.
    ForgetQueuedRegistration(object);
    object->CleanupBeforeDelete();
    // Cleared only after CleanupBeforeDelete, so overrides can still read the id.
    object->m_InstanceID = kInstanceIDNone;
    if (object->m_ScriptingObject != nullptr)
        object->SetCachedScriptingObject(nullptr);
}

void Object::DeleteAfterCleanup(Object* object)
{
    if (object == nullptr)
        return;
    // The label lives in m_Flags inside the object, so it has to be read before the destructor
    // runs.
    const MemoryLabel label = object->GetMemoryLabel();
    object->~Object();
    FreeMemory(object, label);
}

const char* Object::GetClassNameOf(const Object* object)
{
    return ClassRegistry::GetClassName(object->GetCachedClassID());
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
size_t Object::GetOffsetOfInstanceIDInCPlusPlusObject()
{
    // Stops the build if a member is placed before m_InstanceID; with 8-byte pointers the offset
    // must be 8.
    static_assert(offsetof(Object, m_InstanceID) == sizeof(void*),
                  "managed code reads the InstanceID right after the vtable pointer");
    return offsetof(Object, m_InstanceID);
}
#pragma GCC diagnostic pop
