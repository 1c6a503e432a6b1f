#include "Runtime/Core/Jobs/WorkerJobQueue.h"

#include <algorithm>
#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Core/Threads/LockFreeQueue.h"
#include "Runtime/Core/Threads/LockFreeStack.h"
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/Core/Threads/SpinPause.h"
#include "Runtime/Core/Threads/Thread.h"

namespace
{
const uint32_t kJobMask = 0x7FFFFFFFu;
const uint32_t kDropJobAndReference = JobSet::kQueueReference | 1u;

// A parked node with this function is no job: it wakes the main thread waiting on the set.
void WakeWaiterMarker(void*) {}

bool IsWakeNode(const JobNode* node) { return node->function.single == &WakeWaiterMarker; }

JobSet* SetOfHolder(const LockFreeQueueNode* holder) { return reinterpret_cast<JobSet*>(holder->payload[0]); }

// Only the main thread sleeps while waiting; its semaphore is made on first need.
Semaphore& GetWaitSemaphore()
{
    thread_local Semaphore semaphore;
    return semaphore;
}

uint32_t LoadCount(const JobSet* set) { return __atomic_load_n(&set->count, __ATOMIC_ACQUIRE); }
uint32_t SubtractCount(JobSet* set, uint32_t amount) { return __atomic_sub_fetch(&set->count, amount, __ATOMIC_ACQ_REL); }
void SetType(JobSet* set, int32_t type) { __atomic_store_n(&set->type, type, __ATOMIC_RELEASE); }
int32_t GetType(const JobSet* set) { return __atomic_load_n(&set->type, __ATOMIC_ACQUIRE); }
uint32_t HeadVersion(const JobSet* set) { return static_cast<uint32_t>(set->head.GetVersion()); }

int32_t JobCountOf(const JobSet* set) { return static_cast<int32_t>(LoadCount(set) & kJobMask); }

// What a set adds to the pending count: a for-each set its iterations, any other its jobs.
int32_t PendingWorkOf(const JobSet* set)
{
    return set->iterationCount != 0 ? static_cast<int32_t>(set->iterationCount) : JobCountOf(set);
}

uint64_t LoadClaims(const JobSet* set) { return __atomic_load_n(&set->claims, __ATOMIC_ACQUIRE); }
uint32_t ClaimLimit(uint64_t claims) { return static_cast<uint32_t>(claims >> 32); }
uint32_t ClaimedIndex(uint64_t claims) { return static_cast<uint32_t>(claims); }
bool HasUnclaimedIterations(uint64_t claims) { return ClaimedIndex(claims) < ClaimLimit(claims); }

bool IsTaker(const JobNode* node) { return (node->index & JobNode::kIndexed) != 0; }

// The threads a ready node can keep busy: a taker stands for its set's reserved takers too.
int32_t ThreadsFor(const JobNode* node)
{
    return IsTaker(node) ? 1 + static_cast<int32_t>(__atomic_load_n(&node->set->reservedTakers, __ATOMIC_ACQUIRE)) : 1;
}

// Takes one of the set's reserved takers to send out; answers how many were reserved (0: none
// left, nothing taken).
uint32_t TakeReservedTaker(JobSet* set)
{
    uint32_t reserved = __atomic_load_n(&set->reservedTakers, __ATOMIC_ACQUIRE);
    while (reserved != 0 && !__atomic_compare_exchange_n(&set->reservedTakers, &reserved, reserved - 1, true, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE)) {}
    return reserved;
}

// Once every iteration is claimed no reserved taker has anything left to share out; answers how
// many this call retired.
uint32_t RetireReservedTakers(JobSet* set) { return __atomic_exchange_n(&set->reservedTakers, 0u, __ATOMIC_ACQ_REL); }

// Lets claims on a for-each set's iterations succeed, once its dependency completed; answers
// whether this call did it. Claims that failed before leave their counts in the low half, which
// opening resets.
bool OpenIterations(JobSet* set)
{
    uint64_t claims = LoadClaims(set);
    const uint64_t opened = static_cast<uint64_t>(set->iterationCount) << 32;
    while (ClaimLimit(claims) == 0)
    {
        if (__atomic_compare_exchange_n(&set->claims, &claims, opened, true, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE))
            return true;
    }
    return false;
}

// Claims a set's iterations one after another and runs them, until none is left unclaimed;
// answers how many it ran. A claim's own result says whether it is valid, so a thread that
// found the set through a stale reference only ever claims iterations of a running set (it
// may have been recycled and run again meanwhile: its iterations are then as good as any).
// While a thread holds a claimed iteration the set cannot complete, nor be recycled.
int32_t RunClaimedIterations(JobSet* set)
{
    int32_t ran = 0;
    for (;;)
    {
        const uint64_t claim = __atomic_fetch_add(&set->claims, 1u, __ATOMIC_ACQ_REL);
        if (!HasUnclaimedIterations(claim))
            return ran;
        set->forEach(set->userData, ClaimedIndex(claim));
        ++ran;
    }
}

// Counts off iterations a thread ran; true when they were the set's last, once the combine
// function ran on them.
bool FinishIterations(JobSet* set, uint32_t ran)
{
    if (ran == 0 || __atomic_sub_fetch(&set->unfinishedIterations, ran, __ATOMIC_ACQ_REL) != 0)
        return false;
    if (set->combine != nullptr)
        set->combine(set->userData);
    return true;
}

bool IsPendingOrRunning(const JobSet* set, uint32_t version)
{
    uint32_t current = HeadVersion(set);
    return current == version - 2 || current == version - 1;
}

// Completion is seen through the version half of the set's cell alone, while it is published by a
// 16-byte exchange of the whole cell. One full read of the cell pairs with that exchange, so the
// jobs' writes are ordered before whatever the waiter reads next, in the language's memory model
// and for the race detector alike (a half-width load is a different location to both).
void AcquireCompletion(JobSet* set) { set->head.Get(); }
}

