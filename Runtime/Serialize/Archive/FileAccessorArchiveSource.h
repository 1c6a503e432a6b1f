#pragma once
#include <string>

#include "Runtime/Core/Files/FileAccessor.h"
#include "Runtime/Serialize/Archive/ArchiveSource.h"

// An archive in a file of any file system the virtual file system serves (the local disk, "mem:",
// another archive), read through a file accessor.
class FileAccessorArchiveSource : public ArchiveSource
{
public:
    explicit FileAccessorArchiveSource(const char* path) : m_Path(path) {}

    // Fails for a missing file and for a directory.
    bool Open() override;
    void Close() override;
    bool ReadAt(uint64_t position, uint64_t size, void* buffer, uint64_t& read) override;
    // The file's size while it is open (an archive file does not change under its reader), else 0.
    uint64_t GetAvailableSize() override { return m_File.IsOpen() ? m_Size : 0; }
    const char* GetPath() const override { return m_Path.c_str(); }

private:
    std::string m_Path;
    FileAccessor m_File;
    uint64_t m_Size = 0;
};
