#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Core/Files/FileSystemError.h"
#include "Runtime/Core/Utilities/FileTimeStamp.h"

class FileEntry;

// One entry of a directory listing.
struct FileEnumerationEntry
{
    std::string path; // full path
    FileTimeStamp modificationTime;
    bool isDirectory = false;
    bool isLink = false;
    bool isHidden = false; // the name begins with '.'
};
typedef std::vector<FileEnumerationEntry> FileEnumerationList;

// Whether the enumeration filter flags drop an entry with the given name.
bool IsFilteredOut(const FileEnumerationEntry& entry, const char* name, uint32_t filter);

// Serves open, read, write and close of an entry. Operations answer false (or 0) on failure and
// leave a FileSystemError in the entry.
class FileAccessorHandler
{
public:
    virtual ~FileAccessorHandler() = default;

    virtual bool Open(FileEntry& entry, FileOpenMode mode, uint32_t flags) = 0;
    virtual bool ReadAt(FileEntry& entry, uint64_t position, uint64_t size, void* buffer, uint64_t* count) = 0;
    virtual bool Read(FileEntry& entry, uint64_t size, void* buffer, uint64_t* count) = 0;
    virtual bool WriteAt(FileEntry& entry, uint64_t position, uint64_t size, const void* data, uint64_t* count) = 0;
    virtual bool Write(FileEntry& entry, uint64_t size, const void* data, uint64_t* count) = 0;
    virtual bool Close(FileEntry& entry) = 0;
    virtual bool Seek(FileEntry& entry, int64_t offset, FileSeekOrigin origin) = 0;
    virtual uint64_t Tell(FileEntry& entry) = 0;
    virtual bool SetLength(FileEntry& entry, uint64_t length) = 0;
    virtual uint64_t GetLength(FileEntry& entry) = 0;
};

// A file system the virtual file system can give paths to: the local disk, the memory file
// system, an archive, or a chain of them.
class FileSystemHandler : public FileAccessorHandler
{
public:
    virtual bool HandlesPath(const char* path) = 0;
    virtual std::string ToAbsolutePath(const char* path) = 0;
    virtual bool IsAbsolutePath(const char* path) = 0;
    virtual void BindEntry(FileEntry& entry) = 0;
    virtual void ReleaseEntry(FileEntry& entry) = 0;
    virtual const char* GetName() const = 0;

    virtual bool GetParentDirectory(const char* path, std::string& parent);
    // A pointer into the path at its last component, or null.
    virtual const char* GetFileNamePart(const char* path);
    virtual bool IsDirectory(FileEntry& entry) = 0;
    virtual bool IsSymbolicLink(FileEntry& entry);
    virtual FileTimeStamp GetModificationTime(FileEntry& entry);
    // Another party holds the file, or a file below the directory.
    virtual bool IsLocked(FileEntry& entry);
    virtual bool SetFlags(FileEntry& entry, uint32_t mask, uint32_t flags);
    virtual bool CreateEmptyFile(FileEntry& entry);
    virtual bool CreateDirectory(FileEntry& entry) = 0;
    virtual bool Delete(FileEntry& entry, bool recursive) = 0;
    virtual bool DeleteRecursive(FileEntry& entry);
    virtual bool ResolveLink(FileEntry& entry, FileEntry& resolved);
    virtual bool Lock(FileEntry& entry, FileLockMode mode);
    virtual bool Copy(FileEntry& from, FileEntry& to);
    virtual bool Move(FileEntry& from, FileEntry& to);
    virtual bool Enumerate(FileEntry& entry, FileEnumerationList& list, bool recursive, uint32_t filter) = 0;
    virtual bool Exists(FileEntry& entry) = 0;
};
