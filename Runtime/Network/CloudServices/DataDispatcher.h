#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "Runtime/Network/CloudServices/DataBlock.h"
#include "Runtime/Network/CloudServices/EventDispatchConfig.h"
#include "Runtime/Network/CloudServices/RestDownloader.h"

namespace QuorlEngine::CloudWebService
{
class ICloudJobScheduler;
class IRestClient;

// Posts the analytics blocks of one service handler, one after another, and deletes each block's
// folder once the endpoint has accepted its events. Blocks come straight from the event store
// when one is ready while the dispatcher is idle, otherwise from a scan of the archive folder.
// Failed posts are retried after the configured waits; back-to-back requests are paused after a
// limit; blocks older than the expiry are dropped; folders that cannot be deleted are reported.
// Block work runs on the scheduler's worker; the client is polled on the main thread.
class DataDispatcher : public IDataProducerListener, public IRestDownloaderListener
{
public:
    enum State : int32_t
    {
        kUninitialized = 0,
        kRunning = 1,
        kStopped = 3,
    };

    explicit DataDispatcher(IRestClient& client);
    // The client can outlive the dispatcher (its owner destroys it later): it keeps no pointer to
    // the receiver that goes with the dispatcher.
    ~DataDispatcher() override;
    DataDispatcher(const DataDispatcher&) = delete;
    DataDispatcher& operator=(const DataDispatcher&) = delete;

    bool Init(const std::string& archiveFolder, char* readBuffer, size_t bufferSize, ICloudJobScheduler* scheduler);
    bool Configure(const EventDispatchConfig& config);
    bool Stop();
    void ResetRetryWait();
    void Update();
    void SetState(State state) { m_State.store(state, std::memory_order_release); }
    State GetState() const { return m_State.load(std::memory_order_acquire); }

    void OnBlockOpened(DataBlock& block) override;
    void OnBlockReady(DataBlock& block) override;
    void OnResponse(RestDownloader& downloader) override;

    // For checks: the pending wait in seconds (0 when none) and whether no block is taken.
    int32_t GetWait();
    bool IsIdle() const { return m_Idle.load(std::memory_order_acquire); }

private:
    static void DispatchNextJob(void* dispatcher);
    static void SendRequestJob(void* dispatcher);
    static void RequestDoneJob(void* dispatcher);

    EventDispatchConfig ConfigSnapshot();
    bool IsRunning() const { return GetState() == kRunning; }
    void DispatchNext();
    DataBlock* FindNextBlock();
    bool TryStoredBlock(const std::string& name, int64_t modificationTime, int64_t now, uint32_t expiry, bool& found);
    void DeleteStoredFolder(const std::string& name);
    bool SendBlock(DataBlock& block);
    uint64_t BuildRequest(DataBlock& block);
    std::string BuildBody(const DataBlock& block, const EventDispatchConfig& config, uint64_t count);
    void SetBody(std::string body);
    void SendRequest();
    void OnRequestDone();
    bool FinishBlock(DataBlock& block);
    void ReportDeleteFailed(DataBlock& block);
    void ReleaseCurrentBlock();
    void StartWait(int32_t seconds);

    std::atomic<State> m_State { kUninitialized };
    std::mutex m_ConfigMutex;
    EventDispatchConfig m_Config;
    bool m_Configured = false;
    std::string m_ArchiveFolder;
    ICloudJobScheduler* m_Scheduler = nullptr;
    std::string m_OpenBlockName;
    std::atomic<bool> m_Idle { true };
    char* m_ReadBuffer = nullptr;
    size_t m_ReadBufferSize = 0;
    uint64_t m_RequestEventCount = 0;
    int32_t m_RetryCount = 0;
    // The wait is set on both threads: the worker's pause, the main thread's retry.
    std::mutex m_WaitMutex;
    uint64_t m_RetryIndex = 0;
    int64_t m_WaitStart = 0;
    int32_t m_Wait = 0;
    int32_t m_ContinuousRequests = 0;
    int32_t m_ExpiredDropped = 0;
    IRestClient& m_Client;
    RestDownloader m_ResponseReceiver;
    std::string m_Body;
    DataBlock* m_CurrentBlock = nullptr;
    DataBlock m_OwnBlock;
    std::map<std::string, int32_t> m_FailedDeletes;
};

// The "data_block_id" of a body: its 128-bit SpookyHash (seeds 0, 0) as 32 hex digits, each
// half in little-endian byte order.
std::string DataBlockId(const std::string& body);
} // namespace QuorlEngine::CloudWebService
