/*
 * Implements the ArrayList and Hashtable that scripts use, together with the definition lookups
 * and raise helpers of the generic collections. ArrayList keeps its items in one object array that
 * doubles when full. Hashtable uses open addressing over four parallel arrays: searches go through
 * FindBucket, while Keys, Values, Clone and Grow read the entries through BucketsInOrder, which
 * sorts them by insertion number. Both start with null arrays, and the first insertion allocates
 * them.
 */
#include "Platform/Vaxo/VaxoCollections.h"

#include <algorithm>

#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoDictionary.h"
#include "Platform/Vaxo/VaxoHashtableEnumerator.h"
#include "Platform/Vaxo/VaxoStackQueue.h"
#include "Platform/Vaxo/VaxoSystemObject.h"

namespace Vaxo
{
namespace
{
// Grow writes no marks into a new hashes array, so it relies on fresh elements reading as 0, the
// mark that ends a probe.
constexpr int32_t kEmptyBucket = 0;
// A probe passes over this mark, and Insert may reuse the bucket.
constexpr int32_t kRemovedBucket = 1;
// Set in each stored hash, which makes it negative and so never equal to either mark: hash code 5
// is stored as -2147483643.
constexpr int32_t kUsedBit = INT32_MIN;

VArray* GrowObjects(VArray* items, int32_t used, int32_t capacity)
{
    VArray* grown = NewArray(VClassOf<VObject>::Get(), capacity);
    for (int32_t i = 0; i < used; ++i)
        VArrayElements<VObject*>(grown)[i] = VArrayElements<VObject*>(items)[i];
    return grown;
}
}

VClass* GetGenericDictionaryDefinition()
{
    static VClass* definition = FindClassInCoreLibrary("System.Collections.Generic", "Dictionary`2");
    return definition;
}

// The exception lives in System.Collections.Generic, where RaiseCoreException does not look.
void RaiseKeyNotFound()
{
    Raise(NewException(GetCoreLibraryImage(), "System.Collections.Generic", "KeyNotFoundException", "The given key was not present in the dictionary."));
}

void RaiseDuplicateKey()
{
    RaiseCoreException("ArgumentException", "An item with the same key has already been added.");
}

VClass* GetGenericStackDefinition()
{
    static VClass* definition = FindClassInCoreLibrary("System.Collections.Generic", "Stack`1");
    return definition;
}

VClass* GetGenericQueueDefinition()
{
    static VClass* definition = FindClassInCoreLibrary("System.Collections.Generic", "Queue`1");
    return definition;
}

void RaiseEmptyCollection(const char* what)
{
    RaiseCoreException("InvalidOperationException", "%s empty.", what);
}

VClass* GetGenericListDefinition()
{
    static VClass* definition = FindClassInCoreLibrary("System.Collections.Generic", "List`1");
    return definition;
}

void RaiseArgumentOutOfRange(const char* parameterName)
{
    RaiseCoreException("ArgumentOutOfRangeException", "Argument is out of range.\nParameter name: %s", parameterName);
}

void RaiseCollectionModified()
{
    RaiseCoreException("InvalidOperationException", "Collection was modified; enumeration operation may not execute.");
}
}

// Returns the index of the new item. Capacity grows 4, 8, 16 and so on.
int32_t VSystemArrayList::Add(VObject* value)
{
    if (items == nullptr || size == items->length)
        items = Vaxo::GrowObjects(items, size, size == 0 ? 4 : size * 2);
    VArrayElements<VObject*>(items)[size] = value;
    ++version;
    return size++;
}

void VSystemArrayList::Insert(int32_t index, VObject* value)
{
    // The unsigned comparison also catches negative indexes: -1 becomes 4294967295. An index equal
    // to `size` passes and appends.
    if (static_cast<uint32_t>(index) > static_cast<uint32_t>(size))
        Vaxo::RaiseArgumentOutOfRange("index");
    if (items == nullptr || size == items->length)
        items = Vaxo::GrowObjects(items, size, size == 0 ? 4 : size * 2);
    VObject** elements = VArrayElements<VObject*>(items);
    // Runs from the end down, since going up would overwrite items before they had been moved.
    for (int32_t i = size; i > index; --i)
        elements[i] = elements[i - 1];
    elements[index] = value;
    ++size;
    ++version;
}

VObject* VSystemArrayList::get_Item(int32_t index)
{
    // Tested against `size`, not the array length, so unused capacity is out of reach and a null
    // array is never read.
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(size))
        Vaxo::RaiseArgumentOutOfRange("index");
    return VArrayElements<VObject*>(items)[index];
}

