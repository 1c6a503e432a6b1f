#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Core/Files/FileSystemError.h"

class FileEntry;
class FileAccessor;

// The engine's owning file object: an entry and an accessor of its own, and a position.
class OpenedFile
{
public:
    OpenedFile() = default;
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;
    ~OpenedFile();

    // With kFileOpenFlagRetry the open is tried five times, 0.2 seconds apart.
    bool Open(const FileEntry& entry, FileOpenMode mode, uint32_t flags);
    bool OpenPath(const char* path, FileOpenMode mode, uint32_t flags);
    uint64_t Read(void* buffer, uint64_t size);
    uint64_t ReadAt(uint64_t position, void* buffer, uint64_t size);
    // True only when every byte was written.
    bool Write(const void* data, uint64_t size);
    uint64_t GetSize();
    bool Lock(FileLockMode mode);
    bool IsOpen() const { return m_Entry != nullptr && m_Accessor != nullptr; }
    bool Close();

    uint64_t GetPosition() const { return m_Position; }
    const std::string& GetPath() const { return m_Path; }

    static const int kOpenAttempts = 5;
    static constexpr double kRetryPause = 0.2;

private:
    FileEntry* m_Entry = nullptr;
    FileAccessor* m_Accessor = nullptr;
    uint64_t m_Position = 0;
    std::string m_Path;
};
