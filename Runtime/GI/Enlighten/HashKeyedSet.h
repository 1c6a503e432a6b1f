#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Hash/Hash128.h"
#include "Runtime/Core/Hash/SpookyHash.h"

// The key order of every GI set and map: the first 8 bytes as an unsigned 64-bit number, then the
// last 8.
struct GIKeyLess
{
    template<class A, class B>
    bool operator()(const A& a, const B& b) const
    {
        uint64_t wa[2], wb[2];
        std::memcpy(wa, &a, 16);
        std::memcpy(wb, &b, 16);
        return wa[0] != wb[0] ? wa[0] < wb[0] : wa[1] < wb[1];
    }
};

inline bool GIKeysEqual(const void* a, const void* b)
{
    return std::memcmp(a, b, 16) == 0;
}

// What two sets differ by: keys (or records) only the target holds, records only the current
// holds.
template<class Added, class Removed>
struct SetDifference
{
    dynamic_array<Added> added { kMemTempAlloc };
    dynamic_array<Removed> removed { kMemTempAlloc };
};

// Records ordered by their first 16 bytes, without duplicate keys, with a cached 128-bit hash of
// the keys. Appends only mark the set; it is sorted and its duplicates dropped at the next read.
template<class Record>
class HashKeyedSet
{
    static_assert(sizeof(Record) >= 16, "the first 16 bytes of a record are its key");

public:
    explicit HashKeyedSet(MemoryLabel label = kMemDefault) : m_Records(label) {}

    size_t size() const { return m_Records.size(); }
    bool empty() const { return m_Records.empty(); }
    const Record* begin() { EnsureSorted(); return m_Records.data(); }
    const Record* end() { EnsureSorted(); return m_Records.data() + m_Records.size(); }
    const Record& operator[](size_t index) { EnsureSorted(); return m_Records[index]; }

    void EnsureSorted()
    {
        if (!m_NeedsSort)
            return;
        m_NeedsSort = false;
        if (m_Records.size() < 2)
            return;
        std::sort(m_Records.begin(), m_Records.end(), [](const Record& a, const Record& b) { return GIKeyLess()(a, b); });
        auto last = std::unique(m_Records.begin(), m_Records.end(), [](const Record& a, const Record& b) { return GIKeysEqual(&a, &b); });
        m_Records.resize_uninitialized(static_cast<size_t>(last - m_Records.begin()), false);
    }

    Hash128 GetContentHash()
    {
        if (!m_HashDirty)
            return m_ContentHash;
        EnsureSorted();
        uint64_t seed1 = 0, seed2 = 0;
        for (const Record& record : m_Records)
            SpookyHashV2Hash128(&record, 16, &seed1, &seed2);
        m_ContentHash.u64[0] = seed1;
        m_ContentHash.u64[1] = seed2;
        m_HashDirty = false;
        return m_ContentHash;
    }

    template<class Key>
    const Record* Find(const Key& key)
    {
        EnsureSorted();
        const Record* first = m_Records.data();
        const Record* last = first + m_Records.size();
        const Record* found = std::lower_bound(first, last, key, [](const Record& record, const Key& k) { return GIKeyLess()(record, k); });
        return found != last && GIKeysEqual(found, &key) ? found : last;
    }

    template<class Key>
    bool Contains(const Key& key) { return Find(key) != end(); }

    void Append(const Record& record)
    {
        m_Records.push_back(record);
        MarkChanged();
    }

    template<class Key>
    void Remove(const Key& key)
    {
        const Record* found = Find(key);
        if (found == end())
            return;
        m_Records[static_cast<size_t>(found - m_Records.data())] = m_Records.back();
        m_Records.pop_back();
        MarkChanged();
    }

    // Removes the records of every given key present; the others are skipped.
    template<class Key>
    void RemoveMany(const Key* keys, size_t count)
    {
        constexpr size_t kStackIndices = 2000 / sizeof(size_t);
        size_t stackIndices[kStackIndices];
        size_t* indices = count <= kStackIndices ? stackIndices
                                                 : static_cast<size_t*>(QUORL_MALLOC(kMemTempAlloc, count * sizeof(size_t)));
        size_t found = 0;
        for (size_t i = 0; i < count; ++i)
        {
            const Record* record = Find(keys[i]);
            if (record != end())
                indices[found++] = static_cast<size_t>(record - m_Records.data());
        }
        std::sort(indices, indices + found);
        found = static_cast<size_t>(std::unique(indices, indices + found) - indices);
        for (size_t i = found; i-- > 0;)
        {
            m_Records[indices[i]] = m_Records.back();
            m_Records.pop_back();
        }
        if (found > 0)
            MarkChanged();
        if (indices != stackIndices)
            QUORL_FREE(kMemTempAlloc, indices);
    }

    void Clear()
    {
        m_Records.clear_dealloc();
        MarkChanged();
    }

    // What target has that current lacks (added) and what current has that target lacks
    // (removed); 0 when the content hashes are equal.
    template<class TargetRecord, class Added>
    static int Difference(HashKeyedSet& current, HashKeyedSet<TargetRecord>& target, SetDifference<Added, Record>& out)
    {
        if (current.GetContentHash() == target.GetContentHash())
            return 0;
        current.EnsureSorted();
        target.EnsureSorted();
        const Record* c = current.begin();
        const Record* cEnd = current.end();
        const TargetRecord* t = target.begin();
        const TargetRecord* tEnd = target.end();
        while (c != cEnd || t != tEnd)
        {
            if (t == tEnd || (c != cEnd && GIKeyLess()(*c, *t)))
                out.removed.push_back(*c++);
            else if (c == cEnd || GIKeyLess()(*t, *c))
                out.added.push_back(ToAdded<Added>(*t++));
            else
            {
                ++c;
                ++t;
            }
        }
        return static_cast<int>(out.added.size() + out.removed.size());
    }

private:
    template<class Added, class TargetRecord>
    static Added ToAdded(const TargetRecord& record)
    {
        if constexpr (std::is_same_v<Added, TargetRecord>)
            return record;
        else
        {
            Added key;
            std::memcpy(&key, &record, sizeof(Added));
            return key;
        }
    }

    void MarkChanged()
    {
        m_NeedsSort = true;
        m_HashDirty = true;
    }

    dynamic_array<Record> m_Records;
    bool m_NeedsSort = false;
    Hash128 m_ContentHash;
    bool m_HashDirty = false;
};

// A system or probe set the runtime holds: its data hash and its GUID in the kit.
struct GIObjectRecord
{
    Hash128 dataHash;
    Hash128 guid;
};

// A light sent to the kit: its content hash and its InstanceID.
struct GILightRecord
{
    Hash128 hash;
    int32_t instanceID;
};
