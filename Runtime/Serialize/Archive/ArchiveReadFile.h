#pragma once
#include <cstdint>

#include "Runtime/Core/Files/IFile.h"
#include "Runtime/Serialize/Archive/ArchiveFormat.h"

class ArchiveStorageReader;

// An open, read-only file that is one node of an archive: a window onto the reader's data stream.
// Holds a reference to the reader and one counted user of its file for as long as it is open.
class ArchiveReadFile : public IFile
{
public:
    ArchiveReadFile(ArchiveStorageReader& reader, const ArchiveNode& node);
    ~ArchiveReadFile() override { Close(); }

    bool IsOpen() const override { return m_Reader != nullptr; }
    bool Close() override;
    // A position beyond the node's size reads nothing and fails; otherwise reads up to the node's end.
    bool ReadAt(uint64_t position, uint64_t count, void* buffer, uint64_t* read) override;
    bool Read(uint64_t count, void* buffer, uint64_t* read) override { return ReadAt(m_Position, count, buffer, read); }
    bool WriteAt(uint64_t, uint64_t, const void*, uint64_t* written) override;
    bool Write(uint64_t, const void*, uint64_t* written) override { return WriteAt(0, 0, nullptr, written); }
    // From the end the target is size - offset; from the current position, position + offset;
    // otherwise offset. A target at or beyond the node's size fails.
    bool Seek(int64_t offset, FileSeekOrigin origin) override;
    uint64_t Tell() override { return m_Position; }
    bool SetLength(uint64_t) override { return false; }
    uint64_t GetLength() override { return m_Node.size; }
    bool Flush() override { return true; }

private:
    ArchiveStorageReader* m_Reader;
    ArchiveNode m_Node;
    uint64_t m_Position = 0;
};
