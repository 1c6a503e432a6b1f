/*
 * Forwards file operations to the accessor handler of its own copy of an entry, answering false or
 * 0 when no handler is bound. Open or AdoptOpenEntry supplies the entry, and the handler keeps its
 * open state there between calls. The destructor closes whatever is still marked open.
 */
#include "Runtime/Core/Files/FileAccessor.h"

#include "Runtime/Core/Files/FileSystemHandler.h"

FileAccessor::~FileAccessor()
{
    if (m_IsOpen)
        Close();
}

bool FileAccessor::Open(const FileEntry& entry, FileOpenMode mode, uint32_t flags)
{
    m_Entry = entry;
    m_Entry.openFile = nullptr;
    // Set before the handler is asked, so after a failed open the handler's Close is still called,
    // by Close or by the destructor.
    m_IsOpen = true;
    if (m_Entry.accessorHandler == nullptr)
        return false;
    return m_Entry.accessorHandler->Open(m_Entry, mode, flags);
}

bool FileAccessor::OpenPath(const char* path, FileOpenMode mode, uint32_t flags)
{
    return Open(FileEntry(path), mode, flags);
}

bool FileAccessor::Read(uint64_t size, void* buffer, uint64_t* count)
{
    return m_Entry.accessorHandler != nullptr && m_Entry.accessorHandler->Read(m_Entry, size, buffer, count);
}

bool FileAccessor::ReadAt(uint64_t position, uint64_t size, void* buffer, uint64_t* count)
{
    return m_Entry.accessorHandler != nullptr && m_Entry.accessorHandler->ReadAt(m_Entry, position, size, buffer, count);
}

bool FileAccessor::Write(uint64_t size, const void* data, uint64_t* count)
{
    return m_Entry.accessorHandler != nullptr && m_Entry.accessorHandler->Write(m_Entry, size, data, count);
}

bool FileAccessor::WriteAt(uint64_t position, uint64_t size, const void* data, uint64_t* count)
{
    return m_Entry.accessorHandler != nullptr && m_Entry.accessorHandler->WriteAt(m_Entry, position, size, data, count);
}

bool FileAccessor::Seek(int64_t offset, FileSeekOrigin origin)
{
    return m_Entry.accessorHandler != nullptr && m_Entry.accessorHandler->Seek(m_Entry, offset, origin);
}

uint64_t FileAccessor::Tell()
{
    return m_Entry.accessorHandler != nullptr ? m_Entry.accessorHandler->Tell(m_Entry) : 0;
}

uint64_t FileAccessor::GetSize()
{
    return m_Entry.accessorHandler != nullptr ? m_Entry.accessorHandler->GetLength(m_Entry) : 0;
}

bool FileAccessor::Truncate(uint64_t length)
{
    return m_Entry.accessorHandler != nullptr && m_Entry.accessorHandler->SetLength(m_Entry, length);
}

bool FileAccessor::Close()
{
    if (!m_IsOpen)
        return true;
    // Cleared before the handler runs, so a second Close answers true without reaching the handler
    // again, even if the first one failed.
    m_IsOpen = false;
    return m_Entry.accessorHandler != nullptr && m_Entry.accessorHandler->Close(m_Entry);
}

void FileAccessor::AdoptOpenEntry(FileEntry& entry)
{
    if (m_IsOpen)
        Close();
    m_Entry = entry;
    // Assigning an entry leaves the open file behind, so the pointer is moved by hand. Clearing it
    // in the source leaves a single owner, and the file is not closed from both sides.
    m_Entry.openFile = entry.openFile;
    entry.openFile = nullptr;
    m_IsOpen = true;
}
