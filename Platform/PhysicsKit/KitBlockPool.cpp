#include "Platform/PhysicsKit/KitBlockPool.h"

#include <algorithm>

namespace PhysicsKit
{
namespace
{
// Every block starts with one alignment unit holding its class, so a free needs only the pointer;
// an over-aligned block sits inside a larger one, whose payload it names.
struct BlockHeader
{
    uint32_t sizeClass;
    void* enclosing;
};

constexpr size_t kHeaderSize = KitBlockPool::kAlignment;
static_assert(sizeof(BlockHeader) <= kHeaderSize);

BlockHeader& HeaderOf(void* payload) { return *reinterpret_cast<BlockHeader*>(static_cast<char*>(payload) - kHeaderSize); }
void* PayloadOf(char* block) { return block + kHeaderSize; }

size_t PayloadSizeOf(uint32_t sizeClass) { return (sizeClass + 1) * KitBlockPool::kAlignment; }
}

KitBlockPool::KitBlockPool(AllocatorCallback& heap)
    : m_Heap(heap)
{
}

KitBlockPool::~KitBlockPool()
{
    for (SizeClass& pooled : m_Classes)
    {
        for (char* chunk : pooled.chunks)
            m_Heap.deallocate(chunk);
    }
}

char* KitBlockPool::Carve(uint32_t sizeClass)
{
    SizeClass& pooled = m_Classes[sizeClass];
    const size_t stride = kHeaderSize + PayloadSizeOf(sizeClass);
    if (pooled.unused == nullptr || static_cast<size_t>(pooled.unusedEnd - pooled.unused) < stride)
    {
        // The rest of the old chunk stays unused: it is smaller than one block of this class.
        if (pooled.carvedChunk + 1 >= pooled.chunks.size())
        {
            char* chunk = static_cast<char*>(m_Heap.allocate(kChunkSize, "PhysicsKit block pool", __FILE__, __LINE__));
            if (chunk == nullptr)
                return nullptr;
            pooled.chunks.push_back(chunk);
        }
        pooled.carvedChunk = pooled.unused == nullptr ? 0 : pooled.carvedChunk + 1;
        pooled.unused = pooled.chunks[pooled.carvedChunk];
        pooled.unusedEnd = pooled.unused + kChunkSize;
    }
    char* block = pooled.unused;
    pooled.unused += stride;
    return block;
}

void* KitBlockPool::Allocate(size_t size, size_t alignment)
{
    if (alignment <= kAlignment)
        return AllocateAligned(size);
    void* enclosing = AllocateAligned(size + alignment + kHeaderSize);
    if (enclosing == nullptr)
        return nullptr;
    const uintptr_t start = reinterpret_cast<uintptr_t>(enclosing) + kHeaderSize;
    void* aligned = reinterpret_cast<void*>((start + alignment - 1) & ~(alignment - 1));
    HeaderOf(aligned) = {kOverAlignedBlock, enclosing};
    return aligned;
}

void* KitBlockPool::AllocateAligned(size_t size)
{
    if (size > kLargestPooledSize)
    {
        char* block = static_cast<char*>(m_Heap.allocate(kHeaderSize + size, "PhysicsKit large block", __FILE__, __LINE__));
        if (block == nullptr)
            return nullptr;
        reinterpret_cast<BlockHeader*>(block)->sizeClass = kHeapBlock;
        return PayloadOf(block);
    }
    const uint32_t sizeClass = static_cast<uint32_t>((std::max<size_t>(size, 1) + kAlignment - 1) / kAlignment - 1);
    std::lock_guard<std::mutex> lock(m_Mutex);
    SizeClass& pooled = m_Classes[sizeClass];
    if (FreeBlock* reused = pooled.freeBlocks)
    {
        pooled.freeBlocks = reused->next;
        // Freed blocks lie wherever their objects were: the next one handed out is fetched now,
        // while the caller fills this one, rather than missed at the next call.
        __builtin_prefetch(pooled.freeBlocks);
        ++pooled.liveBlocks;
        return reused;
    }
    char* block = Carve(sizeClass);
    if (block == nullptr)
        return nullptr;
    reinterpret_cast<BlockHeader*>(block)->sizeClass = sizeClass;
    ++pooled.liveBlocks;
    return PayloadOf(block);
}

void KitBlockPool::Free(void* pointer)
{
    if (pointer == nullptr)
        return;
    const uint32_t sizeClass = HeaderOf(pointer).sizeClass;
    if (sizeClass == kOverAlignedBlock)
    {
        Free(HeaderOf(pointer).enclosing);
        return;
    }
    if (sizeClass == kHeapBlock)
    {
        m_Heap.deallocate(&HeaderOf(pointer));
        return;
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    SizeClass& pooled = m_Classes[sizeClass];
    if (--pooled.liveBlocks == 0)
    {
        // The class's objects are all gone (a world emptied): it hands out its blocks in address
        // order again rather than in the order they were freed.
        pooled.freeBlocks = nullptr;
        pooled.carvedChunk = 0;
        pooled.unused = pooled.chunks[0];
        pooled.unusedEnd = pooled.unused + kChunkSize;
        return;
    }
    FreeBlock* freed = static_cast<FreeBlock*>(pointer);
    freed->next = pooled.freeBlocks;
    pooled.freeBlocks = freed;
}
}
