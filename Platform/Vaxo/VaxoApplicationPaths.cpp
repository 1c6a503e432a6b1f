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
struct Refused
{
};

// The path with "." and ".." taken out; ".." at the root stays at the root.
std::string Normalized(const std::string& absolute)
{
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
std::string Resolved(const std::string& normalized, bool followEntry)
{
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
    if (resolvedParent.empty())
        resolvedParent = parent == "/" ? "/" : Resolved(parent, true);
    return resolvedParent == "/" ? "/" + name : resolvedParent + "/" + name;
}

bool IsInside(const std::string& path, const std::string& folder)
{
    if (folder.empty())
        return false;
    std::string root = RealPathOf(folder);
    if (root.empty())
        root = Normalized(folder);
    return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
}

std::string AbsoluteOf(const std::string& path)
{
    if (!path.empty() && path[0] == '/')
        return path;
    char cwd[PATH_MAX];
    return std::string(getcwd(cwd, sizeof(cwd)) != nullptr ? cwd : "/") + "/" + path;
}

std::string Checked(const VString* path, PathUse use)
{
    std::string text = StringToUtf8(path);
    std::string normalized = Normalized(AbsoluteOf(text));
    std::string resolved = Resolved(normalized, use != PathUse::RemoveEntry);
    const bool inHome = IsInside(resolved, GetApplicationHomeFolder());
    const bool inBundle = IsInside(resolved, GetApplicationBundlePath());
    if (!(inHome || (use == PathUse::Read && inBundle)))
        throw Refused {};
    return resolved;
}

void CheckArgument(const VString* path)
{
    if (path == nullptr)
        RaiseArgumentNullException("path");
    if (path->length == 0)
        RaiseCoreException("ArgumentException", "Empty path name is not legal.");
    for (int32_t i = 0; i < path->length; ++i)
        if (StringChars(path)[i] == u'\0')
            RaiseCoreException("ArgumentException", "Illegal characters in path.");
}
}

std::string CheckedApplicationPath(const VString* path, PathUse use)
{
    CheckArgument(path);
    try
    {
        return Checked(path, use);
    }
    catch (const Refused&)
    {
        RaiseUnauthorizedPath(StringToUtf8(path));
    }
}

std::string ApplicationPathOrEmpty(const VString* path)
{
    if (path == nullptr || path->length == 0)
        return std::string();
    for (int32_t i = 0; i < path->length; ++i)
        if (StringChars(path)[i] == u'\0')
            return std::string();
    try
    {
        return Checked(path, PathUse::Read);
    }
    catch (const Refused&)
    {
        return std::string();
    }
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
    switch (error)
    {
        case ENOENT:
        case ENOTDIR:
            if (directory)
                RaiseIOException("DirectoryNotFoundException", "Could not find a part of the path \"" + path + "\".");
            RaiseIOException("FileNotFoundException", "Could not find file \"" + path + "\".");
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
    VClass* io = DerivedClass<VException>(system, image, "System.IO", "IOException").Get();
    DerivedClass<VException>(io, image, "System.IO", "FileNotFoundException");
    DerivedClass<VException>(io, image, "System.IO", "DirectoryNotFoundException");
    DerivedClass<VException>(io, image, "System.IO", "EndOfStreamException");
    DerivedClass<VException>(system, image, "System", "UnauthorizedAccessException");
    DerivedClass<VException>(FindClassInCoreLibrary("System", "InvalidOperationException"), image, "System", "ObjectDisposedException");
}
}
