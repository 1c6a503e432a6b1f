#include "Runtime/Core/Files/VirtualFileSystem.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Files/FileContentsCopy.h"
#include "Runtime/Core/Files/FileEntry.h"
#include "Runtime/Core/Files/LocalFileSystemLinux.h"
#include "Runtime/Core/Files/MemoryFileSystem.h"
#include "Runtime/Core/Files/PathUtilities.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"

namespace
{
VirtualFileSystem* gVirtualFileSystem = nullptr;
}

void CreateVirtualFileSystem()
{
    if (gVirtualFileSystem == nullptr)
        gVirtualFileSystem = QUORL_NEW(VirtualFileSystem, kMemFile);
}

void DestroyVirtualFileSystem()
{
    if (gVirtualFileSystem != nullptr)
        QUORL_DELETE(gVirtualFileSystem, kMemFile);
    gVirtualFileSystem = nullptr;
}

VirtualFileSystem* GetVirtualFileSystem()
{
    return gVirtualFileSystem;
}

bool ShareHandlers(const FileEntry& a, const FileEntry& b)
{
    return a.handler == b.handler && a.accessorHandler == b.accessorHandler;
}

VirtualFileSystem::VirtualFileSystem()
    : m_LocalFileSystem(QUORL_NEW(LocalFileSystemLinux, kMemFile))
    , m_DefaultHandler(m_LocalFileSystem)
    , m_MemoryFileSystem(QUORL_NEW(MemoryFileSystem, kMemFile, "mem:/"))
{
}

VirtualFileSystem::~VirtualFileSystem()
{
    QUORL_DELETE(m_MemoryFileSystem, kMemFile);
    QUORL_DELETE(m_LocalFileSystem, kMemFile);
}

FileSystemHandler* VirtualFileSystem::FindHandler(const char* path)
{
    // The entry is bound by the caller after the lock is released: a handler that binds by
    // looking up another path must not take the read lock twice behind a waiting writer.
    ReadLockScope lock(m_HandlerLock);
    for (auto it = m_Mounted.rbegin(); it != m_Mounted.rend(); ++it)
    {
        if ((*it)->HandlesPath(path))
            return *it;
    }
    return m_DefaultHandler;
}

bool VirtualFileSystem::Mount(FileSystemHandler* handler)
{
    if (handler == nullptr)
        return false;
    WriteLockScope lock(m_HandlerLock);
    if (std::find(m_Mounted.begin(), m_Mounted.end(), handler) != m_Mounted.end())
        return false;
    m_Mounted.push_back(handler);
    return true;
}

bool VirtualFileSystem::Unmount(FileSystemHandler* handler)
{
    WriteLockScope lock(m_HandlerLock);
    auto it = std::find(m_Mounted.begin(), m_Mounted.end(), handler);
    if (it == m_Mounted.end())
        return false;
    m_Mounted.erase(it);
    return true;
}

MemoryFileSystem* VirtualFileSystem::MountMemoryFileSystem()
{
    Mount(m_MemoryFileSystem);
    return m_MemoryFileSystem;
}

std::string VirtualFileSystem::ToAbsolutePath(const char* path)
{
    if (IsAbsolutePathOfMountedHandler(path))
        return path;
    return m_LocalFileSystem->ToAbsolutePath(path);
}

bool VirtualFileSystem::IsAbsolutePath(const char* path)
{
    return IsAbsolutePathOfMountedHandler(path) || m_LocalFileSystem->IsAbsolutePath(path);
}

bool VirtualFileSystem::IsAbsolutePathOfMountedHandler(const char* path)
{
    ReadLockScope lock(m_HandlerLock);
    return std::any_of(m_Mounted.rbegin(), m_Mounted.rend(),
                       [path](FileSystemHandler* handler) { return handler->IsAbsolutePath(path); });
}

std::string VirtualFileSystem::SetCurrentDirectory(const char* path)
{
    std::string previous = m_CurrentDirectory;
    m_CurrentDirectory.assign(path, std::min(std::strlen(path), size_t(kMaxFilePathLength)));
    return previous;
}

std::string VirtualFileSystem::GetLastErrorText()
{
    return m_LocalFileSystem->GetLastErrorText();
}

bool VirtualFileSystem::Delete(FileEntry& entry, bool recursive)
{
    if (entry.handler == nullptr)
        return false;
    const bool deleted = entry.handler->Delete(entry, recursive);
    if (entry.handler == m_MemoryFileSystem && m_MemoryFileSystem->IsEmpty())
        Unmount(m_MemoryFileSystem);
    return deleted;
}

bool VirtualFileSystem::DeletePath(const char* path, bool recursive)
{
    FileEntry entry(path);
    return Delete(entry, recursive);
}

