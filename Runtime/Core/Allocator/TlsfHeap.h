#pragma once
#include <cstddef>
#include <cstdint>

// A two-level segregated fit heap living entirely inside one caller-given memory block: constant
// time allocate and free, 32 second-level lists per power of two, 8-byte granularity.
class TlsfHeap
{
public:
    typedef void (*Walker)(void* pointer, size_t size, bool used, void* userData);

    // Builds a heap in the memory block (control structure first, then the pool); null when the
    // block is too small or too large (4 GB and up).
    static TlsfHeap* Create(void* memory, size_t bytes);
    // Bytes the control structure takes from the front of the block.
    static size_t ControlSize();

    void* AllocateAligned(size_t alignment, size_t size);
    void Free(void* pointer);
    // Keeps the block in place when it already has the alignment and can shrink or grow into the
    // physically following free block; otherwise allocates, copies and frees. Null leaves the old
    // block untouched.
    void* ReallocateAligned(void* pointer, size_t alignment, size_t size);
    static size_t BlockSize(const void* pointer);

    // Verifies the physical chain and the free-list bitmaps.
    bool Check() const;
    void Walk(Walker walker, void* userData) const;

    // A block header; the layout is private to the implementation.
    struct Block;

private:
    static constexpr int kSecondLevelLog2 = 5;
    static constexpr int kSecondLevelCount = 1 << kSecondLevelLog2;
    static constexpr int kFirstLevelShift = kSecondLevelLog2 + 3;
    static constexpr int kFirstLevelMax = 32;
    static constexpr int kFirstLevelCount = kFirstLevelMax - kFirstLevelShift + 1;

    TlsfHeap() = default;
    void InsertFree(Block* block);
    void RemoveFree(Block* block);
    void RemoveFreeAt(Block* block, int firstLevel, int secondLevel);
    Block* FindSuitable(int& firstLevel, int& secondLevel) const;
    Block* LocateFree(size_t size);
    Block* MergePrevious(Block* block);
    Block* MergeNext(Block* block);
    void TrimFree(Block* block, size_t size);
    void TrimUsed(Block* block, size_t size);
    Block* TrimFreeLeading(Block* block, size_t size);
    void* PrepareUsed(Block* block, size_t size);

    Block* m_NullBlock;
    char m_NullBlockStorage[32];
    Block* m_FirstBlock;
    uint32_t m_FirstLevelBitmap;
    uint32_t m_SecondLevelBitmap[kFirstLevelCount];
    Block* m_Blocks[kFirstLevelCount][kSecondLevelCount];
};
