/*
 * Defines the open-file interface that IFileAdapter forwards to. Reads and writes exist with an
 * explicit position and without one, and they report the transferred bytes through a pointer
 * beside the bool result.
 */
#pragma once
#include <cstdint>

#include "Runtime/Core/Files/FileSystemError.h"

// An open file that a file adapter can put behind a FileEntry (memory files, archive files).
class IFile
{
public:
    IFile() = default;
    IFile(const IFile&) = delete;
    IFile& operator=(const IFile&) = delete;
    // Virtual because IFileAdapter::Close deletes an owned file through an IFile pointer.
    virtual ~IFile() = default;

    virtual bool IsOpen() const = 0;
    virtual bool Close() = 0;
    virtual bool ReadAt(uint64_t position, uint64_t count, void* buffer, uint64_t* read) = 0;
    virtual bool Read(uint64_t count, void* buffer, uint64_t* read) = 0;
    virtual bool WriteAt(uint64_t position, uint64_t count, const void* data, uint64_t* written) = 0;
    virtual bool Write(uint64_t count, const void* data, uint64_t* written) = 0;
    virtual bool Seek(int64_t offset, FileSeekOrigin origin) = 0;
    virtual uint64_t Tell() = 0;
    virtual bool SetLength(uint64_t length) = 0;
    virtual uint64_t GetLength() = 0;
    virtual bool Flush() = 0;
};
