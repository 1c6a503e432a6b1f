/*
 * Carries out the managed File and Directory calls with POSIX calls. Calls that touch the disk
 * here first have the managed path resolved to a native one, then act on it, and raise from errno
 * when a step fails; the two Exists calls answer false instead. Opening and creating streams all
 * ends in VSystemFileStream::New, the four listing calls in Listing, and both directory deletes in
 * DeleteRecursive. No state is kept between calls, so what a check finds may have changed by the
 * next step, and several steps below allow for that.
 */
#include "Platform/Vaxo/VaxoFileSystem.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "Platform/Vaxo/VaxoApplicationPaths.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoString.h"

namespace
{
// The stream only checks that the size is at least 1, so this value has no effect on how writes
// reach the file.
constexpr int32_t kDefaultBufferSize = 4096;

bool IsFolder(const std::string& path)
{
    // stat follows links, so a link to a folder counts as a folder. Any failure, a missing path
    // included, reads as no folder.
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The hidden file a stream writes new contents into (VaxoFileStream.h) is no entry of its own.
bool IsStagingName(const std::string& name)
{
    // Matches a leading dot, any text, then ".partial-" and exactly six characters, as in
    // ".save.dat.partial-a1B2c3".
    return fnmatch(".*.partial-??????", name.c_str(), FNM_PERIOD) == 0;
}

// The names in the folder of files or of folders that match the pattern. A link is listed as what
// it leads to, and a link that leads nowhere as a file, so that it can still be deleted.
std::vector<std::string> ListNames(const std::string& folder, bool folders, const std::string& pattern)
{
    int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        Vaxo::RaiseFileError(errno, folder, true);
    // The directory stream takes over the handle, so the closedir below closes both; until then
    // fstatat can still resolve names through it.
    DIR* directory = fdopendir(handle);
    std::vector<std::string> names;
    while (const dirent* entry = readdir(directory))
    {
        const std::string name = entry->d_name;
        struct stat info;
        if (name == "." || name == "..")
            continue;
        // The first call follows a link; the second describes the link itself when its target is
        // missing. An entry that fails both, such as one deleted since it was read, is left out.
        if (fstatat(handle, name.c_str(), &info, 0) != 0 && fstatat(handle, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        // Without flags fnmatch lets "*" match a leading dot too, so ordinary hidden files are
        // listed and staging files have to be sorted out by name.
        if (S_ISDIR(info.st_mode) == folders && fnmatch(pattern.c_str(), name.c_str(), 0) == 0 && !IsStagingName(name))
            names.push_back(name);
    }
    closedir(directory);
    // readdir gives no fixed order. The sort compares bytes, so "B.dat" comes before "a.dat".
    std::sort(names.begin(), names.end());
    return names;
}

VArrayOf<VString*>* Listing(VString* path, VString* searchPattern, bool folders)
{
    if (searchPattern == nullptr)
        Vaxo::RaiseArgumentNullException("searchPattern");
    const std::string folder = Vaxo::CheckedApplicationPath(path, Vaxo::PathUse::Read);
    const std::string pattern = Vaxo::StringToUtf8(searchPattern);
    // An entry name never holds a slash, so such a pattern could match nothing; it is refused
    // rather than answered with an empty list.
    if (pattern.find('/') != std::string::npos)
        Vaxo::RaiseCoreException("ArgumentException", "Search pattern cannot contain a path separator.");
    std::vector<std::string> names = ListNames(folder, folders, pattern);
    // Entries are named below the folder as the caller named it, as Path.Combine joins them.
    std::string prefix = Vaxo::StringToUtf8(path);
    // Both "saves" and "saves/" give "saves/a.dat", with no doubled slash.
    if (prefix.back() != '/')
        prefix += '/';
    // The names are gathered first because the array needs its length up front. A folder without
    // matches gives an array of length 0, not null.
    auto* result = Vaxo::NewArrayOf<VString*>(static_cast<int32_t>(names.size()));
    for (size_t i = 0; i < names.size(); ++i)
        VArrayElements<VString*>(result)[i] = Vaxo::NewStringUtf8((prefix + names[i]).c_str());
    return result;
}

VString* AnyName()
{
    return Vaxo::NewStringUtf8("*");
}

// Removes what the folder holds, entry by entry through the folder's handle: a link is unlinked
// as a link, a folder is opened without following links and emptied first. Answers errno, or 0.
int EmptyFolder(int folderHandle)
{
    // From here the stream owns the handle and the closedir at the end closes it, so callers hand
    // it over and do not close it themselves.
    DIR* directory = fdopendir(folderHandle);
    if (directory == nullptr)
        return errno;
    // All names are read before anything is removed, since POSIX leaves open what readdir returns
    // once entries change during the walk.
    std::vector<std::string> names;
    while (const dirent* entry = readdir(directory))
        if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
            names.push_back(entry->d_name);
    int error = 0;
    for (const std::string& name : names)
    {
        struct stat info;
        // An entry that can no longer be examined is passed over; if it is in fact still there,
        // the removal of the parent folder reports it.
        if (fstatat(folderHandle, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(info.st_mode))
        {
            // O_NOFOLLOW makes the open fail if a link has taken the folder's place since fstatat,
            // so the walk cannot leave the tree.
            int child = openat(folderHandle, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            // One handle stays open for each level of depth until the inner call returns.
            error = child < 0 ? errno : EmptyFolder(child);
        }
        // A folder that could not be emptied is not tried, which keeps the first error.
        // AT_REMOVEDIR makes unlinkat act as rmdir.
        if (error == 0 && unlinkat(folderHandle, name.c_str(), S_ISDIR(info.st_mode) ? AT_REMOVEDIR : 0) != 0)
            error = errno;
        // The first failure ends the walk; entries removed before it stay removed.
        if (error != 0)
            break;
    }
    closedir(directory);
    return error;
}
}

bool VSystemFile::Exists(VString* path)
{
    const std::string resolved = Vaxo::ApplicationPathOrEmpty(path);
    struct stat info;
    // A link counts by its target: one leading to a file exists, one leading nowhere or to a
    // folder does not.
    return !resolved.empty() && stat(resolved.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

void VSystemFile::Delete(VString* path)
{
    const std::string resolved = Vaxo::CheckedApplicationPath(path, Vaxo::PathUse::RemoveEntry);
    struct stat info;
    // lstat looks at the link itself, so a link to a folder passes the folder test below and is
    // unlinked.
    if (lstat(resolved.c_str(), &info) != 0)
    {
        // Only the last name may be missing. Deleting "a/b.txt" is silent when "a" exists without
        // it, but raises when "a" is missing too.
        if (errno == ENOENT && IsFolder(resolved.substr(0, resolved.rfind('/'))))
            return;
        Vaxo::RaiseFileError(errno, resolved, true);
    }
    if (S_ISDIR(info.st_mode))
        Vaxo::RaiseUnauthorizedPath(resolved);
    if (unlink(resolved.c_str()) != 0)
        Vaxo::RaiseFileError(errno, resolved, false);
}

VSystemFileStream* VSystemFile::Open(VString* path, VFileMode mode)
{
    // System.IO pairs Append with write-only access, so it cannot take the read and write default
    // of the other modes.
    return OpenWithAccess(path, mode, mode == VFileMode::Append ? VFileAccess::Write : VFileAccess::ReadWrite);
}

VSystemFileStream* VSystemFile::OpenWithAccess(VString* path, VFileMode mode, VFileAccess access)
{
    return OpenShared(path, mode, access, VFileShare::None);
}

VSystemFileStream* VSystemFile::OpenShared(VString* path, VFileMode mode, VFileAccess access, VFileShare share)
{
    return VSystemFileStream::New(path, mode, access, share, kDefaultBufferSize);
}

VSystemFileStream* VSystemFile::Create(VString* path) { return CreateBuffered(path, kDefaultBufferSize); }

VSystemFileStream* VSystemFile::CreateBuffered(VString* path, int32_t bufferSize)
{
    return VSystemFileStream::New(path, VFileMode::Create, VFileAccess::ReadWrite, VFileShare::None, bufferSize);
}

bool VSystemDirectory::Exists(VString* path)
{
    const std::string resolved = Vaxo::ApplicationPathOrEmpty(path);
    return !resolved.empty() && IsFolder(resolved);
}

void VSystemDirectory::CreateDirectory(VString* path)
{
    const std::string resolved = Vaxo::CheckedApplicationPath(path, Vaxo::PathUse::Write);
    // The search starts after the leading slash, so no prefix is empty. "/data/a/b" is handled as
    // "/data", "/data/a" and, when no slash is left, the whole path.
    for (size_t slash = resolved.find('/', 1); ; slash = resolved.find('/', slash + 1))
    {
        const std::string prefix = resolved.substr(0, slash);
        // EEXIST is accepted because another thread or process may create the folder between the
        // test and mkdir.
        if (!IsFolder(prefix) && mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST)
            Vaxo::RaiseFileError(errno, prefix, true);
        if (slash == std::string::npos)
            break;
    }
}

VArrayOf<VString*>* VSystemDirectory::GetFiles(VString* path) { return Listing(path, AnyName(), false); }
VArrayOf<VString*>* VSystemDirectory::GetFilesMatching(VString* path, VString* searchPattern) { return Listing(path, searchPattern, false); }
VArrayOf<VString*>* VSystemDirectory::GetDirectories(VString* path) { return Listing(path, AnyName(), true); }
VArrayOf<VString*>* VSystemDirectory::GetDirectoriesMatching(VString* path, VString* searchPattern) { return Listing(path, searchPattern, true); }

void VSystemDirectory::Delete(VString* path) { DeleteRecursive(path, false); }

void VSystemDirectory::DeleteRecursive(VString* path, bool recursive)
{
    const std::string resolved = Vaxo::CheckedApplicationPath(path, Vaxo::PathUse::RemoveEntry);
    struct stat info;
    // Unlike a missing file in File.Delete, a missing folder raises.
    if (lstat(resolved.c_str(), &info) != 0)
        Vaxo::RaiseFileError(errno, resolved, true);
    // This comes before the folder test because lstat reports a link as neither file nor folder.
    // It applies with or without recursive.
    if (S_ISLNK(info.st_mode))
    {
        if (unlink(resolved.c_str()) != 0)
            Vaxo::RaiseFileError(errno, resolved, true);
        return;
    }
    if (!S_ISDIR(info.st_mode))
        Vaxo::RaiseIOException("IOException", "The directory name is invalid: \"" + resolved + "\".");
    if (recursive)
    {
        // Opened without following links, in case the path was replaced by one after lstat.
        int handle = open(resolved.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        int error = handle < 0 ? errno : EmptyFolder(handle);
        if (error != 0)
            Vaxo::RaiseFileError(error, resolved, true);
    }
    // rmdir takes only an empty folder, which is how the plain Delete refuses one with contents.
    // It also catches entries added after the emptying.
    if (rmdir(resolved.c_str()) != 0)
    {
        // POSIX allows either code for a folder that still has entries.
        if (errno == ENOTEMPTY || errno == EEXIST)
            Vaxo::RaiseIOException("IOException", "The directory is not empty: \"" + resolved + "\".");
        Vaxo::RaiseFileError(errno, resolved, true);
    }
}

namespace Vaxo
{
void RegisterFileSystemClasses(const char* image)
{
    // Abstract and sealed together are how managed metadata marks a static class.
    const uint32_t staticClass = kVTypeAttrPublic | kVTypeAttrAbstract | kVTypeAttrSealed;
    // Overloads carry their own C++ names, so that each member pointer names one function, and
    // share the managed name they are registered under.
    Class<VSystemFile>(image, "System.IO", "File")
        .Flags(staticClass)
        .Method<&VSystemFile::Exists>("Exists")
        .Method<&VSystemFile::Delete>("Delete")
        .Method<&VSystemFile::Open>("Open")
        .Method<&VSystemFile::OpenWithAccess>("Open")
        .Method<&VSystemFile::OpenShared>("Open")
        .Method<&VSystemFile::Create>("Create")
        .Method<&VSystemFile::CreateBuffered>("Create");
    Class<VSystemDirectory>(image, "System.IO", "Directory")
        .Flags(staticClass)
        .Method<&VSystemDirectory::Exists>("Exists")
        .Method<&VSystemDirectory::CreateDirectory>("CreateDirectory")
        .Method<&VSystemDirectory::GetFiles>("GetFiles")
        .Method<&VSystemDirectory::GetFilesMatching>("GetFiles")
        .Method<&VSystemDirectory::GetDirectories>("GetDirectories")
        .Method<&VSystemDirectory::GetDirectoriesMatching>("GetDirectories")
        .Method<&VSystemDirectory::Delete>("Delete")
        .Method<&VSystemDirectory::DeleteRecursive>("Delete");
}
}
