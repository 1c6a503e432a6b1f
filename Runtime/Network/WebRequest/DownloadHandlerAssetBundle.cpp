/*
 * Streams a downloaded bundle into a load operation and keeps the outcome in m_State. OnBegin
 * either finds the bundle in the cache and goes straight to kLoaded, or moves to kDownloading;
 * ReceiveData then feeds the operation and OnDownloadComplete finishes it. Success queues the
 * operation for integration, and GetAssetBundle looks for a bundle only in kLoaded.
 */
#include "Runtime/Network/WebRequest/DownloadHandlerAssetBundle.h"

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleLoadFromStreamAsyncOperation.h"
#include "Runtime/AssetBundles/BundleCache.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/Loading/PreloadOperationQueue.h"

DownloadHandlerAssetBundle::DownloadHandlerAssetBundle(const std::string& url, uint32_t crc)
    : m_Operation(new AssetBundleLoadFromStreamAsyncOperation(url))
{
    m_Operation->SetExpectedCRC(crc);
    m_Operation->SetConvertInBackground(true);
}

DownloadHandlerAssetBundle::DownloadHandlerAssetBundle(const std::string& url, const Hash128& hash, uint32_t crc)
    : DownloadHandlerAssetBundle(url, crc)
{
    m_Operation->SetCacheKey(BundleCache::MakeEntryName(url, hash));
}

DownloadHandlerAssetBundle::~DownloadHandlerAssetBundle()
{
    m_Operation->Release();
}

void DownloadHandlerAssetBundle::QueueIntegration()
{
    m_State.store(kLoaded, std::memory_order_release);
    PreloadOperationQueue::Get().AddOperation(m_Operation);
}

void DownloadHandlerAssetBundle::Fail()
{
    ErrorString("Error while downloading Asset Bundle: " + m_Operation->GetResultMessage());
    m_State.store(kFailed, std::memory_order_release);
}

int32_t DownloadHandlerAssetBundle::OnBegin()
{
    if (m_Operation->TryLoadFromCache())
    {
        QueueIntegration();
        // The non-zero result skips the transfer; OnDownloadComplete then finds kLoaded and only
        // marks the handler done.
        return 1;
    }
    m_State.store(kDownloading, std::memory_order_release);
    return 0;
}

size_t DownloadHandlerAssetBundle::ReceiveData(const uint8_t* bytes, size_t length)
{
    const State state = GetState();
    // A settled load takes no more data: kLoaded means that FinishData has succeeded or the cache
    // supplied the bundle.
    if (state == kFailed || state == kLoaded)
        return 0;
    if (state != kDownloading)
        return length;
    if (!m_Operation->FeedData(bytes, length))
    {
        Fail();
        return 0;
    }
    m_FedBytes.fetch_add(length, std::memory_order_relaxed);
    return length;
}

void DownloadHandlerAssetBundle::OnDownloadComplete()
{
    // A cache hit or a failed feed has already settled the state, so the operation is not finished
    // or queued a second time.
    if (GetState() == kDownloading)
    {
        if (m_Operation->FinishData())
            QueueIntegration();
        else
            Fail();
    }
    // Done is set for a failed load too; GetState tells the two apart.
    MarkDone();
}

void DownloadHandlerAssetBundle::OnAbort()
{
    // The load stays with the handler (the main thread may still read its progress); it is only
    // never integrated.
    if (GetState() == kDownloading)
        m_State.store(kFailed, std::memory_order_release);
}

uint64_t DownloadHandlerAssetBundle::GetExpectedSize() const
{
    return m_Operation->GetArchiveSize();
}

uint64_t DownloadHandlerAssetBundle::GetDataSize() const
{
    return m_FedBytes.load(std::memory_order_relaxed);
}

float DownloadHandlerAssetBundle::GetProgress() const
{
    return m_Operation->GetProgress();
}

AssetBundle* DownloadHandlerAssetBundle::GetAssetBundle()
{
    if (GetState() != kLoaded)
        return nullptr;
    if (!m_Operation->IsDone())
        PreloadOperationQueue::Get().WaitForAllOperations();
    return PPtr<AssetBundle>(m_Operation->GetBundleInstanceID()).Get();
}
