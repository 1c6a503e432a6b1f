#pragma once
#include <string>

#include "Runtime/Core/Files/FileSystemHandler.h"
#include "Runtime/Serialize/Archive/ArchiveFileSystem.h"

// Puts an archive file system behind the virtual file system: its nodes become read-only files
// under the prefix. An open entry holds its ArchiveReadFile as the open file.
class ArchiveFileSystemHandler : public FileSystemHandler
{
public:
    explicit ArchiveFileSystemHandler(const std::string& prefix) : m_Archives(prefix) {}

    ArchiveFileSystem& GetArchives() { return m_Archives; }

    // Reading only; any other mode fails without recording an error, and so does a missing node.
    bool Open(FileEntry& entry, FileOpenMode mode, uint32_t flags) override;
    bool ReadAt(FileEntry& entry, uint64_t position, uint64_t size, void* buffer, uint64_t* count) override;
    bool Read(FileEntry& entry, uint64_t size, void* buffer, uint64_t* count) override;
    bool WriteAt(FileEntry& entry, uint64_t position, uint64_t size, const void* data, uint64_t* count) override;
    bool Write(FileEntry& entry, uint64_t size, const void* data, uint64_t* count) override;
    bool Close(FileEntry& entry) override;
    bool Seek(FileEntry& entry, int64_t offset, FileSeekOrigin origin) override;
    uint64_t Tell(FileEntry& entry) override;
    bool SetLength(FileEntry&, uint64_t) override { return false; }
    uint64_t GetLength(FileEntry& entry) override;

    bool HandlesPath(const char* path) override { return m_Archives.HandlesPath(path); }
    std::string ToAbsolutePath(const char* path) override { return m_Archives.ToAbsolutePath(path); }
    bool IsAbsolutePath(const char* path) override { return m_Archives.IsAbsolutePath(path); }
    void BindEntry(FileEntry& entry) override;
    void ReleaseEntry(FileEntry&) override {}
    const char* GetName() const override { return m_Archives.GetName(); }

    bool GetParentDirectory(const char* path, std::string& parent) override { return m_Archives.GetParentDirectory(path, parent); }
    const char* GetFileNamePart(const char* path) override { return path; }
    bool IsDirectory(FileEntry& entry) override;
    // Read-only and without links, locks or times: these answer false or zero and record nothing.
    bool IsSymbolicLink(FileEntry&) override { return false; }
    FileTimeStamp GetModificationTime(FileEntry&) override { return FileTimeStamp(); }
    bool IsLocked(FileEntry&) override { return false; }
    bool SetFlags(FileEntry&, uint32_t, uint32_t) override { return false; }
    bool CreateEmptyFile(FileEntry&) override { return false; }
    bool CreateDirectory(FileEntry&) override { return false; }
    bool Delete(FileEntry&, bool) override { return false; }
    bool DeleteRecursive(FileEntry&) override { return false; }
    bool ResolveLink(FileEntry&, FileEntry&) override { return false; }
    bool Lock(FileEntry&, FileLockMode) override { return false; }
    bool Copy(FileEntry&, FileEntry&) override { return false; }
    bool Enumerate(FileEntry& entry, FileEnumerationList& list, bool recursive, uint32_t filter) override;
    bool Exists(FileEntry& entry) override;

private:
    ArchiveFileSystem m_Archives;
};
