#pragma once
#include <cstddef>
#include <string>

#include "Runtime/Serialize/Archive/ArchiveSource.h"

// An archive held in memory that someone else owns and keeps alive while it is read.
class MemoryArchiveSource : public ArchiveSource
{
public:
    MemoryArchiveSource(const void* data, size_t size, const char* name = "memory")
        : m_Data(static_cast<const unsigned char*>(data)), m_Size(size), m_Name(name) {}

    bool Open() override { return true; }
    void Close() override {}
    bool ReadAt(uint64_t position, uint64_t size, void* buffer, uint64_t& read) override;
    uint64_t GetAvailableSize() override { return m_Size; }
    const char* GetPath() const override { return m_Name.c_str(); }

private:
    const unsigned char* m_Data;
    size_t m_Size;
    std::string m_Name;
};
