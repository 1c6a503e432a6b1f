#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The shell's URL connections: one connection object per transfer that the engine's web layer
// asks for, carried out over libcurl on the shared transfer thread. TLS peers are verified against
// the system's CA store.

// The engine side of a connection (the transport of one request). Every report arrives on the
// transfer thread; none arrives once the connection was aborted or destroyed.
class WWWConnectionUser
{
public:
    // Once per response, also for a redirect handed over to the caller. The header text is null
    // for responses that are not HTTP.
    virtual void ReportWWWResponse(int status, int estimatedLength, const char* headerText) = 0;
    // An HTTP status of 400 or more (before its response report), or a connection failure with
    // the platform's negative error code and its description.
    virtual void ReportWWWError(int code, const char* message) = 0;
    // One received chunk; the bytes are valid only during the call.
    virtual void ReportWWWData(const uint8_t* bytes, size_t length, uint32_t estimatedLength) = 0;
    virtual void ReportWWWBytesSent(uint64_t totalWritten, uint64_t totalExpected) = 0;
    // After successful loading and after a failure.
    virtual void ReportWWWFinished() = 0;

protected:
    ~WWWConnectionUser() = default;
};

// Request headers as (name, value), sent in this order.
using WWWHeaderList = std::vector<std::pair<std::string, std::string>>;

class QuorlWWWConnectionDelegate;

// A new connection for the URL; nothing is sent yet. Credentials in the URL are taken out and
// answered to the server's first challenge only. `headers` may be null.
QuorlWWWConnectionDelegate* CreateWWWConnection(WWWConnectionUser* udata, const char* method,
                                                const WWWHeaderList* headers, const char* url);
// Queues the transfer with a copy of the body (none when null or empty). With `wait`, redirects
// end the connection and are reported to the caller, and the call blocks until the connection
// is done.
void StartWWWConnection(QuorlWWWConnectionDelegate* connection, const void* body, size_t length, bool wait);
// True once completed, failed, aborted or stopped at a redirect.
bool IsWWWConnectionDone(QuorlWWWConnectionDelegate* connection);
void WaitForWWWConnection(QuorlWWWConnectionDelegate* connection);
// Cancels the transfer; nothing more is reported and waiters wake.
void AbortWWWConnection(QuorlWWWConnectionDelegate* connection);
// Cancels a running transfer and drops the caller's ownership.
void DestroyWWWConnection(QuorlWWWConnectionDelegate* connection);

// Seconds a connection may go without progress before it fails with a time-out (60 by default).
void SetWWWConnectionTimeout(double seconds);
double GetWWWConnectionTimeout();
