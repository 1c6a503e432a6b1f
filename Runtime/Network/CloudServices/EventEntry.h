#pragma once
#include <atomic>
#include <cstdint>
#include <string>

namespace QuorlEngine::CloudWebService
{
class DataProducer;

// One queued analytics event, shared by reference count (1 at creation).
struct EventEntry
{
    enum Flags : uint32_t
    {
        kFlushNow = 1 << 0, // close the block after this event
        kWriteNow = 1 << 1, // write the block to disk after this event
    };

    static EventEntry* Create(const std::string& text, uint32_t flags, const std::string& group = std::string());
    void Retain() { referenceCount.fetch_add(1, std::memory_order_relaxed); }
    void Release();

    std::string text; // one JSON line, no "\n" inside
    std::string group;
    uint32_t flags = 0;
    DataProducer* owner = nullptr;
    std::atomic<int32_t> referenceCount { 1 };
};
} // namespace QuorlEngine::CloudWebService
