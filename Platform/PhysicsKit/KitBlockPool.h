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
// allocates, and the step misses the cache on most of them. The pool carves blocks of one size
// class in order from large chunks of the heap, so objects made together lie together; a freed
// block is the next one its class hands out, and a class whose blocks are all free starts again at
// its first. Blocks larger than the largest class come from the heap alone. Every chunk goes back
// to the heap with the pool.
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

    struct FreeBlock
    {
        FreeBlock* next;
    };

    // Blocks are carved from the chunks in turn; the carved chunk's rest is unused.
    struct SizeClass
    {
        FreeBlock* freeBlocks = nullptr;
        std::vector<char*> chunks;
        size_t carvedChunk = 0;
        char* unused = nullptr;
        char* unusedEnd = nullptr;
        size_t liveBlocks = 0;
    };

    void* AllocateAligned(size_t size);
    char* Carve(uint32_t sizeClass);

    AllocatorCallback& m_Heap;
    std::mutex m_Mutex;
    SizeClass m_Classes[kClassCount];
};
}
