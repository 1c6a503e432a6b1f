/*
 * Sends an HTTP request over a platform connection and routes what comes back to a response record
 * and the upload and download handlers. Send drops the old connection, stores the new one together
 * with its handlers under the connection mutex, reads the whole body into memory and starts the
 * transfer. The Report methods then run on the connection thread, status first and body data after
 * it. Abort may come from another thread, so it works under the same mutex.
 */
#include "Runtime/Network/WebRequest/TransportiPhone.h"

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Network/WebRequest/DownloadHandler.h"
#include "Runtime/Network/WebRequest/StatusHelper.h"
#include "Runtime/Network/WebRequest/UploadHandler.h"
#include "Runtime/Network/WebRequest/WebRequestError.h"

const char* WebRequestMethodName(int32_t method, const std::string& customMethod)
{
    // The numbers match QuorlWebRequestMethod. For 4 the result points into the caller's string
    // and is valid only while that string lives unchanged.
    switch (method)
    {
        case 0: return "GET";
        case 1: return "POST";
        case 2: return "PUT";
        case 3: return "HEAD";
        case 4: return customMethod.c_str();
        default: return "unknown";
    }
}

namespace
{
// The whole remaining body of the upload handler; false when a read fails.
bool ReadUploadBody(UploadHandler& upload, dynamic_array<uint8_t>& body)
{
    // The buffer is sized up front, filled until Read returns 0, then trimmed to what arrived. A
    // 10-byte raw body takes two passes: the first reads 10, the second 0.
    const uint64_t size = upload.GetBytesRemaining();
    body.resize_uninitialized(static_cast<size_t>(size));
    uint64_t done = 0;
    for (;;)
    {
        const uint32_t read = upload.Read(body.data() + done, 1, static_cast<size_t>(size - done));
        if (read == UploadHandler::kNoData)
            return false;
        if (read == 0)
            break;
        done += read;
    }
    body.resize_uninitialized(static_cast<size_t>(done));
    return true;
}
}

TransportiPhone::~TransportiPhone()
{
    ReleaseConnection();
}

int32_t TransportiPhone::Send(const std::string& url, int64_t endMode, int32_t method, const std::string& customMethod,
                              bool /*chunked*/, bool /*use100Continue*/, const HeaderHelper* headers,
                              UploadHandler* upload, DownloadHandler* download, StatusHelper* record,
                              bool callerHandlesRedirects)
{
    // Nothing resets the aborted flag, so after an abort later sends on this transport fail too,
    // including the one that would follow a redirect.
    if (IsAborted())
        return kWebErrorAborted;
    ReleaseConnection();
    WWWHeaderList headerList;
    if (headers != nullptr)
        headerList.assign(headers->GetMap().begin(), headers->GetMap().end());
    QuorlWWWConnectionDelegate* connection = CreateWWWConnection(
        this, WebRequestMethodName(method, customMethod), headers != nullptr ? &headerList : nullptr, url.c_str());
    {
        // An abort from another thread reads the handlers with the connection.
        std::lock_guard<std::mutex> lock(m_ConnectionMutex);
        m_Upload = upload;
        m_Download = download;
        m_Record = record;
        // The flag implies a non-null download handler, which ReportWWWFinished relies on when it
        // calls the handler unchecked.
        m_CompleteDownloadAtEnd = endMode == kCompleteDownloadAtEnd && download != nullptr;
        m_Connection = connection;
    }
    dynamic_array<uint8_t> body(kMemTempAlloc);
    if (upload != nullptr && !ReadUploadBody(*upload, body))
        return kWebErrorAborted;
    StartWWWConnection(connection, body.data(), body.size(), callerHandlesRedirects);
    return kWebErrorOK;
}

void TransportiPhone::Abort()
{
    std::lock_guard<std::mutex> lock(m_ConnectionMutex);
    // Returning here leaves the aborted flag unset, so an abort that comes before the first Send
    // does not stop that Send.
    if (m_Connection == nullptr)
        return;
    AbortWWWConnection(m_Connection);
    if (m_Download != nullptr)
        m_Download->OnAbort();
    m_Aborted.store(true, std::memory_order_release);
}

// Unlike Abort, this neither marks the transport aborted nor tells the download handler.
void TransportiPhone::CancelConnection()
{
    std::lock_guard<std::mutex> lock(m_ConnectionMutex);
    if (m_Connection != nullptr)
        AbortWWWConnection(m_Connection);
}

void TransportiPhone::ReleaseConnection()
{
    std::lock_guard<std::mutex> lock(m_ConnectionMutex);
    DestroyWWWConnection(m_Connection);
    m_Connection = nullptr;
}

void TransportiPhone::WaitForConnection()
{
    QuorlWWWConnectionDelegate* connection;
    {
        // The mutex covers only the copy of the pointer. Holding it during the wait would block
        // Abort, which needs it to cancel the very connection being waited for.
        std::lock_guard<std::mutex> lock(m_ConnectionMutex);
        connection = m_Connection;
    }
    // Only the owner's thread replaces or releases the connection, and it is the one waiting.
    if (connection != nullptr)
        WaitForWWWConnection(connection);
}

bool TransportiPhone::IsConnectionFinished()
{
    std::lock_guard<std::mutex> lock(m_ConnectionMutex);
    return m_Connection == nullptr || IsWWWConnectionDone(m_Connection);
}

int32_t TransportiPhone::GetAbortedError() const
{
    return IsAborted() ? kWebErrorAborted : kWebErrorOK;
}

int64_t TransportiPhone::GetStatus() const
{
    return m_Record != nullptr ? m_Record->GetStatus() : -1;
}

std::string TransportiPhone::GetErrorText() const
{
    std::lock_guard<std::mutex> lock(m_ErrorTextMutex);
    return m_ErrorText;
}

void TransportiPhone::ReportWWWResponse(int status, int estimatedLength, const char* headerText)
{
    // The status has to be in the record before body data arrives, because ReportWWWData looks at
    // it to recognise a redirect.
    m_Record->SetStatus(status);
    if (headerText != nullptr)
        m_Record->GetHeaders().ParseHeaderText(headerText);
    if (estimatedLength != 0 && m_Download != nullptr)
        m_Download->OnContentLength(static_cast<uint32_t>(estimatedLength));
}

void TransportiPhone::ReportWWWError(int code, const char* message)
{
    // The platform code takes the place of an HTTP status. A negative one counts as final in
    // StatusHelper, but its IsError stays false, as that tests for 400 and above.
    m_Record->SetStatus(code);
    std::lock_guard<std::mutex> lock(m_ErrorTextMutex);
    m_ErrorText = message;
}

void TransportiPhone::ReportWWWData(const uint8_t* bytes, size_t length, uint32_t estimatedLength)
{
    // The body of a redirect response, such as the page sent with a 302, must not end up in the
    // download of the final target.
    if (IsAborted() || m_Record->IsRedirect() || m_Download == nullptr)
        return;
    m_Download->OnContentLength(estimatedLength);
    m_Download->ReceiveData(bytes, length);
}

void TransportiPhone::ReportWWWBytesSent(uint64_t totalWritten, uint64_t /*totalExpected*/)
{
    if (m_Upload != nullptr)
        m_Upload->OnBytesSent(totalWritten);
}

void TransportiPhone::ReportWWWFinished()
{
    if (m_CompleteDownloadAtEnd)
    {
        // Cleared before the call, so a repeated finish report cannot complete the download twice.
        m_CompleteDownloadAtEnd = false;
        m_Download->OnDownloadComplete();
    }
    m_Download = nullptr;
}
