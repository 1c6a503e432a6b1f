#include "Runtime/Serialize/Archive/ArchiveFileSystemHandler.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Files/FileEntry.h"
#include "Runtime/Serialize/Archive/ArchiveReadFile.h"

namespace
{
ArchiveReadFile* OpenFileOf(const FileEntry& entry)
{
    return static_cast<ArchiveReadFile*>(entry.openFile);
}
}

bool ArchiveFileSystemHandler::Open(FileEntry& entry, FileOpenMode mode, uint32_t)
{
    if (mode != kFileOpenRead)
        return false;
    bool notFound = false;
    ArchiveReadFile* file = m_Archives.OpenNode(entry.GetPath(), notFound);
    if (file == nullptr)
    {
        if (!notFound)
            entry.lastError = kFileSystemErrorOther;
        return false;
    }
    BindEntry(entry);
    entry.openFile = file;
    entry.lastError = kFileSystemErrorNone;
    return true;
}

bool ArchiveFileSystemHandler::ReadAt(FileEntry& entry, uint64_t position, uint64_t size, void* buffer, uint64_t* count)
{
    ArchiveReadFile* file = OpenFileOf(entry);
    return file != nullptr && file->ReadAt(position, size, buffer, count);
}

bool ArchiveFileSystemHandler::Read(FileEntry& entry, uint64_t size, void* buffer, uint64_t* count)
{
    ArchiveReadFile* file = OpenFileOf(entry);
    return file != nullptr && file->Read(size, buffer, count);
}

bool ArchiveFileSystemHandler::WriteAt(FileEntry& entry, uint64_t position, uint64_t size, const void* data, uint64_t* count)
{
    ArchiveReadFile* file = OpenFileOf(entry);
    return file != nullptr && file->WriteAt(position, size, data, count);
}

bool ArchiveFileSystemHandler::Write(FileEntry& entry, uint64_t size, const void* data, uint64_t* count)
{
    ArchiveReadFile* file = OpenFileOf(entry);
    return file != nullptr && file->Write(size, data, count);
}

bool ArchiveFileSystemHandler::Close(FileEntry& entry)
{
    ArchiveReadFile* file = OpenFileOf(entry);
    if (file == nullptr)
        return false;
    QUORL_DELETE(file, kMemFile);
    entry.openFile = nullptr;
    entry.lastError = kFileSystemErrorNone;
    return true;
}

bool ArchiveFileSystemHandler::Seek(FileEntry& entry, int64_t offset, FileSeekOrigin origin)
{
    ArchiveReadFile* file = OpenFileOf(entry);
    return file != nullptr && file->Seek(offset, origin);
}

uint64_t ArchiveFileSystemHandler::Tell(FileEntry& entry)
{
    ArchiveReadFile* file = OpenFileOf(entry);
    return file != nullptr ? file->Tell() : 0;
}

uint64_t ArchiveFileSystemHandler::GetLength(FileEntry& entry)
{
    ArchiveReadFile* file = OpenFileOf(entry);
    return file != nullptr ? file->GetLength() : m_Archives.GetNodeSize(entry.GetPath());
}

void ArchiveFileSystemHandler::BindEntry(FileEntry& entry)
{
    entry.handler = this;
    entry.accessorHandler = this;
}

bool ArchiveFileSystemHandler::IsDirectory(FileEntry& entry)
{
    return m_Archives.IsDirectory(entry.GetPath());
}

bool ArchiveFileSystemHandler::Enumerate(FileEntry& entry, FileEnumerationList& list, bool recursive, uint32_t filter)
{
    return m_Archives.Enumerate(entry.GetPath(), recursive, filter, list);
}

bool ArchiveFileSystemHandler::Exists(FileEntry& entry)
{
    return m_Archives.Exists(entry.GetPath());
}
