#pragma once
#include <algorithm>
#include <cstdint>

#include "Runtime/Core/Files/FileEntry.h"
#include "Runtime/Core/Files/MemoryFileSystem.h"

// A memory volume that holds a fixed number of bytes: a write past them stores what fits and
// fails, as a full disk does. Mount it on the virtual file system for the paths of its prefix.
class FullDiskVolume : public MemoryFileSystem
{
public:
    FullDiskVolume(const char* prefix, uint64_t capacity) : MemoryFileSystem(prefix), m_Free(capacity) {}

    bool Write(FileEntry& entry, uint64_t size, const void* data, uint64_t* count) override
    {
        const uint64_t fitting = std::min(size, m_Free);
        uint64_t written = 0;
        const bool wrote = MemoryFileSystem::Write(entry, fitting, data, &written);
        m_Free -= written;
        if (count != nullptr)
            *count = written;
        return wrote && fitting == size;
    }

private:
    uint64_t m_Free;
};
