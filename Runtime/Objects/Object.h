#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Core/Allocator/MemoryLabel.h"
#include "Runtime/Objects/ClassRecord.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/ObjectEventCallbackList.h"
#include "Runtime/Objects/ObjectTypes.h"
#include "Runtime/Core/Transfer/TransferVisitorKinds.h"

struct VObject;
class InstanceIDMap;

// Inside a class that stores fields: its six transfer slots and its TransferFields template, which
// transfers the base class's fields first. The source file defines TransferFields and then the
// slots with QUORL_IMPLEMENT_TRANSFER (Runtime/Serialize/Transfer/TransferSlots.h).
#define QUORL_DECLARE_TRANSFER()                                    \
public:                                                             \
    void VirtualTransfer(StreamWriteTransfer& transfer) override;   \
    void VirtualTransfer(StreamReadTransfer& transfer) override;    \
    void VirtualTransfer(ReferenceRemapTransfer& transfer) override; \
    void VirtualTransfer(TypeTreeBuilder& transfer) override;       \
    void VirtualTransfer(SwappedStreamReadTransfer& transfer) override; \
    void VirtualTransfer(TypeTreeCheckedReader& transfer) override; \
    template<class TransferVisitor>                                 \
    void TransferFields(TransferVisitor& transfer);

// Root of every engine object that can be referenced, saved, loaded or seen by scripts. Objects
// are created through Produce (or constructed and given an id with AssignNewInstanceID), found by
// InstanceID, and destroyed through the object system, never with delete.
class Object
{
public:
    static constexpr ClassID kClassID = 0;
    static const char* GetClassNameStatic() { return "Object"; }
    static ClassRecord& GetClassRecordStatic();
    static void InitClassRecord();

    explicit Object(MemoryLabel label);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual ~Object();
    // Main-thread teardown before the destructor, after the id is unregistered.
    virtual void CleanupBeforeDelete() {}
    // After the object was read (3), created or cloned (4), activated (8), or otherwise (0).
    virtual void OnPostLoad(int /*mode*/) {}
    // Right after the object's data was read, before OnPostLoad.
    virtual void OnPostLoadThreaded() {}
    virtual void CheckConsistency() {}
    // Puts the serialized fields back to their construction defaults.
    virtual void ResetToDefaults() {}
    virtual void Reset() {}
    virtual const char* GetName() const { return ""; }
    virtual void SetName(const char* /*name*/) {}
    virtual bool HasClassFlag() const { return false; }
    virtual void SetHideFlags(int flags);
    virtual size_t GetMemoryFootprint() const { return 0; }
    virtual ClassID GetClassID() const { return kClassID; }
    virtual void SetCachedScriptingObject(VObject* wrapper);
    // How a bound managed wrapper is pinned and, once unbound, told that its native object is gone
    // and let go: the scripting integration installs these before it binds its first wrapper.
    struct ScriptingWrapperCalls
    {
        uint32_t (*pin)(VObject* wrapper) = nullptr;
        void (*release)(VObject* wrapper, uint32_t handle) = nullptr;
    };
    static void SetScriptingWrapperCalls(const ScriptingWrapperCalls& calls);
    // True when the serialized layout depends on the instance rather than the class.
    virtual bool HasPerInstanceLayout() const { return false; }
    // The transfer slots: each class runs its TransferFields with the visitor; the type-tree
    // builder and the checked reader inside a root field "Base" typed with the class name.
    // Classes with fields of their own declare them with QUORL_DECLARE_TRANSFER.
    virtual void VirtualTransfer(StreamWriteTransfer& transfer);
    virtual void VirtualTransfer(StreamReadTransfer& transfer);
    virtual void VirtualTransfer(ReferenceRemapTransfer& transfer);
    virtual void VirtualTransfer(TypeTreeBuilder& transfer);
    virtual void VirtualTransfer(SwappedStreamReadTransfer& transfer);
    virtual void VirtualTransfer(TypeTreeCheckedReader& transfer);

