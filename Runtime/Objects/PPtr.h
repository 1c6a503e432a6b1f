#pragma once
#include "Runtime/Objects/ObjectTypes.h"

class Object;

// An object reference in memory: an InstanceID, resolved on use.
class PPtrBase
{
public:
    // 0 gives null; a registered object is returned; otherwise the object is loaded when it can be.
    static Object* Dereference(InstanceID id);
};

template<class T>
class PPtr : public PPtrBase
{
public:
    PPtr() = default;
    explicit PPtr(InstanceID id) : m_InstanceID(id) {}

    InstanceID GetInstanceID() const { return m_InstanceID; }
    T* Get() const { return static_cast<T*>(Dereference(m_InstanceID)); }

    // Ordered by InstanceID, as sets of references are.
    bool operator<(const PPtr& other) const { return m_InstanceID < other.m_InstanceID; }
    bool operator==(const PPtr& other) const { return m_InstanceID == other.m_InstanceID; }

private:
    InstanceID m_InstanceID = kInstanceIDNone;
};
