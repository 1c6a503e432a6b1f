/*
 * Recycles port storages through one free list per size class, so a storage is allocated only when
 * its list is empty. Acquire and Release move storages between callers and lists, and Grow chains
 * the two to trade a full storage for one of the next class. An Acquire that finds its list empty
 * raises a shared flag, which the next Refill reads and lowers.
 */
#include "Runtime/Animator/Director/PlayablePorts.h"

#include "Runtime/Core/Allocator/MemoryManager.h"

PlayablePortPool::~PlayablePortPool()
{
    for (SizeClass& sizeClass : m_Classes)
    {
        LockFreeNode* node = sizeClass.freeList.PopAll();
        while (node != nullptr)
        {
            // The link lives inside the node, so it has to be read before the delete.
            LockFreeNode* next = GetNext(node);
            QUORL_DELETE(static_cast<PlayablePorts*>(node), kMemDirector);
            node = next;
        }
    }
}

PlayablePorts* PlayablePortPool::NewStorage(int32_t sizeClass)
{
    PlayablePorts* ports = QUORL_NEW(PlayablePorts, kMemDirector);
    ports->sizeClass = sizeClass;
    // Class 2, for example, reserves 4 << 2 = 16 entries per direction. Counting the new storage
    // in created is left to the caller.
    ports->inputs.reserve(4u << sizeClass);
    ports->outputs.reserve(4u << sizeClass);
    return ports;
}

PlayablePorts* PlayablePortPool::Acquire(int32_t sizeClass)
{
    SizeClass& pool = m_Classes[sizeClass];
    PlayablePorts* ports = static_cast<PlayablePorts*>(pool.freeList.Pop());
    if (ports == nullptr)
    {
        ports = NewStorage(sizeClass);
        pool.created.fetch_add(1);
        int32_t expected = 0;
        m_RefillNeeded.compare_exchange_strong(expected, 1);
    }
    pool.inUse.fetch_add(1);
    // Release leaves the old ports in place, so they are dropped here; clear keeps the vectors'
    // capacity.
    ports->inputs.clear();
    ports->outputs.clear();
    return ports;
}

void PlayablePortPool::Release(PlayablePorts* ports)
{
    SizeClass& pool = m_Classes[ports->sizeClass];
    pool.inUse.fetch_sub(1);
    pool.freeList.Push(ports);
}

PlayablePorts* PlayablePortPool::Grow(PlayablePorts* ports)
{
    // The last class has no larger one to move to, so its vectors double in place and the storage
    // keeps its class number.
    if (ports->sizeClass == kSizeClassCount - 1)
    {
        ports->inputs.reserve(ports->inputs.capacity() * 2);
        ports->outputs.reserve(ports->outputs.capacity() * 2);
        return ports;
    }
    PlayablePorts* grown = Acquire(ports->sizeClass + 1);
    grown->inputs.assign(ports->inputs.begin(), ports->inputs.end());
    grown->outputs.assign(ports->outputs.begin(), ports->outputs.end());
    // Released only after copying: once on the free list, another thread may take the storage and
    // clear it. The caller must go on with the returned pointer.
    Release(ports);
    return grown;
}

void PlayablePortPool::Refill()
{
    if (m_RefillNeeded.load() == 0)
        return;
    for (int32_t sizeClass = 0; sizeClass < kSizeClassCount; ++sizeClass)
    {
        SizeClass& pool = m_Classes[sizeClass];
        const int32_t created = pool.created.load();
        if (created < 1 || !pool.freeList.IsEmpty())
            continue;
        // With the factor at 1, a dry class that has created 3 storages gets 3 more and its count
        // becomes 6.
        const int32_t count = static_cast<int32_t>(static_cast<float>(created) * m_GrowthFactor);
        for (int32_t i = 0; i < count; ++i)
            pool.freeList.Push(NewStorage(sizeClass));
        pool.created.fetch_add(count);
    }
    m_RefillNeeded.store(0);
}
