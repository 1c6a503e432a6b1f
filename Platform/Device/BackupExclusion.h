#pragma once
#include <cstddef>

// The mark that keeps a file out of backups: the extended attribute
// "user.com.apple.MobileBackup" holding the one byte 1. Backup tools that honour it skip the file.
extern const char* const kBackupExclusionAttribute;

// Sets (exclude) or removes (not exclude) the mark. True when the system call succeeded; a missing
// file, a file system without user attributes, or removing a mark the file never had give false
// and leave the file as it was. Nothing is logged.
bool SetExcludedFromBackup(const char* path, bool exclude);

// The attribute calls the mark goes through: the system's setxattr and removexattr unless
// replaced (tests use this to play a file system that refuses attributes).
struct ExtendedAttributeCalls
{
    int (*set)(const char* path, const char* name, const void* value, size_t size, int flags);
    int (*remove)(const char* path, const char* name);
};
ExtendedAttributeCalls SystemExtendedAttributeCalls();
// Returns the calls that were in place.
ExtendedAttributeCalls ReplaceExtendedAttributeCalls(ExtendedAttributeCalls calls);
