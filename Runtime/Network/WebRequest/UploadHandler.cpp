/*
 * Implements the upload handler that serves a private copy of a byte array, handing it out from a
 * read position that Read advances and the progress is derived from.
 */
#include "Runtime/Network/WebRequest/UploadHandler.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"

void UploadHandler::Release()
{
    if (DropReference())
        QUORL_DELETE(this, kMemWebRequest);
}

UploadHandlerRaw::UploadHandlerRaw(const void* bytes, size_t length)
{
    // An empty array leaves the handler without data, so Read returns kNoData and not 0, and the
    // transport's Send fails.
    if (bytes == nullptr || length == 0)
        return;
    m_Data = static_cast<uint8_t*>(QUORL_MALLOC(kMemWebRequest, length));
    std::memcpy(m_Data, bytes, length);
    m_Length = length;
}

UploadHandlerRaw::~UploadHandlerRaw()
{
    if (m_Data != nullptr)
        QUORL_FREE(kMemWebRequest, m_Data);
}

uint32_t UploadHandlerRaw::Read(void* destination, size_t size, size_t count)
{
    if (m_Data == nullptr || m_Length == 0)
        return kNoData;
    const uint64_t position = GetPosition();
    if (position >= m_Length)
        return 0;
    // Clamped to what is left: with 10 bytes, position 8 and 4 requested, 2 are copied and the
    // next call returns 0.
    const uint64_t length = std::min<uint64_t>(static_cast<uint64_t>(size) * count, m_Length - position);
    std::memcpy(destination, m_Data + position, length);
    m_Position.store(position + length, std::memory_order_relaxed);
    return static_cast<uint32_t>(length);
}

uint64_t UploadHandlerRaw::GetBytesRemaining() const
{
    const uint64_t position = GetPosition();
    return position < m_Length ? m_Length - position : 0;
}

float UploadHandlerRaw::GetProgress() const
{
    // Avoids dividing zero by zero.
    if (m_Length == 0)
        return 1.0f;
    return static_cast<float>(static_cast<double>(GetPosition()) / static_cast<double>(m_Length));
}