WorkerJobQueue::WorkerJobQueue(uint32_t workerCount, size_t tempAllocatorSize, int firstProcessor, const char* groupName, const char* threadName)
    : m_Ready(CreateLockFreeStack())
    , m_PendingSets(CreateLockFreeQueue())
    , m_MainThreadSets(CreateLockFreeQueue())
    , m_FreeHolders(CreateLockFreeStack())
    , m_FreeNodes(CreateLockFreeStack())
    , m_WorkerCount(workerCount)
    , m_TempAllocatorSize(tempAllocatorSize)
    , m_FirstProcessor(firstProcessor)
    , m_WakeSemaphore(static_cast<int32_t>(workerCount))
    , m_GroupName(groupName)
    , m_ThreadName(threadName)
{
    m_DefaultSet = CreateJobSet(0, nullptr, 0);
    m_DefaultVersion = HeadVersion(m_DefaultSet);
    m_Workers = static_cast<Thread*>(QUORL_MALLOC(kMemThread, sizeof(Thread) * std::max<uint32_t>(workerCount, 1)));
}

WorkerJobQueue::~WorkerJobQueue()
{
    Shutdown(kStopAtOnce);
}

void WorkerJobQueue::Shutdown(State state)
{
    if (m_ShutDown)
        return;
    m_ShutDown = true;
    __atomic_store_n(&m_State, state, __ATOMIC_SEQ_CST);
    uint32_t started;
    {
        ScopedMutexLock lock(m_StartLock);
        m_StartsStopped = true;
        started = m_StartedWorkerCount;
    }
    for (uint32_t i = 0; i < started; ++i)
        m_WakeSemaphore.Release(1);
    for (uint32_t i = 0; i < started; ++i)
    {
        m_Workers[i].WaitForExit(true);
        m_Workers[i].~Thread();
    }
    QUORL_FREE(kMemThread, m_Workers);
    m_Workers = nullptr;
    while (RunOneMainThreadSet()) {}
    RecycleSet(m_DefaultSet);
    FreeRecycledSetsAndNodes();
    DestroyLockFreeStack(m_Ready);
    DestroyLockFreeQueue(m_PendingSets);
    DestroyLockFreeQueue(m_MainThreadSets);
    DestroyLockFreeStack(m_FreeHolders);
    DestroyLockFreeStack(m_FreeNodes);
}

