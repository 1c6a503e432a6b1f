/*
 * Carries a downloaded bundle from arriving bytes to a queued load operation. A job either takes
 * the cached copy through TryLoadFromCache or receives chunks through Feed, which queues the
 * operation after the last one. Finished means that the data phase has ended, well or badly;
 * Complete, called by UpdateAllJobs or a waiter, then marks a good job completed and unlists it.
 * One recursive mutex guards the job list and the reference counts, while each job's own mutex
 * serves its error text and its waiters.
 */
#include "Runtime/AssetBundles/StreamedBundleJob.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/AssetBundles/AssetBundleLoadFromStreamAsyncOperation.h"
#include "Runtime/AssetBundles/BundleCache.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Serialize/Archive/ArchiveFormat.h"
#include "Runtime/Serialize/Loading/PreloadOperationQueue.h"

// The listed jobs and the one lock of the list and the reference counts.
struct StreamedBundleJobList
{
    // Recursive because Release and UpdateAllJobs reach Unlist while already holding it.
    std::recursive_mutex mutex;
    std::vector<StreamedBundleJob*> jobs;

    void Unlist(StreamedBundleJob& job)
    {
        std::lock_guard<std::recursive_mutex> lock(mutex);
        // Complete and Release can both come here for the same job; without this test the second
        // would pass the end iterator to erase, which is undefined.
        if (!job.m_Listed)
            return;
        jobs.erase(std::find(jobs.begin(), jobs.end(), &job));
        job.m_Listed = false;
    }
};

namespace
{
StreamedBundleJobList& JobList()
{
    static StreamedBundleJobList list;
    return list;
}

// Jobs still listed at shutdown are released once each.
const InitCleanupRegistration s_StreamedBundleJobCleanup(nullptr, [](void*) {
    std::vector<StreamedBundleJob*> left;
    {
        std::lock_guard<std::recursive_mutex> lock(JobList().mutex);
        // Copied because a final Release removes its job from the original list.
        left = JobList().jobs;
    }
    for (StreamedBundleJob* job : left)
        job->Release();
});
}

StreamedBundleJob::StreamedBundleJob(const std::string& url, const Hash128& hash, uint32_t crc, bool useCache)
    : m_Operation(new AssetBundleLoadFromStreamAsyncOperation(url))
{
    // Converted on the download's own thread as each chunk arrives, so a bad chunk fails its Feed.
    m_Operation->SetExpectedCRC(crc);
    // Feed later reports the job as cached only when this key is not empty.
    if (useCache)
        m_Operation->SetCacheKey(BundleCache::MakeEntryName(url, hash));
}

StreamedBundleJob::~StreamedBundleJob()
{
    m_Operation->Release();
}

StreamedBundleJob* StreamedBundleJob::Create(const std::string& url, const Hash128& hash, uint32_t crc, bool useCache)
{
    auto* job = new StreamedBundleJob(url, hash, crc, useCache);
    // The job is listed once fully constructed, so UpdateAllJobs cannot meet a half-built one.
    std::lock_guard<std::recursive_mutex> lock(JobList().mutex);
    JobList().jobs.push_back(job);
    job->m_Listed = true;
    return job;
}

void StreamedBundleJob::AddRef()
{
    std::lock_guard<std::recursive_mutex> lock(JobList().mutex);
    ++m_RefCount;
}

void StreamedBundleJob::Release()
{
    {
        // Counting down and unlisting under one lock keeps UpdateAllJobs from picking up a job
        // about to be deleted. The deletion follows after unlocking, so the operation is not
        // released under the list lock.
        std::lock_guard<std::recursive_mutex> lock(JobList().mutex);
        if (--m_RefCount > 0)
            return;
        JobList().Unlist(*this);
    }
    delete this;
}

void StreamedBundleJob::Fail()
{
    {
        std::lock_guard<std::mutex> lock(m_StateMutex);
        // The message is stored before the flag is raised, so whoever sees the failure can already
        // read its text.
        m_Error = m_Operation->GetResultMessage();
    }
    m_Failed.store(true, std::memory_order_release);
}

void StreamedBundleJob::SetFinished()
{
    std::lock_guard<std::mutex> lock(m_StateMutex);
    m_Finished.store(true, std::memory_order_release);
    m_StateChanged.notify_all();
}

