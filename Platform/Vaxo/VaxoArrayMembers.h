#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoComparers.h"
#include "Platform/Vaxo/VaxoDelegate.h"

namespace Vaxo
{
[[noreturn]] void RaiseArgumentOutOfRange(const char* parameterName);
}

// System.Array's static members. Null arrays raise ArgumentNullException; an index or length
// outside the array ArgumentOutOfRangeException, a range past its end ArgumentException.
struct VSystemArray : VArray
{
    // Elements of one element class, or references into an array whose elements they fit
    // (ArrayTypeMismatchException when the classes cannot hold each other's elements,
    // InvalidCastException for a reference that does not fit); overlapping ranges copy as if
    // through a buffer.
    static void Copy(VArray* source, VArray* destination, int32_t length);
    static void CopyRange(VArray* source, int32_t sourceIndex, VArray* destination, int32_t destinationIndex, int32_t length);
    // Sets the elements to their type's default (zero, null).
    static void Clear(VArray* array, int32_t index, int32_t length);

    // The first index of the value (as the generic collections compare, VaxoElementTraits.h), or -1.
    template<class T>
    static int32_t IndexOf(VArrayOf<T>* array, T value)
    {
        const T* items = Checked(array);
        for (int32_t i = 0; i < array->length; ++i)
            if (Vaxo::ElementEquals(items[i], value))
                return i;
        return -1;
    }

    // Sorting is stable (equal elements keep their order) and writes the array only once the
    // comparison has finished without raising. Without a comparison the default comparer orders
    // (VaxoComparers.h).
    template<class T>
    static void Sort(VArrayOf<T>* array)
    {
        SortWith(array, [](const T& a, const T& b) { return Vaxo::DefaultCompare(a, b) < 0; });
    }
    template<class T>
    static void SortWithComparison(VArrayOf<T>* array, VDelegate* comparison)
    {
        if (comparison == nullptr)
            Vaxo::RaiseArgumentNullException("comparison");
        SortWith(array, [comparison](const T& a, const T& b) { return Vaxo::InvokeDelegate<int32_t>(comparison, a, b) < 0; });
    }
    template<class T>
    static void SortWithComparer(VArrayOf<T>* array, VObject* comparer)
    {
        SortWith(array, [comparer](const T& a, const T& b) { return Vaxo::CompareWith(comparer, a, b) < 0; });
    }

    // A new array of the size holding the first elements of the old one (a null array becomes a
    // new one); a negative size raises ArgumentOutOfRangeException.
    template<class T>
    static void Resize(VArrayOf<T>*& array, int32_t newSize)
    {
        if (newSize < 0)
            Vaxo::RaiseArgumentOutOfRange("newSize");
        if (array != nullptr && array->length == newSize)
            return;
        VArrayOf<T>* resized = Vaxo::NewArrayOf<T>(newSize);
        if (array != nullptr)
            std::copy(VArrayElements<T>(array), VArrayElements<T>(array) + std::min(array->length, newSize), VArrayElements<T>(resized));
        array = resized;
    }

private:
    template<class T>
    static T* Checked(VArrayOf<T>* array)
    {
        if (array == nullptr)
            Vaxo::RaiseArgumentNullException("array");
        return VArrayElements<T>(array);
    }

    template<class T, class Less>
    static void SortWith(VArrayOf<T>* array, Less less)
    {
        T* items = Checked(array);
        std::vector<T> sorted(items, items + array->length);
        std::stable_sort(sorted.begin(), sorted.end(), less);
        std::copy(sorted.begin(), sorted.end(), items);
    }
};

namespace Vaxo
{
void RegisterArrayMembers(const char* image);
}
