#pragma once
#include <string>

#include "Runtime/Serialize/Archive/ArchiveSource.h"

// An archive in a local file, read with positioned reads so that concurrent readers share one
// descriptor without seeking.
class FileArchiveSource : public ArchiveSource
{
public:
    explicit FileArchiveSource(const char* path) : m_Path(path) {}
    ~FileArchiveSource() override;

    bool Open() override;
    void Close() override;
    bool ReadAt(uint64_t position, uint64_t size, void* buffer, uint64_t& read) override;
    uint64_t GetAvailableSize() override;
    const char* GetPath() const override { return m_Path.c_str(); }

private:
    std::string m_Path;
    int m_Descriptor = -1;
};
