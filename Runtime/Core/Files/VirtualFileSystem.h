#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Core/Files/FileSystemHandler.h"
#include "Runtime/Core/Files/ReadWriteLock.h"

class LocalFileSystemHandler;
class MemoryFileSystem;

// Gives every path to the file-system handler that claims it: the mounted handlers from the last
// mounted to the first, else the default handler (the local disk, or a chain of the player data
// archive and the local disk).
class VirtualFileSystem
{
public:
    VirtualFileSystem();
    ~VirtualFileSystem();
    VirtualFileSystem(const VirtualFileSystem&) = delete;
    VirtualFileSystem& operator=(const VirtualFileSystem&) = delete;

    FileSystemHandler* FindHandler(const char* path);
    bool Mount(FileSystemHandler* handler);
    bool Unmount(FileSystemHandler* handler);
    MemoryFileSystem* MountMemoryFileSystem();
    MemoryFileSystem* GetMemoryFileSystem() { return m_MemoryFileSystem; }

    // The handler of paths no mounted handler claims. The caller keeps ownership; it is set at
    // start-up, before other threads use files.
    void SetDefaultHandler(FileSystemHandler* handler) { m_DefaultHandler = handler; }
    FileSystemHandler* GetDefaultHandler() { return m_DefaultHandler; }
    LocalFileSystemHandler* GetLocalFileSystem() { return m_LocalFileSystem; }

    std::string ToAbsolutePath(const char* path);
    bool IsAbsolutePath(const char* path);
    const std::string& GetCurrentDirectory() const { return m_CurrentDirectory; }
    std::string SetCurrentDirectory(const char* path);
    std::string GetLastErrorText();

    bool Delete(FileEntry& entry, bool recursive);
    bool DeletePath(const char* path, bool recursive);
    bool Copy(FileEntry& from, FileEntry& to, uint32_t flags);
    bool MoveWithBackup(FileEntry& from, FileEntry& to, uint32_t flags);
    bool Enumerate(const char* path, FileEnumerationList& list, bool recursive, uint32_t filter);

private:
    bool IsAbsolutePathOfMountedHandler(const char* path);
    bool MoveByCopy(FileEntry& from, FileEntry& to, uint32_t flags);
    bool CopyDirectory(FileEntry& from, FileEntry& to);
    void DeleteCopiedDestination(FileEntry& from, FileEntry& to);
    bool RestoreBackup(FileEntry& from, FileEntry& to, FileEntry& backup);

    LocalFileSystemHandler* m_LocalFileSystem;
    FileSystemHandler* m_DefaultHandler;
    MemoryFileSystem* m_MemoryFileSystem;
    std::vector<FileSystemHandler*> m_Mounted;
    ReadWriteLock m_HandlerLock;
    std::string m_CurrentDirectory;
};

void CreateVirtualFileSystem();
void DestroyVirtualFileSystem();
VirtualFileSystem* GetVirtualFileSystem();

// Both entries are served by the same handler and accessor handler.
bool ShareHandlers(const FileEntry& a, const FileEntry& b);
