#include "Runtime/Core/Utilities/URLUserInfo.h"

#include <cctype>

namespace
{
// Where the authority starts (after "scheme://"), or npos when the text has no scheme.
size_t AuthorityStart(const std::string& url)
{
    const size_t separator = url.find("://");
    if (separator == std::string::npos || separator == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
        return std::string::npos;
    for (size_t i = 1; i < separator; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return std::string::npos;
    }
    return separator + 3;
}
}

std::string URLWithoutUserInfo(const std::string& url)
{
    const size_t start = AuthorityStart(url);
    if (start == std::string::npos)
        return url;
    const size_t end = url.find_first_of("/?#", start);
    const size_t authorityEnd = end == std::string::npos ? url.size() : end;
    // The last '@' ends the user information: a password may hold an unencoded one.
    const size_t at = url.rfind('@', authorityEnd == 0 ? 0 : authorityEnd - 1);
    if (at == std::string::npos || at < start)
        return url;
    return url.substr(0, start) + url.substr(at + 1);
}
