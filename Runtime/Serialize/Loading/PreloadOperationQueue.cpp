/*
 * Operations pass through two lists: AddOperation appends to m_Pending, the loading thread moves
 * the one with the highest priority to m_Integration and performs it, and IntegrateFront finishes
 * them on the main thread strictly from the front. m_QueueLock guards both lists, while the
 * operation's atomic state tells when Perform is over. m_WorkSemaphore wakes the loading thread,
 * m_Performed wakes a waiting main thread, and m_IntegrationDoneSemaphore holds the loading thread
 * back after an operation that demands it. The thread starts only when IntegrateFront finds
 * pending work.
 */
#include "Runtime/Serialize/Loading/PreloadOperationQueue.h"
#include "Runtime/Serialize/Loading/LoadingProceduralHooks.h"
#include "Runtime/Serialize/Loading/LoadingUploadHooks.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "Runtime/Core/Allocator/AllocationRouter.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Startup/DeterministicRun.h"
#include "Runtime/Serialize/Loading/PreloadManagerOperation.h"

namespace
{
PreloadOperationQueue* s_Queue = nullptr;
PreloadOperationQueue::ManagedThreadCalls s_ManagedThreadCalls;

int64_t MonotonicMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count() / 1000000;
}
}

PreloadOperationQueue& PreloadOperationQueue::Get()
{
    if (s_Queue == nullptr)
        s_Queue = new PreloadOperationQueue();
    return *s_Queue;
}

void PreloadOperationQueue::StopIfCreated()
{
    if (s_Queue != nullptr)
        s_Queue->Stop();
}

void PreloadOperationQueue::Destroy()
{
    if (s_Queue == nullptr)
        return;
    // The loading thread works on this object through its userData, so it has to be gone before
    // the delete.
    s_Queue->Stop();
    delete s_Queue;
    s_Queue = nullptr;
}

PreloadOperationQueue::PreloadOperationQueue()
{
    m_Thread.SetName("QuorlPreload");
    m_Thread.SetPriority(Thread::kBelowNormalPriority);
}

int32_t PreloadOperationQueue::BudgetForPriority(int32_t priority)
{
    static constexpr int32_t kBudgets[] = { 2, 4, 10, 4, 50 };
    // The unsigned cast turns a negative priority into a huge number, so one comparison covers
    // both ends: 2 gives 10 ms, while -1 and 5 both give 4.
    return static_cast<uint32_t>(priority) < 5 ? kBudgets[priority] : 4;
}

void PreloadOperationQueue::AddOperation(PreloadManagerOperation* operation)
{
    ScopedMutexLock lock(m_QueueLock);
    // The queue's own reference, dropped after integration or in ReleasePendingOperations.
    operation->Retain();
    m_Pending.push_back(operation);
    // One signal per operation, matching the one operation that PerformNext takes per wake-up.
    // Signals given before the thread starts are kept by the semaphore.
    m_WorkSemaphore.Signal();
}

bool PreloadOperationQueue::HasOperations()
{
    ScopedMutexLock lock(m_QueueLock);
    return !m_Pending.empty() || !m_Integration.empty();
}

void PreloadOperationQueue::SetManagedThreadCalls(const ManagedThreadCalls& calls)
{
    s_ManagedThreadCalls = calls;
}

void PreloadOperationQueue::StartThreadIfNeeded(bool stopping)
{
    if (stopping || m_Thread.IsRunning())
        return;
    {
        ScopedMutexLock lock(m_QueueLock);
        if (m_Pending.empty())
            return;
    }
    // The calls and the domain are fetched here, before Run, so the new thread finds them ready.
    m_ManagedThreadCalls = s_ManagedThreadCalls;
    m_ScriptingDomain = m_ManagedThreadCalls.rootDomain != nullptr ? m_ManagedThreadCalls.rootDomain() : nullptr;
    m_Thread.SetTempAllocatorSize(kTempAllocatorSize);
    m_Thread.Run(&PreloadOperationQueue::ThreadMain, this, kStackSize);
}

void* PreloadOperationQueue::ThreadMain(void* userData)
{
    PreloadOperationQueue& queue = *static_cast<PreloadOperationQueue*>(userData);
    ManagedDomainPtr domain = queue.m_ScriptingDomain;
    queue.m_ScriptingDomain = nullptr;
    const ManagedThreadCalls calls = queue.m_ManagedThreadCalls;
    const bool attached = domain != nullptr && calls.attach != nullptr && calls.attach(domain);
    for (;;)
    {
        queue.m_WorkSemaphore.WaitForSignal();
        GlobalCallbacks::Get().loadingThreadWakeUp.Invoke();
        // Tested right after waking, because Stop signals the semaphore only to let the thread see
        // the quit.
        if (queue.m_Thread.IsQuitSignaled())
            break;
        queue.PerformNext();
        GetAllocationRouter().ThreadFrameMaintenance();
    }
    if (attached)
        calls.detach();
    return nullptr;
}

