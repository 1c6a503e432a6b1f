#include "Runtime/Core/Threads/LockFreeQueue.h"

#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/SpinPause.h"

namespace
{
// The payload is copied before the compare-and-swap that decides whether this consumer owns the
// node; when it loses, the node may already be refilled by its next user and the copy is
// discarded. That read races by design, so the race detector is told not to watch it (the
// compiler never inlines it into instrumented code, and inlines it freely in other builds).
__attribute__((no_sanitize_thread)) inline void CopyPayloadSpeculatively(uint64_t (&to)[3], const LockFreeQueueNode* from)
{
    to[0] = from->payload[0];
    to[1] = from->payload[1];
    to[2] = from->payload[2];
}
}

LockFreeQueue::LockFreeQueue(LockFreeQueueNode* dummy) : m_Tail(dummy)
{
    SetNext(dummy, nullptr);
    m_Head.Store({ dummy, 0 });
}

void LockFreeQueue::EnqueueChain(LockFreeQueueNode* first, LockFreeQueueNode* last)
{
    SetNext(last, nullptr);
    LockFreeQueueNode* previous = __atomic_exchange_n(&m_Tail, last, __ATOMIC_ACQ_REL);
    SetNext(previous, first);
}

// The counter is read before the pointer: if it still holds after the dummy's link was read, no
// dequeue happened in between, so that pointer was the dummy all along.
PointerAndCounter LockFreeQueue::ReadHead() const
{
    uint64_t counter = m_Head.LoadCounter();
    return { m_Head.LoadPointer(), counter };
}

LockFreeQueueNode* LockFreeQueue::Dequeue()
{
    PointerAndCounter head = ReadHead();
    ContentionBackOff backOff;
    for (;;)
    {
        LockFreeQueueNode* dummy = static_cast<LockFreeQueueNode*>(head.pointer);
        LockFreeQueueNode* next = static_cast<LockFreeQueueNode*>(GetNext(dummy));
        if (next == nullptr)
        {
            // Empty when the counter has not moved: plain loads, so consumers polling an empty
            // queue never take the head's cache line from each other.
            uint64_t counter = m_Head.LoadCounter();
            if (counter == head.counter)
                return nullptr;
            head = ReadHead();
            continue;
        }
        uint64_t payload[3];
        CopyPayloadSpeculatively(payload, next);
        if (m_Head.CompareExchange(head, { next, head.counter + 1 }))
        {
            dummy->payload[0] = payload[0];
            dummy->payload[1] = payload[1];
            dummy->payload[2] = payload[2];
            return dummy;
        }
        // The next attempt starts from the value the failed exchange returned, without reading
        // the head again: a fresh read before the exchange only widens the window another
        // consumer wins in (measured: a quarter of the throughput at 2-8 threads).
        backOff.Wait();
    }
}

bool LockFreeQueue::IsEmpty() const
{
    const LockFreeQueueNode* dummy = static_cast<const LockFreeQueueNode*>(m_Head.LoadPointer());
    return GetNext(dummy) == nullptr;
}

LockFreeQueueNode* LockFreeQueue::GetDummyForDestruction() const
{
    return static_cast<LockFreeQueueNode*>(m_Head.LoadPointer());
}

LockFreeQueue* CreateLockFreeQueue()
{
    void* memory = QUORL_MALLOC_ALIGNED(kMemThread, sizeof(LockFreeQueueNode), 16);
    LockFreeQueueNode* dummy = new (memory) LockFreeQueueNode();
    return QUORL_NEW(LockFreeQueue, kMemThread, dummy);
}

void DestroyLockFreeQueue(LockFreeQueue* queue)
{
    if (queue == nullptr)
        return;
    QUORL_FREE(kMemThread, queue->GetDummyForDestruction());
    QUORL_DELETE(queue, kMemThread);
}
