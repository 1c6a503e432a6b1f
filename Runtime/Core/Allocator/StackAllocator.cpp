#include "Runtime/Core/Allocator/StackAllocator.h"

#include <cstring>

#include "Runtime/Core/Allocator/AllocationRouter.h"
#include "Runtime/Core/Allocator/LowLevelAllocator.h"

namespace
{
constexpr size_t kOneMegabyte = 1024 * 1024;
}

StackAllocator::StackAllocator(size_t blockSize, MemoryLabel overflowLabel, const char* name, AllocationRouter& router)
    : BaseAllocator(name), m_BlockSize(blockSize), m_OverflowLabel(overflowLabel), m_Router(router)
{
    m_Block = static_cast<char*>(LowLevelAllocator::Malloc(blockSize));
    if (m_Block == nullptr)
        m_BlockSize = 0;
    m_ReservedBytes = m_BlockSize;
}

StackAllocator::~StackAllocator() { LowLevelAllocator::Free(m_Block, m_BlockSize); }

BaseAllocator* StackAllocator::OverflowAllocator() const { return m_Router.GetAllocatorForLabel(m_OverflowLabel); }

void* StackAllocator::AllocateOverflow(size_t size, int alignment)
{
    BaseAllocator* overflow = OverflowAllocator();
    void* result = overflow ? overflow->Allocate(size, std::max(alignment, 16)) : nullptr;
    if (result == nullptr)
        return nullptr;
    m_OverflowBytes += overflow->GetPtrSize(result);
    m_PeakOverflowBytes = std::max(m_PeakOverflowBytes, m_OverflowBytes);
    return result;
}

// Only blocks the overflow allocator really holds are released; anything else is not ours, and
// answering false lets the router look for its owner.
bool StackAllocator::FreeOverflow(void* pointer)
{
    BaseAllocator* overflow = OverflowAllocator();
    if (overflow == nullptr || !overflow->Contains(pointer))
        return false;
    m_OverflowBytes -= std::min(m_OverflowBytes, overflow->GetPtrSize(pointer));
    overflow->Deallocate(pointer);
    return true;
}

bool StackAllocator::CanResizeInPlace(char* pointer, size_t size, int alignment) const
{
    size_t oldSize = SizeOf(pointer);
    if (size > kMaxStackBlockSize || !(oldSize >= size || pointer == m_Top) || !IsAligned(pointer, alignment))
        return false;
    char* alignedEnd = AlignPointer(StackEnd(), alignment);
    size_t room = alignedEnd < m_Block + m_BlockSize ? static_cast<size_t>(m_Block + m_BlockSize - alignedEnd) : 0;
    return room + oldSize > size;
}

void* StackAllocator::Reallocate(void* pointer, size_t size, int alignment)
{
    if (pointer == nullptr)
        return Allocate(size, alignment);
    if (!InBlock(pointer))
        return ReallocateOverflow(pointer, size, alignment);
    char* user = static_cast<char*>(pointer);
    size_t oldSize = SizeOf(user);
    if (CanResizeInPlace(user, size, alignment))
    {
        HeaderOf(user).sizeAndFreed = static_cast<uint32_t>(size << 1) | (HeaderOf(user).sizeAndFreed & 1);
        RemoveUsed(oldSize);
        AddUsed(size);
        return user;
    }
    void* moved = Allocate(size, alignment);
    if (moved == nullptr)
        return nullptr;
    std::memcpy(moved, user, std::min(oldSize, size));
    TryDeallocate(user);
    return moved;
}

void* StackAllocator::ReallocateOverflow(void* pointer, size_t size, int alignment)
{
    BaseAllocator* overflow = OverflowAllocator();
    size_t oldSize = overflow->GetPtrSize(pointer);
    void* result = overflow->Reallocate(pointer, size, std::max(alignment, 16));
    if (result == nullptr)
        return nullptr;
    m_OverflowBytes = m_OverflowBytes - std::min(m_OverflowBytes, oldSize) + overflow->GetPtrSize(result);
    m_PeakOverflowBytes = std::max(m_PeakOverflowBytes, m_OverflowBytes);
    return result;
}

bool StackAllocator::Contains(const void* pointer)
{
    if (pointer == nullptr)
        return false;
    if (pointer == m_Top || (m_Top != nullptr && InBlock(pointer)))
        return true;
    BaseAllocator* overflow = OverflowAllocator();
    return overflow != nullptr && overflow->Contains(pointer);
}

size_t StackAllocator::GetPtrSize(const void* pointer)
{
    if (InBlock(pointer))
        return SizeOf(pointer);
    BaseAllocator* overflow = OverflowAllocator();
    return overflow != nullptr ? overflow->GetPtrSize(pointer) : 0;
}

size_t StackAllocator::GrownBlockSize(size_t blockSize, size_t peakOverflow)
{
    size_t target = blockSize + peakOverflow;
    size_t size = 1;
    while (size < target)
        size = size <= kOneMegabyte ? size * 2 : size + kOneMegabyte;
    return size;
}

void StackAllocator::FrameMaintenance(bool)
{
    if (m_Top != nullptr || m_OverflowBytes != 0 || m_PeakOverflowBytes == 0)
        return;
    size_t grownSize = GrownBlockSize(m_BlockSize, m_PeakOverflowBytes);
    char* grown = static_cast<char*>(LowLevelAllocator::Malloc(grownSize));
    if (grown == nullptr)
        return;
    LowLevelAllocator::Free(m_Block, m_BlockSize);
    m_Block = grown;
    m_BlockSize = grownSize;
    m_ReservedBytes = grownSize;
    m_OverflowBytes = 0;
    m_PeakOverflowBytes = 0;
}
