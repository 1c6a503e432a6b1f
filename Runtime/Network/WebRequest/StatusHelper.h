#pragma once
#include <cstdint>

#include "Runtime/Network/WebRequest/HeaderHelper.h"

// 300-307 except 304 (not modified) and 306 (unused).
inline bool IsRedirectStatus(int64_t status)
{
    return status >= 300 && status <= 307 && status != 304 && status != 306;
}

// One received HTTP response: its status (0 until it arrives; a negative platform code after a
// connection failure) and its headers.
class StatusHelper
{
public:
    int64_t GetStatus() const { return m_Status; }
    void SetStatus(int64_t status) { m_Status = status; }
    bool IsError() const { return m_Status >= 400; }
    bool IsFinal() const { return !IsRedirectStatus(m_Status) && m_Status != 100 && m_Status != 101; }
    bool IsRedirect() const { return IsRedirectStatus(m_Status); }

    HeaderHelper& GetHeaders() { return m_Headers; }
    const HeaderHelper& GetHeaders() const { return m_Headers; }

private:
    int64_t m_Status = 0;
    HeaderHelper m_Headers;
};

// The redirect limit (-1 for none, at most 128) and the redirects counted so far.
class RedirectHelper
{
public:
    static constexpr int32_t kMaxRedirectLimit = 128;

    // 29 when the limit is above 128 or below what was already followed; negative means none.
    int32_t SetLimit(int32_t limit);
    int32_t GetLimit() const { return m_Limit; }
    // Counts a redirect status; 18 once the count passes the limit.
    int32_t OnResponse(int64_t status);
    static bool RequiresGet(int64_t status) { return status == 302 || status == 303; }

private:
    int32_t m_Limit = 32;
    uint32_t m_Followed = 0;
};
