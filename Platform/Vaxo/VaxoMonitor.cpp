/*
 * Maps objects onto a fixed pool of mutexes by identity hash, after a null check on each entry
 * point.
 */
#include "Platform/Vaxo/VaxoMonitor.h"

#include <cstdint>

#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Runtime/Core/Threads/Mutex.h"

namespace Vaxo
{
namespace
{
constexpr uint32_t kLockCount = 64;

Mutex& LockFor(const VObject* object)
{
    static Mutex locks[kLockCount];
    // Hashes 6 and 70 both give lock 6, so unrelated objects can contend. The unsigned cast keeps
    // the index from going negative.
    return locks[static_cast<uint32_t>(GetIdentityHashCode(object)) % kLockCount];
}
}

void MonitorEnter(VObject* object)
{
    CheckNotNull(object);
    LockFor(object).Lock();
}

bool MonitorTryEnter(VObject* object)
{
    CheckNotNull(object);
    return LockFor(object).TryLock();
}

void MonitorExit(VObject* object)
{
    CheckNotNull(object);
    LockFor(object).Unlock();
}
}
