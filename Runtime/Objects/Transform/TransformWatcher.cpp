#include "Runtime/Objects/Transform/TransformWatcher.h"

#include "Runtime/Objects/Transform/Transform.h"

TransformWatcher::TransformWatcher()
    : m_QueueNode(this)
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

void TransformWatcher::StopWatching()
{
    if (m_Watched != nullptr)
        m_Watched->RemoveWatcher(*this);
}

void TransformWatcher::Forget()
{
    StopWatching();
    m_QueueNode.RemoveFromList();
}

IntrusiveList<TransformWatcher>& TransformWatcher::Queue()
{
    static IntrusiveList<TransformWatcher> queue;
    return queue;
}

void TransformWatcher::Enqueue()
{
    if (!m_QueueNode.IsInList())
        Queue().PushBack(m_QueueNode);
}

// Each watcher leaves the queue before its change is applied, so one that queues itself again
// while applying is applied once more.
void TransformWatcher::ApplyQueuedNow()
{
    IntrusiveList<TransformWatcher>& queue = Queue();
    while (IntrusiveListNode<TransformWatcher>* node = queue.First())
    {
        node->RemoveFromList();
        node->GetOwner()->ApplyTransformChange();
    }
}
