/*
 * Translates libcurl transfer results into negative platform codes with descriptions, and HTTP
 * statuses into short phrases. Both lookups scan a constant table from the front and use a fixed
 * answer when nothing matches. The texts are string literals, so returned pointers stay valid for
 * the life of the process and must not be freed.
 */
#include "Platform/Net/NetErrors.h"

#include <curl/curl.h>

namespace
{
struct CurlErrorEntry
{
    CURLcode result;
    PlatformNetError error;
};

// Each code is paired with its text once here, because several curl results share one error.
constexpr PlatformNetError kUnknownError { -1, "An unknown error occurred." };
constexpr PlatformNetError kTimedOut { -1001, "The request timed out." };
constexpr PlatformNetError kUnsupportedURL { -1002, "unsupported URL" };
constexpr PlatformNetError kCannotFindHost { -1003, "A server with the specified hostname could not be found." };
constexpr PlatformNetError kCannotConnect { -1004, "Could not connect to the server." };
constexpr PlatformNetError kConnectionLost { -1005, "The network connection was lost." };
constexpr PlatformNetError kTooManyRedirects { -1007, "too many HTTP redirects" };
constexpr PlatformNetError kBadServerResponse { -1011, "The server returned a bad response." };
constexpr PlatformNetError kBadURL { -1000, "bad URL" };
constexpr PlatformNetError kFileDoesNotExist { -1100, "The requested URL was not found on this server." };
constexpr PlatformNetError kSecureConnectionFailed { -1200, "An SSL error has occurred and a secure connection to the server cannot be made." };
constexpr PlatformNetError kCertificateUntrusted { -1202, "The certificate for this server is invalid." };

// Many results fold into one error: an empty reply, a failed send or receive and a body cut short
// all count as a lost connection. The first match wins, so a second entry for the same result
// would have no effect.
const CurlErrorEntry kCurlErrors[] = {
    { CURLE_OPERATION_TIMEDOUT, kTimedOut },
    { CURLE_UNSUPPORTED_PROTOCOL, kUnsupportedURL },
    { CURLE_URL_MALFORMAT, kBadURL },
    { CURLE_COULDNT_RESOLVE_HOST, kCannotFindHost },
    { CURLE_COULDNT_RESOLVE_PROXY, kCannotFindHost },
    { CURLE_COULDNT_CONNECT, kCannotConnect },
    { CURLE_GOT_NOTHING, kConnectionLost },
    { CURLE_RECV_ERROR, kConnectionLost },
    { CURLE_SEND_ERROR, kConnectionLost },
    { CURLE_PARTIAL_FILE, kConnectionLost },
    { CURLE_TOO_MANY_REDIRECTS, kTooManyRedirects },
    { CURLE_WEIRD_SERVER_REPLY, kBadServerResponse },
    { CURLE_BAD_CONTENT_ENCODING, kBadServerResponse },
    { CURLE_FILE_COULDNT_READ_FILE, kFileDoesNotExist },
    { CURLE_SSL_CONNECT_ERROR, kSecureConnectionFailed },
    { CURLE_SSL_CIPHER, kSecureConnectionFailed },
    { CURLE_PEER_FAILED_VERIFICATION, kCertificateUntrusted },
    { CURLE_SSL_CACERT_BADFILE, kCertificateUntrusted },
    { CURLE_SSL_CERTPROBLEM, kCertificateUntrusted },
};

struct ReasonPhrase
{
    long status;
    const char* phrase;
};

// The lookup compares each status, so the order is free. FormatResponseHeaderText puts these
// phrases into its first line, and statuses of 400 and above also use them as the error
// description.
const ReasonPhrase kReasonPhrases[] = {
    { 100, "continue" }, { 101, "switching protocols" },
    { 200, "no error" }, { 201, "created" }, { 202, "accepted" }, { 203, "non-authoritative information" },
    { 204, "no content" }, { 205, "reset content" }, { 206, "partial content" },
    { 300, "multiple choices" }, { 301, "moved permanently" }, { 302, "found" }, { 303, "see other" },
    { 304, "not modified" }, { 305, "needs proxy" }, { 307, "temporarily redirected" }, { 308, "permanent redirect" },
    { 400, "bad request" }, { 401, "unauthorized" }, { 402, "payment required" }, { 403, "forbidden" },
    { 404, "not found" }, { 405, "method not allowed" }, { 406, "unacceptable" }, { 407, "proxy authentication required" },
    { 408, "request timed out" }, { 409, "conflict" }, { 410, "no longer exists" }, { 411, "length required" },
    { 412, "precondition failed" }, { 413, "request too large" }, { 414, "requested URL too long" },
    { 415, "unsupported media type" }, { 416, "requested range not satisfiable" }, { 417, "expectation failed" },
    { 429, "too many requests" },
    { 500, "internal server error" }, { 501, "unimplemented" }, { 502, "bad gateway" },
    { 503, "service unavailable" }, { 504, "gateway timed out" }, { 505, "unsupported version" },
};
}

// Takes an int rather than a CURLcode, which keeps curl's headers out of NetErrors.h.
PlatformNetError PlatformNetErrorForCurlResult(int curlResult)
{
    for (const CurlErrorEntry& entry : kCurlErrors)
    {
        if (entry.result == curlResult)
            return entry.error;
    }
    // CURLE_OK has no entry and would also end here as -1, so callers must test for success first,
    // as OnTransferEnded does.
    return kUnknownError;
}

const char* HTTPReasonPhrase(long status)
{
    for (const ReasonPhrase& entry : kReasonPhrases)
    {
        if (entry.status == status)
            return entry.phrase;
    }
    // An unlisted status such as 418 still gets a printable phrase, so callers need no null check.
    return "unknown";
}
