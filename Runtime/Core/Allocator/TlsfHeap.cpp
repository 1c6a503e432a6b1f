/*
 * Carves aligned allocations out of one contiguous pool, keeping its headers, free lists and
 * bitmaps in the caller's memory. An allocation rounds its size up to a list whose blocks are all
 * big enough, finds a non-empty one through the bitmaps and gives the unused tail back. A free
 * merges the block with free physical neighbours before listing it, so two free blocks never lie
 * side by side. Lists are chosen by size, so a block must leave its list before its size changes.
 * Nothing here locks, so calls that change a heap must not overlap with others.
 */
#include "Runtime/Core/Allocator/TlsfHeap.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>

#include "Runtime/Core/Allocator/BaseAllocator.h"

// Block layout: the previous-physical pointer is only valid while the previous block is free and
// overlaps that block's last bytes; the size word carries two flags in its low bits.
struct TlsfHeap::Block
{
    Block* previousPhysical;
    size_t size;
    // The list links lie in the payload, so they mean something only while the block is free.
    Block* nextFree;
    Block* previousFree;
};

namespace
{
constexpr size_t kFreeBit = 1;
constexpr size_t kPreviousFreeBit = 2;
// Sizes are multiples of 8, which leaves the low bits of the size word to the flags.
constexpr size_t kGranularity = 8;
constexpr size_t kHeaderOverhead = sizeof(size_t);
constexpr size_t kStartOffset = offsetof(TlsfHeap::Block, size) + sizeof(size_t);
// 24 bytes, because a freed block must hold both list links and the previousPhysical of the block
// after it.
constexpr size_t kMinimumBlockSize = sizeof(TlsfHeap::Block) - sizeof(TlsfHeap::Block*);
constexpr size_t kMaximumBlockSize = size_t(1) << 32;
constexpr size_t kSmallBlockSize = 256;

using Block = TlsfHeap::Block;

size_t BlockSizeOf(const Block* block) { return block->size & ~(kFreeBit | kPreviousFreeBit); }
void SetSize(Block* block, size_t size) { block->size = size | (block->size & (kFreeBit | kPreviousFreeBit)); }
bool IsFree(const Block* block) { return (block->size & kFreeBit) != 0; }
bool IsPreviousFree(const Block* block) { return (block->size & kPreviousFreeBit) != 0; }
bool IsLast(const Block* block) { return BlockSizeOf(block) == 0; }
void SetFlag(Block* block, size_t flag, bool on) { block->size = on ? (block->size | flag) : (block->size & ~flag); }

char* UserPointer(const Block* block) { return reinterpret_cast<char*>(const_cast<Block*>(block)) + kStartOffset; }
Block* FromUser(const void* pointer) { return reinterpret_cast<Block*>(const_cast<char*>(static_cast<const char*>(pointer)) - kStartOffset); }
Block* AtOffset(const void* pointer, ptrdiff_t offset) { return reinterpret_cast<Block*>(const_cast<char*>(static_cast<const char*>(pointer)) + offset); }
// Steps back one word from the payload's end, where the next header begins. With a payload at 1000
// and size 64, the next header is at 1056, its size word at 1064 and its payload at 1072.
Block* NextPhysical(const Block* block) { return AtOffset(UserPointer(block), static_cast<ptrdiff_t>(BlockSizeOf(block) - kHeaderOverhead)); }

// Writes into the last 8 bytes of the block's payload, so it may run only while they hold no
// caller data.
Block* LinkNext(Block* block)
{
    Block* next = NextPhysical(block);
    next->previousPhysical = block;
    return next;
}

// The state is stored in the block and in its follower, so that the follower can find this block
// when it is freed itself. The size must be final, since it locates the follower.
void MarkFree(Block* block)
{
    Block* next = LinkNext(block);
    SetFlag(next, kPreviousFreeBit, true);
    SetFlag(block, kFreeBit, true);
}

void MarkUsed(Block* block)
{
    SetFlag(NextPhysical(block), kPreviousFreeBit, false);
    SetFlag(block, kFreeBit, false);
}

int HighestBit(size_t value) { return value == 0 ? -1 : 63 - __builtin_clzll(value); }
int LowestBit(uint32_t value) { return value == 0 ? -1 : __builtin_ctz(value); }

void MappingInsert(size_t size, int& firstLevel, int& secondLevel)
{
    if (size < kSmallBlockSize)
    {
        firstLevel = 0;
        secondLevel = static_cast<int>(size / (kSmallBlockSize / 32));
        return;
    }
    // The highest bit picks the first level and the five bits below it the second. For 1000 the
    // highest bit is 9 and 1000 >> 4 is 62, which gives second level 30 and first level 2.
    int highest = HighestBit(size);
    secondLevel = static_cast<int>(size >> (highest - 5)) ^ 32;
    firstLevel = highest - (3 + 5 - 1);
}

bool MappingSearch(size_t size, int& firstLevel, int& secondLevel)
{
    // A list covers a range of sizes and its head is taken unchecked, so the search starts at the
    // next list boundary. 1000 belongs to the list for 992 to 1007, which could yield too small a
    // block; 1015 leads to the list starting at 1008.
    if (size >= kSmallBlockSize)
        size += (size_t(1) << (HighestBit(size) - 5)) - 1;
    if (size >= kMaximumBlockSize)
        return false;
    MappingInsert(size, firstLevel, secondLevel);
    return true;
}

// The block size to look for: at least the minimum, rounded to the alignment; 0 when impossible.
size_t AdjustRequest(size_t size, size_t alignment)
{
    if (size == 0 || size >= kMaximumBlockSize)
        return 0;
    return std::max(AlignSize(size, alignment), kMinimumBlockSize);
}

bool CanSplit(const Block* block, size_t size) { return BlockSizeOf(block) >= sizeof(Block) + size; }

// Leaves the remainder's previousPhysical and previous-free flag to the caller, because the front
// part may be free or in use. Splitting 200 at 64 leaves 200 - 72 = 128.
Block* Split(Block* block, size_t size)
{
    Block* remaining = AtOffset(UserPointer(block), static_cast<ptrdiff_t>(size - kHeaderOverhead));
    size_t remainingSize = BlockSizeOf(block) - (size + kHeaderOverhead);
    remaining->size = remainingSize;
    SetSize(block, size);
    MarkFree(remaining);
    return remaining;
}

Block* Absorb(Block* previous, Block* block)
{
    // The absorbed size word becomes payload, hence the extra 8 bytes. The sum is a multiple of 8,
    // so the flags of previous survive.
    previous->size += BlockSizeOf(block) + kHeaderOverhead;
    LinkNext(previous);
    return previous;
}
}

