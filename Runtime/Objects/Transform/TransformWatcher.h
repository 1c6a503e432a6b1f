#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/IntrusiveList.h"
#include "Runtime/Objects/Transform/TransformTree.h"

class Transform;
class TransformWatcher;

// The watchers whose changes wait for one system's pass, in the order they were first queued.
class TransformWatcherQueue
{
public:
    TransformWatcherQueue() = default;
    TransformWatcherQueue(const TransformWatcherQueue&) = delete;
    TransformWatcherQueue& operator=(const TransformWatcherQueue&) = delete;

    bool IsEmpty() const { return m_Watchers.IsEmpty(); }
    // Hands every queued watcher its change, in the order they were queued; cheap when none is.
    void Apply()
    {
        if (!IsEmpty())
            ApplyNow();
    }

private:
    friend class TransformWatcher;
    void ApplyNow();

    IntrusiveList<TransformWatcher> m_Watchers;
};

// Which announced changes a watcher hears, by their change bits (TransformChangeBits).
struct TransformChangeFilter
{
    static constexpr uint32_t kAnyChange = ~0u;

    // A change is queued only when it carries one of these bits (every change with kAnyChange).
    uint32_t heard = kAnyChange;
    // A change that carries one of these bits is not queued.
    uint32_t refused = 0;
    // A change that carries one of these bits is applied as soon as its announcement has gone out,
    // together with what the watcher had queued before.
    uint32_t immediate = 0;
    // A change made to the watched transform itself (not through its parent) that carries one of
    // these bits is not queued.
    uint32_t refusedOwn = 0;

    bool Hears(uint32_t bits) const
    {
        if ((bits & refused) != 0 || ((bits & refusedOwn) != 0 && (bits & kTransformChangedThroughParent) == 0))
            return false;
        return heard == kAnyChange || (bits & heard) != 0;
    }

};

// Follows one transform's changes without being called at the moment of a change: a change of the
// transform or of an ancestor only puts the watcher on its queue with the change's bits (no
// message, no call), and the system that needs the changes applies the queue where its part of the
// frame reads them. A transform can have any number of watchers. Main thread only.
class TransformWatcher
{
public:
    // On the renderers' queue, which ApplyQueued applies.
    TransformWatcher();
    explicit TransformWatcher(TransformWatcherQueue& queue);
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
    // The bits of the changes queued and not yet applied.
    uint32_t GetQueuedBits() const { return m_QueuedBits; }
    void SetChangeFilter(const TransformChangeFilter& filter);
    // Applies this watcher's queued change now, ahead of its queue.
    void ApplyQueuedChange();

    // The renderers' queue.
    static void ApplyQueued() { RendererQueue().Apply(); }
    // The changes that must not wait: applied by the announcement that queued them, once it has
    // gone out.
    static void ApplyImmediate() { s_ImmediateQueue.Apply(); }

protected:
    // The watched transform or an ancestor changed (bits: what changed, as announced), or the
    // watched transform went away (the watcher then follows nothing).
    virtual void ApplyTransformChange(uint32_t bits) = 0;

private:
    friend class Transform;
    friend class TransformWatcherQueue;
    static TransformWatcherQueue& RendererQueue();
    static TransformWatcherQueue s_ImmediateQueue;
    bool Hears(uint32_t bits) const { return m_Filter.Hears(bits); }
    // Queues a change the watcher hears; a watcher already where the change sends it only takes
    // the bits. Inline: every heard change of a moving body comes here.
    void EnqueueHeard(uint32_t bits)
    {
        if ((bits & m_Filter.immediate) != 0)
            EnqueueImmediately(bits);
        else
            EnqueueOnOwnQueue(bits);
    }
    // The own queue is never the immediate one, so a watcher already on either stays there.
    void EnqueueOnOwnQueue(uint32_t bits)
    {
        m_QueuedBits |= bits;
        if (m_QueueNode.IsInList())
            return;
        m_Queue->m_Watchers.PushBack(m_QueueNode);
        m_QueuedImmediately = false;
    }
    // A watcher waiting on its own queue moves to the immediate one.
    void EnqueueImmediately(uint32_t bits)
    {
        m_QueuedBits |= bits;
        if (m_QueueNode.IsInList() && m_QueuedImmediately)
            return;
        s_ImmediateQueue.m_Watchers.PushBack(m_QueueNode);
        m_QueuedImmediately = true;
    }
    void Leave();
    // ApplyQueuedChange of a watcher known to be queued.
    void ApplyWhileQueued();
    // ApplyWhileQueued of a watcher its queue has just let go.
    void ApplyUnlinked();

    Transform* m_Watched = nullptr;
    TransformWatcher* m_NextOnTransform = nullptr;
    TransformWatcherQueue* m_Queue;
    IntrusiveListNode<TransformWatcher> m_QueueNode;
    TransformChangeFilter m_Filter;
    uint32_t m_QueuedBits = 0;
    bool m_QueuedImmediately = false;
};
