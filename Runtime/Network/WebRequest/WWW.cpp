/*
 * Runs a simple download that starts on construction and can feed an asset bundle job while its
 * data is still arriving. The iPhoneWWW constructor first tries the cache and otherwise sends
 * through its transport, which follows redirects without blocking the caller. Received bytes go to
 * the download buffer, which reports back to its owner; the owner checks the data once and, if it
 * is a bundle, passes on what is new. From then on the bundle job decides when the download is
 * done. Coroutines wait through a repeating delayed call that polls IsDone.
 */
#include "Runtime/Network/WebRequest/WWW.h"

#include <cstring>

#include "Runtime/AssetBundles/StreamedBundleJob.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Utilities/URLUserInfo.h"
#include "Runtime/Objects/Time/MonotonicClock.h"
#include "Runtime/Network/WebRequest/QuorlWebRequest.h"
#include "Runtime/Network/WebRequest/WWWHandlers.h"
#include "Runtime/Core/Startup/DeterministicRun.h"
#include "Runtime/Objects/DelayedCallManager.h"
#include "Runtime/Objects/DownloadTimeEstimate.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/SerializedFile/SerializedFileFormat.h"

WWW* WWW::Create(const char* url, const void* body, size_t length, const HeaderMap& headers, bool useCache, const Hash128& hash, uint32_t crc)
{
    HeaderMap sent = headers;
    // The prefix test also matches https addresses; other schemes get no version header.
    if (std::strncmp(url, "http", 4) == 0)
        sent["X-Quorl-Version"] = SerializedFileFormat::kEngineVersion;
    WWW* www = QUORL_NEW(iPhoneWWW, kMemWebRequest, url, body, length, sent, useCache, hash, crc);
    // A run that must repeat sees the download end in the frame that asked for it.
    if (IsDeterministicRun())
        www->WaitUntilDone();
    return www;
}

void WWW::WaitUntilDone()
{
    BlockUntilDone();
    // The job is looked up only after the block, because the arriving data may have created it in
    // the meantime.
    if (StreamedBundleJob* job = GetStreamedBundleJob())
        job->WaitUntilFinished();
}

namespace
{
// State of one waiting coroutine. It owns a reference on the download, and the user data is handed
// to the cleanup when the wait ends.
struct CoroutineWait
{
    WWW* www;
    WWW::Continuation continuation;
    void* userData;
    WWW::Cleanup cleanup;
};

// After the Update passes, not before the frame after the yield; repeated until cancelled.
constexpr int32_t kCoroutineWaitMode = DelayedCallManager::kAfterUpdate | DelayedCallManager::kNotBeforeNextFrame;

// Matches by pointer, so cancelling one wait leaves other waits on the same target running.
bool IsSameWait(void* userData, void* wait)
{
    return userData == wait;
}

void EndCoroutineWait(void* userData)
{
    auto* wait = static_cast<CoroutineWait*>(userData);
    wait->www->Release();
    if (wait->cleanup != nullptr)
        wait->cleanup(wait->userData);
    QUORL_DELETE(wait, kMemWebRequest);
}
}

void WWW::WaitInCoroutine(WWW* www, Continuation continuation, Object* target, void* userData, Cleanup cleanup)
{
    DelayedCallManager* manager = DelayedCallManager::GetToSchedule("a coroutine's wait for a download");
    if (manager == nullptr)
    {
        // Without a manager the continuation never runs, but the user data is still cleaned up, so
        // the caller need not handle this case.
        if (cleanup != nullptr)
            cleanup(userData);
        return;
    }
    // Keeps the download alive while the call is scheduled; EndCoroutineWait gives the reference
    // back.
    www->Retain();
    CoroutineWait* wait = QUORL_NEW(CoroutineWait, kMemWebRequest, CoroutineWait { www, continuation, userData, cleanup });
    const InstanceID targetID = target != nullptr ? target->GetInstanceID() : kInstanceIDNone;
    manager->ScheduleCall(&PollCoroutineWait, targetID, wait, &EndCoroutineWait, kCoroutineWaitMode, 0.0f, -1.0f);
}