// Work left behind by a stop-at-once is dropped: its nodes and sets are freed with the pools.
void WorkerJobQueue::FreeRecycledSetsAndNodes()
{
    while (LockFreeNode* node = m_Ready->Pop())
        QUORL_FREE(kMemThread, node);
    while (LockFreeQueueNode* holder = m_PendingSets->Dequeue())
    {
        JobSet* set = SetOfHolder(holder);
        LockFreeNode* node = static_cast<LockFreeNode*>(set->head.GetPointer());
        if ((set->head.GetVersion() & 1) == 0)
        {
            while (node != nullptr)
            {
                LockFreeNode* next = GetNext(node);
                QUORL_FREE(kMemThread, node);
                node = next;
            }
        }
        QUORL_DELETE(set, kMemThread);
        QUORL_FREE(kMemThread, holder);
    }
    while (LockFreeNode* holder = m_FreeHolders->Pop())
    {
        QUORL_DELETE(SetOfHolder(static_cast<LockFreeQueueNode*>(holder)), kMemThread);
        QUORL_FREE(kMemThread, holder);
    }
    while (LockFreeNode* node = m_FreeNodes->Pop())
        QUORL_FREE(kMemThread, node);
}

void WorkerJobQueue::SetWorkersPriority(int32_t priority)
{
    ScopedMutexLock lock(m_StartLock);
    m_WorkerPriority = priority;
    for (uint32_t i = 0; i < m_StartedWorkerCount; ++i)
        m_Workers[i].SetPriority(priority);
}

void WorkerJobQueue::StartWorkers(uint32_t count)
{
    ScopedMutexLock lock(m_StartLock);
    for (uint32_t i = 0; i < count && !m_StartsStopped && m_StartedWorkerCount < m_WorkerCount; ++i)
    {
        const uint32_t index = m_StartedWorkerCount;
        Thread* worker = new (&m_Workers[index]) Thread();
        worker->SetTempAllocatorSize(m_TempAllocatorSize);
        worker->SetName(m_ThreadName);
        if (m_WorkerPriority >= 0)
            worker->SetPriority(m_WorkerPriority);
        int processorMask = m_FirstProcessor < 0 ? -1 : 1 << ((m_FirstProcessor + static_cast<int>(index)) & 31);
        worker->Run(&WorkerJobQueue::WorkerEntry, this, 0, processorMask);
        __atomic_store_n(&m_StartedWorkerCount, index + 1, __ATOMIC_RELEASE);
    }
}

void WorkerJobQueue::WakeWorkers(int32_t jobCount)
{
    const int32_t wakes = std::min<int32_t>(static_cast<int32_t>(m_WorkerCount), jobCount);
    if (GetStartedWorkerCount() < m_WorkerCount)
    {
        const int32_t sleepers = static_cast<int32_t>(GetSleepingWorkerCount());
        if (wakes > sleepers)
            StartWorkers(static_cast<uint32_t>(wakes - sleepers));
    }
    m_WakeSemaphore.Release(wakes);
}

// ---- Sets and submission -----------------------------------------------------------------

JobNode* WorkerJobQueue::TakeNode()
{
    if (LockFreeNode* node = m_FreeNodes->Pop())
        return static_cast<JobNode*>(node);
    return new (QUORL_MALLOC(kMemThread, sizeof(JobNode))) JobNode();
}

