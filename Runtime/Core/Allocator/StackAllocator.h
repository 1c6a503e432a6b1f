#pragma once
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/MemoryLabel.h"

class AllocationRouter;

// A thread's temporary memory: a bump allocator over one private block, freed in reverse order.
// What does not fit goes to the overflow label; the block grows between frames when that happened.
// Each block has a 16-byte header: the previous top, then (size << 1) | freed.
class StackAllocator : public BaseAllocator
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
    static constexpr size_t kHeaderSize = 16;

    bool InBlock(const void* pointer) const;
    BaseAllocator* OverflowAllocator() const;
    void* AllocateOverflow(size_t size, int alignment);
    bool FreeOverflow(void* pointer);
    void* ReallocateOverflow(void* pointer, size_t size, int alignment);
    char* StackEnd() const;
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