    // Object stores no fields of its own.
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& /*transfer*/) {}

    // Creation and registration.
    static Object* Produce(ClassID classID, InstanceID id, MemoryLabel label, ObjectCreationMode mode);
    // As Produce, for a caller that holds the class's record (a load makes objects of one class
    // in runs and looks the record up once per run).
    static Object* ProduceOfRecord(const ClassRecord& record, InstanceID id, MemoryLabel label, ObjectCreationMode mode);
    static Object* AssignNewInstanceID(Object* object);
    // A new run-time id for an object made on another thread than the main one; once its
    // producer hands it over it enters the InstanceIDMap on the main thread (OffMainThreadRegistration.h).
    static Object* AssignNewInstanceIDOffMainThread(Object* object);
    // The producer on another thread has made the object, and the main thread may now find it
    // (before its id leaves the producer). Nothing to do on the main thread.
    static void HandOverToMainThread(Object* object);
    static void RegisterLoadedObject(Object* object);
    static void RegisterLoadedObjectLocked(Object* object);
    // The same into the map the caller found once for many objects (GetInstanceIDMap()).
    static void RegisterLoadedObjectLocked(Object* object, InstanceIDMap& map);
    // The same for an object whose class is cached already (CacheAndGetClassID), under the id it
    // carries: the object itself is not touched, and a large load's objects lie far out of the
    // cache by the time they are registered.
    static void RegisterLoadedObjectLocked(InstanceID id, Object* object, InstanceIDMap& map);
    // The class id, cached in the object's bits first when it is not yet.
    ClassID CacheAndGetClassID();

    // Every registered object whose class derives from classID; sorted by id when asked.
    static void FindAllObjectIDsOfClass(ClassID classID, std::vector<InstanceID>& out, bool sort);
    static void FindAllObjectsOfClass(ClassID classID, std::vector<Object*>& out, bool sort);

    // Destruction. All accept null.
    static void DestroyAndFree(Object* object);
    // A persistent object stops being one: the persistent manager forgets it. Every path that
    // destroys an object does this first.
    static void ForgetPersistence(Object* object);
    static void Delete(Object* object);
    static void DeleteLocked(Object* object);
    static void PreDeleteCleanup(Object* object);
    static void DeleteAfterCleanup(Object* object);

    static const char* GetClassNameOf(const Object* object);
    // Where managed code finds the id inside a native object.
    static size_t GetOffsetOfInstanceIDInCPlusPlusObject();

    InstanceID GetInstanceID() const { return m_InstanceID; }
    MemoryLabel GetMemoryLabel() const { return static_cast<MemoryLabel>(m_Flags & kLabelMask); }
    int GetHideFlags() const { return static_cast<int>((m_Flags & kHideFlagsMask) >> kHideFlagsShift); }
    bool IsPersistent() const { return (m_Flags & kPersistentBit) != 0; }
    void SetIsPersistent(bool persistent)
    {
        m_Flags = persistent ? (m_Flags | kPersistentBit) : (m_Flags & ~kPersistentBit);
    }
    // The ClassID cached at registration: no virtual call.
    ClassID GetCachedClassID() const { return static_cast<ClassID>(m_Flags >> kClassIDShift); }
    bool IsDerivedFromClass(ClassID classID) const { return IsDerivedFrom(GetCachedClassID(), classID); }
    // The target's range comes from its own record, so only the object's side is looked up.
    bool IsDerivedFromClass(const ClassRecord& base) const
    {
        return IsInDescendantRange(ClassRegistry::GetDescendantRange(GetCachedClassID()).start, base.descendants);
    }
    template<class T>
    bool IsDerivedFromClass() const { return IsDerivedFromClass(T::GetClassRecordStatic()); }

    uint32_t GetGCHandle() const { return m_GCHandle; }
    VObject* GetCachedScriptingObject() const { return m_ScriptingObject; }

    // Event listeners; main thread only.
    void AddEventCallback(ObjectEventCallback callback, void* userData) { m_EventCallbacks.Add(callback, userData); }
    void RemoveEventCallback(ObjectEventCallback callback, void* userData) { m_EventCallbacks.Remove(callback, userData); }
    // The hide flags of helper objects the engine makes for itself: hidden and never saved.
    static constexpr int kHideAndDontSave = 61;

    bool HasEventCallback(ObjectEventCallback callback, void* userData) const { return m_EventCallbacks.Contains(callback, userData); }
    void InvokeEventCallbacks(int kind) { m_EventCallbacks.Invoke(this, kind); }

private:
    static constexpr uint32_t kLabelMask = 0xFFFu;
    static constexpr uint32_t kHideFlagsShift = 14;
    static constexpr uint32_t kHideFlagsMask = 0x3Fu << kHideFlagsShift;
    static constexpr uint32_t kPersistentBit = 1u << 20;
    static constexpr uint32_t kClassIDShift = 21;

    void EnterInstanceIDMap();
    static void CacheClassID(Object* object, ClassID classID);
    void CacheOwnClassID();

    // Managed code reads the id at a fixed offset: it must stay the first member after the vtable.
    InstanceID m_InstanceID;
    // Bits 0-11 memory label, 14-19 HideFlags, 20 persistent, 21-31 cached ClassID.
    uint32_t m_Flags;
    ObjectEventCallbackList m_EventCallbacks;
    uint32_t m_GCHandle;
    VObject* m_ScriptingObject;
};