JobSet* WorkerJobQueue::CreateJobSet(int jobCount, JobSet* dependency, uint32_t dependencyVersion)
{
    JobSet* set;
    if (LockFreeNode* holder = m_FreeHolders->Pop())
    {
        set = SetOfHolder(static_cast<LockFreeQueueNode*>(holder));
        set->holder = static_cast<LockFreeQueueNode*>(holder);
    }
    else
    {
        set = QUORL_NEW(JobSet, kMemThread);
        set->holder = new (QUORL_MALLOC(kMemThread, sizeof(LockFreeQueueNode))) LockFreeQueueNode();
        set->holder->payload[0] = reinterpret_cast<uint64_t>(set);
    }
    uint64_t version = set->head.GetVersion();
    JobNode* first = nullptr;
    JobNode* last = nullptr;
    for (int i = 0; i < jobCount; ++i)
    {
        JobNode* node = TakeNode();
        node->set = set;
        node->index = 0;
        SetNext(node, nullptr);
        if (last != nullptr)
            SetNext(last, node);
        else
            first = node;
        last = node;
    }
    set->head.Set(first, version);
    set->last = last;
    __atomic_store_n(&set->count, static_cast<uint32_t>(std::max(jobCount, 0)), __ATOMIC_RELEASE);
    set->forEach = nullptr;
    set->combine = nullptr;
    set->userData = nullptr;
    set->dependency = dependency;
    set->dependencyVersion = dependencyVersion;
    set->iterationCount = 0;
    set->unfinishedIterations = 0;
    __atomic_store_n(&set->reservedTakers, 0u, __ATOMIC_RELAXED);
    __atomic_store_n(&set->claims, 0, __ATOMIC_RELAXED);
    SetType(set, kJobSetQueued);
    return set;
}

JobSetHandle WorkerJobQueue::SubmitSet(JobSet* set, int32_t type)
{
    PointerAndCounter head = set->head.Get();
    JobNode* first = static_cast<JobNode*>(head.pointer);
    if (first == nullptr)
    {
        RecycleSet(set);
        return JobSetHandle();
    }
    JobSetHandle handle { set, static_cast<uint32_t>(head.counter + 2) };
    int32_t jobCount = JobCountOf(set);
    __atomic_add_fetch(&m_PendingJobCount, PendingWorkOf(set), __ATOMIC_RELAXED);
    SetType(set, type);
    if (type == kJobSetRunnable)
    {
        set->head.Set(nullptr, head.counter + 1);
        ChainBehindDependency(first, set->last, jobCount, set->dependency, set->dependencyVersion);
        return handle;
    }
    __atomic_or_fetch(&set->count, JobSet::kQueueReference, __ATOMIC_ACQ_REL);
    if (type == kJobSetMainThread)
    {
        // The job waits in `last`; the head stays free for dependents parking on the set.
        set->head.Set(nullptr, head.counter);
        m_MainThreadSets->Enqueue(set->holder);
        return handle;
    }
    m_PendingSets->Enqueue(set->holder);
    WakeWorkers(jobCount);
    return handle;
}

void WorkerJobQueue::SubmitLinkedSets(LockFreeQueueNode* firstHolder, LockFreeQueueNode* lastHolder)
{
    int32_t jobCount = 0;
    int32_t pendingWork = 0;
    for (LockFreeQueueNode* holder = firstHolder;; holder = static_cast<LockFreeQueueNode*>(GetNext(holder)))
    {
        JobSet* set = SetOfHolder(holder);
        SetType(set, kJobSetQueued);
        jobCount += JobCountOf(set);
        pendingWork += PendingWorkOf(set);
        if (holder == lastHolder)
            break;
    }
    __atomic_add_fetch(&m_PendingJobCount, pendingWork, __ATOMIC_RELAXED);
    m_PendingSets->EnqueueChain(firstHolder, lastHolder);
    WakeWorkers(jobCount);
}

JobSetHandle WorkerJobQueue::ResolveDependency(JobSetHandle dependency, int32_t flags) const
{
    if (!dependency.IsEmpty() || (flags & kJobSubmitNoDefaultDependency) != 0)
        return dependency;
    return GetDefaultHandle();
}

void WorkerJobQueue::SubmitJob(JobSetHandle& handle, JobFunction function, void* userData, JobSetHandle dependency, int32_t flags)
{
    JobBatchEntry entry { function, userData };
    SubmitJobBatch(handle, &entry, 1, dependency, flags);
}

void WorkerJobQueue::SubmitJobBatch(JobSetHandle& handle, const JobBatchEntry* jobs, int count, JobSetHandle dependency, int32_t flags)
{
    if (count <= 0)
        return;
    WaitForJobSet(handle.set, handle.version, false);
    JobSetHandle after = ResolveDependency(dependency, flags);
    JobSet* set = CreateJobSet(count, after.set, after.version);
    JobNode* node = static_cast<JobNode*>(set->head.GetPointer());
    for (int i = 0; i < count; ++i, node = static_cast<JobNode*>(GetNext(node)))
    {
        node->function.single = jobs[i].function;
        node->userData = jobs[i].userData;
    }
    handle = SubmitSet(set, flags & kJobSubmitRunnable);
}

