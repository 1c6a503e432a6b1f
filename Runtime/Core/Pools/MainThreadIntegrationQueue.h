#pragma once
#include "Runtime/Core/Threads/LockFreeNodePool.h"

class LockFreeQueue;

// Work that another thread prepared and the main thread finishes. Allocate items with
// QUORL_NEW(T, kMemMessageLoop); the queue destroys them after Integrate.
class IntegrationItem
{
public:
    virtual ~IntegrationItem() = default;
    virtual void Integrate() = 0;
};

// A lock-free queue of integration items: any thread posts, the main thread drains it once per
// frame. Its nodes are recycled through a node pool.
class MainThreadIntegrationQueue
{
public:
    MainThreadIntegrationQueue();
    ~MainThreadIntegrationQueue();
    MainThreadIntegrationQueue(const MainThreadIntegrationQueue&) = delete;
    MainThreadIntegrationQueue& operator=(const MainThreadIntegrationQueue&) = delete;

    // Any thread.
    void Post(IntegrationItem* item);
    // Main thread: integrates, destroys and frees every queued item in posting order.
    void RunIntegrations();

private:
    LockFreeNodePool m_NodePool;
    LockFreeQueue* m_Queue;
};

// The init table creates the process-wide queue at start-up and the cleanup table destroys it at
// shutdown; these do the same by hand.
void CreateMainThreadIntegrationQueue();
void DestroyMainThreadIntegrationQueue();
// Null before start-up created it.
MainThreadIntegrationQueue* GetMainThreadIntegrationQueue();
void RunMainThreadIntegrations(MainThreadIntegrationQueue* queue);
