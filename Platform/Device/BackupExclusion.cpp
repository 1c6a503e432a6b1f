#include "Platform/Device/BackupExclusion.h"

#include "Runtime/Core/Threads/Mutex.h"

#include <sys/xattr.h>

const char* const kBackupExclusionAttribute = "user.com.apple.MobileBackup";

namespace
{
Mutex s_CallsMutex;
ExtendedAttributeCalls s_Calls{::setxattr, ::removexattr};

ExtendedAttributeCalls CurrentCalls()
{
    ScopedMutexLock lock(s_CallsMutex);
    return s_Calls;
}
} // namespace

ExtendedAttributeCalls SystemExtendedAttributeCalls() { return ExtendedAttributeCalls{::setxattr, ::removexattr}; }

ExtendedAttributeCalls ReplaceExtendedAttributeCalls(ExtendedAttributeCalls calls)
{
    ScopedMutexLock lock(s_CallsMutex);
    const ExtendedAttributeCalls previous = s_Calls;
    s_Calls = calls;
    return previous;
}

bool SetExcludedFromBackup(const char* path, bool exclude)
{
    if (path == nullptr)
        return false;
    const ExtendedAttributeCalls calls = CurrentCalls();
    if (exclude)
    {
        const unsigned char excluded = 1;
        return calls.set(path, kBackupExclusionAttribute, &excluded, sizeof(excluded), 0) == 0;
    }
    return calls.remove(path, kBackupExclusionAttribute) == 0;
}
