/*
 * Keeps the registry mutex in a function-local static, so it exists before its first lock.
 */
#include "Runtime/Objects/ObjectRegistryLock.h"

#include "Runtime/Core/Threads/Mutex.h"

static Mutex& GetObjectRegistryMutex()
{
    static Mutex mutex;
    return mutex;
}

void LockObjectRegistry()
{
    GetObjectRegistryMutex().Lock();
}

void UnlockObjectRegistry()
{
    GetObjectRegistryMutex().Unlock();
}
