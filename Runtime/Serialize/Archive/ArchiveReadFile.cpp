#include "Runtime/Serialize/Archive/ArchiveReadFile.h"

#include <algorithm>

#include "Runtime/Serialize/Archive/ArchiveStorageReader.h"

ArchiveReadFile::ArchiveReadFile(ArchiveStorageReader& reader, const ArchiveNode& node) : m_Reader(&reader), m_Node(node)
{
    m_Reader->Retain();
    if (!m_Reader->OpenFile())
    {
        m_Reader->Release();
        m_Reader = nullptr;
    }
}

bool ArchiveReadFile::Close()
{
    if (m_Reader == nullptr)
        return true;
    m_Reader->CloseFile();
    m_Reader->Release();
    m_Reader = nullptr;
    return true;
}

bool ArchiveReadFile::ReadAt(uint64_t position, uint64_t count, void* buffer, uint64_t& read)
{
    read = 0;
    if (m_Reader == nullptr || position > m_Node.size)
        return false;
    uint64_t wanted = std::min(count, m_Node.size - position);
    if (wanted > 0 && !m_Reader->Read(m_Node.offset + position, wanted, buffer, read))
        return false;
    m_Position = position + read;
    return true;
}

bool ArchiveReadFile::Seek(int64_t offset, int origin)
{
    int64_t size = static_cast<int64_t>(m_Node.size);
    int64_t target = origin == 3 ? size - offset : origin == 2 ? static_cast<int64_t>(m_Position) + offset : offset;
    if (target < 0 || target >= size)
        return false;
    m_Position = static_cast<uint64_t>(target);
    return true;
}
