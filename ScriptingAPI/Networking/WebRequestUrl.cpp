/*
 * Turns the URL text a script supplies into absolute form, taking what it lacks from a fixed
 * localhost base. NormalizeWebRequestUrl first rewrites three shorthand forms, then parses the
 * result as an absolute URL and, failing that, resolves it against the base. The base is parsed
 * once and shared by every call.
 */
#include "ScriptingAPI/Networking/WebRequestUrl.h"

#include <string>

#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoUri.h"

namespace QuorlEngine::Networking
{
namespace
{
constexpr char kDefaultBaseUrl[] = "http://localhost/";
constexpr char kProtocolRelativePrefix[] = "//";
constexpr char kRootRelativePrefix[] = "/";
constexpr char kSchemeSeparator[] = "://";
constexpr char kSchemeColon[] = ":";

bool IsHostChar(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-'; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool EndsHost(char16_t c) { return c == u'/' || c == u'?' || c == u'#'; }

const Vaxo::UriParts& DefaultBase()
{
    static const Vaxo::UriParts base = [] {
        Vaxo::UriParts parts;
        std::string error;
        Vaxo::ParseAbsoluteUri(kDefaultBaseUrl, parts, error);
        return parts;
    }();
    return base;
}

bool UrlStartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }
}

bool LooksLikeSchemelessHost(const char16_t* text, int32_t length)
{
    int32_t i = 0;
    bool sawDot = false;
    bool labelEmpty = true;
    for (; i < length && (IsHostChar(text[i]) || text[i] == u'.'); ++i)
    {
        if (text[i] == u'.')
        {
            // A dot with no label before it, as in ".a" or "a..b", rules the text out.
            if (labelEmpty)
                return false;
            sawDot = true;
            labelEmpty = true;
        }
        else
            labelEmpty = false;
    }
    if (i == 0 || labelEmpty)
        return false;
    bool sawPort = false;
    if (i < length && text[i] == u':')
    {
        const int32_t portStart = ++i;
        while (i < length && IsDigit(text[i]))
            ++i;
        if (i == portStart)
            return false;
        sawPort = true;
    }
    return (sawDot || sawPort) && (i == length || EndsHost(text[i]));
}

VString* NormalizeWebRequestUrl(VString* url)
{
    if (url == nullptr)
        Vaxo::RaiseArgumentNullException("value");
    const Vaxo::UriParts& base = DefaultBase();
    std::string text = Vaxo::StringToUtf8(url);
    // "//" is tested before "/", since a text with the first prefix also has the second and would
    // otherwise get the base's host put in front of its own.
    if (UrlStartsWith(text, kProtocolRelativePrefix))
        text = base.scheme + kSchemeColon + text;
    else if (UrlStartsWith(text, kRootRelativePrefix))
        text = base.scheme + kSchemeSeparator + base.authority + text;
    else if (LooksLikeSchemelessHost(Vaxo::StringChars(url), Vaxo::StringLength(url)))
        text = base.scheme + kSchemeSeparator + text;
    Vaxo::UriParts parts;
    std::string firstError;
    if (!Vaxo::ParseAbsoluteUri(text, parts, firstError))
    {
        std::string relativeError;
        // The relative attempt keeps its own error text, so the exception still reports why the
        // absolute parse failed.
        if (!Vaxo::ResolveUri(base, text, parts, relativeError))
            Vaxo::RaiseCoreException("UriFormatException", "%s", firstError.c_str());
    }
    const std::string absolute = Vaxo::UriToString(parts);
    return Vaxo::NewStringUtf8(absolute.data(), absolute.size());
}
}
