#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoGenericInstances.h"

// The class library's generic delegates, so a callback shape needs no delegate class of its own:
//
//   VDelegate* onScore = Vaxo::Closure<VAction<int32_t>>([](int32_t points) { … });
//   Vaxo::InvokeDelegate<void>(onScore, 10);
//
// VAction<A...> is System.Action (0-4 arguments), VFunc<R, A...> System.Func<A..., R> (0-4
// arguments; the result comes first here, last in the managed name), VPredicate<T> and
// VComparison<T> System.Predicate<T> and System.Comparison<T>.
template<class... A>
struct VAction : VDelegate
{
    static_assert(sizeof...(A) <= 4, "Action takes at most four arguments");
    using Signature = void(A...);
};

template<class R, class... A>
struct VFunc : VDelegate
{
    static_assert(sizeof...(A) <= 4, "Func takes at most four arguments");
    using Signature = R(A...);
};

template<class T>
struct VPredicate : VDelegate
{
    using Signature = bool(T);
};

template<class T>
struct VComparison : VDelegate
{
    using Signature = int32_t(T, T);
};

namespace Vaxo
{
template<class D>
VClass* GenericDelegateClass(const char* definitionName, std::vector<VClass*> arguments)
{
    return GenericInstanceWithMember("System", definitionName, arguments, "Invoke", nullptr, &Detail::AbstractTraits<typename D::Signature>::Describe);
}

void RegisterGenericDelegates(const char* image);
}

template<class... A>
struct VClassOf<VAction<A...>>
{
    static VClass* Get()
    {
        static const char* const kNames[] = { "Action", "Action`1", "Action`2", "Action`3", "Action`4" };
        if constexpr (sizeof...(A) == 0)
            return Vaxo::FindClassInCoreLibrary("System", "Action");
        else
            return Vaxo::GenericDelegateClass<VAction<A...>>(kNames[sizeof...(A)], { Vaxo::ClassOfType<A>()... });
    }
};

template<class R, class... A>
struct VClassOf<VFunc<R, A...>>
{
    static VClass* Get()
    {
        static const char* const kNames[] = { "Func`1", "Func`2", "Func`3", "Func`4", "Func`5" };
        return Vaxo::GenericDelegateClass<VFunc<R, A...>>(kNames[sizeof...(A)], { Vaxo::ClassOfType<A>()..., Vaxo::ClassOfType<R>() });
    }
};

template<class T>
struct VClassOf<VPredicate<T>>
{
    static VClass* Get()
    {
        return Vaxo::GenericDelegateClass<VPredicate<T>>("Predicate`1", { Vaxo::ClassOfType<T>() });
    }
};

template<class T>
struct VClassOf<VComparison<T>>
{
    static VClass* Get()
    {
        return Vaxo::GenericDelegateClass<VComparison<T>>("Comparison`1", { Vaxo::ClassOfType<T>() });
    }
};
