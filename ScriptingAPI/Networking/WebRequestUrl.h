#pragma once
#include "Platform/Vaxo/VaxoObject.h"

namespace QuorlEngine::Networking
{
// The absolute text of a URL a script gives a request: "//host/p" takes the default base's
// scheme, "/p" its scheme and host, "host.example:8080/p" (a host without a scheme) its scheme;
// anything else is parsed as an absolute URL, then relative to "http://localhost/". A null URL
// raises System.ArgumentNullException; a text that is neither raises the absolute parse's
// System.UriFormatException.
VString* NormalizeWebRequestUrl(VString* url);

// True for a text that starts with a host name and no scheme: labels of letters, digits and
// hyphens with a dot between two of them or a port after them, then the end, '/', '?' or '#'.
bool LooksLikeSchemelessHost(const char16_t* text, int32_t length);
}
