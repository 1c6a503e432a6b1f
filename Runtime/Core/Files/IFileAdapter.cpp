/*
 * Passes the operations of a file entry on to an IFile that is already open.
 * OpenFileEntryFromIFile allocates the adapter and links it and the file into the entry; reads,
 * writes and seeks then go straight to that file, and Close unlinks both and ends the adapter's
 * life.
 */
#include "Runtime/Core/Files/IFileAdapter.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Files/FileEntry.h"
#include "Runtime/Core/Files/MemoryFile.h"

IFileAdapter::IFileAdapter(IFile* file, MemoryLabel label, bool ownsFile)
    : m_File(file)
    , m_Label(label)
    , m_OwnsFile(ownsFile)
{
}

// The file is open already, so mode and flags have no effect.
bool IFileAdapter::Open(FileEntry& entry, FileOpenMode, uint32_t)
{
    entry.openFile = m_File;
    return true;
}

bool IFileAdapter::ReadAt(FileEntry&, uint64_t position, uint64_t size, void* buffer, uint64_t* count)
{
    return m_File->ReadAt(position, size, buffer, count);
}

bool IFileAdapter::Read(FileEntry&, uint64_t size, void* buffer, uint64_t* count)
{
    return m_File->Read(size, buffer, count);
}

bool IFileAdapter::WriteAt(FileEntry&, uint64_t position, uint64_t size, const void* data, uint64_t* count)
{
    return m_File->WriteAt(position, size, data, count);
}

bool IFileAdapter::Write(FileEntry&, uint64_t size, const void* data, uint64_t* count)
{
    return m_File->Write(size, data, count);
}

bool IFileAdapter::Seek(FileEntry&, int64_t offset, FileSeekOrigin origin)
{
    return m_File->Seek(offset, origin);
}

uint64_t IFileAdapter::Tell(FileEntry&)
{
    return m_File->Tell();
}

bool IFileAdapter::SetLength(FileEntry&, uint64_t length)
{
    return m_File->SetLength(length);
}

uint64_t IFileAdapter::GetLength(FileEntry&)
{
    return m_File->GetLength();
}

// The adapter no longer exists after this call, so it must not be used again, not even through
// another entry that still points to it.
bool IFileAdapter::Close(FileEntry& entry)
{
    bool closed = true;
    if (m_OwnsFile)
    {
        closed = m_File->Close();
        // The label must be the one the file was allocated with, as the adapter keeps a single
        // label for the file and itself.
        QUORL_DELETE(m_File, m_Label);
    }
    entry.openFile = nullptr;
    entry.accessorHandler = nullptr;
    // Must stay the last use of the object; the result is in a local variable for that reason.
    QUORL_DELETE(this, m_Label);
    return closed;
}

// Both pointers are overwritten without a close, so the entry must not hold an open file when it
// comes here.
void OpenFileEntryFromIFile(FileEntry& entry, IFile* file, MemoryLabel label, bool ownsFile)
{
    entry.accessorHandler = QUORL_NEW(IFileAdapter, label, file, label, ownsFile);
    entry.openFile = file;
}

FileEntry CreateMemoryFileEntry(MemoryLabel label, FileOpenMode mode, void* bytes, uint64_t length, bool takeOwnership)
{
    SingleBlockMemoryFileData* data = QUORL_NEW(SingleBlockMemoryFileData, label, label, bytes, length, takeOwnership);
    MemoryFile* file = QUORL_NEW(MemoryFile, label, label, data, mode);
    data->Release(); // the file holds the one reference now
    FileEntry entry;
    OpenFileEntryFromIFile(entry, file, label, true);
    return entry;
}
