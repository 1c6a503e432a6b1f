#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoDictionary.h"

namespace Vaxo
{
VClass* GetGenericHashSetDefinition();
}

// HashSet<T>: the dictionary's table with the items as keys and nothing worth reading as values,
// so items compare and hash as dictionary keys do (VaxoElementTraits.h) and enumerate in the
// order they were added while nothing was removed.
template<class T>
struct VHashSet : VDictionary<T, bool>
{
    using Table = VDictionary<T, bool>;

    // False, and the set unchanged, when it holds the item already.
    bool Add(T item)
    {
        if (Table::ContainsKey(item))
            return false;
        Table::Add(item, true);
        return true;
    }
    bool Contains(T item) { return Table::ContainsKey(item); }
    void UnionWith(VHashSet* other)
    {
        Vaxo::CheckNotNull(other);
        for (T item : *other)
            Add(item);
    }
    VArrayOf<T>* ToArray()
    {
        VArrayOf<T>* array = Vaxo::NewArrayOf<T>(Table::get_Count());
        int32_t i = 0;
        for (T item : *this)
            VArrayElements<T>(array)[i++] = item;
        return array;
    }

    // Range-for over the items; raises when the set changes while it runs.
    struct Enumerator
    {
        typename Table::Enumerator entries;

        T operator*() const { return (*entries).key; }
        Enumerator& operator++()
        {
            ++entries;
            return *this;
        }
        bool operator!=(const Enumerator& other) { return entries != other.entries; }
    };
    Enumerator begin() { return { Table::begin() }; }
    Enumerator end() { return { Table::end() }; }
};

template<class T>
struct VClassOf<VHashSet<T>>
{
    static VClass* Get() { return Vaxo::MakeGenericInstance(Vaxo::GetGenericHashSetDefinition(), { Vaxo::ClassOfType<T>() }); }
};

namespace Vaxo
{
template<class T>
VHashSet<T>* NewHashSet() { return static_cast<VHashSet<T>*>(NewObject(VClassOf<VHashSet<T>>::Get())); }

void RegisterHashSetDefinition(const char* image);
}
