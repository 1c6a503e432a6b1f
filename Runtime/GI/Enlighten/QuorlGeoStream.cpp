#include "Runtime/GI/Enlighten/QuorlGeoStream.h"

#include <cstring>

#include "Runtime/Core/Files/FileAccessor.h"

// The GI files are only read.
size_t QuorlGeoStream::Write(const void*, size_t, size_t)
{
    m_Good = false;
    return 0;
}

bool QuorlGeoStream::SetPosition(uint64_t offset)
{
    m_Position = offset;
    return true;
}

bool QuorlGeoStream::WindowHolds(uint64_t position, uint64_t length) const
{
    return position >= m_WindowStart && length <= m_WindowLength && position - m_WindowStart <= m_WindowLength - length;
}

size_t QuorlGeoStream::Read(void* destination, size_t elementSize, size_t count)
{
    const uint64_t length = static_cast<uint64_t>(elementSize) * count;
    if (length == 0)
        return 0;
    if (!WindowHolds(m_Position, length))
    {
        const uint64_t page = m_Position / kWindowSize * kWindowSize;
        if (m_Position + length <= page + kWindowSize)
        {
            uint64_t read = 0;
            if (!m_Accessor->ReadAt(page, kWindowSize, m_Window, &read))
            {
                m_WindowLength = 0;
                m_Good = false;
                return 0;
            }
            m_WindowStart = page;
            m_WindowLength = read;
        }
    }
    if (WindowHolds(m_Position, length))
    {
        std::memcpy(destination, m_Window + (m_Position - m_WindowStart), length);
        m_Position += length;
        return count;
    }
    uint64_t read = 0;
    if (!m_Accessor->ReadAt(m_Position, length, destination, &read) || read < length)
    {
        m_Good = false;
        return static_cast<size_t>(read / elementSize);
    }
    m_Position += length;
    return count;
}