size_t TlsfHeap::ControlSize() { return AlignSize(sizeof(TlsfHeap), kGranularity); }

TlsfHeap* TlsfHeap::Create(void* memory, size_t bytes)
{
    size_t control = ControlSize();
    if (bytes < control + 2 * kHeaderOverhead + kMinimumBlockSize || !IsAligned(memory, kGranularity))
        return nullptr;
    // Two size words are set aside, one for the first block and one for the sentinel.
    size_t poolBytes = (bytes - control - 2 * kHeaderOverhead) & ~(kGranularity - 1);
    if (poolBytes >= kMaximumBlockSize)
        return nullptr;

    TlsfHeap* heap = new (memory) TlsfHeap();
    heap->m_NullBlock = reinterpret_cast<Block*>(heap->m_NullBlockStorage);
    // The null block ends the lists and absorbs link writes, so inserting and removing need no
    // null checks.
    heap->m_NullBlock->nextFree = heap->m_NullBlock;
    heap->m_NullBlock->previousFree = heap->m_NullBlock;
    heap->m_FirstLevelBitmap = 0;
    std::fill(std::begin(heap->m_SecondLevelBitmap), std::end(heap->m_SecondLevelBitmap), 0u);
    for (auto& row : heap->m_Blocks)
        std::fill(std::begin(row), std::end(row), heap->m_NullBlock);

    // The first block's size word sits at the pool start; its previous-physical slot lies in the
    // control structure and is never read because no block precedes it.
    char* pool = static_cast<char*>(memory) + control;
    Block* block = AtOffset(pool, -static_cast<ptrdiff_t>(kHeaderOverhead));
    block->size = poolBytes;
    SetFlag(block, kFreeBit, true);
    heap->m_FirstBlock = block;
    heap->InsertFree(block);

    // The sentinel has size 0 and is never marked free, so walks stop there and MergeNext cannot
    // run past the pool.
    Block* sentinel = LinkNext(block);
    sentinel->size = 0;
    SetFlag(sentinel, kPreviousFreeBit, true);
    return heap;
}

void TlsfHeap::RemoveFreeAt(Block* block, int firstLevel, int secondLevel)
{
    Block* previous = block->previousFree;
    Block* next = block->nextFree;
    next->previousFree = previous;
    previous->nextFree = next;
    if (m_Blocks[firstLevel][secondLevel] != block)
        return;
    m_Blocks[firstLevel][secondLevel] = next;
    if (next != m_NullBlock)
        return;
    // FindSuitable takes a set bit as proof of a usable head, so the bits must go as soon as a
    // list empties.
    m_SecondLevelBitmap[firstLevel] &= ~(1u << secondLevel);
    if (m_SecondLevelBitmap[firstLevel] == 0)
        m_FirstLevelBitmap &= ~(1u << firstLevel);
}

