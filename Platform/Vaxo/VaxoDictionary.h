/*
 * Implements the managed dictionary as a template whose storage is made on the first insertion.
 * Lookups go through FindEntry and both kinds of write through Insert, which takes a freed slot
 * before it lets Resize grow the arrays. Links hold an index plus one, so zero means "no entry"
 * and zero-filled fields and arrays already form an empty table. Enumerators remember the version
 * they started with and raise once it differs.
 */
#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoElementTraits.h"
#include "Platform/Vaxo/VaxoList.h"

namespace Vaxo
{
VClass* GetGenericDictionaryDefinition();
[[noreturn]] void RaiseKeyNotFound();
[[noreturn]] void RaiseDuplicateKey();
}

// The enumerator returns this by value, so changing a pair does not change the dictionary.
template<class K, class V>
struct VKeyValuePair
{
    K key;
    V value;
};

// Dictionary<K,V>: a chained hash table over parallel entry arrays. Entries are appended, so
// enumeration follows insertion order while nothing was removed; a removed entry's slot is
// reused by the next insertion. Keys compare as VaxoElementTraits.h says.
template<class K, class V>
struct VDictionary : VObject
{
    VArrayOf<int32_t>* _buckets;     // 1 + the first entry of each bucket; 0 for an empty one
    VArrayOf<int32_t>* _hashCodes;   // -1 marks a free entry
    VArrayOf<int32_t>* _next;        // 1 + the next entry of the bucket, or of the free list
    VArrayOf<K>* _keys;
    VArrayOf<V>* _values;
    int32_t _used;                   // entries handed out, free ones included
    int32_t _freeList;               // 1 + the first free entry; 0 when none
    int32_t _freeCount;
    // Goes up on insertion, overwrite, removal and Clear, but not when Resize only moves the
    // entries.
    int32_t _version;

    // Only grows, and to the exact number asked for. Entry indexes stay, so a running enumeration
    // may continue.
    void EnsureCapacity(int32_t capacity)
    {
        if (capacity < 0)
            Vaxo::RaiseArgumentOutOfRange("capacity");
        if (capacity > Capacity())
            Resize(capacity);
    }

    int32_t get_Count() { return _used - _freeCount; }

    void Add(K key, V value) { Insert(key, value, false); }
    void set_Item(K key, V value) { Insert(key, value, true); }

    V get_Item(K key)
    {
        int32_t entry = FindEntry(key);
        if (entry < 0)
            Vaxo::RaiseKeyNotFound();
        return Values()[entry];
    }

    bool TryGetValue(K key, V& value)
    {
        // The out value is written on a miss too, and a null key still raises.
        int32_t entry = FindEntry(key);
        value = entry >= 0 ? Values()[entry] : V {};
        return entry >= 0;
    }

    bool ContainsKey(K key) { return FindEntry(key) >= 0; }

    bool ContainsValue(V value)
    {
        // Scans all entries handed out. Free ones are skipped because they hold V {} and would
        // match a search for the default value.
        for (int32_t i = 0; i < _used; ++i)
            if (Hashes()[i] >= 0 && Vaxo::ElementEquals(Values()[i], value))
                return true;
        return false;
    }

    bool Remove(K key)
    {
        CheckKey(key);
        if (_buckets == nullptr)
            return false;
        int32_t hash = HashOf(key);
        // Points at the cell that leads to the current entry, either the bucket head or the
        // previous entry's next link, so unlinking is the same store in both cases.
        int32_t* link = &VArrayElements<int32_t>(_buckets)[Bucket(hash)];
        for (int32_t entry = *link - 1; entry >= 0; link = &Next()[entry], entry = *link - 1)
        {
            if (Hashes()[entry] != hash || !Vaxo::ElementEquals(Keys()[entry], key))
                continue;
            *link = Next()[entry];
            Hashes()[entry] = -1;
            // Clearing both slots lets the collector reclaim what they referred to.
            Keys()[entry] = K {};
            Values()[entry] = V {};
            // Pushes the entry on the free list, so the last one freed is reused first. Freeing 1
            // and then 4 leaves _freeList at 5, _next[4] at 2 and _next[1] at 0.
            Next()[entry] = _freeList;
            _freeList = entry + 1;
            ++_freeCount;
            ++_version;
            return true;
        }
        return false;
    }

    void Clear()
    {
        _buckets = _hashCodes = _next = nullptr;
        _keys = nullptr;
        _values = nullptr;
        _used = _freeList = _freeCount = 0;
        // Counted up rather than reset, so that a running enumerator notices.
        ++_version;
    }

    // Snapshots in enumeration order.
    VList<K>* get_Keys()
    {
        VList<K>* keys = Vaxo::NewList<K>();
        for (const VKeyValuePair<K, V>& pair : *this)
            keys->Add(pair.key);
        return keys;
    }

    VList<V>* get_Values()
    {
        VList<V>* values = Vaxo::NewList<V>();
        for (const VKeyValuePair<K, V>& pair : *this)
            values->Add(pair.value);
        return values;
    }

    // Range-for over the pairs; raises when the dictionary changes while it runs.
    struct Enumerator
    {
        VDictionary* dictionary;
        int32_t index;
        int32_t version;

