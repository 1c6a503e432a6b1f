#pragma once
#include <atomic>

#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/PointerRegistry.h"
#include "Runtime/Core/Allocator/StripedUsageCounters.h"
#include "Runtime/Core/Threads/Mutex.h"

class AllocationRouter;

// Job-temporary memory shared by all threads: fixed-size blocks reused once every allocation in
// them is freed. Requests that find no room go to TempOverflow.
// Each allocation has a 16-byte header: the requested size, then a tag holding the block index,
// the overflow bit, the distance from the raw start and a liveness marker.
//
// Threads must not meet on one cache line per allocation, so a block is cut into equal slots and
// handed out in slabs of whole slots: a thread claims a slab of the current block with one
// compare-and-swap on the block's usage word and then bumps inside it alone. A thread's first slab
// is one slot; one that fills up while allocations in it are still live is followed by one twice
// its size, up to a whole block, so a thread whose work keeps more alive comes back to the usage
// word no more often. A request too big for one slot takes a span of slots for itself the same way.
//
// Each slab counts its live allocations in two words of its own line: the owner counts its
// allocations and its own frees with plain stores, other threads' frees subtract from a balance.
// An owner whose slab empties starts it over, unless every block is full: then, as when the slab
// fills or at the thread's cleanup, it retires it. Retiring moves the owner's count into the
// balance together with a large bias, and whoever brings the balance down to the bias drops the
// slab's reference on its block. A block is reusable once every slab in it is retired and empty.
// A thread therefore keeps the memory its work needed until every block is full, the way its
// stack allocator keeps its grown block.
//
// Threads own a slab through their usage stripe (StripedUsageCounters): a thread that takes over a
// stripe goes on bumping the slab its last owner left. Threads beyond the owned stripes share one
// more slab under a mutex. Overflow blocks are rare (full blocks, big requests) and take the mutex.
class ThreadsafeLinearAllocator final : public BaseAllocator
{
public:
    ThreadsafeLinearAllocator(int blockSize, int maxBlockCount, const char* name, AllocationRouter& router);
    ~ThreadsafeLinearAllocator() override;

    void* Allocate(size_t size, int alignment) override;
    void* Reallocate(void* pointer, size_t size, int alignment) override;
    void Deallocate(void* pointer) override;
    bool TryDeallocate(void* pointer) override;
    bool Contains(const void* pointer) override;
    size_t GetPtrSize(const void* pointer) override;
    // The bytes the allocations took (headers and alignment included) in blocks that still hold a
    // live allocation.
    size_t GetAllocatedMemorySize() const override;
    size_t GetReservedMemorySize() const override;
    // Retires the calling thread's slab, so that its block can be reused without waiting for the
    // thread's next allocation.
    void ThreadCleanup() override;
    void FrameMaintenance(bool cleanup) override;

    int GetBlockCount() const { return m_BlockCount.load(); }
    int GetCurrentBlockIndex() const { return m_CurrentBlock.load(); }
    int GetOverflowCount() const { return m_OverflowCount.load(); }
    // Requests of up to this many bytes, with their alignment and header room
    // (size + alignment + 15), are bumped in a thread's slab; bigger ones take a span of slots.
    int GetSlotSize() const { return m_SlotBytes; }

private:
    // A block's claimed bytes (low half) and references (high half) share one word, so a slab or
    // span claims its room and counts itself at once. Its own line: only claims and the last frees
    // of slabs touch it.
    struct alignas(64) Block
    {
        char* memory;
        std::atomic<uint64_t> usage;

        static constexpr uint64_t kOneReference = uint64_t(1) << 32;
        static int32_t UsedOf(uint64_t usage) { return static_cast<int32_t>(usage & 0xFFFFFFFFu); }
        static int32_t ReferencesOf(uint64_t usage) { return static_cast<int32_t>(usage >> 32); }
        // Starts the block over when nothing in it is alive; false when something is.
        bool ResetIfUnreferenced();
    };

