#include "Runtime/Core/Allocator/LoadArenaAllocator.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <sys/mman.h>

#include "Runtime/Core/Allocator/AllocationHeader.h"
#include "Runtime/Core/Allocator/AllocationRouter.h"
#include "Runtime/Core/Allocator/LowLevelAllocator.h"
#include "Runtime/Core/Allocator/OwnerWord.h"

namespace
{
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCutsBlocks = false;
#else
constexpr bool kCutsBlocks = true;
#endif

}

__attribute__((tls_model("initial-exec"))) thread_local LoadArenaAllocator::CutState LoadArenaAllocator::t_Cut;

// A chunk's header. Its references are its live cut blocks; while a scope cuts from it, the
// scope holds kHeldReferences of them, of which each cut hands one to the new block.
struct LoadArenaAllocator::Chunk
{
    static constexpr int64_t kHeldReferences = int64_t(1) << 40;
    std::atomic<int64_t> references { kHeldReferences };
};

namespace
{
constexpr size_t kChunkHeaderBytes = AlignSize(sizeof(LoadArenaAllocator::Chunk), LoadArenaAllocator::kCutAlignment);
}

LoadArenaAllocator::LoadArenaAllocator(AllocationRouter& router, MemoryLabel baseLabel)
    : BaseAllocator("ALLOC_LOAD_ARENA")
    , m_Router(router)
    , m_BaseLabel(baseLabel)
    , m_Label(router.AddCustomAllocator(this))
    , m_OwnerKey(OwnerWord::KeyOf(this))
{
}

LoadArenaAllocator::~LoadArenaAllocator()
{
    if (m_Label >= 0)
        m_Router.RemoveCustomAllocator(m_Label);
}

LoadArenaAllocator::Scope::Scope(LoadArenaAllocator& arena) : m_Arena(arena), m_Outer(t_Cut)
{
    if (kCutsBlocks && arena.m_Label >= 0)
        t_Cut = CutState { &arena };
}

LoadArenaAllocator::Scope::~Scope()
{
    if (t_Cut.arena == &m_Arena && t_Cut.chunk != nullptr)
        m_Arena.LeaveChunk(t_Cut);
    t_Cut = m_Outer;
}

MemoryLabel LoadArenaAllocator::LabelFor(MemoryLabel label) const
{
    return t_Cut.arena == this && label == m_BaseLabel ? m_Label : label;
}

BaseAllocator* LoadArenaAllocator::Base() const { return m_Router.GetAllocatorForLabel(m_BaseLabel); }

bool LoadArenaAllocator::Cuts(const void* pointer) const
{
    const uint64_t* slot = OwnerWord::LocateUsual(pointer);
    return slot != nullptr && OwnerWord::Peek(slot) == OwnerWord::For(m_OwnerKey, pointer);
}

void* LoadArenaAllocator::Allocate(size_t size, int alignment)
{
    if (t_Cut.arena == this && static_cast<size_t>(alignment) <= kCutAlignment && size - 1 < kLargestCutBlock)
        return Cut(size);
    return Base()->Allocate(size, alignment);
}

void* LoadArenaAllocator::Cut(size_t size)
{
    CutState& state = t_Cut;
    for (;;)
    {
        if (state.chunk != nullptr)
        {
            if (void* user = CutFromChunk(state, size))
                return user;
            LeaveChunk(state);
        }
        state.chunk = OpenNewChunk();
        if (state.chunk == nullptr)
            return nullptr;
        state.next = reinterpret_cast<char*>(state.chunk) + kChunkHeaderBytes;
        state.end = reinterpret_cast<char*>(state.chunk) + kChunkBytes;
    }
}

