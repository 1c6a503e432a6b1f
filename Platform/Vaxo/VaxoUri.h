#pragma once
#include <string>

#include "Platform/Vaxo/VaxoCoreTypes.h"

// The class library's URI support, as far as scripts use it: RFC 3986 references parsed as
// absolute URIs or resolved against a base, their absolute text, and the data-string escaping.
namespace Vaxo
{
struct UriParts
{
    std::string scheme;        // lower case
    bool hasAuthority = false;
    std::string authority;     // host lower case; user info and port as given
    std::string path;
    bool hasQuery = false;
    std::string query;
    bool hasFragment = false;
    std::string fragment;
};

// False, with the reason, for a text that is not an absolute URI (no scheme, a control
// character, an unclosed IPv6 literal, a port that is not a number, a web URL without a host).
bool ParseAbsoluteUri(const std::string& text, UriParts& parts, std::string& error);
// The reference resolved against an absolute base (RFC 3986 section 5.2); false with the reason
// when the result is no absolute URI.
bool ResolveUri(const UriParts& base, const std::string& reference, UriParts& parts, std::string& error);
// The absolute text: dot segments removed, "/" for an empty path under an authority, spaces and
// bytes outside ASCII percent-encoded.
std::string UriToString(const UriParts& parts);

// Uri.EscapeDataString: null raises System.ArgumentNullException, more than 32766 characters
// System.UriFormatException; every UTF-8 byte outside the unreserved marks, letters and digits
// becomes "%" and two upper-case hexadecimal digits.
VString* EscapeUriDataString(VString* text);
}
