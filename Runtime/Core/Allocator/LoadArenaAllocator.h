#pragma once
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Runtime/Core/Allocator/AllocationHeader.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/MemoryLabel.h"
#include "Runtime/Core/Allocator/OwnerWord.h"

class AllocationRouter;

// Memory for the objects one load makes together. While a Scope is open on a thread, the blocks
// that thread asks for under the arena's label are cut one after another from chunks of
// kChunkBytes: a load of many small objects costs one platform allocation per chunk instead of
// one or two per object, and its objects lie in memory in the order they were read. Every block
// is still freed on its own, from any thread, under the arena's label (or through the router's
// owner search); a chunk goes back to the platform heap once its last block is freed and its
// scope has moved on. Outside a scope, and for blocks too large or too aligned for a chunk, the
// arena hands requests to the allocator of its base label, whose blocks it then also reallocates
// and frees; so objects made under the arena's label may keep allocating for as long as they live.
//
// Cut blocks carry the default heaps' usual front (owner word, then the eight-byte padding and
// the header), with the chunk's address in the room after the owner word, so ownership is answered
// from the block as theirs is. Under AddressSanitizer nothing is cut, so that every block is a
// heap block the sanitizer watches.
class LoadArenaAllocator final : public BaseAllocator
{
public:
    static constexpr size_t kChunkBytes = 256 * 1024;
    static constexpr size_t kLargestCutBlock = 8 * 1024;
    static constexpr size_t kCutAlignment = 16;

    // Registers itself as a custom allocator of the router; its label is that slot's.
    LoadArenaAllocator(AllocationRouter& router, MemoryLabel baseLabel);
    ~LoadArenaAllocator() override;

    struct Chunk;
    // Where the calling thread cuts: the arena of its innermost open scope and that scope's chunk.
    struct CutState
    {
        LoadArenaAllocator* arena = nullptr;
        // Cut from the chunk so far: counted here and added to the arena's totals when the
        // scope leaves the chunk. Apart, so that the compiler counts them with one addition each
        // rather than packing the two into a vector.
        int64_t blocks = 0;
        Chunk* chunk = nullptr;
        int64_t bytes = 0;
        char* next = nullptr;
        char* end = nullptr;
    };

    // Cuts the calling thread's blocks of the arena's label from chunks until it closes. Scopes
    // nest; the innermost one cuts.
    class Scope
    {
    public:
        explicit Scope(LoadArenaAllocator& arena);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        LoadArenaAllocator& m_Arena;
        CutState m_Outer;
    };

    // The arena's own label while a scope of it is open on this thread and label is its base
    // label; else label.
    MemoryLabel LabelFor(MemoryLabel label) const;
    MemoryLabel GetLabel() const { return m_Label; }

    void* Allocate(size_t size, int alignment) override;
    void* Reallocate(void* pointer, size_t size, int alignment) override;
    void Deallocate(void* pointer) override { TryDeallocate(pointer); }
    bool TryDeallocate(void* pointer) override;
    bool Contains(const void* pointer) override;
    size_t GetPtrSize(const void* pointer) override;

    // Counts of cut blocks and of chunks only; blocks cut from a chunk a scope still cuts from
    // are counted once it leaves the chunk.
    size_t GetAllocatedMemorySize() const override { return static_cast<size_t>(std::max<int64_t>(m_CutBytes.load(std::memory_order_relaxed), 0)); }
    int32_t GetNumberOfAllocations() const override { return static_cast<int32_t>(std::max<int64_t>(m_CutBlocks.load(std::memory_order_relaxed), 0)); }
    size_t GetReservedMemorySize() const override { return m_Chunks.load(std::memory_order_relaxed) * kChunkBytes; }
    int32_t GetChunkCount() const { return m_Chunks.load(std::memory_order_relaxed); }

    // A block of label cut from the calling thread's chunk when a scope of the arena of that label
    // cuts there and the chunk has room; else null, and the caller goes the general way. The
    // router asks this inline, so that the common cut of a load passes through no call.
    static void* TryCutInline(size_t size, size_t alignment, MemoryLabel label)
    {
        CutState& state = t_Cut;
        if (state.chunk == nullptr || state.arena->m_Label != label || alignment > kCutAlignment || size - 1 >= kLargestCutBlock)
            return nullptr;
        return CutFromChunk(state, size);
    }

private:
    // The calling thread's cut state; its arena is null outside every scope. initial-exec: the
    // engine is linked into its executables, so the state is a plain offset from the thread
    // pointer; the general model's call to find it made every cut save registers.
    __attribute__((tls_model("initial-exec"))) static thread_local CutState t_Cut;

    // The next block of the state's chunk (which must be open), or null when the chunk is full.
    // Cut blocks are counted in the state, so that a cut takes no atomic operation.
    static void* CutFromChunk(CutState& state, size_t size)
    {
        using OwnerWord::kUsualFrontBytes;
        const size_t blockBytes = kUsualFrontBytes + AlignSize(size, kCutAlignment);
        char* base = state.next;
        // The front must lie in the user pointer's page, where the free path reads it.
        if (OwnerWord::PageOffset(base + kUsualFrontBytes) < kUsualFrontBytes)
            base = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(base) + kUsualFrontBytes) & ~(OwnerWord::kPageSize - 1));
        // A chunk lies far below the top of the address space: base plus a block cannot wrap.
        if (base + blockBytes > state.end)
            return nullptr;
        state.next = base + blockBytes;
        std::memcpy(base + sizeof(uint64_t), &state.chunk, sizeof(Chunk*));
        void* user = AllocationHeader::WriteEightBytePadded(base + OwnerWord::kRoom, size);
        ++state.blocks;
        state.bytes += static_cast<int64_t>(size);
        OwnerWord::Publish(reinterpret_cast<uint64_t*>(base), OwnerWord::For(state.arena->m_OwnerKey, user));
        return user;
    }

    BaseAllocator* Base() const;
    bool Cuts(const void* pointer) const;
    void* Cut(size_t size);
    void FreeCut(void* pointer);
    Chunk* OpenNewChunk();
    // Gives back the references a scope holds on its chunk beyond the blocks it cut.
    void LeaveChunk(CutState& state);
    void Release(Chunk* chunk, int64_t references);

    AllocationRouter& m_Router;
    const MemoryLabel m_BaseLabel;
    const MemoryLabel m_Label;
    const uint64_t m_OwnerKey;
    std::atomic<int64_t> m_CutBytes { 0 };
    std::atomic<int64_t> m_CutBlocks { 0 };
    std::atomic<int32_t> m_Chunks { 0 };
};

// The process-wide arena for file objects (base label kMemBaseObject), made on first use.
LoadArenaAllocator& GetObjectLoadArena();
