#pragma once
#include <cstdint>
#include <vector>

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

struct VHashtableEnumerator;

// Keys are compared with their own Equals and GetHashCode. Keys, Values, GetEnumerator and
// ForEachEntry give the entries in the order they were added (a key set again keeps its place).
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
    // A shallow copy: the same keys and values, in the same order.
    VSystemHashtable* Clone();
    // Copies (ArrayLists) of the keys and of the values as they are now.
    VSystemArrayList* get_Keys();
    VSystemArrayList* get_Values();
    // Enumerates the entries as they are now, as DictionaryEntry values.
    VHashtableEnumerator* GetEnumerator();

    // Visits every entry (key, value); the table must not change meanwhile.
    template<class Visit>
    void ForEachEntry(Visit visit)
    {
        for (int32_t bucket : BucketsInOrder())
            visit(VArrayElements<VObject*>(keys)[bucket], VArrayElements<VObject*>(values)[bucket]);
    }

private:
    bool IsUsedBucket(int32_t bucket) { return VArrayElements<int32_t>(hashes)[bucket] < 0; }
    std::vector<int32_t> BucketsInOrder();
    int32_t FindBucket(VObject* key, int32_t hash);
    void Insert(VObject* key, VObject* value, bool replace);
    void Grow();
};