void WorkerJobQueue::SubmitJobForEach(JobSetHandle& handle, JobForEachFunction function, void* userData, int iterationCount,
                                      JobCombineFunction combine, JobSetHandle dependency, int32_t flags)
{
    if (iterationCount <= 0)
        return;
    WaitForJobSet(handle.set, handle.version, false);
    JobSetHandle after = ResolveDependency(dependency, flags);
    // The iterations are not jobs of their own: every thread that can run at once (the workers and
    // the waiting one) gets a taker job, and the takers claim iterations from the set's counter.
    // A thread that finished an iteration claims the next with one atomic step, without a trip
    // through the shared ready stack, and a taker that arrives late finds the work already shared.
    // The set is announced when it becomes runnable (or its first taker runs), and idle threads
    // join it without a taker of their own. So only the first taker is a node; the others stay
    // reserved until a taker finds iterations unclaimed (the set was not announced, or another
    // took the announcement), and most sets never send them out.
    const int takers = static_cast<int>(std::min<uint32_t>(static_cast<uint32_t>(iterationCount), m_WorkerCount + 1));
    JobSet* set = CreateJobSet(1, after.set, after.version);
    __atomic_store_n(&set->count, static_cast<uint32_t>(takers + 1), __ATOMIC_RELAXED);
    __atomic_store_n(&set->reservedTakers, static_cast<uint32_t>(takers - 1), __ATOMIC_RELAXED);
    set->iterationCount = static_cast<uint32_t>(iterationCount);
    set->unfinishedIterations = static_cast<uint32_t>(iterationCount);
    set->forEach = function;
    set->combine = combine;
    set->userData = userData;
    static_cast<JobNode*>(set->head.GetPointer())->index = JobNode::kIndexed;
    handle = SubmitSet(set, flags & kJobSubmitRunnable);
}

JobSetHandle WorkerJobQueue::SubmitMainThreadJob(JobFunction function, void* userData, JobSetHandle dependency)
{
    JobSetHandle after = ResolveDependency(dependency, 0);
    JobSet* set = CreateJobSet(1, after.set, after.version);
    JobNode* node = static_cast<JobNode*>(set->head.GetPointer());
    node->function.single = function;
    node->userData = userData;
    return SubmitSet(set, kJobSetMainThread);
}

// ---- Scheduling ----------------------------------------------------------------------------

// Every chain pushed here is runnable. A for-each set at its head is announced before its takers
// go on the stack, so the threads this wakes join it through its claims without taking a node
// off the shared stack (where all but one of them would lose the race and back off).
void WorkerJobQueue::PushReady(LockFreeNode* first, LockFreeNode* last, int32_t count)
{
    const JobNode* head = static_cast<const JobNode*>(first);
    if (IsTaker(head))
        AnnounceIfUnopened(head->set);
    m_Ready->PushChain(first, last);
    WakeWorkers(count);
}

void WorkerJobQueue::AnnounceIfUnopened(JobSet* set)
{
    if (OpenIterations(set))
        __atomic_store_n(&m_ActiveForEachSet, set, __ATOMIC_RELEASE);
}

// A taker that starts while iterations are unclaimed sends out one more, and wakes a worker for
// each still reserved: the set is shared out as widely as with all its takers out at once.
void WorkerJobQueue::SendOutReservedTaker(JobSet* set)
{
    if (!HasUnclaimedIterations(LoadClaims(set)))
        return;
    const uint32_t reserved = TakeReservedTaker(set);
    if (reserved == 0)
        return;
    JobNode* node = TakeNode();
    node->set = set;
    node->index = JobNode::kIndexed;
    SetNext(node, nullptr);
    PushReady(node, node, static_cast<int32_t>(reserved));
}

