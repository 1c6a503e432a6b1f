/*
 * Hands out temporary memory by bumping through large blocks, with no lock on the usual path.
 * Allocate serves small requests from the thread's slab, larger ones from a span of their own, and
 * those that fit no block from the router's overflow label. Each slab or span holds one reference
 * on its block; when the last is dropped, the block can be reset and refilled. A header before
 * each allocation tells Deallocate where it came from. m_Mutex guards changes of the current block
 * and the overflow set.
 */
#include "Runtime/Core/Allocator/ThreadsafeLinearAllocator.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

#include "Runtime/Core/Allocator/AllocationRouter.h"
#include "Runtime/Core/Allocator/LowLevelAllocator.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
constexpr uint64_t kLiveMarker = 0xD06F00D;
constexpr uint64_t kFreedMarker = 0xDCDCDCD;
constexpr uint64_t kOverflowBit = 1u << 8;
constexpr size_t kHeaderSize = 16;
// A slot is an eighth of a block, at most 32 KiB: the first slab of a thread that allocates
// little stays small, and a block has room for the slabs of several threads.
constexpr int32_t kMaxSlabBytes = 32 * 1024;
constexpr int32_t kMinSlabBytes = 64;

// Lies in the 16 bytes just before the user pointer. From the low end, the tag holds the block
// index (8 bits), the overflow bit, the distance from the start of the claimed room to the user
// pointer (23 bits) and the marker (28 bits). Block 3 with a distance of 16 gives 3 + (16 << 9) =
// 8195 below the marker.
struct LinearHeader
{
    uint64_t size;
    uint64_t tag;
};

LinearHeader& HeaderOf(const void* user) { return *reinterpret_cast<LinearHeader*>(const_cast<char*>(static_cast<const char*>(user)) - kHeaderSize); }
uint64_t MarkerOf(uint64_t tag) { return (tag >> 32) & 0xFFFFFFF; }
uint64_t WithMarker(uint64_t tag, uint64_t marker) { return (tag & 0xFFFFFFFFu) | (marker << 32); }
int BlockIndexOf(uint64_t tag) { return static_cast<int>(tag & 0xFF); }
size_t OffsetOf(uint64_t tag) { return static_cast<size_t>((tag >> 9) & 0x7FFFFF); }
}

// The block count stops at 256 because the tag has 8 bits for the index.
ThreadsafeLinearAllocator::ThreadsafeLinearAllocator(int blockSize, int maxBlockCount, const char* name, AllocationRouter& router)
    : BaseAllocator(name), m_BlockSize(blockSize), m_MaxBlockCount(std::clamp(maxBlockCount, 0, 256)), m_Router(router)
{
    // A power of two, so that an offset becomes a slot index by a shift. A block of 100000 bytes
    // gives 12500, floored to 8192, and 13 slots, the last of them only partly inside the block.
    m_SlotBytes = static_cast<int32_t>(std::bit_floor(static_cast<uint32_t>(std::clamp(blockSize / 8, kMinSlabBytes, kMaxSlabBytes))));
    m_SlotShift = std::countr_zero(static_cast<uint32_t>(m_SlotBytes));
    m_SlotsPerBlock = static_cast<int32_t>((static_cast<int64_t>(std::max(blockSize, 0)) + m_SlotBytes - 1) >> m_SlotShift);
    const size_t blockBytes = sizeof(Block) * m_MaxBlockCount;
    const size_t slabCount = static_cast<size_t>(m_MaxBlockCount) * m_SlotsPerBlock;
    // The extra alignof(Block) - 1 bytes leave room for moving the start up to an aligned address.
    m_TablesBytes = blockBytes + sizeof(Slab) * slabCount + alignof(Block) - 1;
    m_Tables = LowLevelAllocator::Malloc(m_TablesBytes);
    if (m_Tables == nullptr)
        m_MaxBlockCount = 0;
    else
    {
        char* tables = AlignPointer(m_Tables, alignof(Block));
        m_Blocks = reinterpret_cast<Block*>(tables);
        std::uninitialized_value_construct_n(m_Blocks, m_MaxBlockCount);
        m_Slabs = reinterpret_cast<Slab*>(tables + blockBytes);
        std::uninitialized_value_construct_n(m_Slabs, slabCount);
    }
    SelectBlock();
}

