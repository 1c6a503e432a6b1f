#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "Runtime/Core/Allocator/LabelledAllocator.h"
#include "Runtime/Objects/ObjectTypes.h"

class Object;

// The registry of live objects: InstanceID -> Object*, every registered object exactly once.
// Open addressing with linear probing, at most half full. An erase moves the entries after it
// back into the hole instead of leaving a tombstone, so erased entries never lengthen a probe and
// the buckets a destroyed file's objects held are reused by the next load as they are: sizing the
// table for a load rehashes only when the live entries outgrow it. The table keeps its size when
// objects go; a scene's worth of buckets stays for the next scene.
class InstanceIDMap
{
public:
    using value_type = std::pair<InstanceID, Object*>;

    // Visits the registered entries in bucket order.
    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = InstanceIDMap::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = const value_type*;
        using reference = const value_type&;

        const_iterator(const value_type* at, const value_type* end) : m_At(at), m_End(end) { SkipEmpty(); }
        const value_type& operator*() const { return *m_At; }
        const value_type* operator->() const { return m_At; }
        const_iterator& operator++()
        {
            ++m_At;
            SkipEmpty();
            return *this;
        }
        bool operator==(const const_iterator& other) const { return m_At == other.m_At; }
        bool operator!=(const const_iterator& other) const { return m_At != other.m_At; }

    private:
        void SkipEmpty()
        {
            while (m_At != m_End && m_At->first == kEmptyKey)
                ++m_At;
        }
        const value_type* m_At;
        const value_type* m_End;
    };

    // Marks empty buckets; odd, so never an id.
    static constexpr InstanceID kEmptyKey = -1;
    // Enough for the start-up managers, built-in resources and a small first scene; the table
    // doubles from there as the data needs.
    static constexpr size_t kInitialBucketCount = 4096;

    InstanceIDMap();

    // Keeps the existing entry when the id is already registered.
    void InsertObject(InstanceID id, Object* object);
    // Room for count objects in all without growing on the way: a load knows its object count.
    void Reserve(size_t count);
    // Erases the id only while it maps to this object: a second object given a taken id was never
    // registered, and deleting it must not unregister the first.
    void EraseObject(InstanceID id, const Object* object);
    // The registered object, or null. Inline: it sits under every object reference.
    Object* Find(InstanceID id) const
    {
        const value_type* bucket = BucketOf(id);
        return bucket != nullptr ? bucket->second : nullptr;
    }
    bool Contains(InstanceID id) const { return BucketOf(id) != nullptr; }
    // Starts fetching the bucket a lookup or insertion of id begins at. The hash spreads a load's
    // neighbouring ids over the whole table, so a loop that knows its next ids fetches their
    // buckets while it works on the current one. Always inlined: a call of a function that only
    // prefetches counts as free of effects, and the compiler drops it.
    [[gnu::always_inline]] void Prefetch(InstanceID id) const { __builtin_prefetch(&m_Buckets[HomeOf(id)]); }

    size_t size() const { return m_Size; }
    size_t bucket_count() const { return m_Buckets.size(); }
    const_iterator begin() const { return {m_Buckets.data(), m_Buckets.data() + m_Buckets.size()}; }
    const_iterator end() const { return {m_Buckets.data() + m_Buckets.size(), m_Buckets.data() + m_Buckets.size()}; }

private:
    using Buckets = std::vector<value_type, LabelledAllocator<value_type, kMemBaseObject>>;

    // Fibonacci hashing: one multiplication spreads the even, clustered ids over the top bits.
    size_t HomeOf(InstanceID id) const
    {
        return size_t((uint64_t(uint32_t(id)) * 0x9E3779B97F4A7C15ull) >> m_HashShift);
    }
    size_t Next(size_t bucket) const { return (bucket + 1) & (m_Buckets.size() - 1); }
    const value_type* BucketOf(InstanceID id) const
    {
        if (id == kEmptyKey)
            return nullptr;
        for (size_t bucket = HomeOf(id);; bucket = Next(bucket))
        {
            const value_type& entry = m_Buckets[bucket];
            if (entry.first == id)
                return &entry;
            if (entry.first == kEmptyKey)
                return nullptr;
        }
    }
    void Rehash(size_t bucketCount);
    void Place(InstanceID id, Object* object);

    Buckets m_Buckets;
    size_t m_Size = 0;
    unsigned m_HashShift = 64;
};

// The one process-wide map, created on first use.
InstanceIDMap& GetInstanceIDMap();
