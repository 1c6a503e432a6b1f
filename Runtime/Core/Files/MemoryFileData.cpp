/*
 * Holds the bytes behind memory files in three forms: one contiguous allocation or view, a sparse
 * list of equal blocks, and a stream that drops its oldest blocks. Stores are reference counted
 * and delete themselves on the last Release. Each keeps its bytes and sizes under its own mutex,
 * which a successful LockContiguous leaves locked until UnlockContiguous. The stream form also has
 * a semaphore, with which a reader that releases blocks can hold back a writer that runs too far
 * ahead.
 */
#include "Runtime/Core/Files/MemoryFileData.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"

void MemoryFileData::Release()
{
    if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
    {
        // Copied first, since the member belongs to the object being destroyed.
        const MemoryLabel label = m_Label;
        QUORL_DELETE(this, label);
    }
}

// ---- SingleBlockMemoryFileData

SingleBlockMemoryFileData::SingleBlockMemoryFileData(MemoryLabel label, void* bytes, uint64_t length, bool takeOwnership)
    : MemoryFileData(label)
{
    // Given bytes count as content at once. A length without bytes only reserves capacity, and the
    // size stays 0.
    if (bytes != nullptr)
    {
        m_Data = static_cast<uint8_t*>(bytes);
        m_Size = length;
        m_Capacity = length;
        m_Owns = takeOwnership;
    }
    else if (length != 0)
    {
        Reserve(length);
    }
}

SingleBlockMemoryFileData::~SingleBlockMemoryFileData()
{
    if (m_Owns && m_Data != nullptr)
        QUORL_FREE(GetLabel(), m_Data);
}

// Grows owned bytes (a view is copied into owned bytes first).
void SingleBlockMemoryFileData::Reserve(uint64_t capacity)
{
    if (capacity <= m_Capacity && m_Owns)
        return;
    // Never below the present capacity, so that turning a view into owned bytes cannot lose
    // content.
    capacity = std::max(capacity, m_Capacity);
    uint8_t* grown = static_cast<uint8_t*>(QUORL_MALLOC(GetLabel(), capacity));
    if (m_Size != 0)
        std::memcpy(grown, m_Data, m_Size);
    // A view's old bytes belong to someone else and are left alone. From here on, writes no longer
    // reach that outside buffer.
    if (m_Owns && m_Data != nullptr)
        QUORL_FREE(GetLabel(), m_Data);
    m_Data = grown;
    m_Capacity = capacity;
    m_Owns = true;
}

bool SingleBlockMemoryFileData::LockContiguous(void** bytes)
{
    // Stays locked on return even when the store is empty and the pointer is null, so each call
    // needs its UnlockContiguous. Other threads wait until then.
    m_Mutex.Lock();
    *bytes = m_Size == 0 ? nullptr : m_Data;
    return true;
}

void SingleBlockMemoryFileData::UnlockContiguous(void*)
{
    m_Mutex.Unlock();
}

uint64_t SingleBlockMemoryFileData::Read(uint64_t position, uint64_t count, void* destination)
{
    ScopedMutexLock lock(m_Mutex);
    if (position >= m_Size)
        return 0;
    count = std::min(count, m_Size - position);
    std::memcpy(destination, m_Data + position, count);
    return count;
}

uint64_t SingleBlockMemoryFileData::Write(uint64_t position, uint64_t count, const void* source)
{
    ScopedMutexLock lock(m_Mutex);
    if (!m_Owns)
    {
        // A view never grows: what does not fit is not taken.
        if (position >= m_Capacity)
            return 0;
        count = std::min(count, m_Capacity - position);
    }
    const uint64_t end = position + count;
    // Doubling keeps many small appends from copying each time: at capacity 100, a write ending at
    // 120 reserves 200, and one ending at 500 reserves 500.
    if (end > m_Capacity)
        Reserve(std::max(end, 2 * m_Capacity));
    // A write past the end leaves no uninitialised gap.
    if (position > m_Size)
        std::memset(m_Data + m_Size, 0, position - m_Size);
    std::memcpy(m_Data + position, source, count);
    m_Size = std::max(m_Size, end);
    return count;
}

