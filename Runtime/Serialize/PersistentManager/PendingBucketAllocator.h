#pragma once
#include <cstddef>
#include <new>

// The bucket arrays of the pending-load table. A whole-file load sizes the table for all of its
// objects and integration puts the table back to its starting size, so every load of a big file
// took a fresh multi-megabyte array from the platform heap, which gives blocks that large back to
// the system when they are freed: each load page-faulted on every page of its table again. The
// largest array freed is kept and handed to the next request of exactly its size (the next load of
// a file of the same size class); every other request is plain malloc.
namespace PendingBuckets
{
void* Allocate(size_t bytes);
void Free(void* block, size_t bytes);
// Gives the kept array back to the platform heap.
void ReleaseKept();
// The size of the kept array, 0 when none is kept.
size_t KeptBytes();
}

// The allocator, in the pre-C++20 form (pointer typedefs and rebind) that sparsehash requires.
template<class T>
class PendingBucketAllocator
{
public:
    using value_type = T;
    using size_type = size_t;
    using difference_type = ptrdiff_t;
    using pointer = T*;
    using const_pointer = const T*;
    using reference = T&;
    using const_reference = const T&;

    template<class U>
    struct rebind
    {
        using other = PendingBucketAllocator<U>;
    };

    PendingBucketAllocator() = default;
    template<class U>
    PendingBucketAllocator(const PendingBucketAllocator<U>&) {}

    pointer allocate(size_type count, const void* = nullptr) { return static_cast<pointer>(PendingBuckets::Allocate(count * sizeof(T))); }
    void deallocate(pointer memory, size_type count) { PendingBuckets::Free(memory, count * sizeof(T)); }
    size_type max_size() const { return static_cast<size_type>(-1) / sizeof(T); }

    void construct(pointer where, const T& value) { new (where) T(value); }
    void destroy(pointer where) { where->~T(); }

    template<class U>
    bool operator==(const PendingBucketAllocator<U>&) const { return true; }
    template<class U>
    bool operator!=(const PendingBucketAllocator<U>&) const { return false; }
};
