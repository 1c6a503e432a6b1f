#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

// The one buffer that holds the bytes of every asynchronous texture upload in flight. Ranges are
// handed out contiguously from the write position and given back in the order they were taken
// (uploads finish in the order their reads were issued); a range that does not fit before the end
// wraps to the start when the oldest range in use has left room there.
// Taking and giving back happen on the main thread; the positions are atomic because the
// file-reading thread fills the ranges meanwhile and tests watch them from other threads.
class AsyncUploadRingBuffer
{
public:
    // size is a power of two.
    explicit AsyncUploadRingBuffer(uint32_t size);
    ~AsyncUploadRingBuffer();
    AsyncUploadRingBuffer(const AsyncUploadRingBuffer&) = delete;
    AsyncUploadRingBuffer& operator=(const AsyncUploadRingBuffer&) = delete;

    // Null when the range does not fit now.
    uint8_t* Allocate(uint32_t size);
    // Gives back the oldest range in use (the one allocated first of those still out).
    void Free(const uint8_t* data, uint32_t size);

    uint32_t GetSize() const { return m_Size; }
    uint32_t GetUsedBytes() const { return m_Used.load(std::memory_order_acquire); }
    uint32_t GetWrapCount() const { return m_WrapCount; }

private:
    uint8_t* m_Data;
    uint32_t m_Size;
    std::atomic<uint32_t> m_Read{ 0 };
    std::atomic<uint32_t> m_Write{ 0 };
    std::atomic<uint32_t> m_Used{ 0 };
    // Where the data before a wrap stopped; the size while nothing wrapped.
    uint32_t m_EndMark;
    uint32_t m_WrapCount = 0;
};
