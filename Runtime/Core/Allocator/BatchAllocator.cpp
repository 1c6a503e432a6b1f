/*
 * Lays arrays out as offsets first and turns them into addresses once the single block exists: Add
 * only accumulates sizes, and Commit allocates and patches the slots.
 */
#include "Runtime/Core/Allocator/BatchAllocator.h"

#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"

int BatchAllocator::Add(uintptr_t slot, int parentIndex, size_t elementSize, size_t count, size_t alignment)
{
    if (m_EntryCount >= kMaxEntries)
    {
        ErrorString("BatchAllocator holds at most 32 arrays");
        return -1;
    }
    Entry& entry = m_Entries[m_EntryCount];
    entry.parentIndex = parentIndex;
    entry.size = elementSize * count;
    entry.offset = AlignSize(m_TotalSize, alignment);
    entry.slot = slot;
    m_TotalSize = entry.offset + entry.size;
    // For powers of two, OR-ing the masks keeps the larger alignment: 4 and 16 give (3 | 15) + 1 =
    // 16.
    m_Alignment = ((m_Alignment - 1) | (alignment - 1)) + 1;
    return static_cast<int>(m_EntryCount++);
}

void* BatchAllocator::Commit(MemoryLabel label)
{
    char* block = static_cast<char*>(AllocateMemory(m_TotalSize, m_Alignment, label, kAllocateOptionNone, __FILE__, __LINE__));
    if (block == nullptr)
        return nullptr;
    for (size_t i = 0; i < m_EntryCount; ++i)
    {
        const Entry& entry = m_Entries[i];
        // A child's slot lies in its parent's array inside the new block, so its address comes
        // from the parent's offset plus the slot's own.
        uintptr_t slotAddress = entry.parentIndex == -1 ? entry.slot
                                                         : reinterpret_cast<uintptr_t>(block + m_Entries[entry.parentIndex].offset) + entry.slot;
        *reinterpret_cast<char**>(slotAddress) = block + entry.offset;
    }
    return block;
}
