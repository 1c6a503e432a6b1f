#pragma once
#include "Runtime/Core/Containers/IntrusiveList.h"

class Transform;

// Follows one transform's changes without being called at the moment of a change: a change of the
// transform or of an ancestor only puts the watcher on one queue (no message, no call), and the
// system that needs the changes applies the queue where its part of the frame reads them. A
// transform can have any number of watchers. Main thread only.
class TransformWatcher
{
public:
    TransformWatcher();
    virtual ~TransformWatcher();
    TransformWatcher(const TransformWatcher&) = delete;
    TransformWatcher& operator=(const TransformWatcher&) = delete;

    // Follows transform from now on (and no longer the one followed before).
    void Watch(Transform& transform);
    void StopWatching();
    // Stops watching and leaves the queue: what a watcher whose destructor may run on another
    // thread (a batch deletion) does first, on the main thread.
    void Forget();
    Transform* GetWatched() const { return m_Watched; }
    bool IsQueued() const { return m_QueueNode.IsInList(); }

    // Hands every queued watcher its change, in the order they were queued; cheap when none is.
    static void ApplyQueued()
    {
        if (!Queue().IsEmpty())
            ApplyQueuedNow();
    }

protected:
    // The watched transform or an ancestor changed, or the watched transform went away (the watcher
    // then follows nothing).
    virtual void ApplyTransformChange() = 0;

private:
    friend class Transform;
    static IntrusiveList<TransformWatcher>& Queue();
    static void ApplyQueuedNow();
    void Enqueue();

    Transform* m_Watched = nullptr;
    TransformWatcher* m_NextOnTransform = nullptr;
    IntrusiveListNode<TransformWatcher> m_QueueNode;
};
