#pragma once
#include "Runtime/Objects/LocalObjectRef.h"
#include "Runtime/Objects/ObjectTypes.h"

class Object;

// What the object core asks of the persistent manager about objects that live in serialized
// files. The persistent manager installs itself when it is created; without one, ids of files are
// neither loadable nor pending.
class PersistentObjectProvider
{
public:
    virtual ~PersistentObjectProvider() = default;

    // Reads, registers and post-loads the object; null when it cannot.
    virtual Object* LoadObject(InstanceID id) = 0;
    // The registered object, a pending one, or a newly created unread one (loading thread).
    virtual Object* FindOrReserveObject(InstanceID id) = 0;
    // Whether this thread is reading an object from a file now: a reference resolved meanwhile
    // must be reserved, as loading it would be a recursive read.
    virtual bool IsReadingOnThisThread() { return false; }
    // An object read completely but not yet integrated; never loads.
    virtual Object* FindPendingObject(InstanceID id) = 0;
    virtual bool IsObjectLoadable(InstanceID id) = 0;
    // Records the object as gone from its file and clears its persistent bit.
    virtual void ForgetPersistentObject(InstanceID id, int destroyed) = 0;
    // Where the object lies in a file, as stored in the file being written; {0, 0} when it is not
    // from a file.
    virtual LocalObjectRef InstanceIDToLocalRef(InstanceID /*id*/) { return {}; }
    // The ClassID the file records for the object, without loading it; -1 when unknown.
    virtual int GetClassIDOfInstance(InstanceID /*id*/) { return -1; }
    // The id of a reference read from the file being loaded; a path of 0 gives 0.
    virtual InstanceID LocalRefToInstanceID(const LocalObjectRef& /*ref*/) { return kInstanceIDNone; }
    // The load lock, for callers that make several steps one. It comes before the object registry
    // lock: destroying or loading a persistent object takes it inside the registry's work.
    virtual void LockLoading() {}
    virtual void UnlockLoading() {}
};

void SetPersistentObjectProvider(PersistentObjectProvider* provider);
// Null until the persistent manager exists.
PersistentObjectProvider* GetPersistentObjectProvider();

// Holds the persistent manager's load lock (when there is a manager) for a scope.
class PersistentLoadingLockScope
{
public:
    PersistentLoadingLockScope() : m_Provider(GetPersistentObjectProvider())
    {
        if (m_Provider != nullptr)
            m_Provider->LockLoading();
    }
    ~PersistentLoadingLockScope()
    {
        if (m_Provider != nullptr)
            m_Provider->UnlockLoading();
    }
    PersistentLoadingLockScope(const PersistentLoadingLockScope&) = delete;
    PersistentLoadingLockScope& operator=(const PersistentLoadingLockScope&) = delete;

private:
    PersistentObjectProvider* m_Provider;
};