void TlsfHeap::RemoveFree(Block* block)
{
    int firstLevel, secondLevel;
    MappingInsert(BlockSizeOf(block), firstLevel, secondLevel);
    RemoveFreeAt(block, firstLevel, secondLevel);
}

void TlsfHeap::InsertFree(Block* block)
{
    int firstLevel, secondLevel;
    MappingInsert(BlockSizeOf(block), firstLevel, secondLevel);
    Block* current = m_Blocks[firstLevel][secondLevel];
    block->nextFree = current;
    block->previousFree = m_NullBlock;
    current->previousFree = block;
    m_Blocks[firstLevel][secondLevel] = block;
    m_FirstLevelBitmap |= 1u << firstLevel;
    m_SecondLevelBitmap[firstLevel] |= 1u << secondLevel;
}

TlsfHeap::Block* TlsfHeap::FindSuitable(int& firstLevel, int& secondLevel) const
{
    // Lists below secondLevel are too small and are masked off. If the row has nothing else, any
    // list of a higher row fits, and the lowest set bit gives the smallest class.
    uint32_t secondMap = m_SecondLevelBitmap[firstLevel] & (~0u << secondLevel);
    if (secondMap == 0)
    {
        uint32_t firstMap = firstLevel + 1 >= 32 ? 0 : m_FirstLevelBitmap & (~0u << (firstLevel + 1));
        if (firstMap == 0)
            return nullptr;
        firstLevel = LowestBit(firstMap);
        secondMap = m_SecondLevelBitmap[firstLevel];
    }
    secondLevel = LowestBit(secondMap);
    return m_Blocks[firstLevel][secondLevel];
}

TlsfHeap::Block* TlsfHeap::LocateFree(size_t size)
{
    int firstLevel, secondLevel;
    if (size == 0 || !MappingSearch(size, firstLevel, secondLevel) || firstLevel >= kFirstLevelCount)
        return nullptr;
    Block* block = FindSuitable(firstLevel, secondLevel);
    if (block == nullptr || block == m_NullBlock)
        return nullptr;
    RemoveFreeAt(block, firstLevel, secondLevel);
    return block;
}

TlsfHeap::Block* TlsfHeap::MergePrevious(Block* block)
{
    if (!IsPreviousFree(block))
        return block;
    // Readable only after the flag check; otherwise this slot holds the previous block's data.
    Block* previous = block->previousPhysical;
    RemoveFree(previous);
    return Absorb(previous, block);
}

TlsfHeap::Block* TlsfHeap::MergeNext(Block* block)
{
    Block* next = NextPhysical(block);
    if (!IsFree(next))
        return block;
    RemoveFree(next);
    return Absorb(block, next);
}

void TlsfHeap::TrimFree(Block* block, size_t size)
{
    if (!CanSplit(block, size))
        return;
    Block* remaining = Split(block, size);
    // The block is still free here, so its tail can take the link.
    LinkNext(block);
    SetFlag(remaining, kPreviousFreeBit, true);
    InsertFree(remaining);
}

void TlsfHeap::TrimUsed(Block* block, size_t size)
{
    if (!CanSplit(block, size))
        return;
    Block* remaining = Split(block, size);
    SetFlag(remaining, kPreviousFreeBit, false);
    // The tail may now touch a free block, so it is merged before listing. No link back is
    // written, because that slot is the end of the data the caller keeps.
    remaining = MergeNext(remaining);
    InsertFree(remaining);
}

TlsfHeap::Block* TlsfHeap::TrimFreeLeading(Block* block, size_t size)
{
    if (!CanSplit(block, size))
        return block;
    // The front gives up 8 bytes to the remainder's size word, so the remainder's payload starts
    // exactly size bytes further on. A gap of 48 leaves a front block of 40.
    Block* remaining = Split(block, size - kHeaderOverhead);
    SetFlag(remaining, kPreviousFreeBit, true);
    LinkNext(block);
    InsertFree(block);
    return remaining;
}

void* TlsfHeap::PrepareUsed(Block* block, size_t size)
{
    if (block == nullptr)
        return nullptr;
    // Trimming comes first, because MarkUsed finds the follower by size and must clear the flag on
    // the new remainder.
    TrimFree(block, size);
    MarkUsed(block);
    return UserPointer(block);
}

