#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoList.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

// The collections of the class library that scripts use: ArrayList and Hashtable; List<T> is in
// VaxoList.h.
struct VSystemArrayList : VArrayList
{
    void Ctor() {}
    int32_t Add(VObject* value);
    // Raises ArgumentOutOfRangeException unless 0 <= index <= Count.
    void Insert(int32_t index, VObject* value);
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
    // A shallow copy: the same keys and values.
    VSystemHashtable* Clone();

    // Visits every entry (key, value) in bucket order; the table must not change meanwhile.
    template<class Visit>
    void ForEachEntry(Visit visit)
    {
        for (int32_t bucket = 0; keys != nullptr && bucket < keys->length; ++bucket)
            if (IsUsedBucket(bucket))
                visit(VArrayElements<VObject*>(keys)[bucket], VArrayElements<VObject*>(values)[bucket]);
    }

private:
    bool IsUsedBucket(int32_t bucket) { return VArrayElements<int32_t>(hashes)[bucket] < 0; }
    int32_t FindBucket(VObject* key, int32_t hash);
    void Insert(VObject* key, VObject* value, bool replace);
    void Grow();
};
