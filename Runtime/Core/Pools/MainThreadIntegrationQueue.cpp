/*
 * Carries item pointers from posting threads to the main thread through a lock-free queue. Post
 * takes a node from the pool and stores the pointer in its payload; RunIntegrations dequeues the
 * node, gives it back and then runs and deletes the item.
 */
#include "Runtime/Core/Pools/MainThreadIntegrationQueue.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Startup/StaticLazyObject.h"
#include "Runtime/Core/Threads/LockFreeQueue.h"

namespace
{
const int kInitialNodeCount = 8;

StaticLazyObject<MainThreadIntegrationQueue> g_IntegrationQueue("MainThreadIntegrationQueue", "", kMemMessageLoop,
                                                                StaticLazyObjectBase::kCreateAtInit);
}

// The queue's dummy comes from the node pool too, so every node is freed on one label.
MainThreadIntegrationQueue::MainThreadIntegrationQueue()
{
    m_NodePool.Create(kInitialNodeCount, kMemMessageLoop);
    m_Queue = QUORL_NEW(LockFreeQueue, kMemMessageLoop, m_NodePool.Take());
}

MainThreadIntegrationQueue::~MainThreadIntegrationQueue()
{
    // Draining comes first so that items still queued are integrated and freed. The dummy then
    // goes back before the queue is deleted, and the pool that receives it is destroyed last.
    RunIntegrations();
    m_NodePool.Give(m_Queue->GetDummyForDestruction());
    QUORL_DELETE(m_Queue, kMemMessageLoop);
    m_NodePool.Destroy();
}

void MainThreadIntegrationQueue::Post(IntegrationItem* item)
{
    LockFreeQueueNode* node = m_NodePool.Take();
    node->payload[0] = reinterpret_cast<uint64_t>(item);
    m_Queue->Enqueue(node);
}

void MainThreadIntegrationQueue::RunIntegrations()
{
    while (LockFreeQueueNode* node = m_Queue->Dequeue())
    {
        IntegrationItem* item = reinterpret_cast<IntegrationItem*>(node->payload[0]);
        // The item pointer is read before this line because another thread's Post may reuse the
        // node at once. Items that Integrate posts are picked up by this same loop.
        m_NodePool.Give(node);
        item->Integrate();
        QUORL_DELETE(item, kMemMessageLoop);
    }
}

void CreateMainThreadIntegrationQueue() { g_IntegrationQueue.GetOrCreate(); }

void DestroyMainThreadIntegrationQueue() { g_IntegrationQueue.Destroy(); }

MainThreadIntegrationQueue* GetMainThreadIntegrationQueue() { return g_IntegrationQueue.Get(); }

void RunMainThreadIntegrations(MainThreadIntegrationQueue* queue)
{
    if (queue != nullptr)
        queue->RunIntegrations();
}
