#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "Runtime/Core/Hash/Hash128.h"
#include "Runtime/Network/WebRequest/DownloadHandler.h"

class AssetBundle;
class AssetBundleLoadFromStreamAsyncOperation;

// Receives a downloaded asset bundle: the body goes straight into a stream load (converted on its
// own thread), never into a buffer. With a version hash the bundle is kept in the bundle cache,
// and a later request for the same URL and hash is served from there without a transfer. Once
// complete the load is integrated by the loading queue on the main thread.
class DownloadHandlerAssetBundle : public DownloadHandler
{
public:
    enum State : int32_t
    {
        kFailed = -1,
        kNotBegun = 0,
        kDownloading = 1,
        kLoaded = 2,
    };

    DownloadHandlerAssetBundle(const std::string& url, uint32_t crc);
    DownloadHandlerAssetBundle(const std::string& url, const Hash128& hash, uint32_t crc);
    ~DownloadHandlerAssetBundle() override;

    int32_t OnBegin() override;
    size_t ReceiveData(const uint8_t* bytes, size_t length) override;
    void OnContentLength(uint64_t) override {}
    void OnDownloadComplete() override;
    void OnAbort() override;
    const uint8_t* GetData() const override { return nullptr; }
    uint64_t GetExpectedSize() const override;
    uint64_t GetDataSize() const override;
    float GetProgress() const override;

    State GetState() const { return static_cast<State>(m_State.load(std::memory_order_acquire)); }
    // Main thread: the loaded bundle, once the download completed and the loading queue has
    // integrated it (waiting for the queue when it has not yet); null otherwise.
    AssetBundle* GetAssetBundle();

private:
    void Fail();
    void QueueIntegration();

    AssetBundleLoadFromStreamAsyncOperation* m_Operation;
    std::atomic<int32_t> m_State { kNotBegun };
    std::atomic<uint64_t> m_FedBytes { 0 };
};
