/*
 * Works on path text alone and never touches the disk. The helpers search for separators and cut
 * or join strings, so a path need not exist and results depend only on the characters given. Most
 * return new strings, while the pointer versions return a place inside the caller's text, which
 * must outlive the result.
 */
#include "Runtime/Core/Files/PathUtilities.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Utilities/StringUtilities.h"

std::string JoinPath(const std::string& a, const std::string& b)
{
    std::string result;
    JoinPathInto(result, a, b);
    return result;
}

void JoinPathInto(std::string& result, const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty())
    {
        result = a.empty() ? b : a;
        return;
    }
    // Built apart and swapped in last, so result may be the same string as a or b.
    std::string joined;
    joined.reserve(a.size() + b.size() + 1);
    joined = a;
    const bool aEndsWithSlash = a.back() == '/';
    const bool bBeginsWithSlash = b.front() == '/';
    if (!aEndsWithSlash && !bBeginsWithSlash)
        joined += '/';
    // Drops b's slash when both sides have one: "a/" and "/b" give "a/b".
    joined.append(b, aEndsWithSlash && bBeginsWithSlash ? 1 : 0, std::string::npos);
    result.swap(joined);
}

std::string AppendPathExtension(const std::string& path, const std::string& extension)
{
    return extension.empty() ? path : path + "." + extension;
}

namespace
{
// Position of the dot that starts the last component's extension, or npos.
size_t ExtensionDot(const std::string& path)
{
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a folder: "v1.2/readme" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string::npos;
    return dot;
}
}

std::string GetPathExtension(const std::string& path)
{
    const size_t dot = ExtensionDot(path);
    return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

std::string StripPathExtension(const std::string& path)
{
    const size_t dot = ExtensionDot(path);
    return dot == std::string::npos ? path : path.substr(0, dot);
}

std::string GetParentPath(const std::string& path)
{
    return RemoveLastComponentBySeparators(path, "/");
}

// Trailing separators are ignored and a run of them counts as one. "/a/b/" keeps up to "b", finds
// the slash before it and returns "/a". A single component such as "a" gives an empty string.
std::string RemoveLastComponentBySeparators(const std::string& path, const char* separators)
{
    const size_t lastKept = path.find_last_not_of(separators);
    if (lastKept == std::string::npos)
        return std::string(); // empty, or separators only
    const size_t separatorBefore = path.find_last_of(separators, lastKept);
    if (separatorBefore == std::string::npos)
        return std::string();
    const size_t parentEnd = path.find_last_not_of(separators, separatorBefore);
    // Only separators precede the last component, so the root is kept: "/a" gives "/".
    if (parentEnd == std::string::npos)
        return path.substr(0, 1);
    return path.substr(0, parentEnd + 1);
}

// A trailing slash gives an empty name: "a/b/" has nothing after its last slash.
std::string GetLastPathComponent(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

const char* FileNamePartOf(const char* path)
{
    if (const char* slash = std::strrchr(path, '/'))
        return slash + 1;
    if (const char* backslash = std::strrchr(path, '\\'))
        return backslash + 1;
    return path;
}

// "a/b/c" gives "b/c" and "/a" gives "a"; without a slash nothing is left.
std::string SkipFirstPathComponent(const std::string& path)
{
    const size_t slash = path.find('/');
    return slash == std::string::npos ? std::string() : path.substr(slash + 1);
}

std::string RemoveLeadingSlash(const std::string& path)
{
    // A lone "/" and a path starting with "//" are returned unchanged.
    if (path.size() > 1 && path[0] == '/' && path[1] != '/')
        return path.substr(1);
    return path;
}

void ConvertBackslashesToSlashes(char* path)
{
    for (; *path != '\0'; ++path)
    {
        if (*path == '\\')
            *path = '/';
    }
}

const char* SkipPathPrefix(const char* path, const char* prefix, size_t prefixLength, bool atStart)
{
    if (atStart)
    {
        if (std::strncmp(path, prefix, prefixLength) == 0)
            path += prefixLength;
    }
    else
    {
        // strstr needs a terminated string, and prefix may run on past prefixLength.
        const std::string prefixText(prefix, prefixLength);
        if (const char* found = std::strstr(path, prefixText.c_str()))
            path = found + prefixLength;
    }
    // Runs even when the prefix was not found.
    while (*path == '/')
        ++path;
    return path;
}

bool PathLeavesFolder(const std::string& name)
{
    if (name.empty() || name.front() == '/')
        return !name.empty();
    size_t start = 0;
    // Compares whole components, so "a/../b" is caught at its second one while "a..b" passes.
    // After the last component start is size() + 1, which ends the loop.
    while (start <= name.size())
    {
        const size_t end = std::min(name.find('/', start), name.size());
        if (name.compare(start, end - start, "..") == 0)
            return true;
        start = end + 1;
    }
    return false;
}

bool PathStartsWithFolder(const std::string& path, const std::string& folder)
{
    if (path.size() < folder.size())
        return false;
    for (size_t i = 0; i < folder.size(); ++i)
    {
        if (ToLowerAscii(path[i]) != ToLowerAscii(folder[i]))
            return false;
    }
    // Without the boundary check "/data/ab" would count as inside "/data/a". An empty folder
    // matches every path.
    return folder.empty() || path.size() == folder.size() || path[folder.size()] == '/' || folder.back() == '/';
}

std::vector<std::string> SplitString(const char* text, size_t length, char separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    // Runs one step past the text so that the end closes the last piece. Empty pieces are dropped:
    // "a,,b" split at ',' gives "a" and "b".
    for (size_t i = 0; i <= length; ++i)
    {
        if (i == length || text[i] == separator)
        {
            if (i > start)
                pieces.emplace_back(text + start, i - start);
            start = i + 1;
        }
    }
    return pieces;
}