void SingleBlockMemoryFileData::SetSize(uint64_t size)
{
    ScopedMutexLock lock(m_Mutex);
    // Unlike Write, this can outgrow a view: Reserve then moves the content into owned bytes.
    if (size > m_Capacity)
        Reserve(size);
    if (size > m_Size)
        std::memset(m_Data + m_Size, 0, size - m_Size);
    m_Size = size;
}

uint64_t SingleBlockMemoryFileData::GetSize()
{
    ScopedMutexLock lock(m_Mutex);
    return m_Size;
}

// ---- MultiBlocksMemoryFileData

MultiBlocksMemoryFileData::MultiBlocksMemoryFileData(MemoryLabel label, uint64_t blockSize)
    : MemoryFileData(label)
    , m_BlockSize(blockSize)
{
}

MultiBlocksMemoryFileData::~MultiBlocksMemoryFileData()
{
    for (uint8_t* block : m_Blocks)
    {
        if (block != nullptr)
            QUORL_FREE(GetLabel(), block);
    }
}

bool MultiBlocksMemoryFileData::LockContiguous(void** bytes)
{
    m_Mutex.Lock();
    if (m_Size == 0)
        *bytes = nullptr;
    else if (m_Size <= m_BlockSize)
        *bytes = BlockForWrite(0);
    else
    {
        *bytes = QUORL_MALLOC(GetLabel(), m_Size);
        // Read locks m_Mutex again on this thread, so the mutex has to allow nested locking. The
        // caller gets a copy here, and changes made to it do not reach the blocks, whereas content
        // that fits one block is handed out directly.
        Read(0, m_Size, *bytes);
    }
    return true;
}

void MultiBlocksMemoryFileData::UnlockContiguous(void* bytes)
{
    // The same size test as in LockContiguous tells a temporary copy from a real block. It holds
    // because the mutex kept other threads from changing m_Size in between.
    if (m_Size > m_BlockSize && bytes != nullptr)
        QUORL_FREE(GetLabel(), bytes);
    m_Mutex.Unlock();
}

// Blocks are cleared when allocated, so unwritten bytes inside them read as zeros.
uint8_t* MultiBlocksMemoryFileData::BlockForWrite(size_t index)
{
    // The index needs a slot in m_Blocks already; Write resizes the list before it calls this.
    if (m_Blocks[index] == nullptr)
        m_Blocks[index] = static_cast<uint8_t*>(QUORL_CALLOC(GetLabel(), 1, m_BlockSize));
    return m_Blocks[index];
}

uint64_t MultiBlocksMemoryFileData::Read(uint64_t position, uint64_t count, void* destination)
{
    ScopedMutexLock lock(m_Mutex);
    if (position >= m_Size)
        return 0;
    count = std::min(count, m_Size - position);
    uint8_t* out = static_cast<uint8_t*>(destination);
    uint64_t done = 0;
    while (done < count)
    {
        const uint64_t index = (position + done) / m_BlockSize;
        if (index >= m_Blocks.size())
            break;
        const uint64_t offset = (position + done) % m_BlockSize;
        const uint64_t piece = std::min(count - done, m_BlockSize - offset);
        // A null slot is a block that was never written or was cut off, and it reads as zeros
        // without being allocated.
        if (m_Blocks[index] != nullptr)
            std::memcpy(out + done, m_Blocks[index] + offset, piece);
        else
            std::memset(out + done, 0, piece);
        done += piece;
    }
    return done;
}

