#pragma once
#include <cstdint>
#include <string>

// A local file the archive writer and converter write (and the writer reads its temporary data
// back from). Failures answer false; the caller reports them.
class ArchiveOutputFile
{
public:
    ArchiveOutputFile() = default;
    ~ArchiveOutputFile() { Close(); }
    ArchiveOutputFile(const ArchiveOutputFile&) = delete;
    ArchiveOutputFile& operator=(const ArchiveOutputFile&) = delete;

    // Creates the file or empties it.
    bool OpenForWriting(const char* path);
    bool OpenForReading(const char* path);
    bool IsOpen() const { return m_Descriptor >= 0; }
    // True only when every byte was written.
    bool Write(const void* data, uint64_t size);
    bool Read(void* buffer, uint64_t size, uint64_t& read);
    bool Seek(uint64_t position);
    bool SeekToEnd();
    bool SetLength(uint64_t length);
    uint64_t GetLength() const;
    bool Close();

    static bool Delete(const char* path);

private:
    bool OpenWithFlags(const char* path, int flags);

    int m_Descriptor = -1;
};
