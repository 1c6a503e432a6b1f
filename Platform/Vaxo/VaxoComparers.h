#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoElementTraits.h"
#include "Platform/Vaxo/VaxoGenericInstances.h"
#include "Platform/Vaxo/VaxoVirtual.h"

// System.Collections.Generic.IComparer<T> and System.IComparable<T>. A script class implements
// them as any interface (tag types, members never defined):
//
//   Vaxo::Class<ByScore>(image, "Game", "ByScore").Implements<VIComparer<Player*>>()
//       .Virtual<&ByScore::Compare>("Compare");
//
// and sorts with List<T>::SortWithComparer (List<T>.Sort(IComparer<T>)) or Array.Sort.
template<class T>
struct VIComparer
{
    int32_t Compare(T a, T b);
};

template<class T>
struct VIComparable
{
    int32_t CompareTo(T other);
};

template<class T>
struct VClassOf<VIComparer<T>>
{
    static VClass* Get()
    {
        return Vaxo::GenericInstanceWithMember("System.Collections.Generic", "IComparer`1", { Vaxo::ClassOfType<T>() }, "Compare",
                                               &Vaxo::Detail::kMethodKey<&VIComparer<T>::Compare>, &Vaxo::Detail::AbstractTraits<int32_t(T, T)>::Describe);
    }
};

template<class T>
struct VClassOf<VIComparable<T>>
{
    static VClass* Get()
    {
        return Vaxo::GenericInstanceWithMember("System", "IComparable`1", { Vaxo::ClassOfType<T>() }, "CompareTo",
                                               &Vaxo::Detail::kMethodKey<&VIComparable<T>::CompareTo>, &Vaxo::Detail::AbstractTraits<int32_t(T)>::Describe);
    }
};

namespace Vaxo
{
// The default comparer: a reference whose class implements IComparable<T> compares through it,
// null before everything; everything else as ElementCompare does.
template<class T>
int32_t DefaultCompare(const T& a, const T& b)
{
    if constexpr (IsManagedReference<T> && !std::is_same_v<T, VString*>)
    {
        VObject* left = ObjectOfReference(a);
        if (left == nullptr || ObjectOfReference(b) == nullptr)
            return left == ObjectOfReference(b) ? 0 : left == nullptr ? -1 : 1;
        if (IsAssignableFrom(VClassOf<VIComparable<T>>::Get(), left->klass))
            return Virtual<&VIComparable<T>::CompareTo>::Call(left, b);
    }
    return ElementCompare(a, b);
}

// The comparer's answer, or the default comparer's without one.
template<class T>
int32_t CompareWith(VObject* comparer, const T& a, const T& b)
{
    if (comparer == nullptr)
        return DefaultCompare(a, b);
    VClassOf<VIComparer<T>>::Get();   // declares the member the call dispatches on
    return Virtual<&VIComparer<T>::Compare>::Call(comparer, a, b);
}

void RegisterComparerInterfaces(const char* image);
}
