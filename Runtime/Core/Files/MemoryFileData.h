#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

#include "Runtime/Core/Allocator/MemoryLabel.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Semaphore.h"

// A reference-counted byte store behind memory files; created with one reference. Bytes the
// store never received read as zeros.
class MemoryFileData
{
public:
    explicit MemoryFileData(MemoryLabel label) : m_Label(label) {}
    MemoryFileData(const MemoryFileData&) = delete;
    MemoryFileData& operator=(const MemoryFileData&) = delete;
    virtual ~MemoryFileData() = default;

    void Retain() { m_RefCount.fetch_add(1, std::memory_order_relaxed); }
    // Destroys the store with the last reference.
    void Release();
    bool IsShared() const { return m_RefCount.load(std::memory_order_acquire) > 1; }
    MemoryLabel GetLabel() const { return m_Label; }

    // Holds the store's lock and gives one pointer to all its bytes (null when empty); false
    // when the store cannot give one.
    virtual bool LockContiguous(void** bytes) = 0;
    virtual void UnlockContiguous(void* bytes) = 0;
    virtual uint64_t Read(uint64_t position, uint64_t count, void* destination) = 0;
    virtual uint64_t Write(uint64_t position, uint64_t count, const void* source) = 0;
    virtual void SetSize(uint64_t size) = 0;
    virtual uint64_t GetSize() = 0;

private:
    MemoryLabel m_Label;
    std::atomic<int32_t> m_RefCount { 1 };
};

// One growable buffer, or a view of bytes someone else owns.
class SingleBlockMemoryFileData : public MemoryFileData
{
public:
    // bytes and length: a view of them, or ownership when takeOwnership; length only: that
    // capacity reserved with size 0.
    SingleBlockMemoryFileData(MemoryLabel label, void* bytes, uint64_t length, bool takeOwnership);
    ~SingleBlockMemoryFileData() override;

    bool LockContiguous(void** bytes) override;
    void UnlockContiguous(void* bytes) override;
    uint64_t Read(uint64_t position, uint64_t count, void* destination) override;
    uint64_t Write(uint64_t position, uint64_t count, const void* source) override;
    void SetSize(uint64_t size) override;
    uint64_t GetSize() override;

private:
    void Reserve(uint64_t capacity);

    uint8_t* m_Data = nullptr;
    uint64_t m_Size = 0;
    uint64_t m_Capacity = 0;
    bool m_Owns = true;
    Mutex m_Mutex;
};

// Fixed-size blocks allocated when first written; written bytes never move.
class MultiBlocksMemoryFileData : public MemoryFileData
{
public:
    MultiBlocksMemoryFileData(MemoryLabel label, uint64_t blockSize);
    ~MultiBlocksMemoryFileData() override;

    bool LockContiguous(void** bytes) override;
    void UnlockContiguous(void* bytes) override;
    uint64_t Read(uint64_t position, uint64_t count, void* destination) override;
    uint64_t Write(uint64_t position, uint64_t count, const void* source) override;
    void SetSize(uint64_t size) override;
    uint64_t GetSize() override;

private:
    uint8_t* BlockForWrite(size_t index);

    uint64_t m_BlockSize;
    std::vector<uint8_t*> m_Blocks; // null for a block never written
    uint64_t m_Size = 0;
    Mutex m_Mutex;
};

// Written once from front to back by one thread and released behind its reader on another.
// With back-pressure on, the writer waits while more than seven blocks are held.
class RingBufferMemoryFileData : public MemoryFileData
{
public:
    RingBufferMemoryFileData(MemoryLabel label, uint64_t blockSize);
    ~RingBufferMemoryFileData() override;

    bool LockContiguous(void** bytes) override;
    void UnlockContiguous(void*) override {}
    uint64_t Read(uint64_t position, uint64_t count, void* destination) override;
    uint64_t Write(uint64_t position, uint64_t count, const void* source) override;
    void SetSize(uint64_t) override {}
    uint64_t GetSize() override;

    // Frees the blocks that end before the position.
    void ReleaseUpTo(uint64_t position);
    void SetBackPressure(bool on);
    uint64_t GetBasePosition();

private:
    uint8_t* BlockForWrite(size_t index);

    uint64_t m_BlockSize;
    std::vector<uint8_t*> m_HeldBlocks; // first is the oldest
    std::vector<uint8_t*> m_FreeBlocks;
    uint64_t m_BasePosition = 0;
    uint64_t m_HeldBytes = 0;
    Mutex m_Mutex;
    std::atomic<bool> m_BackPressure { false };
    std::atomic<bool> m_Closing { false };
    Semaphore m_Semaphore;
};
