#include "Platform/Device/BackupExclusion.h"

#include <sys/xattr.h>

#include <atomic>

const char* const kBackupExclusionAttribute = "user.com.apple.MobileBackup";

namespace
{
std::atomic<ExtendedAttributeCalls> s_Calls{ExtendedAttributeCalls{::setxattr, ::removexattr}};
}

ExtendedAttributeCalls SystemExtendedAttributeCalls() { return ExtendedAttributeCalls{::setxattr, ::removexattr}; }

ExtendedAttributeCalls ReplaceExtendedAttributeCalls(ExtendedAttributeCalls calls) { return s_Calls.exchange(calls); }

bool SetExcludedFromBackup(const char* path, bool exclude)
{
    if (path == nullptr)
        return false;
    const ExtendedAttributeCalls calls = s_Calls.load();
    if (exclude)
    {
        const unsigned char excluded = 1;
        return calls.set(path, kBackupExclusionAttribute, &excluded, sizeof(excluded), 0) == 0;
    }
    return calls.remove(path, kBackupExclusionAttribute) == 0;
}