// Makes a chain runnable once its dependency completed. A pending dependency is made running on
// the spot and its own chain handled the same way, so a line of pending sets starts in one go.
void WorkerJobQueue::ChainBehindDependency(JobNode* first, JobNode* last, int32_t jobCount, JobSet* dependency, uint32_t dependencyVersion)
{
    for (;;)
    {
        if (IsIndependent(dependency))
            return PushReady(first, last, jobCount);
        uint32_t pending = dependencyVersion - 2;
        uint32_t running = dependencyVersion - 1;
        PointerAndCounter head = dependency->head.Get();
        uint32_t current = static_cast<uint32_t>(head.counter);
        // A main-thread set is only ever started by the main thread: park on it instead.
        if (current == pending && head.pointer != nullptr && GetType(dependency) != kJobSetMainThread)
        {
            JobNode* dependencyChain = static_cast<JobNode*>(dependency->head.TakeIfEqual(head.pointer, head.counter));
            if (dependencyChain == nullptr)
                continue; // someone else started it meanwhile: look again
            // We hold the dependency's chain, so it cannot complete before we parked on it.
            dependency->head.PushIfVersion(first, last, head.counter + 1);
            first = dependencyChain;
            last = dependency->last;
            jobCount = static_cast<int32_t>(LoadCount(dependency) & kJobMask);
            dependencyVersion = dependency->dependencyVersion;
            dependency = dependency->dependency;
            continue;
        }
        if (current == running || current == pending)
        {
            if (dependency->head.PushIfVersion(first, last, head.counter))
                return;
            continue; // the state moved on while parking: look again
        }
        return PushReady(first, last, jobCount);
    }
}

// Makes a pending set running. Without a dependency its first job runs on this thread at once.
// Answers 1 when that completed the set, -1 when a job ran but others remain, 0 otherwise.
int WorkerJobQueue::TryScheduleSet(JobSet* set, JobNode* first, uint64_t version, uint32_t decrement)
{
    if (set->head.TakeIfEqual(first, version) != nullptr)
    {
        int32_t jobCount = JobCountOf(set);
        if (!IsIndependent(set->dependency))
        {
            ChainBehindDependency(first, set->last, jobCount, set->dependency, set->dependencyVersion);
        }
        else
        {
            LockFreeNode* rest = GetNext(first);
            if (rest != nullptr)
                PushReady(rest, set->last, jobCount - 1);
            bool completed = ExecuteJob(first, version + 2, decrement);
            return completed ? 1 : (rest != nullptr ? -1 : 0);
        }
    }
    if ((decrement & JobSet::kQueueReference) != 0)
        DropQueueReference(set);
    return 0;
}

// Whoever dequeues a set owns the holder it got back (not the one that was enqueued).
void WorkerJobQueue::ScheduleDequeuedSet(LockFreeQueueNode* holder)
{
    JobSet* set = SetOfHolder(holder);
    set->holder = holder;
    PointerAndCounter head = set->head.Get();
    if (head.pointer != nullptr && (head.counter & 1) == 0)
        TryScheduleSet(set, static_cast<JobNode*>(head.pointer), head.counter, kDropJobAndReference);
    else
        DropQueueReference(set);
}

void WorkerJobQueue::DropQueueReference(JobSet* set)
{
    if (SubtractCount(set, JobSet::kQueueReference) != 0)
        return;
    // The last job already ran: wait until its thread has published the completion.
    while ((set->head.GetVersion() & 1) != 0)
        SpinPause();
    RecycleSet(set);
}

void WorkerJobQueue::RecycleSet(JobSet* set)
{
    m_FreeHolders->Push(set->holder);
}

bool WorkerJobQueue::ExecuteReadyJob(JobNode* node)
{
    return ExecuteJob(node, node->set->head.GetVersion() + 1, 1);
}

