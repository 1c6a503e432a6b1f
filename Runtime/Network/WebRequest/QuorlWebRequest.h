#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "Runtime/Core/Jobs/JobTypes.h"
#include "Runtime/Network/WebRequest/HeaderHelper.h"
#include "Runtime/Network/WebRequest/StatusHelper.h"
#include "Runtime/Network/WebRequest/TransportiPhone.h"

class DownloadHandler;
class QuorlWebRequestAsyncOperation;
class UploadHandler;

enum WebRequestState : int32_t
{
    kWebRequestCreated = 1,
    kWebRequestInProgress = 2,
    kWebRequestDone = 3,
    kWebRequestFailed = 4,
};

enum QuorlWebRequestMethod : int32_t
{
    kWebRequestGET = 0,
    kWebRequestPOST = 1,
    kWebRequestPUT = 2,
    kWebRequestHEAD = 3,
    kWebRequestCustom = 4,
};

// One HTTP exchange: URL, method, headers and optional upload and download handlers. Begin runs
// the exchange on a web request worker, which follows redirects itself and keeps one response
// record per response; the main thread polls. Results (error code, records, progress) are read
// once the state, stored last with release ordering, says Done or Failed.
class QuorlWebRequest
{
public:
    // Null, with an error log, before the web request system is initialised.
    static QuorlWebRequest* Create();
    // Made by Create, destroyed by the last Release.
    QuorlWebRequest() = default;
    ~QuorlWebRequest();

    void Retain() { m_RefCount.fetch_add(1, std::memory_order_seq_cst); }
    // The last release aborts the transport and destroys the request.
    void Release();

    // Setters act only while the state is Created; otherwise they return 31 and change nothing.
    int32_t SetUrl(const std::string& url);
    int32_t SetMethod(int32_t method);
    int32_t SetCustomMethod(const std::string& method);
    int32_t SetRequestHeader(const std::string& name, const std::string& value);
    int32_t SetUploadHandler(UploadHandler* handler);
    int32_t SetDownloadHandler(DownloadHandler* handler);
    int32_t SetRedirectLimit(int32_t limit);
    int32_t SetChunkedTransfer(bool chunked);
    int32_t SetUseHttpContinue(bool use);
    // The script side's operation, attached before Begin; the request holds a reference on it
    // until its completion has run on the main thread.
    void SetAsyncOperation(QuorlWebRequestAsyncOperation* operation);

    // 35 unless Created; otherwise starts the exchange.
    int32_t Begin();
    // Cancels a running connection; nothing before a connection exists.
    void Abort();

    const std::string& GetUrl() const { return m_Url; }
    int32_t GetMethod() const { return m_Method; }
    const std::string& GetCustomMethod() const { return m_CustomMethod; }
    const std::string* GetRequestHeader(const std::string& name) const { return m_RequestHeaders.Get(name); }
    bool GetChunkedTransfer() const { return m_ChunkedTransfer; }
    bool GetUseHttpContinue() const { return m_UseHttpContinue; }
    int32_t GetRedirectLimit() const { return m_Redirects.GetLimit(); }
    int32_t GetError() const { return m_Error.load(std::memory_order_relaxed); }
    WebRequestState GetState() const { return static_cast<WebRequestState>(m_State.load(std::memory_order_acquire)); }
    bool IsDone() const;
    UploadHandler* GetUploadHandler() const { return m_UploadHandler; }
    DownloadHandler* GetDownloadHandler() const { return m_DownloadHandler; }

    // -1 until done; then the last response's status, 0 without one.
    int64_t GetResponseCode() const;
    const std::string* GetResponseHeader(const std::string& name) const;
    std::vector<std::string> GetResponseHeaderNames() const;
    float GetUploadProgress() const;
    float GetDownloadProgress() const;
    uint64_t GetUploadedBytes() const;
    uint64_t GetDownloadedBytes() const;

    // Shutdown of the system: cancels the connection of a running request.
    void AbortTransport() { m_Transport.Abort(); }

private:
    bool IsModifiable() const { return GetState() == kWebRequestCreated; }
    const StatusHelper* LastResponse() const { return m_Responses.empty() ? nullptr : &m_Responses.back(); }

    static void ExchangeJob(void* request);
    static void CompletionJob(void* operation);
    int32_t Prepare();
    int32_t SendUntilFinal(int32_t error);
    int32_t FollowRedirect();
    void Finish(int32_t error);

    std::atomic<int32_t> m_RefCount { 1 };
    TransportiPhone m_Transport;
    RedirectHelper m_Redirects;
    HeaderHelper m_RequestHeaders;
    // A deque keeps every record in place while the transport writes into the last one.
    std::deque<StatusHelper> m_Responses;
    DownloadHandler* m_DownloadHandler = nullptr;
    UploadHandler* m_UploadHandler = nullptr;
    std::string m_Url;
    int32_t m_Method = kWebRequestGET;
    std::string m_CustomMethod;
    std::atomic<int32_t> m_Error { 0 };
    std::atomic<int32_t> m_State { kWebRequestCreated };
    QuorlWebRequestAsyncOperation* m_AsyncOperation = nullptr;
    bool m_ChunkedTransfer = true;
    bool m_UseHttpContinue = true;
    JobSetHandle m_Job;
};
