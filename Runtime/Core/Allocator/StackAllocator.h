#pragma once
#include <algorithm>
#include <cstdint>

#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/MemoryLabel.h"

class AllocationRouter;

// A thread's temporary memory: a bump allocator over one private block, freed in reverse order.
// What does not fit goes to the overflow label; the block grows between frames when that happened.
// Each block has a 16-byte header: the previous top, then (size << 1) | freed.
// Allocation and freeing inside the block are inline: a caller holding a StackAllocator (a parse's
// token texts, a thread's temporary memory) pays a few instructions per block, not two calls.
// Its top and counts change on every block: a cache line of its own keeps threads whose allocators
// were made side by side from slowing each other down.
class alignas(64) StackAllocator final : public BaseAllocator
{
public:
    StackAllocator(size_t blockSize, MemoryLabel overflowLabel, const char* name, AllocationRouter& router);
    ~StackAllocator() override;

    void* Allocate(size_t size, int alignment) override;
    void* Reallocate(void* pointer, size_t size, int alignment) override;
    void Deallocate(void* pointer) override { TryDeallocate(pointer); }
    bool TryDeallocate(void* pointer) override;
    bool Contains(const void* pointer) override;
    size_t GetPtrSize(const void* pointer) override;
    void FrameMaintenance(bool cleanup) override;

    size_t GetBlockSize() const { return m_BlockSize; }
    size_t GetOverflowBytes() const { return m_OverflowBytes; }
    size_t GetPeakOverflowBytes() const { return m_PeakOverflowBytes; }

    // The block size that replaces blockSize after an overflow peak: doubling up to 1 MB, then
    // 1 MB steps, until it holds both.
    static size_t GrownBlockSize(size_t blockSize, size_t peakOverflow);

private:
    struct StackHeader
    {
        char* previousTop;
        uint32_t sizeAndFreed;
        uint32_t unused;
    };
    static constexpr size_t kHeaderSize = sizeof(StackHeader);
    static constexpr size_t kMaxStackBlockSize = (size_t(1) << 31) - 1;

    static StackHeader& HeaderOf(const void* user)
    {
        return *reinterpret_cast<StackHeader*>(const_cast<char*>(static_cast<const char*>(user)) - kHeaderSize);
    }
    static size_t SizeOf(const void* user) { return HeaderOf(user).sizeAndFreed >> 1; }
    static bool IsFreed(const void* user) { return (HeaderOf(user).sizeAndFreed & 1) != 0; }

    bool InBlock(const void* pointer) const { return pointer >= m_Block && pointer < m_Block + m_BlockSize; }
    BaseAllocator* OverflowAllocator() const;
    void* AllocateOverflow(size_t size, int alignment);
    bool FreeOverflow(void* pointer);
    void* ReallocateOverflow(void* pointer, size_t size, int alignment);
    char* StackEnd() const { return m_Top != nullptr ? m_Top + SizeOf(m_Top) : m_Block; }
    bool CanResizeInPlace(char* pointer, size_t size, int alignment) const;
    void Pop();

    char* m_Block = nullptr;
    size_t m_BlockSize;
    MemoryLabel m_OverflowLabel;
    char* m_Top = nullptr;
    size_t m_OverflowBytes = 0;
    size_t m_PeakOverflowBytes = 0;
    AllocationRouter& m_Router;
};

inline void* StackAllocator::Allocate(size_t size, int alignment)
{
    // Each block's header sits just below it, so a block asked for with a looser alignment (a
    // string's bytes) still starts where the next header can be read without a misaligned load.
    alignment = std::max(alignment, static_cast<int>(alignof(StackHeader)));
    char* start = AlignPointer(StackEnd(), alignment);
    size_t headerRoom = AlignSize(kHeaderSize, alignment);
    char* blockEnd = m_Block + m_BlockSize;
    bool fits = size <= kMaxStackBlockSize && start >= m_Block && start < blockEnd &&
                static_cast<size_t>(blockEnd - start) >= AlignSize(size + headerRoom, alignment);
    if (!fits)
        return AllocateOverflow(size, alignment);

    char* user = start + headerRoom;
    HeaderOf(user) = StackHeader { m_Top, static_cast<uint32_t>(size << 1), 0 };
    m_Top = user;
    AddUsed(size);
    m_BookkeepingBytes += kHeaderSize;
    ++m_NumAllocations;
    return user;
}

inline void StackAllocator::Pop()
{
    do
        m_Top = HeaderOf(m_Top).previousTop;
    while (m_Top != nullptr && IsFreed(m_Top));
}

inline bool StackAllocator::TryDeallocate(void* pointer)
{
    if (pointer == nullptr)
        return true;
    if (!InBlock(pointer))
        return FreeOverflow(pointer);
    if (IsFreed(pointer))
        return true;
    RemoveUsed(SizeOf(pointer));
    m_BookkeepingBytes -= kHeaderSize;
    --m_NumAllocations;
    HeaderOf(pointer).sizeAndFreed |= 1;
    if (pointer == m_Top)
        Pop();
    return true;
}
