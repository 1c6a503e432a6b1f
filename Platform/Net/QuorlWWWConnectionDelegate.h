#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

#include "Platform/Net/WWWConnection.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/ThreadSharedObject.h"

typedef void CURL;
struct curl_slist;
struct CurlLibrary;

// One URL connection. The creator holds one reference, the transfer thread another while the
// transfer runs. Every report to the user is made under the report lock after checking the abort
// flag, so once AbortWWWConnection returns no report is running or will follow.
class QuorlWWWConnectionDelegate : public ThreadSharedObject
{
public:
    QuorlWWWConnectionDelegate(WWWConnectionUser* udata, const char* method, const WWWHeaderList* headers, const char* url);
    ~QuorlWWWConnectionDelegate() override;

    const std::string& GetURL() const { return m_URL; }
    const std::string& GetUser() const { return m_User; }
    const std::string& GetPassword() const { return m_Password; }
    bool IsFileURL() const { return m_IsFile; }
    bool IsHTTP() const { return m_IsHTTP; }

    void SetBody(const void* body, size_t length);
    void SetManuallyHandleRedirect(bool manual) { m_ManuallyHandleRedirect = manual; }

    // Completion: the connection is done and every waiter wakes; later calls do nothing.
    void Complete();
    bool IsDone() const { return m_Done.load(std::memory_order_acquire); }
    void Wait();
    void Abort();
    bool ShouldAbort() const { return m_ShouldAbort.load(std::memory_order_acquire); }

    // On the transfer thread: the easy handle set up for this connection, and its end.
    CURL* CreateEasyHandle();
    CURL* GetEasyHandle() const { return m_Easy; }
    void OnTransferEnded(int curlResult);

private:
    struct ResponseBlock
    {
        long status = 0;
        std::string headerText;
        WWWHeaderList headers;
        uint64_t estimatedLength = 0;
    };

    static size_t HeaderCallback(char* data, size_t size, size_t count, void* self);
    static size_t WriteCallback(char* data, size_t size, size_t count, void* self);
    static int ProgressCallback(void* self, int64_t downloadTotal, int64_t downloadNow, int64_t uploadTotal, int64_t uploadNow);

    bool OnHeaderLine(const char* line, size_t length);
    bool OnHeaderBlockEnd();
    bool OnData(const uint8_t* bytes, size_t length);
    void OnProgress(uint64_t uploadTotal, uint64_t uploadNow);
    void HandOverRedirect(const std::string& location);
    void ReportHeldResponse();

    WWWConnectionUser* m_UserData;
    std::string m_Method;
    std::string m_URL;
    std::string m_User;
    std::string m_Password;
    std::string m_Body;
    // Null when libcurl could not be loaded: the transfer then fails to start.
    const CurlLibrary* m_Curl;
    curl_slist* m_HeaderList = nullptr;
    CURL* m_Easy = nullptr;
    bool m_IsFile = false;
    bool m_IsHTTP = false;
    bool m_ManuallyHandleRedirect = false;
    bool m_StoppedAtRedirect = false;

    // Transfer-thread state: the response whose headers are being read, the last complete one
    // waiting for its first data or the end (a later response replaces it: curl follows
    // redirects and answers challenges itself), and what was reported.
    ResponseBlock m_Incoming;
    ResponseBlock m_Held;
    bool m_HasHeld = false;
    long m_Status = 0;
    uint64_t m_EstimatedLength = 0;
    std::string m_ResponseHeader;
    bool m_HasResponseHeader = false;
    uint64_t m_ReportedBytesSent = 0;

    Mutex m_ReportLock;
    std::atomic<bool> m_ShouldAbort { false };
    std::atomic<bool> m_Done { false };
    std::mutex m_ConditionMutex;
    std::condition_variable m_Condition;
};