ThreadsafeLinearAllocator::~ThreadsafeLinearAllocator()
{
    ScopedMutexLock lock(m_Mutex);
    for (int i = 0; i < m_BlockCount.load(); ++i)
        LowLevelAllocator::Free(m_Blocks[i].memory, m_BlockSize);
    // Freed last, since the block pointers read in the loop live in these tables.
    LowLevelAllocator::Free(m_Tables, m_TablesBytes);
}

// A thread that read the current index just before the block was given up may still claim in it;
// the exchange keeps such a claim's reference (and the room it took) instead of wiping it.
bool ThreadsafeLinearAllocator::Block::ResetIfUnreferenced()
{
    uint64_t seen = usage.load();
    // A failed exchange reloads the value, so a reference claimed meanwhile ends the loop with
    // false.
    while (ReferencesOf(seen) == 0)
        if (usage.compare_exchange_weak(seen, 0))
            return true;
    return false;
}

void ThreadsafeLinearAllocator::Slab::Start(int32_t bytes, int32_t usedBytes, uint32_t stripe, int64_t initialBalance)
{
    ownerCount.store(0, std::memory_order_relaxed);
    length.store(bytes, std::memory_order_relaxed);
    used.store(usedBytes, std::memory_order_relaxed);
    owner.store(stripe, std::memory_order_relaxed);
    // Stored last and with release: a thread whose acquire load reads this balance also sees the
    // fields set above.
    balance.store(initialBalance, std::memory_order_release);
}

// Exact for the owner, and for anyone while nothing changes the slab at the same time.
int64_t ThreadsafeLinearAllocator::Slab::Live() const
{
    const int64_t seen = balance.load(std::memory_order_acquire);
    // While a slab is owned its balance starts at 0 and only falls, by one for each free that is
    // not the owner's; Retire lifts it by kRetired plus the owner's count. Half of kRetired
    // therefore tells the two states apart.
    if (seen >= kRetired / 2)
        return seen - kRetired;
    return ownerCount.load(std::memory_order_relaxed) + seen;
}

// Apart from the constructor, callers hold m_Mutex. Prefers a block nobody references over a new
// one, and answers false when neither can be had.
bool ThreadsafeLinearAllocator::SelectBlock()
{
    int count = m_BlockCount.load();
    for (int i = 0; i < count; ++i)
    {
        int current = m_CurrentBlock.load();
        if (i == current || !m_Blocks[i].ResetIfUnreferenced())
            continue;
        while (!m_CurrentBlock.compare_exchange_weak(current, i))
        {
        }
        return true;
    }
    if (count >= m_MaxBlockCount)
        return false;
    char* memory = static_cast<char*>(LowLevelAllocator::Malloc(m_BlockSize));
    if (memory == nullptr)
        return false;
    // The memory and the count are set before the index is published, because ClaimSpan and
    // InAnyBlock read them without the lock.
    m_Blocks[count].memory = memory;
    m_BlockCount.store(count + 1);
    m_CurrentBlock.store(count);
    return true;
}

// A compare-and-swap rather than an add: a claim that does not fit leaves the block as it was, so
// a smaller one may still take the rest.
bool ThreadsafeLinearAllocator::ClaimSpan(int32_t minBytes, int32_t& bytes, int& index, int32_t& offset)
{
    for (;;)
    {
        int current = m_CurrentBlock.load();
        if (current == -1)
            return false;
        Block& block = m_Blocks[current];
        uint64_t seen = block.usage.load();
        while (m_BlockSize - Block::UsedOf(seen) >= minBytes)
        {
            const int32_t taken = std::min(bytes, m_BlockSize - Block::UsedOf(seen));
            // One exchange takes both the room and the reference, so no other thread can see the
            // room taken while the block still looks unreferenced and may be reset.
            if (block.usage.compare_exchange_weak(seen, seen + Block::kOneReference + static_cast<uint64_t>(taken)))
            {
                index = current;
                offset = Block::UsedOf(seen);
                bytes = taken;
                return true;
            }
        }

        // A full current block whose slabs have all emptied starts over in place.
        ScopedMutexLock lock(m_Mutex);
        // Tried in order: reset this block, switch to another, and only then publish -1, which
        // makes later claims fail at once without the lock. If another thread has already changed
        // the current block, the loop simply tries that one.
        if (m_CurrentBlock.load() == current && !block.ResetIfUnreferenced() && !SelectBlock() && m_CurrentBlock.compare_exchange_strong(current, -1))
            return false;
    }
}

