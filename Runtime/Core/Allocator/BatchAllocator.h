#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Allocator/MemoryLabel.h"

// Several arrays in one block: each Add reserves an aligned range, Commit makes the block and
// writes every array's address into its slot. A slot is an absolute address (parent -1) or an
// offset inside an earlier entry's array, so arrays of pointers into the same block can be built.
// The caller frees the one block with the label it was committed with.
class BatchAllocator
{
public:
    static constexpr int kMaxEntries = 32;

    // Answers the entry's index, or -1 when all entries are taken.
    int Add(uintptr_t slot, int parentIndex, size_t elementSize, size_t count, size_t alignment);

    template<class T>
    int Add(T*& slot, size_t count, size_t alignment = alignof(T))
    {
        return Add(reinterpret_cast<uintptr_t>(&slot), -1, sizeof(T), count, alignment);
    }

    void* Commit(MemoryLabel label);

    size_t GetTotalSize() const { return m_TotalSize; }
    size_t GetAlignment() const { return m_Alignment; }

private:
    struct Entry
    {
        int32_t parentIndex;
        size_t offset;
        size_t size;
        uintptr_t slot;
    };

    size_t m_TotalSize = 0;
    size_t m_EntryCount = 0;
    size_t m_Alignment = 4;
    Entry m_Entries[kMaxEntries];
};
