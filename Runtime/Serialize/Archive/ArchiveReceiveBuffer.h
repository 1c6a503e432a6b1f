#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "Runtime/Serialize/Archive/ArchiveSource.h"

// Bytes of a download, written once from front to back in 64 KiB blocks and released behind their
// reader so that only the part not yet converted is held. With a hold limit set, the writing thread
// waits while more than that is buffered. Thread-safe.
class ArchiveReceiveBuffer
{
public:
    static constexpr uint64_t kBlockSize = 64 * 1024;

    ArchiveReceiveBuffer() = default;
    ~ArchiveReceiveBuffer();
    ArchiveReceiveBuffer(const ArchiveReceiveBuffer&) = delete;
    ArchiveReceiveBuffer& operator=(const ArchiveReceiveBuffer&) = delete;

    // Appends at the end; returns the bytes taken (all of them unless the buffer was closed).
    uint64_t Append(const void* bytes, uint64_t size);
    // Reads what has arrived; false for bytes already released.
    bool ReadAt(uint64_t position, uint64_t size, void* buffer, uint64_t& read);
    // Frees the whole blocks that end at or before the position.
    void Release(uint64_t position);
    // 0: no limit. Otherwise Append waits while this many bytes or more are held.
    void SetHoldLimit(uint64_t bytes);
    // No more bytes will come; a waiting writer is let go.
    void Close();

    uint64_t GetReceived() const;
    bool IsClosed() const;
    // The end of the furthest read so far.
    uint64_t GetReadEnd() const;

private:
    unsigned char* TakeFreeBlock();

    mutable std::mutex m_Mutex;
    std::condition_variable m_SpaceFreed;
    std::deque<unsigned char*> m_Held;
    std::vector<unsigned char*> m_Free;
    uint64_t m_Base = 0;
    uint64_t m_Received = 0;
    uint64_t m_ReadEnd = 0;
    uint64_t m_HoldLimit = 0;
    bool m_Closed = false;
};

// The received bytes as an archive source.
class ArchiveReceiveSource : public ArchiveSource
{
public:
    explicit ArchiveReceiveSource(ArchiveReceiveBuffer& buffer) : m_Buffer(buffer) {}

    bool Open() override { return true; }
    void Close() override {}
    bool ReadAt(uint64_t position, uint64_t size, void* buffer, uint64_t& read) override { return m_Buffer.ReadAt(position, size, buffer, read); }
    uint64_t GetAvailableSize() override { return m_Buffer.GetReceived(); }
    bool IsGrowing() const override { return !m_Buffer.IsClosed(); }
    const char* GetPath() const override { return "download"; }

private:
    ArchiveReceiveBuffer& m_Buffer;
};