// The last reference of a block dropped while every block was full makes it current at once.
void ThreadsafeLinearAllocator::DropReference(int index)
{
    // With a current block in place nothing needs doing: SelectBlock finds the unreferenced block
    // when it is wanted.
    if (Block::ReferencesOf(m_Blocks[index].usage.fetch_sub(Block::kOneReference)) != 1 || m_CurrentBlock.load() != -1)
        return;
    ScopedMutexLock lock(m_Mutex);
    // Both are checked again under the lock, as another thread may have installed a block in the
    // meantime.
    if (m_CurrentBlock.load() == -1 && m_Blocks[index].ResetIfUnreferenced())
        m_CurrentBlock.store(index);
}

__attribute__((always_inline)) inline void* ThreadsafeLinearAllocator::WriteHeader(char* raw, char* user, size_t size, uint64_t blockBits)
{
    uint64_t offset = static_cast<uint64_t>(user - raw);
    HeaderOf(user) = LinearHeader { size, blockBits | (offset << 9) | (kLiveMarker << 32) };
    return user;
}

void* ThreadsafeLinearAllocator::AllocateOverflow(size_t size, int alignment)
{
    // The header takes 16 bytes and aligning at most alignment - 1 more: 100 bytes at alignment 16
    // need at most 131.
    size_t need = size + alignment + 15;
    // Raised before the pointer enters the set and lowered after it leaves, so that the count is
    // never zero while the set holds an entry; Contains relies on this to skip the lock.
    m_OverflowCount.fetch_add(1);
    char* raw = static_cast<char*>(m_Router.Allocate(need, 16, kMemTempOverflow, kAllocateOptionNone, __FILE__, __LINE__));
    if (raw == nullptr)
    {
        m_OverflowCount.fetch_sub(1);
        return nullptr;
    }
    void* user = WriteHeader(raw, AlignPointer(raw + kHeaderSize, alignment), size, kOverflowBit);
    ScopedMutexLock lock(m_Mutex);
    m_OverflowBlocks.Insert(user);
    return user;
}

// A span is born retired, holding its one allocation: its free drops the block reference.
void* ThreadsafeLinearAllocator::AllocateSpan(size_t need, size_t size, int alignment)
{
    // Rounded up to whole slots, but never past a block. With slots of 32768 bytes, a need of
    // 100031 claims 131072.
    int32_t bytes = static_cast<int32_t>(std::min(AlignSize(need, m_SlotBytes), static_cast<size_t>(m_BlockSize)));
    int index;
    int32_t offset;
    if (!ClaimSpan(bytes, bytes, index, offset))
        return AllocateOverflow(size, alignment);
    char* raw = m_Blocks[index].memory + offset;
    char* user = AlignPointer(raw + kHeaderSize, alignment);
    // Only the first slot's entry is set: the one allocation starts there, so no lookup lands on
    // the later slots.
    SlabAt(index, offset).Start(bytes, static_cast<int32_t>(user + size - raw), Slab::kNoOwner, Slab::kRetired + 1);
    return WriteHeader(raw, user, size, static_cast<uint64_t>(index));
}

