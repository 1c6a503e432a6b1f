#pragma once
#include <cstddef>

#include "Runtime/Core/Threads/AtomicPair.h"
#include "Runtime/Core/Threads/LockFreeNode.h"

// A first-in first-out queue for any number of producers and consumers without locks. It always
// holds one dummy node; the payload of the first real node is what a dequeue hands out.
// A dequeue returns a different node than the one that was enqueued: the old dummy, carrying the
// dequeued payload, while the node that held the payload becomes the new dummy.
class LockFreeQueue
{
public:
    explicit LockFreeQueue(LockFreeQueueNode* dummy);

    // A producer is one exchange and one store.
    void Enqueue(LockFreeQueueNode* node) { EnqueueChain(node, node); }
    void EnqueueChain(LockFreeQueueNode* first, LockFreeQueueNode* last);
    LockFreeQueueNode* Dequeue();
    bool IsEmpty() const;

    LockFreeQueueNode* GetDummyForDestruction() const;

private:
    PointerAndCounter ReadHead() const;

    // Consumers work on the head and producers on the tail: on one cache line, every enqueue
    // would take the line away from the dequeuers and back.
    static constexpr size_t kCacheLineSize = 64;
    alignas(kCacheLineSize) AtomicPair m_Head;
    alignas(kCacheLineSize) LockFreeQueueNode* m_Tail;
};

LockFreeQueue* CreateLockFreeQueue();
// Frees the current dummy and the queue; nodes still queued belong to the caller.
void DestroyLockFreeQueue(LockFreeQueue* queue);
