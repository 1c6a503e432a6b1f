#pragma once
#include <vector>

#include "Runtime/Core/Files/CacheReaderBase.h"

// Reads back an array of equally sized memory blocks (not owned), such as those a block memory
// writer produced.
class MemoryCacherReadBlocks : public CacheReaderBase
{
public:
    MemoryCacherReadBlocks(std::vector<uint8_t*> blocks, uint64_t length, uint64_t blockSize);

    void DirectRead(void* destination, uint64_t position, uint64_t size) override;
    void LockCacheBlock(int32_t block, uint8_t** begin, uint8_t** end) override;
    void UnlockCacheBlock(int32_t) override {}
    uint64_t GetCacheSize() const override { return m_BlockSize; }
    std::string GetPathName() const override { return "none"; }
    uint64_t GetFileLength() const override { return m_Length; }
    void* GetAddressOfMemory() override { return m_Blocks.empty() ? nullptr : m_Blocks[0]; }

private:
    std::vector<uint8_t*> m_Blocks;
    uint64_t m_Length;
    uint64_t m_BlockSize;
};