uint64_t MultiBlocksMemoryFileData::Write(uint64_t position, uint64_t count, const void* source)
{
    ScopedMutexLock lock(m_Mutex);
    if (count == 0)
        return 0;
    // With 100-byte blocks, a write ending at 250 needs 3 slots. One ending exactly at 200 also
    // gets 3, and the spare slot stays null and costs no block.
    const size_t neededBlocks = size_t((position + count) / m_BlockSize + 1);
    if (m_Blocks.size() < neededBlocks)
        m_Blocks.resize(neededBlocks, nullptr);
    const uint8_t* in = static_cast<const uint8_t*>(source);
    uint64_t done = 0;
    while (done < count)
    {
        const uint64_t offset = (position + done) % m_BlockSize;
        const uint64_t piece = std::min(count - done, m_BlockSize - offset);
        std::memcpy(BlockForWrite(size_t((position + done) / m_BlockSize)) + offset, in + done, piece);
        done += piece;
    }
    m_Size = std::max(m_Size, position + done);
    return done;
}

void MultiBlocksMemoryFileData::SetSize(uint64_t size)
{
    ScopedMutexLock lock(m_Mutex);
    // Rounded up so that a partly used block is kept. Shrinking to 250 with 100-byte blocks keeps
    // 3, and bytes 50 to 99 of the third are cleared below. A nonzero tail also means that
    // keptBlocks is at least 1.
    const size_t keptBlocks = size_t((size + m_BlockSize - 1) / m_BlockSize);
    for (size_t i = keptBlocks; i < m_Blocks.size(); ++i)
    {
        if (m_Blocks[i] != nullptr)
            QUORL_FREE(GetLabel(), m_Blocks[i]);
        m_Blocks[i] = nullptr;
    }
    // Clear the cut-off tail of the last kept block, so that growing again shows zeros.
    const uint64_t tail = size % m_BlockSize;
    if (size < m_Size && tail != 0 && keptBlocks <= m_Blocks.size() && m_Blocks[keptBlocks - 1] != nullptr)
        std::memset(m_Blocks[keptBlocks - 1] + tail, 0, m_BlockSize - tail);
    m_Size = size;
}

uint64_t MultiBlocksMemoryFileData::GetSize()
{
    ScopedMutexLock lock(m_Mutex);
    return m_Size;
}

// ---- RingBufferMemoryFileData

namespace
{
// With 100-byte blocks, a writer under back pressure still goes on at 700 held bytes and waits
// from 701.
const uint64_t kRingBufferHeldBlocksBeforeWait = 7;
}

RingBufferMemoryFileData::RingBufferMemoryFileData(MemoryLabel label, uint64_t blockSize)
    : MemoryFileData(label)
    , m_BlockSize(blockSize)
{
}

RingBufferMemoryFileData::~RingBufferMemoryFileData()
{
    m_Closing = true;
    m_BackPressure = false;
    m_Semaphore.Signal();
    for (uint8_t* block : m_HeldBlocks)
        QUORL_FREE(GetLabel(), block);
    for (uint8_t* block : m_FreeBlocks)
        QUORL_FREE(GetLabel(), block);
}

// The content lies in separate blocks that get recycled, so no contiguous view is offered. The
// mutex is not taken.
bool RingBufferMemoryFileData::LockContiguous(void** bytes)
{
    *bytes = nullptr;
    return false;
}

uint8_t* RingBufferMemoryFileData::BlockForWrite(size_t index)
{
    if (index < m_HeldBlocks.size())
        return m_HeldBlocks[index];
    uint8_t* block;
    if (!m_FreeBlocks.empty())
    {
        block = m_FreeBlocks.back();
        m_FreeBlocks.pop_back();
    }
    else
    {
        // Neither new nor recycled blocks are cleared. Read stops at m_HeldBytes, so stale bytes
        // beyond what was written stay out of reach.
        block = static_cast<uint8_t*>(QUORL_MALLOC(GetLabel(), m_BlockSize));
    }
    m_HeldBlocks.push_back(block);
    return block;
}