// Null when the slab has no room (or the thread has none).
__attribute__((always_inline)) inline void* ThreadsafeLinearAllocator::Bump(ThreadSlab& mine, size_t size, int alignment)
{
    // With next at 1000, 40 bytes at alignment 16 go to 1024, the header to 1008, and next moves
    // to 1064; the tag records the distance of 24.
    const uintptr_t user = AlignSize(mine.next + kHeaderSize, alignment);
    if (user + size > mine.end)
        return nullptr;
    char* raw = reinterpret_cast<char*>(mine.next);
    mine.next = user + size;
    Slab& slab = *mine.slab;
    // A plain load and store suffice, since one thread at a time writes this count: the stripe's
    // owner, or the holder of m_SharedSlabMutex.
    slab.ownerCount.store(slab.ownerCount.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    slab.used.store(static_cast<int32_t>(mine.next - mine.start), std::memory_order_relaxed);
    return WriteHeader(raw, reinterpret_cast<char*>(user), size, static_cast<uint64_t>(mine.block));
}

__attribute__((always_inline)) inline void* ThreadsafeLinearAllocator::AllocateInSlab(ThreadSlab& mine, uint32_t stripe, size_t size, int alignment)
{
    if (void* user = Bump(mine, size, alignment)) [[likely]]
        return user;
    return AllocateInNewSlab(mine, stripe, size, alignment);
}

// Any request that reaches a slab fits an empty one. A slab that filled up with allocations
// still live was too small for the thread's work: the next one is twice its size.
void* ThreadsafeLinearAllocator::AllocateInNewSlab(ThreadSlab& mine, uint32_t stripe, size_t size, int alignment)
{
    int32_t bytes = m_SlotBytes;
    if (mine.slab != nullptr)
    {
        if (RewindIfEmpty(mine))
            return Bump(mine, size, alignment);
        if (mine.slab->Live() > 0)
            bytes = static_cast<int32_t>(std::min<uintptr_t>(2 * (mine.end - mine.start), static_cast<uintptr_t>(m_BlockSize)));
        // Comes before the claim: when every block is full, this may drop the last reference on
        // the slab's block, which then becomes current for the claim below.
        Retire(mine);
    }
    int index;
    int32_t offset;
    if (!ClaimSpan(m_SlotBytes, bytes, index, offset))
        return AllocateOverflow(size, alignment);
    SlabAt(index, offset).Start(bytes, 0, stripe, 0);
    // Each later slot stores how many slots back the slab begins. A slab of four slots starting at
    // slot 4 leaves -1, -2 and -3 in slots 5 to 7, and SlabHolding steps back by that much.
    for (int32_t later = m_SlotBytes; later < bytes; later += m_SlotBytes)
        SlabAt(index, offset + later).length.store(-(later >> m_SlotShift), std::memory_order_relaxed);
    const uintptr_t start = reinterpret_cast<uintptr_t>(m_Blocks[index].memory + offset);
    mine = ThreadSlab { &SlabAt(index, offset), start, start, start + static_cast<uintptr_t>(bytes), index };
    return Bump(mine, size, alignment);
}

// An empty slab starts over, except while every block is full: the caller retires it then, so that
// its block can become current for every thread.
bool ThreadsafeLinearAllocator::RewindIfEmpty(ThreadSlab& mine)
{
    if (mine.slab->Live() != 0 || m_CurrentBlock.load(std::memory_order_relaxed) == -1)
        return false;
    // The two counts stay as they are, for example 3 and -3: only their sum matters.
    mine.next = mine.start;
    mine.slab->used.store(0, std::memory_order_relaxed);
    return true;
}

void ThreadsafeLinearAllocator::Retire(ThreadSlab& mine)
{
    Slab& slab = *mine.slab;
    const int index = mine.block;
    // The entry is emptied and the owner cleared, so that a slab bearing a stripe's number is
    // always the one in that stripe's entry. DeallocateInBlock depends on it.
    mine = ThreadSlab {};
    slab.owner.store(Slab::kNoOwner, std::memory_order_relaxed);
    const int64_t count = slab.ownerCount.load(std::memory_order_relaxed);
    // Folds the owner's count into the balance in one atomic step, so either this call or the last
    // free drops the reference, never both. With an owner's count of 3 and a balance of -1 the
    // balance becomes kRetired + 2, and the second free from then on drops it.
    if (slab.balance.fetch_add(Slab::kRetired + count, std::memory_order_acq_rel) + count == 0)
        DropReference(index);
}

void* ThreadsafeLinearAllocator::Allocate(size_t size, int alignment)
{
    // The size check first keeps size + alignment from wrapping.
    if (size >= static_cast<size_t>(m_BlockSize) || size + alignment + 15 >= static_cast<size_t>(m_BlockSize))
        return AllocateOverflow(size, alignment);
    const size_t need = size + alignment + 15;
    // With 1 MiB blocks, slots are 32768 bytes: at alignment 16, sizes up to 32737 go to a slab,
    // larger ones to a span, and those from 1048545 on to the overflow label.
    if (need > static_cast<size_t>(m_SlotBytes))
        return AllocateSpan(need, size, alignment);
    uint32_t stripe = StripedUsageCounters::OwnedStripe();
    if (stripe >= StripedUsageCounters::kOwnedStripeCount) [[unlikely]]
        stripe = StripedUsageCounters::ClaimStripeOnce();
    if (stripe < StripedUsageCounters::kOwnedStripeCount) [[likely]]
        return AllocateInSlab(m_ThreadSlabs[stripe], stripe, size, alignment);
    // Threads without a stripe share one slab, and the lock makes them its single writer in turn.
    ScopedMutexLock lock(m_SharedSlabMutex);
    return AllocateInSlab(m_ThreadSlabs[kSharedThreadSlab], kSharedThreadSlab, size, alignment);
}

__attribute__((always_inline)) inline ThreadsafeLinearAllocator::Slab& ThreadsafeLinearAllocator::SlabHolding(int index, int32_t offset) const
{
    Slab& slot = SlabAt(index, offset);
    const int32_t length = slot.length.load(std::memory_order_relaxed);
    return length < 0 ? (&slot)[length] : slot;
}

// The owner counts its own frees with plain stores; the shared slab's owners are not alone on it,
// so their frees count as other threads' do.
__attribute__((always_inline)) inline void ThreadsafeLinearAllocator::DeallocateInBlock(void* pointer, uint64_t tag)
{
    const int index = BlockIndexOf(tag);
    // Looks up the start of the claimed room rather than the user pointer, which a large alignment
    // may have pushed into a later slot of a span.
    const char* raw = static_cast<char*>(pointer) - OffsetOf(tag);
    Slab& slab = SlabHolding(index, static_cast<int32_t>(raw - m_Blocks[index].memory));
    const uint32_t stripe = StripedUsageCounters::OwnedStripe();
    if (stripe < StripedUsageCounters::kOwnedStripeCount && slab.owner.load(std::memory_order_relaxed) == stripe)
    {
        const int64_t count = slab.ownerCount.load(std::memory_order_relaxed) - 1;
        slab.ownerCount.store(count, std::memory_order_relaxed);
        ThreadSlab& mine = m_ThreadSlabs[stripe];
        // The acquire load makes other threads' last writes to their freed allocations happen
        // before the room is used again.
        if (count + slab.balance.load(std::memory_order_acquire) == 0 && !RewindIfEmpty(mine))
            Retire(mine);
        return;
    }
    // An owned slab's balance never equals kRetired, so a foreign free leaves its reuse to the
    // owner, who notices at its next free or when the slab is full.
    if (slab.balance.fetch_sub(1, std::memory_order_acq_rel) - 1 == Slab::kRetired)
        DropReference(index);
}

void ThreadsafeLinearAllocator::Deallocate(void* pointer)
{
    if (pointer == nullptr)
        return;
    LinearHeader& header = HeaderOf(pointer);
    if (MarkerOf(header.tag) != kLiveMarker)
    {
        PostLogMessage("Invalid memory pointer was detected in ThreadsafeLinearAllocator::Deallocate!", 0, __FILE__, __LINE__, kLogModeError);
        return;
    }
    uint64_t tag = header.tag;
    // Marked before the free is counted: after that, the room may already belong to another
    // allocation.
    header.tag = WithMarker(tag, kFreedMarker);
    if ((tag & kOverflowBit) == 0)
    {
        DeallocateInBlock(pointer, tag);
        return;
    }
    {
        ScopedMutexLock lock(m_Mutex);
        // Removed before the memory goes back: the router may give the same address to another
        // thread at once, whose new entry would otherwise be the one removed.
        m_OverflowBlocks.Remove(pointer);
    }
    m_Router.Deallocate(static_cast<char*>(pointer) - OffsetOf(tag), kMemTempOverflow);
    m_OverflowCount.fetch_sub(1);
}

bool ThreadsafeLinearAllocator::TryDeallocate(void* pointer)
{
    Deallocate(pointer);
    // True whatever Deallocate found. The header is read first, so the pointer must be null or one
    // this allocator handed out.
    return true;
}

void* ThreadsafeLinearAllocator::Reallocate(void* pointer, size_t size, int alignment)
{
    if (pointer == nullptr)
        return Allocate(size, alignment);
    size_t oldSize = HeaderOf(pointer).size;
    // Shrinking in place leaves the header's size alone: 100 bytes cut to 60 still report 100, and
    // a later growth to 90 stays in place too.
    if (oldSize >= size && IsAligned(pointer, alignment))
        return pointer;
    void* moved = Allocate(size, alignment);
    // The old allocation is untouched and still the caller's.
    if (moved == nullptr)
        return nullptr;
    std::memcpy(moved, pointer, std::min(oldSize, size));
    Deallocate(pointer);
    return moved;
}

bool ThreadsafeLinearAllocator::InAnyBlock(const void* pointer) const
{
    int count = m_BlockCount.load();
    for (int i = 0; i < count; ++i)
        if (pointer >= m_Blocks[i].memory && pointer < m_Blocks[i].memory + m_BlockSize)
            return true;
    return false;
}

bool ThreadsafeLinearAllocator::Contains(const void* pointer)
{
    if (InAnyBlock(pointer))
        return true;
    if (m_OverflowCount.load() == 0)
        return false;
    ScopedMutexLock lock(m_Mutex);
    return m_OverflowBlocks.Contains(pointer);
}

size_t ThreadsafeLinearAllocator::GetPtrSize(const void* pointer) { return static_cast<size_t>(HeaderOf(pointer).size); }

// Walks the slabs and spans from the block's start by their lengths; a slot claimed a moment ago
// may still show its last use, which only a concurrent reader can see.
int64_t ThreadsafeLinearAllocator::ReadBlock(int index, size_t& used) const
{
    const int64_t claimed = std::min(Block::UsedOf(m_Blocks[index].usage.load()), m_BlockSize);
    int64_t live = 0;
    used = 0;
    for (int64_t offset = 0; offset < claimed;)
    {
        const Slab& slab = SlabAt(index, static_cast<int32_t>(offset));
        live += slab.Live();
        used += static_cast<size_t>(std::max(slab.used.load(std::memory_order_relaxed), 0));
        // Advances by at least one slot, so that a zero or negative length cannot stall the walk.
        offset += std::max(slab.length.load(std::memory_order_relaxed), m_SlotBytes);
    }
    return live;
}

size_t ThreadsafeLinearAllocator::GetAllocatedMemorySize() const
{
    size_t total = 0;
    int count = m_BlockCount.load();
    for (int i = 0; i < count; ++i)
    {
        size_t used;
        // A block with anything live counts in full, with headers, padding and allocations already
        // freed; one with nothing live counts as zero.
        if (ReadBlock(i, used) > 0)
            total += used;
    }
    return total;
}

size_t ThreadsafeLinearAllocator::GetReservedMemorySize() const { return static_cast<size_t>(m_BlockSize) * m_BlockCount.load(); }

void ThreadsafeLinearAllocator::ThreadCleanup()
{
    const uint32_t stripe = StripedUsageCounters::OwnedStripe();
    // Must run while the thread still owns its stripe. Without it the slab would go on holding its
    // block until the stripe's next owner used it.
    if (stripe < StripedUsageCounters::kOwnedStripeCount && m_ThreadSlabs[stripe].slab != nullptr)
        Retire(m_ThreadSlabs[stripe]);
}

void ThreadsafeLinearAllocator::FrameMaintenance(bool cleanup)
{
    if (!cleanup)
        return;
    int count = m_BlockCount.load();
    for (int i = 0; i < count; ++i)
    {
        size_t used;
        // Only reports, freeing nothing; the first block with live allocations ends the scan, so a
        // call posts at most one message.
        if (ReadBlock(i, used) > 0)
        {
            PostLogMessage("There are remaining Allocations on the JobTempAlloc. This is a leak, and will impact performance", 0, __FILE__, __LINE__, kLogModeError);
            return;
        }
    }
}
