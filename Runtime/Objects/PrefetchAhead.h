#pragma once
#include <cstddef>

#include "Runtime/Objects/InstanceIDHash.h"
#include "Runtime/Objects/ObjectTypes.h"

// The bucket where a lookup of id in a dense table hashed by InstanceIDHash begins (its first probe).
template<class DenseTable>
const typename DenseTable::value_type* FirstBucket(const DenseTable& table, InstanceID id)
{
    // A dense table's end() points one past its bucket array.
    const typename DenseTable::value_type* buckets = table.end().pos - table.bucket_count();
    return buckets + (InstanceIDHash()(id) & (table.bucket_count() - 1));
}

// Starts loading that bucket. The hash spreads a load's neighbouring ids over the whole table, so
// once the table outgrows the cache every first probe is a miss; a loop that knows its next ids
// fetches their buckets while it works on the current one. Only a hint: the table is untouched.
// Always inlined: a call of a function that only prefetches counts as free of effects, and the
// compiler drops it.
template<class DenseTable>
[[gnu::always_inline]] inline void PrefetchFirstBucket(const DenseTable& table, InstanceID id)
{
    const auto* bucket = FirstBucket(table, id);
    __builtin_prefetch(bucket);
    __builtin_prefetch(reinterpret_cast<const char*>(bucket + 1) - 1); // a bucket may span two lines
}

// Calls call(entries[i]) in order, after starting the fetches of the entry kAhead places on
// (prefetch(entries[i + kAhead])): a pass over thousands of objects and table buckets scattered in
// memory then waits for several misses at once instead of one after the other.
template<class Entries, class Prefetch, class Call>
[[gnu::always_inline]] inline void ForEachPrefetchingAhead(Entries& entries, Prefetch prefetch, Call call)
{
    constexpr size_t kAhead = 8;
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i)
    {
        if (i + kAhead < count)
            prefetch(entries[i + kAhead]);
        call(entries[i]);
    }
}
