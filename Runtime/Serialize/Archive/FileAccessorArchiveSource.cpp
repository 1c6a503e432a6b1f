#include "Runtime/Serialize/Archive/FileAccessorArchiveSource.h"

#include <algorithm>

bool FileAccessorArchiveSource::Open()
{
    if (m_File.IsOpen())
        return true;
    FileEntry entry(m_Path);
    if (entry.IsDirectory() || !m_File.Open(entry, kFileOpenRead, kFileOpenFlagNone))
    {
        Close();
        return false;
    }
    m_Size = m_File.GetSize();
    return true;
}

void FileAccessorArchiveSource::Close()
{
    m_File.Close();
    m_Size = 0;
}

bool FileAccessorArchiveSource::ReadAt(uint64_t position, uint64_t size, void* buffer, uint64_t& read)
{
    read = 0;
    if (!m_File.IsOpen())
        return false;
    if (position >= m_Size)
        return true;
    const uint64_t wanted = std::min(size, m_Size - position);
    char* output = static_cast<char*>(buffer);
    // A handler may answer a large read in parts; a read that brings nothing is the end.
    while (read < wanted)
    {
        uint64_t count = 0;
        if (!m_File.ReadAt(position + read, wanted - read, output + read, &count))
            return false;
        if (count == 0)
            break;
        read += count;
    }
    return true;
}