int WWW::PollCoroutineWait(Object* target, void* userData)
{
    auto* wait = static_cast<CoroutineWait*>(userData);
    if (!wait->www->IsDone())
        return 0;
    // The continuation may destroy the target: its ID is read first.
    const InstanceID targetID = target->GetInstanceID();
    wait->continuation(target, wait->userData);
    // The call repeats and IsDone would stay true, so without this cancel the continuation would
    // run again at the next poll.
    DelayedCallManager::Get()->CancelCalls(targetID, &PollCoroutineWait, &IsSameWait, wait);
    return 0;
}

void WWW::Release()
{
    // fetch_sub returns the count before the decrement, so 1 means this was the last reference.
    if (m_RefCount.fetch_sub(1, std::memory_order_seq_cst) == 1)
        QUORL_DELETE(this, kMemWebRequest);
}

bool WWW::UsesCache() const
{
    if (const StreamedBundleJob* job = GetStreamedBundleJob())
        return job->IsCached();
    return m_UseCache;
}

std::string WWW::GetError() const
{
    std::lock_guard<std::mutex> lock(m_ErrorMutex);
    return m_Error;
}

void WWW::SetError(const std::string& error)
{
    std::lock_guard<std::mutex> lock(m_ErrorMutex);
    m_Error = error;
}

iPhoneWWW::iPhoneWWW(const char* url, const void* body, size_t length, const HeaderMap& headers, bool useCache, const Hash128& hash,
                     uint32_t crc)
    : WWW(useCache, hash, crc), m_Url(url), m_StartTime(GetMonotonicSeconds())
{
    // The upload handler exists only for a non-empty body, and its presence selects POST below; a
    // null body or a length of 0 gives a GET.
    if (body != nullptr && length > 0)
        m_Upload = QUORL_NEW(iPhoneWWWUploadHandler, kMemWebRequest, body, length, this);
    HeaderHelper headerMap;
    for (const auto& [name, value] : headers)
    {
        // Of two names differing only in case, the first in byte order stays.
        if (headerMap.Get(name) == nullptr)
            headerMap.SetHeaderUnchecked(name, value);
    }
    // Created before the cache attempt because the destructor and the getters use the buffer
    // without a null check, even when nothing is sent.
    m_Download = QUORL_NEW(iPhoneWWWDownloadBuffer, kMemWebRequest, this);
    if (TryLoadFromCache())
        return;
    m_Transport.Send(m_Url, TransportiPhone::kCompleteDownloadAtEnd, m_Upload != nullptr ? kWebRequestPOST : kWebRequestGET,
                     std::string(), false, true, &headerMap, m_Upload, m_Download, &m_Response, false);
}

iPhoneWWW::~iPhoneWWW()
{
    // The connection goes first: its reports reach the handlers and, through them, this object, so
    // the handlers may be released only afterwards.
    m_Transport.CancelConnection();
    m_Transport.ReleaseConnection();
    if (m_Upload != nullptr)
        m_Upload->Release();
    m_Download->Release();
    if (StreamedBundleJob* job = GetStreamedBundleJob())
        job->Release();
}

const uint8_t* iPhoneWWW::GetData() const
{
    return m_Download->GetData();
}

size_t iPhoneWWW::GetSize() const
{
    return static_cast<size_t>(m_Download->GetDataSize());
}

void iPhoneWWW::LockPartialData()
{
    m_Download->LockPartialData();
}

void iPhoneWWW::UnlockPartialData()
{
    m_Download->UnlockPartialData();
}

double iPhoneWWW::GetRemainingTime() const
{
    return m_Download->IsDone() ? 0.0 : m_RemainingTime.load(std::memory_order_relaxed);
}

float iPhoneWWW::GetProgress() const
{
    return m_LoadedFromCache ? 1.0f : m_Download->GetProgress();
}

float iPhoneWWW::GetUploadProgress() const
{
    // Once response data has come in, the upload counts as complete, whatever the last sent-bytes
    // report said.
    if (m_DataReceived.load(std::memory_order_relaxed))
        return 1.0f;
    return static_cast<float>(m_UploadProgress.load(std::memory_order_relaxed));
}

std::string iPhoneWWW::GetError() const
{
    std::string error = m_Transport.GetErrorText();
    const StreamedBundleJob* job = GetStreamedBundleJob();
    // A transport error takes precedence; the bundle job's error is used only when there is none.
    // User info is stripped from the URL so that credentials do not show up in the message.
    if (error.empty() && job != nullptr && job->HasFailed())
        error = job->GetError() + " URL: " + URLWithoutUserInfo(m_Url);
    return error;
}

