#include "Runtime/Objects/OffMainThreadRegistration.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/ObjectRegistryLock.h"

namespace
{
// Guarded by the object registry lock; the count lets the main thread skip the lock when empty.
std::vector<Object*>& OffMainThreadQueue()
{
    static std::vector<Object*> queue;
    return queue;
}
std::atomic<size_t> s_OffMainThreadQueuedCount { 0 };
}

void QueueRegistrationOnMainThread(Object* object)
{
    OffMainThreadQueue().push_back(object);
    s_OffMainThreadQueuedCount.store(OffMainThreadQueue().size(), std::memory_order_release);
}

void ForgetQueuedRegistration(const Object* object)
{
    if (s_OffMainThreadQueuedCount.load(std::memory_order_acquire) == 0)
        return;
    ObjectRegistryLockScope lock;
    std::vector<Object*>& queue = OffMainThreadQueue();
    queue.erase(std::remove(queue.begin(), queue.end(), object), queue.end());
    s_OffMainThreadQueuedCount.store(queue.size(), std::memory_order_release);
}

bool RegisterObjectsProducedOffMainThread()
{
    if (s_OffMainThreadQueuedCount.load(std::memory_order_acquire) == 0 || !CurrentThread::IsMainThread())
        return false;
    ObjectRegistryLockScope lock;
    std::vector<Object*>& queue = OffMainThreadQueue();
    for (Object* object : queue)
        Object::RegisterLoadedObjectLocked(object);
    const bool registered = !queue.empty();
    queue.clear();
    s_OffMainThreadQueuedCount.store(0, std::memory_order_release);
    return registered;
}
