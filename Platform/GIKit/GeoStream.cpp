/*
 * Provides the shared stream helpers and a memory stream whose reads and writes use one position.
 * Counts are in whole elements, as with fread, and a short read marks the memory stream as failed
 * for good.
 */
#include "Platform/GIKit/GeoStream.h"

#include <cstring>

namespace GIKit
{
bool IGeoStream::ReadRest(std::vector<uint8_t>& bytes)
{
    uint8_t chunk[4096];
    size_t got = 0;
    // Bytes are appended to what the caller passed in; a partly filled chunk marks the end.
    while ((got = Read(chunk, 1, sizeof(chunk))) > 0)
    {
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (got < sizeof(chunk))
            break;
    }
    return true;
}

bool StreamHoldsBytes(IGeoStream& stream, uint64_t length)
{
    if (length == 0)
        return true;
    const uint64_t start = stream.GetPosition();
    // A length that wraps the 64-bit offset cannot be present.
    if (start + length < start)
        return false;
    uint8_t last = 0;
    stream.SetPosition(start + length - 1);
    const bool present = stream.Read(&last, 1, 1) == 1;
    stream.SetPosition(start);
    return present;
}

size_t GeoMemoryStream::Write(const void* source, size_t elementSize, size_t count)
{
    const size_t length = elementSize * count;
    // Writing goes to the current position: it overwrites existing bytes and grows the buffer only
    // past its end.
    if (m_Position + length > m_Bytes.size())
        m_Bytes.resize(m_Position + length);
    if (length > 0)
        std::memcpy(m_Bytes.data() + m_Position, source, length);
    m_Position += length;
    return count;
}

size_t GeoMemoryStream::Read(void* destination, size_t elementSize, size_t count)
{
    const uint64_t length = static_cast<uint64_t>(elementSize) * count;
    if (length == 0)
        return 0;
    const uint64_t available = m_Position < m_Bytes.size() ? m_Bytes.size() - m_Position : 0;
    if (available < length)
    {
        m_Good = false;
        // With 10 bytes left, a request for three 4-byte elements copies two and returns 2. The
        // position does not move on a short read.
        const size_t whole = static_cast<size_t>(available / elementSize);
        // An empty stream has no bytes to point at, and memcpy needs a valid source even for none.
        if (whole != 0)
            std::memcpy(destination, m_Bytes.data() + m_Position, whole * elementSize);
        return whole;
    }
    std::memcpy(destination, m_Bytes.data() + m_Position, length);
    m_Position += length;
    return count;
}
}