PreloadManagerOperation* PreloadOperationQueue::TakeHighestPriority()
{
    ScopedMutexLock lock(m_QueueLock);
    if (m_Pending.empty() || m_Stopping)
        return nullptr;
    size_t best = 0;
    int32_t bestPriority = m_Pending[0]->GetPriority();
    for (size_t i = 1; i < m_Pending.size(); ++i)
    {
        const int32_t priority = m_Pending[i]->GetPriority();
        // Strictly greater, so the earliest added wins a tie: priorities 0, 5, 5 pick index 1.
        if (priority > bestPriority)
        {
            best = i;
            bestPriority = priority;
        }
    }
    PreloadManagerOperation* operation = m_Pending[best];
    m_Pending.erase(m_Pending.begin() + static_cast<std::ptrdiff_t>(best));
    // Moved under the same lock that removed it, so HasOperations cannot miss an operation between
    // the lists. Integration therefore follows the order of taking, not of adding.
    m_Integration.push_back(operation);
    return operation;
}

void PreloadOperationQueue::PerformNext()
{
    PreloadManagerOperation* operation = TakeHighestPriority();
    if (operation == nullptr)
        return;
    operation->Perform();
    // Read before the state changes: once it is kPerformed, the main thread may integrate and
    // release the operation, so it must not be touched after that.
    const bool mayContinue = operation->LoadingThreadMayContinue();
    operation->SetState(PreloadManagerOperation::kPerformed);
    {
        // Counting under the lock keeps a waiter from missing the notification between testing the
        // count and going to sleep.
        std::lock_guard<std::mutex> lock(m_PerformedLock);
        ++m_PerformedCount;
    }
    m_Performed.notify_all();
    if (!mayContinue)
        m_IntegrationDoneSemaphore.WaitForSignal();
}

bool PreloadOperationQueue::IntegrateFront(int32_t flags, int32_t budgetMs)
{
    const bool stopping = (flags & kStopping) != 0;
    StartThreadIfNeeded(stopping);
    // Uploads and generation advance at each attempt, even with nothing to integrate, since a
    // front operation may be waiting for them.
    if (const LoadingUploadHooks& hooks = GetLoadingUploadHooks(); hooks.processUploads != nullptr)
        hooks.processUploads();
    if (IsProceduralGenerationInFlight())
        GetLoadingProceduralHooks().update(stopping);

    PreloadManagerOperation* operation;
    {
        ScopedMutexLock lock(m_QueueLock);
        if (m_Integration.empty())
            return false;
        operation = m_Integration.front();
    }
    // Read before the readiness question. If Perform ends during that call, the answer may come
    // from queues that were still being filled, so the operation waits for the next attempt.
    const PreloadManagerOperation::State state = operation->GetState();
    if (!operation->IsReadyToIntegrate(budgetMs))
        return false;
    const bool allowActivation = operation->GetAllowSceneActivation();
    // Stopping and waiting for all override a held-back scene activation; otherwise those loops
    // would not end while activation is disallowed.
    if (state != PreloadManagerOperation::kPerformed || !(stopping || (flags & kWaitingForAll) != 0 || allowActivation))
        return false;
    {
        ScopedMutexLock lock(m_QueueLock);
        // The loading thread only appends to this list, so the front is still the operation
        // examined above. The lock is dropped before integration runs.
        m_Integration.erase(m_Integration.begin());
    }
    operation->IntegrateMainThread();
    // Wakes the loading thread, which sleeps at the end of PerformNext for such an operation.
    if (!operation->LoadingThreadMayContinue())
        m_IntegrationDoneSemaphore.Signal();
    operation->SetState(PreloadManagerOperation::kDone);
    operation->InvokeCompletionCallback();
    // Comes last, as it may destroy the operation.
    operation->Release();
    return true;
}

bool PreloadOperationQueue::AnyMustCompleteImmediately()
{
    ScopedMutexLock lock(m_QueueLock);
    bool any = false;
    for (PreloadManagerOperation* operation : m_Pending)
        any |= operation->MustCompleteImmediately();
    for (PreloadManagerOperation* operation : m_Integration)
        any |= operation->MustCompleteImmediately();
    return any;
}

