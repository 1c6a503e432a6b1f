/*
 * Ties a path to the handler that claims it and passes each operation on, answering false or 0
 * when none is bound. A handler is told when an entry is bound to it and again when the entry is
 * destroyed or assigned over. Existence, directory and lock questions go to the file system
 * handler, while the size comes from the accessor handler.
 */
#include "Runtime/Core/Files/FileEntry.h"

#include <cstring>

#include "Runtime/Core/Files/FileAccessor.h"
#include "Runtime/Core/Files/FileSystemHandler.h"
#include "Runtime/Core/Files/PathUtilities.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"

FileEntry::FileEntry()
{
    m_Path[0] = '\0';
}

FileEntry::FileEntry(const char* path)
{
    SetPath(path);
    if (m_PathCut)
    {
        lastError = kFileSystemErrorOther;
        return;
    }
    // Without a virtual file system the entry just stays unbound.
    if (VirtualFileSystem* vfs = GetVirtualFileSystem())
    {
        if (FileSystemHandler* found = vfs->FindHandler(m_Path))
            found->BindEntry(*this);
    }
}

FileEntry::FileEntry(const FileEntry& other)
{
    m_Path[0] = '\0';
    CopyFrom(other);
}

FileEntry& FileEntry::operator=(const FileEntry& other)
{
    // Assigning an entry to itself must do nothing, as Release would give up the binding that is
    // about to be copied.
    if (this != &other)
    {
        Release();
        CopyFrom(other);
    }
    return *this;
}

FileEntry::~FileEntry()
{
    Release();
}

void FileEntry::SetPath(const char* path)
{
    const size_t length = path != nullptr ? std::strlen(path) : 0;
    // A path of exactly kMaxFilePathLength characters still fits, because the array has one more
    // byte for the terminator. A null path becomes an empty one.
    m_PathCut = length > size_t(kMaxFilePathLength);
    const size_t kept = m_PathCut ? size_t(kMaxFilePathLength) : length;
    for (size_t i = 0; i < kept; ++i)
        m_Path[i] = path[i] == '\\' ? '/' : path[i];
    m_Path[kept] = '\0';
}

void FileEntry::CopyFrom(const FileEntry& other)
{
    std::memcpy(m_Path, other.m_Path, sizeof(m_Path));
    m_PathCut = other.m_PathCut;
    handler = other.handler;
    accessorHandler = other.accessorHandler;
    openFile = nullptr;
    lastError = m_PathCut ? kFileSystemErrorOther : kFileSystemErrorNone;
    // The copy is bound through the same handler as the source, with no new search by path. It
    // needs its own binding because its destructor releases it separately.
    if (handler != nullptr)
        handler->BindEntry(*this);
}

void FileEntry::Release()
{
    if (handler != nullptr)
        handler->ReleaseEntry(*this);
}

const char* FileEntry::GetFileName() const
{
    return FileNamePartOf(m_Path);
}

bool FileEntry::Exists()
{
    return handler != nullptr && handler->Exists(*this);
}

bool FileEntry::IsDirectory()
{
    return handler != nullptr && handler->IsDirectory(*this);
}

bool FileEntry::IsDirectoryCreated()
{
    return IsDirectory() && Exists();
}

uint64_t FileEntry::GetSize()
{
    return accessorHandler != nullptr ? accessorHandler->GetLength(*this) : 0;
}

bool FileEntry::CreateFile()
{
    return handler != nullptr && handler->CreateEmptyFile(*this);
}

bool FileEntry::CreateDirectory()
{
    return handler != nullptr && handler->CreateDirectory(*this);
}

bool FileEntry::SetFlags(uint32_t mask, uint32_t flags)
{
    return handler != nullptr && handler->SetFlags(*this, mask, flags);
}

bool FileEntry::IsLocked()
{
    return handler != nullptr && handler->IsLocked(*this);
}

bool FileEntry::Lock(FileLockMode mode, FileAccessor* accessor)
{
    if (handler == nullptr || !handler->Lock(*this, mode))
        return false;
    // The accessor takes the open file out of this entry, whose pointer is null afterwards.
    // Without an accessor, it stays here.
    if (accessor != nullptr)
        accessor->AdoptOpenEntry(*this);
    return true;
}
