#pragma once
#include <cstdint>

// Where an archive's bytes come from: a file, a memory range or a download still arriving. The
// archive reader serialises its calls; a source need not be thread-safe.
class ArchiveSource
{
public:
    virtual ~ArchiveSource() = default;

    // Makes the bytes readable (a file is opened); Close ends that.
    virtual bool Open() = 0;
    virtual void Close() = 0;
    // Reads up to size bytes at position. Fewer bytes (also 0) than asked means they are not there
    // (yet); false means the read itself failed.
    virtual bool ReadAt(uint64_t position, uint64_t size, void* buffer, uint64_t& read) = 0;
    // Bytes present now.
    virtual uint64_t GetAvailableSize() = 0;
    // A download still receiving: more bytes than GetAvailableSize may come.
    virtual bool IsGrowing() const { return false; }
    // For messages.
    virtual const char* GetPath() const = 0;
};
