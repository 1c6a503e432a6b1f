/*
 * Keeps the redirect limit and counts redirect responses against it.
 */
#include "Runtime/Network/WebRequest/StatusHelper.h"

#include "Runtime/Network/WebRequest/WebRequestError.h"

int32_t RedirectHelper::SetLimit(int32_t limit)
{
    // A negative limit passes the second test, since -1 becomes 4294967295 as unsigned.
    if (limit > kMaxRedirectLimit || m_Followed > static_cast<uint32_t>(limit))
        return kWebErrorRedirectLimitInvalid;
    m_Limit = limit < 0 ? -1 : limit;
    return kWebErrorOK;
}

int32_t RedirectHelper::OnResponse(int64_t status)
{
    if (!IsRedirectStatus(status))
        return kWebErrorOK;
    ++m_Followed;
    // With limit 2, the third redirect fails.
    if (m_Limit != -1 && m_Followed > static_cast<uint32_t>(m_Limit))
        return kWebErrorRedirectLimitExceeded;
    return kWebErrorOK;
}