void* TlsfHeap::AllocateAligned(size_t alignment, size_t size)
{
    alignment = std::max(alignment, kGranularity);
    size_t adjusted = AdjustRequest(size, kGranularity);
    if (adjusted == 0 || alignment >= kMaximumBlockSize)
        return nullptr;
    const size_t gapMinimum = sizeof(Block);
    // Larger alignments need room to move the start and leave a free block in front. For 100 bytes
    // at alignment 64, 104 + 64 + 32 = 200 is rounded to 256.
    size_t search = alignment > kGranularity ? AdjustRequest(adjusted + alignment + gapMinimum, alignment) : adjusted;
    if (search == 0)
        return nullptr;
    Block* block = LocateFree(search);
    if (block == nullptr)
        return nullptr;

    char* user = UserPointer(block);
    char* aligned = AlignPointer(user, alignment);
    size_t gap = static_cast<size_t>(aligned - user);
    // With alignment 64 and a gap of 24, the start moves on by another 64 and the gap becomes 88.
    if (gap != 0 && gap < gapMinimum)
    {
        // A leading gap must hold a whole free block.
        aligned = AlignPointer(aligned + std::max(gapMinimum - gap, alignment), alignment);
        gap = static_cast<size_t>(aligned - user);
    }
    if (gap != 0)
        block = TrimFreeLeading(block, gap);
    return PrepareUsed(block, adjusted);
}

void TlsfHeap::Free(void* pointer)
{
    if (pointer == nullptr)
        return;
    Block* block = FromUser(pointer);
    MarkFree(block);
    block = MergePrevious(block);
    block = MergeNext(block);
    InsertFree(block);
}

void* TlsfHeap::ReallocateAligned(void* pointer, size_t alignment, size_t size)
{
    if (pointer == nullptr)
        return AllocateAligned(alignment, size);
    // Null here means the block was freed, not that the request failed.
    if (size == 0)
    {
        Free(pointer);
        return nullptr;
    }
    Block* block = FromUser(pointer);
    size_t current = BlockSizeOf(block);
    size_t adjusted = AdjustRequest(size, kGranularity);
    if (adjusted == 0)
        return nullptr;
    Block* next = NextPhysical(block);
    size_t combined = current + BlockSizeOf(next) + kHeaderOverhead;
    bool fitsInPlace = adjusted <= current || (IsFree(next) && adjusted <= combined);
    if (!IsAligned(pointer, std::max(alignment, kGranularity)) || !fitsInPlace)
    {
        void* moved = AllocateAligned(alignment, size);
        if (moved == nullptr)
            return nullptr;
        std::memcpy(moved, pointer, std::min(current, size));
        Free(pointer);
        return moved;
    }
    if (adjusted > current)
    {
        // With 64 bytes growing to 104 beside a free 200, the merge gives 272 and TrimUsed returns
        // a free block of 160. MarkUsed clears the previous-free flag on the new follower.
        MergeNext(block);
        MarkUsed(block);
    }
    TrimUsed(block, adjusted);
    return pointer;
}

// Gives the usable payload, which can exceed the request: 1 byte takes at least 24.
size_t TlsfHeap::BlockSize(const void* pointer) { return BlockSizeOf(FromUser(pointer)); }

bool TlsfHeap::Check() const
{
    bool previousFree = false;
    for (const Block* block = m_FirstBlock; !IsLast(block); block = NextPhysical(block))
    {
        bool free = IsFree(block);
        // Two free neighbours in a row mean a missed merge.
        if (IsPreviousFree(block) != previousFree || (free && previousFree))
            return false;
        if (free)
        {
            int firstLevel, secondLevel;
            MappingInsert(BlockSizeOf(block), firstLevel, secondLevel);
            if ((m_SecondLevelBitmap[firstLevel] & (1u << secondLevel)) == 0)
                return false;
        }
        previousFree = free;
    }
    for (int firstLevel = 0; firstLevel < kFirstLevelCount; ++firstLevel)
    {
        bool firstBit = (m_FirstLevelBitmap & (1u << firstLevel)) != 0;
        if (firstBit != (m_SecondLevelBitmap[firstLevel] != 0))
            return false;
        for (int secondLevel = 0; secondLevel < kSecondLevelCount; ++secondLevel)
        {
            bool listed = m_Blocks[firstLevel][secondLevel] != m_NullBlock;
            if (listed != ((m_SecondLevelBitmap[firstLevel] & (1u << secondLevel)) != 0))
                return false;
        }
    }
    return true;
}

// The walker must not free or resize blocks, since the step onward reads the current header after
// it returns.
void TlsfHeap::Walk(Walker walker, void* userData) const
{
    for (const Block* block = m_FirstBlock; !IsLast(block); block = NextPhysical(block))
        walker(UserPointer(block), BlockSizeOf(block), !IsFree(block), userData);
}
