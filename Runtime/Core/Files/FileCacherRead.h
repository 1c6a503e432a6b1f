#pragma once
#include "Runtime/Core/Files/AsyncReadManager.h"
#include "Runtime/Core/Files/CacheReaderBase.h"

// Reads one file in blocks through the asynchronous read manager: two block buffers, the second
// reading ahead the block after the one in use.
class FileCacherRead : public CacheReaderBase
{
public:
    FileCacherRead(const std::string& path, uint64_t blockSize);
    ~FileCacherRead() override;
    FileCacherRead(const FileCacherRead&) = delete;
    FileCacherRead& operator=(const FileCacherRead&) = delete;

    void DirectRead(void* destination, uint64_t position, uint64_t size) override;
    void StartDirectRead(void* destination, uint64_t position, uint64_t size) override;
    void FinishDirectRead() override;
    void LockCacheBlock(int32_t block, uint8_t** begin, uint8_t** end) override;
    void UnlockCacheBlock(int32_t block) override;
    uint64_t GetCacheSize() const override { return m_BlockSize; }
    std::string GetPathName() const override { return m_Path; }
    uint64_t GetFileLength() const override { return m_FileSize; }

private:
    struct Slot
    {
        uint8_t* buffer = nullptr;
        int32_t block = -1;
        bool locked = false;
        AsyncReadCommand command;
    };

    bool IsReading(Slot& slot);
    // Queues a direct read of the command's own, checking its range against the file.
    void RequestDirect(AsyncReadCommand& command, void* destination, uint64_t position, uint64_t size);
    // Waits for a direct read; a failed one reads as zeros and is reported.
    void WaitForDirect(AsyncReadCommand& command, void* destination, uint64_t size);
    void RequestBlock(Slot& slot, int32_t block);
    Slot& SlotFor(int32_t block);

    uint64_t m_BlockSize;
    uint64_t m_FileSize;
    std::string m_Path;
    Slot m_Slots[2];
    AsyncReadCommand m_DirectReadCommand;
    AsyncReadCommand m_BackgroundReadCommand; // StartDirectRead's
    bool m_BackgroundReadPending = false;
};
