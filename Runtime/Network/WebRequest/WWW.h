#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "Runtime/Core/Hash/Hash128.h"
#include "Runtime/Network/WebRequest/StatusHelper.h"
#include "Runtime/Network/WebRequest/TransportiPhone.h"

class Object;
class iPhoneWWWDownloadBuffer;
class iPhoneWWWUploadHandler;
class StreamedBundleJob;

// The older self-starting download: one GET (or POST with a body) whose bytes, progress,
// response headers and error the owner polls. The connection starts at creation, follows
// redirects itself and is never blocked on. Reference-counted; the last release cancels a
// running connection.
class WWW
{
public:
    using HeaderMap = std::map<std::string, std::string>;

    // "X-Quorl-Version" is added for URLs beginning "http". With useCache a body that is an asset
    // bundle is kept in the bundle cache under the URL and hash, and a bundle already cached there
    // is loaded without a transfer; a non-zero CRC must match the downloaded bundle. Never null.
    static WWW* Create(const char* url, const void* body, size_t length, const HeaderMap& headers, bool useCache = false,
                       const Hash128& hash = Hash128(), uint32_t crc = 0);

    void Retain() { m_RefCount.fetch_add(1, std::memory_order_seq_cst); }
    void Release();

    // A coroutine of `target` that yielded the WWW: `continuation` runs on the main thread once
    // the WWW is done (checked after every Update pass), then `cleanup` with the user data. The
    // wait holds a reference on the WWW; it is dropped with the target.
    using Continuation = void (*)(Object* target, void* userData);
    using Cleanup = void (*)(void* userData);
    static void WaitInCoroutine(WWW* www, Continuation continuation, Object* target, void* userData, Cleanup cleanup);
    // The delayed call of those waits: cancelling a target's calls of it ends its waits.
    static int PollCoroutineWait(Object* target, void* userData);

    virtual const uint8_t* GetData() const = 0;
    virtual size_t GetSize() const = 0;
    // Bracket reads of the data while the download runs (a streamed audio clip reads it then).
    virtual void LockPartialData() {}
    virtual void UnlockPartialData() {}
    // Seconds left at the average rate so far; 0 once complete.
    virtual double GetRemainingTime() const = 0;
    virtual void Cancel() = 0;
    virtual bool IsDone() { return IsTransferDone(); }
    virtual float GetProgress() const = 0;
    virtual float GetUploadProgress() const = 0;
    // The error text, empty when there is none.
    virtual std::string GetError() const;
    void SetError(const std::string& error);
    virtual const char* GetUrl() const = 0;
    virtual std::string GetResponseHeaderText() const = 0;
    virtual bool IsDownloadComplete() const = 0;
    virtual void BlockUntilDone() = 0;
    // Waits for the transfer, and for the asset bundle it carries, to end.
    void WaitUntilDone();
    virtual bool IsTransferDone() = 0;
    // The job loading the body as an asset bundle, once the data showed to be one; else null.
    virtual StreamedBundleJob* GetStreamedBundleJob() const { return nullptr; }

    // With a bundle job, whether its load went through the cache; otherwise whether one was asked.
    bool UsesCache() const;
    int32_t GetThreadPriority() const { return m_ThreadPriority; }
    void SetThreadPriority(int32_t priority) { m_ThreadPriority = priority; }
    void* GetUserPointer() const { return m_UserPointer; }
    void SetUserPointer(void* pointer) { m_UserPointer = pointer; }

    // Made by Create, destroyed by the last Release.
    virtual ~WWW() = default;

protected:
    WWW(bool useCache, const Hash128& hash, uint32_t crc) : m_UseCache(useCache), m_Hash(hash), m_CRC(crc) {}
    WWW(const WWW&) = delete;
    WWW& operator=(const WWW&) = delete;

    const bool m_UseCache;
    const Hash128 m_Hash;
    const uint32_t m_CRC;

private:
    void* m_UserPointer = nullptr;
    mutable std::mutex m_ErrorMutex;
    std::string m_Error;
    int32_t m_ThreadPriority = 2;
    std::atomic<int32_t> m_RefCount { 1 };
};

// WWW over the shell's URL connection: its own upload handler over a copy of the body and a
// download buffer whose connection end completes it.
class iPhoneWWW : public WWW
{
public:
    iPhoneWWW(const char* url, const void* body, size_t length, const HeaderMap& headers, bool useCache, const Hash128& hash,
              uint32_t crc);
    ~iPhoneWWW() override;

    const uint8_t* GetData() const override;
    size_t GetSize() const override;
    void LockPartialData() override;
    void UnlockPartialData() override;
    double GetRemainingTime() const override;
    void Cancel() override;
    float GetProgress() const override;
    float GetUploadProgress() const override;
    std::string GetError() const override;
    const char* GetUrl() const override { return m_Url.c_str(); }
    std::string GetResponseHeaderText() const override;
    bool IsDownloadComplete() const override;
    void BlockUntilDone() override { m_Transport.WaitForConnection(); }
    bool IsTransferDone() override;

    bool IsDone() override;
    StreamedBundleJob* GetStreamedBundleJob() const override { return m_BundleJob.load(std::memory_order_acquire); }

    // Called by the handlers on the connection thread.
    void OnDataReceived(uint64_t received, uint64_t expected);
    // The first call looks at the data for an asset bundle; with one, every call hands the bytes
    // received since the last to its job (final: the download has ended).
    void FeedAssetBundleStream(bool final);
    void SetUploadProgress(double progress) { m_UploadProgress.store(progress, std::memory_order_relaxed); }

private:
    StreamedBundleJob* NewBundleJob() const;
    // A cached bundle of the URL and hash: its job is made, and no connection is started.
    bool TryLoadFromCache();

    iPhoneWWWUploadHandler* m_Upload = nullptr;
    iPhoneWWWDownloadBuffer* m_Download = nullptr;
    StatusHelper m_Response;
    std::string m_Url;
    TransportiPhone m_Transport;
    double m_StartTime;
    std::atomic<double> m_RemainingTime { 0.0 };
    std::atomic<double> m_UploadProgress { 0.0 };
    std::atomic<bool> m_DataReceived { false };
    bool m_LoadedFromCache = false;
    bool m_DataExamined = false;
    size_t m_BytesFedToBundle = 0;
    std::atomic<StreamedBundleJob*> m_BundleJob { nullptr };
};
