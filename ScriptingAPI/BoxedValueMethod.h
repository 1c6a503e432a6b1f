#pragma once
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObject.h"

// An instance member of a script value type, callable on its boxed form: how the value types
// declare their instance methods and overrides to the class table while scripts call the plain
// struct's members directly.
namespace QuorlEngine
{
template<auto F>
struct BoxedValueMethod;

template<class T, class R, class... A, R (T::*F)(A...) const>
struct BoxedValueMethod<F> : VObject
{
    T value;
    R Call(A... args) { return (value.*F)(args...); }
};

template<class T, class R, class... A, R (T::*F)(A...)>
struct BoxedValueMethod<F> : VObject
{
    T value;
    R Call(A... args) { return (value.*F)(args...); }
};

template<auto F>
inline constexpr auto kBoxed = &BoxedValueMethod<F>::Call;

// The value type's own Equals, GetHashCode and ToString in place of System.ValueType's.
template<class T>
void DeclareValueIdentity(Vaxo::ClassBuilder<T>& type)
{
    type.template Override<kBoxed<&T::Equals>>("Equals")
        .template Override<kBoxed<&T::GetHashCode>>("GetHashCode")
        .template Override<kBoxed<&T::ToString>>("ToString");
}
}
