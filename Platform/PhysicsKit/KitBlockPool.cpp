/*
 * Serves small blocks from fixed-size chunks sorted into size classes and passes larger requests
 * to the heap callback. Allocate handles strict alignments by wrapping a bigger block, and
 * AllocateAligned picks between pool and heap. Free reads the header in front of the payload to
 * learn which way the block came. The mutex guards the classes and their chunks, while large
 * blocks reach the heap callback without it. Chunks are returned to the heap only when the pool is
 * destroyed.
 */
#include "Platform/PhysicsKit/KitBlockPool.h"

#include <algorithm>

namespace PhysicsKit
{
namespace
{
// Every block starts with one alignment unit holding its class and, for a pooled block, its chunk,
// so a free needs only the pointer; an over-aligned block sits inside a larger one, whose payload
// it names.
struct BlockHeader
{
    uint32_t sizeClass;
    uint32_t chunk;
    void* enclosing;
};

// The header takes a whole alignment unit so that the payload behind it is as well aligned as the
// block itself.
constexpr size_t kHeaderSize = KitBlockPool::kAlignment;
static_assert(sizeof(BlockHeader) <= kHeaderSize);

BlockHeader& HeaderOf(void* payload) { return *reinterpret_cast<BlockHeader*>(static_cast<char*>(payload) - kHeaderSize); }
void* PayloadOf(char* block) { return block + kHeaderSize; }

// Class 0 holds one alignment unit, class 1 two, and so on. Strides are therefore whole units too,
// and every block in an aligned chunk is aligned.
size_t PayloadSizeOf(uint32_t sizeClass) { return (sizeClass + 1) * KitBlockPool::kAlignment; }
size_t StrideOf(uint32_t sizeClass) { return kHeaderSize + PayloadSizeOf(sizeClass); }
size_t BlocksPerChunk(uint32_t sizeClass) { return KitBlockPool::kChunkSize / StrideOf(sizeClass); }
}

KitBlockPool::KitBlockPool(AllocatorCallback& heap)
    : m_Heap(heap)
{
}

KitBlockPool::~KitBlockPool()
{
    // Chunks go back whether or not their blocks were freed. Large heap blocks are not tracked
    // here, so their owners must free them first.
    for (SizeClass& pooled : m_Classes)
    {
        for (Chunk& chunk : pooled.chunks)
            m_Heap.deallocate(chunk.memory);
    }
}

bool KitBlockPool::AddChunk(uint32_t sizeClass)
{
    char* memory = static_cast<char*>(m_Heap.allocate(kChunkSize, "PhysicsKit block pool", __FILE__, __LINE__));
    if (memory == nullptr)
        return false;
    const size_t blocks = BlocksPerChunk(sizeClass);
    // One bit per block, set while it is free. For 100 blocks there are two words, and the second
    // keeps only its low 36 bits so that no block past the chunk's end is handed out.
    std::vector<uint64_t> freeBits((blocks + 63) / 64, ~uint64_t(0));
    if (blocks % 64 != 0)
        freeBits.back() = (uint64_t(1) << (blocks % 64)) - 1;
    m_Classes[sizeClass].chunks.push_back({memory, std::move(freeBits), static_cast<uint32_t>(blocks)});
    return true;
}

// The caller holds m_Mutex. No chunk before firstChunkWithFree has a free block, so the search can
// start there.
char* KitBlockPool::TakeFirstFreeBlock(uint32_t sizeClass)
{
    SizeClass& pooled = m_Classes[sizeClass];
    while (pooled.firstChunkWithFree < pooled.chunks.size() && pooled.chunks[pooled.firstChunkWithFree].freeCount == 0)
        ++pooled.firstChunkWithFree;
    // A new chunk is appended at exactly this index, so firstChunkWithFree then points at it.
    if (pooled.firstChunkWithFree == pooled.chunks.size() && !AddChunk(sizeClass))
        return nullptr;
    Chunk& chunk = pooled.chunks[pooled.firstChunkWithFree];
    size_t word = 0;
    // Ends within the array because the chunk's freeCount is above zero, so some word has a bit
    // set.
    while (chunk.freeBits[word] == 0)
        ++word;
    const size_t bit = static_cast<size_t>(__builtin_ctzll(chunk.freeBits[word]));
    // Clears the lowest set bit, the one just found: 1100 becomes 1000. Word 1 with bit 3 is block
    // 67.
    chunk.freeBits[word] &= chunk.freeBits[word] - 1;
    --chunk.freeCount;
    char* block = chunk.memory + (word * 64 + bit) * StrideOf(sizeClass);
    *reinterpret_cast<BlockHeader*>(block) = {sizeClass, static_cast<uint32_t>(pooled.firstChunkWithFree), nullptr};
    return block;
}

void* KitBlockPool::Allocate(size_t size, size_t alignment)
{
    if (alignment <= kAlignment)
        return AllocateAligned(size);
    // The extra room covers a second header plus the rounding, which moves the payload by less
    // than alignment.
    void* enclosing = AllocateAligned(size + alignment + kHeaderSize);
    if (enclosing == nullptr)
        return nullptr;
    const uintptr_t start = reinterpret_cast<uintptr_t>(enclosing) + kHeaderSize;
    // The alignment must be a power of two for this mask. Supposing a 16-byte header, an enclosing
    // payload at 0x1010 and alignment 64 give a start of 0x1020, an aligned address of 0x1040 and
    // its header at 0x1030.
    void* aligned = reinterpret_cast<void*>((start + alignment - 1) & ~(alignment - 1));
    HeaderOf(aligned) = {kOverAlignedBlock, 0, enclosing};
    return aligned;
}

void* KitBlockPool::AllocateAligned(size_t size)
{
    if (size > kLargestPooledSize)
    {
        char* block = static_cast<char*>(m_Heap.allocate(kHeaderSize + size, "PhysicsKit large block", __FILE__, __LINE__));
        if (block == nullptr)
            return nullptr;
        *reinterpret_cast<BlockHeader*>(block) = {kHeapBlock, 0, nullptr};
        return PayloadOf(block);
    }
    // Rounds up to whole units, counting size 0 as 1. If the unit were 16 bytes, 16 would fall in
    // class 0 and 17 in class 1.
    const uint32_t sizeClass = static_cast<uint32_t>((std::max<size_t>(size, 1) + kAlignment - 1) / kAlignment - 1);
    std::lock_guard<std::mutex> lock(m_Mutex);
    char* block = TakeFirstFreeBlock(sizeClass);
    return block != nullptr ? PayloadOf(block) : nullptr;
}

void KitBlockPool::Free(void* pointer)
{
    if (pointer == nullptr)
        return;
    const BlockHeader header = HeaderOf(pointer);
    if (header.sizeClass == kOverAlignedBlock)
    {
        // The enclosing block has its own header, pooled or heap, so this recurses once. It
        // happens before locking because std::mutex cannot be taken twice by one thread.
        Free(header.enclosing);
        return;
    }
    if (header.sizeClass == kHeapBlock)
    {
        // The heap handed out the address of the header, not of the payload, so that is what it
        // gets back.
        m_Heap.deallocate(&HeaderOf(pointer));
        return;
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    SizeClass& pooled = m_Classes[header.sizeClass];
    Chunk& chunk = pooled.chunks[header.chunk];
    const size_t index = static_cast<size_t>(reinterpret_cast<char*>(&HeaderOf(pointer)) - chunk.memory) / StrideOf(header.sizeClass);
    chunk.freeBits[index / 64] |= uint64_t(1) << (index % 64);
    ++chunk.freeCount;
    // Lowering the index keeps earlier chunks from being skipped now that one of them has a free
    // block again.
    pooled.firstChunkWithFree = std::min<size_t>(pooled.firstChunkWithFree, header.chunk);
}
}
