/*
 * Turns a script's path text into an absolute path inside the application's folders, and turns
 * failures into managed exceptions. A path is made absolute, normalized, resolved on disk and then
 * compared with the home and bundle folders; an empty string carries a refusal back through the
 * helpers. CheckedApplicationPath raises on a refusal, while ApplicationPathOrEmpty hands the
 * empty string on. Callers should go on with the returned path, since that is the one compared
 * with the folders.
 */
#include "Platform/Vaxo/VaxoApplicationPaths.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Core/Files/PlatformFolders.h"

namespace Vaxo
{
namespace
{
// The path with "." and ".." taken out; ".." at the root stays at the root.
std::string Normalized(const std::string& absolute)
{
    // Works on the text alone, without the disk: "/a/./b/../c/" gives a, then b, which ".."
    // removes, then c, so the result is "/a/c". Doubled and trailing slashes produce empty parts,
    // which are skipped.
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= absolute.size())
    {
        size_t slash = absolute.find('/', start);
        std::string part = absolute.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..")
        {
            if (!parts.empty())
                parts.pop_back();
        }
        else if (!part.empty() && part != ".")
            parts.push_back(part);
        // Must leave here: npos + 1 wraps to 0 and the scan would start over.
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    std::string result;
    for (const std::string& part : parts)
        result += "/" + part;
    return result.empty() ? "/" : result;
}

std::string RealPathOf(const std::string& path)
{
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
}

// The path with its deepest existing folder resolved through its links; the missing rest is
// appended as named (it holds no links, since it does not exist).
std::string ResolvedThroughLinks(const std::string& normalized, bool followEntry)
{
    // For RemoveEntry the last name is kept as written and only its parent is resolved, so the
    // result names a link and not its target.
    if (followEntry)
    {
        std::string whole = RealPathOf(normalized);
        if (!whole.empty())
            return whole;
    }
    size_t slash = normalized.rfind('/');
    std::string parent = slash == 0 ? "/" : normalized.substr(0, slash);
    std::string name = normalized.substr(slash + 1);
    std::string resolvedParent = RealPathOf(parent);
    // Climbs until a folder resolves, then adds the names back on the way out. For "/a/new/x" with
    // only "/a" present, "/a/new" fails, "/a" resolves, and "new" and "x" are appended in turn.
    // The root ends the recursion even if it cannot be resolved.
    if (resolvedParent.empty())
        resolvedParent = parent == "/" ? "/" : ResolvedThroughLinks(parent, true);
    return resolvedParent == "/" ? "/" + name : resolvedParent + "/" + name;
}

bool IsInside(const std::string& path, const std::string& folder)
{
    // An unset folder contains nothing; without this check it would be normalized to "/".
    if (folder.empty())
        return false;
    // The path was resolved through links, so the folder must be too, or a folder reached by a
    // link would never match. One that does not resolve is compared by its normalized text.
    std::string root = RealPathOf(folder);
    if (root.empty())
        root = Normalized(folder);
    // The slash test keeps out siblings that share a prefix: with root "/data/app", "/data/app/x"
    // is inside, but "/data/apple" has an "l" where the slash must be.
    return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
}

std::string AbsoluteOf(const std::string& path)
{
    if (!path.empty() && path[0] == '/')
        return path;
    char cwd[PATH_MAX];
    // A working directory of "/" gives a doubled slash, which Normalized removes.
    return std::string(getcwd(cwd, sizeof(cwd)) != nullptr ? cwd : "/") + "/" + path;
}

// The resolved path, or "" when it lies outside the folders the use may reach.
std::string Resolved(const VString* path, PathUse use)
{
    std::string resolved = ResolvedThroughLinks(Normalized(AbsoluteOf(StringToUtf8(path))), use != PathUse::RemoveEntry);
    const bool inHome = IsInside(resolved, GetApplicationHomeFolder());
    const bool inBundle = IsInside(resolved, GetApplicationBundlePath());
    // The home folder serves every use, the bundle adds to it for reading only.
    return inHome || (use == PathUse::Read && inBundle) ? resolved : std::string();
}

// Why the path text is no path: null for a usable one.
const char* FaultOf(const VString* path)
{
    if (path->length == 0)
        return "Empty path name is not legal.";
    // The system calls end a path at its first NUL, so the rest of the text would be silently
    // ignored.
    for (int32_t i = 0; i < path->length; ++i)
        if (StringChars(path)[i] == u'\0')
            return "Illegal characters in path.";
    return nullptr;
}
}

std::string CheckedApplicationPath(const VString* path, PathUse use)
{
    if (path == nullptr)
        RaiseArgumentNullException("path");
    if (const char* fault = FaultOf(path))
        RaiseCoreException("ArgumentException", "%s", fault);
    std::string resolved = Resolved(path, use);
    // The message quotes the path as the script gave it, not the resolved one.
    if (resolved.empty())
        RaiseUnauthorizedPath(StringToUtf8(path));
    return resolved;
}

std::string ApplicationPathOrEmpty(const VString* path)
{
    // Uses the Read rule, so files in the bundle are found as well.
    return path == nullptr || FaultOf(path) != nullptr ? std::string() : Resolved(path, PathUse::Read);
}

void RaiseUnauthorizedPath(const std::string& path)
{
    RaiseCoreException("UnauthorizedAccessException", "Access to the path \"%s\" is denied.", path.c_str());
}

void RaiseIOException(const char* name, const std::string& message)
{
    Raise(NewException(GetCoreLibraryImage(), "System.IO", name, message.c_str()));
}

void RaiseFileError(int error, const std::string& path, bool directory)
{
    // Each raise never returns, so no case falls through to the next.
    switch (error)
    {
        case ENOENT:
        case ENOTDIR:
            if (directory)
                RaiseIOException("DirectoryNotFoundException", "Could not find a part of the path \"" + path + "\".");
            RaiseIOException("FileNotFoundException", "Could not find file \"" + path + "\".");
        // A read-only file system and a directory used as a file count as denied access too.
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            RaiseUnauthorizedPath(path);
        case ENOSPC:
        case EFBIG:
        case EDQUOT:
            RaiseIOException("IOException", "Disk full. Path " + path);
        default:
            RaiseIOException("IOException", std::string(std::strerror(error)) + ": \"" + path + "\"");
    }
}

void RegisterIOExceptions(const char* image)
{
    VClass* system = FindClassInCoreLibrary("System", "SystemException");
    // Comes first because the three classes below derive from it, so a script catching IOException
    // also catches them. UnauthorizedAccessException derives from SystemException and is not
    // caught that way.
    VClass* io = DerivedClass<VException>(system, image, "System.IO", "IOException").Get();
    DerivedClass<VException>(io, image, "System.IO", "FileNotFoundException");
    DerivedClass<VException>(io, image, "System.IO", "DirectoryNotFoundException");
    DerivedClass<VException>(io, image, "System.IO", "EndOfStreamException");
    DerivedClass<VException>(system, image, "System", "UnauthorizedAccessException");
    DerivedClass<VException>(FindClassInCoreLibrary("System", "InvalidOperationException"), image, "System", "ObjectDisposedException");
}
}