bool WorkerJobQueue::ExecuteJob(JobNode* node, uint64_t completionVersion, uint32_t decrement)
{
    JobSet* set = node->set;
    // Main-thread jobs are queued before their dependency completed: help it finish first.
    if (!IsIndependent(set->dependency))
        WaitUntilComplete(set->dependency, set->dependencyVersion, false);

    const bool taker = IsTaker(node);
    int32_t ran = 1;
    uint32_t retired = 0;
    if (taker)
    {
        AnnounceIfUnopened(set);
        SendOutReservedTaker(set);
        ran = RunClaimedIterations(set);
        retired = RetireReservedTakers(set);
    }
    else
    {
        node->function.single(node->userData);
    }
    // The node goes back before the set completes: a thread that sees the set complete and submits
    // the next one at once then finds every node free, instead of meeting the last workers' pushes
    // on the free stack (and backing off there).
    m_FreeNodes->Push(node);
    __atomic_sub_fetch(&m_PendingJobCount, ran, __ATOMIC_RELAXED);

    // A for-each set completes with its last iteration, while the taker that ran it still holds
    // the set; any other set with its last job.
    bool completed = taker && FinishIterations(set, static_cast<uint32_t>(ran));
    if (completed)
        CompleteSet(set, completionVersion);
    const uint32_t count = SubtractCount(set, (completed ? decrement + 1 : decrement) + retired);
    if (!taker && (count & kJobMask) == 0)
    {
        completed = true;
        CompleteSet(set, completionVersion);
    }
    if (count == 0)
        RecycleSet(set);
    return completed;
}

// Publishes completion and releases what was parked on the set: dependents' jobs become ready
// and sleeping waiters are woken.
void WorkerJobQueue::CompleteSet(JobSet* set, uint64_t completionVersion)
{
    LockFreeNode* parked = static_cast<LockFreeNode*>(set->head.ExchangeToNull(completionVersion));
    LockFreeNode* readyFirst = nullptr;
    LockFreeNode* readyLast = nullptr;
    int32_t readyCount = 0;
    while (parked != nullptr)
    {
        JobNode* node = static_cast<JobNode*>(parked);
        parked = GetNext(parked);
        if (IsWakeNode(node))
        {
            static_cast<Semaphore*>(node->userData)->Signal();
            m_FreeNodes->Push(node);
            continue;
        }
        SetNext(node, nullptr);
        if (readyLast != nullptr)
            SetNext(readyLast, node);
        else
            readyFirst = node;
        readyLast = node;
        readyCount += ThreadsFor(node);
    }
    if (readyFirst != nullptr)
        PushReady(readyFirst, readyLast, readyCount);
}

bool WorkerJobQueue::RunOneMainThreadSet()
{
    LockFreeQueueNode* holder = m_MainThreadSets->Dequeue();
    if (holder == nullptr)
        return false;
    JobSet* set = SetOfHolder(holder);
    set->holder = holder;
    ExecuteJob(set->last, set->head.GetVersion() + 2, kDropJobAndReference);
    return true;
}

// Runs iterations of the announced for-each set, if it has any left unclaimed; true when it ran
// any. The thread that finishes the last iteration completes the set and releases the hold its
// iterations had on it.
bool WorkerJobQueue::JoinActiveForEachSet()
{
    JobSet* set = __atomic_load_n(&m_ActiveForEachSet, __ATOMIC_ACQUIRE);
    if (set == nullptr || !HasUnclaimedIterations(LoadClaims(set)))
        return false;
    const int32_t ran = RunClaimedIterations(set);
    if (ran == 0)
        return false;
    __atomic_sub_fetch(&m_PendingJobCount, ran, __ATOMIC_RELAXED);
    if (FinishIterations(set, static_cast<uint32_t>(ran)))
    {
        CompleteSet(set, set->head.GetVersion() + 1);
        if (SubtractCount(set, 1) == 0)
            RecycleSet(set);
    }
    return true;
}

bool WorkerJobQueue::HasActiveIterations() const
{
    const JobSet* set = __atomic_load_n(&m_ActiveForEachSet, __ATOMIC_ACQUIRE);
    return set != nullptr && HasUnclaimedIterations(LoadClaims(set));
}

bool WorkerJobQueue::ExecuteOneJob()
{
    if (JoinActiveForEachSet())
        return true;
    if (LockFreeNode* node = m_Ready->Pop())
    {
        ExecuteReadyJob(static_cast<JobNode*>(node));
        return true;
    }
    if (LockFreeQueueNode* holder = m_PendingSets->Dequeue())
    {
        ScheduleDequeuedSet(holder);
        return true;
    }
    return false;
}