bool VirtualFileSystem::Copy(FileEntry& from, FileEntry& to, uint32_t flags)
{
    if (from.handler == nullptr || to.handler == nullptr)
        return false;
    if (flags & kFileCopyReplaceDestination)
        Delete(to, true);
    if (from.IsDirectory())
        return CopyDirectory(from, to);
    // A roll-back has nothing to copy back when the moved data is no longer where it went.
    if ((flags & kFileCopyRollBack) && !from.Exists())
        return true;
    if (ShareHandlers(from, to))
        return from.handler->Copy(from, to);
    return CopyFileContents(from, to);
}

bool VirtualFileSystem::CopyDirectory(FileEntry& from, FileEntry& to)
{
    FileEnumerationList children;
    from.handler->Enumerate(from, children, false, 0);
    to.CreateDirectory();
    for (const FileEnumerationEntry& child : children)
    {
        FileEntry childFrom(child.path);
        FileEntry childTo(JoinWithSeparator(to.GetPath(), "/", childFrom.GetFileName()));
        if (!Copy(childFrom, childTo, kFileCopyReplaceDestination))
            return false;
    }
    return true;
}

bool VirtualFileSystem::MoveWithBackup(FileEntry& from, FileEntry& to, uint32_t flags)
{
    if (from.handler == nullptr || to.handler == nullptr)
        return false;
    if (ShareHandlers(from, to))
    {
        if (from.handler->Move(from, to))
            return true;
        if (from.lastError != kFileSystemErrorDifferentHandler && from.lastError != kFileSystemErrorNotSupported)
            return false;
    }
    else
    {
        from.lastError = kFileSystemErrorDifferentHandler;
    }

    const bool makeBackup = (flags & 3) == kFileMoveBackupDestination && to.Exists();
    FileEntry backup(AppendPathExtension(to.GetPath(), "bak"));
    if (makeBackup)
    {
        if (!ShareHandlers(backup, to))
        {
            to.lastError = kFileSystemErrorDifferentHandler;
            return false;
        }
        if (!to.handler->Move(to, backup))
            return false;
        backup.SetFlags(kFileFlagExcludeFromBackup | kFileFlagHidden | kFileFlagTemporary,
                        kFileFlagExcludeFromBackup | kFileFlagHidden);
    }

    if (MoveByCopy(from, to, flags))
    {
        if (makeBackup && !Delete(backup, true))
            ErrorString(FormatString("Unable to delete backup after file move operation from '%s' to '%s'.", from.GetPath(), to.GetPath()));
        return true;
    }
    if (makeBackup)
        RestoreBackup(from, to, backup);
    return false;
}

bool VirtualFileSystem::RestoreBackup(FileEntry& from, FileEntry& to, FileEntry& backup)
{
    if (ShareHandlers(backup, to))
    {
        if (backup.handler->Move(backup, to))
            return true;
    }
    else
    {
        backup.lastError = kFileSystemErrorDifferentHandler;
    }
    ErrorString(FormatString("Error while rolling data back after failed file move operation from '%s' to '%s'. Backup is located at '%s'",
                             from.GetPath(), to.GetPath(), backup.GetPath()));
    return false;
}

void VirtualFileSystem::DeleteCopiedDestination(FileEntry& from, FileEntry& to)
{
    if (to.Exists() && !Delete(to, true))
        ErrorString(FormatString("Unable to cleanup copied data after failed file move operation from '%s' to '%s'.", from.GetPath(), to.GetPath()));
}

bool VirtualFileSystem::MoveByCopy(FileEntry& from, FileEntry& to, uint32_t flags)
{
    if (!Copy(from, to, flags))
    {
        DeleteCopiedDestination(from, to);
        return false;
    }

    if (!from.IsDirectory())
    {
        if (Delete(from, false))
            return true;
        DeleteCopiedDestination(from, to);
        return false;
    }

    // Rename the source aside first, so that a failed delete leaves it whole under one name.
    FileEntry aside(AppendPathExtension(from.GetPath(), "tmp"));
    FileEntry* toDelete = &aside;
    if (!ShareHandlers(aside, from))
    {
        from.lastError = kFileSystemErrorDifferentHandler;
        toDelete = &from;
    }
    else if (!from.handler->Move(from, aside))
    {
        if (from.lastError != kFileSystemErrorDifferentHandler && from.lastError != kFileSystemErrorNotSupported)
        {
            DeleteCopiedDestination(from, to);
            return false;
        }
        toDelete = &from;
    }

    if (Delete(*toDelete, true))
        return true;
    from.lastError = toDelete->lastError;
    if (!Copy(to, from, kFileCopyRollBack))
        ErrorString(FormatString("Error while rolling data back after failed file move operation from '%s' to '%s'. Backup is located at '%s'",
                                 from.GetPath(), to.GetPath(), to.GetPath()));
    return false;
}

bool VirtualFileSystem::Enumerate(const char* path, FileEnumerationList& list, bool recursive, uint32_t filter)
{
    FileEntry entry(path);
    return entry.handler != nullptr && entry.handler->Enumerate(entry, list, recursive, filter);
}
