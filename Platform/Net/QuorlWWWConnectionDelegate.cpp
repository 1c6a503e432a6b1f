/*
 * Runs one URL request through a libcurl easy handle and passes its response, data, upload
 * progress, errors and end to a WWWConnectionUser. The constructor and SetBody collect the
 * request, CreateEasyHandle turns it into curl options, and curl then calls back with header
 * lines, body bytes and progress. Headers build up in m_Incoming, move to m_Held at the blank line
 * and are reported with the first data or at the end, so followed redirects stay unseen. Reports
 * are made under m_ReportLock after testing the abort flag, while m_ConditionMutex guards the
 * signal that Wait sleeps on.
 */
#include "Platform/Net/QuorlWWWConnectionDelegate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "Platform/Net/CurlLibrary.h"
#include "Platform/Net/NetErrors.h"
#include "Platform/Net/URLParts.h"
#include "Platform/Net/WWWTransferWorker.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
// Declared long because curl_easy_setopt is variadic and reads a long for this option. A 17th
// redirect ends the transfer with CURLE_TOO_MANY_REDIRECTS, reported as -1007.
constexpr long kMaxFollowedRedirects = 16;

// The redirects a URL connection follows (or hands over): the others are ordinary responses.
bool IsFollowedRedirect(long status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Names match without regard to case. The result points into the list and is valid only until the
// list changes; null means no such header.
const std::string* FindHeader(const WWWHeaderList& headers, const char* name)
{
    for (const auto& header : headers)
    {
        if (strcasecmp(header.first.c_str(), name) == 0)
            return &header.second;
    }
    return nullptr;
}

// Repeated fields are folded into the first one, as a header dictionary holds them.
void AddResponseHeader(WWWHeaderList& headers, std::string name, std::string value)
{
    for (auto& header : headers)
    {
        if (strcasecmp(header.first.c_str(), name.c_str()) == 0)
        {
            // Two Vary fields, Accept and Origin, become "Accept, Origin" under the first one's
            // spelling and position.
            header.second += ", " + value;
            return;
        }
    }
    headers.emplace_back(std::move(name), std::move(value));
}

std::string FormatResponseHeaderText(long status, const WWWHeaderList& headers)
{
    std::string text;
    text.reserve(1024);
    // Status 404 gives "Status: HTTP/1.1 404 not found": the version is fixed and the phrase comes
    // from the table, not from the server's status line.
    text += "Status: HTTP/1.1 " + std::to_string(status) + " " + HTTPReasonPhrase(status) + "\n";
    for (const auto& header : headers)
        text += header.first + ": " + header.second + "\n";
    return text;
}

uint64_t EstimatedLengthOf(long status, const WWWHeaderList& headers)
{
    const std::string* length = FindHeader(headers, "Content-Length");
    // 0 stands for an unknown length. A 302 with Content-Length 154 gives 0, as do a missing,
    // negative or non-numeric value.
    if (length == nullptr || (status >= 300 && status <= 399))
        return 0;
    const long long value = std::strtoll(length->c_str(), nullptr, 10);
    return value >= 1 ? static_cast<uint64_t>(value) : 0;
}

curl_slist* BuildHeaderList(const CurlLibrary& curl, const WWWHeaderList* headers)
{
    curl_slist* list = nullptr;
    if (headers != nullptr)
    {
        for (const auto& header : *headers)
        {
            // curl sends "Name;" as a header with an empty value ("Name:" would remove it).
            const std::string line = header.second.empty() ? header.first + ";" : header.first + ": " + header.second;
            // The append copies the text, so the local string may go out of scope. The list itself
            // is not copied by the easy handle and must live as long as it does.
            list = curl.curl_slist_append(list, line.c_str());
        }
    }
    // A URL connection sends its body at once, without waiting for "100 Continue".
    return curl.curl_slist_append(list, "Expect:");
}

// Atomic, so it can be set from any thread. CreateEasyHandle reads it once, so a change affects
// only handles created later.
std::atomic<double> s_ConnectionTimeout { 60.0 };
}

void SetWWWConnectionTimeout(double seconds) { s_ConnectionTimeout.store(seconds); }
double GetWWWConnectionTimeout() { return s_ConnectionTimeout.load(); }

QuorlWWWConnectionDelegate::QuorlWWWConnectionDelegate(WWWConnectionUser* udata, const char* method,
                                                       const WWWHeaderList* headers, const char* url)
    : m_UserData(udata), m_Method(method != nullptr ? method : "GET"), m_Curl(GetCurlLibrary())
{
    m_URL = ExtractUserPassFromURL(url != nullptr ? url : "", m_User, m_Password);
    const std::string scheme = URLScheme(m_URL);
    m_IsFile = scheme == "file";
    m_IsHTTP = scheme == "http" || scheme == "https";
    if (scheme == "http")
        LogString("You are using download over http. Currently quorl adds NSAllowsArbitraryLoads to Info.plist to simplify transition, but it will be removed soon. Please consider updating to https.");
    // Without libcurl no list is built, and CreateEasyHandle later returns null.
    if (m_Curl != nullptr)
        m_HeaderList = BuildHeaderList(*m_Curl, headers);
}

