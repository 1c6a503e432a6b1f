#pragma once
#include "Runtime/Core/Allocator/MemoryLabel.h"
#include "Runtime/Core/Files/FileSystemHandler.h"
#include "Runtime/Core/Files/IFile.h"

class FileEntry;

// Lets an already open IFile be used wherever a file entry is expected: the adapter serves the
// entry's open, read, write and close, and frees itself when the entry is closed.
class IFileAdapter : public FileAccessorHandler
{
public:
    IFileAdapter(IFile* file, MemoryLabel label, bool ownsFile);

    bool Open(FileEntry& entry, FileOpenMode mode, uint32_t flags) override;
    bool ReadAt(FileEntry& entry, uint64_t position, uint64_t size, void* buffer, uint64_t* count) override;
    bool Read(FileEntry& entry, uint64_t size, void* buffer, uint64_t* count) override;
    bool WriteAt(FileEntry& entry, uint64_t position, uint64_t size, const void* data, uint64_t* count) override;
    bool Write(FileEntry& entry, uint64_t size, const void* data, uint64_t* count) override;
    bool Close(FileEntry& entry) override;
    bool Seek(FileEntry& entry, int64_t offset, FileSeekOrigin origin) override;
    uint64_t Tell(FileEntry& entry) override;
    bool SetLength(FileEntry& entry, uint64_t length) override;
    uint64_t GetLength(FileEntry& entry) override;

private:
    IFile* m_File;
    MemoryLabel m_Label;
    bool m_OwnsFile;
};

// Puts an open file behind the entry through a new adapter (allocated with the label).
void OpenFileEntryFromIFile(FileEntry& entry, IFile* file, MemoryLabel label, bool ownsFile);

// An entry served by a memory file over the bytes (viewed, or owned when takeOwnership).
FileEntry CreateMemoryFileEntry(MemoryLabel label, FileOpenMode mode, void* bytes, uint64_t length, bool takeOwnership);
