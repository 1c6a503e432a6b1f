#include "Runtime/Objects/OffMainThreadRegistration.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/ObjectRegistryLock.h"

namespace
{
// Guarded by the object registry lock; the count lets the main thread skip the lock when empty.
std::vector<Object*>& HandedOverObjects()
{
    static std::vector<Object*> queue;
    return queue;
}
std::atomic<size_t> s_HandedOverCount { 0 };
}

void QueueRegistrationOnMainThread(Object* object)
{
    ObjectRegistryLockScope lock;
    HandedOverObjects().push_back(object);
    s_HandedOverCount.store(HandedOverObjects().size(), std::memory_order_release);
}

void ForgetQueuedRegistration(const Object* object)
{
    if (s_HandedOverCount.load(std::memory_order_acquire) == 0)
        return;
    ObjectRegistryLockScope lock;
    std::vector<Object*>& queue = HandedOverObjects();
    queue.erase(std::remove(queue.begin(), queue.end(), object), queue.end());
    s_HandedOverCount.store(queue.size(), std::memory_order_release);
}

bool RegisterHandedOverObjects()
{
    if (s_HandedOverCount.load(std::memory_order_acquire) == 0 || !CurrentThread::IsMainThread())
        return false;
    ObjectRegistryLockScope lock;
    std::vector<Object*>& queue = HandedOverObjects();
    // The class id was cached when the id was given: the map is entered without touching the object.
    for (Object* object : queue)
        GetInstanceIDMap().InsertObject(object->GetInstanceID(), object);
    const bool registered = !queue.empty();
    queue.clear();
    s_HandedOverCount.store(0, std::memory_order_release);
    return registered;
}
