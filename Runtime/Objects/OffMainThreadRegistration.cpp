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
std::vector<Object*>& OffMainThreadQueue()
{
    static std::vector<Object*> queue;
    return queue;
}
std::atomic<size_t> s_OffMainThreadQueuedCount { 0 };

void RemoveQueued(std::vector<Object*>::iterator at)
{
    std::vector<Object*>& queue = OffMainThreadQueue();
    queue.erase(at);
    s_OffMainThreadQueuedCount.store(queue.size(), std::memory_order_release);
}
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
    auto found = std::find(queue.begin(), queue.end(), object);
    if (found != queue.end())
        RemoveQueued(found);
}

Object* RegisterQueuedObject(InstanceID id)
{
    if (s_OffMainThreadQueuedCount.load(std::memory_order_acquire) == 0 || !CurrentThread::IsMainThread())
        return nullptr;
    ObjectRegistryLockScope lock;
    std::vector<Object*>& queue = OffMainThreadQueue();
    auto found = std::find_if(queue.begin(), queue.end(), [id](const Object* object) { return object->GetInstanceID() == id; });
    if (found == queue.end())
        return nullptr;
    Object* object = *found;
    RemoveQueued(found);
    // The class id was cached when the id was given; the producer may still read the flags.
    GetInstanceIDMap().InsertObject(id, object);
    return object;
}
