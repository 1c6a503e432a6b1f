#pragma once
#include <cstdint>
#include <memory>
#include <string>

class FileAccessor;

// A file the archive writer and converter write (and the writer reads its temporary data back
// from): a local file, or a memory file ("mem:/") once the memory file system is mounted, so a
// converted archive can be kept off the disk. Failures answer false; the caller reports them.
class ArchiveOutputFile
{
public:
    ArchiveOutputFile();
    ~ArchiveOutputFile();
    ArchiveOutputFile(const ArchiveOutputFile&) = delete;
    ArchiveOutputFile& operator=(const ArchiveOutputFile&) = delete;

    // Creates the file or empties it.
    bool OpenForWriting(const char* path);
    bool OpenForReading(const char* path);
    // For writing only, under a name that is created anew (see CreateFreshFile): a scratch file
    // beside the archive, never written through a link left at its name.
    bool OpenFreshForWriting(const char* path);
    bool IsOpen() const { return m_Descriptor >= 0 || m_MemoryFile != nullptr; }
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
    // Set while a memory file is open; the descriptor stays -1 then.
    std::unique_ptr<FileAccessor> m_MemoryFile;
};
