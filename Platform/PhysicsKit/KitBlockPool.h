#pragma once
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "Platform/PhysicsKit/KitCallbacks.h"

namespace PhysicsKit
{
// Bullet makes and frees its objects one at a time (bodies, shapes, contact manifolds, collision
// algorithms: thousands of each in a large scene) and walks them all every step. Taken one by one
// from the user's heap they land wherever that heap has room, among everything else the program
// allocates, and the step misses the cache on most of them. The pool keeps blocks of one size
// class in large chunks of the heap and always hands out the class's first free block, by chunk
// and place in the chunk: objects made together lie together, whatever order the objects before
// them were freed in (a world torn down frees its pairs in hash order, and a world made after it
// walks its own in the order they were made). Blocks larger than the largest class come from the
// heap alone. Every chunk goes back to the heap with the pool.
class KitBlockPool
{
public:
    static constexpr size_t kAlignment = 16;
    static constexpr size_t kLargestPooledSize = 2048;
    static constexpr size_t kChunkSize = 64 * 1024;

    explicit KitBlockPool(AllocatorCallback& heap);
    ~KitBlockPool();
    KitBlockPool(const KitBlockPool&) = delete;
    KitBlockPool& operator=(const KitBlockPool&) = delete;

    // Aligned to kAlignment, or to a larger power of two asked for; null when the heap has no
    // memory left.
    void* Allocate(size_t size, size_t alignment = kAlignment);
    void Free(void* pointer);

private:
    static constexpr uint32_t kClassCount = kLargestPooledSize / kAlignment;
    static constexpr uint32_t kHeapBlock = kClassCount;
    static constexpr uint32_t kOverAlignedBlock = kClassCount + 1;

    // One bit per block, set while the block is free.
    struct Chunk
    {
        char* memory;
        std::vector<uint64_t> freeBits;
        uint32_t freeCount;
    };

    struct SizeClass
    {
        std::vector<Chunk> chunks;
        // No chunk before this one has a free block.
        size_t firstChunkWithFree = 0;
    };

    void* AllocateAligned(size_t size);
    bool AddChunk(uint32_t sizeClass);
    char* TakeFirstFreeBlock(uint32_t sizeClass);

    AllocatorCallback& m_Heap;
    std::mutex m_Mutex;
    SizeClass m_Classes[kClassCount];
};
}