        // Valid only after operator!= has answered true, since that call steps over free entries.
        VKeyValuePair<K, V> operator*() const { return { dictionary->Keys()[index], dictionary->Values()[index] }; }
        Enumerator& operator++()
        {
            ++index;
            return *this;
        }
        // Ignores its argument and does the real work of the loop: it checks the version, then
        // moves index to the next live entry. A change made in the last pass raises too, because
        // this test runs once more.
        bool operator!=(const Enumerator&)
        {
            if (version != dictionary->_version)
                Vaxo::RaiseCollectionModified();
            while (index < dictionary->_used && dictionary->Hashes()[index] < 0)
                ++index;
            return index < dictionary->_used;
        }
    };
    Enumerator begin() { return { this, 0, _version }; }
    Enumerator end() { return { this, 0, _version }; }

private:
    int32_t* Hashes() { return VArrayElements<int32_t>(_hashCodes); }
    int32_t* Next() { return VArrayElements<int32_t>(_next); }
    K* Keys() { return VArrayElements<K>(_keys); }
    V* Values() { return VArrayElements<V>(_values); }
    int32_t Capacity() { return _buckets == nullptr ? 0 : _buckets->length; }
    // Needs a non-zero capacity, so callers first check _buckets or make room.
    int32_t Bucket(int32_t hash) { return static_cast<int32_t>(static_cast<uint32_t>(hash) % static_cast<uint32_t>(Capacity())); }
    // Masking off the sign bit keeps real hashes at 0 or above, which leaves -1 free as the mark
    // of a free entry.
    static int32_t HashOf(const K& key) { return Vaxo::ElementHash(key) & INT32_MAX; }

    static void CheckKey(const K& key)
    {
        if constexpr (Vaxo::IsManagedReference<K>)
            if (Vaxo::ObjectOfReference(key) == nullptr)
                Vaxo::RaiseArgumentNullException("key");
    }

    int32_t FindEntry(const K& key)
    {
        // Comes before the empty-table test, so a null key raises on an empty dictionary as well.
        CheckKey(key);
        if (_buckets == nullptr)
            return -1;
        int32_t hash = HashOf(key);
        for (int32_t entry = VArrayElements<int32_t>(_buckets)[Bucket(hash)] - 1; entry >= 0; entry = Next()[entry] - 1)
            if (Hashes()[entry] == hash && Vaxo::ElementEquals(Keys()[entry], key))
                return entry;
        return -1;
    }

    void Insert(const K& key, const V& value, bool replace)
    {
        int32_t existing = FindEntry(key);
        if (existing >= 0)
        {
            if (!replace)
                Vaxo::RaiseDuplicateKey();
            Values()[existing] = value;
            // Overwriting counts as a change, so set_Item inside a range-for raises at the next
            // step.
            ++_version;
            return;
        }
        int32_t entry;
        if (_freeList != 0)
        {
            entry = _freeList - 1;
            _freeList = Next()[entry];
            --_freeCount;
        }
        else
        {
            // Also covers the first insertion, when both are 0. Without a capacity request the
            // sizes run 3, 7, 15, 31.
            if (_used == Capacity())
                Resize(_used == 0 ? 3 : _used * 2 + 1);
            entry = _used++;
        }
        int32_t hash = HashOf(key);
        // Taken after any Resize, which replaces _buckets and changes the bucket a hash falls in.
        int32_t& head = VArrayElements<int32_t>(_buckets)[Bucket(hash)];
        Hashes()[entry] = hash;
        Keys()[entry] = key;
        Values()[entry] = value;
        // The new entry goes to the front of its chain: with head 2 and entry 4, _next[4] becomes
        // 2 and head 5.
        Next()[entry] = head;
        head = entry + 1;
        ++_version;
    }

    // Entries keep their indexes, so the order and the free list survive; the chains are rebuilt.
    void Resize(int32_t capacity)
    {
        VArrayOf<int32_t>* hashes = Vaxo::NewArrayOf<int32_t>(capacity);
        VArrayOf<int32_t>* next = Vaxo::NewArrayOf<int32_t>(capacity);
        VArrayOf<K>* keys = Vaxo::NewArrayOf<K>(capacity);
        VArrayOf<V>* values = Vaxo::NewArrayOf<V>(capacity);
        // On the first allocation _used is 0, so the old null arrays are not read.
        for (int32_t i = 0; i < _used; ++i)
        {
            VArrayElements<int32_t>(hashes)[i] = Hashes()[i];
            VArrayElements<int32_t>(next)[i] = Next()[i];
            VArrayElements<K>(keys)[i] = Keys()[i];
            VArrayElements<V>(values)[i] = Values()[i];
        }
        _hashCodes = hashes;
        _next = next;
        _keys = keys;
        _values = values;
        _buckets = Vaxo::NewArrayOf<int32_t>(capacity);
        // Free entries keep the copied links, which hold the free list. Live ones are linked again
        // because Bucket now uses the new length: hash 10 moves from bucket 1 of 3 to bucket 3 of
        // 7.
        for (int32_t i = 0; i < _used; ++i)
            if (Hashes()[i] >= 0)
            {
                int32_t& head = VArrayElements<int32_t>(_buckets)[Bucket(Hashes()[i])];
                Next()[i] = head;
                head = i + 1;
            }
    }
};

template<class K, class V>
struct VClassOf<VDictionary<K, V>>
{
    static VClass* Get()
    {
        return Vaxo::MakeGenericInstance(Vaxo::GetGenericDictionaryDefinition(), { Vaxo::ClassOfType<K>(), Vaxo::ClassOfType<V>() });
    }
};

namespace Vaxo
{
// Allocates no arrays; the first insertion or EnsureCapacity does.
template<class K, class V>
VDictionary<K, V>* NewDictionary() { return static_cast<VDictionary<K, V>*>(NewObject(VClassOf<VDictionary<K, V>>::Get())); }
}
