#pragma once
#include <string>

struct VString;

// Where script file access may go: the application's folders. The bundle is read-only; the
// application home (persistent data, caches, preferences, temporary files) may be written. A
// path is made absolute against the working directory and its "." and ".." taken out, then the
// folder it lies in is resolved through its links; what the path names must lie inside one of
// the folders, else System.UnauthorizedAccessException is raised and nothing is opened.
namespace Vaxo
{
enum class PathUse
{
    Read,           // the named entry's own links are followed and must stay inside
    Write,          // as Read, inside the application home only
    RemoveEntry,    // the entry itself is the target (a link is removed, never followed); home only
};

// The checked absolute path; raises ArgumentNullException for null, ArgumentException for an
// empty path or one holding a NUL, UnauthorizedAccessException outside the folders.
std::string CheckedApplicationPath(const VString* path, PathUse use);
// As CheckedApplicationPath, but "" instead of raising (File.Exists and Directory.Exists).
std::string ApplicationPathOrEmpty(const VString* path);

// The raises of file access: errno of a failed call as the managed exception that describes it
// (ENOENT: FileNotFoundException, or DirectoryNotFoundException when `directory`; EACCES and
// EPERM: UnauthorizedAccessException; anything else, a full disk included: IOException).
[[noreturn]] void RaiseFileError(int error, const std::string& path, bool directory);
[[noreturn]] void RaiseUnauthorizedPath(const std::string& path);
// A System.IO exception by its name ("IOException", "EndOfStreamException", ...).
[[noreturn]] void RaiseIOException(const char* name, const std::string& message);

void RegisterIOExceptions(const char* image);
}
