#include "Runtime/Core/Jobs/BackgroundWorker.h"

#include <utility>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Jobs/WorkerJobQueue.h"
#include "Runtime/Core/Threads/ProcessorCount.h"
#include "Runtime/Core/Threads/Thread.h"

namespace
{
const size_t kBackgroundTempAllocatorSize = 32 * 1024;

BackgroundWorker* g_BackgroundWorker = nullptr;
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
    m_JobQueue->Shutdown(WorkerJobQueue::kStopAtOnce);
    QUORL_DELETE(m_JobQueue, kMemJobScheduler);
    m_JobQueue = nullptr;
    ScopedMutexLock lock(m_CallbackMutex);
    m_MainThreadCallbacks.clear();
    m_Started = false;
}

void BackgroundWorker::AddMainThreadCallback(MainThreadCallback callback, void* userData)
{
    ScopedMutexLock lock(m_CallbackMutex);
    if (m_Started)
        m_MainThreadCallbacks.push_back({ callback, userData });
}

void BackgroundWorker::RunMainThreadCallbacks()
{
    std::vector<PostedCallback> taken;
    {
        ScopedMutexLock lock(m_CallbackMutex);
        if (!m_Started)
            return;
        taken.swap(m_MainThreadCallbacks);
    }
    for (const PostedCallback& posted : taken)
        posted.callback(posted.userData);
}

BackgroundWorker& GetBackgroundWorker()
{
    if (g_BackgroundWorker == nullptr)
        g_BackgroundWorker = QUORL_NEW(BackgroundWorker, kMemJobScheduler);
    return *g_BackgroundWorker;
}

void DestroyBackgroundWorker()
{
    QUORL_DELETE(g_BackgroundWorker, kMemJobScheduler);
    g_BackgroundWorker = nullptr;
}
