#pragma once

// What the shell reports for failures: the platform's negative error codes with their
// descriptions, and the reason phrases of HTTP statuses.
struct PlatformNetError
{
    int code;
    const char* description;
};

// The platform error for a failed libcurl transfer.
PlatformNetError PlatformNetErrorForCurlResult(int curlResult);

// The reason phrase of an HTTP status in lower case; "unknown" for statuses outside the table.
const char* HTTPReasonPhrase(long status);
