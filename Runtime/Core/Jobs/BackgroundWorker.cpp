/*
 * Pairs a low-priority job queue of its own with a list of callbacks that leads back to the main
 * thread. Any thread posts to the list under m_CallbackMutex, and RunMainThreadCallbacks empties
 * it and makes the calls. Start and Stop switch both halves together, and m_Started decides
 * whether posts are accepted.
 */
#include "Runtime/Core/Jobs/BackgroundWorker.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Jobs/WorkerJobQueue.h"
#include "Runtime/Core/Startup/StaticLazyObject.h"
#include "Runtime/Core/Threads/ProcessorCount.h"
#include "Runtime/Core/Threads/Thread.h"

namespace
{
const size_t kBackgroundTempAllocatorSize = 32 * 1024;

// Starting worker threads is left to the first user; the cleanup table frees the instance.
StaticLazyObject<BackgroundWorker> g_BackgroundWorker("", "", kMemJobScheduler, StaticLazyObjectBase::kCreateOnFirstUse);
}

bool BackgroundWorker::Start()
{
    if (m_Started)
        return false;
    m_JobQueue = QUORL_NEW(WorkerJobQueue, kMemJobScheduler, static_cast<uint32_t>(GetProcessorCount()),
                           kBackgroundTempAllocatorSize, -1, "Background Workers", "BackgroundWorker");
    m_JobQueue->SetWorkersPriority(Thread::kLowPriority);
    m_Started = true;
    return true;
}

void BackgroundWorker::Stop()
{
    if (!m_Started)
        return;
    // The queue is shut down before the mutex is taken, so a job that posts a callback meanwhile
    // is not blocked by this thread.
    m_JobQueue->Shutdown(WorkerJobQueue::kStopAtOnce);
    QUORL_DELETE(m_JobQueue, kMemJobScheduler);
    m_JobQueue = nullptr;
    ScopedMutexLock lock(m_CallbackMutex);
    // The list is cleared and the flag reset under one lock. AddMainThreadCallback tests the flag
    // under the same mutex, so no post can slip in between and survive the stop.
    m_MainThreadCallbacks.clear();
    m_Started = false;
}

void BackgroundWorker::AddMainThreadCallback(MainThreadCallback callback, void* userData)
{
    ScopedMutexLock lock(m_CallbackMutex);
    if (m_Started)
        m_MainThreadCallbacks.push_back({ callback, userData });
}

void BackgroundWorker::RemoveMainThreadCallbacks(MainThreadCallback callback, void* userData)
{
    ScopedMutexLock lock(m_CallbackMutex);
    // Copies the entries to keep, which preserves their posting order; if the same pair was posted
    // twice, both go.
    dynamic_array<PostedCallback> kept;
    for (const PostedCallback& posted : m_MainThreadCallbacks)
        if (posted.callback != callback || posted.userData != userData)
            kept.push_back(posted);
    kept.swap(m_MainThreadCallbacks);
}

void BackgroundWorker::RunMainThreadCallbacks()
{
    dynamic_array<PostedCallback> taken;
    {
        ScopedMutexLock lock(m_CallbackMutex);
        if (!m_Started)
            return;
        // The list is taken under the lock but run without it. Otherwise posting threads would
        // wait for the callbacks to end, and a callback that posts would need the mutex its own
        // caller holds.
        taken.swap(m_MainThreadCallbacks);
    }
    for (const PostedCallback& posted : taken)
        posted.callback(posted.userData);
}

BackgroundWorker& GetBackgroundWorker() { return g_BackgroundWorker.GetOrCreate(); }

BackgroundWorker* FindBackgroundWorker() { return g_BackgroundWorker.Get(); }

void DestroyBackgroundWorker() { g_BackgroundWorker.Destroy(); }
