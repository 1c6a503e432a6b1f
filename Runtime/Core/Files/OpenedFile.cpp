/*
 * Wraps an entry and an accessor that live from Open to Close and tracks a position beside them.
 * Open closes whatever was open before, and the destructor closes too, so one object can be
 * reused. Calls on a closed object return 0 or false.
 */
#include "Runtime/Core/Files/OpenedFile.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Files/FileAccessor.h"
#include "Runtime/Core/Files/FileEntry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/Thread.h"

OpenedFile::~OpenedFile()
{
    Close();
}

bool OpenedFile::Open(const FileEntry& entry, FileOpenMode mode, uint32_t flags)
{
    Close();
    m_Entry = QUORL_NEW(FileEntry, kMemResource, entry);
    m_Accessor = QUORL_NEW(FileAccessor, kMemResource);
    // Kept after closing, so the error message in Close and GetPath can still name the file.
    m_Path = entry.GetPath();

    const int attempts = (flags & kFileOpenFlagRetry) ? kOpenAttempts : 1;
    for (int attempt = 0; attempt < attempts; ++attempt)
    {
        if (attempt > 0)
            Thread::Sleep(kRetryPause);
        if (m_Accessor->Open(*m_Entry, mode, flags))
            return true;
    }
    m_Accessor->Close(); // a failed open leaves nothing to report on close
    Close();
    return false;
}

bool OpenedFile::OpenPath(const char* path, FileOpenMode mode, uint32_t flags)
{
    // The temporary entry dies with this statement; Open works on its own copy.
    return Open(FileEntry(path), mode, flags);
}

uint64_t OpenedFile::Read(void* buffer, uint64_t size)
{
    return ReadAt(m_Position, buffer, size);
}

uint64_t OpenedFile::ReadAt(uint64_t position, void* buffer, uint64_t size)
{
    if (!IsOpen())
        return 0;
    uint64_t count = 0;
    if (!m_Accessor->ReadAt(position, size, buffer, &count))
        count = 0;
    // The position follows the bytes really read: asking for 50 at 100 and getting 20 leaves it at
    // 120. A failed read leaves it at the position asked for.
    m_Position = position + count;
    return count;
}

bool OpenedFile::Write(const void* data, uint64_t size)
{
    if (!IsOpen())
        return false;
    uint64_t count = 0;
    const bool wrote = m_Accessor->Write(size, data, &count);
    // Bytes that did get written count even when the call returns false.
    m_Position += count;
    return wrote && count == size;
}

uint64_t OpenedFile::GetSize()
{
    return IsOpen() ? m_Accessor->GetSize() : 0;
}

bool OpenedFile::Lock(FileLockMode mode)
{
    return IsOpen() && m_Accessor->GetEntry().Lock(mode, nullptr);
}

bool OpenedFile::Close()
{
    // Closing an object that is not open succeeds and reports nothing.
    bool closed = true;
    if (m_Accessor != nullptr && !m_Accessor->Close())
    {
        ErrorString(std::string("Closing file ") + m_Path);
        closed = false;
    }
    QUORL_DELETE(m_Accessor, kMemResource);
    QUORL_DELETE(m_Entry, kMemResource);
    m_Accessor = nullptr;
    m_Entry = nullptr;
    m_Position = 0;
    return closed;
}
