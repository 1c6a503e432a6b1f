#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Network/WebRequest/ScriptBindableHandler.h"

// The body sink of a request: shared (reference-counted) between the script that made it, the
// request and its transport. Data arrives on the request's worker or the connection thread while
// the main thread reads progress and sizes: those values are atomics, and the data itself is
// read only once the request is done.
class DownloadHandler : public ScriptBindableHandler
{
public:
    void Release() override;

    // Bytes consumed; fewer than given stops nothing here, the handler keeps its own failure.
    virtual size_t ReceiveData(const uint8_t* bytes, size_t length) = 0;
    virtual void OnContentLength(uint64_t announcedLength) = 0;
    virtual void OnDownloadComplete() = 0;
    virtual const uint8_t* GetData() const = 0;
    virtual uint64_t GetExpectedSize() const = 0;
    virtual uint64_t GetDataSize() const = 0;
    virtual float GetProgress() const = 0;
    // A non-zero result ends the request before any transfer (1: complete without one).
    virtual int32_t OnBegin() { return 0; }
    virtual void OnAbort() {}
    virtual bool IsBusy() const { return false; }

    bool IsDone() const { return m_Done.load(std::memory_order_acquire); }
    uint64_t GetReceivedBytes() const { return m_ReceivedBytes.load(std::memory_order_relaxed); }

protected:
    void MarkDone() { m_Done.store(true, std::memory_order_release); }
    void AddReceivedBytes(uint64_t count) { m_ReceivedBytes.fetch_add(count, std::memory_order_relaxed); }

private:
    std::atomic<bool> m_Done { false };
    std::atomic<uint64_t> m_ReceivedBytes { 0 };
};

// Collects the body in memory. The announced length is kept as the expected size; at most
// kMaxReserveAhead of it is reserved at once, so a server announcing more than it sends cannot
// exhaust memory: the buffer grows with the data.
class DownloadHandlerBuffer : public DownloadHandler
{
public:
    static constexpr uint64_t kMaxReserveAhead = 16u << 20;

    DownloadHandlerBuffer();

    size_t ReceiveData(const uint8_t* bytes, size_t length) override;
    void OnContentLength(uint64_t announcedLength) override;
    void OnDownloadComplete() override { MarkDone(); }
    const uint8_t* GetData() const override { return m_Data.data(); }
    uint64_t GetExpectedSize() const override;
    uint64_t GetDataSize() const override { return m_Size.load(std::memory_order_relaxed); }
    float GetProgress() const override;
    // Held while the data is read before the request is done: a receive may move the buffer.
    void LockPartialData() const { m_PartialDataMutex.lock(); }
    void UnlockPartialData() const { m_PartialDataMutex.unlock(); }

private:
    mutable std::mutex m_PartialDataMutex;
    dynamic_array<uint8_t> m_Data;
    std::atomic<uint64_t> m_Size { 0 };
    std::atomic<uint64_t> m_Capacity { 0 };
    std::atomic<uint64_t> m_ExpectedLength { 0 };
};
