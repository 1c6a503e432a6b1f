#include "Runtime/Core/Threads/LockFreeQueue.h"

#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"

namespace
{
// The payload is copied before the compare-and-swap that decides whether this consumer owns the
// node; when it loses, the node may already be refilled by its next user and the copy is
// discarded. That read races by design, so the race detector is told not to watch it.
__attribute__((no_sanitize_thread, noinline)) void CopyPayloadSpeculatively(uint64_t (&to)[3], const LockFreeQueueNode* from)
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

LockFreeQueueNode* LockFreeQueue::Dequeue()
{
    PointerAndCounter head = m_Head.LoadGuess();
    for (;;)
    {
        LockFreeQueueNode* dummy = static_cast<LockFreeQueueNode*>(head.pointer);
        LockFreeQueueNode* next = static_cast<LockFreeQueueNode*>(GetNext(dummy));
        if (next == nullptr)
        {
            // Confirm with a consistent snapshot: the guess may mix two moments.
            PointerAndCounter now = m_Head.Load();
            if (now == head)
                return nullptr;
            head = now;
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
