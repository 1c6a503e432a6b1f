/*
 * A byte stream with separate read and write positions over one buffer, so data written to an
 * owned buffer can be read back from its start. Whether the constructor was given null decides
 * ownership, and with it growth, the readable size and who frees the memory.
 */
#include "Runtime/Physics/MemoryStream.h"

#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"

namespace
{
constexpr uint32_t kBufferAlignment = 16;
constexpr uint32_t kSmallGrowth = 4096;

uint8_t* AllocateBuffer(uint32_t size)
{
    return static_cast<uint8_t*>(QUORL_MALLOC_ALIGNED(kMemPhysics, size, kBufferAlignment));
}
}

MemoryStream::MemoryStream(uint8_t* data, uint32_t length)
    : m_OwnsBuffer(data == nullptr)
    , m_Capacity(length)
    , m_Buffer(data != nullptr ? data : (length > 0 ? AllocateBuffer(length) : nullptr))
{
}

MemoryStream::~MemoryStream()
{
    if (m_OwnsBuffer && m_Buffer != nullptr)
        QUORL_FREE(kMemPhysics, m_Buffer);
}

uint32_t MemoryStream::write(const void* source, uint32_t count)
{
    // A wrapped buffer belongs to the caller, so writes to it report zero bytes.
    if (!m_OwnsBuffer)
        return 0;
    if (m_WrittenSize + count >= m_Capacity)
    {
        // The growth is never smaller than count, so one step is enough: 100 bytes add 4096, 5000
        // bytes add 10000.
        const uint32_t growth = count < kSmallGrowth + 1 ? kSmallGrowth : 2 * count;
        uint8_t* grown = AllocateBuffer(m_Capacity + growth);
        if (m_WrittenSize > 0)
            std::memcpy(grown, m_Buffer, m_WrittenSize);
        if (m_Buffer != nullptr)
            QUORL_FREE(kMemPhysics, m_Buffer);
        m_Buffer = grown;
        m_Capacity += growth;
    }
    std::memcpy(m_Buffer + m_WrittenSize, source, count);
    m_WrittenSize += count;
    return count;
}

// An owned buffer answers only what was written to it: the bytes past that were never set.
uint32_t MemoryStream::read(void* destination, uint32_t count)
{
    const uint32_t readable = GetReadableSize();
    const uint32_t available = readable > m_ReadPosition ? readable - m_ReadPosition : 0;
    // Reads past the end are shortened, and the return value tells the caller how many bytes
    // arrived.
    if (count > available)
        count = available;
    if (count > 0)
        std::memcpy(destination, m_Buffer + m_ReadPosition, count);
    m_ReadPosition += count;
    return count;
}