void VSystemArrayList::set_Item(int32_t index, VObject* value)
{
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(size))
        Vaxo::RaiseArgumentOutOfRange("index");
    VArrayElements<VObject*>(items)[index] = value;
    ++version;
}

void VSystemArrayList::RemoveAt(int32_t index)
{
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(size))
        Vaxo::RaiseArgumentOutOfRange("index");
    VObject** elements = VArrayElements<VObject*>(items);
    for (int32_t i = index; i + 1 < size; ++i)
        elements[i] = elements[i + 1];
    // The vacated last slot is cleared so that the array keeps no stale reference.
    elements[--size] = nullptr;
    ++version;
}

int32_t VSystemArrayList::IndexOf(VObject* value)
{
    for (int32_t i = 0; i < size; ++i)
        if (Vaxo::ObjectEquals(value, VArrayElements<VObject*>(items)[i]))
            return i;
    return -1;
}

void VSystemArrayList::Clear()
{
    for (int32_t i = 0; i < size; ++i)
        VArrayElements<VObject*>(items)[i] = nullptr;
    size = 0;
    ++version;
}

// Linear probing from the hash modulo the capacity: at capacity 8, hash code 5 looks at buckets 5,
// 6, 7, 0 and on. It stops at an empty bucket or after one full round, and gives -1 for a null
// table. Capacities are 8 times a power of two, so the unsigned sum may wrap and still reach the
// next bucket.
int32_t VSystemHashtable::FindBucket(VObject* key, int32_t hash)
{
    int32_t capacity = Vaxo::ArrayLengthOrZero(keys);
    for (int32_t probe = 0; probe < capacity; ++probe)
    {
        int32_t bucket = static_cast<int32_t>((static_cast<uint32_t>(hash) + static_cast<uint32_t>(probe)) % static_cast<uint32_t>(capacity));
        int32_t stored = VArrayElements<int32_t>(hashes)[bucket];
        if (stored == Vaxo::kEmptyBucket)
            return -1;
        if (stored == hash && Vaxo::ObjectEquals(key, VArrayElements<VObject*>(keys)[bucket]))
            return bucket;
    }
    return -1;
}

// Rebuilds the table at twice the size by inserting the entries afresh in their old order, which
// drops removed marks and renumbers `order` from 0.
void VSystemHashtable::Grow()
{
    // Must be read before the arrays are replaced, as it works on the current ones.
    const std::vector<int32_t> buckets = BucketsInOrder();
    VArray* oldKeys = keys;
    VArray* oldValues = values;
    int32_t capacity = Vaxo::ArrayLengthOrZero(oldKeys) == 0 ? 8 : Vaxo::ArrayLengthOrZero(oldKeys) * 2;
    keys = Vaxo::NewArray(VClassOf<VObject>::Get(), capacity);
    values = Vaxo::NewArray(VClassOf<VObject>::Get(), capacity);
    hashes = Vaxo::NewArray(VClassOf<int32_t>::Get(), capacity);
    order = Vaxo::NewArray(VClassOf<int32_t>::Get(), capacity);
    count = 0;
    occupied = 0;
    added = 0;
    for (int32_t bucket : buckets)
        Insert(VArrayElements<VObject*>(oldKeys)[bucket], VArrayElements<VObject*>(oldValues)[bucket], false);
}

std::vector<int32_t> VSystemHashtable::BucketsInOrder()
{
    std::vector<int32_t> buckets;
    for (int32_t bucket = 0; bucket < Vaxo::ArrayLengthOrZero(keys); ++bucket)
        if (IsUsedBucket(bucket))
            buckets.push_back(bucket);
    std::sort(buckets.begin(), buckets.end(),
              [this](int32_t a, int32_t b) { return VArrayElements<int32_t>(order)[a] < VArrayElements<int32_t>(order)[b]; });
    return buckets;
}

