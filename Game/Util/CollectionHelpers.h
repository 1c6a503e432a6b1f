#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoArray.h"
#include "ScriptingAPI/CheckedCast.h"

// Wrap-around indexing, typed copies of untyped arrays and get-or-create lookups.
namespace Game
{
struct CollectionHelpers
{
    // The element at (index + offset) remainder the length; the remainder keeps the sign of the
    // sum, so a negative sum, like an empty array, fails with index out of range.
    template<class T>
    static T WrappedElementAt(VArrayOf<T>* array, int32_t index, int32_t offset)
    {
        const int32_t length = Vaxo::ArrayLength(array);
        if (length == 0)
            Vaxo::RaiseIndexOutOfRangeException();
        // The sum wraps as script arithmetic does, rather than overflowing.
        const auto sum = static_cast<int32_t>(static_cast<uint32_t>(index) + static_cast<uint32_t>(offset));
        return Vaxo::ArrayAt<T>(array, sum % length);
    }

    // A new T array of the same length, filled from the last element to the first; null stays
    // null, an element of another type raises an invalid cast, a null array a null reference.
    template<class T>
    static VArrayOf<T*>* ToTypedArray(VArrayOf<VObject*>* untyped)
    {
        const int32_t length = Vaxo::ArrayLength(untyped);
        VArrayOf<T*>* typed = Vaxo::NewArrayOf<T*>(length);
        for (int32_t i = length - 1; i >= 0; --i)
            VArrayElements<T*>(typed)[i] = QuorlEngine::CheckedCast<T>(VArrayElements<VObject*>(untyped)[i]);
        return typed;
    }

    // The object the lookup finds for the key, or a new one from the creation with the key stored
    // in its key field. The new object is not registered anywhere here.
    template<class T, class Key, class Lookup, class Create>
    static T* GetOrCreate(Key key, Lookup lookup, Create create, Key T::*keyField)
    {
        if (T* found = lookup(key))
            return found;
        T* created = create();
        created->*keyField = key;
        return created;
    }
};
}
