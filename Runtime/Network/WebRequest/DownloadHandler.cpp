/*
 * Frees a handler when its last reference goes, and implements the sink that keeps a body in
 * memory. OnContentLength reserves ahead and ReceiveData appends, both under the mutex; both then
 * publish sizes through atomics, which the progress getters read without the lock.
 */
#include "Runtime/Network/WebRequest/DownloadHandler.h"

#include <algorithm>

#include "Runtime/Core/Allocator/MemoryManager.h"

void DownloadHandler::Release()
{
    if (DropReference())
        QUORL_DELETE(this, kMemWebRequest);
}

DownloadHandlerBuffer::DownloadHandlerBuffer() : m_Data(kMemWebRequest) {}

size_t DownloadHandlerBuffer::ReceiveData(const uint8_t* bytes, size_t length)
{
    std::lock_guard<std::mutex> lock(m_PartialDataMutex);
    const size_t size = m_Data.size();
    // Growth at least doubles the capacity, so many small chunks cost few moves: 100 bytes held at
    // capacity 100 plus 10 more reserves 200.
    if (size + length > m_Data.capacity())
        m_Data.reserve(std::max(size + length, 2 * m_Data.capacity()));
    m_Data.resize_uninitialized(size + length);
    std::copy(bytes, bytes + length, m_Data.data() + size);
    m_Capacity.store(m_Data.capacity(), std::memory_order_relaxed);
    m_Size.store(m_Data.size(), std::memory_order_relaxed);
    AddReceivedBytes(length);
    return length;
}

void DownloadHandlerBuffer::OnContentLength(uint64_t announcedLength)
{
    m_ExpectedLength.store(announcedLength, std::memory_order_relaxed);
    std::lock_guard<std::mutex> lock(m_PartialDataMutex);
    // With nothing stored yet, an announced 100 MiB reserves 16 MiB, while 1 MiB is reserved
    // whole.
    const uint64_t reserve = std::min<uint64_t>(announcedLength, m_Data.size() + kMaxReserveAhead);
    if (reserve > m_Data.capacity())
        m_Data.reserve(static_cast<size_t>(reserve));
    m_Capacity.store(m_Data.capacity(), std::memory_order_relaxed);
}

uint64_t DownloadHandlerBuffer::GetExpectedSize() const
{
    // Without an announced length the capacity stands in, so progress is then only an estimate.
    return std::max(m_ExpectedLength.load(std::memory_order_relaxed), m_Capacity.load(std::memory_order_relaxed));
}

float DownloadHandlerBuffer::GetProgress() const
{
    if (IsDone())
        return 1.0f;
    const uint64_t expected = GetExpectedSize();
    if (expected == 0)
        return 0.0f;
    return std::min(1.0f, static_cast<float>(static_cast<double>(GetDataSize()) / static_cast<double>(expected)));
}
