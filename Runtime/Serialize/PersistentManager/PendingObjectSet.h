#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "Runtime/Objects/PrefetchAhead.h"
#include "Runtime/Serialize/PersistentManager/PendingLoadRecord.h"

// The records of objects created for loading and not yet integrated, by InstanceID. A whole-file
// load whose ids come from one reserved range (first, first + 2, ...: twice the local identifier
// on) keeps the records of that range in an array indexed by local identifier: in the hash table a
// large load's objects are spread over megabytes, and producing, completing and queueing each one
// waited for a cache miss in it. Every other id has its record in the hash table. A range's
// array goes once its last record is erased. Not thread-safe: the persistent manager holds its
// pending lock around every call.
class PendingObjectSet
{
public:
    // The record of id, null when there is none. Table records move when the table grows. Inline
    // for a range's records: a ranged load asks three times per object.
    [[gnu::always_inline]] PendingLoadRecord* Find(InstanceID id)
    {
        if (Range* range = FindRange(id))
        {
            PendingLoadRecord& record = RecordOf(*range, id);
            return record.instanceID != kInstanceIDNone ? &record : nullptr;
        }
        return FindInTable(id);
    }
    // The record of id, made empty (no object) when there is none; second: whether it was made.
    [[gnu::always_inline]] std::pair<PendingLoadRecord*, bool> Insert(InstanceID id)
    {
        if (Range* range = FindRange(id))
        {
            PendingLoadRecord& record = RecordOf(*range, id);
            if (record.instanceID != kInstanceIDNone)
                return {&record, false};
            record = PendingLoadRecord();
            record.instanceID = id;
            ++range->live;
            return {&record, true};
        }
        return InsertInTable(id);
    }
    // The record of id found earlier, after records may have been added meanwhile: a range's
    // records stay where they are, the table's are looked up again. With the table empty the
    // record is a range's.
    [[gnu::always_inline]] PendingLoadRecord* FindAgain(PendingLoadRecord* record, InstanceID id)
    {
        return m_Table.empty() || FindRange(id) != nullptr ? record : FindInTable(id);
    }
    void Erase(InstanceID id);
    bool Empty() const { return Size() == 0; }
    size_t Size() const;

    // Room in the table for count more records.
    void Reserve(size_t count);
    // From now on, ids first + 2 * k (k below span) get their records in an array.
    void AddRange(InstanceID first, size_t span);
    // Starts fetching where the record of id is or would be. An empty table is not worth it, and
    // a range's records lie in order: a ranged load asked its range twice per object for nothing.
    [[gnu::always_inline]] void Prefetch(InstanceID id) const
    {
        if (!m_Table.empty() && FindRange(id) == nullptr)
            PrefetchFirstBucket(m_Table, id);
    }

    // visit(const PendingLoadRecord&) on every record: those of ranges first, each in ascending
    // id order, then the table's in no order.
    template<class Visit>
    void ForEach(Visit visit) const
    {
        for (const Range& range : m_Ranges)
            for (const PendingLoadRecord& record : range.records)
                if (record.instanceID != kInstanceIDNone)
                    visit(record);
        for (const auto& entry : m_Table)
            visit(entry.second);
    }

    // The records of the one range when it holds every record (in ascending id order, empty
    // ones among them), else null.
    const std::vector<PendingLoadRecord>* RecordsOfOnlyRange() const
    {
        return m_Ranges.size() == 1 && m_Table.empty() ? &m_Ranges.front().records : nullptr;
    }

    // No records and no ranges, the table at its starting size.
    void Reset();

private:
    struct Range
    {
        InstanceID first = kInstanceIDNone;
        std::vector<PendingLoadRecord> records; // by (id - first) / 2; id none where empty
        // records.size(), kept: the size of a vector of these records is a division, and a ranged
        // load asks its range five times an object.
        size_t span = 0;
        size_t live = 0;
    };

    // An id below the range's first has an offset past every range's size.
    static uint64_t OffsetIn(const Range& range, InstanceID id) { return uint64_t(int64_t(id) - int64_t(range.first)); }
    [[gnu::always_inline]] const Range* FindRange(InstanceID id) const
    {
        for (const Range& range : m_Ranges)
        {
            const uint64_t offset = OffsetIn(range, id);
            if ((offset & 1) == 0 && (offset >> 1) < range.span)
                return &range;
        }
        return nullptr;
    }
    Range* FindRange(InstanceID id) { return const_cast<Range*>(std::as_const(*this).FindRange(id)); }
    static PendingLoadRecord& RecordOf(Range& range, InstanceID id) { return range.records[size_t(OffsetIn(range, id) >> 1)]; }
    PendingLoadRecord* FindInTable(InstanceID id);
    std::pair<PendingLoadRecord*, bool> InsertInTable(InstanceID id);

    PendingLoadTable m_Table;
    std::vector<Range> m_Ranges;
};