// Appends after the last held byte; position only decides whether the write is refused, which
// happens when it lies before the base.
uint64_t RingBufferMemoryFileData::Write(uint64_t position, uint64_t count, const void* source)
{
    const uint8_t* in = static_cast<const uint8_t*>(source);
    uint64_t done = 0;
    while (done < count)
    {
        bool mustWait;
        {
            ScopedMutexLock lock(m_Mutex);
            if (position < m_BasePosition)
                return done;
            mustWait = m_BackPressure && m_HeldBytes > kRingBufferHeldBlocksBeforeWait * m_BlockSize;
        }
        // The mutex is released before waiting, because ReleaseUpTo needs it to free the blocks
        // that the writer is waiting for.
        if (mustWait)
            m_Semaphore.WaitForSignal();

        ScopedMutexLock lock(m_Mutex);
        const uint64_t offset = m_HeldBytes % m_BlockSize;
        const uint64_t piece = std::min(count - done, m_BlockSize - offset);
        // On a block boundary the index equals the number of held blocks and a block is added;
        // otherwise the last one is filled further.
        std::memcpy(BlockForWrite(size_t(m_HeldBytes / m_BlockSize)) + offset, in + done, piece);
        m_HeldBytes += piece;
        done += piece;
    }
    return done;
}

uint64_t RingBufferMemoryFileData::Read(uint64_t position, uint64_t count, void* destination)
{
    ScopedMutexLock lock(m_Mutex);
    // Zero means either that the bytes were already released or that they are not written yet.
    // GetBasePosition tells the two apart.
    if (position < m_BasePosition || count == 0)
        return 0;
    const uint64_t end = m_BasePosition + m_HeldBytes;
    if (position >= end)
        return 0;
    count = std::min(count, end - position);
    uint8_t* out = static_cast<uint8_t*>(destination);
    for (uint64_t done = 0; done < count;)
    {
        // Blocks are indexed from the base. With base 200 and 100-byte blocks, position 350 is
        // relative 150, which is held block 1 at offset 50. Reading releases nothing; that takes
        // ReleaseUpTo.
        const uint64_t relative = position + done - m_BasePosition;
        const uint64_t offset = relative % m_BlockSize;
        const uint64_t piece = std::min(count - done, m_BlockSize - offset);
        std::memcpy(out + done, m_HeldBlocks[size_t(relative / m_BlockSize)] + offset, piece);
        done += piece;
    }
    return count;
}

uint64_t RingBufferMemoryFileData::GetSize()
{
    ScopedMutexLock lock(m_Mutex);
    // Counts the released bytes too, so the size does not fall when blocks are dropped: base 300
    // with 250 held gives 550.
    return m_BasePosition + m_HeldBytes;
}

uint64_t RingBufferMemoryFileData::GetBasePosition()
{
    ScopedMutexLock lock(m_Mutex);
    return m_BasePosition;
}

void RingBufferMemoryFileData::ReleaseUpTo(uint64_t position)
{
    bool released = false;
    {
        ScopedMutexLock lock(m_Mutex);
        // Only full blocks go, so the one being written stays. The comparison is strict: from base
        // 0 with 100-byte blocks, position 200 frees one block and keeps the one that ends exactly
        // at 200.
        while (!m_HeldBlocks.empty() && m_HeldBytes >= m_BlockSize && m_BasePosition + m_BlockSize < position)
        {
            m_FreeBlocks.push_back(m_HeldBlocks.front());
            m_HeldBlocks.erase(m_HeldBlocks.begin());
            m_BasePosition += m_BlockSize;
            m_HeldBytes -= m_BlockSize;
            released = true;
        }
    }
    if (released && m_BackPressure)
        m_Semaphore.Signal();
}

void RingBufferMemoryFileData::SetBackPressure(bool on)
{
    if (on)
    {
        // Drops signals left from earlier, which would let a writer through without a release.
        m_Semaphore.Reset();
        if (!m_Closing)
            m_BackPressure = true;
    }
    else
    {
        // Cleared before the signal, so that a woken writer finds no reason to wait again on its
        // next piece.
        m_BackPressure = false;
        m_Semaphore.Signal();
    }
}
