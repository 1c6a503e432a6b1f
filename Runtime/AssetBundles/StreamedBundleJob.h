#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

#include "Runtime/Core/Hash/Hash128.h"

class AssetBundleLoadFromStreamAsyncOperation;

// A download that turned out to be an asset bundle, fed chunk by chunk as it arrives into a stream
// load (converted as it is fed, cached when asked). Live jobs are listed process-wide; the
// player loop completes, once a frame, every listed job whose download has finished without error.
// Feed runs on the download's thread; the completion steps on the main thread (or a waiting one).
class StreamedBundleJob
{
public:
    // Listed at once; the caller takes its reference with AddRef.
    static StreamedBundleJob* Create(const std::string& url, const Hash128& hash, uint32_t crc, bool useCache);

    void AddRef();
    // The last reference unlists the job and destroys it with its load.
    void Release();

    // Before any data: true when the cache entry of the job's URL and hash opened; the job is then
    // finished (its load queued) and is fed nothing.
    bool TryLoadFromCache();
    void Feed(const uint8_t* bytes, size_t length, bool final);
    // The download was cancelled: the job fails as cancelled, which ends a wait on it.
    void Abort();
    // Done once failed, or finished and completed by a frame (or a wait).
    bool IsDone() const;
    // The download delivered its last chunk, or feeding it failed.
    bool IsFinished() const { return m_Finished.load(std::memory_order_acquire); }
    bool IsCached() const { return m_Cached.load(std::memory_order_acquire); }
    bool HasFailed() const { return m_Failed.load(std::memory_order_acquire); }
    std::string GetError() const;
    float GetProgress() const;
    void SetPriority(int32_t priority);
    uint64_t GetBytesFed() const { return m_BytesFed.load(std::memory_order_relaxed); }
    // The archive's size once its header has arrived, else 0.
    uint64_t GetExpectedSize() const;
    // Blocks until the download has finished or failed, then completes the job.
    void WaitUntilFinished();
    // The loaded bundle's id once the loading queue has integrated it, else 0.
    int32_t GetBundleInstanceID() const;

    // The data starts as an asset-bundle archive (its signature text, zero-terminated).
    static bool IsBundleData(const uint8_t* bytes, size_t size);

    // Per frame: completes every listed job whose download finished without error.
    static void UpdateAllJobs();
    static size_t GetListedJobCount();

private:
    StreamedBundleJob(const std::string& url, const Hash128& hash, uint32_t crc, bool useCache);
    ~StreamedBundleJob();
    void Fail();
    void Complete();
    void SetFinished();

    AssetBundleLoadFromStreamAsyncOperation* m_Operation;
    int32_t m_RefCount = 0;
    bool m_Listed = false;
    std::atomic<bool> m_Completed { false };
    std::atomic<bool> m_Finished { false };
    std::atomic<bool> m_Failed { false };
    std::atomic<bool> m_Cached { false };
    std::atomic<uint64_t> m_BytesFed { 0 };
    mutable std::mutex m_StateMutex;
    std::condition_variable m_StateChanged;
    std::string m_Error;

    friend struct StreamedBundleJobList;
};
