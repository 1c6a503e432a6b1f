#pragma once
#include <cstddef>
#include <utility>

#include <sparsehash/dense_hash_map>

#include "Runtime/Objects/InstanceIDHash.h"
#include "Runtime/Core/Allocator/LabelledAllocator.h"
#include "Runtime/Objects/ObjectTypes.h"
#include "Runtime/Objects/PrefetchAhead.h"

class Object;

// The registry of live objects: InstanceID -> Object*, every registered object exactly once.
// Open addressing; -1 marks empty buckets and -2 erased ones, neither of which is an id (ids are even).
class InstanceIDMap
{
public:
    using Table = google::dense_hash_map<InstanceID, Object*, InstanceIDHash, std::equal_to<InstanceID>,
                                         LabelledAllocator<std::pair<const InstanceID, Object*>, kMemBaseObject>>;
    using const_iterator = Table::const_iterator;

    static constexpr InstanceID kEmptyKey = -1;
    static constexpr InstanceID kDeletedKey = -2;
    // Enough for the start-up managers, built-in resources and a small first scene; the table
    // doubles from there as the data needs.
    static constexpr size_t kInitialBucketCount = 4096;

    InstanceIDMap();

    // Keeps the existing entry when the id is already registered.
    void InsertObject(InstanceID id, Object* object);
    // Room for count objects in all without growing on the way: a load knows its object count.
    void Reserve(size_t count) { m_Table.resize(count); }
    // Erases the id only while it maps to this object: a second object given a taken id was never
    // registered, and deleting it must not unregister the first.
    void EraseObject(InstanceID id, const Object* object);
    // The registered object, or null. Inline: it sits under every object reference.
    Object* Find(InstanceID id) const
    {
        if (IsMarkerKey(id))
            return nullptr;
        const_iterator found = m_Table.find(id);
        return found == m_Table.end() ? nullptr : found->second;
    }
    bool Contains(InstanceID id) const { return m_Table.find(id) != m_Table.end(); }
    // Starts fetching the bucket a lookup or insertion of id begins at (see PrefetchFirstBucket).
    [[gnu::always_inline]] void Prefetch(InstanceID id) const { PrefetchFirstBucket(m_Table, id); }

    size_t size() const { return m_Table.size(); }
    size_t bucket_count() const { return m_Table.bucket_count(); }
    const_iterator begin() const { return m_Table.begin(); }
    const_iterator end() const { return m_Table.end(); }

private:
    // The two marker keys are odd and so never ids; letting one into the table would corrupt it.
    static bool IsMarkerKey(InstanceID id) { return id == kEmptyKey || id == kDeletedKey; }

    Table m_Table;
};

// The one process-wide map, created on first use.
InstanceIDMap& GetInstanceIDMap();