void PreloadOperationQueue::UpdatePreloading()
{
    if (AnyMustCompleteImmediately())
    {
        WaitForAllOperations();
        return;
    }
    if (IsDeterministicRun())
    {
        IntegrateOnceLoaded();
        return;
    }
    const int32_t budget = BudgetForPriority(m_Thread.GetPriority());
    const int64_t start = MonotonicMilliseconds();
    int32_t remaining = budget;
    while (IntegrateFront(0, remaining))
    {
        // With a budget of 10, a first integration of 6 ms leaves 4 for the next; at 10 ms nothing
        // is left and the rest waits for the next update.
        remaining = budget - static_cast<int32_t>(MonotonicMilliseconds() - start);
        if (remaining < 1)
            break;
    }
}

// Ignores the frame budget and polls until the lists are empty or the front is performed but still
// held back, so the outcome does not hang on the loading thread's timing.
void PreloadOperationQueue::IntegrateOnceLoaded()
{
    for (;;)
    {
        if (IntegrateFront(0, kUnlimitedBudgetMs))
            continue;
        if (!IsLoadingThreadAhead())
            return;
        Thread::Sleep(0.001);
    }
}

// True when only the loading thread can bring progress: the front is not performed yet, or nothing
// is taken while something is pending.
bool PreloadOperationQueue::IsLoadingThreadAhead()
{
    ScopedMutexLock lock(m_QueueLock);
    if (m_Integration.empty())
        return !m_Pending.empty();
    return m_Integration.front()->GetState() != PreloadManagerOperation::kPerformed;
}

void PreloadOperationQueue::WaitForAllOperations()
{
    const int32_t previousPriority = m_Thread.GetPriority();
    m_Thread.SetPriority(Thread::kHighPriority);
    while (HasOperations())
        IntegrateFrontOrWait(kWaitingForAll);
    // BudgetForPriority reads this priority too, so leaving it raised would also change the
    // per-frame budget.
    m_Thread.SetPriority(previousPriority);
}

uint64_t PreloadOperationQueue::PerformedCount()
{
    std::lock_guard<std::mutex> lock(m_PerformedLock);
    return m_PerformedCount;
}

void PreloadOperationQueue::IntegrateFrontOrWait(int32_t flags)
{
    // Taken before the attempt, so an operation performed meanwhile is not slept through: if 7 was
    // read and the count is now 8, the wait below ends at once.
    const uint64_t performed = PerformedCount();
    if (IntegrateFront(flags, kUnlimitedBudgetMs))
        return;
    // A loaded front that said "not ready" once (a scene putting its activation off to a later
    // attempt) is ready at the next attempt: waiting for the loading thread first would sleep out
    // the whole pause, since that thread has nothing left to signal.
    if (!IsLoadingThreadAhead() && IntegrateFront(flags, kUnlimitedBudgetMs))
        return;
    WaitForPerformedSince(performed);
}

void PreloadOperationQueue::WaitForPerformedSince(uint64_t performed)
{
    // What else holds the front back (uploads, procedural generation) signals nothing: it is
    // looked at again after the pause.
    constexpr std::chrono::milliseconds kLongestPause{11};
    std::unique_lock<std::mutex> lock(m_PerformedLock);
    m_Performed.wait_for(lock, kLongestPause, [&] { return m_PerformedCount != performed; });
}

void PreloadOperationQueue::Stop()
{
    {
        // From here on the loading thread takes no new operation, so once the taken ones are
        // integrated it only has to see the quit: joining it waits for nothing else.
        ScopedMutexLock lock(m_QueueLock);
        m_Stopping = true;
    }
    // The quit is set before the wake-up; in the other order the thread could wake, miss it and go
    // back to waiting.
    m_Thread.SignalQuit();
    m_WorkSemaphore.Signal();
    // Has to precede the join: the loading thread may be asleep until its last operation is
    // integrated, and joining first would then never return.
    IntegrateTakenOperations();
    m_Thread.WaitForExit(true);
    // Clears signals left over from operations that were never taken, so they cannot wake a thread
    // started later.
    m_WorkSemaphore.Reset();
    ReleasePendingOperations();
}

void PreloadOperationQueue::IntegrateTakenOperations()
{
    for (;;)
    {
        {
            ScopedMutexLock lock(m_QueueLock);
            // Looks at m_Integration alone; with m_Stopping set, pending operations are no longer
            // taken, and waiting for them would not end.
            if (m_Integration.empty())
                return;
        }
        IntegrateFrontOrWait(kStopping);
    }
}

void PreloadOperationQueue::ReleasePendingOperations()
{
    ScopedMutexLock lock(m_QueueLock);
    for (PreloadManagerOperation* operation : m_Pending)
    {
        // These operations were never performed, so their completion must not be reported when
        // they are dropped.
        operation->CancelCompletionCallback();
        operation->Release();
    }
    std::vector<PreloadManagerOperation*>().swap(m_Pending);
    m_ScriptingDomain = nullptr;
    // Cleared once the thread has exited, so that operations added later can start it again.
    m_Stopping = false;
}
