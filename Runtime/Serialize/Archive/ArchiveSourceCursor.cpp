/*
 * Decodes archive fields from a source at a running position. The integer reads fetch their bytes
 * through ReadBytes, which moves the position only when all of them came; ReadString scans ahead
 * in chunks for the terminator.
 */
#include "Runtime/Serialize/Archive/ArchiveSourceCursor.h"

#include <cstring>

namespace
{
template<class T>
T FromBigEndian(const unsigned char* bytes)
{
    T value = 0;
    // The first byte ends up highest: 0x01 0x02 gives 1 * 256 + 2 = 258.
    for (size_t i = 0; i < sizeof(T); ++i)
        value = static_cast<T>((value << 8) | bytes[i]);
    return value;
}
}

uint64_t ArchiveSourceCursor::GetRemaining() const
{
    uint64_t available = m_Source.GetAvailableSize();
    // A position past the end counts as 0 bytes left, not as a wrapped difference.
    return available > m_Position ? available - m_Position : 0;
}

bool ArchiveSourceCursor::ReadBytes(void* buffer, uint64_t size)
{
    uint64_t read = 0;
    if (!m_Source.ReadAt(m_Position, size, buffer, read) || read != size)
        return false;
    m_Position += size;
    return true;
}

bool ArchiveSourceCursor::ReadU16(uint16_t& value)
{
    unsigned char bytes[2];
    if (!ReadBytes(bytes, sizeof(bytes)))
        return false;
    value = FromBigEndian<uint16_t>(bytes);
    return true;
}

bool ArchiveSourceCursor::ReadU32(uint32_t& value)
{
    unsigned char bytes[4];
    if (!ReadBytes(bytes, sizeof(bytes)))
        return false;
    value = FromBigEndian<uint32_t>(bytes);
    return true;
}

bool ArchiveSourceCursor::ReadU64(uint64_t& value)
{
    unsigned char bytes[8];
    if (!ReadBytes(bytes, sizeof(bytes)))
        return false;
    value = FromBigEndian<uint64_t>(bytes);
    return true;
}

bool ArchiveSourceCursor::ReadString(std::string& value)
{
    value.clear();
    char chunk[64];
    while (value.size() <= kMaxStringLength)
    {
        uint64_t read = 0;
        // The chunk may reach beyond the string, and near the end of the source fewer than 64
        // bytes come back; only none at all is a failure.
        if (!m_Source.ReadAt(m_Position, sizeof(chunk), chunk, read) || read == 0)
            return false;
        const void* end = std::memchr(chunk, 0, read);
        if (end != nullptr)
        {
            size_t length = static_cast<size_t>(static_cast<const char*>(end) - chunk);
            value.append(chunk, length);
            // Steps over the terminator but not over the rest of the chunk: "abc" read at position
            // 10 leaves 14.
            m_Position += length + 1;
            return true;
        }
        value.append(chunk, read);
        m_Position += read;
    }
    return false;
}
