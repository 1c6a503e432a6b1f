#pragma once
#include <cstdint>
#include <string>

// Storage that hands fixed-size blocks to a StreamCacheReader.
class CacheReaderBase
{
public:
    virtual ~CacheReaderBase() = default;

    // Copies size bytes at an absolute position, bypassing the block cache.
    virtual void DirectRead(void* destination, uint64_t position, uint64_t size) = 0;
    // DirectRead in the background: the bytes are in destination once FinishDirectRead returns,
    // and destination stays untouched by the caller until then. One such read at a time; storage
    // that cannot read in the background copies at once.
    virtual void StartDirectRead(void* destination, uint64_t position, uint64_t size) { DirectRead(destination, position, size); }
    // Waits for the read StartDirectRead began; nothing when none is under way.
    virtual void FinishDirectRead() {}
    // Makes a block's bytes available; end is exclusive.
    virtual void LockCacheBlock(int32_t block, uint8_t** begin, uint8_t** end) = 0;
    virtual void UnlockCacheBlock(int32_t block) = 0;
    virtual uint64_t GetCacheSize() const = 0;
    virtual std::string GetPathName() const = 0;
    virtual uint64_t GetFileLength() const = 0;
    // The base address when the storage is one contiguous memory area.
    virtual void* GetAddressOfMemory();
    // All of the file's bytes in place (a mapped file), to be read there without a copy; null
    // when the storage holds them elsewhere.
    virtual const uint8_t* GetBytesInPlace() const { return nullptr; }
    // False when bytes read in place since the last call were lost (the file was cut short under
    // its mapping, and they read as zeros); the loss is reported then.
    virtual bool ConfirmBytesInPlace() { return true; }
};

// Storage that hands fixed-size blocks to a StreamCacheWriter, growing as needed.
class CacheWriterBase
{
public:
    virtual ~CacheWriterBase() = default;

    // Fixes the written length.
    virtual bool CompleteWriting(uint64_t size) = 0;
    virtual void LockCacheBlock(int32_t block, uint8_t** begin, uint8_t** end) = 0;
    virtual void UnlockCacheBlock(int32_t block) = 0;
    virtual uint64_t GetCacheSize() const = 0;
    virtual std::string GetPathName() const = 0;
    virtual uint64_t GetFileLength() const = 0;
    virtual void* GetAddressOfMemory();
};

// The message of a reader that met a range outside its file, or bytes it could not read.
void PostCorruptedFileMessage(const std::string& pathName, const char* reason);
// The message of a read that failed: a file that cannot be opened for reading (gone, forbidden,
// not a regular file) is reported as unreadable with the reason, any other failure as corrupted.
void PostFailedReadMessage(const std::string& pathName);
