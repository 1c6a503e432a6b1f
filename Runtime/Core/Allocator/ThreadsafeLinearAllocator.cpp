#include "Runtime/Core/Allocator/ThreadsafeLinearAllocator.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "Runtime/Core/Allocator/AllocationRouter.h"
#include "Runtime/Core/Allocator/LowLevelAllocator.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
constexpr uint64_t kLiveMarker = 0xD06F00D;
constexpr uint64_t kFreedMarker = 0xDCDCDCD;
constexpr uint64_t kOverflowBit = 1u << 8;
constexpr size_t kHeaderSize = 16;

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

ThreadsafeLinearAllocator::ThreadsafeLinearAllocator(int blockSize, int maxBlockCount, const char* name, AllocationRouter& router)
    : BaseAllocator(name), m_BlockSize(blockSize), m_MaxBlockCount(std::clamp(maxBlockCount, 0, 256)), m_Router(router)
{
    m_Blocks = static_cast<Block*>(LowLevelAllocator::Malloc(sizeof(Block) * m_MaxBlockCount));
    if (m_Blocks == nullptr)
        m_MaxBlockCount = 0;
    SelectBlock();
}

ThreadsafeLinearAllocator::~ThreadsafeLinearAllocator()
{
    ScopedMutexLock lock(m_Mutex);
    for (int i = 0; i < m_BlockCount.load(); ++i)
        LowLevelAllocator::Free(m_Blocks[i].memory, m_BlockSize);
    LowLevelAllocator::Free(m_Blocks, sizeof(Block) * m_MaxBlockCount);
}

// A thread that read the current index just before the block was retired may still add to it;
// the exchange keeps such an allocation's reference (and the room it took) instead of wiping it.
bool ThreadsafeLinearAllocator::Block::ResetIfUnreferenced()
{
    uint64_t seen = usage.load();
    while (ReferencesOf(seen) == 0)
        if (usage.compare_exchange_weak(seen, 0))
            return true;
    return false;
}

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
    Block* block = new (&m_Blocks[count]) Block();
    block->memory = memory;
    m_BlockCount.store(count + 1);
    m_CurrentBlock.store(count);
    return true;
}

void* ThreadsafeLinearAllocator::WriteHeader(char* raw, size_t size, int alignment, uint64_t blockBits)
{
    char* user = AlignPointer(raw + kHeaderSize, alignment);
    uint64_t offset = static_cast<uint64_t>(user - raw);
    HeaderOf(user) = LinearHeader { size, blockBits | (offset << 9) | (kLiveMarker << 32) };
    return user;
}

void* ThreadsafeLinearAllocator::AllocateOverflow(size_t size, int alignment)
{
    size_t need = size + alignment + 15;
    m_OverflowCount.fetch_add(1);
    char* raw = static_cast<char*>(m_Router.Allocate(need, 16, kMemTempOverflow, kAllocateOptionNone, __FILE__, __LINE__));
    if (raw == nullptr)
    {
        m_OverflowCount.fetch_sub(1);
        return nullptr;
    }
    void* user = WriteHeader(raw, size, alignment, kOverflowBit);
    ScopedMutexLock lock(m_Mutex);
    m_OverflowBlocks.Insert(user);
    return user;
}

void* ThreadsafeLinearAllocator::Allocate(size_t size, int alignment)
{
    // The size check first keeps size + alignment from wrapping.
    if (size >= static_cast<size_t>(m_BlockSize) || size + alignment + 15 >= static_cast<size_t>(m_BlockSize))
        return AllocateOverflow(size, alignment);
    int32_t need = static_cast<int32_t>(size + alignment + 15);
    for (;;)
    {
        int current = m_CurrentBlock.load();
        if (current == -1)
            return AllocateOverflow(size, alignment);
        Block& block = m_Blocks[current];
        int32_t used = Block::UsedOf(block.usage.fetch_add(Block::kOneReference | static_cast<uint64_t>(need))) + need;
        if (used <= m_BlockSize)
            return WriteHeader(block.memory + used - need, size, alignment, static_cast<uint64_t>(current));
        block.usage.fetch_sub(Block::kOneReference);

        ScopedMutexLock lock(m_Mutex);
        if (m_CurrentBlock.load() == current && !SelectBlock() && m_CurrentBlock.compare_exchange_strong(current, -1))
            return AllocateOverflow(size, alignment);
    }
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
    header.tag = WithMarker(tag, kFreedMarker);
    if ((tag & kOverflowBit) != 0)
    {
        {
            ScopedMutexLock lock(m_Mutex);
            m_OverflowBlocks.Remove(pointer);
        }
        m_Router.Deallocate(static_cast<char*>(pointer) - OffsetOf(tag), kMemTempOverflow);
        m_OverflowCount.fetch_sub(1);
        return;
    }
    int index = BlockIndexOf(tag);
    if (Block::ReferencesOf(m_Blocks[index].usage.fetch_sub(Block::kOneReference)) != 1 || m_CurrentBlock.load() != -1)
        return;
    // Every block was full; this one just became free, so allocations may use it again at once.
    ScopedMutexLock lock(m_Mutex);
    if (m_CurrentBlock.load() == -1 && m_Blocks[index].ResetIfUnreferenced())
        m_CurrentBlock.store(index);
}

bool ThreadsafeLinearAllocator::TryDeallocate(void* pointer)
{
    Deallocate(pointer);
    return true;
}

void* ThreadsafeLinearAllocator::Reallocate(void* pointer, size_t size, int alignment)
{
    if (pointer == nullptr)
        return Allocate(size, alignment);
    size_t oldSize = HeaderOf(pointer).size;
    if (oldSize >= size && IsAligned(pointer, alignment))
        return pointer;
    void* moved = Allocate(size, alignment);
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

size_t ThreadsafeLinearAllocator::GetAllocatedMemorySize() const
{
    size_t total = 0;
    int count = m_BlockCount.load();
    for (int i = 0; i < count; ++i)
    {
        const uint64_t usage = m_Blocks[i].usage.load();
        if (Block::ReferencesOf(usage) != 0)
            total += static_cast<size_t>(std::min(Block::UsedOf(usage), m_BlockSize));
    }
    return total;
}

size_t ThreadsafeLinearAllocator::GetReservedMemorySize() const { return static_cast<size_t>(m_BlockSize) * m_BlockCount.load(); }

void ThreadsafeLinearAllocator::FrameMaintenance(bool cleanup)
{
    if (!cleanup)
        return;
    int count = m_BlockCount.load();
    for (int i = 0; i < count; ++i)
        if (m_Blocks[i].References() != 0)
        {
            PostLogMessage("There are remaining Allocations on the JobTempAlloc. This is a leak, and will impact performance", 0, __FILE__, __LINE__, kLogModeError);
            return;
        }
}
