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

// A request outside the window: the window is refilled with the request's page when the request
// lies inside one page, else the request is read straight from the file.
size_t QuorlGeoStream::ReadThroughFile(void* destination, size_t elementSize, size_t count)
{
    const uint64_t length = static_cast<uint64_t>(elementSize) * count;
    if (length == 0)
        return 0;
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
    if (WindowHolds(m_Position, length))
    {
        CopyFromWindow(destination, length);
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
