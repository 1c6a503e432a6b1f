#pragma once
#include <cstdint>

#include "Runtime/Serialize/Archive/ArchiveFormat.h"

class ArchiveStorageReader;

// An open, read-only file that is one node of an archive: a window onto the reader's data stream.
// Holds a reference to the reader and one counted user of its file for as long as it is open.
class ArchiveReadFile
{
public:
    ArchiveReadFile(ArchiveStorageReader& reader, const ArchiveNode& node);
    ~ArchiveReadFile() { Close(); }
    ArchiveReadFile(const ArchiveReadFile&) = delete;
    ArchiveReadFile& operator=(const ArchiveReadFile&) = delete;

    bool IsOpen() const { return m_Reader != nullptr; }
    bool Close();
    // A position beyond the node's size reads nothing and fails; otherwise reads up to the node's end.
    bool ReadAt(uint64_t position, uint64_t count, void* buffer, uint64_t& read);
    bool Read(uint64_t count, void* buffer, uint64_t& read) { return ReadAt(m_Position, count, buffer, read); }
    bool WriteAt(uint64_t, uint64_t, const void*, uint64_t& written) { written = 0; return false; }
    bool Write(uint64_t, const void*, uint64_t& written) { written = 0; return false; }
    // origin 3 from the end (target = size - offset), 2 from the current position, else from the
    // start. A target at or beyond the node's size fails.
    bool Seek(int64_t offset, int origin);
    uint64_t Tell() const { return m_Position; }
    bool SetLength(uint64_t) { return false; }
    uint64_t GetLength() const { return m_Node.size; }
    bool Flush() { return true; }

private:
    ArchiveStorageReader* m_Reader;
    ArchiveNode m_Node;
    uint64_t m_Position = 0;
};
