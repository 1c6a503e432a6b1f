#pragma once
#include <string>

// URL surgery through libcurl's URL parser.

// When the URL carries a user name: stores user and password (decoded) and returns the URL
// without them (scheme, host with an IPv6 host's brackets, port, path, query and fragment kept).
// Otherwise, or when the URL does not parse, returns it unchanged and leaves both empty.
std::string ExtractUserPassFromURL(const std::string& url, std::string& user, std::string& password);

// The absolute URL that `reference` (a Location value, absolute or relative) names from `base`;
// the reference itself when either does not parse.
std::string ResolveURL(const std::string& base, const std::string& reference);

// The scheme in lower case, empty when there is none.
std::string URLScheme(const std::string& url);
