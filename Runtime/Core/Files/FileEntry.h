#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Core/Files/FileSystemError.h"

class FileSystemHandler;
class FileAccessorHandler;
class FileAccessor;

// One path together with the handler bound to it. Making an entry from a path lets the handler
// that claims the path bind it; copying copies the path and the handlers, never the open file.
// A path longer than kMaxFilePathLength is cut, and an entry with a cut path binds no handler
// and carries error 14, so that no operation can reach the other file the cut path names.
class FileEntry
{
public:
    FileEntry();
    explicit FileEntry(const char* path);
    explicit FileEntry(const std::string& path) : FileEntry(path.c_str()) {}
    FileEntry(const FileEntry& other);
    FileEntry& operator=(const FileEntry& other);
    ~FileEntry();

    const char* GetPath() const { return m_Path; }
    bool IsPathCut() const { return m_PathCut; }
    // The part after the last '/', else after the last '\\', else the whole path.
    const char* GetFileName() const;

    bool Exists();
    bool IsDirectory();
    bool IsDirectoryCreated();
    uint64_t GetSize();
    bool CreateFile();
    bool CreateDirectory();
    bool SetFlags(uint32_t mask, uint32_t flags);
    bool IsLocked();
    // With success and an accessor given, the accessor keeps the locked file open.
    bool Lock(FileLockMode mode, FileAccessor* accessor);

    FileSystemHandler* handler = nullptr;
    FileAccessorHandler* accessorHandler = nullptr;
    void* openFile = nullptr; // the handler's state of the open file
    FileSystemError lastError = kFileSystemErrorNone;

private:
    void SetPath(const char* path);
    void CopyFrom(const FileEntry& other);
    void Release();

    char m_Path[kMaxFilePathLength + 1];
    bool m_PathCut = false;
};
