#pragma once
#include <cstddef>

#include "Runtime/Core/Allocator/LabelledAllocator.h"

// The bucket arrays of the pending-load table. A whole-file load sizes the table for all of its
// objects and integration puts the table back to its starting size, so every load of a big file
// took a fresh multi-megabyte array from the platform heap, which gives blocks that large back to
// the system when they are freed: each load page-faulted on every page of its table again. The
// largest array freed is kept and handed to the next request of exactly its size (the next load of
// a file of the same size class); every other request comes from the platform heap, aligned to
// cache lines.
namespace PendingBuckets
{
void* Allocate(size_t bytes);
void Free(void* block, size_t bytes);
// Gives the kept array back to the platform heap.
void ReleaseKept();
// The size of the kept array, 0 when none is kept.
size_t KeptBytes();
}

struct PendingBucketMemory
{
    static void* Allocate(size_t bytes, size_t) { return PendingBuckets::Allocate(bytes); }
    static void Free(void* block, size_t bytes) { PendingBuckets::Free(block, bytes); }
};

template<class T>
using PendingBucketAllocator = TableAllocator<T, PendingBucketMemory>;
