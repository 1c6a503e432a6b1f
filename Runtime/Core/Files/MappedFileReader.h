#pragma once
#include <memory>

#include "Runtime/Core/Files/CacheReaderBase.h"

// A local file mapped read-only: its bytes are read in place, without a copy and without the
// read manager's thread. The descriptor stays open while mapped. Pages that another program cuts
// off the file meanwhile read as zeros and the file is reported as failed, as a failed read is.
class MappedFileReader : public CacheReaderBase
{
public:
    // Null when the path is not a non-empty regular file of the local file system, or cannot be
    // mapped (the caller then reads it through the read manager).
    static std::unique_ptr<MappedFileReader> Map(const std::string& path, uint64_t blockSize);
    ~MappedFileReader() override;
    MappedFileReader(const MappedFileReader&) = delete;
    MappedFileReader& operator=(const MappedFileReader&) = delete;

    void DirectRead(void* destination, uint64_t position, uint64_t size) override;
    void LockCacheBlock(int32_t block, uint8_t** begin, uint8_t** end) override;
    // What the block held has been read: a loss is reported here.
    void UnlockCacheBlock(int32_t block) override;
    uint64_t GetCacheSize() const override { return m_BlockSize; }
    std::string GetPathName() const override { return m_Path; }
    uint64_t GetFileLength() const override { return m_Length; }
    const uint8_t* GetBytesInPlace() const override { return m_Bytes; }
    bool ConfirmBytesInPlace() override;

private:
    MappedFileReader(std::string path, uint64_t blockSize, int descriptor, const uint8_t* bytes, uint64_t length,
                     int guardSlot);

    std::string m_Path;
    uint64_t m_BlockSize;
    int m_Descriptor;
    const uint8_t* m_Bytes;
    uint64_t m_Length;
    int m_GuardSlot;
    bool m_LossReported = false;
};

// The reader of a file's bytes for the serialized-file loader: the file mapped when it can be,
// else read in blocks through the read manager.
std::unique_ptr<CacheReaderBase> OpenFileReader(const std::string& path, uint64_t blockSize);
