/*
 * Declares the file system handler for the local disk, with bodies only for the answers that need
 * no system call. The operations work on a FileEntry passed by reference, which carries the open
 * stream from Open through reading, writing and seeking to Close, so one handler can serve many
 * entries. The fields declared here hold just the home folder and whether it is known.
 */
#pragma once
#include "Runtime/Core/Files/LocalFileSystemHandler.h"

// Serves the local disk through C stdio and POSIX calls. The open stream is kept in the entry.
// errno maps to the entry's error: EPERM and EACCES 9, ENOENT 1, EXDEV 10, anything else 14.
class LocalFileSystemPosix : public LocalFileSystemHandler
{
public:
    bool Open(FileEntry& entry, FileOpenMode mode, uint32_t flags) override;
    bool ReadAt(FileEntry& entry, uint64_t position, uint64_t size, void* buffer, uint64_t* count) override;
    bool Read(FileEntry& entry, uint64_t size, void* buffer, uint64_t* count) override;
    bool WriteAt(FileEntry& entry, uint64_t position, uint64_t size, const void* data, uint64_t* count) override;
    bool Write(FileEntry& entry, uint64_t size, const void* data, uint64_t* count) override;
    bool Close(FileEntry& entry) override;
    bool Seek(FileEntry& entry, int64_t offset, FileSeekOrigin origin) override;
    uint64_t Tell(FileEntry& entry) override;
    bool SetLength(FileEntry& entry, uint64_t length) override;
    uint64_t GetLength(FileEntry& entry) override;

    // Accepts any path, null and empty ones included, so true says nothing about whether a file
    // exists there.
    bool HandlesPath(const char*) override { return true; }
    std::string ToAbsolutePath(const char* path) override;
    // Looks at the first character only: "/a/b" is absolute, while "a/b", "" and null are not.
    bool IsAbsolutePath(const char* path) override { return path != nullptr && path[0] == '/'; }
    void BindEntry(FileEntry& entry) override;
    void ReleaseEntry(FileEntry&) override {}
    const char* GetName() const override { return "Local"; }

    bool GetParentDirectory(const char* path, std::string& parent) override;
    const char* GetFileNamePart(const char* path) override;
    bool IsDirectory(FileEntry& entry) override;
    bool IsSymbolicLink(FileEntry& entry) override;
    FileTimeStamp GetModificationTime(FileEntry& entry) override;
    bool IsLocked(FileEntry& entry) override;
    // Ignores the requested flags and still reports success, so true is no proof that a flag
    // changed.
    bool SetFlags(FileEntry&, uint32_t, uint32_t) override { return true; }
    bool CreateEmptyFile(FileEntry& entry) override;
    bool CreateDirectory(FileEntry& entry) override;
    bool Delete(FileEntry& entry, bool recursive) override;
    bool ResolveLink(FileEntry& entry, FileEntry& resolved) override;
    bool Lock(FileEntry& entry, FileLockMode mode) override;
    bool Copy(FileEntry& from, FileEntry& to) override;
    bool Move(FileEntry& from, FileEntry& to) override;
    bool Enumerate(FileEntry& entry, FileEnumerationList& list, bool recursive, uint32_t filter) override;
    bool Exists(FileEntry& entry) override;

    std::string GetApplicationContentsFolder() override;
    std::string GetApplicationFolder() override;
    std::string GetManagedFolder() override;
    std::string GetDataFolder() override;
    std::string GetCachesFolder() override;
    // User data and user configuration share one folder, so their file names must not collide.
    std::string GetUserDataFolder() override { return GetUserConfigFolder(); }
    std::string GetUserConfigFolder() override;
    std::string GetLastErrorText() override { return std::string(); }

    static FileSystemError ErrorFromErrno(int error);

private:
    bool EnumerateDirectory(const std::string& path, FileEnumerationList& list, bool recursive, uint32_t filter);
    const std::string& GetHomeFolder();

    std::string m_HomeFolder;
    // An empty m_HomeFolder alone could not tell a lookup that found nothing from one not made
    // yet.
    bool m_HomeFolderKnown = false;
};
