#pragma once
#include "Runtime/Core/Files/ExtendedAttributes.h"
#include "Runtime/Core/Files/LocalFileSystemPosix.h"

// The local file system of the player: the application folder is the bundle folder itself (its
// "Data" holds the content), the caches live under the application home, and the
// backup-exclusion mark is kept as an extended attribute.
class LocalFileSystemLinux : public LocalFileSystemPosix
{
public:
    LocalFileSystemLinux();

    // Sets or removes "com.apple.MobileBackup" when the mask asks for the backup or temporary bit.
    bool SetFlags(FileEntry& entry, uint32_t mask, uint32_t flags) override;
    std::string GetApplicationFolder() override;
    std::string GetCachesFolder() override;

    // Replaces the attribute store (tests); null restores the system's.
    void SetExtendedAttributes(ExtendedAttributes* attributes);

    static const char* const kBackupExclusionAttribute;

private:
    UserExtendedAttributes m_SystemAttributes;
    ExtendedAttributes* m_Attributes;
};