// ---- Workers and waiting -------------------------------------------------------------------

bool WorkerJobQueue::HasQueuedWork() const
{
    return HasActiveIterations() || !m_Ready->IsEmpty() || !m_PendingSets->IsEmpty();
}

void* WorkerJobQueue::WorkerEntry(void* queue)
{
    static_cast<WorkerJobQueue*>(queue)->WorkerLoop();
    return nullptr;
}

// Every push of work releases the wake semaphore and a release before the wait is kept in its
// count, so a worker that found nothing may block without missing work (after watching for
// more for a moment). Jobs parked behind a running set are no work for an idle worker: that
// set's completion pushes them.
void WorkerJobQueue::WorkerLoop()
{
    while (GetState() != kStopAtOnce)
    {
        if (ExecuteOneJob())
            continue;
        if (GetState() == kStopWhenIdle)
            break;
        if (!SpinUntil(WorkerJobQueue::kWatchBeforeBlocking, [this] { return HasQueuedWork() || GetState() != kRunning; }))
            m_WakeSemaphore.Wait();
    }
}

bool WorkerJobQueue::IsJobSetComplete(JobSetHandle handle)
{
    if (handle.IsEmpty())
        return true;
    if (IsPendingOrRunning(handle.set, handle.version))
        return false;
    AcquireCompletion(handle.set);
    return true;
}

void WorkerJobQueue::WaitForJobSet(JobSet* set, uint32_t version, bool runMainThreadSets)
{
    WaitUntilComplete(set, version, runMainThreadSets);
    // Without workers nobody else drains the queued sets.
    if (m_WorkerCount == 0)
    {
        if (LockFreeQueueNode* holder = m_PendingSets->Dequeue())
            ScheduleDequeuedSet(holder);
    }
}

void WorkerJobQueue::WaitUntilComplete(JobSet* set, uint32_t version, bool runMainThreadSets)
{
    if (set != nullptr && IsPendingOrRunning(set, version))
    {
        if (GetType(set) == kJobSetMainThread)
        {
            WaitForMainThreadSet(set, version);
        }
        else
        {
            PointerAndCounter head = set->head.Get();
            if (static_cast<uint32_t>(head.counter) == version - 2 && head.pointer != nullptr)
                TryScheduleSet(set, static_cast<JobNode*>(head.pointer), head.counter, 1);
            bool mainThread = CurrentThread::IsMainThread();
            while (HeadVersion(set) == version - 1)
            {
                if (mainThread && runMainThreadSets)
                    RunOneMainThreadSet();
                if (JoinActiveForEachSet())
                    continue;
                if (LockFreeNode* node = m_Ready->Pop())
                    ExecuteReadyJob(static_cast<JobNode*>(node));
                else if (mainThread && !SpinUntil(WorkerJobQueue::kWatchBeforeBlocking, [&] { return HeadVersion(set) != version - 1 || HasQueuedWork(); }))
                    SleepUntilComplete(set, version);
                else
                    SpinPause();
            }
        }
    }
    if (set != nullptr)
        AcquireCompletion(set);
}

void WorkerJobQueue::WaitForMainThreadSet(JobSet* set, uint32_t version)
{
    bool mainThread = CurrentThread::IsMainThread();
    while (IsPendingOrRunning(set, version))
    {
        bool worked = mainThread ? RunOneMainThreadSet() : ExecuteOneJob();
        if (!worked)
            SpinPause();
    }
}

// Parks a wake node on the running set; its completion signals the semaphore. When parking fails
// the set completed meanwhile and there is nothing to wait for.
void WorkerJobQueue::SleepUntilComplete(JobSet* set, uint32_t version)
{
    Semaphore& semaphore = GetWaitSemaphore();
    JobNode* wake = TakeNode();
    wake->function.single = &WakeWaiterMarker;
    wake->userData = &semaphore;
    wake->index = 0;
    wake->set = set;
    PointerAndCounter head = set->head.Get();
    if (static_cast<uint32_t>(head.counter) == version - 1 && set->head.PushIfVersion(wake, wake, head.counter))
        semaphore.WaitForSignal();
    else
        m_FreeNodes->Push(wake);
}
