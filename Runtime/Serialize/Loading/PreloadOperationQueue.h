#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Objects/ScriptingTypes.h"

class PreloadManagerOperation;

// Runs every background load: one operation at a time, highest priority first, on the thread
// "QuorlPreload"; the main thread integrates the taken operations strictly first in, first out,
// within a per-frame budget. The queue holds one reference to every operation it knows.
class PreloadOperationQueue
{
public:
    static constexpr size_t kStackSize = 128 * 1024;
    static constexpr size_t kTempAllocatorSize = 256 * 1024;
    static constexpr int32_t kUnlimitedBudgetMs = 2147483647;

    enum IntegrateFlags : int32_t
    {
        kStopping = 1,
        kWaitingForAll = 2,
    };

    // The one queue, created on first use; its thread starts with the first integration attempt
    // that finds pending work.
    static PreloadOperationQueue& Get();
    static void StopIfCreated();
    static void Destroy();

    void AddOperation(PreloadManagerOperation* operation);
    // Once per frame, before input is read. In a deterministic run the loading thread's work
    // queued so far is waited for here, and integrated as far as it would be without a budget.
    void UpdatePreloading();
    void WaitForAllOperations();
    bool HasOperations();
    void Stop();

    // The frame's budget for a loading-thread priority.
    static int32_t BudgetForPriority(int32_t priority);
    // The loading thread attaches to the managed runtime, so that loaded scripts can be built on
    // it, through the calls the scripting runtime installs while it runs; without them the thread
    // runs unattached. The root domain is read on the main thread as the loading thread starts.
    struct ManagedThreadCalls
    {
        ManagedDomainPtr (*rootDomain)() = nullptr;
        // Attaches the calling thread; false when it cannot call managed code.
        bool (*attach)(ManagedDomainPtr domain) = nullptr;
        void (*detach)() = nullptr;
    };
    static void SetManagedThreadCalls(const ManagedThreadCalls& calls);
    Thread& GetThread() { return m_Thread; }

private:
    PreloadOperationQueue();

    static void* ThreadMain(void* userData);
    void StartThreadIfNeeded(bool stopping);
    void PerformNext();
    PreloadManagerOperation* TakeHighestPriority();
    bool IntegrateFront(int32_t flags, int32_t budgetMs);
    // Integrates until the front operation is loaded and waits only for its own turn (activation,
    // its next frame) or nothing is queued.
    void IntegrateOnceLoaded();
    // True while the front operation (or the next to be taken) is still being loaded.
    bool IsLoadingThreadAhead();
    bool AnyMustCompleteImmediately();
    // How many operations the loading thread has performed so far, and a wait until it performed
    // another since that count (or a short pause passed).
    uint64_t PerformedCount();
    void WaitForPerformedSince(uint64_t performed);
    // One attempt at the front while every taken operation must be integrated: the front is
    // integrated, or the loading thread is given a pause to move on.
    void IntegrateFrontOrWait(int32_t flags);
    // Integrates every operation the loading thread has taken, waiting for each to be performed.
    void IntegrateTakenOperations();
    // Drops the operations never taken (their completion callbacks cancelled) and lets the queue
    // take work again.
    void ReleasePendingOperations();

    Thread m_Thread;
    Semaphore m_WorkSemaphore;
    Semaphore m_IntegrationDoneSemaphore;
    Mutex m_QueueLock;
    std::vector<PreloadManagerOperation*> m_Pending;
    std::vector<PreloadManagerOperation*> m_Integration;
    ManagedDomainPtr m_ScriptingDomain = nullptr;
    ManagedThreadCalls m_ManagedThreadCalls;
    bool m_Stopping = false; // guarded by m_QueueLock
    std::mutex m_PerformedLock;
    std::condition_variable m_Performed;
    uint64_t m_PerformedCount = 0;
};
