#pragma once
#include <string>

// The URL as it may be shown in a log or an error text: the user information of its authority
// ("scheme://user:password@host/…") is left out, everything else is kept as written. A text
// without "scheme://" has no authority and comes back unchanged.
std::string URLWithoutUserInfo(const std::string& url);