    // One per slot of every block: the slab or span that starts at the slot. The fields are
    // atomics because the statistics read them from any thread. What the owner writes as it
    // allocates and what other threads' frees write lie on lines of their own, so that a thread
    // handing its blocks to others for freeing goes on allocating without fetching its line back.
    struct alignas(64) Slab
    {
        // Allocations made minus the owner's own frees; written by the owner only.
        std::atomic<int64_t> ownerCount;
        // Bytes of the block from the slot's start; 0 for a slot never claimed. A later slot of a
        // slab holds minus its distance in slots from the slab's first.
        std::atomic<int32_t> length;
        // Bytes the allocations took from the slab's start.
        std::atomic<int32_t> used;
        // The stripe bumping in it, kNoOwner once retired.
        std::atomic<uint32_t> owner;
        // Minus the frees of other threads while the slab is owned; the bias plus the live
        // allocations once it is retired.
        alignas(64) std::atomic<int64_t> balance;

        static constexpr int64_t kRetired = int64_t(1) << 62;
        static constexpr uint32_t kNoOwner = ~0u;
        void Start(int32_t bytes, int32_t usedBytes, uint32_t stripe, int64_t initialBalance);
        int64_t Live() const;
    };

    // The slab a stripe's thread bumps in; only that thread touches it (the shared stripe's under
    // m_SharedSlabMutex). Addresses are integers so that an empty record (all zero) simply has no
    // room.
    struct alignas(64) ThreadSlab
    {
        Slab* slab;
        uintptr_t start;
        uintptr_t next;
        uintptr_t end;
        int32_t block;
    };

    static constexpr uint32_t kThreadSlabCount = StripedUsageCounters::kOwnedStripeCount + 1;
    static constexpr uint32_t kSharedThreadSlab = StripedUsageCounters::kSharedStripe;

    bool SelectBlock();
    // Claims up to bytes, and at least minBytes, of the current block with one reference on it;
    // bytes becomes what was taken. False when no block has room.
    bool ClaimSpan(int32_t minBytes, int32_t& bytes, int& index, int32_t& offset);
    void DropReference(int index);
    void* AllocateSpan(size_t need, size_t size, int alignment);
    void* AllocateInSlab(ThreadSlab& mine, uint32_t stripe, size_t size, int alignment);
    void* AllocateInNewSlab(ThreadSlab& mine, uint32_t stripe, size_t size, int alignment);
    void* Bump(ThreadSlab& mine, size_t size, int alignment);
    bool RewindIfEmpty(ThreadSlab& mine);
    void Retire(ThreadSlab& mine);
    void* AllocateOverflow(size_t size, int alignment);
    void* WriteHeader(char* raw, char* user, size_t size, uint64_t blockBits);
    void DeallocateInBlock(void* pointer, uint64_t tag);
    bool InAnyBlock(const void* pointer) const;
    Slab& SlabAt(int index, int32_t offset) const { return m_Slabs[index * m_SlotsPerBlock + (offset >> m_SlotShift)]; }
    Slab& SlabHolding(int index, int32_t offset) const;
    // The live allocations of a block and the bytes they took.
    int64_t ReadBlock(int index, size_t& used) const;

    int32_t m_BlockSize;
    int32_t m_MaxBlockCount;
    int32_t m_SlotShift;
    int32_t m_SlotBytes;
    int32_t m_SlotsPerBlock;
    // One allocation holds the block table and the slabs of every block.
    void* m_Tables = nullptr;
    size_t m_TablesBytes = 0;
    Block* m_Blocks = nullptr;
    Slab* m_Slabs = nullptr;
    AllocationRouter& m_Router;
    ThreadSlab m_ThreadSlabs[kThreadSlabCount] {};
    alignas(64) std::atomic<int32_t> m_CurrentBlock { -1 };
    std::atomic<int32_t> m_BlockCount { 0 };
    std::atomic<int32_t> m_OverflowCount { 0 };
    Mutex m_Mutex;
    Mutex m_SharedSlabMutex;
    // Overflow blocks carry a header in front, so the TempOverflow allocator knows them by another
    // address: they are recorded here to answer Contains for them.
    PointerRegistry m_OverflowBlocks;
};
