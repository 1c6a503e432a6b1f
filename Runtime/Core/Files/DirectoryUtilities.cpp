/*
 * Creates, checks and deletes files and directories by path, mostly by making an entry from the
 * absolute path and asking it for its state before acting. What already exists counts as success
 * only when it is of the wanted kind.
 */
#include "Runtime/Core/Files/DirectoryUtilities.h"

#include "Runtime/Core/Files/FileEntry.h"
#include "Runtime/Core/Files/FileFunctions.h"
#include "Runtime/Core/Files/PathUtilities.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Core/Hash/Guid.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"

bool EnsureDirectoryExists(const std::string& path, bool recursive)
{
    FileEntry entry(ToAbsolutePath(path));
    if (entry.Exists())
        return entry.IsDirectory();
    return recursive ? CreateDirectoryRecursive(path) : CreateDirectoryIfMissing(path.c_str());
}

// Builds missing parents first. With only a present, a/b/c recurses for a/b, which is created
// because its parent exists, and then runs again for a/b/c, whose parent is now there.
bool CreateDirectoryRecursive(const std::string& path)
{
    if (path.empty() || IsDirectoryCreated(path))
        return true;
    const std::string parent = GetParentPath(path);
    // A regular file already holding the name makes the call fail.
    if (IsDirectoryCreated(parent))
        return !RegularFileExists(path) && CreateDirectoryIfMissing(path.c_str());
    if (parent.empty())
        return true;
    return CreateDirectoryRecursive(parent) && CreateDirectoryRecursive(path);
}

bool EnsureFileExists(const std::string& path)
{
    FileEntry entry(ToAbsolutePath(path));
    if (entry.Exists())
        return !entry.IsDirectory();
    return entry.CreateFile();
}

bool DeleteIfExists(const std::string& path, bool recursive)
{
    FileEntry entry(ToAbsolutePath(path));
    return entry.Exists() && GetVirtualFileSystem()->Delete(entry, recursive);
}

// Each attempt draws a new GUID, so a name that is taken or cannot be created is not tried again.
// The name comes back as built from base, not in its absolute form.
std::string CreateUniqueTemporaryDirectory(const std::string& base, int attempts)
{
    for (int attempt = 0; attempt < attempts; ++attempt)
    {
        const std::string name = base + GUIDToHexString(CreateGUID());
        FileEntry entry(ToAbsolutePath(name));
        if (entry.Exists())
        {
            WarningString(FormatString("Temporary cache directory '%s' exists", name.c_str()));
            continue;
        }
        if (!entry.CreateDirectory())
        {
            WarningString(FormatString("Failed to create temporary cache directory '%s'", name.c_str()));
            continue;
        }
        return name;
    }
    return std::string();
}
