#pragma once
#include <type_traits>

#include "Runtime/Objects/ObjectTypes.h"

class Object;
struct ClassRecord;

// An object reference in memory: an InstanceID, resolved on use.
class PPtrBase
{
public:
    // 0 gives null; a registered object is returned; otherwise the object is loaded when it can be.
    static Object* Dereference(InstanceID id);
    // Dereference, answering the object only when its class is `expected` or derives from it. A
    // reference read from a file can name an object of any class: such an object gives null and
    // one error naming both classes.
    static Object* DereferenceOfClass(InstanceID id, const ClassRecord& expected);
};

template<class T>
class PPtr : public PPtrBase
{
public:
    PPtr() = default;
    explicit PPtr(InstanceID id) : m_InstanceID(id) {}

    InstanceID GetInstanceID() const { return m_InstanceID; }
    T* Get() const
    {
        if constexpr (std::is_same_v<std::remove_cv_t<T>, Object>)
            return Dereference(m_InstanceID);
        else
            return static_cast<T*>(DereferenceOfClass(m_InstanceID, T::GetClassRecordStatic()));
    }

    // Ordered by InstanceID, as sets of references are.
    bool operator<(const PPtr& other) const { return m_InstanceID < other.m_InstanceID; }
    bool operator==(const PPtr& other) const { return m_InstanceID == other.m_InstanceID; }

private:
    InstanceID m_InstanceID = kInstanceIDNone;
};