namespace
{
// A load fills a chunk from end to end soon after opening it. Fresh memory costs a page fault per
// page on first touch, which on a virtual machine is dear: asking for the chunk's whole pages at
// once costs about 40 % less than faulting them one by one (50 MB of a large load: 20 against 33
// ms). The request itself is not free where the heap hands back memory still present, so it is
// made only when the chunk's last page is absent. A kernel without the request faults as before.
void PopulateWholePagesUnlessPresent(void* memory, size_t bytes)
{
#if defined(MADV_POPULATE_WRITE)
    const uintptr_t first = (reinterpret_cast<uintptr_t>(memory) + OwnerWord::kPageSize - 1) & ~(OwnerWord::kPageSize - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(memory) + bytes) & ~(OwnerWord::kPageSize - 1);
    unsigned char lastPresent = 0;
    if (first < end && mincore(reinterpret_cast<void*>(end - OwnerWord::kPageSize), OwnerWord::kPageSize, &lastPresent) == 0 &&
        (lastPresent & 1) == 0)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
    (void)memory;
    (void)bytes;
#endif
}
}

LoadArenaAllocator::Chunk* LoadArenaAllocator::OpenNewChunk()
{
    void* memory = LowLevelAllocator::Malloc(kChunkBytes);
    if (memory == nullptr)
        return nullptr;
    PopulateWholePagesUnlessPresent(memory, kChunkBytes);
    m_Chunks.fetch_add(1, std::memory_order_relaxed);
    return new (memory) Chunk();
}

void LoadArenaAllocator::LeaveChunk(CutState& state)
{
    m_CutBytes.fetch_add(state.bytes, std::memory_order_relaxed);
    m_CutBlocks.fetch_add(state.blocks, std::memory_order_relaxed);
    Release(state.chunk, Chunk::kHeldReferences - state.blocks);
    state.chunk = nullptr;
    state.blocks = 0;
    state.bytes = 0;
}

void LoadArenaAllocator::Release(Chunk* chunk, int64_t references)
{
    if (chunk->references.fetch_sub(references, std::memory_order_acq_rel) != references)
        return;
    chunk->~Chunk();
    LowLevelAllocator::Free(chunk, kChunkBytes);
    m_Chunks.fetch_sub(1, std::memory_order_relaxed);
}

void* LoadArenaAllocator::Reallocate(void* pointer, size_t size, int alignment)
{
    if (pointer == nullptr)
        return Allocate(size, alignment);
    if (!Cuts(pointer))
        return Base()->Reallocate(pointer, size, alignment);
    void* moved = Allocate(size, alignment);
    if (moved == nullptr)
        return nullptr;
    std::memcpy(moved, pointer, std::min(AllocationHeader::GetSize(pointer), size));
    FreeCut(pointer);
    return moved;
}

bool LoadArenaAllocator::TryDeallocate(void* pointer)
{
    if (pointer == nullptr)
        return true;
    if (!Cuts(pointer))
        return Base()->TryDeallocate(pointer);
    FreeCut(pointer);
    return true;
}

// Clearing the owner word first refuses a second free of the block, as the default heaps do.
void LoadArenaAllocator::FreeCut(void* pointer)
{
    uint64_t* slot = OwnerWord::LocateUsual(pointer);
    if (!OwnerWord::Retire(slot, OwnerWord::For(m_OwnerKey, pointer)))
        return;
    Chunk* chunk;
    std::memcpy(&chunk, slot + 1, sizeof(Chunk*));
    m_CutBytes.fetch_sub(static_cast<int64_t>(AllocationHeader::GetSize(pointer)), std::memory_order_relaxed);
    m_CutBlocks.fetch_sub(1, std::memory_order_relaxed);
    Release(chunk, 1);
}

bool LoadArenaAllocator::Contains(const void* pointer)
{
    return pointer != nullptr && (Cuts(pointer) || Base()->Contains(pointer));
}

size_t LoadArenaAllocator::GetPtrSize(const void* pointer)
{
    return Cuts(pointer) ? AllocationHeader::GetSize(pointer) : Base()->GetPtrSize(pointer);
}

LoadArenaAllocator& GetObjectLoadArena()
{
    alignas(LoadArenaAllocator) static unsigned char storage[sizeof(LoadArenaAllocator)];
    static LoadArenaAllocator* arena = new (storage) LoadArenaAllocator(GetAllocationRouter(), kMemBaseObject);
    return *arena;
}
