#include <gtest/gtest.h>

#include "Runtime/Core/Utilities/URLUserInfo.h"

TEST(URLWithoutUserInfo, LeavesOutUserAndPasswordOnly)
{
    const struct
    {
        const char* url;
        const char* shown;
    } cases[] = {
        {"http://user:secret@example.com/path?q=1#f", "http://example.com/path?q=1#f"},
        {"https://user@example.com:8443/", "https://example.com:8443/"},
        {"ftp://user:p@ss@host", "ftp://host"},                          // an unencoded '@' in the password
        {"http://user:secret@[::1]:80/x", "http://[::1]:80/x"},
        {"HTTP://a:b@host?mail=x@y", "HTTP://host?mail=x@y"},             // '@' in the query stays
        {"http://host/people/x@y.org", "http://host/people/x@y.org"},     // '@' in the path stays
        {"file:///tmp/a@b.png", "file:///tmp/a@b.png"},
        {"http://example.com", "http://example.com"},
        {"mailto:someone@example.com", "mailto:someone@example.com"},     // no authority
        {"not a url @ all", "not a url @ all"},
        {"://user@host", "://user@host"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(URLWithoutUserInfo(c.url), c.shown) << c.url;
}
