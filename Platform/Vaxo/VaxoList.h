#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoComparers.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoElementTraits.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace Vaxo
{
VClass* GetGenericListDefinition();
[[noreturn]] void RaiseArgumentOutOfRange(const char* parameterName);
[[noreturn]] void RaiseCollectionModified();
}

// List<T>: the generic list; its item array is its second declared field. Every change bumps the
// version, so an enumeration that outlives a change raises instead of reading stale items.
// Predicates (Predicate<T>) and comparisons (Comparison<T>) are delegates.
template<class T>
struct VList : VObject
{
    VArrayOf<T>* _items;
    int32_t _size;
    int32_t _version;

    void Add(T value)
    {
        if (_items == nullptr || _size == _items->length)
            Reserve(_size == 0 ? 4 : _size * 2);
        Items()[_size++] = value;
        ++_version;
    }

    void AddRange(VList<T>* other)
    {
        Vaxo::CheckNotNull(other);
        int32_t count = other->_size;   // adding a list to itself copies what it held
        for (int32_t i = 0; i < count; ++i)
            Add(other->Items()[i]);
    }

    void Insert(int32_t index, T value)
    {
        if (static_cast<uint32_t>(index) > static_cast<uint32_t>(_size))
            Vaxo::RaiseArgumentOutOfRange("index");
        Add(value);
        std::rotate(Items() + index, Items() + _size - 1, Items() + _size);
    }

    T get_Item(int32_t index) { return Items()[CheckIndex(index)]; }
    void set_Item(int32_t index, T value)
    {
        Items()[CheckIndex(index)] = value;
        ++_version;
    }
    int32_t get_Count() { return _size; }
    int32_t get_Capacity() { return _items == nullptr ? 0 : _items->length; }
    void set_Capacity(int32_t capacity)
    {
        if (capacity < _size)
            Vaxo::RaiseArgumentOutOfRange("value");
        Reserve(capacity);
    }

    int32_t IndexOf(T value)
    {
        for (int32_t i = 0; i < _size; ++i)
            if (Vaxo::ElementEquals(Items()[i], value))
                return i;
        return -1;
    }
    bool Contains(T value) { return IndexOf(value) >= 0; }

    bool Remove(T value)
    {
        int32_t index = IndexOf(value);
        if (index >= 0)
            RemoveAt(index);
        return index >= 0;
    }

    void RemoveAt(int32_t index)
    {
        T* items = Items();
        for (int32_t i = CheckIndex(index); i + 1 < _size; ++i)
            items[i] = items[i + 1];
        items[--_size] = T {};
        ++_version;
    }

    // The items the predicate accepts go; the rest keep their order.
    int32_t RemoveAll(VDelegate* match)
    {
        Vaxo::CheckNotNull(match);
        int32_t kept = 0;
        for (int32_t i = 0; i < _size; ++i)
            if (!Vaxo::InvokeDelegate<bool>(match, Items()[i]))
                Items()[kept++] = Items()[i];
        int32_t removed = _size - kept;
        std::fill(Items() + kept, Items() + _size, T {});
        _size = kept;
        ++_version;
        return removed;
    }

    // The first item the predicate accepts, or T's default.
    T Find(VDelegate* match)
    {
        Vaxo::CheckNotNull(match);
        for (int32_t i = 0; i < _size; ++i)
            if (Vaxo::InvokeDelegate<bool>(match, Items()[i]))
                return Items()[i];
        return T {};
    }

    void Clear()
    {
        std::fill(Items(), Items() + _size, T {});
        _size = 0;
        ++_version;
    }

    void Reverse()
    {
        std::reverse(Items(), Items() + _size);
        ++_version;
    }

    // Stable, so equal items keep their order on every run. The items are sorted in a copy and
    // written back once the comparison has finished without raising.
    // Without a comparison: items implementing IComparable<T> through it, numbers, enums and
    // strings by value (VaxoComparers.h).
    void Sort() { SortWith([](const T& a, const T& b) { return Vaxo::DefaultCompare(a, b) < 0; }); }
    void Sort(VDelegate* comparison)
    {
        Vaxo::CheckNotNull(comparison);
        SortWith([comparison](const T& a, const T& b) { return Vaxo::InvokeDelegate<int32_t>(comparison, a, b) < 0; });
    }

    // List<T>.Sort(IComparer<T>): a null comparer is the default one.
    void SortWithComparer(VObject* comparer)
    {
        SortWith([comparer](const T& a, const T& b) { return Vaxo::CompareWith(comparer, a, b) < 0; });
    }

    VArrayOf<T>* ToArray()
    {
        VArrayOf<T>* array = Vaxo::NewArrayOf<T>(_size);
        std::copy(Items(), Items() + _size, VArrayElements<T>(array));
        return array;
    }

    // Range-for over the list; raises when the list changes while it runs.
    struct Enumerator
    {
        VList* list;
        int32_t index;
        int32_t version;

        T operator*() const { return list->Items()[index]; }
        Enumerator& operator++()
        {
            ++index;
            return *this;
        }
        bool operator!=(const Enumerator&) const
        {
            if (version != list->_version)
                Vaxo::RaiseCollectionModified();
            return index < list->_size;
        }
    };
    Enumerator begin() { return { this, 0, _version }; }
    Enumerator end() { return { this, 0, _version }; }

private:
    T* Items() { return _items == nullptr ? nullptr : VArrayElements<T>(_items); }

    int32_t CheckIndex(int32_t index)
    {
        if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(_size))
            Vaxo::RaiseArgumentOutOfRange("index");
        return index;
    }

    void Reserve(int32_t capacity)
    {
        VArrayOf<T>* items = Vaxo::NewArrayOf<T>(capacity);
        std::copy(Items(), Items() + _size, VArrayElements<T>(items));
        _items = items;
    }

    template<class Less>
    void SortWith(Less less)
    {
        std::vector<T> sorted(Items(), Items() + _size);
        std::stable_sort(sorted.begin(), sorted.end(), less);
        std::copy(sorted.begin(), sorted.end(), Items());
        ++_version;
    }
};

template<class T>
struct VClassOf<VList<T>>
{
    static VClass* Get() { return Vaxo::MakeGenericInstance(Vaxo::GetGenericListDefinition(), { Vaxo::ClassOfType<T>() }); }
};

namespace Vaxo
{
template<class T>
VList<T>* NewList() { return static_cast<VList<T>*>(NewObject(VClassOf<VList<T>>::Get())); }
}
