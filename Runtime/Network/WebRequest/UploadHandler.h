#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Runtime/Network/WebRequest/ScriptBindableHandler.h"

// The body source of a request: shared (reference-counted) between the script that made it, the
// request and its transport. The read position is written by the request's worker while the
// main thread reads progress, so it is atomic.
class UploadHandler : public ScriptBindableHandler
{
public:
    // What Read returns when the handler has no data at all.
    static constexpr uint32_t kNoData = 0xFFFFFFFFu;

    void Release() override;

    virtual void ResetPosition() = 0;
    // Copies up to size x count bytes from the read position; 0 at the end, kNoData without data.
    virtual uint32_t Read(void* destination, size_t size, size_t count) = 0;
    virtual uint64_t GetBytesRemaining() const = 0;
    virtual const uint8_t* GetData() const = 0;
    virtual uint64_t GetPosition() const = 0;
    virtual float GetProgress() const = 0;
    virtual void OnBytesSent(uint64_t /*totalSent*/) {}

    const std::string& GetContentType() const { return m_ContentType; }
    void SetContentType(const std::string& contentType) { m_ContentType = contentType; }

private:
    std::string m_ContentType;
};

// A copy of a byte array as the body.
class UploadHandlerRaw : public UploadHandler
{
public:
    UploadHandlerRaw() = default;
    UploadHandlerRaw(const void* bytes, size_t length);
    ~UploadHandlerRaw() override;

    void ResetPosition() override { m_Position.store(0, std::memory_order_relaxed); }
    uint32_t Read(void* destination, size_t size, size_t count) override;
    uint64_t GetBytesRemaining() const override;
    const uint8_t* GetData() const override { return m_Data; }
    uint64_t GetPosition() const override { return m_Position.load(std::memory_order_relaxed); }
    float GetProgress() const override;
    uint64_t GetLength() const { return m_Length; }

private:
    uint8_t* m_Data = nullptr;
    uint64_t m_Length = 0;
    std::atomic<uint64_t> m_Position { 0 };
};
