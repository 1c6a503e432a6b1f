/*
 * Maps reads at a node's own positions onto the reader's data stream and cuts them off at the
 * node's size. The constructor takes a reference and a file user from the reader, and Close gives
 * both back once; a null m_Reader stands for closed or never opened.
 */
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
    // Release may delete the reader, so the file user is given back first.
    m_Reader->CloseFile();
    m_Reader->Release();
    m_Reader = nullptr;
    return true;
}

bool ArchiveReadFile::ReadAt(uint64_t position, uint64_t count, void* buffer, uint64_t* read)
{
    uint64_t done = 0;
    if (read != nullptr)
        *read = 0;
    if (m_Reader == nullptr || position > m_Node.size)
        return false;
    // With a node of 100 bytes, 30 bytes at position 90 become 10; at position 100 nothing is
    // wanted and the read succeeds with 0.
    uint64_t wanted = std::min(count, m_Node.size - position);
    if (wanted > 0 && !m_Reader->Read(m_Node.offset + position, wanted, buffer, done))
        return false;
    m_Position = position + done;
    if (read != nullptr)
        *read = done;
    return true;
}

bool ArchiveReadFile::WriteAt(uint64_t, uint64_t, const void*, uint64_t* written)
{
    if (written != nullptr)
        *written = 0;
    return false;
}

bool ArchiveReadFile::Seek(int64_t offset, FileSeekOrigin origin)
{
    int64_t size = static_cast<int64_t>(m_Node.size);
    int64_t target = origin == kFileSeekEnd ? size - offset : origin == kFileSeekCurrent ? static_cast<int64_t>(m_Position) + offset : offset;
    if (target < 0 || target >= size)
        return false;
    m_Position = static_cast<uint64_t>(target);
    return true;
}
