#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "Platform/Net/WWWConnection.h"

class DownloadHandler;
class HeaderHelper;
class StatusHelper;
class UploadHandler;

// Carries one HTTP exchange at a time over the shell's URL connection and turns its reports into
// updates of a response record and calls on the handlers. The web request sends once per
// response and handles redirects itself (blocking its worker); the WWW sends once and lets the
// connection follow redirects. Reports arrive on the connection thread.
class TransportiPhone : public WWWConnectionUser
{
public:
    // The end mode of an owner whose download handler the connection's end completes.
    static constexpr int64_t kCompleteDownloadAtEnd = -1;

    TransportiPhone() = default;
    ~TransportiPhone();
    TransportiPhone(const TransportiPhone&) = delete;
    TransportiPhone& operator=(const TransportiPhone&) = delete;

    // 17 when aborted (or when the upload handler fails a read), else 0. Releases the previous
    // connection first. With `callerHandlesRedirects` it returns once the connection has ended.
    int32_t Send(const std::string& url, int64_t endMode, int32_t method, const std::string& customMethod, bool chunked,
                 bool use100Continue, const HeaderHelper* headers, UploadHandler* upload, DownloadHandler* download,
                 StatusHelper* record, bool callerHandlesRedirects);

    // Cancels the current connection, tells the download handler and marks the transport
    // aborted; nothing happens without a connection.
    void Abort();
    void CancelConnection();
    void ReleaseConnection();
    void WaitForConnection();
    bool IsConnectionFinished();
    int32_t GetAbortedError() const;
    bool IsAborted() const { return m_Aborted.load(std::memory_order_acquire); }
    int64_t GetStatus() const;
    std::string GetErrorText() const;

    void ReportWWWResponse(int status, int estimatedLength, const char* headerText) override;
    void ReportWWWError(int code, const char* message) override;
    void ReportWWWData(const uint8_t* bytes, size_t length, uint32_t estimatedLength) override;
    void ReportWWWBytesSent(uint64_t totalWritten, uint64_t totalExpected) override;
    void ReportWWWFinished() override;

private:
    UploadHandler* m_Upload = nullptr;
    DownloadHandler* m_Download = nullptr;
    StatusHelper* m_Record = nullptr;
    mutable std::mutex m_ErrorTextMutex;
    std::string m_ErrorText;
    // Guards the connection pointer: the owner's thread replaces it while another may abort.
    mutable std::mutex m_ConnectionMutex;
    QuorlWWWConnectionDelegate* m_Connection = nullptr;
    std::atomic<bool> m_Aborted { false };
    bool m_CompleteDownloadAtEnd = false;
};

// "GET", "POST", "PUT", "HEAD", the custom method for 4, "unknown" otherwise.
const char* WebRequestMethodName(int32_t method, const std::string& customMethod);
