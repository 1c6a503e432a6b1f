#pragma once
#include <cstddef>
#include <type_traits>

#include "Platform/Vaxo/VaxoObjectOps.h"

// A managed reference held by script code: one pointer, trivially copyable, so it lays out
// exactly as a raw reference in fields, arrays and parameters. Dereferencing null raises
// System.NullReferenceException. A class may define `static bool CompareObjects(T*, T*)`
// (QuorlEngine.Object does: a destroyed object equals null); then the tests for null and the
// equality operators use it.
namespace Vaxo
{
template<class T>
class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_Object(object) {}
    template<class U>
        requires std::is_base_of_v<T, U>
    Ref(Ref<U> other) : m_Object(other.Get())
    {
    }

    T* Get() const { return m_Object; }
    T* operator->() const
    {
        CheckNotNull(m_Object);
        return m_Object;
    }
    T& operator*() const
    {
        CheckNotNull(m_Object);
        return *m_Object;
    }

    explicit operator bool() const { return !Equal(m_Object, nullptr); }
    friend bool operator==(Ref a, Ref b) { return Equal(a.m_Object, b.m_Object); }
    friend bool operator==(Ref a, std::nullptr_t) { return Equal(a.m_Object, nullptr); }

private:
    static bool Equal(T* a, T* b)
    {
        if constexpr (requires { T::CompareObjects(a, b); })
            return T::CompareObjects(a, b);
        else
            return a == b;
    }

    T* m_Object = nullptr;
};

static_assert(sizeof(Ref<VObject>) == sizeof(VObject*) && std::is_trivially_copyable_v<Ref<VObject>>);
}
