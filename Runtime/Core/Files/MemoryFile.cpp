/*
 * Gives a MemoryFileData store the interface of an open file, adding the open mode and a current
 * position. Read and Write go through ReadAt and WriteAt at that position, and these two move it
 * on by the bytes transferred. After Close the store is gone and reads, writes and length changes
 * fail.
 */
#include "Runtime/Core/Files/MemoryFile.h"

#include "Runtime/Core/Allocator/MemoryManager.h"

MemoryFile::MemoryFile(MemoryLabel label, MemoryFileData* data, FileOpenMode mode)
    : m_Data(data)
    , m_Mode(mode)
    , m_Label(label)
{
    if (m_Data != nullptr)
        m_Data->Retain();
    else
        m_Data = QUORL_NEW(MultiBlocksMemoryFileData, label, label, kDefaultBlockSize);
}

MemoryFile::~MemoryFile()
{
    Close();
}

// Clearing the pointer makes a second call harmless, such as the destructor's after an explicit
// Close.
bool MemoryFile::Close()
{
    if (m_Data != nullptr)
        m_Data->Release();
    m_Data = nullptr;
    return true;
}

bool MemoryFile::ReadAt(uint64_t position, uint64_t count, void* buffer, uint64_t* read)
{
    *read = 0;
    if (m_Data == nullptr || (m_Mode != kFileOpenRead && m_Mode != kFileOpenReadWrite))
        return false;
    // Reading at or past the end succeeds with zero bytes and leaves the position alone.
    if (position >= m_Data->GetSize())
        return true;
    *read = m_Data->Read(position, count, buffer);
    m_Position = position + *read;
    return true;
}

bool MemoryFile::Read(uint64_t count, void* buffer, uint64_t* read)
{
    return ReadAt(m_Position, count, buffer, read);
}

bool MemoryFile::WriteAt(uint64_t position, uint64_t count, const void* data, uint64_t* written)
{
    *written = 0;
    if (m_Data == nullptr || m_Mode == kFileOpenRead)
        return false;
    *written = m_Data->Write(position, count, data);
    // A store may take fewer bytes than offered and the result is still true, so callers must
    // compare written with count.
    m_Position = position + *written;
    return true;
}

bool MemoryFile::Write(uint64_t count, const void* data, uint64_t* written)
{
    return WriteAt(m_Position, count, data, written);
}

bool MemoryFile::Seek(int64_t offset, FileSeekOrigin origin)
{
    const int64_t size = int64_t(GetLength());
    int64_t target = offset;
    if (origin == kFileSeekEnd)
        target = size - offset;
    else if (origin == kFileSeekCurrent)
        target = int64_t(m_Position) + offset;
    // From the end, the offset counts backwards: size 100 and offset 30 give 70. The end itself is
    // a valid target, anything beyond it is refused.
    if (target < 0 || target > size)
        return false;
    m_Position = uint64_t(target);
    return true;
}

bool MemoryFile::SetLength(uint64_t length)
{
    if (m_Data == nullptr || m_Mode == kFileOpenRead)
        return false;
    m_Data->SetSize(length);
    return true;
}

uint64_t MemoryFile::GetLength()
{
    return m_Data != nullptr ? m_Data->GetSize() : 0;
}
