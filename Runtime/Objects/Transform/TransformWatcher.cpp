#include "Runtime/Objects/Transform/TransformWatcher.h"

#include "Runtime/Objects/Transform/Transform.h"

TransformWatcher::TransformWatcher()
    : TransformWatcher(RendererQueue())
{
}

TransformWatcher::TransformWatcher(TransformWatcherQueue& queue)
    : m_Queue(&queue)
    , m_QueueNode(this)
{
}

TransformWatcher::~TransformWatcher()
{
    StopWatching();
}

void TransformWatcher::Watch(Transform& transform)
{
    if (m_Watched == &transform)
        return;
    StopWatching();
    transform.AddWatcher(*this);
}

// The watched transform remembers which of its watchers heard its last change; a new filter may
// hear otherwise.
void TransformWatcher::SetChangeFilter(const TransformChangeFilter& filter)
{
    m_Filter = filter;
    if (m_Watched != nullptr)
        m_Watched->ForgetHearers();
}

void TransformWatcher::StopWatching()
{
    if (m_Watched != nullptr)
        m_Watched->RemoveWatcher(*this);
}

[[gnu::always_inline]] inline void TransformWatcher::Leave()
{
    m_QueueNode.RemoveFromList();
    m_QueuedBits = 0;
}

void TransformWatcher::Forget()
{
    StopWatching();
    Leave();
}

TransformWatcherQueue& TransformWatcher::RendererQueue()
{
    static TransformWatcherQueue queue;
    return queue;
}

TransformWatcherQueue TransformWatcher::s_ImmediateQueue;

[[gnu::always_inline]] inline void TransformWatcher::ApplyUnlinked()
{
    const uint32_t bits = m_QueuedBits;
    m_QueuedBits = 0;
    ApplyTransformChange(bits);
}

[[gnu::always_inline]] inline void TransformWatcher::ApplyWhileQueued()
{
    m_QueueNode.Unlink();
    ApplyUnlinked();
}

void TransformWatcher::ApplyQueuedChange()
{
    if (IsQueued())
        ApplyWhileQueued();
}

// Each watcher leaves the queue before its change is applied, so one that queues itself again
// while applying is applied once more. Apply calls this only with a watcher queued.
void TransformWatcherQueue::ApplyNow()
{
    do
        m_Watchers.PopFront().GetOwner()->ApplyUnlinked();
    while (!IsEmpty());
}
