#include "Platform/Net/URLParts.h"

#include <cctype>

#include "Platform/Net/CurlLibrary.h"

namespace
{
class ScopedURL
{
public:
    ScopedURL() : m_Curl(GetCurlLibrary()), m_Handle(m_Curl != nullptr ? m_Curl->curl_url() : nullptr) {}
    ~ScopedURL()
    {
        if (m_Handle != nullptr)
            m_Curl->curl_url_cleanup(m_Handle);
    }
    ScopedURL(const ScopedURL&) = delete;
    ScopedURL& operator=(const ScopedURL&) = delete;

    bool Set(CURLUPart part, const char* value, unsigned int flags)
    {
        return m_Handle != nullptr && m_Curl->curl_url_set(m_Handle, part, value, flags) == CURLUE_OK;
    }
    // Empty when the part is absent.
    std::string Get(CURLUPart part, unsigned int flags) const
    {
        char* value = nullptr;
        if (m_Handle == nullptr || m_Curl->curl_url_get(m_Handle, part, &value, flags) != CURLUE_OK)
            return std::string();
        std::string result(value);
        m_Curl->curl_free(value);
        return result;
    }

private:
    const CurlLibrary* m_Curl;
    CURLU* m_Handle;
};

// Any scheme is accepted, so file and custom URLs parse as well as web ones.
constexpr unsigned int kParseFlags = CURLU_NON_SUPPORT_SCHEME;
}

std::string ExtractUserPassFromURL(const std::string& url, std::string& user, std::string& password)
{
    user.clear();
    password.clear();
    ScopedURL parsed;
    if (!parsed.Set(CURLUPART_URL, url.c_str(), kParseFlags))
        return url;
    std::string foundUser = parsed.Get(CURLUPART_USER, CURLU_URLDECODE);
    if (foundUser.empty())
        return url;
    user = foundUser;
    password = parsed.Get(CURLUPART_PASSWORD, CURLU_URLDECODE);
    parsed.Set(CURLUPART_USER, nullptr, 0);
    parsed.Set(CURLUPART_PASSWORD, nullptr, 0);
    return parsed.Get(CURLUPART_URL, 0);
}

std::string ResolveURL(const std::string& base, const std::string& reference)
{
    ScopedURL parsed;
    if (!parsed.Set(CURLUPART_URL, base.c_str(), kParseFlags) ||
        !parsed.Set(CURLUPART_URL, reference.c_str(), kParseFlags | CURLU_URLENCODE))
        return reference;
    return parsed.Get(CURLUPART_URL, 0);
}

std::string URLScheme(const std::string& url)
{
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0)
        return std::string();
    std::string scheme;
    for (size_t i = 0; i < colon; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return std::string();
        scheme.push_back(static_cast<char>(std::tolower(c)));
    }
    return scheme;
}
