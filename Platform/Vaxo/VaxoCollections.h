#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

// The collections of the class library that scripts use: ArrayList, Hashtable and List<T>.
struct VSystemArrayList : VArrayList
{
    void Ctor() {}
    int32_t Add(VObject* value);
    VObject* get_Item(int32_t index);
    void set_Item(int32_t index, VObject* value);
    int32_t get_Count() { return size; }
    void RemoveAt(int32_t index);
    int32_t IndexOf(VObject* value);
    bool Contains(VObject* value) { return IndexOf(value) >= 0; }
    void Clear();
};

// Keys are compared with their own Equals and GetHashCode.
struct VSystemHashtable : VHashtable
{
    void Ctor() {}
    void Add(VObject* key, VObject* value);
    VObject* get_Item(VObject* key);
    void set_Item(VObject* key, VObject* value);
    bool ContainsKey(VObject* key);
    void Remove(VObject* key);
    int32_t get_Count() { return count; }
    void Clear();

private:
    int32_t FindBucket(VObject* key, int32_t hash);
    void Insert(VObject* key, VObject* value, bool replace);
    void Grow();
};

namespace Vaxo
{
VClass* GetGenericListDefinition();
[[noreturn]] void RaiseArgumentOutOfRange(const char* parameterName);
}

// List<T>: the generic list; its item array is its second declared field.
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
        VArrayElements<T>(_items)[_size++] = value;
        ++_version;
    }

    T get_Item(int32_t index) { return VArrayElements<T>(_items)[CheckIndex(index)]; }
    void set_Item(int32_t index, T value)
    {
        VArrayElements<T>(_items)[CheckIndex(index)] = value;
        ++_version;
    }
    int32_t get_Count() { return _size; }

    void RemoveAt(int32_t index)
    {
        T* items = VArrayElements<T>(_items);
        for (int32_t i = CheckIndex(index); i + 1 < _size; ++i)
            items[i] = items[i + 1];
        items[--_size] = T {};
        ++_version;
    }

    void Clear()
    {
        for (int32_t i = 0; i < _size; ++i)
            VArrayElements<T>(_items)[i] = T {};
        _size = 0;
        ++_version;
    }

private:
    int32_t CheckIndex(int32_t index)
    {
        if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(_size))
            Vaxo::RaiseArgumentOutOfRange("index");
        return index;
    }

    void Reserve(int32_t capacity)
    {
        VArrayOf<T>* items = Vaxo::NewArrayOf<T>(capacity);
        for (int32_t i = 0; i < _size; ++i)
            VArrayElements<T>(items)[i] = VArrayElements<T>(_items)[i];
        _items = items;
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
