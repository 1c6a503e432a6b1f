/*
 * Adapts the POSIX file system to the player by choosing its application and cache folders and
 * keeping the backup mark in an attribute store. That store is the built-in one unless
 * SetExtendedAttributes supplies another, which is not owned here and must outlive its use.
 */
#include "Runtime/Core/Files/LocalFileSystemLinux.h"

#include "Runtime/Core/Files/FileEntry.h"
#include "Runtime/Core/Files/PlatformFolders.h"

const char* const LocalFileSystemLinux::kBackupExclusionAttribute = "com.apple.MobileBackup";

LocalFileSystemLinux::LocalFileSystemLinux()
    : m_Attributes(&m_SystemAttributes)
{
}

void LocalFileSystemLinux::SetExtendedAttributes(ExtendedAttributes* attributes)
{
    m_Attributes = attributes != nullptr ? attributes : &m_SystemAttributes;
}

// A mask of 2 (hidden) succeeds without touching the attribute; mask 8 with flags 8 sets it, and
// mask 8 with flags 0 removes it.
bool LocalFileSystemLinux::SetFlags(FileEntry& entry, uint32_t mask, uint32_t flags)
{
    const uint32_t backupBits = kFileFlagExcludeFromBackup | kFileFlagTemporary;
    if ((mask & backupBits) == 0 || ((mask & kFileFlagTemporary) == 0 && (flags & backupBits) == 0))
        return true;
    if (flags & backupBits)
        return m_Attributes->Set(entry.GetPath(), kBackupExclusionAttribute, 1);
    return m_Attributes->Remove(entry.GetPath(), kBackupExclusionAttribute);
}

std::string LocalFileSystemLinux::GetApplicationFolder()
{
    return GetApplicationBundlePath();
}

std::string LocalFileSystemLinux::GetCachesFolder()
{
    return GetTemporaryCachePath();
}