void VSystemHashtable::Insert(VObject* key, VObject* value, bool replace)
{
    if (key == nullptr)
        Vaxo::RaiseArgumentNullException("key");
    int32_t hash = Vaxo::ObjectHashCode(key) | Vaxo::kUsedBit;
    // The search comes before the growth test, so replacing a value never resizes the table or
    // changes the key's place in the order.
    int32_t existing = FindBucket(key, hash);
    if (existing >= 0)
    {
        if (!replace)
            Vaxo::RaiseCoreException("ArgumentException", "An element with the same key already exists in the dictionary.");
        VArrayElements<VObject*>(values)[existing] = value;
        return;
    }
    // Keeps occupied buckets at three quarters or less: at capacity 8 the seventh gives 28 > 24
    // and grows the table to 16. A null table gives 4 > 0, so the capacity is never 0 below.
    if ((occupied + 1) * 4 > Vaxo::ArrayLengthOrZero(keys) * 3)
        Grow();
    int32_t capacity = Vaxo::ArrayLengthOrZero(keys);
    uint32_t bucket = static_cast<uint32_t>(hash) % static_cast<uint32_t>(capacity);
    // Stops at an empty or a removed bucket; the load limit ensures there is one.
    while ((VArrayElements<int32_t>(hashes)[bucket] & Vaxo::kUsedBit) != 0)
        bucket = (bucket + 1) % static_cast<uint32_t>(capacity);
    // `occupied` counts removed buckets too, so reusing one leaves it unchanged.
    if (VArrayElements<int32_t>(hashes)[bucket] == Vaxo::kEmptyBucket)
        ++occupied;
    VArrayElements<int32_t>(hashes)[bucket] = hash;
    VArrayElements<int32_t>(order)[bucket] = added++;
    VArrayElements<VObject*>(keys)[bucket] = key;
    VArrayElements<VObject*>(values)[bucket] = value;
    ++count;
}

void VSystemHashtable::Add(VObject* key, VObject* value) { Insert(key, value, false); }
void VSystemHashtable::set_Item(VObject* key, VObject* value) { Insert(key, value, true); }

// A missing key gives null, just as a stored null does; ContainsKey tells them apart.
VObject* VSystemHashtable::get_Item(VObject* key)
{
    if (key == nullptr)
        Vaxo::RaiseArgumentNullException("key");
    int32_t bucket = count == 0 ? -1 : FindBucket(key, Vaxo::ObjectHashCode(key) | Vaxo::kUsedBit);
    return bucket >= 0 ? VArrayElements<VObject*>(values)[bucket] : nullptr;
}

bool VSystemHashtable::ContainsKey(VObject* key)
{
    if (key == nullptr)
        Vaxo::RaiseArgumentNullException("key");
    return count != 0 && FindBucket(key, Vaxo::ObjectHashCode(key) | Vaxo::kUsedBit) >= 0;
}

void VSystemHashtable::Remove(VObject* key)
{
    if (key == nullptr)
        Vaxo::RaiseArgumentNullException("key");
    int32_t bucket = count == 0 ? -1 : FindBucket(key, Vaxo::ObjectHashCode(key) | Vaxo::kUsedBit);
    if (bucket < 0)
        return;
    // Marked removed rather than empty, or a search for a key that had been pushed past this
    // bucket would stop here. `occupied` stays as it is.
    VArrayElements<int32_t>(hashes)[bucket] = Vaxo::kRemovedBucket;
    VArrayElements<VObject*>(keys)[bucket] = nullptr;
    VArrayElements<VObject*>(values)[bucket] = nullptr;
    --count;
}

void VSystemHashtable::Clear()
{
    keys = values = hashes = order = nullptr;
    count = 0;
    occupied = 0;
    added = 0;
}

VSystemHashtable* VSystemHashtable::Clone()
{
    // The copy has the same class as this table and gets its own arrays through Insert, so removed
    // marks are not carried over.
    auto* copy = static_cast<VSystemHashtable*>(Vaxo::NewObject(klass));
    ForEachEntry([copy](VObject* key, VObject* value) { copy->Insert(key, value, false); });
    return copy;
}

VSystemArrayList* VSystemHashtable::get_Keys()
{
    auto* list = static_cast<VSystemArrayList*>(Vaxo::NewObject(VClassOf<VSystemArrayList>::Get()));
    ForEachEntry([list](VObject* key, VObject*) { list->Add(key); });
    return list;
}

VSystemArrayList* VSystemHashtable::get_Values()
{
    auto* list = static_cast<VSystemArrayList*>(Vaxo::NewObject(VClassOf<VSystemArrayList>::Get()));
    ForEachEntry([list](VObject*, VObject* value) { list->Add(value); });
    return list;
}

// Both lists are taken in the same order, so equal indexes belong to one entry.
VHashtableEnumerator* VSystemHashtable::GetEnumerator() { return VHashtableEnumerator::New(get_Keys(), get_Values()); }