QuorlWWWConnectionDelegate::~QuorlWWWConnectionDelegate()
{
    // The handle goes before the list it refers to. After OnTransferEnded m_Easy is null, so it is
    // not cleaned up twice.
    if (m_Easy != nullptr)
        m_Curl->curl_easy_cleanup(m_Easy);
    if (m_HeaderList != nullptr)
        m_Curl->curl_slist_free_all(m_HeaderList);
}

void QuorlWWWConnectionDelegate::SetBody(const void* body, size_t length)
{
    // Has to run before CreateEasyHandle, which gives curl a pointer into m_Body rather than a
    // copy.
    m_Body.assign(static_cast<const char*>(body), length);
}

void QuorlWWWConnectionDelegate::Complete()
{
    // Setting the flag under the mutex keeps the wake-up from falling between a waiter's test and
    // its sleep. A second call, as after Abort, changes nothing.
    std::lock_guard<std::mutex> lock(m_ConditionMutex);
    m_Done.store(true, std::memory_order_release);
    m_Condition.notify_all();
}

void QuorlWWWConnectionDelegate::Wait()
{
    std::unique_lock<std::mutex> lock(m_ConditionMutex);
    m_Condition.wait(lock, [this] { return IsDone(); });
}

void QuorlWWWConnectionDelegate::Abort()
{
    {
        // Waits for a report in progress on another thread. Reports test the flag under this same
        // lock, so none starts after it is set.
        ScopedMutexLock lock(m_ReportLock);
        m_ShouldAbort.store(true, std::memory_order_release);
    }
    // Releases waiters at once, although the curl handle may still exist until OnTransferEnded
    // cleans it up.
    Complete();
    WWWTransferWorker::Get().Wake();
}

