/*
 * Hands out bucket arrays and keeps at most one freed array for reuse. Free offers a large array
 * to that single place, Allocate empties it on an exact size match, and ReleaseKept empties it for
 * good. The block and its size change together under one mutex.
 */
#include "Runtime/Serialize/PersistentManager/PendingBucketAllocator.h"

#include <cstdlib>
#include <utility>

#include "Runtime/Core/Threads/Mutex.h"

namespace
{
// Small tables come and go with every load: only arrays this large are worth keeping.
constexpr size_t kSmallestKeptBytes = 64 * 1024;
constexpr size_t kCacheLineBytes = 64;

struct KeptBuckets
{
    Mutex mutex;
    void* block = nullptr;
    size_t bytes = 0;
};

KeptBuckets& Kept()
{
    static KeptBuckets kept;
    return kept;
}
}

void* PendingBuckets::Allocate(size_t bytes)
{
    KeptBuckets& kept = Kept();
    {
        ScopedMutexLock lock(kept.mutex);
        if (kept.block != nullptr && kept.bytes == bytes)
        {
            void* block = kept.block;
            kept.block = nullptr;
            kept.bytes = 0;
            return block;
        }
    }
    // Aligned to cache lines, so that a lookup's bucket lies in one line.
    return std::aligned_alloc(kCacheLineBytes, (bytes + kCacheLineBytes - 1) / kCacheLineBytes * kCacheLineBytes);
}

void PendingBuckets::Free(void* block, size_t bytes)
{
    if (block == nullptr)
        return;
    if (bytes >= kSmallestKeptBytes)
    {
        KeptBuckets& kept = Kept();
        ScopedMutexLock lock(kept.mutex);
        if (bytes > kept.bytes)
        {
            // After the swap, block is the array kept before, or null, and is freed below outside
            // the lock. With 1 MB kept, freeing 4 MB keeps the larger array and frees the 1 MB
            // one.
            std::swap(block, kept.block);
            kept.bytes = bytes;
        }
    }
    std::free(block);
}

void PendingBuckets::ReleaseKept()
{
    KeptBuckets& kept = Kept();
    void* block;
    {
        ScopedMutexLock lock(kept.mutex);
        block = kept.block;
        kept.block = nullptr;
        kept.bytes = 0;
    }
    std::free(block);
}

size_t PendingBuckets::KeptBytes()
{
    KeptBuckets& kept = Kept();
    ScopedMutexLock lock(kept.mutex);
    return kept.bytes;
}
