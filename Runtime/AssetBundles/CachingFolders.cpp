/*
 * Builds the paths under the caching root and does the folder work of the cache: creating,
 * clearing, moving and measuring. GetCachingPath starts from GetCachingRoot, and an empty string
 * is passed up as failure, so callers must test for it before using a path. The one piece of
 * shared state is a mutex that lets a single thread at a time create folders.
 */
#include "Runtime/AssetBundles/CachingFolders.h"

#include <mutex>

#include "Runtime/Core/Files/DirectoryUtilities.h"
#include "Runtime/Core/Files/FileEntry.h"
#include "Runtime/Core/Files/FileFunctions.h"
#include "Runtime/Core/Files/PathUtilities.h"
#include "Runtime/Core/Files/PlatformFolders.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"

const char* const kCacheLockFileName = "__lock";
const char* const kCacheDataFileName = "__data";

namespace
{
const char* const kCachingTempFolderName = "Temp";
const int kTempFolderAttempts = 100;

FileEnumerationList ListFolder(const std::string& folder, bool recursive)
{
    FileEnumerationList list;
    GetVirtualFileSystem()->Enumerate(folder.c_str(), list, recursive, 0);
    return list;
}

// Two threads creating the same parents at once would make one of them fail.
std::mutex& CachingFolderCreationMutex()
{
    static std::mutex mutex;
    return mutex;
}
}

std::string GetCachingRoot()
{
    const std::string home = GetApplicationHomeFolder();
    return home.empty() ? std::string() : JoinPath(JoinPath(home, "Library"), "QuorlCache");
}

std::string GetCachingPath(const std::string& subPath, bool create)
{
    const std::string root = GetCachingRoot();
    if (root.empty())
        return std::string();
    const std::string path = JoinPath(root, subPath);
    // With create false the returned path may name a folder that does not exist. An existing
    // folder is returned without taking the lock.
    if (!create || IsDirectoryCreated(path))
        return path;
    std::lock_guard<std::mutex> lock(CachingFolderCreationMutex());
    return CreateDirectoryRecursive(path) && IsDirectoryCreated(path) ? path : std::string();
}

std::string GetCachingTempFolder()
{
    const std::string temp = GetCachingPath(kCachingTempFolderName, true);
    if (temp.empty())
    {
        ErrorString("Failed to get Caching Temp directory!");
        return std::string();
    }
    // The slash puts the generated name inside "Temp"; without it the name would continue "Temp"
    // itself and land beside it.
    return CreateUniqueTemporaryDirectory(temp + "/", kTempFolderAttempts);
}

void CleanCachingTempFolder()
{
    const std::string temp = GetCachingPath(kCachingTempFolderName, false);
    if (temp.empty() || !IsDirectoryCreated(temp))
        return;
    // The listing is not recursive, so each download folder is kept or deleted as a whole. It is
    // kept only when it has a "__lock" file and also reports as locked.
    for (const FileEnumerationEntry& entry : ListFolder(temp, false))
        if (!RegularFileExists(JoinPath(entry.path, kCacheLockFileName)) || !IsFileLocked(entry.path.c_str()))
            DeleteFileOrDirectory(entry.path);
}

bool MoveCacheFolder(const std::string& from, const std::string& to)
{
    if (PathExists(to.c_str()))
    {
        ErrorString(FormatString("Unable to move cache folder '%s' to '%s': destination exists", from.c_str(), to.c_str()));
        return false;
    }
    FileEntry source(from);
    FileEntry destination(to);
    if (!GetVirtualFileSystem()->MoveWithBackup(source, destination, 0))
    {
        ErrorString(FormatString("Unable to move cache folder '%s' to '%s': error code - %d", from.c_str(), to.c_str(), source.lastError));
        return false;
    }
    // The flag is changed only after the move, as the destination path did not exist before.
    SetFileFlags(to.c_str(), kFileFlagExcludeFromBackup, 0);
    return true;
}

int64_t GetFolderSize(const std::string& folder)
{
    int64_t size = 0;
    // The recursive listing includes directories, which are left out of the sum: a file of 10
    // bytes and one of 20 in a subfolder give 30.
    for (const FileEnumerationEntry& entry : ListFolder(folder, true))
        if (!entry.isDirectory)
            size += static_cast<int64_t>(GetFileLength(entry.path.c_str()));
    return size;
}
