/*
 * Hands out contiguous byte ranges from one aligned block and takes them back in allocation order.
 * Allocate advances the write position and Free the read position, while the used count tells an
 * empty ring from a full one when both positions meet.
 */
#include "Runtime/GfxDevice/AsyncUploadRingBuffer.h"

#include "Runtime/Core/Allocator/MemoryManager.h"

namespace
{
constexpr size_t kRingAlignment = 16;
}

AsyncUploadRingBuffer::AsyncUploadRingBuffer(uint32_t size)
    : m_Data(static_cast<uint8_t*>(QUORL_MALLOC_ALIGNED(kMemGfxDevice, size, kRingAlignment))), m_Size(size), m_EndMark(size)
{
}

AsyncUploadRingBuffer::~AsyncUploadRingBuffer()
{
    QUORL_FREE(kMemGfxDevice, m_Data);
}

uint8_t* AsyncUploadRingBuffer::Allocate(uint32_t size)
{
    if (size == 0 || size > m_Size)
        return nullptr;
    const uint32_t used = m_Used.load(std::memory_order_acquire);
    uint32_t read = m_Read.load(std::memory_order_acquire);
    uint32_t write = m_Write.load(std::memory_order_acquire);
    if (used == 0)
    {
        // Nothing in use: start over at the front, where the largest range fits.
        read = write = 0;
        m_Read.store(0, std::memory_order_release);
        m_EndMark = m_Size;
    }
    // Equal positions with bytes still in use mean a full ring, which counts as wrapped and leaves
    // read - write at 0.
    const bool wrapped = write < read || (write == read && used != 0);
    uint32_t start;
    if (wrapped)
    {
        if (size > read - write)
            return nullptr;
        start = write;
    }
    else if (size <= m_Size - write)
        start = write;
    else if (size <= read)
    {
        // With 1024 bytes, read at 400 and write at 800, a request for 300 misses the 224 left at
        // the end and starts at 0.
        m_EndMark = write;
        ++m_WrapCount;
        start = 0;
    }
    else
        return nullptr;
    m_Write.store(start + size, std::memory_order_release);
    m_Used.fetch_add(size, std::memory_order_acq_rel);
    return m_Data + start;
}

void AsyncUploadRingBuffer::Free(const uint8_t* data, uint32_t size)
{
    const uint32_t start = uint32_t(data - m_Data);
    // The read position has now followed the data round the wrap.
    if (start == 0 && m_Read.load(std::memory_order_acquire) == m_EndMark)
        m_EndMark = m_Size;
    m_Read.store(start + size, std::memory_order_release);
    if (m_Used.fetch_sub(size, std::memory_order_acq_rel) == size)
    {
        m_Read.store(0, std::memory_order_release);
        m_Write.store(0, std::memory_order_release);
        m_EndMark = m_Size;
    }
}
