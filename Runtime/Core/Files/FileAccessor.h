#pragma once
#include <cstdint>

#include "Runtime/Core/Files/FileEntry.h"

// Opens, reads, writes and closes one entry through its accessor handler.
class FileAccessor
{
public:
    FileAccessor() = default;
    FileAccessor(const FileAccessor&) = delete;
    FileAccessor& operator=(const FileAccessor&) = delete;
    virtual ~FileAccessor();

    bool Open(const FileEntry& entry, FileOpenMode mode, uint32_t flags);
    bool OpenPath(const char* path, FileOpenMode mode, uint32_t flags);
    bool Read(uint64_t size, void* buffer, uint64_t* count);
    bool ReadAt(uint64_t position, uint64_t size, void* buffer, uint64_t* count);
    bool Write(uint64_t size, const void* data, uint64_t* count);
    bool WriteAt(uint64_t position, uint64_t size, const void* data, uint64_t* count);
    bool Seek(int64_t offset, FileSeekOrigin origin);
    uint64_t Tell();
    uint64_t GetSize();
    bool Truncate(uint64_t length);
    bool Close();

    bool IsOpen() const { return m_IsOpen; }
    FileEntry& GetEntry() { return m_Entry; }
    // Takes over the open file of an entry (a locked file stays open with the accessor).
    void AdoptOpenEntry(FileEntry& entry);

private:
    FileEntry m_Entry;
    bool m_IsOpen = false;
};
