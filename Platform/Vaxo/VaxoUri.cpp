/*
 * Splits URI text into components, resolves relative references against a base, and writes the
 * components back as text. ParseAbsoluteUri and ResolveUri both cut the text with SplitHierarchy,
 * check the authority with NormalizeAuthority and shorten the path with RemoveDotSegments; they
 * report failure by returning false with a message in the error string. Parts hold their text
 * unescaped as given, and UriToString does the percent-encoding when it joins them.
 * EscapeUriDataString stands apart: it takes and returns managed strings and raises managed
 * exceptions. No state is kept between calls.
 */
#include "Platform/Vaxo/VaxoUri.h"

#include <cctype>
#include <cstring>

#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoString.h"

namespace Vaxo
{
namespace
{
constexpr int32_t kMaxEscapedDataLength = 32766;
constexpr char kUpperHexDigits[] = "0123456789ABCDEF";

// The cast matters: std::tolower is undefined for negative values, which bytes from 0x80 up would
// be where char is signed.
char LowerAscii(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::string LowerCase(std::string text)
{
    for (char& c : text)
        c = LowerAscii(c);
    return text;
}

bool IsSchemeStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsSchemeChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.'; }

// The length of a leading "scheme:", 0 when the text has none.
size_t SchemeLength(const std::string& text)
{
    if (text.empty() || !IsSchemeStart(text[0]))
        return 0;
    size_t i = 1;
    while (i < text.size() && IsSchemeChar(text[i]))
        ++i;
    return i < text.size() && text[i] == ':' ? i : 0;
}

bool HasControlCharacter(const std::string& text)
{
    // Reading the bytes as unsigned keeps UTF-8 bytes from 0x80 up from looking negative and
    // passing for control characters.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F)
            return true;
    return false;
}

// Splits "//authority/path?query#fragment" (the part after the scheme, or a whole relative
// reference) into its components.
void SplitHierarchy(const std::string& text, UriParts& parts)
{
    std::string rest = text;
    // The fragment is cut off before the query is looked for, because a question mark after the
    // hash belongs to the fragment: "a#b?c" has the path "a", the fragment "b?c" and no query.
    const size_t hash = rest.find('#');
    parts.hasFragment = hash != std::string::npos;
    if (parts.hasFragment)
    {
        parts.fragment = rest.substr(hash + 1);
        rest.resize(hash);
    }
    const size_t question = rest.find('?');
    parts.hasQuery = question != std::string::npos;
    if (parts.hasQuery)
    {
        parts.query = rest.substr(question + 1);
        rest.resize(question);
    }
    parts.hasAuthority = rest.compare(0, 2, "//") == 0;
    if (parts.hasAuthority)
    {
        // The authority runs to the next slash, which stays with the path: "//h/p" gives "h" and
        // "/p", and "//h" gives "h" and an empty path.
        const size_t slash = rest.find('/', 2);
        parts.authority = rest.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
        rest = slash == std::string::npos ? std::string() : rest.substr(slash);
    }
    parts.path = rest;
}

// Checks the authority and lower-cases its host.
bool NormalizeAuthority(UriParts& parts, std::string& error)
{
    std::string& authority = parts.authority;
    // Takes the last "@", so user info may itself contain one: in "a@b@Host" the host is "Host".
    const size_t at = authority.rfind('@');
    const size_t hostStart = at == std::string::npos ? 0 : at + 1;
    size_t hostEnd = authority.size();
    // Colons inside a bracketed literal are not port separators, so the host ends at the bracket:
    // for "[::1]:80" hostEnd is 5 and the port is "80". Only a colon may follow the bracket.
    if (hostStart < authority.size() && authority[hostStart] == '[')
    {
        const size_t close = authority.find(']', hostStart);
        if (close == std::string::npos)
        {
            error = "Invalid URI: The hostname could not be parsed.";
            return false;
        }
        hostEnd = close + 1;
        if (hostEnd < authority.size() && authority[hostEnd] != ':')
        {
            error = "Invalid URI: The hostname could not be parsed.";
            return false;
        }
    }
    else
    {
        const size_t colon = authority.find(':', hostStart);
        if (colon != std::string::npos)
            hostEnd = colon;
    }
    // Here authority[hostEnd] is a colon in both cases, so the port starts one past it. An empty
    // port, as in "h:", passes.
    if (hostEnd < authority.size())
    {
        const std::string port = authority.substr(hostEnd + 1);
        for (char c : port)
            if (!std::isdigit(static_cast<unsigned char>(c)))
            {
                error = "Invalid URI: Invalid port specified.";
                return false;
            }
    }
    if (hostEnd == hostStart && (parts.scheme == "http" || parts.scheme == "https"))
    {
        error = "Invalid URI: The hostname could not be parsed.";
        return false;
    }
    for (size_t i = hostStart; i < hostEnd; ++i)
        authority[i] = LowerAscii(authority[i]);
    return true;
}

// RFC 3986 section 5.2.4.
std::string RemoveDotSegments(std::string input)
{
    std::string output;
    // Each turn drops a dot segment or moves one segment to the output. For "/a/b/../c" the output
    // grows to "/a/b", the ".." cuts it back to "/a", and the end result is "/a/c".
    while (!input.empty())
    {
        if (input.compare(0, 3, "../") == 0)
            input.erase(0, 3);
        else if (input.compare(0, 2, "./") == 0)
            input.erase(0, 2);
        else if (input.compare(0, 3, "/./") == 0)
            input.erase(0, 2);
        else if (input == "/.")
            input = "/";
        else if (input.compare(0, 4, "/../") == 0 || input == "/..")
        {
            // Keeps the slash after the dots: "/../x" becomes "/x", and a closing "/.." becomes
            // "/", so the result still ends as a folder.
            input = input.size() == 3 ? "/" : input.substr(3);
            const size_t last = output.rfind('/');
            // With no slash left in the output it becomes empty, so surplus ".." segments cannot
            // climb above the root.
            output.resize(last == std::string::npos ? 0 : last);
        }
        else if (input == "." || input == "..")
            input.clear();
        else
        {
            // The search skips a leading slash; otherwise it would find position 0, move nothing
            // and loop forever.
            const size_t next = input.find('/', input[0] == '/' ? 1 : 0);
            output += input.substr(0, next);
            input = next == std::string::npos ? std::string() : input.substr(next);
        }
    }
    return output;
}

// RFC 3986 section 5.2.3.
std::string MergePaths(const UriParts& base, const std::string& reference)
{
    if (base.hasAuthority && base.path.empty())
        return "/" + reference;
    // Replaces what follows the base's last slash: "/a/b" with "c" gives "/a/c".
    const size_t last = base.path.rfind('/');
    return last == std::string::npos ? reference : base.path.substr(0, last + 1) + reference;
}

// A "%" passes through unchanged, so escapes already in the text are not encoded twice. The UTF-8
// bytes C3 A9 become "%C3%A9".
void AppendEscaped(std::string& out, const std::string& text)
{
    for (unsigned char c : text)
    {
        if (c == ' ' || c >= 0x80)
        {
            out += '%';
            out += kUpperHexDigits[c >> 4];
            out += kUpperHexDigits[c & 15];
        }
        else
            out += static_cast<char>(c);
    }
}

bool IsUnreservedDataChar(unsigned char c)
{
    return std::isalnum(c) != 0 || std::strchr("-_.!~*'()", c) != nullptr;
}
}

bool ParseAbsoluteUri(const std::string& text, UriParts& parts, std::string& error)
{
    // The parts are cleared at once and filled step by step, so after a failure they may be partly
    // set and should not be used.
    parts = UriParts();
    const size_t schemeLength = SchemeLength(text);
    if (schemeLength == 0)
    {
        error = "Invalid URI: The format of the URI could not be determined.";
        return false;
    }
    if (HasControlCharacter(text))
    {
        error = "Invalid URI: The URI contains a control character.";
        return false;
    }
    // Lower-casing comes first because the host checks compare the scheme with "http" and "https".
    parts.scheme = LowerCase(text.substr(0, schemeLength));
    SplitHierarchy(text.substr(schemeLength + 1), parts);
    if (parts.hasAuthority && !NormalizeAuthority(parts, error))
        return false;
    if ((parts.scheme == "http" || parts.scheme == "https") && !parts.hasAuthority)
    {
        error = "Invalid URI: The hostname could not be parsed.";
        return false;
    }
    parts.path = RemoveDotSegments(parts.path);
    return true;
}

// The parts must not be the same object as the base, since they are cleared before the base's
// fields are read.
bool ResolveUri(const UriParts& base, const std::string& reference, UriParts& parts, std::string& error)
{
    // A reference with its own scheme ignores the base, even when the schemes match; "http:g"
    // therefore fails for want of a host.
    if (SchemeLength(reference) != 0)
        return ParseAbsoluteUri(reference, parts, error);
    if (HasControlCharacter(reference))
    {
        error = "Invalid URI: The URI contains a control character.";
        return false;
    }
    UriParts relative;
    SplitHierarchy(reference, relative);
    parts = UriParts();
    parts.scheme = base.scheme;
    if (relative.hasAuthority)
    {
        parts.hasAuthority = true;
        parts.authority = relative.authority;
        if (!NormalizeAuthority(parts, error))
            return false;
        parts.path = RemoveDotSegments(relative.path);
        parts.hasQuery = relative.hasQuery;
        parts.query = relative.query;
    }
    else
    {
        parts.hasAuthority = base.hasAuthority;
        parts.authority = base.authority;
        // An empty path keeps the base's path: "?q" replaces the query, and "#f" keeps the base's
        // query as well.
        if (relative.path.empty())
        {
            parts.path = base.path;
            parts.hasQuery = relative.hasQuery || base.hasQuery;
            parts.query = relative.hasQuery ? relative.query : base.query;
        }
        else
        {
            // A leading slash replaces the whole base path; anything else is merged first. Base
            // path "/a/b" with "../c" merges to "/a/../c" and ends as "/c".
            parts.path = RemoveDotSegments(relative.path[0] == '/' ? relative.path : MergePaths(base, relative.path));
            parts.hasQuery = relative.hasQuery;
            parts.query = relative.query;
        }
    }
    // The fragment comes from the reference alone; the base's is never inherited.
    parts.hasFragment = relative.hasFragment;
    parts.fragment = relative.fragment;
    return true;
}

std::string UriToString(const UriParts& parts)
{
    std::string out = parts.scheme + ":";
    if (parts.hasAuthority)
        out += "//" + parts.authority;
    AppendEscaped(out, parts.hasAuthority && parts.path.empty() ? std::string("/") : parts.path);
    if (parts.hasQuery)
    {
        out += '?';
        AppendEscaped(out, parts.query);
    }
    if (parts.hasFragment)
    {
        out += '#';
        AppendEscaped(out, parts.fragment);
    }
    return out;
}

VString* EscapeUriDataString(VString* text)
{
    if (text == nullptr)
        RaiseArgumentNullException("stringToEscape");
    // The limit counts the managed string's characters before escaping, not its UTF-8 bytes.
    if (text->length > kMaxEscapedDataLength)
        RaiseCoreException("UriFormatException", "Invalid URI: The Uri string is too long.");
    const std::string bytes = StringToUtf8(text);
    std::string escaped;
    escaped.reserve(bytes.size());
    for (unsigned char c : bytes)
    {
        if (IsUnreservedDataChar(c))
            escaped += static_cast<char>(c);
        else
        {
            escaped += '%';
            escaped += kUpperHexDigits[c >> 4];
            escaped += kUpperHexDigits[c & 15];
        }
    }
    // Each escaped byte grows to three characters, so equal sizes mean nothing was escaped, and
    // the same string object is returned without a new allocation.
    return escaped.size() == bytes.size() ? text : NewStringUtf8(escaped.data(), escaped.size());
}
}