bool StreamedBundleJob::TryLoadFromCache()
{
    // On a miss the job stays unfinished and its data has to come through Feed.
    if (!m_Operation->TryLoadFromCache())
        return false;
    m_Cached.store(true, std::memory_order_release);
    // Queued before the job is marked finished, so a woken waiter finds the operation already
    // handed over.
    PreloadOperationQueue::Get().AddOperation(m_Operation);
    SetFinished();
    return true;
}

void StreamedBundleJob::Feed(const uint8_t* bytes, size_t length, bool final)
{
    // Bytes arriving after a failure are still counted but no longer passed to the operation.
    m_BytesFed.fetch_add(length, std::memory_order_relaxed);
    if (!HasFailed() && !m_Operation->FeedData(bytes, length))
        Fail();
    if (!final)
    {
        // A failure ends a wait as the last chunk does.
        if (HasFailed())
            SetFinished();
        return;
    }
    if (!HasFailed())
    {
        // The operation is queued only when it accepts the data as complete; otherwise its message
        // becomes the job's error.
        if (m_Operation->FinishData())
        {
            m_Cached.store(!m_Operation->GetCacheKey().empty(), std::memory_order_release);
            PreloadOperationQueue::Get().AddOperation(m_Operation);
        }
        else
            Fail();
    }
    SetFinished();
}

void StreamedBundleJob::Abort()
{
    // Fail copies the operation's result message, so the cancelled result must be set before it.
    m_Operation->SetResult(kAssetBundleLoadCancelled);
    Fail();
    SetFinished();
}

bool StreamedBundleJob::IsDone() const
{
    // A failure is done at once, whereas a good job that has finished stays not done until
    // Complete has run.
    return HasFailed() || (IsFinished() && m_Completed.load(std::memory_order_acquire));
}

std::string StreamedBundleJob::GetError() const
{
    std::lock_guard<std::mutex> lock(m_StateMutex);
    return m_Error;
}

float StreamedBundleJob::GetProgress() const
{
    return m_Operation->GetProgress();
}

void StreamedBundleJob::SetPriority(int32_t priority)
{
    m_Operation->SetPriority(priority);
}

uint64_t StreamedBundleJob::GetExpectedSize() const
{
    return m_Operation->GetArchiveSize();
}

int32_t StreamedBundleJob::GetBundleInstanceID() const
{
    return m_Operation->GetBundleInstanceID();
}

void StreamedBundleJob::Complete()
{
    // An unfinished job is looked at again by the next UpdateAllJobs. A failed one stays listed
    // until its last Release.
    if (HasFailed() || !IsFinished())
        return;
    m_Completed.store(true, std::memory_order_release);
    JobList().Unlist(*this);
}

void StreamedBundleJob::WaitUntilFinished()
{
    {
        // This lock ends before Complete takes the list lock, so the two are not held together
        // here.
        std::unique_lock<std::mutex> lock(m_StateMutex);
        m_StateChanged.wait(lock, [this] { return IsFinished(); });
    }
    Complete();
}

bool StreamedBundleJob::IsBundleData(const uint8_t* bytes, size_t size)
{
    // An empty download may come without a buffer, which memchr must not be given even for none.
    if (size == 0)
        return false;
    // The signature is the text before the first zero byte, compared whole, so a longer text that
    // merely begins like a known one does not match. Data without a zero byte is refused, not read
    // past its end.
    const void* end = std::memchr(bytes, 0, size);
    if (end == nullptr)
        return false;
    const std::string signature(reinterpret_cast<const char*>(bytes), static_cast<const uint8_t*>(end) - bytes);
    for (const char* known : { kArchiveSignatureFS, kArchiveSignatureWeb, kArchiveSignatureRaw, kArchiveSignatureArchive })
        if (signature == known)
            return true;
    return false;
}

void StreamedBundleJob::UpdateAllJobs()
{
    std::lock_guard<std::recursive_mutex> lock(JobList().mutex);
    // Complete shrinks the list, so the walk uses a copy. Holding the lock throughout keeps
    // another thread's Release from deleting a job in that copy.
    const std::vector<StreamedBundleJob*> listed = JobList().jobs;
    for (StreamedBundleJob* job : listed)
        job->Complete();
}

size_t StreamedBundleJob::GetListedJobCount()
{
    std::lock_guard<std::recursive_mutex> lock(JobList().mutex);
    // Failed jobs not yet released are included.
    return JobList().jobs.size();
}
