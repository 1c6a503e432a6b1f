#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "Runtime/Network/CloudServices/DataBlock.h"

namespace QuorlEngine::CloudWebService
{
class ICloudJobScheduler;
struct EventEntry;

// The analytics event store: collects queued events into up to four blocks, writes each block
// into its own folder of the archive and hands closed blocks to its listener (the dispatcher).
// Block work runs on the scheduler's worker; the main thread queues events, starts and stops
// sessions and checks the block timer once per frame.
class DataProducer
{
public:
    enum State : int32_t
    {
        kUninitialized = 0,
        kRunning = 1,
        kStopping = 2,
        kStopped = 3,
    };
    static constexpr int32_t kSlotCount = 4;

    DataProducer() = default;
    DataProducer(const DataProducer&) = delete;
    DataProducer& operator=(const DataProducer&) = delete;

    bool Init(const std::string& archiveFolder, ICloudJobScheduler* scheduler);
    bool StartSession(const std::string& sessionHeader, int32_t eventsPerBlock, int32_t blockIntervalSeconds);
    bool StopSession(bool flush);
    bool Close();
    // Writes the block still being filled. Shutdown calls it once the worker has drained: events
    // added while the session was still open leave their block waiting for its timer.
    void CloseOpenBlock();
    bool QueueEvent(EventEntry* entry);
    void Update();

    void SetState(State state) { m_State.store(state, std::memory_order_release); }
    State GetState() const { return m_State.load(std::memory_order_acquire); }
    void SetListener(IDataProducerListener* listener) { m_Listener = listener; }
    DataBlock& GetSlot(int32_t index) { return m_Slots[index]; }

private:
    struct QueuedEvent
    {
        DataProducer* producer;
        EventEntry* entry;
    };
    static void AddEventJob(void* queued);
    static void FlushJob(void* producer);
    static void TimerJob(void* producer);

    void AddEvent(EventEntry* entry);
    void CloseBlock(DataBlock& block);
    void CloseCurrentForJob(DataBlock& block);
    bool AcquireSlot();
    DataBlock* CurrentBlock();
    bool IsOpen() const
    {
        const State state = GetState();
        return state == kRunning || state == kStopping;
    }

    std::atomic<State> m_State { kUninitialized };
    int32_t m_EventsPerBlock = 0;
    int32_t m_BlockInterval = 0;
    // Written on the main thread while the worker copies it into new blocks.
    std::mutex m_HeaderMutex;
    std::string m_SessionHeader;
    ICloudJobScheduler* m_Scheduler = nullptr;
    IDataProducerListener* m_Listener = nullptr;
    DataBlock m_Slots[kSlotCount];
    std::atomic<int32_t> m_CurrentSlot { kSlotCount };
    std::atomic<int32_t> m_PendingJobs { 0 };
    std::atomic<bool> m_TimerPending { false };
    std::atomic<uint64_t> m_TimerKey { 0 };
    uint64_t m_LastSeenKey = 0;
    int64_t m_TimerStart = 0;
};
} // namespace QuorlEngine::CloudWebService