// The delegate keeps ownership of the returned handle; null means that libcurl is not loaded or
// gave no handle.
CURL* QuorlWWWConnectionDelegate::CreateEasyHandle()
{
    if (m_Curl == nullptr)
        return nullptr;
    m_Easy = m_Curl->curl_easy_init();
    if (m_Easy == nullptr)
        return nullptr;
    const double timeout = GetWWWConnectionTimeout();
    m_Curl->curl_easy_setopt(m_Easy, CURLOPT_URL, m_URL.c_str());
    // Lets code that holds only the CURL handle find its delegate again.
    m_Curl->curl_easy_setopt(m_Easy, CURLOPT_PRIVATE, this);
    // Keeps curl from using signals for timeouts, which would not be sound in a process with
    // several threads.
    m_Curl->curl_easy_setopt(m_Easy, CURLOPT_NOSIGNAL, 1L);
    m_Curl->curl_easy_setopt(m_Easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // Narrower than the line above, so a web server cannot redirect a request to a local file.
    m_Curl->curl_easy_setopt(m_Easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    m_Curl->curl_easy_setopt(m_Easy, CURLOPT_SSL_VERIFYPEER, 1L);
    m_Curl->curl_easy_setopt(m_Easy, CURLOPT_SSL_VERIFYHOST, 2L);
    m_Curl->curl_easy_setopt(m_Easy, CURLOPT_HTTPHEADER, m_HeaderList);
    m_Curl->curl_easy_setopt(m_Easy, CURLOPT_HEADERFUNCTION, &HeaderCallback);
    m_Curl->curl_easy_setopt(m_Easy, CURLOPT_HEADERDATA, this);
    m_Curl->curl_easy_setopt(m_Easy, CURLOPT_WRITEFUNCTION, &WriteCallback);
    m_Curl->curl_easy_setopt(m_Easy, CURLOPT_WRITEDATA, this);
    m_Curl->curl_easy_setopt(m_Easy, CURLOPT_XFERINFOFUNCTION, &ProgressCallback);
    m_Curl->curl_easy_setopt(m_Easy, CURLOPT_XFERINFODATA, this);
    // Curl calls the progress function only with this set to 0. That callback notices an abort
    // even while no data arrives.
    m_Curl->curl_easy_setopt(m_Easy, CURLOPT_NOPROGRESS, 0L);
    m_Curl->curl_easy_setopt(m_Easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeout * 1000.0));
    m_Curl->curl_easy_setopt(m_Easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // With the 1 byte per second limit, a stalled transfer times out after this many seconds,
    // while a long one that keeps moving does not. The minimum of 1 matters because 0 would switch
    // the check off: a timeout of 0.4 rounds to 0 and becomes 1.
    m_Curl->curl_easy_setopt(m_Easy, CURLOPT_LOW_SPEED_TIME, std::max(1L, std::lround(timeout)));
    m_Curl->curl_easy_setopt(m_Easy, CURLOPT_FOLLOWLOCATION, m_ManuallyHandleRedirect ? 0L : 1L);
    m_Curl->curl_easy_setopt(m_Easy, CURLOPT_MAXREDIRS, kMaxFollowedRedirects);
    if (!m_User.empty())
    {
        // More than one method: curl asks without credentials first and answers only a challenge.
        m_Curl->curl_easy_setopt(m_Easy, CURLOPT_USERNAME, m_User.c_str());
        m_Curl->curl_easy_setopt(m_Easy, CURLOPT_PASSWORD, m_Password.c_str());
        m_Curl->curl_easy_setopt(m_Easy, CURLOPT_HTTPAUTH, CURLAUTH_ANY);
    }
    if (!m_Body.empty())
    {
        // The explicit size lets the body contain zero bytes; otherwise curl would measure it as a
        // C string.
        m_Curl->curl_easy_setopt(m_Easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_Body.size()));
        m_Curl->curl_easy_setopt(m_Easy, CURLOPT_POSTFIELDS, m_Body.data());
    }
    // Curl already sends GET without a body and POST with one, so only other cases need a custom
    // name, such as PUT or a POST with an empty body. HEAD needs NOBODY, or curl would wait for a
    // body that never comes.
    if (m_Method == "HEAD")
        m_Curl->curl_easy_setopt(m_Easy, CURLOPT_NOBODY, 1L);
    else if (m_Method != (m_Body.empty() ? "GET" : "POST"))
        m_Curl->curl_easy_setopt(m_Easy, CURLOPT_CUSTOMREQUEST, m_Method.c_str());
    return m_Easy;
}

size_t QuorlWWWConnectionDelegate::HeaderCallback(char* data, size_t size, size_t count, void* self)
{
    const size_t length = size * count;
    // Any count other than the full length makes curl end the transfer, which is how false stops
    // it.
    return static_cast<QuorlWWWConnectionDelegate*>(self)->OnHeaderLine(data, length) ? length : 0;
}

size_t QuorlWWWConnectionDelegate::WriteCallback(char* data, size_t size, size_t count, void* self)
{
    const size_t length = size * count;
    return static_cast<QuorlWWWConnectionDelegate*>(self)->OnData(reinterpret_cast<const uint8_t*>(data), length) ? length : 0;
}

int QuorlWWWConnectionDelegate::ProgressCallback(void* self, int64_t, int64_t, int64_t uploadTotal, int64_t uploadNow)
{
    auto* connection = static_cast<QuorlWWWConnectionDelegate*>(self);
    if (connection->ShouldAbort())
        return 1;
    connection->OnProgress(static_cast<uint64_t>(std::max<int64_t>(uploadTotal, 0)), static_cast<uint64_t>(std::max<int64_t>(uploadNow, 0)));
    return 0;
}

bool QuorlWWWConnectionDelegate::OnHeaderLine(const char* line, size_t length)
{
    if (ShouldAbort())
        return false;
    // Other URLs are not parsed: their status stays 0 until ReportHeldResponse makes it 200.
    if (!m_IsHTTP)
        return true;
    // The line is not null-terminated. Stripping its ending leaves length 0 for the blank line
    // that closes the headers.
    while (length > 0 && (line[length - 1] == '\r' || line[length - 1] == '\n'))
        --length;
    if (length >= 5 && std::strncmp(line, "HTTP/", 5) == 0)
    {
        // Each status line starts a fresh block, so headers of an earlier redirect or challenge do
        // not mix into this one. "HTTP/1.1 404 Not Found" yields 404, and a line without a space
        // yields 0.
        m_Incoming = ResponseBlock();
        const char* space = static_cast<const char*>(std::memchr(line, ' ', length));
        m_Incoming.status = space != nullptr ? std::strtol(space + 1, nullptr, 10) : 0;
        return true;
    }
    if (length == 0)
        return OnHeaderBlockEnd();
    const char* colon = static_cast<const char*>(std::memchr(line, ':', length));
    if (colon == nullptr)
        return true;
    const char* value = colon + 1;
    while (value < line + length && (*value == ' ' || *value == '\t'))
        ++value;
    AddResponseHeader(m_Incoming.headers, std::string(line, colon), std::string(value, line + length));
    return true;
}

bool QuorlWWWConnectionDelegate::OnHeaderBlockEnd()
{
    ResponseBlock& response = m_Incoming;
    if (response.status >= 100 && response.status < 200)
        return true; // an interim response: the real one follows
    // A newer response replaces one that was never delivered (a followed redirect or an
    // answered challenge: curl drops their bodies).
    m_HasHeld = false;
    response.estimatedLength = EstimatedLengthOf(response.status, response.headers);
    const std::string* location = FindHeader(response.headers, "Location");
    if (m_ManuallyHandleRedirect && IsFollowedRedirect(response.status) && location != nullptr)
    {
        // Resolved against the request's URL, since Location may be relative.
        HandOverRedirect(ResolveURL(m_URL, *location));
        return false; // ends the transfer
    }
    response.headerText = FormatResponseHeaderText(response.status, response.headers);
    m_Held = std::move(response);
    m_HasHeld = true;
    return true;
}

void QuorlWWWConnectionDelegate::HandOverRedirect(const std::string& location)
{
    ResponseBlock& response = m_Incoming;
    // The rewrite must precede the formatting below, so that the reported text carries the
    // resolved address.
    for (auto& header : response.headers)
    {
        if (strcasecmp(header.first.c_str(), "Location") == 0)
            header.second = location;
    }
    response.headerText = FormatResponseHeaderText(response.status, response.headers);
    m_Held = std::move(response);
    m_HasHeld = true;
    {
        ScopedMutexLock lock(m_ReportLock);
        if (ShouldAbort())
            return;
        ReportHeldResponse();
        // Tells OnTransferEnded to stay silent about the curl error that this deliberate stop
        // causes.
        m_StoppedAtRedirect = true;
    }
    Complete();
}

bool QuorlWWWConnectionDelegate::OnData(const uint8_t* bytes, size_t length)
{
    ScopedMutexLock lock(m_ReportLock);
    if (ShouldAbort())
        return false;
    // The response must reach the user before its first bytes; on later chunks this does nothing.
    ReportHeldResponse();
    m_UserData->ReportWWWData(bytes, length, static_cast<uint32_t>(m_EstimatedLength));
    return true;
}

void QuorlWWWConnectionDelegate::OnProgress(uint64_t uploadTotal, uint64_t uploadNow)
{
    // Curl calls this often without news, so the test comes before the lock. A repeated upload
    // reports nothing until it passes the highest count so far.
    if (uploadNow <= m_ReportedBytesSent)
        return;
    ScopedMutexLock lock(m_ReportLock);
    if (ShouldAbort())
        return;
    m_ReportedBytesSent = uploadNow;
    // A total of 0 means that curl does not know it yet, so the body size stands in.
    m_UserData->ReportWWWBytesSent(uploadNow, uploadTotal != 0 ? uploadTotal : m_Body.size());
}

// Delivers the response that waited for its first data or the end: once for HTTP, and once
// as a plain 200 for other URLs.
void QuorlWWWConnectionDelegate::ReportHeldResponse()
{
    if (m_IsHTTP)
    {
        if (!m_HasHeld)
            return;
        // Cleared first, so the call from OnTransferEnded does not deliver the same response
        // again. Callers hold m_ReportLock.
        m_HasHeld = false;
        m_Status = m_Held.status;
        m_EstimatedLength = m_Held.estimatedLength;
        m_ResponseHeader = m_Held.headerText;
        m_HasResponseHeader = true;
        // The error precedes the response: a 404 reports "not found" and then the response with
        // its headers.
        if (m_Status >= 400)
            m_UserData->ReportWWWError(static_cast<int>(m_Status), HTTPReasonPhrase(m_Status));
    }
    else
    {
        if (m_Status != 0)
            return;
        m_Status = 200;
    }
    m_UserData->ReportWWWResponse(static_cast<int>(m_Status), static_cast<int>(m_EstimatedLength),
                                  m_HasResponseHeader ? m_ResponseHeader.c_str() : nullptr);
}

void QuorlWWWConnectionDelegate::OnTransferEnded(int curlResult)
{
    {
        ScopedMutexLock lock(m_ReportLock);
        // A response without a body, such as a 204, is delivered only here. A refused connection
        // has nothing held, so the user gets error -1004 and then the finish.
        if (!ShouldAbort() && !m_StoppedAtRedirect)
        {
            // A failed file transfer never had a response.
            if (curlResult == CURLE_OK || m_IsHTTP)
                ReportHeldResponse();
            if (curlResult != CURLE_OK)
            {
                const PlatformNetError error = PlatformNetErrorForCurlResult(curlResult);
                m_UserData->ReportWWWError(error.code, error.description);
            }
            m_UserData->ReportWWWFinished();
        }
    }
    if (m_Easy != nullptr)
    {
        // Curl requires the handle to be out of its multi handle by now.
        m_Curl->curl_easy_cleanup(m_Easy);
        m_Easy = nullptr;
    }
    // Comes last, so that a waiter not already released by an abort or redirect wakes after the
    // final report and the cleanup.
    Complete();
}
