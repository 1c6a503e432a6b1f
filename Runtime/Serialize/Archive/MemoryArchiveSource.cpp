/*
 * Copies out of the caller's memory, clamping each read to the bytes left; a read at the end
 * succeeds with 0 bytes.
 */
#include "Runtime/Serialize/Archive/MemoryArchiveSource.h"

#include <cstring>

bool MemoryArchiveSource::ReadAt(uint64_t position, uint64_t size, void* buffer, uint64_t& read)
{
    read = 0;
    if (position >= m_Size)
        return true;
    read = size < m_Size - position ? size : m_Size - position;
    if (read == 0)
        return true;
    std::memcpy(buffer, m_Data + position, read);
    return true;
}