std::string iPhoneWWW::GetResponseHeaderText() const
{
    return m_Response.GetHeaders().FormatHeaderText();
}

bool iPhoneWWW::IsDownloadComplete() const
{
    return m_Download->IsDone();
}

bool iPhoneWWW::IsTransferDone()
{
    // A transport without a connection also reports itself finished, so the download buffer must
    // be done as well.
    return m_LoadedFromCache || m_Transport.IsAborted() || (m_Transport.IsConnectionFinished() && m_Download->IsDone());
}

void iPhoneWWW::Cancel()
{
    // Aborting the transport makes IsDone stop asking the bundle job and report the transfer as
    // done. After a cache hit there is no connection to abort, so IsDone still follows the job.
    m_Transport.Abort();
    if (StreamedBundleJob* job = GetStreamedBundleJob())
        job->Abort();
}

bool iPhoneWWW::IsDone()
{
    const StreamedBundleJob* job = GetStreamedBundleJob();
    // With a bundle job, the arrival of the last byte is not enough: the job must have finished
    // too.
    return job != nullptr && !m_Transport.IsAborted() ? job->IsDone() : IsTransferDone();
}

StreamedBundleJob* iPhoneWWW::NewBundleJob() const
{
    StreamedBundleJob* job = StreamedBundleJob::Create(m_Url, m_Hash, m_CRC, m_UseCache);
    job->SetPriority(GetThreadPriority());
    // The reference belongs to the caller: a failed cache attempt drops it at once, otherwise the
    // destructor does.
    job->AddRef();
    return job;
}

bool iPhoneWWW::TryLoadFromCache()
{
    if (!m_UseCache)
        return false;
    StreamedBundleJob* job = NewBundleJob();
    if (!job->TryLoadFromCache())
    {
        job->Release();
        return false;
    }
    // Marks the question of whether this is a bundle as settled, since the job already exists.
    m_DataExamined = true;
    m_LoadedFromCache = true;
    // Release ordering lets a thread that acquires the pointer see the job fully set up.
    m_BundleJob.store(job, std::memory_order_release);
    return true;
}

void iPhoneWWW::FeedAssetBundleStream(bool final)
{
    // The data is tested once, at the first call; if it is no bundle, later calls find no job and
    // return.
    if (!m_DataExamined)
    {
        m_DataExamined = true;
        if (StreamedBundleJob::IsBundleData(GetData(), GetSize()))
            m_BundleJob.store(NewBundleJob(), std::memory_order_release);
    }
    StreamedBundleJob* job = GetStreamedBundleJob();
    if (job == nullptr)
        return;
    const size_t size = GetSize();
    // Only bytes not yet fed are passed on: after 100 bytes, a buffer of 250 feeds 150 from offset
    // 100. The final call may add no bytes and still tells the job that the stream has ended.
    job->Feed(GetData() + m_BytesFedToBundle, size - m_BytesFedToBundle, final);
    m_BytesFedToBundle = size;
}

void iPhoneWWW::OnDataReceived(uint64_t received, uint64_t expected)
{
    m_DataReceived.store(true, std::memory_order_relaxed);
    m_RemainingTime.store(EstimateDownloadTimeLeft(static_cast<int32_t>(received), static_cast<int32_t>(expected), m_StartTime),
                          std::memory_order_relaxed);
}

void iPhoneWWWUploadHandler::OnBytesSent(uint64_t totalSent)
{
    // 50 of 200 bytes sent gives 0.25.
    m_Owner->SetUploadProgress(GetLength() != 0 ? static_cast<double>(totalSent) / static_cast<double>(GetLength()) : 1.0);
}

size_t iPhoneWWWDownloadBuffer::ReceiveData(const uint8_t* bytes, size_t length)
{
    // The base class has to store the bytes first, because the size and the bundle feed below are
    // read from its buffer.
    const size_t consumed = DownloadHandlerBuffer::ReceiveData(bytes, length);
    m_Owner->OnDataReceived(GetDataSize(), GetExpectedSize());
    m_Owner->FeedAssetBundleStream(false);
    return consumed;
}

void iPhoneWWWDownloadBuffer::OnDownloadComplete()
{
    // The bundle job gets its final feed before the base class completes the download, so a poller
    // that sees the download done also finds the job.
    m_Owner->FeedAssetBundleStream(true);
    DownloadHandlerBuffer::OnDownloadComplete();
}
