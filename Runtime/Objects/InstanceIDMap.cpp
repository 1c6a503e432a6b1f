#include "Runtime/Objects/InstanceIDMap.h"

#include <algorithm>
#include <bit>

namespace
{
// Half full at most: a linear probe then reads about one and a half buckets on a hit.
size_t BucketsFor(size_t count)
{
    return std::max(InstanceIDMap::kInitialBucketCount, std::bit_ceil(2 * count + 1));
}
}

InstanceIDMap::InstanceIDMap() { Rehash(kInitialBucketCount); }

void InstanceIDMap::Rehash(size_t bucketCount)
{
    Buckets old(bucketCount, value_type(kEmptyKey, nullptr));
    old.swap(m_Buckets);
    m_HashShift = 64 - static_cast<unsigned>(std::countr_zero(bucketCount));
    for (const value_type& entry : old)
        if (entry.first != kEmptyKey)
            Place(entry.first, entry.second);
}

// Into the first empty bucket from the id's home; the id is known to be absent.
void InstanceIDMap::Place(InstanceID id, Object* object)
{
    size_t bucket = HomeOf(id);
    while (m_Buckets[bucket].first != kEmptyKey)
        bucket = Next(bucket);
    m_Buckets[bucket] = {id, object};
}

void InstanceIDMap::Reserve(size_t count)
{
    if (BucketsFor(count) > m_Buckets.size())
        Rehash(BucketsFor(count));
}

void InstanceIDMap::InsertObject(InstanceID id, Object* object)
{
    if (id == kEmptyKey)
        return;
    // The bucket count is a power of two: one more entry keeps the table at most half full
    // exactly when this holds, the test Reserve makes, asked here without its call.
    if (2 * (m_Size + 1) + 1 > m_Buckets.size())
        Reserve(m_Size + 1);
    size_t bucket = HomeOf(id);
    for (; m_Buckets[bucket].first != kEmptyKey; bucket = Next(bucket))
        if (m_Buckets[bucket].first == id)
            return;
    m_Buckets[bucket] = {id, object};
    ++m_Size;
}

// Backward-shift deletion: each later entry of the probe run whose home does not lie cyclically
// within (hole, entry] moves into the hole, so every remaining entry stays reachable from its home
// without crossing an empty bucket.
void InstanceIDMap::EraseObject(InstanceID id, const Object* object)
{
    const value_type* found = BucketOf(id);
    if (found == nullptr || found->second != object)
        return;
    const size_t mask = m_Buckets.size() - 1;
    size_t hole = size_t(found - m_Buckets.data());
    for (size_t bucket = Next(hole); m_Buckets[bucket].first != kEmptyKey; bucket = Next(bucket))
    {
        const size_t home = HomeOf(m_Buckets[bucket].first);
        if (((bucket - home) & mask) >= ((bucket - hole) & mask))
        {
            m_Buckets[hole] = m_Buckets[bucket];
            hole = bucket;
        }
    }
    m_Buckets[hole] = {kEmptyKey, nullptr};
    --m_Size;
}

InstanceIDMap& GetInstanceIDMap()
{
    static InstanceIDMap map;
    return map;
}
